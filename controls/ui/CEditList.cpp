#include "controls/ui/CEditList.h"

#include "controls/ui/ImagesCoches.h"

#include <wx/app.h>
#include <wx/dcclient.h>

#include <initializer_list>

wxDEFINE_EVENT(EVT_FIN_EDITION_CELLULE, CEvenementEdition);

namespace {
wxString Wx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }

// The editor window goes at the next idle time, outside its own event handlers.
void Partir(wxWindow* editeur) {
    editeur->Hide();
    wxTheApp->ScheduleForDestruction(editeur);
}
}  // namespace

// ---- CEditeurCellule ----------------------------------------------------------------------

bool CEditeurCellule::Finir() {
    if (termine_) return false;
    termine_ = true;
    return true;
}

void CEditeurCellule::SurToucheSysteme(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_ESCAPE || k == WXK_RETURN || k == WXK_NUMPAD_ENTER) {
        annule_ = k == WXK_ESCAPE;
        Terminer();
        liste_->SetFocus();
        return;
    }
    e.Skip();
}

// ---- CEditItem ----------------------------------------------------------------------------

CEditItem::CEditItem(CEditList* liste, long ligne, int colonne, const wxString& texte,
                     long alignement, const wxRect& rect)
    : wxTextCtrl(liste->FenetreLignes(), CEditList::ID_EDITEUR_TEXTE, texte, rect.GetPosition(),
                 rect.GetSize(), wxBORDER_SIMPLE | alignement),
      CEditeurCellule(liste, ligne, colonne) {
    SetFont(liste->GetFont());
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { SurToucheSysteme(e); });
    Bind(wxEVT_TEXT, &CEditItem::SurTexte, this);
    Bind(wxEVT_KILL_FOCUS, &CEditItem::SurPerteFocus, this);
    SetFocus();
    SetInsertionPoint(0);
    ShowPosition(0);
}

void CEditItem::Terminer() {
    if (!Finir()) return;
    const wxString texte = GetValue();
    liste_->FinEdition(this, ligne_, colonne_, annule_ ? nullptr : &texte, -1);
    Partir(this);
}

void CEditItem::SurTexte(wxCommandEvent& e) {
    e.Skip();
    // The field widens to its text (plus 5 pixels), up to the list's right edge.
    wxClientDC dc(this);
    dc.SetFont(liste_->GetFont());
    const int largeur = dc.GetTextExtent(GetValue()).x + 5;
    const wxRect r = GetRect();
    if (largeur > r.width) {
        const int droite = liste_->FenetreLignes()->GetClientSize().x;
        SetSize(r.x, r.y, std::max(r.width, std::min(largeur, droite - r.x)), r.height);
    }
}

void CEditItem::SurPerteFocus(wxFocusEvent& e) {
    e.Skip();
    Terminer();
}

// ---- CComboItem ---------------------------------------------------------------------------

CComboItem::CComboItem(CEditList* liste, long ligne, int colonne,
                       const std::vector<std::string>& choix, bool tries, const wxString& texte,
                       const wxRect& rect)
    : wxComboBox(liste->FenetreLignes(), CEditList::ID_EDITEUR_LISTE, wxString(),
                 rect.GetPosition(), rect.GetSize(), 0, nullptr,
                 wxCB_READONLY | (tries ? wxCB_SORT : 0)),
      CEditeurCellule(liste, ligne, colonne) {
    SetFont(liste->GetFont());
    for (const std::string& c : choix) Append(Wx(c));
    const int i = FindString(texte, true);
    if (i != wxNOT_FOUND) SetSelection(i);
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) { SurToucheSysteme(e); });
    Bind(wxEVT_COMBOBOX_CLOSEUP, &CComboItem::SurFermeture, this);
    Bind(wxEVT_KILL_FOCUS, &CComboItem::SurPerteFocus, this);
    SetFocus();
}

void CComboItem::Terminer() {
    if (!Finir()) return;
    const int i = GetSelection();
    if (i != wxNOT_FOUND) {
        const wxString texte = GetString(static_cast<unsigned>(i));
        liste_->FinEdition(this, ligne_, colonne_, annule_ ? nullptr : &texte, i);
    } else liste_->FinEdition(this, ligne_, colonne_, nullptr, -2);  // forget it, notify nothing
    Partir(this);
}

