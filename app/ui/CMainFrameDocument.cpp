// The about box and the commands the document handles whatever pane has the focus: the options
// sheet, the mouse tools, the grid switch and the display reset.
#include "app/ui/CMainFrame.h"

#include <wx/event.h>

#include "app/COrvaneDoc.h"
#include "app/ui/CAboutDlg.h"
#include "app/ui/COptionsDlg.h"
#include "app/ui/CommandesCadre.h"
#include "view3d/ui/COrvaneView.h"

void CMainFrame::CommandesDocument() {
    AjouterCommande(Commande::APropos, [this] { CAboutDlg::Afficher(this); });
    AjouterCommande(Commande::AProposBis, [this] { CAboutDlg::Afficher(this); });
    AjouterCommande(Commande::Options, [this] {
        if (document != nullptr) OuvrirOptions(this, *document);
    });

    // Mouse tools: nothing without a document or an active pane.
    AjouterCommande(Commande::OutilPointObserve, [this] {
        if (document != nullptr && GetVueActive() != nullptr) document->OnOutilPointObserve();
    });
    AjouterCommande(Commande::OutilDeplacement, [this] {
        if (document == nullptr || GetVueActive() == nullptr) return;
        document->OnOutilDeplacement();
        GetVueActive()->Refresh(false);
    });
    misesAJour[Commande::OutilPointObserve] = [this](wxUpdateUIEvent& e) {
        e.Enable(document != nullptr && GetVueActive() != nullptr);
        e.Check(document != nullptr && document->m_nModeSouris == 403);
    };
    misesAJour[Commande::OutilDeplacement] = [this](wxUpdateUIEvent& e) {
        e.Enable(document != nullptr && GetVueActive() != nullptr);
        e.Check(document != nullptr && document->m_nModeSouris == 404);
    };
    AjouterCommande(Commande::Grille, [this] {
        if (document != nullptr) document->OnGrille();
    });
    misesAJour[Commande::Grille] = [this](wxUpdateUIEvent& e) {
        e.Enable(document != nullptr && document->m_bGrillePossible != 0);
        e.Check(document != nullptr && document->m_bGrilleActive != 0);
    };
    AjouterCommande(Commande::ReinitialiserAffichage, [this] {
        if (document != nullptr) document->OnReinitialiserAffichage();
    });
}
