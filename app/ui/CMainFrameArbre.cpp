// The model tree of the main frame: selection, renaming in place, deletion, context menus,
// rebuild and clearing, the filling of the dialog bars from the selection, and re-centring.
#include "app/ui/CMainFrame.h"

#include <algorithm>
#include <cmath>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CMyBar.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/COrvaneView.h"

namespace {

// A value shown for a component: a leaf's own; for a group the one all its solid parts share,
// detectors left out (-1 when it has none, -2 when they differ).
template <class T, class Feuille>
T ValeurCommune(const CComposant& c, Feuille feuille) {
    // The detector test below applies to children only: a detector asked about directly still
    // gives its own value.
    if (c.EstFeuille()) return feuille(c);
    T commune = -1;
    for (const auto& e : c.enfants) {
        if (e->EstDetecteur()) continue;
        const T v = ValeurCommune<T>(*e, feuille);
        // An empty group, or one that holds only detectors, answers -1 and has no say. Children
        // giving 3, -1 and 3 therefore yield 3.
        if (v == -1) continue;
        // A difference found deeper down comes up as -2 and ends the search, as do two values that
        // disagree: 3 then 5 yields -2.
        if (v == -2 || (commune != -1 && v != commune)) return -2;
        commune = v;
    }
    return commune;
}

double DensiteAffichee(const CComposant& c) {
    return ValeurCommune<double>(c, [](const CComposant& f) { return f.densite; });
}

// The material the material bar shows, read as the density is.
int32_t MateriauAffiche(const CComposant& c) {
    return ValeurCommune<int32_t>(c, [](const CComposant& f) { return f.materiau; });
}

// The item shown just above this one: the previous sibling's last visible descendant, else
// the parent.
wxTreeItemId PrecedentVisible(const wxTreeCtrl& arbre, const wxTreeItemId& item) {
    wxTreeItemId precedent = arbre.GetPrevSibling(item);
    if (!precedent.IsOk()) return arbre.GetItemParent(item);
    // Only expanded items are entered, so the result is a line the user can see. If the previous
    // sibling is open with children A and B, and B is closed, the answer is B.
    while (arbre.IsExpanded(precedent) && arbre.GetChildrenCount(precedent, false) > 0)
        precedent = arbre.GetLastChild(precedent);
    return precedent;
}

void Ecrire(wxWindow* barre, int id, const std::string& texte) {
    if (barre == nullptr) return;
    // ChangeValue sends no text event, unlike SetValue, so filling a field is not taken for
    // typing. An id the bar does not hold is ignored.
    if (auto* champ = wxDynamicCast(barre->FindWindow(id), wxTextCtrl))
        champ->ChangeValue(wxString::FromUTF8(texte));
}

void Activer(wxWindow* barre, int id, bool actif) {
    if (barre == nullptr) return;
    if (wxWindow* w = barre->FindWindow(id)) w->Enable(actif);
}

}  // namespace

VArbreModele* CMainFrame::ArbreModele() { return arbreModele.get(); }

bool CMainFrame::DocumentEtVueActifs() { return document != nullptr && GetVueActive() != nullptr; }

// This is the document's current component; ComposantSelectionne reads the tree control instead.
// SurSelectionArbre brings the two into line.
CComposant* CMainFrame::GetComposantCourant() {
    return document ? document->m_pComposantSelectionne : nullptr;
}

void CMainFrame::SetComposantCourant(CComposant* composant) {
    if (document) document->SetComposantSelectionne(composant);
}

void CMainFrame::CentrerSurSelection() {
    CComposant* c = GetComposantCourant();
    if (c == nullptr && document != nullptr) c = document->m_pRacine;
    // Centring comes first because it recomputes the boxes that the zoom then measures.
    CentrerVueSurNoeud(c, true);
    AjusterZoomSurNoeud(c);
}

void CMainFrame::MettreAJourVues() { MettreAJourVues(0); }

void CMainFrame::RecentrerVues() {
    if (document != nullptr) MontrerEntier(document->m_pRacine);
}

void CMainFrame::MontrerEntier(CComposant* noeud) {
    if (document == nullptr || noeud == nullptr) return;
    document->SynchroniserEtatVue();
    // A pending request to centre on the selection is dropped, so the update at the end keeps the
    // view on this node.
    recentrer = false;
    CentrerVueSurNoeud(noeud, true);
    AjusterZoomSurNoeud(noeud);
    MettreAJourVues(1);
}

