#include "controls/ui/ComboTree.h"

#include "controls/ui/CPopupText.h"
#include "controls/ui/ImagesCoches.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/utils.h>

wxDEFINE_EVENT(EVT_COMBOTREE, wxCommandEvent);

namespace {
constexpr unsigned TEXTE_IMAGES_ABSENTES = 65500;

wxString Wx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

bool EstDescendant(wxObject* objet, wxWindow* ancetre) {
    for (auto* w = wxDynamicCast(objet, wxWindow); w; w = w->GetParent())
        if (w == ancetre) return true;
    return false;
}
}  // namespace

// ---- ComboTreeTip -------------------------------------------------------------------------

wxTreeItemId ComboTreeTip::TestInfo(const wxPoint& point, wxRect& rect, wxString& texte) const {
    int flags = 0;
    const wxTreeItemId e = arbre_->HitTest(point, flags);
    if (!e.IsOk() || !(flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)))
        return wxTreeItemId();
    if (!arbre_->GetBoundingRect(e, rect, true)) return wxTreeItemId();
    texte = arbre_->GetItemText(e);
    wxClientDC dc(arbre_);
    dc.SetFont(arbre_->GetFont());
    const wxSize t = dc.GetTextExtent(texte);
    if (t.x + 4 > rect.width) rect.width = t.x + 4;
    return e;
}

bool ComboTreeTip::TexteVisible(const wxRect& rect) const {
    return rect.GetRight() + 1 < arbre_->GetClientSize().x;
}

void ComboTreeTip::AfficherInfo(const wxPoint& point) {
    wxRect r;
    wxString texte;
    const wxTreeItemId e = TestInfo(point, r, texte);
    CPopupText* popup = CPopupText::Partage();
    if (!popup) return;
    if (!e.IsOk() || e != dernier_ || popup->Annule()) {
        popup->Annuler();
        if (e.IsOk() && !TexteVisible(r)) {
            popup->SetTexte(texte);
            const wxPoint haut = arbre_->ClientToScreen(r.GetTopLeft());
            popup->SetSize(haut.x - 3, haut.y, popup->GetSize().x, r.height);
            popup->AfficherApres(200);
        }
    }
    dernier_ = e;
}

bool ComboTreeTip::ProcedureFenetre(wxEvent& e) {
    if (e.GetEventType() == wxEVT_MOTION) AfficherInfo(static_cast<wxMouseEvent&>(e).GetPosition());
    else if (e.GetEventType() == wxEVT_LEFT_DOWN) {
        if (CPopupText* popup = CPopupText::Partage()) popup->Annuler();
    }
    return false;
}

// ---- ComboTreeHook ------------------------------------------------------------------------

bool ComboTreeHook::ProcedureFenetre(wxEvent& e) {
    const wxEventType t = e.GetEventType();
    // Losing the focus or the activation is the pop-up's own business: it closes itself then
    // (and the parent loses both while the pop-up holds the input).
    bool fermer = t == wxEVT_MOVE || t == wxEVT_SIZE || t == wxEVT_LEFT_DOWN ||
                  t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN || t == wxEVT_ICONIZE ||
                  t == wxEVT_MAXIMIZE;
    // Commands of other controls close the list; the combo's own do not.
    if (e.IsCommandEvent() && t != wxEVT_UPDATE_UI && t != wxEVT_CHILD_FOCUS &&
        !EstDescendant(e.GetEventObject(), combo_))
        fermer = true;
    if (fermer && combo_->GetEtat()) {
        // Queued: the parent sees its event first, and closing removes this hook.
        ComboTree* combo = combo_;
        combo->CallAfter([combo] {
            if (combo->GetEtat()) combo->Notifier(ComboTree::CBN_KILLFOCUS);
        });
    }
    return false;
}

// ---- ComboTreeDropList --------------------------------------------------------------------

ComboTreeDropList::~ComboTreeDropList() { tip_.Accrocher(nullptr); }

