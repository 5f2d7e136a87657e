/*
 * Connects the frame's commands to the sector analysis and installs the hooks around its dialog.
 * The hooks ask CRayTracingDlg::Courant() when they run instead of keeping a pointer, since the
 * dialog may have closed by then. The post-processing views arrive through a stored function that
 * is read only when a run completes, so they may be registered before or after the commands.
 */
#include "sector_analysis/ui/CommandesSecteurs.h"

#include <utility>

#include <CLHEP/Random/RandomEngine.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CommandesExternes.h"
#include "mc_base/GenerateursThreads.h"
#include "platform/Interface.h"
#include "sector_analysis/COptiqueGeometrique.h"
#include "sector_analysis/ui/CRayTracingDlg.h"

namespace {

// Built on first use, so registration does not depend on the order in which files are initialised.
// It starts empty, and the completion hook tests it before calling it.
VuesPostTraitementSecteurs& VuesPostTraitement() {
    static VuesPostTraitementSecteurs vues;
    return vues;
}

struct CompteurOptique : VDocumentModele {
    uint64_t n = 0;
    uint64_t GetCompteurModifications() const override { return n; }
};

}  // namespace

void EnregistrerVuesPostTraitementSecteurs(VuesPostTraitementSecteurs vues) {
    VuesPostTraitement() = std::move(vues);
}

int OnOptiqueGeometrique(CMainFrame& cadre) {
    COrvaneDoc* doc = cadre.GetActiveDocument();
    if (doc == nullptr) return -1;
    // Set before the trace and left set even when the trace fails.
    doc->m_bAfficherTraces = true;
    // Static, so each call presents a modification count that no earlier call used: 1, then 2, and
    // so on.
    static CompteurOptique compteur;
    ++compteur.n;
    COptiqueGeometrique test;
    test.document = &compteur;
    test.racine = doc->m_pRacine;
    test.materiaux = doc->m_pMateriaux.get();
    test.uniforme = [] { return GetGenerateurThread()->flat(); };
    const bool trace = test.Executer();
    // Only this exact text gives -1. After another failure the size of chemin, possibly 0, is
    // still shown and returned, so the wording must match the one set by the trace.
    if (!trace && test.erreur == "Optique : error of optimisation") return -1;
    // Every render rewrites the title: the status line keeps the count too.
    const std::string texte = test.TexteInterfaces();
    cadre.SetTitle(wxString::FromUTF8(texte));
    TexteStatut(texte);
    return static_cast<int>(test.chemin.size());
}

void EnregistrerCommandesSecteurs() {
    EnregistrerCommandeExterne(32827, [](CMainFrame& cadre) { CRayTracingDlg::Ouvrir(cadre); });
    EnregistrerCommandeExterne(32923, [](CMainFrame& cadre) { OnOptiqueGeometrique(cadre); });
    // A completed run offers its two post-processing views.
    CRayTracingDlg::CrochetPostTraitement() = [](CMainFrame& cadre, const std::string& texte) {
        // The post-processing opens on the sector file the run has just written.
        if (CRayTracingDlg* d = CRayTracingDlg::Courant();
            d != nullptr && cadre.GetActiveDocument() != nullptr)
            cadre.GetActiveDocument()->m_parametresPostTraitement.fichierSecteurs =
                d->CheminSecteurMM();
        // Comes after the sector file is stored in the document, which thus happens even when no
        // views are registered.
        if (!VuesPostTraitement()) return;
        // The views may call this after the hook has returned, so it looks the dialog up again and
        // leaves it open if a new run is in progress.
        VuesPostTraitement()(cadre, texte, [] {
            if (CRayTracingDlg* d = CRayTracingDlg::Courant(); d != nullptr && !d->EnCours())
                d->OnOK();
        });
    };
    // A replaced model takes the dialog with it (a running analysis keeps it: the frame is busy).
    EnregistrerDialogueNonModal(
        32827, {[] { return static_cast<wxTopLevelWindow*>(CRayTracingDlg::Courant()); },
                [] { return CRayTracingDlg::Courant() && CRayTracingDlg::Courant()->EnCours(); },
                [](wxTopLevelWindow&) { CRayTracingDlg::Courant()->OnOK(); }});
}
