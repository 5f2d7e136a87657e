// The frame's side of the view panes: the view commands routed to the active pane with their
// update handlers, the single- and four-pane layouts with the pane kinds, and what a pane's
// mouse and keys ask of the frame and its document (VHoteVues).
#include "app/ui/CMainFrame.h"

#include <wx/cursor.h>
#include <wx/msgdlg.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/toolbar.h>

#include "app/CAction.h"
#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/TextesProgramme.h"
#include "app/ui/CArbreModeleWx.h"
#include "app/ui/CBarresDialogue.h"
#include "app/ui/CommandesCadre.h"
#include "controls/ui/CMyBar.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CIntersection.h"
#include "ray_query/CTireRayon.h"
#include "view3d/InteractionVue.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"

namespace {
// One row ties together a menu command, its tool-bar button and the pane kind they both choose, so
// that CommandesVues() can register them in one loop.
struct CommandeType {
    int commande;
    int type;
    int bouton;   // the tool-bar twin
    bool grille;  // grid availability after it
};
constexpr CommandeType commandesTypes[] = {
    {32836, kVueX, 32717, true},
    {32839, kVueY, 32718, true},
    {32837, kVueZ, 32716, true},
    {32838, kVue3D, 32719, false},
};
}  // namespace

void CMainFrame::CommandesVues() {
    // Gives nullptr without a document, so a handler that gets a view back may also use document
    // without testing it.
    auto vue = [this] { return document != nullptr ? GetVueActive() : nullptr; };
    for (const CommandeType& c : commandesTypes) {
        AjouterCommande(c.commande, [this, c] { ChoisirTypeVue(c.type); });
        // Unlike the menu command, the button also sets whether the grid is available: 1 for the
        // three fixed kinds, 0 for the free one. c is captured by copy and stays valid after the
        // loop.
        AjouterCommande(c.bouton, [this, c] {
            ChoisirTypeVue(c.type);
            if (document) document->m_bGrillePossible = c.grille ? 1 : 0;
        });
        misesAJour[c.bouton] = [this, vue, c](wxUpdateUIEvent& e) {
            COrvaneView* v = vue();
            // The kind buttons work only in the single-pane layout; with four panes they are
            // greyed but the active pane's kind stays checked.
            e.Enable(v != nullptr && !quatreVolets);
            e.Check(v != nullptr && v->m_nTypeVue == c.type);
        };
    }
    AjouterCommande(Commande::BasculerVolets, [this] { BasculerVueUnique(); });
    AjouterCommande(Commande::QuatreVues, [this] { BasculerVueUnique(); });
    misesAJour[Commande::QuatreVues] = [this](wxUpdateUIEvent& e) {
        e.Enable(vues[3] != nullptr);
        e.Check(quatreVolets);
    };
    // The tools a fixed pane uses, unavailable in the free pane and with hidden lines.
    auto outilFixe = [this, vue](int outil) {
        // Builds one update handler per tool. document is read only when possible is true, which
        // implies that there is a view and therefore a document.
        return [this, vue, outil](wxUpdateUIEvent& e) {
            COrvaneView* v = vue();
            const bool possible = v != nullptr && v->m_nTypeVue != kVue3D && !v->m_bRenduTraits;
            e.Enable(possible && outil != 401 && outil != 402);
            e.Check(possible && document->m_nModeSouris == outil);
        };
    };
    // 32712 and 32713 (zoom in, zoom out at the click) have no command: always disabled.
    misesAJour[32712] = outilFixe(402);
    misesAJour[32713] = outilFixe(401);
    misesAJour[Commande::OutilPointObserve] = outilFixe(403);
    misesAJour[Commande::OutilDeplacement] = outilFixe(404);
    AjouterCommande(32714, [vue] {
        if (COrvaneView* v = vue()) v->OnOutilRegle();
    });
    misesAJour[32714] = outilFixe(408);
    AjouterCommande(32720, [vue] {
        if (COrvaneView* v = vue()) v->OnOutilZoomFenetre();
    });
    // Not built by outilFixe: the window zoom is also available in the free pane and with hidden
    // lines.
    misesAJour[32720] = [this, vue](wxUpdateUIEvent& e) {
        e.Enable(vue() != nullptr);
        e.Check(vue() != nullptr && document->m_nModeSouris == 407);
    };
    AjouterCommande(32721, [vue] {
        if (COrvaneView* v = vue()) v->OnRenduTraits();
    });
    misesAJour[32721] = [vue](wxUpdateUIEvent& e) {
        e.Enable(vue() != nullptr);
        e.Check(vue() != nullptr && vue()->m_bRenduTraits);
    };
    AjouterCommande(Commande::VueSeule, [vue] {
        // The kind is tested here as well as in the update handler, so the command does nothing in
        // the free pane even when it is run by another route.
        if (COrvaneView* v = vue(); v && v->m_nTypeVue != kVue3D) v->OnInverserVue();
    });
    misesAJour[Commande::VueSeule] = [vue](wxUpdateUIEvent& e) {
        COrvaneView* v = vue();
        e.Enable(v != nullptr && v->m_nTypeVue != kVue3D);
        e.Check(v != nullptr && v->m_nTypeVue != kVue3D && v->m_bInverse);
    };
    AjouterCommande(32876, [vue] {
        if (COrvaneView* v = vue()) v->OnBoitesEnglobantes();
    });
    misesAJour[32876] = [vue](wxUpdateUIEvent& e) {
        e.Enable(vue() != nullptr);
        e.Check(vue() != nullptr && vue()->m_bBoitesEnglobantes);
    };
    AjouterCommande(32870, [vue] {
        if (COrvaneView* v = vue()) v->OnSpheresEnglobantes();
    });
    misesAJour[32870] = [vue](wxUpdateUIEvent& e) {
        e.Enable(vue() != nullptr);
        e.Check(vue() != nullptr && vue()->m_bSpheresEnglobantes);
    };
    const std::pair<int, void (COrvaneView::*)()> selection[] = {
        {32840, &COrvaneView::OnAfficherSelectionSeule},
        {32841, &COrvaneView::OnIsolerSelection},
        {32922, &COrvaneView::CentrerSurSelection},
        {32977, &COrvaneView::OnSurlignerSelection},
    };
    for (const auto& [commande, action] : selection) {
        // Copied to a plain variable because C++17 lambdas cannot capture a structured binding.
        auto f = action;
        AjouterCommande(commande, [this, vue, f] {
            if (COrvaneView* v = vue()) {
                // The view state is brought into line with the document before the action, since
                // these actions work on the selection.
                document->SynchroniserEtatVue();
                (v->*f)();
            }
        });
        misesAJour[commande] = [this, vue](wxUpdateUIEvent& e) {
            e.Enable(vue() != nullptr && document->m_pComposantSelectionne != nullptr);
        };
    }
}

