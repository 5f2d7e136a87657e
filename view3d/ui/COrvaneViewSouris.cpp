// The input side of a pane: mouse tools and their cursors, the trackball of the free pane, pans
// and zooms, the zoom window and the ruler, the drag of the selection in a fixed pane, single
// versus double click, the keyboard zoom and nudge and the keys of construction mode. Picks are
// only requested here; the next paint runs them (COrvaneViewSelection.cpp).
#include "view3d/ui/COrvaneView.h"

#include <algorithm>
#include <cmath>

#include <wx/settings.h>
#include <wx/window.h>

#include "model/CComposant.h"
#include "view3d/CEtatVue.h"
#include "view3d/InteractionVue.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/CurseursOutils.h"
#include "view3d/ui/VHoteVues.h"

namespace {
// The host and CurseurOutil receive these numbers, and the tool commands of the pane write 400,
// 407 and 408 directly, so a new value has to be changed there too.
constexpr int kOutilDefaut = 400, kZoomMoins = 401, kZoomPlus = 402, kGlisserVue = 403,
              kGlisserSelection = 404;
constexpr int kPanLibre = 405, kRotation = 406, kZoomFenetre = 407, kRegle = 408, kZoomMilieu = 409;
constexpr int kCtrl = 410, kShift = 411;
}  // namespace

void COrvaneView::LierSouris() {
    Bind(wxEVT_LEFT_DOWN, &COrvaneView::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &COrvaneView::OnLButtonUp, this);
    Bind(wxEVT_LEFT_DCLICK, &COrvaneView::OnLButtonDblClk, this);
    Bind(wxEVT_MOTION, &COrvaneView::OnMouseMove, this);
    Bind(wxEVT_MOUSEWHEEL, &COrvaneView::OnMouseWheel, this);
    Bind(wxEVT_MIDDLE_DOWN, &COrvaneView::OnMButtonDown, this);
    Bind(wxEVT_MIDDLE_UP, &COrvaneView::OnMButtonUp, this);
    // The second press of a quick pair arrives as this event; the empty handler consumes it, so it
    // starts no zoom.
    Bind(wxEVT_MIDDLE_DCLICK, [](wxMouseEvent&) {});
    Bind(wxEVT_RIGHT_DOWN, &COrvaneView::OnRButtonDown, this);
    Bind(wxEVT_RIGHT_UP, &COrvaneView::OnRButtonUp, this);
    Bind(wxEVT_RIGHT_DCLICK, &COrvaneView::OnRButtonDblClk, this);
    Bind(wxEVT_KEY_DOWN, &COrvaneView::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &COrvaneView::OnKeyUp, this);
    // Both timers end in OnTimer, which tells them apart by these identifiers.
    m_minuterieClic.SetOwner(this, kMinuterieClic);
    m_minuterieCentre.SetOwner(this, kMinuterieCentre);
    Bind(wxEVT_TIMER, &COrvaneView::OnTimer, this);
    // wxWidgets expects a window that captures the mouse to handle this event. The capture is
    // already gone, so only the flag is cleared and ReleaseMouse is not called.
    Bind(wxEVT_MOUSE_CAPTURE_LOST,
         [this](wxMouseCaptureLostEvent&) { m_bBoutonGaucheCapture = false; });
}

// The time a click waits before it counts as single: 40% of the system's double-click time. If the
// system gives none, 500 is assumed, which makes 200 ms.
int COrvaneView::DelaiClic() {
    int t = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    if (t <= 0) t = 500;
    return static_cast<int>(0.4 * t);
}

bool COrvaneView::MinuterieActive(int id) const {
    if (id == kMinuterieClic) return m_minuterieClic.IsRunning();
    if (id == kMinuterieCentre) return m_minuterieCentre.IsRunning();
    return false;
}

// With a host the tool is shared by the panes that use it; the local value only serves a pane
// without one.
int COrvaneView::Outil() const {
    if (VHoteVues* h = Hote()) return h->OutilSouris();
    return m_nOutilLocal;
}

void COrvaneView::SetOutil(int outil) {
    if (VHoteVues* h = Hote()) h->SetOutilSouris(outil);
    else m_nOutilLocal = outil;
}

void COrvaneView::MettreAJourToutes(int indice) {
    if (m_pGroupe) m_pGroupe->MettreAJourVues(nullptr, indice);
    else OnUpdate(nullptr, indice);
}