void CMainFrame::AjusterZoomSurNoeud(CComposant* noeud) {
    if (document == nullptr || noeud == nullptr) return;
    // The smallest pane shown takes the whole box (its diagonal) with a tenth to spare.
    int m = 0;
    for (COrvaneView* v : vues)
        if (v != nullptr && v->IsShown()) {
            const wxSize t = v->GetClientSize();
            const int c = std::min(t.x, t.y);
            if (c > 0 && (m == 0 || c < m)) m = c;
        }
    // Used when no pane is shown or none has any area yet, so the division below never meets zero.
    if (m <= 0) m = 500;
    // A leaf is framed by its parent's box. CentrerVueSurNoeud makes the same choice, and the two
    // must agree for the framed box to sit around the centre.
    const CComposant* boite = (noeud->EstFeuille() && noeud->parent) ? noeud->parent : noeud;
    const CDPoint d(boite->boiteMax.x - boite->boiteMin.x, boite->boiteMax.y - boite->boiteMin.y,
                    boite->boiteMax.z - boite->boiteMin.z);
    const double e = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    CEtatVue& etat = document->EtatVue();
    // A box that is empty, not finite or absurdly large leaves the zoom alone. Otherwise a
    // diagonal of 1100 and a smallest side of 500 pixels give 1100 / 550 = 2.
    if (std::isfinite(e) && e > 0 && e <= 1e30) {
        etat.SetZoom(e / (1.1 * m));
        // Read back from the view state, so that the document and the views hold the same value.
        document->m_dZoom = etat.zoom;
    }
}

CComposant* CMainFrame::ComposantSelectionne() {
    if (!arbreModele) return nullptr;
    CComposant* c = arbreModele->Composant(arbreModele->Controle()->GetSelection());
    // A component with a negative type counts as no selection, so callers need only test for null.
    return c != nullptr && c->type >= 0 ? c : nullptr;
}

void CMainFrame::SurSelectionArbre(wxTreeEvent& e) {
    // While RemplirChampsSelection writes the controls, selection events are ignored.
    if (remplissage || !arbreModele) return;
    CComposant* c = arbreModele->Composant(e.GetItem());
    if (c == nullptr || document == nullptr || !document->m_bModelePret) return;
    // Filling the fields reads the model only: a selection changes nothing in it.
    RemplirChampsSelection();
    document->SetComposantSelectionne(c);
    // The construction palette previews again under the new current component.
    if (CListPointControle* l = document->m_pPointsControle.get();
        l && l->barres.construction && l->barres.construction->Deployee())
        l->barres.construction->ActualiserPage();
    document->m_bSurbrillance = 1;
    // A new selection within the 2.5 seconds restarts the timer, so the highlight runs its full
    // time from the last click.
    minuterieSurbrillance.Start(2500, wxTIMER_ONE_SHOT);
    if (!pasDeRecentrage) {
        recentrer = true;
        // The boxes already stored are used: a selection moves nothing, so the model need not be
        // measured again.
        CentrerVueSurNoeud(c, false);
    }
    // The flag serves for one selection only. OnRafraichirArbre raises it so that selecting the
    // root after a rebuild leaves the view where it was.
    pasDeRecentrage = false;
    MettreAJourVues();
}