bool ComboTreeDropList::Create(wxWindow* parent) {
    if (!combo_) return false;
    if (!wxTreeCtrl::Create(
            parent, ID, wxDefaultPosition, wxDefaultSize,
            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE))
        return false;
    AddRoot(wxString());
    if (combo_->cases_) SetStateImageList(&images_);
    tip_.Accrocher(this);
    CPopupText::CreerPartage(this);
    Bind(wxEVT_LEFT_DOWN, &ComboTreeDropList::SurBoutonBas, this);
    Bind(wxEVT_LEFT_DCLICK, &ComboTreeDropList::SurDoubleClic, this);
    Bind(wxEVT_KEY_DOWN, &ComboTreeDropList::SurTouche, this);
    Bind(wxEVT_TREE_SEL_CHANGED, &ComboTreeDropList::SurSelection, this);
    return true;
}

wxString ComboTreeDropList::GetStringValue() const {
    return combo_ ? combo_->GetValue() : wxString();
}

void ComboTreeDropList::OnPopup() {
    combo_->ouverte_ = true;
    combo_->Notifier(ComboTree::CBN_DROPDOWN);
    if (combo_->GetParent()) combo_->crochet_.Accrocher(combo_->GetParent());
}

void ComboTreeDropList::OnDismiss() {
    if (!combo_) return;
    // Closed by the pop-up itself (a click outside it, the drop button, the application
    // deactivated): the parent hears it as from the hook.
    const bool seule = !combo_->fermetureDemandee_ && combo_->ouverte_;
    combo_->ApresFermeture();
    if (seule) combo_->Notifier(ComboTree::CBN_KILLFOCUS);
}

wxSize ComboTreeDropList::GetAdjustedSize(int minWidth, int prefHeight, int) {
    if (!combo_) return wxSize(minWidth, prefHeight);
    return wxSize(combo_->largeurListe_, combo_->hauteurListe_);
}

int ComboTreeDropList::SetEtatCoche(const wxTreeItemId& element, int operation) {
    std::vector<int> modifies;
    const int r = combo_->modele_.SetEtatCoche(combo_->Index(element), operation, &modifies);
    combo_->AppliquerEtats(modifies);
    return r;
}

void ComboTreeDropList::SurBoutonBas(wxMouseEvent& e) {
    int flags = 0;
    const wxTreeItemId item = HitTest(e.GetPosition(), flags);
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMSTATEICON)) {
        combo_->clique_ = item;
        combo_->Notifier(ComboTree::NOTIF_CASE);
        return;
    }
    if (item.IsOk() && (flags & wxTREE_HITTEST_ONITEMBUTTON)) {
        if (IsExpanded(item)) {
            CollapseAllChildren(item);
            Collapse(item);
        } else {
            Expand(item);
            wxTreeItemIdValue c;
            const wxTreeItemId premier = GetFirstChild(item, c);
            if (premier.IsOk()) EnsureVisible(premier);
        }
        Refresh();
        Update();
        return;
    }
    if (item.IsOk() && (flags & (wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMICON)) &&
        item != GetSelection()) {
        combo_->SelectionnerSansNotifier(item);
        combo_->Notifier(ComboTree::CBN_SELCHANGE);
        combo_->ActualiserTexte(false);
    }
    e.Skip();
}

void ComboTreeDropList::SurDoubleClic(wxMouseEvent& e) {
    e.Skip();
    ComboTree* combo = combo_;
    combo->CallAfter([combo] {
        combo->Notifier(ComboTree::CBN_DBLCLK);
        combo->ActualiserTexte(false);
    });
}

void ComboTreeDropList::SurTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_SPACE && !e.HasAnyModifiers()) {
        SetEtatCoche(GetSelection(), CArbreCombo::OP_BASCULER);
        return;
    }
    if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER || k == WXK_F4 || (k == WXK_UP && e.AltDown())) {
        combo_->ActualiserTexte(false);
        combo_->FermerListe();
        return;
    }
    if (k == WXK_ESCAPE) {
        combo_->FermerListe();
        return;
    }
    if (k == WXK_TAB) {
        combo_->ActualiserTexte(false);
        combo_->FermerListe();
        combo_->Navigate(e.ShiftDown() ? wxNavigationKeyEvent::IsBackward
                                       : wxNavigationKeyEvent::IsForward);
        return;
    }
    e.Skip();
}

void ComboTreeDropList::SurSelection(wxTreeEvent& e) {
    e.Skip();
    if (!combo_->selectionProgrammee_ && combo_->ouverte_)
        combo_->Notifier(ComboTree::CBN_SELCHANGE);
}