// Draws at once instead of waiting for a paint event, so drags and pending picks take effect
// before the handler returns.
void COrvaneView::RedessinerMaintenant() {
    const wxSize t = GetClientSize();
    AjusterVue(t.x, t.y);
    Dessiner();
}

void COrvaneView::MettreAJourCurseur() {
    if (!ModeleOk()) return;
    const wxCursor c = CurseurOutil(Outil());
    SetCursor(c);
}

void COrvaneView::ActiverVolet() {
    // The splitter takes the pane that gets the focus as its active pane.
    SetFocus();
    if (m_pGroupe && m_pGroupe->quatreVolets) m_pGroupe->vueActive = this;
}

// A press is offered in a fixed order: second corner of the zoom window, first corner, end of the
// ruler, start of the ruler. Each of these returns, so only a press that none of them takes can
// begin a rotation, a drag or a click.
void COrvaneView::OnLButtonDown(wxMouseEvent& e) {
    ActiverVolet();
    if (!ModeleOk()) return;
    CEtatVue& d = *m_pDoc;
    const int x = e.GetX(), y = e.GetY();
    const wxSize t = GetClientSize();
    m_bSelectionEnAttente = m_bRectangleSelection = m_bClicEnAttente = false;
    m_ptCourant = wxPoint(x, y);
    if (d.etatZoomFenetre == 2 && m_bRectangleZoom) {
        const wxPoint c((x + m_ptRectDebut.x) / 2, (m_ptRectDebut.y + y) / 2);
        // The view first moves to the middle of the rectangle: corners at x = 200 and 400 in a
        // pane 800 wide give an offset of -100. This offset is measured at the present scale, so
        // it is applied before SetZoom.
        DeplacerCentre(d, m_nTypeVue, m_bInverse, c.x - t.x / 2, c.y - t.y / 2, 1.0);
        d.SetZoom(ZoomFenetre(d.zoom, x - m_ptRectDebut.x, y - m_ptRectDebut.y, t.x, t.y));
        SetOutil(kOutilDefaut);
        MettreAJourCurseur();
        m_bRectangleZoom = false;
        d.etatZoomFenetre = 0;
        MettreAJourToutes(3);
        return;
    }
    if (d.etatZoomFenetre == 1 && !m_bRectangleZoom) {
        m_ptRectDebut = m_ptCourant = wxPoint(x, y);
        m_bRectangleZoom = true;
        // State 2 waits for the opposite corner; until then OnMouseMove redraws the rectangle at
        // each move.
        d.etatZoomFenetre = 2;
        return;
    }
    if (d.etatRegle == 2 && m_bMesure) {
        d.etatRegle = 0;
        m_bMesure = false;
        SetOutil(kOutilDefaut);
        MettreAJourCurseur();
        RedessinerMaintenant();
        return;
    }
    if (d.etatRegle == 1 && !m_bMesure) {
        m_ptClic = wxPoint(x, y);
        d.etatRegle = 2;
        m_bMesure = true;
        return;
    }
    m_nEtatBoutonGauche = 1;
    // The start point on the ball is taken relative to the first two screen coordinates kept in
    // m_pCoordonneesEcran; OnMouseMove measures the first rotation step from it.
    const PointBoule b = PointSurBoule(x, y, t.x, t.y, m_pCoordonneesEcran[0],
                                       m_pCoordonneesEcran[1], std::min(t.x, t.y) / 3);
    m_vBoule[0] = b.x, m_vBoule[1] = b.y, m_vBoule[2] = b.z;
    m_ptPrecedent = m_ptDernier = wxPoint(x, y);
    const int outil = Outil();
    if (m_nTypeVue != kVue3D && (outil == kGlisserVue || outil == kGlisserSelection)) {
        // With the capture, a drag goes on when the pointer leaves the pane. The test is needed
        // because wxWidgets does not allow a window to capture twice.
        if (!HasCapture()) CaptureMouse();
        m_bBoutonGaucheCapture = true;
    }
    m_ptClic = wxPoint(x, y);
    // The press is only a possible click: a mouse move clears the flag, and a release that still
    // finds it set starts the click timer.
    m_bClicEnAttente = true;
    MettreAJourToutes(3);
}

