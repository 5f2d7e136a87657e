// The frame's side of the point-tool palettes: the working-mode combo that swaps the dialog
// bars for the palettes, the palettes' expand buttons, and the validate, reset, reverse and
// axis-frame commands dispatched to the page of the active tool.
#include "app/ui/CMainFrame.h"

#include <tuple>

#include <wx/choice.h>
#include <wx/tglbtn.h>

#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/PalettesPoints.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "app/ui/CommandesExternes.h"
#include "view3d/ui/CGroupeVues.h"

namespace {

// Expand buttons of the axis, creation, construction and transformation palettes.
constexpr int BOUTON_DEPLOIEMENT[4] = {6471, 6402, 6431, 6493};

// Both ends are included: with 5 and 9, modes 5 to 9 pass and 4 and 10 do not.
bool DansPlage(int mode, int premier, int dernier) { return mode >= premier && mode <= dernier; }

}  // namespace

// Without a document, a page factory or the pages themselves, the mode combo is disabled and no
// palette command is registered. The handlers below rely on this: they use document, pagesPoints
// and palettes without testing them, so these must live as long as the commands can run.
void CMainFrame::CommandesPalettes() {
    const FabriquePagesPoints& fabrique = PagesPointsEnregistrees();
    if (document == nullptr || !fabrique) {
        if (comboMode) comboMode->Enable(false);
        return;
    }
    pagesPoints = fabrique(*this);
    if (!pagesPoints) {
        if (comboMode) comboMode->Enable(false);
        return;
    }
    // The palettes are built on references to the document and the pages, so the pages have to
    // exist first.
    palettes = std::make_unique<CPalettesPoints>(*document, *pagesPoints);
    AjouterCommande(Commande::ModeConstruction, [this] { OnSelChangeModeConstruction(); });
    Bind(
        wxEVT_CHOICE, [this](wxCommandEvent&) { OnSelChangeModeConstruction(); },
        IdFenetre(Commande::ModeConstruction));
    // The position in BOUTON_DEPLOIEMENT is the palette number: 6431 stands at index 2 and toggles
    // palette 2.
    for (int p = 0; p < 4; ++p)
        AjouterCommande(BOUTON_DEPLOIEMENT[p], [this, p] { BasculerPalette(p); });

    // Read when a command runs, not when it is registered, so each handler sees the tool active at
    // that moment.
    const auto mode = [this] { return document->m_nModeOutil; };
    AjouterCommande(6404, [this, mode] {
        // Outside modes 1 to 4, or when the page refuses, nothing else happens: the point
        // selection is kept and the views are not refreshed.
        if (!DansPlage(mode(), 1, 4) || !pagesPoints->Valider(mode())) return;
        if (document->m_pPointsControle) {
            document->m_pPointsControle->Deselectionner(0);
            document->m_pPointsControle->NettoyerSelections();
        }
        // The page is shown again in the state its palette already has, expanded or folded.
        pagesPoints->Montrer(PALETTE_CREATION, palettes->Deployee(PALETTE_CREATION));
        DemanderRecentrage();
        MettreAJourVues(3);
    });
    // One handler serves two commands: 6432 validates modes 5 to 9, 6490 modes 10 to 13. In
    // another mode the page is left alone but the views are still re-centred and refreshed. The
    // init-captures are there because C++17 does not let a lambda capture structured bindings
    // directly.
    for (const auto& [commande, premier, dernier] :
         {std::tuple{6432, 5, 9}, std::tuple{6490, 10, 13}})
        AjouterCommande(commande, [this, mode, premier = premier, dernier = dernier] {
            if (DansPlage(mode(), premier, dernier)) pagesPoints->Valider(mode());
            DemanderRecentrage();
            MettreAJourVues(3);
        });
    // Empties the control points whatever the active tool; unlike the two resets below, it does
    // not go through the page.
    AjouterCommande(6405, [this] {
        if (document->m_pPointsControle) {
            document->m_pPointsControle->Deselectionner(0);
            document->m_pPointsControle->Vider();
        }
        MettreAJourVues(3);
    });
    // The first range ends at 8, not 9 as for validation: in mode 9, 6433 does nothing.
    for (const auto& [commande, premier, dernier] :
         {std::tuple{6433, 5, 8}, std::tuple{6491, 10, 13}})
        AjouterCommande(commande, [this, mode, premier = premier, dernier = dernier] {
            if (DansPlage(mode(), premier, dernier)) {
                pagesPoints->Reinitialiser(mode());
                MettreAJourVues(3);
            }
        });
    // Mode 12 is left out: there the command only refreshes the views.
    AjouterCommande(6495, [this, mode] {
        if (mode() == 10 || mode() == 11 || mode() == 13) pagesPoints->Inverser(mode());
        MettreAJourVues(3);
    });
    AjouterCommande(6470, [this] {
        // The flag is flipped before the pages are told; the update handlers below read the same
        // flag to check 6470 and enable 6481 to 6483.
        repereLocal = !repereLocal;
        pagesPoints->BasculerRepere(repereLocal);
        MettreAJourVues(3);
    });
    misesAJour[6470] = [this](wxUpdateUIEvent& e) {
        e.Enable(true);
        e.Check(repereLocal);
    };
    for (int direction : {6481, 6482, 6483})
        misesAJour[direction] = [this](wxUpdateUIEvent& e) { e.Enable(repereLocal); };
    AjouterCommande(6484, [this] {
        pagesPoints->ReinitialiserAxes();
        MettreAJourVues(3);
    });
    AjouterCommande(6515, [this] { document->m_bCopie = !document->m_bCopie; });
    misesAJour[6515] = [this](wxUpdateUIEvent& e) { e.Check(document->m_bCopie != 0); };
    misesAJour[6516] = [this](wxUpdateUIEvent& e) { e.Enable(document->m_bCopie != 0); };
    // The palettes' buttons reach the frame as button notifications.
    for (int id :
         {6471, 6402, 6431, 6493, 6404, 6432, 6490, 6405, 6433, 6491, 6495, 6470, 6484, 6515}) {
        // The same command is bound to both events, so the control may be a plain or a toggle
        // button. Each id listed must have been registered above, since commandes[id] is called
        // without a test.
        Bind(
            wxEVT_BUTTON, [this, id](wxCommandEvent&) { commandes[id](); }, id);
        Bind(
            wxEVT_TOGGLEBUTTON, [this, id](wxCommandEvent&) { commandes[id](); }, id);
    }
}