void CMainFrame::RemplirChampsSelection() {
    if (document == nullptr) return;
    CComposant* c = ComposantSelectionne();
    if (c == nullptr) return;
    // Raised until the last control is written. The early returns come before it, and any exit
    // added further down must lower it, or the tree would stop answering selections.
    remplissage = true;
    Ecrire(barreNom, Champ::Nom, c->nom);
    Ecrire(barreNom, Champ::Notes, c->commentaire);
    const double densite = DensiteAffichee(*c);
    const bool detecteur = c->EstDetecteur();

    if (auto* combo = barreMateriau
                          ? wxDynamicCast(barreMateriau->FindWindow(Champ::Materiau), wxChoice)
                          : nullptr) {
        if (detecteur) {
            combo->SetSelection(wxNOT_FOUND);
            combo->Disable();
        } else {
            combo->Enable();
            // The entry that carries the component's material number (a group's: that of all
            // its parts, negative when they differ).
            const int32_t materiau = MateriauAffiche(*c);
            int index = wxNOT_FOUND;
            // The client data holds the material number itself, cast to a pointer, and must not be
            // dereferenced. The first match ends the loop; a negative number skips it, leaving the
            // list without a selection.
            for (unsigned i = 0; materiau >= 0 && i < combo->GetCount() && index == wxNOT_FOUND;
                 ++i)
                if (reinterpret_cast<intptr_t>(combo->GetClientData(i)) == materiau) index = int(i);
            combo->SetSelection(index);
        }
    }
    Activer(barreMateriau, Champ::Densite, !detecteur);
    // A detector shows a blank, a density from 0 up its number. The negative answers of
    // ValeurCommune become "..." for parts that differ (-2) and "0" for a group without solid
    // parts (-1).
    if (detecteur) Ecrire(barreMateriau, Champ::Densite, "");
    else if (densite >= 0) Ecrire(barreMateriau, Champ::Densite, Format("%f", densite));
    else Ecrire(barreMateriau, Champ::Densite, densite == -2 ? "..." : "0");

    // Placement: editable only in the simple form (angles not for a detector).
    double x = 0, y = 0, z = 0, rz = 0, rx = 0, ry = 0;
    // When the placement has no simple form, the six fields are greyed and show 0.00 instead of
    // figures that would not describe it.
    const bool simple = c->GetPlacementSimple(&x, &y, &z, &rz, &rx, &ry);
    const int positions[3] = {Champ::X, Champ::Y, Champ::Z};
    const double valeurs[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        Activer(barrePlacement, positions[i], simple);
        Ecrire(barrePlacement, positions[i], simple ? Format("%f", valeurs[i]) : "0.00");
    }
    const int angles[3] = {Champ::Longitude, Champ::LatitudeX, Champ::LatitudeY};
    const double valeursAngles[3] = {rz, rx, ry};
    for (int i = 0; i < 3; ++i) {
        Activer(barrePlacement, angles[i], simple && !detecteur);
        Ecrire(barrePlacement, angles[i], simple ? Format("%f", valeursAngles[i]) : "0.00");
    }

    const int32_t mode = c->GetModeAffichage();
    const std::pair<int, int32_t> boutons[3] = {
        {Champ::ModeCache, CComposant::AffichageCache},
        {Champ::ModeContours, CComposant::AffichageContours},
        {Champ::ModePlein, CComposant::AffichagePlein}};
    // A mixed group presses all three buttons at once; otherwise only the button of its own mode
    // is down.
    for (const auto& [id, m] : boutons)
        if (auto* b = barreAffichage ? wxDynamicCast(barreAffichage->FindWindow(id), wxToggleButton)
                                     : nullptr)
            b->SetValue(mode == CComposant::AffichageMixte || mode == m);
    if (auto* t = barreAffichage
                      ? wxDynamicCast(barreAffichage->FindWindow(Champ::Transparent), wxCheckBox)
                      : nullptr)
        t->SetValue(c->opacite != 1.0);

    const int32_t couleur = c->GetCouleur();
    // A value from 0 to 0xFFFFFF is taken as it is, -2 shows mid grey, and anything else, such as
    // -1, shows black.
    couleurCourante = (couleur >= 0 && couleur <= 0xFFFFFF) ? std::uint32_t(couleur)
                      : couleur == -2                       ? 0x7F7F7Fu
                                                            : 0u;
    if (boutonCouleur) boutonCouleur->SetCouleur(couleurCourante);
    remplissage = false;
}

void CMainFrame::SurDebutEditionArbre(wxTreeEvent& e) {
    if (document == nullptr) return;
    // A long computation holds the model: no label edit meanwhile.
    if (occupe) {
        e.Veto();
        return;
    }
    Journaliser(80);
}

void CMainFrame::SurFinEditionArbre(wxTreeEvent& e) {
    if (document == nullptr) return;
    // The tree never takes the text itself: the rename below sets it.
    e.Veto();
    if (e.IsEditCancelled()) {
        Journaliser(81);
        return;
    }
    // The new text takes the common path, so the name in the model, the tree and the name bar
    // change together and the step can be undone.
    RenommerSelection(e.GetLabel().utf8_string());
}