void COrvaneView::OnLButtonUp(wxMouseEvent& e) {
    VHoteVues* hote = Hote();
    if (!hote && m_pGroupe) return;
    const int x = e.GetX(), y = e.GetY();
    if (m_nTypeVue == kVue3D && Outil() != kZoomFenetre && ModeleOk()) {
        SetOutil(kOutilDefaut);
        MettreAJourCurseur();
    }
    m_nEtatBoutonGauche = 0;
    if (!ModeleOk()) return;
    CEtatVue& d = *m_pDoc;
    if (m_bClicEnAttente) {
        m_bClicEnAttente = false;
        // The pick waits for the timer, since a second press may still turn this click into a
        // double one.
        m_minuterieClic.StartOnce(DelaiClic());
        return;
    }
    if (m_bRectangleSelection) {
        m_ptCourant = wxPoint(x, y);
        m_bSelectionEnAttente = true;
        // The pick region is centred on m_ptClic, so the middle of the rectangle goes there:
        // (100,50) to (300,150) gives (200,100). The size comes from m_ptRectDebut and
        // m_ptCourant.
        m_ptClic = wxPoint((m_ptRectDebut.x + x) / 2, (y + m_ptRectDebut.y) / 2);
        Dessiner();
        m_bRectangleSelection = false;
    }
    if (m_bBoutonGaucheCapture) {
        if (HasCapture()) ReleaseMouse();
        m_bBoutonGaucheCapture = false;
    }
    const int outil = Outil();
    if (m_nTypeVue != kVue3D && (outil == kZoomMoins || outil == kZoomPlus)) {
        const wxSize t = GetClientSize();
        DeplacerCentre(d, m_nTypeVue, m_bInverse, x - t.x / 2, y - t.y / 2, 1.0);
        // The zoom is in model units per pixel, so a larger value shows more of the model at a
        // smaller size.
        d.SetZoom(outil == kZoomMoins ? d.zoom * 1.15 : d.zoom / 1.15);
    }
    MettreAJourToutes(3);
}

void COrvaneView::OnLButtonDblClk(wxMouseEvent& e) {
    if (!ModeleOk()) return;
    CEtatVue& d = *m_pDoc;
    const int x = e.GetX(), y = e.GetY();
    const wxSize t = GetClientSize();
    const int outil = Outil();
    // The release that follows the second press is not a click of its own.
    m_bClicEnAttente = false;
    VHoteVues* hote = Hote();
    if (m_nTypeVue != kVue3D && outil == kGlisserSelection && hote && d.composantSelectionne) {
        hote->PositionnerCamera(d.composantSelectionne, m_nTypeVue);
        // Starting from the middle of the pane makes the next call move by the pointer's offset
        // from the centre: x = 500 in a pane 800 wide counts as 100 pixels.
        m_ptDernier = wxPoint(t.x / 2, t.y / 2);
        GlisserSelection(x, y);
        RedessinerMaintenant();
        OnMouseMove(e);
        return;
    }
    if (m_nTypeVue != kVue3D && outil == kGlisserVue && d.composantSelectionne) {
        CComposant* c = d.composantSelectionne;
        // The matrices are refreshed before c->matrice is read, as the centre would otherwise come
        // from an older placement.
        if (d.racine) d.racine->MettreAJourMatrices();
        d.centreVuesFixes = c->EstDetecteur() ? c->matrice.Transformer(c->x, c->y, c->z)
                                              : c->matrice.Transformer(0, 0, 0);
        m_ptDernier = wxPoint(t.x / 2, t.y / 2);
        GlisserVue(x, y);
        RedessinerMaintenant();
        return;
    }
    m_ptClic = wxPoint(x, y);
    // The first click of the pair has started this timer; without the stop, its point pick would
    // follow the double click.
    m_minuterieClic.Stop();
    m_ptRectDebut = m_ptCourant = wxPoint(x, y);
    // In construction mode a double click opens a selection rectangle that follows the mouse until
    // the release. Otherwise the pick runs at once, as an object pick, because
    // m_bSelectionPointsSeuls is not raised here.
    if (hote && hote->ModeConstruction()) m_bRectangleSelection = true;
    else {
        m_bSelectionEnAttente = true;
        Dessiner();
        MettreAJourToutes(3);
    }
}

