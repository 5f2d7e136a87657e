#include "exchange/ui/CommandesExchange.h"

#include <wx/event.h>

#include "app/ui/CommandesExternes.h"
#include "exchange/ModesEchange.h"
#include "exchange/ui/CExportDlg.h"
#include "exchange/ui/CImportAvanceDlg.h"
#include "exchange/ui/CImportCaoPages.h"
#include "exchange/ui/CommandeSysbas.h"
#include "exchange/ui/CommandesNovice.h"
#include "exchange/ui/DialogueFichierWx.h"

namespace {

void DialogueEchange(int mode) {
    const DescriptionMode* d = DescriptionDuMode(mode);
    EnregistrerCommandeExterne(d->commande,
                               [mode](CMainFrame& cadre) { CExportDlg::Executer(cadre, mode); });
}

}  // namespace

void EnregistrerCommandesExchange() {
    InstallerDialogueFichierWx();
    for (int mode = MODE_STEP; mode <= MODE_GDML_IMPORT; ++mode) DialogueEchange(mode);
    EnregistrerCommandeSysbas();
    EnregistrerCommandesNovice();
    EnregistrerCommandeExterne(
        32971, [](CMainFrame& cadre) { CStepADVImportDlg::Executer(cadre, false); });
    EnregistrerCommandeExterne(32973,
                               [](CMainFrame& cadre) { CStepADVImportDlg::Executer(cadre, true); });
    EnregistrerFeuilleImportCao(ChoisirOptionsImportCao);
}