void CMainFrame::BasculerPalette(int palette) {
    // Without a document only the axis palette can still be toggled.
    if (!palettes || (document == nullptr && palette != PALETTE_AXES)) return;
    palettes->Basculer(palette);
    EmpilerPalettes();
    // The axis palette never refreshes the views, the construction palette only when it has just
    // been expanded, the others both ways.
    if (palette != PALETTE_AXES && (palette != PALETTE_CONSTRUCTION || palettes->Deployee(palette)))
        MettreAJourVues(3);
}

// appelant counts from 0 without the axis palette, hence the + 1: 1 keeps palette 2 open and folds
// the others. The axis palette is outside the loop and stays as it is.
void CMainFrame::ReplierPalettes(int appelant) {
    if (!palettes) return;
    for (int p = PALETTE_CREATION; p <= PALETTE_TRANSFORMATION; ++p)
        if (p != appelant + 1 && palettes->Deployee(p)) palettes->Basculer(p);
    EmpilerPalettes();
}

void CMainFrame::EmpilerPalettes() {
    // Below the tree bar, in one column, each as tall as its content.
    int position = 1;
    // A missing bar uses up no position, so the column has no gap.
    for (CBarreDialogue* b : barresPoints) {
        if (b == nullptr) continue;
        b->Layout();
        // A fold or unfold changes the content, and GetBestSize() would otherwise return the
        // cached size from before it.
        b->InvalidateBestSize();
        const wxSize taille = b->GetBestSize();
        gestionnaire.GetPane(b).Left().Row(0).Position(position++).BestSize(taille).MinSize(taille);
    }
    gestionnaire.Update();
}

void CMainFrame::OnSelChangeModeConstruction() {
    if (document == nullptr || !palettes || comboMode == nullptr) return;
    // Anything but entry 1, including no selection (-1), counts as mode 0.
    const int index = comboMode->GetSelection() == 1 ? 1 : 0;
    modeTravail = index;
    // The view group holds its own copy of the mode, which must change together with the frame's.
    if (groupeVues) groupeVues->modeTravail = index;
    if (index == 0) RemplirChampsSelection();
    else pagesPoints->LierDocument();
    palettes->ChoisirMode(index);
    AppliquerModeConstruction();
    RemplirBarreOutils(barresOutils[1], 125, index == 0);
    // The refilled bar has different buttons, so its pane needs the new size before
    // gestionnaire.Update() lays the frame out.
    gestionnaire.GetPane(barresOutils[1]).BestSize(barresOutils[1]->GetBestSize());
    if (index == 1) {
        EmpilerPalettes();
        PlacerPalettes();
    }
    gestionnaire.Update();
    MettreAJourVues(3);
}