// ---- ComboTree ----------------------------------------------------------------------------

ComboTree::ComboTree() : crochet_(this) {}

ComboTree::~ComboTree() {
    // The wxComboCtrl closes and destroys the list after this part of the object is gone.
    fermetureDemandee_ = true;
    if (ouverte_ && IsPopupShown()) HidePopup();
    ApresFermeture();
    crochet_.Accrocher(nullptr);
    if (liste_) liste_->combo_ = nullptr;
}

bool ComboTree::Creer(const wxRect& rect, int largeurListe, int hauteurListe, wxWindow* parent,
                      int id) {
    if (!parent) return false;
    largeurListe_ = largeurListe;
    hauteurListe_ = hauteurListe;
    auto* liste = new ComboTreeDropList(this);
    if (cases_ && !ImagesCasesArbre(liste->images_, parent)) {
        delete liste;
        BoiteMessage(Texte(TEXTE_IMAGES_ABSENTES), MB_OK, MB_ICONERROR);
        return false;
    }
    if (!wxComboCtrl::Create(parent, id, wxString(), rect.GetPosition(), rect.GetSize(),
                             wxCB_READONLY | wxTAB_TRAVERSAL)) {
        delete liste;
        return false;
    }
    liste_ = liste;
    SetPopupControl(liste_);
    modele_.ActiverCases(cases_);
    Bind(wxEVT_KEY_DOWN, &ComboTree::SurTouche, this);
    Update();
    return true;
}

bool ComboTree::RemplacerControle(int id, wxWindow* parent) {
    wxWindow* ancien = parent ? parent->FindWindow(id) : nullptr;
    if (!ancien || ancien == this) return false;
    const wxRect r = ancien->GetRect();
    if (!Creer(r, r.width, 200, parent, id)) return false;
    if (wxSizer* s = ancien->GetContainingSizer()) s->Replace(ancien, this);
    MoveAfterInTabOrder(ancien);
    ancien->Destroy();
    Show();
    return true;
}

int ComboTree::SetLargeurListe(int largeur) {
    largeurListe_ = largeur;
    if (ouverte_) {
        const wxPoint p = GetPopupWindow()->GetPosition();
        PlacerListe(p.x, p.y);
    }
    return 0;
}

bool ComboTree::ActiverCases(bool actives) {
    if (actives == cases_) return true;
    if (liste_) return false;
    cases_ = actives;
    return true;
}

void ComboTree::SetSeparateur(const std::string& separateur) {
    if (liste_) liste_->SetSeparateur(separateur);
}

void ComboTree::Activer(bool actif) {
    Enable(actif);
    if (liste_) liste_->Enable(actif);
}

int ComboTree::Index(const wxTreeItemId& element) const {
    if (!liste_ || !element.IsOk() || element == liste_->GetRootItem()) return CArbreCombo::AUCUN;
    // Looked up by handle, never dereferenced: a handle of a deleted item finds nothing.
    const auto i = index_.find(element.GetID());
    return i != index_.end() && modele_.Valide(i->second) ? i->second : CArbreCombo::AUCUN;
}

wxTreeItemId ComboTree::Element(int index) const {
    return modele_.Valide(index) ? elements_[static_cast<size_t>(index)] : wxTreeItemId();
}

void ComboTree::AppliquerEtats(const std::vector<int>& modifies) {
    // One repaint for a whole sub-tree rather than one per item.
    const bool geler = modifies.size() > 16;
    if (geler) liste_->Freeze();
    for (int i : modifies) {
        const int s = modele_.GetEtat(i);
        liste_->SetItemState(Element(i), s == 0 ? wxTREE_ITEMSTATE_NONE : s);
    }
    if (geler) liste_->Thaw();
}