void CMainFrame::RenommerSelection(const std::string& texte) {
    if (document == nullptr || occupe) return;
    Journaliser(81);
    CComposant* c = document->m_pComposantSelectionne;
    // An unchanged name stops here, so that it neither adds an undo step nor marks the document as
    // modified.
    if (c == nullptr || !arbreModele || texte == c->nom) return;
    // Must precede the assignment below: the recorded state has to carry the old name.
    EnregistrerAnnulation(c, 505, Texte(34032) + ": " + texte);
    c->nom = texte;
    arbreModele->SetTexteElement(c->itemArbre, texte);
    Ecrire(barreNom, Champ::Nom, texte);
    document->SetModifiedFlag(true);
}

void CMainFrame::SurClicDroitArbre(wxTreeEvent& e) {
    if (document == nullptr) return;
    Journaliser(115);
    if (!arbreModele || !e.GetItem().IsOk()) return;
    // The clicked item becomes the selection first, because the menu and its commands work on the
    // selected component.
    arbreModele->Controle()->SelectItem(e.GetItem());
    // Set before the event is sent: SurMenuContextuel reads it during ProcessWindowEvent, which
    // returns only once the event has been handled.
    origineMenuContextuel = MENU_ARBRE;
    wxContextMenuEvent menu(wxEVT_CONTEXT_MENU, GetId(), wxGetMousePosition());
    menu.SetEventObject(this);
    ProcessWindowEvent(menu);
}

void CMainFrame::SurToucheArbre(wxTreeEvent& e) {
    // During a long computation the key is not acted on here and goes on to the control through
    // Skip.
    if (e.GetKeyCode() == WXK_DELETE && !occupe) {
        FinirGlissementArbre(false, false);  // the dragged item may go
        OnSupprimer(true);
    } else if (e.GetKeyCode() == WXK_SHIFT && composantGlisse != nullptr && survolEnCours &&
               arbreModele) {
        // Shift during a drag opens or closes the item under it.
        const wxTreeItemId cible(cibleSurvolee);
        wxTreeCtrl* arbre = arbreModele->Controle();
        arbre->IsExpanded(cible) ? arbre->Collapse(cible) : arbre->Expand(cible);
    } else e.Skip();
}

void CMainFrame::SurMenuContextuel(wxContextMenuEvent& e) {
    if (document == nullptr) return;
    Journaliser(116);
    AfficherMenuContextuel(origineMenuContextuel, e.GetPosition());
}

// Builds the menu for an origin, then trims it to the current state. The caller owns the result
// and must delete it; null means there is nothing to show, as for origin 0 or without an active
// view.
wxMenu* CMainFrame::PreparerMenuContextuel(int origine) {
    if (origine == 0 || GetVueActive() == nullptr) return nullptr;
    wxMenu* menu = CreerMenuContextuel(origine);
    if (menu == nullptr) return nullptr;
    const auto retirer = [menu](int id) {
        wxMenu* porteur = nullptr;
        // The entry may sit in a submenu, and a menu can destroy only its own entries, so FindItem
        // also reports which menu holds it.
        if (menu->FindItem(IdFenetre(id), &porteur) != nullptr && porteur != nullptr)
            porteur->Destroy(IdFenetre(id));
    };
    const auto griser = [menu](int id) {
        if (menu->FindItem(IdFenetre(id)) != nullptr) menu->Enable(IdFenetre(id), false);
    };
    const auto libeller = [menu](int id, unsigned texte) {
        if (menu->FindItem(IdFenetre(id)) != nullptr)
            menu->SetLabel(IdFenetre(id), wxString::FromUTF8(Texte(texte)));
    };
    if (origine == MENU_VOLET_VUE) {
        libeller(Commande::BasculerVolets, quatreVolets ? 34820 : 34821);
        // With four panes the entries that choose a view go. With a single one VueSeule goes
        // instead, and the first three view entries take other labels.
        if (quatreVolets)
            for (int id : {Commande::Vue301, Commande::Vue302, Commande::Vue303, Commande::Vue304})
                retirer(id);
        else {
            retirer(Commande::VueSeule);
            libeller(Commande::Vue301, 34823);
            libeller(Commande::Vue302, 34824);
            libeller(Commande::Vue303, 34822);
        }
        int l = 1, col = 1;
        // With no active pane, the top left one at 1, 1 decides which entries are greyed.
        if (separateur->GetActivePane(&l, &col) == nullptr) l = col = 1;
        // The entry of the view already shown is greyed. With four panes those entries are gone by
        // now, which is harmless since griser ignores an id it cannot find. View 304 also loses
        // VueSeule and three tools.
        switch (TypeVue(l, col)) {
            case 301: griser(Commande::Vue301); break;
            case 302: griser(Commande::Vue302); break;
            case 303: griser(Commande::Vue303); break;
            case 304:
                for (int id : {Commande::VueSeule, Commande::Vue304, Commande::OutilDeplacement,
                               Commande::OutilVue, Commande::OutilPointObserve})
                    griser(id);
                break;
            default: break;
        }
        CComposant* c = ComposantSelectionne();
        // This command stays enabled only for a selected leaf that is not itself a detector.
        if (c == nullptr || c->EstGroupe() || c->EstDetecteur())
            griser(Commande::DetecteurAuCentre);
    } else if (origine == MENU_ARBRE && modeTravail != 1) {
        for (int id : {Commande::ModeCache, Commande::ModeContours, Commande::ModePlein})
            retirer(id);
        // Whatever now stands at the top goes too. It is found by position, so this must come
        // after the removals above and depends on the order of the entries in the menu.
        if (menu->GetMenuItemCount() > 0) menu->Destroy(menu->FindItemByPosition(0));
    }
    return menu;
}

