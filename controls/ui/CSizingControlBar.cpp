/*
 * Keeps one stored size for each place a bar can sit in step with its wxAUI pane. Size events go
 * through MemoriserTaille into the stored sizes, and AppliquerTaille sends the stored size of the
 * present place back to the manager; the flag application keeps the second path from triggering
 * the first. Create comes first, then Ancrer: until the bar is a pane, Info answers nullptr and
 * the methods do nothing or act on the bare window.
 */
#include "controls/ui/CSizingControlBar.h"

#include <wx/aui/floatpane.h>

namespace {

// Floating is tested first because a floating pane keeps the dock_direction of its last side. A
// direction that is none of the three named sides counts as left.
int DockBarDe(const wxAuiPaneInfo& p) {
    if (p.IsFloating()) return AFX_IDW_DOCKBAR_FLOAT;
    switch (p.dock_direction) {
        case wxAUI_DOCK_TOP: return AFX_IDW_DOCKBAR_TOP;
        case wxAUI_DOCK_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
        case wxAUI_DOCK_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
        default: return AFX_IDW_DOCKBAR_LEFT;
    }
}

bool Verticale(int dockBar) {
    return dockBar == AFX_IDW_DOCKBAR_LEFT || dockBar == AFX_IDW_DOCKBAR_RIGHT;
}

}  // namespace

CSizingControlBar::~CSizingControlBar() {
    // Asked of the frame: a manager already taken down answers no more.
    if (wxAuiManager* m = gestionnaire ? wxAuiManager::GetManager(this) : nullptr)
        m->DetachPane(this);
}

bool CSizingControlBar::Create(const wxString& nom, wxWindow* parent, const wxSize& tailleDefaut,
                               bool avecPoignee, int id, long style) {
    SetTailleDefaut({tailleDefaut.x, tailleDefaut.y});
    CEtatBarreRedim::SetId(id);
    poignee = avecPoignee;
    styleBarre = style & 0xFFFF;
    // Window ids stop at 32767: the bar id (59404 ...) is kept as the bar's own.
    if (!wxPanel::Create(parent, (id >= 0 && id < 32767) ? id : wxID_ANY, wxDefaultPosition,
                         tailleDefaut, wxCLIP_CHILDREN | wxTAB_TRAVERSAL, nom))
        return false;
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
    Bind(wxEVT_SIZE, &CSizingControlBar::SurTaille, this);
    Bind(wxEVT_LEFT_DCLICK, &CSizingControlBar::SurDoubleClic, this);
    return true;
}

bool CSizingControlBar::Ancrer(wxAuiManager& m, int dockBar, const wxString& titre,
                               long dockables) {
    // Set before AddPane: if that fails, Info still answers nullptr, since the manager does not
    // know the window.
    gestionnaire = &m;
    // A bar may grow up to the frame's width less the views' minimum, not to the manager's
    // default third of it.
    m.SetDockSizeConstraint(0.9, 0.9);
    wxAuiPaneInfo info;
    // The manager matches panes by name when it loads a layout, so AppliquerTaille needs each
    // bar's name to be unique. With DestroyOnClose(false) the close button only hides the bar, and
    // Montrer can bring it back.
    info.Name(GetName())
        .Caption(titre)
        .CaptionVisible(poignee)
        .CloseButton(poignee)
        .Gripper(false)
        .MinSize(TAILLE_MINIMUM.cx, TAILLE_MINIMUM.cy)
        .FloatingSize(tailleFlottante.cx, tailleFlottante.cy)
        .TopDockable(dockables & CBRS_ALIGN_TOP)
        .BottomDockable(dockables & CBRS_ALIGN_BOTTOM)
        .LeftDockable(dockables & CBRS_ALIGN_LEFT)
        .RightDockable(dockables & CBRS_ALIGN_RIGHT)
        .DestroyOnClose(false);
    switch (dockBar) {
        case AFX_IDW_DOCKBAR_TOP: info.Top(); break;
        case AFX_IDW_DOCKBAR_BOTTOM: info.Bottom(); break;
        case AFX_IDW_DOCKBAR_RIGHT: info.Right(); break;
        case AFX_IDW_DOCKBAR_FLOAT: info.Float(); break;
        default: info.Left(); break;
    }
    // Sizes loaded before the docking take effect here, as the best size the manager starts the
    // dock from.
    const TailleBarre& t = TaillePour(dockBar);
    info.BestSize(t.cx, t.cy);
    if (!m.AddPane(this, info)) return false;
    m.Update();
    return true;
}

