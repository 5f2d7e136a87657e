#include "controls/ui/CCheckComboBox.h"

#include "controls/ui/CSubclassWnd.h"
#include "controls/ui/ImagesCoches.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>

namespace {
constexpr int HAUTEUR_LISTE = 150;

CCheckComboBox* proprietaire = nullptr;  // the combo whose tree is open

// Watches the parent of the combos while a tree is open: a move (seen at the next paint or at
// once), a click on the parent, or a command of another control closes the tree.
class CrochetParent : public CSubclassWnd {
public:
    wxPoint position;  // the parent's screen position when the tree opened

protected:
    bool ProcedureFenetre(wxEvent& e) override {
        if (!proprietaire) return false;
        const wxEventType t = e.GetEventType();
        wxWindow* parent = GetFenetre();
        bool fermer = false;
        if (t == wxEVT_PAINT || t == wxEVT_MOVE || t == wxEVT_SIZE)
            fermer = e.GetEventObject() == parent && parent->GetScreenPosition() != position;
        else if (t == wxEVT_LEFT_DOWN || t == wxEVT_RIGHT_DOWN || t == wxEVT_MIDDLE_DOWN ||
                 t == wxEVT_ICONIZE)
            fermer = true;
        else if (e.IsCommandEvent() && t != wxEVT_UPDATE_UI && t != wxEVT_CHILD_FOCUS) {
            // The owner's own commands while the cursor is over it are the toggling click.
            wxWindow* source = wxDynamicCast(e.GetEventObject(), wxWindow);
            const bool duProprietaire =
                source == proprietaire &&
                proprietaire->GetScreenRect().Contains(wxGetMousePosition());
            fermer = !duProprietaire && !proprietaire->IsDescendant(source);
        }
        if (fermer) CCheckComboBox::FermerListeOuverte();
        return false;
    }
};

// Reachable until the end, never destroyed: wxWidgets is gone by then.
CrochetParent& Crochet() {
    static CrochetParent* c = new CrochetParent();
    return *c;
}

struct DonneeIndex : wxTreeItemData {
    explicit DonneeIndex(int i) : index(i) {}
    int index;
};

wxString Wx(const std::string& s) { return wxString::FromUTF8(s.data(), s.size()); }
}  // namespace

// ---- CCheckTreeCtrl -----------------------------------------------------------------------

CCheckTreeCtrl::CCheckTreeCtrl(wxWindow* parent, CCheckComboBox* combo)
    : wxTreeCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_SIMPLE),
      combo_(combo) {
    if (ImagesCasesArbre(cases_, this)) SetStateImageList(&cases_);
    Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CCheckTreeCtrl::SurImageEtat, this);
    Bind(wxEVT_TREE_ITEM_EXPANDED, &CCheckTreeCtrl::SurDepliage, this);
    Bind(wxEVT_TREE_ITEM_COLLAPSED, &CCheckTreeCtrl::SurDepliage, this);
}

int CCheckTreeCtrl::Index(const wxTreeItemId& e) const {
    auto* d = e.IsOk() ? static_cast<DonneeIndex*>(GetItemData(e)) : nullptr;
    return d && d->index < combo_->donnees_.Nombre() ? d->index : -1;
}

void CCheckTreeCtrl::Construire() {
    DeleteAllItems();
    const CCheckTreeData& d = combo_->donnees_;
    const bool images = combo_->images_.GetImageCount() > 0;
    if (images) SetImageList(&combo_->images_);
    const wxTreeItemId racine = AddRoot("All Items", images ? 0 : -1, -1, new DonneeIndex(0));
    // The last item of each level; the array's own check keeps levels within it.
    std::vector<wxTreeItemId> derniers(CCheckTreeData::NIVEAU_MAX + 2);
    derniers[0] = racine;
    for (int i = 1; i < d.Nombre(); ++i) {
        const CCheckTreeNode& n = d[i];
        const int image = images ? (n.id == -1 ? 1 : 2) : -1;
        derniers[static_cast<size_t>(n.niveau)] =
            AppendItem(derniers[static_cast<size_t>(n.niveau - 1)], Wx(n.texte), image, -1,
                       new DonneeIndex(i));
    }
    Expand(racine);
}