// Switches between one pane and four. The pane kinds, the zoom and the copies held by the document
// and the view group are all changed before the splitter is resized and the views refreshed, so
// the redraw finds them consistent.
void CMainFrame::BasculerVueUnique() {
    if (separateur == nullptr || !groupeVues) return;
    int largeur = 0, hauteur = 0;
    TailleZoneVues(largeur, hauteur);
    if (largeur < 0 || hauteur < 0) return;
    int l = 1, c = 1;
    // If no pane is active, the last one (row 1, column 1) is made active, so that l and c name a
    // real position from here on.
    if (separateur->GetActivePane(&l, &c) == nullptr) {
        l = c = 1;
        separateur->SetActivePane(1, 1);
    }
    COrvaneView* active = GetVue(l, c);
    CEtatVue* etat = document ? &document->EtatVue() : nullptr;
    if (quatreVolets) {
        // Halved here and doubled in the other branch, so two switches cancel out: 8 becomes 4,
        // then 8 again.
        if (etat) etat->SetZoom(etat->zoom * 0.5);
        quatreVolets = false;
        separateur->SetLargeurBarre(1, 0, 1);
        // In the single-pane layout each pane has the kind of its index. This needs the four kind
        // constants to be consecutive from kVueX, in pane order.
        for (int i = 0; i < 4; ++i)
            if (vues[i]) vues[i]->m_nTypeVue = kVueX + i;
    } else {
        if (etat) etat->SetZoom(etat->zoom * 2.0);
        quatreVolets = true;
        // The active pane takes the kind of its position; the pane that had it takes the
        // active pane's.
        const int k = TypePosition(l, c);
        // An exchange, so no kind is lost or doubled: if the active pane shows Y in X's position,
        // the pane showing X takes Y and the active one takes X. The loop has to come first, as it
        // reads the active pane's kind before that is overwritten.
        if (active) {
            for (COrvaneView* v : vues)
                if (v && v != active && v->m_nTypeVue == k) v->m_nTypeVue = active->m_nTypeVue;
            active->m_nTypeVue = k;
        }
        PlacerPalettes();
        separateur->SetLargeurBarre(4, 0, 4);
    }
    if (barresOutils[2]) {
        RemplirBarreOutils(barresOutils[2], 128, true);
        // The bar has just been refilled, so its pane is given the new size before the layout is
        // updated.
        gestionnaire.GetPane(barresOutils[2]).BestSize(barresOutils[2]->GetBestSize());
        gestionnaire.Update();
    }
    // The document keeps a zoom of its own beside the view state's; both must carry the new value.
    if (document && etat) document->m_dZoom = etat->zoom;
    groupeVues->quatreVolets = quatreVolets;
    groupeVues->vueActive = active;
    TailleSeparateur(0, largeur, hauteur);
    MettreAJourVues(1);
}