wxAuiPaneInfo* CSizingControlBar::Info() const {
    if (gestionnaire == nullptr) return nullptr;
    // GetPane answers a shared empty pane for an unknown window, hence IsOk. The pointer leads
    // into the manager's own list: changes through it count at the next Update, and it must not be
    // kept once panes are added or removed.
    wxAuiPaneInfo& p = gestionnaire->GetPane(const_cast<CSizingControlBar*>(this));
    return p.IsOk() ? &p : nullptr;
}

int CSizingControlBar::DockBar() const {
    const wxAuiPaneInfo* p = Info();
    return p ? DockBarDe(*p) : AFX_IDW_DOCKBAR_LEFT;
}

void CSizingControlBar::MemoriserTaille() {
    const wxAuiPaneInfo* p = Info();
    // Sizes seen while a stored size is being applied may be passing ones and would overwrite it;
    // a hidden pane has no present size worth keeping.
    if (p == nullptr || application || !p->IsShown()) return;
    const int dock = DockBarDe(*p);
    if (dock == AFX_IDW_DOCKBAR_FLOAT) {
        const wxSize s = p->frame ? p->frame->GetSize() : p->floating_size;
        if (s.x > 0 && s.y > 0) Enregistrer(dock, {s.x, s.y});
        return;
    }
    if (p->rect.width > 0 && p->rect.height > 0) Enregistrer(dock, {p->rect.width, p->rect.height});
}

void CSizingControlBar::AppliquerTaille() {
    wxAuiPaneInfo* p = Info();
    if (p == nullptr) return;
    const int dock = DockBarDe(*p);
    const TailleBarre t = TaillePour(dock);
    application = true;
    if (dock == AFX_IDW_DOCKBAR_FLOAT) {
        p->FloatingSize(t.cx, t.cy);
        // FloatingSize serves a frame still to be made; one already on screen has to be resized
        // itself.
        if (p->frame) p->frame->SetSize(t.cx, t.cy);
        gestionnaire->Update();
        application = false;
        return;
    }
    p->BestSize(t.cx, t.cy);
    // The dock's thickness is the manager's own: it is given through the layout description.
    wxString perspective = gestionnaire->SavePerspective();
    // A bar on the left, layer 0, row 0, stored as 200 x 400, has the key "dock_size(4,0,0)=" and
    // the thickness 200; on the top the thickness would be the height, 400.
    const wxString cle =
        wxString::Format("dock_size(%d,%d,%d)=", p->dock_direction, p->dock_layer, p->dock_row);
    const int epaisseur = Verticale(dock) ? t.cx : t.cy;
    const int debut = perspective.Find(cle);
    if (debut != wxNOT_FOUND) {
        // Only the number between the key and the next bar sign is replaced, so the other docks
        // keep their sizes. A dock with no entry yet gets one at the end.
        const size_t valeur = debut + cle.length();
        size_t fin = perspective.find('|', valeur);
        if (fin == wxString::npos) fin = perspective.length();
        perspective.replace(valeur, fin - valeur, wxString::Format("%d", epaisseur));
    } else perspective += cle + wxString::Format("%d|", epaisseur);
    // Lays the frame out at once, which sends size events to the bar: application may only be
    // cleared afterwards.
    gestionnaire->LoadPerspective(perspective, true);
    application = false;
}

void CSizingControlBar::ChargerEtat(const std::string& prefixe) {
    CEtatBarreRedim::ChargerEtat(prefixe);
    AppliquerTaille();
}

bool CSizingControlBar::EnregistrerEtat(const std::string& prefixe) {
    // A hidden bar records nothing here, so the size stored while it was last shown is the one
    // saved.
    MemoriserTaille();
    return CEtatBarreRedim::EnregistrerEtat(prefixe);
}

void CSizingControlBar::Montrer(bool visible) {
    wxAuiPaneInfo* p = Info();
    if (p == nullptr) {
        Show(visible);
        return;
    }
    // The manager decides which panes show: calling Show on the window alone would be undone by
    // its next layout.
    p->Show(visible);
    gestionnaire->Update();
}

bool CSizingControlBar::EstVisible() const {
    const wxAuiPaneInfo* p = Info();
    return p ? p->IsShown() : IsShown();
}

void CSizingControlBar::BasculerFlottant() {
    wxAuiPaneInfo* p = Info();
    if (p == nullptr) return;
    // Must precede the switch: afterwards the pane reports its new place, and the old size would
    // be stored under it.
    MemoriserTaille();
    if (p->IsFloating()) p->Dock();
    else p->FloatingSize(tailleFlottante.cx, tailleFlottante.cy).Float();
    gestionnaire->Update();
}

void CSizingControlBar::SurTaille(wxSizeEvent& e) {
    e.Skip();
    MemoriserTaille();
}

void CSizingControlBar::SurDoubleClic(wxMouseEvent&) { BasculerFlottant(); }