void CComboItem::SurFermeture(wxCommandEvent& e) {
    e.Skip();
    // Ends after the drop-down has closed and its selection is final.
    CallAfter([this] {
        Terminer();
        liste_->SetFocus();
    });
}

void CComboItem::SurPerteFocus(wxFocusEvent& e) {
    e.Skip();
    // The focus also leaves for the drop-down's own window while it is open.
    if (!IsListEmpty() && e.GetWindow() == nullptr) return;
    Terminer();
}

// ---- CEditList ----------------------------------------------------------------------------

wxWindow* CEditList::FenetreLignes() const {
    // The generic list draws its rows in a child window beside the header's.
    for (wxWindow* w : GetChildren())
        if (static_cast<const void*>(w) == static_cast<const void*>(m_mainWin)) return w;
    return const_cast<CEditList*>(this);
}

CEditList::CEditList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxListCtrl(parent, id, pos, size, wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_SUNKEN) {
    FenetreLignes()->Bind(wxEVT_LEFT_DOWN, &CEditList::SurBoutonBas, this);
    for (wxWindow* w : std::initializer_list<wxWindow*>{this, FenetreLignes()}) {
        w->Bind(wxEVT_MOUSEWHEEL, &CEditList::SurDefilement, this);
        for (const auto& t : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                              wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                              wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK})
            w->Bind(t, &CEditList::SurDefilement, this);
    }
    Bind(wxEVT_LIST_KEY_DOWN, &CEditList::SurToucheListe, this);
    Bind(wxEVT_LIST_COL_CLICK, &CEditList::SurClicEnTete, this);
}

CEditList::~CEditList() {
    // An editor still open goes with the rows' window; it no longer reports to the list.
    if (auto* e = dynamic_cast<CEditeurCellule*>(editeur_.get())) e->Abandonner();
}

void CEditList::SurBoutonBas(wxMouseEvent& e) {
    e.Skip();
    int flags = 0;
    const long ligne = HitTest(e.GetPosition(), flags);
    if (ligne == wxNOT_FOUND) return;
    const wxPoint p = e.GetPosition() + FenetreLignes()->GetPosition();
    int colonne = -1;
    for (int c = 0; c < GetColumnCount(); ++c) {
        wxRect r;
        if (GetSubItemRect(ligne, c, r, wxLIST_RECT_BOUNDS) && p.x >= r.x && p.x < r.GetRight() + 1)
            colonne = c;
    }
    if (colonne < 0) return;
    // Once the click has selected the row.
    CallAfter([this, ligne, colonne] { OnClicCellule(ligne, colonne); });
}

void CEditList::OnClicCellule(long ligne, int colonne) {
    TerminerEdition();
    if (!HasFocus()) SetFocus();
    if (!typeColonne || ligne < 0 || ligne >= GetItemCount() || colonne < 0 ||
        colonne >= GetColumnCount())
        return;
    const int type = typeColonne(colonne);
    if (type == TYPE_LISTE) CreerEditeurListe(ligne, colonne);
    else if (type == TYPE_TEXTE) CreerEditeurTexte(ligne, colonne);
}

void CEditList::OnFinEditionCellule(long ligne, int colonne, const wxString* texte) {
    if (ligne != -1 && texte && ligne < GetItemCount()) SetItem(ligne, colonne, *texte);
}

void CEditList::OnToucheSuppr(int touche) {
    if (touche != WXK_DELETE) return;
    const long ligne = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (ligne != -1 && ligne < GetItemCount() - 1) DeleteItem(ligne);
}

void CEditList::SurToucheListe(wxListEvent& e) {
    OnToucheSuppr(e.GetKeyCode());
    e.Skip();
}

bool CEditList::EstCoche(long ligne) const {
    return HasCheckBoxes() && ligne >= 0 && ligne < GetItemCount() && IsItemChecked(ligne);
}

bool CEditList::InitialiserCaseEnTete() {
    if (enTeteInitialise_) return true;
    if (!ImagesCasesEnTete(imagesEnTete_, this)) return false;
    EnableCheckBoxes(true);
    SetImageList(&imagesEnTete_, wxIMAGE_LIST_SMALL);
    wxListItem c;
    c.SetMask(wxLIST_MASK_IMAGE);
    c.SetImage(1);
    SetColumn(0, c);
    enTeteInitialise_ = true;
    return true;
}