// Shows the pane of the given kind alone. It does nothing without a ready model, or when the
// active pane already has that kind, even if four panes are shown.
void CMainFrame::ChoisirTypeVue(int type) {
    COrvaneView* courante = GetVueActive();
    if (document == nullptr || !document->m_bModelePret || courante == nullptr ||
        courante->m_nTypeVue == type)
        return;
    int position = -1;
    for (int i = 0; i < 4; ++i)
        if (vues[i] && vues[i]->m_nTypeVue == type) {
            position = i;
            break;
        }
    if (position < 0) {
        // No pane has this kind: the layout is kept and the views are only refreshed.
        MettreAJourVues(3);
        return;
    }
    COrvaneView* v = vues[position];
    // Turns the pane index into row and column, two per row: 2 gives (1, 0) and 3 gives (1, 1).
    separateur->SetActivePane(position / 2, position % 2);
    CEtatVue& etat = document->EtatVue();
    // BasculerVueUnique() is reused to reach the single-pane layout whatever the present one.
    // Setting quatreVolets makes it take its four-to-one branch, which halves the zoom; doubling
    // it first compensates: 5 becomes 10, then 5 again.
    etat.SetZoom(etat.zoom * 2.0);
    quatreVolets = true;
    BasculerVueUnique();
    // The button press that belonged to the earlier layout must not go on as a drag in the newly
    // shown pane.
    v->m_bBoutonGaucheCapture = false;
    // For these two kinds the centre of the fixed views is set to the rotation centre.
    if (type == kVueY || type == kVueZ) etat.centreVuesFixes = etat.centreRotation;
    if (type == kVue3D) {
        // The ruler is not available in the free pane, so its state, the measure in progress and
        // the mouse tool are all reset to rest.
        etat.etatRegle = 0;
        v->m_bMesure = false;
        document->m_nModeSouris = 400;
    }
    // Comes after the tool change so that the cursor matches the tool now active.
    v->MettreAJourCurseur();
    v->RedessinerMaintenant();
    MettreAJourVues(3);
}

void CMainFrame::SurDebutGlissementArbre(wxTreeEvent& e) {
    // The tree's own drag stays off (the event is not allowed): this one can be cancelled.
    if (composantGlisse != nullptr || !arbreModele || occupe) return;
    CComposant* composant = arbreModele->Composant(e.GetItem());
    // The root has no parent and cannot be dragged.
    if (composant == nullptr || composant->parent == nullptr) return;
    CTreeCtrlDrag& arbre = barreArbre->Arbre();
    arbre.SelectItem(e.GetItem());
    // If the drag image cannot be started, the function leaves before composantGlisse is set, so
    // no drag is considered under way.
    if (!arbre.CommencerImage(e.GetItem(), e.GetPoint())) return;
    // From here a drag is running: a non-null composantGlisse is what the mouse handler, the timer
    // and the step function all test.
    composantGlisse = composant;
    itemGlisse = e.GetItem().GetID();
    arbre.SetCursor(wxCursor(wxCURSOR_BLANK));
    cibleSurvolee = nullptr;
    survolEnCours = false;
    // A timer made without an owner is its own owner: its events would reach nothing here.
    if (minuterieGlissement.GetOwner() != this) {
        minuterieGlissement.SetOwner(this, ID_MINUTERIE_GLISSEMENT);
        Bind(
            wxEVT_TIMER,
            [this](wxTimerEvent&) {
                // A tick that arrives when the drag is over stops the timer.
                if (composantGlisse == nullptr || !arbreModele) {
                    minuterieGlissement.Stop();
                    return;
                }
                wxTreeCtrl* arbre = arbreModele->Controle();
                // The timer repeats the step at the current pointer position, so that hovering and
                // edge scrolling go on while the mouse stands still and sends no events.
                PasGlissementArbre(arbre->ScreenToClient(wxGetMousePosition()),
                                   std::chrono::steady_clock::now());
            },
            ID_MINUTERIE_GLISSEMENT);
    }
    minuterieGlissement.Start(25);
}

