/*
 * Turns window events into calls on the layout object and places the pane windows in the
 * rectangles it computes. A size change goes to the host if there is one, otherwise straight to
 * RecalcLayout. A drag starts in SurBoutonBas, which remembers the bars touched, moves them in
 * SurMouvement and ends in SurBoutonHaut or with the loss of the capture. CreerStatique must run
 * before panes are set, as it makes the table that holds them.
 */
#include "controls/ui/CSplitterFrame.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

bool CSplitterFrame::CreerStatique(wxWindow* parent, int lignes, int colonnes, int id,
                                   VHoteSeparateur* h) {
    // Window ids stop at 32767: larger class-library ids are kept beside the window.
    idSeparateur = id;
    if (!Create(parent, (id >= 0 && id < 32767) ? id : wxID_ANY, wxDefaultPosition, wxDefaultSize,
                wxCLIP_CHILDREN | wxBORDER_NONE))
        return false;
    disposition = CDispositionSeparateur(lignes, colonnes);
    // Row by row: in a 2 x 2 splitter the pane at row 1, column 0 has index 1 * 2 + 0 = 2.
    volets.assign(std::size_t(lignes) * colonnes, nullptr);
    hote = h;
    // wxAutoBufferedPaintDC requires this style; the background is then drawn by SurPeinture
    // alone, without a separate erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_SIZE, &CSplitterFrame::SurTaille, this);
    Bind(wxEVT_LEFT_DOWN, &CSplitterFrame::SurBoutonBas, this);
    Bind(wxEVT_LEFT_UP, &CSplitterFrame::SurBoutonHaut, this);
    Bind(wxEVT_MOTION, &CSplitterFrame::SurMouvement, this);
    Bind(wxEVT_LEFT_DCLICK, &CSplitterFrame::SurDoubleClic, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CSplitterFrame::SurPerteCapture, this);
    Bind(wxEVT_CHILD_FOCUS, &CSplitterFrame::SurFocusEnfant, this);
    Bind(wxEVT_PAINT, &CSplitterFrame::SurPeinture, this);
    return true;
}

void CSplitterFrame::SetLargeurBarre(int barre, int partBordure, int ecart) {
    disposition.SetLargeurBarre(barre, partBordure, ecart);
}

void CSplitterFrame::SetVolet(int ligne, int colonne, wxWindow* volet) {
    volets.at(std::size_t(ligne) * disposition.Colonnes() + colonne) = volet;
}

wxWindow* CSplitterFrame::GetPane(int ligne, int colonne) const {
    // The check also covers the starting value -1 of the active row and column, so GetActivePane
    // answers null before any pane is active.
    if (ligne < 0 || colonne < 0 || ligne >= disposition.Lignes() ||
        colonne >= disposition.Colonnes())
        return nullptr;
    return volets[std::size_t(ligne) * disposition.Colonnes() + colonne];
}

void CSplitterFrame::SetRowInfo(int ligne, int ideal, int minimum) {
    disposition.SetInfoLigne(ligne, ideal, minimum);
}

void CSplitterFrame::SetColumnInfo(int colonne, int ideal, int minimum) {
    disposition.SetInfoColonne(colonne, ideal, minimum);
}

wxWindow* CSplitterFrame::GetActivePane(int* ligne, int* colonne) const {
    wxWindow* volet = GetPane(ligneActive, colonneActive);
    // Without an active pane the caller's variables are left untouched.
    if (volet != nullptr) {
        if (ligne) *ligne = ligneActive;
        if (colonne) *colonne = colonneActive;
    }
    return volet;
}

void CSplitterFrame::SetActivePane(int ligne, int colonne) {
    // An empty cell or a position out of range leaves the former active pane in place.
    if (GetPane(ligne, colonne) == nullptr) return;
    ligneActive = ligne;
    colonneActive = colonne;
}

void CSplitterFrame::SurFocusEnfant(wxChildFocusEvent& e) {
    e.Skip();
    // The focus is often in a control deep inside a pane, so the search climbs from it through the
    // parents until one is a pane, and gives up at the splitter itself.
    for (wxWindow* w = e.GetWindow(); w != nullptr && w != this; w = w->GetParent())
        for (int l = 0; l < disposition.Lignes(); ++l)
            for (int c = 0; c < disposition.Colonnes(); ++c)
                if (GetPane(l, c) == w) {
                    SetActivePane(l, c);
                    return;
                }
}

