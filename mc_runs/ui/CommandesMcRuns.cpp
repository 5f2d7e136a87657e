/*
 * Ties five frame command numbers to the functions that open the Monte Carlo dialogs, and carries
 * out the fluence-sum command itself. Registration only stores the handlers; a dialog is created
 * when its command runs. The detector list is also registered as a modeless dialog, with a way to
 * find it and one to close it.
 */
#include "mc_runs/ui/CommandesMcRuns.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "mc_runs/scoring/SommeFluences.h"
#include "mc_runs/ui/CChargingDlg.h"
#include "mc_runs/ui/CListeDetecteurDlg.h"
#include "mc_runs/ui/CMonteCarloDirectDlg.h"
#include "mc_runs/ui/CMonteCarloInverseDlg.h"
#include "mc_runs/ui/DialogueFluxEnergie.h"
#include "mc_runs/ui/TextesMcRuns.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

constexpr int kCommandeSommeSpectres = 32955;
constexpr int kCommandeMonteCarloDirect = 32969;
constexpr int kCommandeListeDetecteurs = 32823;
constexpr int kCommandeMonteCarloInverse = 32968;
constexpr int kCommandeCharging = 33025;
constexpr int kJournalSommeSpectres = 79;

}  // namespace

void CalculSommeDeSpectres(CMainFrame& cadre) {
    // The journal entry is written before the dialog opens, so a cancelled command is recorded
    // too.
    cadre.Journaliser(kJournalSommeSpectres);
    CSpectreEnergieDlg dlg(nullptr);
    if (dlg.ShowModal() != IDOK) return;
    // The dialog returns IDOK only after LireTout has succeeded, so the spectra are loaded here.
    // Both sums run before either message, and a missing particle type does not stop the other
    // sum.
    BilanSomme electrons, protons;
    SommeFluencesElectrons(dlg.m_spectres, &electrons);
    SommeFluencesProtons(dlg.m_spectres, &protons);
    if (electrons.emplacements == 0)
        BoiteMessage(Texte(TXT_SOMME_SANS_ELECTRONS), MB_OK | MB_ICONINFORMATION);
    if (protons.emplacements == 0)
        BoiteMessage(Texte(TXT_SOMME_SANS_PROTONS), MB_OK | MB_ICONINFORMATION);
}

void EnregistrerCommandesMcRuns() {
    EnregistrerCommandeExterne(kCommandeSommeSpectres, CalculSommeDeSpectres);
    EnregistrerCommandeExterne(kCommandeMonteCarloDirect, CMonteCarloDirectDlg::Ouvrir);
    EnregistrerCommandeExterne(kCommandeMonteCarloInverse, CMonteCarloInverseDlg::Ouvrir);
    EnregistrerCommandeExterne(kCommandeCharging, CChargingDlg::Ouvrir);
    EnregistrerCommandeExterne(kCommandeListeDetecteurs, CListeDetecteurDlg::Ouvrir);
    // A replaced model takes the list with it.
    EnregistrerDialogueNonModal(
        kCommandeListeDetecteurs,
        {[] { return static_cast<wxTopLevelWindow*>(CListeDetecteurDlg::Courant()); },
         {},
         [](wxTopLevelWindow& d) { d.Close(true); }});
}