// One step of the drag, run by the timer and once more when the button is released. On an item it
// moves the highlight and, after a pause, folds or unfolds it; beside the items it scrolls. The
// time is passed in, and only differences between such times are used.
void CMainFrame::PasGlissementArbre(const wxPoint& point,
                                    std::chrono::steady_clock::time_point maintenant) {
    if (!arbreModele || composantGlisse == nullptr) return;
    CTreeCtrlDrag& arbre = barreArbre->Arbre();
    const wxSize t = arbre.GetClientSize();
    int drapeaux = 0;
    const wxTreeItemId item = arbre.HitTest(point, drapeaux);
    // A point beside the tree (over its scroll bar too) is on no item, whatever line it meets.
    if (item.IsOk() && (drapeaux & wxTREE_HITTEST_ONITEM) && wxRect(t).Contains(point)) {
        if (item.GetID() != cibleSurvolee) {
            // The drag image is hidden while the tree changes beneath it and shown again after
            // Update() has painted, otherwise the tree would be drawn under a visible image and
            // leave traces.
            arbre.MontrerImage(false);
            if (cibleSurvolee != nullptr)
                arbre.SetItemDropHighlight(wxTreeItemId(cibleSurvolee), false);
            arbre.EnsureVisible(item);
            arbre.SetItemDropHighlight(item, true);
            arbre.Update();
            arbre.MontrerImage(true);
            cibleSurvolee = item.GetID();
            debutSurvol = maintenant;
            survolEnCours = true;
        } else if (!survolEnCours) {
            // The pointer is back on the item it had left: the target is unchanged but the pause
            // is counted from zero.
            debutSurvol = maintenant;
            survolEnCours = true;
        } else if (maintenant - debutSurvol >= std::chrono::milliseconds(750)) {
            // After 750 ms on the same item its children are shown or hidden, and the count
            // restarts: an item entered at 0 ms unfolds at 750 and, if the pointer stays, folds
            // again at 1500. An item without children only restarts the count.
            arbre.MontrerImage(false);
            if (arbre.ItemHasChildren(item))
                arbre.IsExpanded(item) ? arbre.Collapse(item) : arbre.Expand(item);
            arbre.Update();
            arbre.MontrerImage(true);
            debutSurvol = maintenant;
        }
    } else {
        // Only the pause is dropped. cibleSurvolee and its highlight stay, so a release beside the
        // items still drops on the last highlighted one.
        survolEnCours = false;
        int colonne = 0, ligne = 0;
        arbre.GetViewStart(&colonne, &ligne);
        int pasX = 0, pasY = 0;
        arbre.GetScrollPixelsPerUnit(&pasX, &pasY);
        const wxSize virtuel = arbre.GetVirtualSize();
        // -1 tells Scroll() to leave that direction as it is.
        int x = -1, y = -1;
        if (point.y < -10 && ligne > 0) y = ligne - 1;
        else if (point.y > t.y + 10 && pasY > 0 && ligne * pasY + t.y < virtuel.y) y = ligne + 1;
        if (point.x < 0 && colonne > 0) x = colonne - 1;
        else if (point.x >= t.x && pasX > 0 && colonne * pasX + t.x < virtuel.x) x = colonne + 1;
        if (x >= 0 || y >= 0) {
            arbre.MontrerImage(false);
            arbre.Scroll(x, y);
            arbre.Update();
            arbre.MontrerImage(true);
        }
    }
    arbre.DeplacerImage(wxPoint(point.x, point.y + 10));
}