void CMainFrame::AfficherMenuContextuel(int origine, const wxPoint& point) {
    wxMenu* menu = PreparerMenuContextuel(origine);
    if (menu != nullptr) {
        // PopupMenu returns only when the menu has closed, so it can be deleted right after. The
        // event gives screen coordinates, the call expects those of the window.
        PopupMenu(menu, ScreenToClient(point));
        delete menu;
    }
    // Reset even when no menu was shown, so that a later request that sets no origin does not
    // reopen this one.
    origineMenuContextuel = 0;
}

void CMainFrame::OnRafraichirArbre() {
    if (!arbreModele || document == nullptr) return;
    Journaliser(6);
    FinirGlissementArbre(false, false);  // its items go
    wxTreeCtrl* arbre = arbreModele->Controle();
    arbre->DeleteAllItems();
    // Without a ready model the tree is left empty.
    if (!document->m_bModelePret || document->m_pRacine == nullptr) return;
    ElementArbre racine =
        document->m_pRacine->InsererDansArbre(arbreModele.get(), nullptr, nullptr);
    // Must be raised before the root is selected, since the selection handler reads it.
    pasDeRecentrage = true;
    arbreModele->SelectionnerElement(racine);
    arbre->Expand(CArbreModeleWx::Item(racine));
    RafraichirListeMateriaux();
}

void CMainFrame::OnDeleteContents() {
    if (document == nullptr) return;
    Journaliser(60);
    // The history goes; the model and its tree stay (the document empties the tree itself when
    // it replaces the model).
    ViderAnnulations();
    // Called after the history is emptied, so the pop-up loses its entries and is greyed.
    MettreAJourMenuAnnuler(0);
}

// Deletes the component selected in the tree. With redessiner false the views are not refreshed,
// which is then left to the caller.
void CMainFrame::OnSupprimer(bool redessiner) {
    if (document == nullptr || occupe) return;
    Journaliser(44);
    if (!arbreModele) return;
    wxTreeCtrl* arbre = arbreModele->Controle();
    const wxTreeItemId item = arbre->GetSelection();
    CComposant* c = arbreModele->Composant(item);
    if (c == nullptr) return;
    // The root (whose parent is the control's own root) cannot be deleted.
    const wxTreeItemId racine = arbre->GetRootItem();
    // The neighbours are looked up while the item still exists; the first takes over the
    // selection, and both are checked before anything changes.
    const wxTreeItemId precedent = PrecedentVisible(*arbre, item);
    const wxTreeItemId parent = arbre->GetItemParent(item);
    if (!precedent.IsOk() || precedent == racine || arbreModele->Composant(precedent) == nullptr)
        return;
    if (!parent.IsOk() || parent == racine || arbreModele->Composant(parent) == nullptr ||
        c->parent == nullptr)
        return;
    int detecteurs = 0;
    c->ListerDetecteurs(detecteurs);
    // One detector anywhere in the deleted branch is enough to empty the document's detectors.
    if (detecteurs > 0) document->ViderDetecteurs();
    // The selection leaves the item before it goes. The handler this triggers makes the new one
    // the document's current component, so the document does not keep pointing at the deleted one.
    arbre->SelectItem(precedent);
    // Recorded while the component still hangs from its parent, so its place is known when the
    // step is undone.
    EnregistrerAnnulation(c, 509, Texte(34788) + c->nom);
    CComposant* p = c->parent ? c->parent : arbreModele->Composant(parent);
    p->etatMaillage = CComposant::MaillageARefaire;
    // Neither c nor item may be used after this call.
    p->SupprimerEnfant(c, arbreModele.get());
    document->SetModifiedFlag(true);
    if (redessiner) {
        // The update then centres on the new selection and recomputes the boxes, which the
        // deletion has made stale.
        recentrer = true;
        MettreAJourVues();
    }
}

