#include "analyses/ui/CommandesAnalyses.h"

#include "analyses/ui/CRadioProtDlg.h"
#include "analyses/validation/CTestsAutomatiques.h"
#include "analyses/xray_inspection/ui/CInspectionRayonXDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"

void EnregistrerCommandesAnalyses() {
    // Command 32927 and "-autotests": the validation bench.
    EnregistrerBancValidation();
    EnregistrerCommandeExterne(32967, [](CMainFrame& cadre) { CRadioProtDlg::Ouvrir(cadre); });
    // A replaced model takes the study dialog with it (a running study keeps it: the frame is busy).
    // It keeps the source component of the model it was opened on: a replaced model closes it.
    EnregistrerDialogueNonModal(
        32967, {[] { return static_cast<wxTopLevelWindow*>(CRadioProtDlg::Courant()); },
                [] { return CRadioProtDlg::Courant() && CRadioProtDlg::Courant()->EnCours(); },
                [](wxTopLevelWindow& d) { d.Close(true); }});
    // The X-ray inspection dialog keeps pointers to the model's components: a replaced model
    // closes it (never during a run: the frame refuses to replace the model then).
    EnregistrerCommandeExterne(32945,
                               [](CMainFrame& cadre) { CInspectionRayonXDlg::Ouvrir(cadre); });
    EnregistrerDialogueNonModal(
        32945, {[] { return static_cast<wxTopLevelWindow*>(CInspectionRayonXDlg::Courant()); },
                [] {
                    return CInspectionRayonXDlg::Courant() &&
                           CInspectionRayonXDlg::Courant()->EnCours();
                },
                [](wxTopLevelWindow&) { CInspectionRayonXDlg::Courant()->Fermer(); }});
}