void CCheckTreeCtrl::AppliquerCoches() {
    const wxTreeItemId racine = GetRootItem();
    if (!racine.IsOk() || GetStateImageList() == nullptr) return;
    if (!GetSelection().IsOk()) SelectItem(racine);
    std::vector<wxTreeItemId> pile{racine};
    while (!pile.empty()) {
        const wxTreeItemId e = pile.back();
        pile.pop_back();
        const int i = Index(e);
        if (i >= 0) SetItemState(e, combo_->donnees_[i].coche ? 2 : 1);
        wxTreeItemIdValue c;
        for (wxTreeItemId f = GetFirstChild(e, c); f.IsOk(); f = GetNextChild(e, c))
            pile.push_back(f);
    }
}

void CCheckTreeCtrl::Basculer(const wxTreeItemId& element) {
    const int i = Index(element);
    if (i < 0) return;
    combo_->donnees_.SetCocheIndex(i, combo_->donnees_[i].coche ? 0 : 1);
    AppliquerCoches();
    combo_->ActualiserTexte();
    Refresh();
}

void CCheckTreeCtrl::SurImageEtat(wxTreeEvent& e) { Basculer(e.GetItem()); }

void CCheckTreeCtrl::SurDepliage(wxTreeEvent& e) {
    if (GetImageList() && Index(e.GetItem()) == 0)
        SetItemImage(e.GetItem(), IsExpanded(e.GetItem()) ? 0 : 1);
    e.Skip();
}

// ---- CCheckComboBox -----------------------------------------------------------------------

CCheckComboBox::CCheckComboBox() { Initialiser(); }

CCheckComboBox::CCheckComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size) {
    Initialiser();
    Create(parent, id, pos, size);
}

void CCheckComboBox::Initialiser() {
    // An open tree whose owner is forgotten could never be closed: close it first.
    FermerListeOuverte();
    images_.Create(16, 16, true, 0);
}

bool CCheckComboBox::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                            const wxSize& size) {
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_SUNKEN | wxWANTS_CHARS)) return false;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CCheckComboBox::SurPeinture, this);
    Bind(wxEVT_LEFT_DOWN, &CCheckComboBox::SurClic, this);
    Bind(wxEVT_LEFT_DCLICK, &CCheckComboBox::SurClic, this);
    Bind(wxEVT_KEY_DOWN, &CCheckComboBox::SurTouche, this);
    Bind(wxEVT_KILL_FOCUS, &CCheckComboBox::SurPerteFocus, this);
    return true;
}

CCheckComboBox::~CCheckComboBox() {
    if (proprietaire == this) FermerListeOuverte();
    proprietaire = proprietaire == this ? nullptr : proprietaire;
    CrochetParent& c = Crochet();
    if (c.GetFenetre() && c.GetFenetre() == GetParent()) c.Accrocher(nullptr);
}

wxSize CCheckComboBox::DoGetBestSize() const { return wxSize(150, GetCharHeight() + 10); }

bool CCheckComboBox::AjouterElement(const std::string& texte, int id, int niveau) {
    return donnees_.AjouterElement(texte, id, niveau);
}

void CCheckComboBox::SetCocheTous(bool coche) {
    donnees_.SetCocheTous(coche ? 1 : 0);
    ActualiserTexte();
}

void CCheckComboBox::SetCoche(int id, bool coche) {
    donnees_.SetCocheId(id, coche ? 1 : 0);
    ActualiserTexte();
}

std::string CCheckComboBox::GetTexte(std::vector<int>& ids) const {
    return donnees_.GetResumeIds(ids);
}

void CCheckComboBox::ActualiserTexte() {
    const std::string resume = donnees_.GetResume();
    SetLabel(Wx(resume));
    SetToolTip(Wx(CCheckTreeData::TexteInfobulle(resume)));
    Refresh();
}

bool CCheckComboBox::Ouverte() const { return proprietaire == this && popup_ && popup_->IsShown(); }

CCheckComboBox* CCheckComboBox::Proprietaire() { return proprietaire; }

void CCheckComboBox::FermerListeOuverte() {
    CCheckComboBox* p = proprietaire;
    if (!p) return;
    proprietaire = nullptr;
    if (p->popup_) p->popup_->Hide();
    p->ActualiserTexte();
}