void CMainFrame::SurSourisGlissementArbre(wxMouseEvent& e) {
    if (composantGlisse == nullptr) {
        // Outside a drag the tree must still get its mouse events; during one they are not passed
        // on.
        e.Skip();
        return;
    }
    // Every button and move of the tree belongs to the drag until it ends.
    if (e.LeftUp()) {
        // A last step at the release point, so that the target is the item under the pointer then
        // and not the one of the last tick.
        PasGlissementArbre(e.GetPosition(), std::chrono::steady_clock::now());
        // Ctrl alone copies; Ctrl with Shift (or another button held) moves.
        const bool copie = e.ControlDown() && !e.ShiftDown() && !e.AltDown() && !e.MiddleIsDown() &&
                           !e.RightIsDown();
        FinirGlissementArbre(true, copie);
    } else if (e.MiddleDown() || e.RightDown()) FinirGlissementArbre(false, false);
}

// The single exit of a drag, dropped or cancelled. The state is cleared before the tree is
// touched, so that events raised by the calls below find no drag in progress, and a second call
// returns at once.
void CMainFrame::FinirGlissementArbre(bool deposer, bool copie) {
    CComposant* glisse = composantGlisse;
    if (glisse == nullptr) return;
    composantGlisse = nullptr;
    minuterieGlissement.Stop();
    survolEnCours = false;
    // Kept locally because the member is cleared now, while the highlight and the drop still need
    // the item.
    void* cible = cibleSurvolee;
    cibleSurvolee = nullptr;
    const wxTreeItemId item(itemGlisse);
    itemGlisse = nullptr;
    if (!arbreModele) return;
    CTreeCtrlDrag& arbre = barreArbre->Arbre();
    arbre.TerminerImage();
    arbre.SetCursor(wxNullCursor);
    if (cible != nullptr) arbre.SetItemDropHighlight(wxTreeItemId(cible), false);
    // The dragged item is selected again in both cases; a successful drop then moves the selection
    // itself.
    arbre.SelectItem(item);
    if (!deposer) {
        arbre.EnsureVisible(item);
        return;
    }
    CComposant* destination =
        cible != nullptr ? arbreModele->Composant(wxTreeItemId(cible)) : nullptr;
    // A drop on the dragged component itself, or with no target, changes nothing and gives no
    // message.
    if (destination != nullptr && destination != glisse)
        DeposerElementArbre(destination, glisse, copie);
}

