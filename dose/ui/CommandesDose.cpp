#include "dose/ui/CommandesDose.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/ui/CMatriceDeDoseDlg.h"
#include "dose/ui/CPostProListeDoseDlg.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "dose/ui/CPostProcessingDlg.h"
#include "sector_analysis/ui/CommandesSecteurs.h"

void EnregistrerCommandesDose() {
    EnregistrerCourbesDose();
    EnregistrerCommandeExterne(32872, [](CMainFrame& cadre) { CMatriceDeDoseDlg::Ouvrir(cadre); });
    EnregistrerCommandeExterne(32833, [](CMainFrame& cadre) { CPostProSecteurDlg::Ouvrir(cadre); });
    EnregistrerCommandeExterne(32936, [](CMainFrame& cadre) { CPostProListeDoseDlg::Ouvrir(cadre); });
    // The chooser a completed sector analysis offers.
    EnregistrerVuesPostTraitementSecteurs(CPostProcessingDlg::Executer);
    // A replaced model takes the dialog with it (a running matrix keeps it: the frame is busy).
    const auto fermer = [](wxTopLevelWindow& d) { d.Close(true); };
    EnregistrerDialogueNonModal(32872, {[] { return static_cast<wxTopLevelWindow*>(CMatriceDeDoseDlg::Courant()); },
                                        [] { return CMatriceDeDoseDlg::Courant() && CMatriceDeDoseDlg::Courant()->EnCours(); },
                                        fermer});
    EnregistrerDialogueNonModal(32833, {[] { return static_cast<wxTopLevelWindow*>(CPostProSecteurDlg::Courant()); }, {}, fermer});
    EnregistrerDialogueNonModal(32936, {[] { return static_cast<wxTopLevelWindow*>(CPostProListeDoseDlg::Courant()); }, {}, fermer});
}
