#include "model_tools/ui/CommandesMateriaux.h"

#include <wx/event.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "app/ui/DialoguesComposant.h"
#include "model_tools/ui/CChoixMateriauDlg.h"
#include "model_tools/ui/CMateriauxDlg.h"
#include "model_tools/ui/CRemplacerMateriauDlg.h"

void EnregistrerCommandesMateriaux() {
    DialoguesDuComposant().materiaux = [](wxWindow& parent, COrvaneDoc& doc) {
        {
            CMateriauxDlg d(&parent, &doc);
            d.ShowModal();
        }
        if (auto* cadre = dynamic_cast<CMainFrame*>(&parent)) {
            cadre->RafraichirListeMateriaux();
            cadre->RemplirChampsSelection();
            cadre->MettreAJourVues(1);
        }
    };
    EnregistrerDialogueNonModal(
        32877, {[] { return static_cast<wxTopLevelWindow*>(CRemplacerMateriauDlg::Courant()); }});
    EnregistrerDialogueNonModal(
        32820, {[] { return static_cast<wxTopLevelWindow*>(CChoixMateriauDlg::Courant()); }});
    EnregistrerCommandeExterne(
        32877, [](CMainFrame& c) { CRemplacerMateriauDlg::Ouvrir(c); },
        [](CMainFrame& c, wxUpdateUIEvent& e) {
            e.Enable(c.GetActiveDocument() != nullptr);
            e.Check(CRemplacerMateriauDlg::Courant() != nullptr);
        });
    EnregistrerCommandeExterne(
        32820, [](CMainFrame& c) { CChoixMateriauDlg::Ouvrir(c); },
        [](CMainFrame& c, wxUpdateUIEvent& e) {
            e.Enable(c.GetActiveDocument() != nullptr);
            e.Check(CChoixMateriauDlg::Courant() != nullptr);
        });
}