// Copies or moves glisse under cible. true means that the tree has changed; on false it is as
// before, and the user is told when the target lies inside the dragged sub-tree or a move is
// refused.
bool CMainFrame::DeposerElementArbre(CComposant* cible, CComposant* glisse, bool copie) {
    if (document == nullptr || occupe || !arbreModele || cible == nullptr || glisse == nullptr ||
        glisse->parent == nullptr)
        return false;
    // Moving a component to the parent it already has would change nothing; copying it there is
    // allowed and makes a sibling.
    if (!copie && cible == glisse->parent) return false;
    // Climbs from the target to the root: if the dragged component is met, it would end up inside
    // itself. Dropping A on C in A/B/C climbs C, B, A and is refused, for a copy as for a move.
    for (const CComposant* a = cible; a != nullptr; a = a->parent)
        if (a == glisse) {
            BoiteMessage(Texte(34867), MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
    if (copie) {
        // A copy with new identifiers, in the same model: its materials are the model's.
        auto double_ = std::make_unique<CComposant>(glisse->type, 0, glisse->nom);
        *double_ = *glisse;
        // Ownership of the duplicate passes to Inserer(); a null result means that it was not
        // inserted.
        CComposant* recu = Inserer(cible, std::move(double_));
        if (recu == nullptr) return false;
        recentrer = true;
        MettreAJourVues(3);
        return true;
    }
    CAction& action = *document->m_pAction;
    // The path, the parent, the index and the name are all taken before the extraction, after
    // which the old place can no longer be read from the component. The undo entry and the way
    // back both need them.
    const CheminComposant ancien = action.Chemin(glisse);
    CComposant* ancienParent = glisse->parent;
    const int index = glisse->GetIndexDansParent();
    const std::string nom = glisse->nom;
    // sorti now owns the sub-tree, which is out of the model until one of the calls below takes it
    // in.
    std::unique_ptr<CComposant> sorti = CAction::Extraire(ancienParent, glisse, arbreModele.get());
    if (!sorti) return false;
    ElementArbre item = nullptr;
    CComposant* recu =
        cible->AjouterComposant(sorti, nullptr, nullptr, item, arbreModele.get(), false);
    if (recu == nullptr) {
        // Refused by the hierarchy: the sub-tree goes back where it was, nothing is lost.
        if (CComposant* remis = CAction::Remettre(ancienParent, index, sorti, arbreModele.get()))
            if (remis->itemArbre) arbreModele->SelectionnerElement(remis->itemArbre);
        BoiteMessage(TexteFormate(71002, nom), MB_OK, MB_ICONWARNING);
        return false;
    }
    // Recorded once the move has succeeded. The second argument is given only when the component
    // returned by the target is not the dragged one itself.
    action.EnregistrerDeplacementArbre(glisse, recu != glisse ? recu : nullptr, ancien,
                                       Texte(83506) + nom);
    document->SetModifiedFlag(true);
    if (glisse->itemArbre != nullptr) arbreModele->SelectionnerElement(glisse->itemArbre);
    recentrer = true;
    MettreAJourVues(3);
    return true;
}

void CMainFrame::SetModeTravail(int m) {
    modeTravail = m;
    // The view group holds its own copy of the mode; both must be set together.
    if (groupeVues) groupeVues->modeTravail = m;
}

// 400 is the resting tool, the one ChoisirTypeVue() also goes back to.
int CMainFrame::OutilSouris() const { return document ? document->m_nModeSouris : 400; }

void CMainFrame::SetOutilSouris(int outil) {
    if (document) document->m_nModeSouris = outil;
}

void CMainFrame::SelectionnerComposantVue(CComposant* composant) {
    if (document == nullptr || composant == nullptr) return;
    document->SetComposantSelectionne(composant);
    // The pick runs inside a pane's paint: the tree follows once it is over (command 33002),
    // and its selection change must not re-centre the views.
    CallAfter([this] {
        // Tested again because the document or the selection may have changed between the pick and
        // this deferred call.
        if (document == nullptr || document->m_pComposantSelectionne == nullptr) return;
        pasDeRecentrage = true;
        ExecuterCommande(Commande::SelectionDansArbre);
        pasDeRecentrage = false;
    });
}

bool CMainFrame::DeplacerSelection(const CDPoint& d) {
    if (document == nullptr) return false;
    const bool fait = document->DeplacerComposantSelectionne(d.x, d.y, d.z);
    // Run only if the document reports that the component really moved.
    if (fait) ExecuterCommande(32802);
    return fait;
}

bool CMainFrame::PositionnerCamera(CComposant* composant, int typeVue) {
    return document != nullptr && document->PositionnerCamera(composant, typeVue);
}

int CMainFrame::ModeOutilPoints() const { return document ? document->m_nModeOutil : 0; }

bool CMainFrame::BarreAxesVisible() const {
    return barresPoints[0] != nullptr && BarreVisible(barresPoints[0]);
}

void CMainFrame::GrillePossible() {
    if (document) document->m_bGrillePossible = 1;
}

void CMainFrame::MenuContextuel(const wxPoint& ecran) {
    AfficherMenuContextuel(MENU_VOLET_VUE, ecran);
}

void CMainFrame::Message(const std::string& texte, bool exclamation) {
    BoiteMessage(texte, MB_OK, exclamation ? MB_ICONEXCLAMATION : MB_ICONINFORMATION);
}

void CMainFrame::Surligner(int millisecondes) {
    if (document == nullptr) return;
    // The flag is set in both the document and the view state, and the one-shot timer marks the
    // end of the highlight; a call made while it is running starts the delay anew.
    document->m_bSurbrillance = 1;
    document->EtatVue().surbrillance = true;
    minuterieSurbrillance.Start(millisecondes, wxTIMER_ONE_SHOT);
}

std::string CMainFrame::NomMateriau(int numero) const {
    if (document == nullptr || !document->m_pMateriaux) return {};
    // A material number is not an index: it is first looked up in the list, and -1 or a missing
    // material gives an empty name.
    const int i = document->m_pMateriaux->RechercherNumero(numero);
    CMateriau* m = i >= 0 ? document->m_pMateriaux->GetMateriau(i) : nullptr;
    return m ? m->nom : std::string();
}

int CMainFrame::MateriauDefaut() const { return document ? document->m_nMateriauMonde : 0; }

bool CMainFrame::CentreComposant(CComposant* composant, CDPoint& taille, CDPoint& centre) {
    return document != nullptr && document->CentreComposant(composant, taille, centre);
}

void CMainFrame::BoitesEnglobantes(bool montrer) {
    if (document == nullptr || document->m_pRacine == nullptr) return;
    CComposant& racine = *document->m_pRacine;
    CBoitesEnglobantes boites;
    boites.racine = &racine;
    // The matrices are brought up to date before any box is computed from them.
    racine.MettreAJourMatrices();
    // The old boxes are reset in both cases; with montrer false the work ends there.
    boites.Reinitialiser(&racine, true);
    if (montrer) boites.CalculerBoite(CMatrice(), &racine);
}

void CMainFrame::AffichageModifie() {
    if (document != nullptr && ComposantSelectionne() != nullptr) document->SetModifiedFlag(true);
}

// Returns true when the key has been used. Outside working mode 1 no key is taken.
bool CMainFrame::ToucheConstruction(int code) {
    if (document == nullptr || modeTravail != 1) return false;
    // 13 is Enter.
    if (code == 13) {
        // Each shown bar validates its own step: creation, construction, transformation.
        const int validations[3] = {6404, 6432, 6490};
        // Below, the command stands to the left of ||, so every shown bar is validated even after
        // an earlier one has succeeded; the result is true if at least one did.
        bool fait = false;
        for (int i = 1; i <= 3; ++i)
            if (barresPoints[i] != nullptr && BarreVisible(barresPoints[i]) &&
                CommandeDisponible(validations[i - 1]))
                fait = ExecuterCommande(validations[i - 1]) || fait;
        return fait;
    }
    // Escape, Backspace and Delete all clear the selection of the control points; the points
    // themselves stay.
    if ((code == 27 || code == 8 || code == 127) && document->m_pPointsControle) {
        document->m_pPointsControle->Deselectionner(0);
        document->m_pPointsControle->NettoyerSelections();
        return true;
    }
    return false;
}

// Finds where a ray meets one component. point and normale are written only when the function
// returns true.
bool CMainFrame::TirerRayonComposant(const CDPoint& depart, const CDPoint& direction,
                                     CComposant* composant, CDPoint& point, CDPoint& normale) {
    if (document == nullptr || document->m_pRacine == nullptr || composant == nullptr) return false;
    CComposant& racine = *document->m_pRacine;
    // The boxes and the shot work from the components' matrices, so these are updated first.
    racine.MettreAJourMatrices();
    // Each shot computes its boxes afresh.
    struct Compteur : VDocumentModele {
        uint64_t GetCompteurModifications() const override { return 1; }
    } compteur;
    CBoitesEnglobantes boites;
    boites.document = &compteur;
    boites.racine = &racine;
    boites.SetRayon(depart, Vecteur(direction.x, direction.y, direction.z), CMatrice());
    boites.profondeurOctree = 1;
    boites.octreesMonde = true;
    CComposant* vise = composant;
    // A leaf that belongs to an element with a main child is aimed at through that element, so the
    // whole element is tested and not the leaf alone.
    if (vise->EstFeuille() && vise->parent && vise->parent->type == CComposant::Element &&
        vise->parent->indexEnfantPrincipal >= 0)
        vise = vise->parent;
    boites.MettreAJour(vise, true);
    CTireRayon tireur;
    tireur.Reinitialiser();
    tireur.materiaux = document->m_pMateriaux.get();
    tireur.racine = vise;
    tireur.boites = &boites;
    // The shot is given two end points, so the ray is cut at 1e12 times the direction, far beyond
    // the model.
    const CDPoint loin(depart.x + 1e12 * direction.x, depart.y + 1e12 * direction.y,
                       depart.z + 1e12 * direction.z);
    CIntersection h;
    // Stands for "nothing hit yet" and is recognised again in the test below.
    h.distance = 1e30;
    tireur.PremiereIntersection(vise, depart, loin, h);
    // The boxes made for this shot are reset before the result is examined, so a miss leaves them
    // no differently from a hit.
    boites.Reinitialiser(vise, true);
    // Refuses a ray that met nothing and a hit at its very start: a distance of 0 fails, 2.5
    // passes. Written as !(distance > 1e-12), the test also refuses a distance that is not a
    // number.
    if (h.composant == nullptr || !(h.distance > 1e-12) || h.distance >= 1e30) return false;
    point = h.point;
    normale = CDPoint(h.normale.x, h.normale.y, h.normale.z);
    return true;
}