int CEditList::GetImageEnTete() const {
    wxListItem c;
    c.SetMask(wxLIST_MASK_IMAGE);
    if (GetColumnCount() == 0 || !GetColumn(0, c)) return -1;
    return c.GetImage();
}

void CEditList::BasculerCaseEnTete() {
    if (!enTeteInitialise_) return;
    const int image = GetImageEnTete() == 1 ? 2 : 1;
    wxListItem c;
    c.SetMask(wxLIST_MASK_IMAGE);
    c.SetImage(image);
    SetColumn(0, c);
    for (long i = 0; i < GetItemCount(); ++i) CheckItem(i, image == 2);
    Refresh();
}

void CEditList::SurClicEnTete(wxListEvent& e) {
    if (e.GetColumn() == 0) BasculerCaseEnTete();
    e.Skip();
}

bool CEditList::RectCellule(long ligne, int colonne, wxRect& rect) {
    if (ligne < 0 || ligne >= GetItemCount() || colonne < 0 || colonne >= GetColumnCount())
        return false;
    EnsureVisible(ligne);
    if (!GetSubItemRect(ligne, colonne, rect, wxLIST_RECT_BOUNDS)) return false;
    // Into the coordinates of the rows' window, scrolled so that the cell starts inside it.
    rect.Offset(-FenetreLignes()->GetPosition());
    const int largeurClient = FenetreLignes()->GetClientSize().x;
    if (rect.x < 0 || rect.x > largeurClient) {
        ScrollList(rect.x, 0);
        GetSubItemRect(ligne, colonne, rect, wxLIST_RECT_BOUNDS);
        rect.Offset(-FenetreLignes()->GetPosition());
    }
    const int droite = std::min(largeurClient, rect.x + GetColumnWidth(colonne));
    rect.width = std::max(1, droite - rect.x);
    return rect.y >= 0 && rect.y < FenetreLignes()->GetClientSize().y;
}

CEditItem* CEditList::CreerEditeurTexte(long ligne, int colonne) {
    wxRect r;
    if (!RectCellule(ligne, colonne, r)) return nullptr;
    wxListItem c;
    c.SetMask(wxLIST_MASK_FORMAT);
    GetColumn(colonne, c);
    long alignement = wxTE_LEFT;
    if (c.GetAlign() == wxLIST_FORMAT_RIGHT) alignement = wxTE_RIGHT;
    else if (c.GetAlign() == wxLIST_FORMAT_CENTRE) alignement = wxTE_CENTRE;
    auto* e = new CEditItem(this, ligne, colonne, GetItemText(ligne, colonne), alignement, r);
    editeur_ = e;
    return e;
}

CComboItem* CEditList::CreerEditeurListe(long ligne, int colonne) {
    wxRect r;
    if (!RectCellule(ligne, colonne, r)) return nullptr;
    auto* e = new CComboItem(this, ligne, colonne, choix, choixTries, GetItemText(ligne, colonne),
                             wxRect(r.GetPosition(), wxSize(r.width, -1)));
    editeur_ = e;
    e->Popup();
    return e;
}

void CEditList::TerminerEdition() {
    if (auto* e = dynamic_cast<CEditeurCellule*>(editeur_.get())) e->Terminer();
}

void CEditList::SurDefilement(wxEvent& e) {
    // Scrolling ends the edit with the typed text.
    TerminerEdition();
    e.Skip();
}

void CEditList::FinEdition(wxWindow* editeur, long ligne, int colonne, const wxString* texte,
                           int indexChoix) {
    if (editeur_.get() == editeur) editeur_ = nullptr;
    if (indexChoix == -2) return;
    CEvenementEdition ev(EVT_FIN_EDITION_CELLULE, GetId());
    ev.SetEventObject(this);
    ev.ligne = ligne;
    ev.colonne = colonne;
    ev.avecTexte = texte != nullptr;
    if (texte) ev.texte = *texte;
    ev.indexChoix = indexChoix;
    ev.idEditeur = editeur ? editeur->GetId() : 0;
    ProcessWindowEvent(ev);
    if (ev.IsAllowed()) OnFinEditionCellule(ligne, colonne, texte);
}