// Moves the rotation centre and the view centres onto a node. With recalculer the matrices and
// boxes are renewed first; without it the stored ones are trusted, so they must match the model.
void CMainFrame::CentrerVueSurNoeud(CComposant* noeud, bool recalculer) {
    if (document == nullptr || noeud == nullptr || document->m_pRacine == nullptr) return;
    CComposant& racine = *document->m_pRacine;
    CBoitesEnglobantes boites;
    boites.racine = &racine;
    // A hidden node has no visible box, so its centre is taken from the complete boxes instead.
    const bool visibles = recalculer && noeud->GetModeAffichage() < CComposant::AffichageCache;
    if (recalculer) {
        // The matrices come first: boxes and detector positions depend on up-to-date placements.
        racine.MettreAJourMatrices();
        if (visibles) boites.CalculerBoiteVisible(CMatrice(), &racine);
        else boites.CalculerBoite(CMatrice(), &racine);
    }
    // The former centre is the fallback, kept when the box gives no finite middle, as can happen
    // with an empty group.
    CDPoint centre = document->m_pointObserve;
    // A detector is centred on its own point, carried through its matrix, and not on a box.
    if (noeud->EstDetecteur()) centre = noeud->matrice.Transformer(noeud->x, noeud->y, noeud->z);
    else {
        const CComposant* boite = (noeud->EstFeuille() && noeud->parent) ? noeud->parent : noeud;
        // Corners (0, 0, 10) and (100, 40, 30) give the middle (50, 20, 20).
        const CDPoint milieu((boite->boiteMin.x + boite->boiteMax.x) / 2,
                             (boite->boiteMin.y + boite->boiteMax.y) / 2,
                             (boite->boiteMin.z + boite->boiteMax.z) / 2);
        if (std::isfinite(milieu.x) && std::isfinite(milieu.y) && std::isfinite(milieu.z))
            centre = milieu;
    }
    // Rotation centre, then the previous and current view centres.
    document->m_pointObserve = centre;
    // The current centre is moved to the previous slot before it is overwritten; the other way
    // round both slots would hold the new one.
    document->m_pointsVue[1] = document->m_pointsVue[0];
    document->m_pointsVue[0] = centre;
    const auto longueur = [](const CDPoint& p) {
        return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    };
    // The reach is measured from the origin, not from the new centre. Corners (0, 0, 0) and (300,
    // 400, 0) give 500, hence a region of 750; an empty or infinite model gets 1000.
    const double r = std::max(longueur(racine.boiteMin), longueur(racine.boiteMax));
    document->m_dRegionOccupee = (r == 0 || !std::isfinite(r)) ? 1000.0 : 1.5 * r;
    // The panes' state: the fixed panes and the free pane's rotation centre on the node, the
    // free pane's window on its rotation centre.
    CEtatVue& etat = document->EtatVue();
    etat.centreRotationPrecedent = etat.centreRotation;
    etat.centreRotation = centre;
    etat.centreVuesFixes = centre;
    etat.decalageVueLibre = CDPoint();
    etat.rayonProfondeur = document->m_dRegionOccupee;
    // The stored boxes are the complete ones; the centre above used the visible ones.
    if (visibles) boites.CalculerBoite(CMatrice(), &racine);
    // Lowered only when the centring has been done: the early return at the top leaves the request
    // standing for a later update.
    recentrer = false;
}
