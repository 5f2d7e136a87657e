#include "exchange/ui/CommandesExchange.h"

#include <wx/event.h>

#include "app/ui/CommandesExternes.h"
#include "exchange/ModesEchange.h"
#include "exchange/ui/CExportDlg.h"
#include "exchange/ui/CommandeSysbas.h"
#include "exchange/ui/DialogueFichierWx.h"

namespace {

void DialogueEchange(int mode) {
    const DescriptionMode* d = DescriptionDuMode(mode);
    // The GDML import waits for the GDML reader: shown, but disabled.
    const bool disponible = mode != MODE_GDML_IMPORT;
    auto action = [mode](CMainFrame& cadre) { CExportDlg::Executer(cadre, mode); };
    if (disponible)
        EnregistrerCommandeExterne(d->commande, action);
    else
        EnregistrerCommandeExterne(d->commande, action, [](CMainFrame&, wxUpdateUIEvent& e) { e.Enable(false); });
}

}  // namespace

void EnregistrerCommandesExchange() {
    InstallerDialogueFichierWx();
    for (int mode = MODE_STEP; mode <= MODE_GDML_IMPORT; ++mode) DialogueEchange(mode);
    EnregistrerCommandeSysbas();
}