void CCheckComboBox::Basculer() {
    if (Ouverte()) FermerListeOuverte();
    else Ouvrir();
}

void CCheckComboBox::Ouvrir() {
    if (!popup_) {
        popup_ = new wxPopupWindow(this, wxBORDER_NONE);
        arbre_ = new CCheckTreeCtrl(popup_, this);
        auto* s = new wxBoxSizer(wxVERTICAL);
        s->Add(arbre_, 1, wxEXPAND);
        popup_->SetSizer(s);
    }
    arbre_->Construire();
    if (largeurListe_ < 0) largeurListe_ = GetSize().x;
    const wxRect r = GetScreenRect();
    popup_->SetSize(r.x, r.y + r.height, largeurListe_, HAUTEUR_LISTE);
    popup_->Layout();

    FermerListeOuverte();
    CrochetParent& c = Crochet();
    // One tree is open at a time: the hook watches the parent of the combo that opens.
    if (c.GetFenetre() != GetParent()) c.Accrocher(GetParent());
    if (GetParent()) c.position = GetParent()->GetScreenPosition();
    arbre_->AppliquerCoches();
    popup_->Show();
    proprietaire = this;
    UnsetToolTip();
    SetFocus();
}

void CCheckComboBox::SurClic(wxMouseEvent& e) {
    e.Skip();
    SetFocus();
    Basculer();
}

void CCheckComboBox::SurPerteFocus(wxFocusEvent& e) {
    e.Skip();
    // Focus going into the open tree keeps it open.
    wxWindow* vers = e.GetWindow();
    if (popup_ && vers && (vers == popup_ || popup_->IsDescendant(vers))) return;
    if (proprietaire == this) FermerListeOuverte();
}

void CCheckComboBox::SurTouche(wxKeyEvent& e) {
    const int k = e.GetKeyCode();
    if (k == WXK_F4 || (e.AltDown() && (k == WXK_UP || k == WXK_DOWN))) {
        Basculer();
        return;
    }
    if (!Ouverte()) {
        if (k == WXK_UP || k == WXK_DOWN || k == WXK_SPACE) return;
        e.Skip();
        return;
    }
    // While open the keys go to the tree: moves, expanding, the space bar toggling a box.
    const wxTreeItemId s = arbre_->GetSelection();
    switch (k) {
        case WXK_SPACE: arbre_->Basculer(s.IsOk() ? s : arbre_->GetRootItem()); break;
        case WXK_DOWN:
        case WXK_UP:
            if (s.IsOk()) {
                const wxTreeItemId n =
                    k == WXK_DOWN ? arbre_->GetNextVisible(s) : arbre_->GetPrevVisible(s);
                if (n.IsOk()) arbre_->SelectItem(n);
            }
            break;
        case WXK_RIGHT:
            if (s.IsOk()) arbre_->Expand(s);
            break;
        case WXK_LEFT:
            if (s.IsOk()) arbre_->Collapse(s);
            break;
        case WXK_RETURN:
        case WXK_ESCAPE: FermerListeOuverte(); break;
        default: e.Skip();
    }
}

void CCheckComboBox::SurPeinture(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxRect r(GetClientSize());
    const bool actif = IsEnabled();
    dc.SetBackground(
        wxBrush(wxSystemSettings::GetColour(actif ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    const int lBouton = std::min(16, r.width);
    const wxRect bouton(r.GetRight() + 1 - lBouton, r.y, lBouton, r.height);
    wxRect texte(r.x, r.y, std::max(0, bouton.x - 1 - r.x), r.height);
    wxRendererNative& rendu = wxRendererNative::Get();
    if (HasFocus()) rendu.DrawFocusRect(this, dc, texte.Deflate(1), 0);
    texte.Deflate(3, 2);
    dc.SetTextForeground(
        wxSystemSettings::GetColour(actif ? wxSYS_COLOUR_WINDOWTEXT : wxSYS_COLOUR_GRAYTEXT));
    dc.SetClippingRegion(texte);
    dc.DrawLabel(GetLabel(), texte, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
    rendu.DrawComboBoxDropButton(
        this, dc, bouton,
        (Ouverte() ? int(wxCONTROL_PRESSED) : 0) | (actif ? 0 : int(wxCONTROL_DISABLED)));
}