wxTreeItemId ComboTree::AjouterElement(const wxTreeItemId& parent, const std::string& texte) {
    if (!liste_ || texte.empty()) return wxTreeItemId();
    const bool racine = !parent.IsOk() || parent == liste_->GetRootItem();
    const int p = racine ? CArbreCombo::AUCUN : Index(parent);
    if (!racine && p == CArbreCombo::AUCUN) return wxTreeItemId();
    const int i = modele_.Ajouter(p, texte);
    if (i == CArbreCombo::AUCUN) return wxTreeItemId();
    const wxTreeItemId e =
        liste_->AppendItem(racine ? liste_->GetRootItem() : parent, Wx(texte), -1, -1);
    elements_.resize(static_cast<size_t>(modele_.Capacite()));
    elements_[static_cast<size_t>(i)] = e;
    index_[e.GetID()] = i;
    if (cases_) liste_->SetItemState(e, modele_.GetEtat(i));
    return e;
}

int ComboTree::SupprimerElement(const wxTreeItemId& element) {
    const int i = Index(element);
    if (i == CArbreCombo::AUCUN) return -1;
    const bool selectionne = liste_->GetSelection() == element;
    // The handles of the sub-tree are forgotten before the tree frees them.
    std::vector<int> supprimes;
    modele_.Supprimer(i, &supprimes);
    for (int j : supprimes) index_.erase(elements_[static_cast<size_t>(j)].GetID());
    selectionProgrammee_ = true;
    liste_->Delete(element);
    selectionProgrammee_ = false;
    if (selectionne) {
        const wxTreeItemId s = liste_->GetSelection();
        SetText(s.IsOk() ? liste_->GetItemText(s) : wxString());
        Refresh();
        Notifier(CBN_SELCHANGE);
    }
    return 0;
}

void ComboTree::ToutSupprimer() {
    if (!liste_) return;
    selectionProgrammee_ = true;
    liste_->DeleteChildren(liste_->GetRootItem());
    selectionProgrammee_ = false;
    modele_.ToutSupprimer();
    elements_.clear();
    index_.clear();
}

int ComboTree::SetDonneeElement(const wxTreeItemId& element, std::intptr_t valeur) {
    return modele_.SetDonnee(Index(element), valeur) ? 0 : -1;
}

std::intptr_t ComboTree::GetDonneeElement(const wxTreeItemId& element) const {
    return modele_.GetDonnee(Index(element));
}

void ComboTree::SelectionnerSansNotifier(const wxTreeItemId& element) {
    selectionProgrammee_ = true;
    liste_->SelectItem(element);
    selectionProgrammee_ = false;
}

void ComboTree::SelectionnerElement(const wxTreeItemId& element) {
    if (Index(element) != CArbreCombo::AUCUN) SelectionnerSansNotifier(element);
}

wxTreeItemId ComboTree::GetElementSelectionne() const {
    return liste_ ? liste_->GetSelection() : wxTreeItemId();
}

wxTreeItemId ComboTree::GetElementSuivant(const wxTreeItemId& element) const {
    return Element(modele_.GetElementSuivant(Index(element)));
}

wxString ComboTree::GetTexteElement(const wxTreeItemId& element) const {
    const int i = Index(element);
    return i == CArbreCombo::AUCUN ? wxString() : Wx(modele_.GetTexte(i));
}

wxTreeItemId ComboTree::SelectionnerChemin(const std::string& chemin, const wxTreeItemId& debut) {
    if (!liste_) return wxTreeItemId();
    const int d = debut.IsOk() ? Index(debut) : CArbreCombo::AUCUN;
    wxTreeItemId e;
    if (!debut.IsOk() || d != CArbreCombo::AUCUN)
        e = Element(modele_.ChercherChemin(chemin, liste_->GetSeparateur(), d));
    if (e.IsOk()) SelectionnerSansNotifier(e);
    SetText(e.IsOk() ? liste_->GetItemText(e) : wxString());
    Refresh();
    Notifier(CBN_SELCHANGE);
    return e;
}

void ComboTree::DeplierElement(const wxTreeItemId& element) {
    if (Index(element) == CArbreCombo::AUCUN) return;
    clique_ = element;
    Notifier(NOTIF_DEPLIER);
    liste_->Expand(element);
    wxTreeItemIdValue c;
    const wxTreeItemId premier = liste_->GetFirstChild(element, c);
    if (premier.IsOk()) liste_->EnsureVisible(premier);
}

int ComboTree::GetCoche(const wxTreeItemId& element) const {
    return modele_.GetEtat(Index(element));
}