void COrvaneView::OnTimer(wxTimerEvent& e) {
    if (e.GetId() == kMinuterieCentre) {
        m_bCercleRotation = false;
        MettreAJourToutes(3);
        RedessinerMaintenant();
    } else if (e.GetId() == kMinuterieClic) {
        // No second press came in time, so the click is single and goes out as a point pick at
        // m_ptClic.
        m_bSelectionPointsSeuls = true;
        m_bSelectionEnAttente = true;
        Dessiner();
        MettreAJourToutes(3);
    }
}

void COrvaneView::OnMouseMove(wxMouseEvent& e) {
    if (!ModeleOk() || (m_pGroupe && !Hote())) return;
    CEtatVue& d = *m_pDoc;
    const int x = e.GetX(), y = e.GetY();
    const wxSize t = GetClientSize();
    if (m_nTypeVue != kVue3D)
        if (VHoteVues* h = Hote()) h->GrillePossible();
    // After a move, the release ends a drag and no longer counts as a click.
    m_bClicEnAttente = false;
    if (m_bZoomMilieu) {
        // The step depends on the number of move events, not on the distance: each one that goes
        // down multiplies by 1.1.
        d.SetZoom(y > m_ptDernier.y ? d.zoom * 1.1 : d.zoom / 1.1);
        m_ptDernier = wxPoint(x, y);
        MettreAJourToutes(3);
        RedessinerMaintenant();
        return;
    }
    m_ptCourant = wxPoint(x, y);
    // While a rectangle or a measure is open, a move only updates its free end; it neither pans
    // nor rotates.
    if ((d.etatZoomFenetre == 2 && m_bRectangleZoom) || (d.etatRegle == 2 && m_bMesure) ||
        m_bRectangleSelection) {
        RedessinerMaintenant();
        return;
    }
    const int outil = Outil();
    // The flag is also set by a right press in a fixed pane, so both buttons drag through this
    // branch.
    if (m_bBoutonGaucheCapture) {
        if (outil == kGlisserVue) GlisserVue(x, y);
        else if (outil == kGlisserSelection) GlisserSelection(x, y);
        return;
    }
    if (m_nTypeVue != kVue3D) {
        // The wheel leaves its zoom tool behind, and the first move after it brings back the
        // default one.
        if (outil == kZoomMoins || outil == kZoomPlus) {
            SetOutil(kOutilDefaut);
            MettreAJourCurseur();
        }
        return;
    }
    const PointBoule p =
        PointSurBoule(x, y, t.x, t.y, m_pCoordonneesEcran[0], m_pCoordonneesEcran[1], 0);
    if (m_nEtatBoutonGauche < 1) {
        if (e.RightIsDown() && !e.LeftIsDown() && !e.MiddleIsDown()) {
            // Horizontal moves act on y and vertical ones on x, the same crossing as in
            // DeplacerVue. At zoom 0.5, 10 pixels to the right take 5 from y.
            d.decalageVueLibre.y -= (x - m_ptPanLibre.x) * d.zoom;
            d.decalageVueLibre.x -= (y - m_ptPanLibre.y) * d.zoom;
            m_ptPanLibre = wxPoint(x, y);
            RedessinerMaintenant();
        } else if (outil == kZoomMoins || outil == kZoomPlus) {
            SetOutil(kOutilDefaut);
            MettreAJourCurseur();
        }
        return;
    }
    SetOutil(kRotation);
    MettreAJourCurseur();
    PointBoule precedent;
    precedent.x = m_vBoule[0], precedent.y = m_vBoule[1], precedent.z = m_vBoule[2];
    // The step is computed from the last ball point to the present one. State, angle, axis and new
    // point are all stored, because the drawing needs the rotation and the next event needs the
    // point.
    const PasRotation r =
        RotationBoule(m_nEtatBoutonGauche, precedent, p.x, p.y, std::min(t.x, t.y));
    m_nEtatBoutonGauche = r.etat;
    m_dAngleRotation = r.angle;
    m_vAxeRotation = r.axe;
    m_vBoule[0] = r.boule.x, m_vBoule[1] = r.boule.y, m_vBoule[2] = r.boule.z;
    m_ptPrecedent = wxPoint(x, y);
    RedessinerMaintenant();
}

