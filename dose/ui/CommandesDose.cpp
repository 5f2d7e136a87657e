/*
 * Binds command numbers to dialog openers and, under the same numbers, describes the modeless
 * windows to the frame. A window entry holds three functions: one finds the open window, one tells
 * whether it is running, one closes it. They ask Courant() at call time instead of keeping a
 * pointer, so registering needs no window to exist yet. Two hooks of the sector analysis are also
 * filled here, which lets it reach dose dialogs through function objects.
 */
#include "dose/ui/CommandesDose.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "dose/CCourbeDoseDlg.h"
#include "dose/ui/CAtomicDisplacementDlg.h"
#include "dose/ui/CCourbeDoseFenetre.h"
#include "dose/ui/CIonTransportDlg.h"
#include "dose/ui/CMatriceDeDoseDlg.h"
#include "dose/ui/CPostProListeDoseDlg.h"
#include "dose/ui/CPostProSecteurDlg.h"
#include "dose/ui/CPostProcessingDlg.h"
#include "dose/ui/CProtonChargingDlg.h"
#include "dose/ui/CSixSecteursDlg.h"
#include "dose/ui/CommandeCourbeDoseMC.h"
#include "sector_analysis/ui/CRayTracingDlg.h"
#include "sector_analysis/ui/CommandesSecteurs.h"

void EnregistrerCommandesDose() {
    EnregistrerCourbesDose();
    EnregistrerCommandeExterne(32872, [](CMainFrame& cadre) { CMatriceDeDoseDlg::Ouvrir(cadre); });
    EnregistrerCommandeExterne(32833, [](CMainFrame& cadre) { CPostProSecteurDlg::Ouvrir(cadre); });
    EnregistrerCommandeExterne(32936,
                               [](CMainFrame& cadre) { CPostProListeDoseDlg::Ouvrir(cadre); });
    EnregistrerCourbeDoseMC();
    // The analyses derived from the sector analysis, and the curve-set dialog of its run dialog.
    EnregistrerCommandeExterne(32853, CSixSecteursDlg::Ouvrir);
    EnregistrerCommandeExterne(32970, CAtomicDisplacementDlg::Ouvrir);
    EnregistrerCommandeExterne(32979, CIonTransportDlg::Ouvrir);
    EnregistrerCommandeExterne(32978, CProtonChargingDlg::Ouvrir);
    // The adapter drops the fourth argument and moves the folder to the end of the call. chargees
    // is passed by reference so that the dialog's answer reaches the ray-tracing dialog.
    CRayTracingDlg::CrochetCourbes() =
        [](wxWindow* parent, COrvaneDoc& doc, const std::string& dossier, const std::string&,
           bool& chargees) { return OuvrirDialogueCourbesDose(parent, doc, chargees, dossier); };
    // The chooser a completed sector analysis offers.
    EnregistrerVuesPostTraitementSecteurs(CPostProcessingDlg::Executer);
    // A replaced model takes the dialog with it (a running matrix keeps it: the frame is busy).
    const auto fermer = [](wxTopLevelWindow& d) { d.Close(true); };
    // The null test comes before EnCours(), so a closed window counts as not running. Close(true)
    // forces the close: the window's close handler cannot veto it.
    EnregistrerDialogueNonModal(
        32872,
        {[] { return static_cast<wxTopLevelWindow*>(CMatriceDeDoseDlg::Courant()); },
         [] { return CMatriceDeDoseDlg::Courant() && CMatriceDeDoseDlg::Courant()->EnCours(); },
         fermer});
    // The empty second function means that no running state is declared for this window.
    EnregistrerDialogueNonModal(
        32833,
        {[] { return static_cast<wxTopLevelWindow*>(CPostProSecteurDlg::Courant()); }, {}, fermer});
    EnregistrerDialogueNonModal(
        32936, {[] { return static_cast<wxTopLevelWindow*>(CPostProListeDoseDlg::Courant()); },
                {},
                fermer});
    // The closing function ignores its argument and goes through Courant() without a null test, so
    // it may be called only while the window is open.
    EnregistrerDialogueNonModal(
        32970, {[] { return static_cast<wxTopLevelWindow*>(CAtomicDisplacementDlg::Courant()); },
                [] {
                    return CAtomicDisplacementDlg::Courant() &&
                           CAtomicDisplacementDlg::Courant()->EnCours();
                },
                [](wxTopLevelWindow&) { CAtomicDisplacementDlg::Courant()->OnOK(); }});
    EnregistrerDialogueNonModal(
        32979,
        {[] { return static_cast<wxTopLevelWindow*>(CIonTransportDlg::Courant()); },
         [] { return CIonTransportDlg::Courant() && CIonTransportDlg::Courant()->EnCours(); },
         [](wxTopLevelWindow&) { CIonTransportDlg::Courant()->OnOK(); }});
    EnregistrerDialogueNonModal(
        32978,
        {[] { return static_cast<wxTopLevelWindow*>(CProtonChargingDlg::Courant()); },
         [] { return CProtonChargingDlg::Courant() && CProtonChargingDlg::Courant()->EnCours(); },
         [](wxTopLevelWindow&) { CProtonChargingDlg::Courant()->OnOK(); }});
    // This window is closed through OnCancel(), where the three entries before it use OnOK().
    EnregistrerDialogueNonModal(
        32853, {[] { return static_cast<wxTopLevelWindow*>(CSixSecteursDlg::Courant()); },
                [] { return CSixSecteursDlg::Courant() && CSixSecteursDlg::Courant()->EnCours(); },
                [](wxTopLevelWindow&) { CSixSecteursDlg::Courant()->OnCancel(); }});
}