int ComboTree::SetCoche(const wxTreeItemId& element, bool coche) {
    if (!cases_ || !liste_) return 0;
    const int s = GetCoche(element);
    int operation = CArbreCombo::OP_RECALCULER;
    if (!coche && s == CArbreCombo::ETAT_COCHE) operation = CArbreCombo::OP_DECOCHER;
    else if (coche && s != CArbreCombo::ETAT_COCHE) operation = CArbreCombo::OP_COCHER;
    liste_->SetEtatCoche(element, operation);
    return 0;
}

wxTreeItemId ComboTree::GetPremierCoche() const { return Element(modele_.GetPremierCoche()); }

wxTreeItemId ComboTree::GetCocheSuivant(const wxTreeItemId& element) const {
    return Element(modele_.GetCocheSuivant(Index(element)));
}

void ComboTree::OuvrirListe() {
    if (liste_ && !ouverte_ && IsEnabled()) Popup();
}

void ComboTree::FermerListe() {
    if (ouverte_ && IsPopupShown()) {
        fermetureDemandee_ = true;
        Dismiss();
        fermetureDemandee_ = false;
    } else ApresFermeture();
}

void ComboTree::ApresFermeture() {
    if (!ouverte_) return;
    ActualiserTexte(true);
    ouverte_ = false;
    crochet_.Accrocher(nullptr);
    if (CPopupText* popup = CPopupText::Partage()) popup->Annuler();
    Refresh();
}

void ComboTree::DoShowPopup(const wxRect& rect, int flags) {
    const wxRect c = GetScreenRect();
    const wxSize ecran = wxGetDisplaySize();
    const RectEcran r = CalculerRectListe({c.x, c.y, c.x + c.width, c.y + c.height}, largeurListe_,
                                          hauteurListe_, ecran.x, ecran.y);
    (void)rect;
    const wxRect place(r.gauche, r.haut, r.Largeur(), r.Hauteur());
    wxComboCtrl::DoShowPopup(place, r.haut < c.y ? ShowAbove : ShowBelow);
    (void)flags;
    if (wxWindow* w = GetPopupWindow()) w->SetSize(place);
}

void ComboTree::PlacerListe(int x, int y) {
    if (!ouverte_ || !GetPopupWindow()) return;
    const wxSize ecran = wxGetDisplaySize();
    const wxRect c = GetScreenRect();
    (void)x;
    (void)y;
    const RectEcran r = CalculerRectListe({c.x, c.y, c.x + c.width, c.y + c.height}, largeurListe_,
                                          hauteurListe_, ecran.x, ecran.y);
    GetPopupWindow()->SetSize(r.gauche, r.haut, r.Largeur(), r.Hauteur());
}

void ComboTree::ActualiserTexte(bool utiliserCases) {
    if (!liste_) return;
    wxTreeItemId e;
    if (utiliserCases && cases_) {
        const int premier = modele_.GetPremierCoche();
        if (premier != CArbreCombo::AUCUN && modele_.GetCocheSuivant(premier) == CArbreCombo::AUCUN)
            e = Element(premier);
    }
    if (!e.IsOk()) e = liste_->GetSelection();
    if (!e.IsOk() || e == liste_->GetRootItem()) return;
    SelectionnerSansNotifier(e);
    SetText(liste_->GetItemText(e));
    Refresh();
}

bool ComboTree::AFocus() const {
    const wxWindow* f = wxWindow::FindFocus();
    return f && (f == this || IsDescendant(const_cast<wxWindow*>(f)));
}

void ComboTree::Notifier(int code) {
    wxCommandEvent ev(EVT_COMBOTREE, GetId());
    ev.SetInt(code);
    ev.SetEventObject(this);
    ProcessWindowEvent(ev);
}

void ComboTree::SurTouche(wxKeyEvent& e) {
    // Closed: Alt+Down and F4 open the list (the wxComboCtrl does it too), Tab moves on.
    if (!ouverte_ && (e.GetKeyCode() == WXK_F4 || (e.GetKeyCode() == WXK_DOWN && e.AltDown()))) {
        OuvrirListe();
        return;
    }
    if (ouverte_ && liste_) {
        liste_->GetEventHandler()->ProcessEvent(e);
        return;
    }
    e.Skip();
}