void COrvaneView::OnMouseWheel(wxMouseEvent& e) {
    if (!m_pDoc) return;
    CEtatVue& d = *m_pDoc;
    const wxSize t = GetClientSize();
    // The event carries client coordinates already.
    const int x = e.GetX(), y = e.GetY();
    // The weight is 0.1 where the click zooms use 1.0, so each notch draws the view a little
    // towards the pointer and does not centre it there.
    DeplacerCentre(d, m_nTypeVue, m_bInverse, x - t.x / 2, y - t.y / 2, 0.1);
    if (e.GetWheelRotation() < 0) {
        SetOutil(kZoomMoins);
        d.SetZoom(d.zoom * 1.1);
    } else {
        SetOutil(kZoomPlus);
        d.SetZoom(d.zoom / 1.1);
    }
    MettreAJourCurseur();
    MettreAJourToutes(3);
    RedessinerMaintenant();
}

void COrvaneView::OnMButtonDown(wxMouseEvent& e) {
    ActiverVolet();
    if (!ModeleOk()) return;
    SetOutil(kZoomMilieu);
    MettreAJourCurseur();
    m_ptDernier = m_ptCourant = e.GetPosition();
    m_bZoomMilieu = true;
}

void COrvaneView::OnMButtonUp(wxMouseEvent&) {
    if (!ModeleOk()) return;
    SetOutil(kOutilDefaut);
    MettreAJourCurseur();
    m_bZoomMilieu = false;
}

void COrvaneView::OnRButtonDown(wxMouseEvent& e) {
    ActiverVolet();
    m_ptPanLibre = e.GetPosition();
    if (!ModeleOk()) return;
    if (m_nTypeVue == kVue3D) SetOutil(kPanLibre);
    else {
        m_ptDernier = e.GetPosition();
        // The flag sends a right drag through the same branch of OnMouseMove as a left one.
        m_bBoutonGaucheCapture = true;
        SetOutil(kGlisserVue);
    }
    MettreAJourCurseur();
}

void COrvaneView::OnRButtonUp(wxMouseEvent&) {
    if (!ModeleOk()) return;
    // wxWidgets does not allow a release without a capture, and a right press sets the flag
    // without taking one.
    if (m_bBoutonGaucheCapture && HasCapture()) ReleaseMouse();
    m_bBoutonGaucheCapture = false;
    SetOutil(kOutilDefaut);
    MettreAJourCurseur();
    MettreAJourToutes(3);
}

void COrvaneView::OnRButtonDblClk(wxMouseEvent& e) {
    // The menu is the menu of this pane's states.
    ActiverVolet();
    if (VHoteVues* h = Hote()) h->MenuContextuel(ClientToScreen(e.GetPosition()));
}

void COrvaneView::GlisserVue(int x, int y) {
    if (!m_pDoc) return;
    // The centre moves against the pointer so that the model follows it: 10 pixels to the right
    // shift the centre by -10.
    if (m_nTypeVue != kVue3D)
        DeplacerCentre(*m_pDoc, m_nTypeVue, m_bInverse, -(x - m_ptDernier.x), -(y - m_ptDernier.y),
                       1.0);
    m_ptDernier = wxPoint(x, y);
    MettreAJourToutes(3);
    RedessinerMaintenant();
}

void COrvaneView::GlisserSelection(int x, int y) {
    if (!m_pDoc) return;
    CEtatVue& d = *m_pDoc;
    const wxSize t = GetClientSize();
    // An eighth of the pane on each side is a scrolling margin, 100 pixels for a width of 800. The
    // view scrolls only when the pointer moves outwards there; a move back inwards leaves it
    // still.
    const int ex = t.x / 8, ey = t.y / 8;
    if ((x < ex && x < m_ptPrecedent.x) || (x > t.x - ex && x > m_ptPrecedent.x) ||
        (y < ey && y < m_ptPrecedent.y) || (y > t.y - ey && y > m_ptPrecedent.y))
        DeplacerCentre(d, m_nTypeVue, m_bInverse, x - m_ptPrecedent.x, y - m_ptPrecedent.y, 1.0);
    CDPoint v;
    if (m_nTypeVue != kVue3D) {
        const AxesEcran a = AxesPanneau(m_nTypeVue, m_bInverse);
        const double dx = x - m_ptDernier.x, dy = y - m_ptDernier.y;
        // The pixel move becomes a model vector along the pane's two axes. With droite at (1,0,0)
        // and zoom 0.5, 10 pixels to the right give (5,0,0).
        v = CDPoint((a.droite.x * dx + a.bas.x * dy) * d.zoom,
                    (a.droite.y * dx + a.bas.y * dy) * d.zoom,
                    (a.droite.z * dx + a.bas.z * dy) * d.zoom);
    }
    if (VHoteVues* h = Hote()) h->DeplacerSelection(v);
    // Both points are updated last, since the margin test and the move above need the previous
    // position.
    m_ptPrecedent = m_ptDernier = wxPoint(x, y);
    MettreAJourToutes(3);
    RedessinerMaintenant();
}