void CSplitterFrame::RecalcLayout() {
    const wxSize taille = GetClientSize();
    disposition.Calculer(taille.x, taille.y);
    for (int l = 0; l < disposition.Lignes(); ++l)
        for (int c = 0; c < disposition.Colonnes(); ++c)
            if (wxWindow* volet = GetPane(l, c)) {
                const RectSeparateur r = disposition.RectVolet(l, c);
                volet->SetSize(r.x, r.y, r.largeur, r.hauteur);
            }
    // The bars and borders have moved with the panes and must be redrawn; no erase is needed,
    // since SurPeinture fills the whole client area.
    Refresh(false);
}

bool CSplitterFrame::Actif() const { return hote == nullptr || hote->QuatreVolets(); }

ToucheSeparateur CSplitterFrame::HitTest(int x, int y) const {
    if (!Actif()) return {};  // nowhere: the bars are inert in single-pane mode
    return disposition.Toucher(x, y);
}

void CSplitterFrame::SurTaille(wxSizeEvent& e) {
    const wxSize taille = e.GetSize();
    // The host sets the rows and columns first; laying out here as well would use the old ones.
    if (hote != nullptr) hote->TailleSeparateur(0, taille.x, taille.y);
    else RecalcLayout();
}

void CSplitterFrame::SurBoutonBas(wxMouseEvent& e) {
    const ToucheSeparateur t = HitTest(e.GetX(), e.GetY());
    if (t.Aucune()) return;
    glisse = t;
    glissement = true;
    // With the capture, moves and the release still arrive when the mouse leaves the splitter or
    // passes over a pane.
    CaptureMouse();
}

void CSplitterFrame::SurMouvement(wxMouseEvent& e) {
    // No hit test during a drag: the bars chosen at the press keep following even if the mouse
    // runs ahead of them.
    if (glissement) {
        disposition.Glisser(glisse, e.GetX(), e.GetY());
        RecalcLayout();
        return;
    }
    const ToucheSeparateur t = HitTest(e.GetX(), e.GetY());
    // An index of -1 means no bar of that kind. Where both are set the mouse is on the crossing,
    // and a drag moves both bars.
    if (t.barreLigne >= 0 && t.barreColonne >= 0) SetCursor(wxCursor(wxCURSOR_SIZING));
    else if (t.barreLigne >= 0) SetCursor(wxCursor(wxCURSOR_SIZENS));
    else if (t.barreColonne >= 0) SetCursor(wxCursor(wxCURSOR_SIZEWE));
    else SetCursor(wxNullCursor);
}

void CSplitterFrame::SurBoutonHaut(wxMouseEvent& e) {
    if (!glissement) return;
    disposition.Glisser(glisse, e.GetX(), e.GetY());
    // Cleared before the release of the capture, so that nothing arriving from then on counts as
    // part of the drag.
    glissement = false;
    if (HasCapture()) ReleaseMouse();
    RecalcLayout();
}

// The capture is already gone, so ReleaseMouse must not be called; the bars stay where the last
// move put them.
void CSplitterFrame::SurPerteCapture(wxMouseCaptureLostEvent&) { glissement = false; }

void CSplitterFrame::SurDoubleClic(wxMouseEvent& e) {
    if (!Actif() || hote == nullptr) return;
    // Both ratios return to 0.49 wherever the double click fell, and the host then lays out as for
    // a size change.
    hote->RatiosVues().hauteur = 0.49;
    hote->RatiosVues().largeur = 0.49;
    const wxSize taille = GetClientSize();
    hote->TailleSeparateur(0, taille.x, taille.y);
}

void CSplitterFrame::SurPeinture(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize taille = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
    dc.DrawRectangle(0, 0, taille.x, taille.y);
    if (disposition.Bordure() == 0) return;
    // A sunken border round each pane.
    const wxPen ombre(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW));
    const wxPen clair(wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT));
    for (int l = 0; l < disposition.Lignes(); ++l)
        for (int c = 0; c < disposition.Colonnes(); ++c) {
            const RectSeparateur r = disposition.Cellule(l, c);
            if (r.largeur <= 0 || r.hauteur <= 0) continue;
            // The last pixel inside the cell: x = 10 and a width of 100 give x2 = 109.
            const int x2 = r.x + r.largeur - 1, y2 = r.y + r.hauteur - 1;
            dc.SetPen(ombre);
            dc.DrawLine(r.x, y2, r.x, r.y);
            dc.DrawLine(r.x, r.y, x2, r.y);
            dc.SetPen(clair);
            dc.DrawLine(x2, r.y, x2, y2);
            // DrawLine leaves out its end point, so the line runs to x2 + 1 to fill the bottom
            // right corner.
            dc.DrawLine(r.x, y2, x2 + 1, y2);
        }
}
