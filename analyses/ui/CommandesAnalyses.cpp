#include "analyses/ui/CommandesAnalyses.h"

#include "analyses/ui/CRadioProtDlg.h"
#include "analyses/validation/CTestsAutomatiques.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"

void EnregistrerCommandesAnalyses() {
  // Command 32927 and "-autotests": the validation bench.
  EnregistrerBancValidation();
  EnregistrerCommandeExterne(32967, [](CMainFrame& cadre) { CRadioProtDlg::Ouvrir(cadre); });
  // A replaced model takes the study dialog with it (a running study keeps it: the frame is busy).
  // It keeps the source component of the model it was opened on: a replaced model closes it.
  EnregistrerDialogueNonModal(32967, {[] { return static_cast<wxTopLevelWindow*>(CRadioProtDlg::Courant()); },
                                      [] { return CRadioProtDlg::Courant() && CRadioProtDlg::Courant()->EnCours(); },
                                      [](wxTopLevelWindow& d) { d.Close(true); }});
}