void COrvaneView::OnKeyDown(wxKeyEvent& e) {
    VHoteVues* hote = Hote();
    if (!ModeleOk() || !hote) {
        // Keys that this handler does not use are passed on with Skip; those it handles return
        // without it and go no further.
        e.Skip();
        return;
    }
    CEtatVue& d = *m_pDoc;
    const int k = e.GetKeyCode();
    const bool construction = hote->ModeConstruction();
    switch (k) {
        case WXK_F1: hote->Aide(); return;
        case WXK_UP:
            d.SetZoom(d.zoom / 1.2);
            MettreAJourToutes(1);
            RedessinerMaintenant();
            return;
        case WXK_DOWN:
            d.SetZoom(d.zoom * 1.2);
            MettreAJourToutes(1);
            RedessinerMaintenant();
            return;
        default: break;
    }
    if (e.ControlDown() && m_nTypeVue != kVue3D) {
        int h = 0, v = 0;
        // The keypad sends different codes depending on Num Lock, so both forms are accepted.
        if (k == WXK_NUMPAD4 || k == WXK_NUMPAD_LEFT) h = -1;
        else if (k == WXK_NUMPAD6 || k == WXK_NUMPAD_RIGHT) h = 1;
        else if (k == WXK_NUMPAD2 || k == WXK_NUMPAD_DOWN) v = 1;
        else if (k == WXK_NUMPAD8 || k == WXK_NUMPAD_UP) v = -1;
        if (h != 0 || v != 0) {
            // The nudge follows the pane's right axis as if it were not mirrored.
            const AxesEcran a = AxesPanneau(m_nTypeVue, false);
            // One key press moves the selection by one pixel, which is zoom units in the model.
            const CDPoint dep((a.droite.x * h + a.bas.x * v) * d.zoom,
                              (a.droite.y * h + a.bas.y * v) * d.zoom,
                              (a.droite.z * h + a.bas.z * v) * d.zoom);
            hote->DeplacerSelection(dep);
            MettreAJourToutes(1);
            RedessinerMaintenant();
            return;
        }
    }
    if (construction) {
        CrochetsPointsControle* c = Crochets();
        int code = 0;
        if (k == WXK_RETURN || k == WXK_NUMPAD_ENTER) code = 13;
        else if (k == WXK_ESCAPE) code = 27;
        else if (k == WXK_BACK) code = 8;
        else if (k == WXK_DELETE) code = 127;
        // The control point hook has first choice, and the host is asked only if the hook
        // declines. A key that neither takes continues to the Skip at the end.
        if (code != 0 && ((c && c->touche && c->touche(code)) || hote->ToucheConstruction(code))) {
            MettreAJourToutes(3);
            RedessinerMaintenant();
            return;
        }
        // The modifier's cursor replaces the default tool only, so an armed ruler or zoom window
        // stays in place.
        if ((k == WXK_SHIFT || k == WXK_CONTROL) && Outil() == kOutilDefaut) {
            SetOutil(k == WXK_SHIFT ? kShift : kCtrl);
            MettreAJourCurseur();
        }
    }
    e.Skip();
}

void COrvaneView::OnKeyUp(wxKeyEvent& e) {
    VHoteVues* hote = Hote();
    if (hote && ModeleOk() && hote->ModeConstruction() &&
        (e.GetKeyCode() == WXK_SHIFT || e.GetKeyCode() == WXK_CONTROL)) {
        SetOutil(kOutilDefaut);
        MettreAJourCurseur();
    }
    // The release is passed on in each case, even after the cursor has been reset.
    e.Skip();
}
