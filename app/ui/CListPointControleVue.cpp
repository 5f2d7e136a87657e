// The control items in the views: drawn in immediate mode into the current pane (green, red when
// selected, yellow for previews), named for the view's picking pass, and the view's clicks and
// picks turned into selections, new items and a picked point for the view to turn about.

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include <wx/toplevel.h>

#include "app/COrvaneDoc.h"
#include "app/CListPointControle.h"
#include "app/ui/CListPointControleVue.h"
#include "app/ui/CMainFrame.h"
#include "controls/ui/CMyStatusBar.h"
#include "view3d/ui/CGroupeVues.h"
#include "view3d/ui/COrvaneView.h"
#include "view3d/ui/VHoteVues.h"

namespace {

// Draws the control items with immediate-mode OpenGL and turns view clicks, picks and keys into
// changes of the control-item list. The hooks set up at the end look up the active document's list
// on each call. When a click or pick succeeds, they run Conclure, which copies the picked point
// and the extent into the view state and then redraws the panes. Drawing and picking share one
// numbering, negative names running through points, segments and faces in turn, so the order of
// drawing in Dessiner is part of the contract. Two function-local statics hold what the whole
// program shares: the reader of the point under the cursor and the flag for the depth render.
constexpr double kPi = 3.14159265358979323846;

bool Egaux(const CDPoint& a, const CDPoint& b) { return a == b; }

// Points from b towards a. Callers rule out equal points first, since a zero vector has no
// direction.
Vecteur Unitaire(const CDPoint& a, const CDPoint& b) {
    Vecteur v(a.x - b.x, a.y - b.y, a.z - b.z);
    v.Normaliser();
    return v;
}

// The frame, its document and its active view; false when one is missing.
struct Contexte {
    CMainFrame* cadre = nullptr;
    COrvaneDoc* document = nullptr;
    COrvaneView* vue = nullptr;
};

// On false the structure may be partly filled, for instance a frame without a view, so callers use
// it only after true.
bool LireContexte(Contexte& c) {
    c.cadre = CadrePointsControle();
    if (!c.cadre) return false;
    c.document = c.cadre->GetActiveDocument();
    c.vue = c.cadre->GetVueActive();
    return c.document && c.vue;
}

// Returned by reference so that DefinirPointSousCurseur can assign it. The static is built empty
// on first use, which TraiterClicVue tests for.
std::function<bool(COrvaneView&, CDPoint&)>& SourcePointSousCurseur() {
    static std::function<bool(COrvaneView&, CDPoint&)> f;
    return f;
}

}  // namespace

// The first main frame not being deleted wins. While the frame closes the result is therefore
// null, and callers must test it.
CMainFrame* CadrePointsControle() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* cadre = dynamic_cast<CMainFrame*>(w); cadre && !cadre->IsBeingDeleted())
            return cadre;
    return nullptr;
}

// One source serves all views; a later call replaces the earlier one.
void DefinirPointSousCurseur(std::function<bool(COrvaneView&, CDPoint&)> source) {
    SourcePointSousCurseur() = std::move(source);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CListPointControle::ProjeterEcran(const CDPoint& p, int& x, int& y, int& z) {
    // The matrices and viewport are read from the current OpenGL context, so that context must be
    // the view's and still hold the model's matrices. The resulting y counts upwards from the
    // bottom, unlike mouse coordinates.
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    GLdouble fx = 0, fy = 0, fz = 0;
    gluProject(p.x, p.y, p.z, mv, pr, vp, &fx, &fy, &fz);
    // Converting NaN or an out-of-range double to int is undefined in C++, so NaN becomes 0 and
    // huge values stop at the int limits. Others lose their fraction: 12.9 gives 12.
    auto borner = [](double v) {
        if (std::isnan(v)) return 0;
        if (v >= 2147483647.0) return INT_MAX;
        if (v <= -2147483648.0) return INT_MIN;
        return static_cast<int>(v);
    };
    x = borner(fx);
    y = borner(fy);
    z = borner(fz);
}

void CListPointControle::DessinerPoint(const CPointControle& p, int nom, double echelle,
                                       bool modeSelection) {
    if (!p.montre) return;
    // The name is loaded before the geometry so that hits carry it. A negative name wraps in the
    // unsigned type (-1 becomes 4294967295) and reads back as -1 when turned into an int again.
    glLoadName(static_cast<GLuint>(nom));
    glPushMatrix();
    glTranslated(p.position.x, p.position.y, p.position.z);
    glColor4d(0, 1, 0, 0.6);
    // Half length of the axis arms: with echelle 2 it is 10, or 13 for a preview.
    float c = static_cast<float>(5 * echelle);
    if (p.apercu) {
        glColor4d(1, 1, 0, 0.5);
        glLineWidth(2);
        glPointSize(3);
        c *= 1.3f;
    } else {
        glLineWidth(1.5f);
        glPointSize(8);
    }
    // Set after both branches to override their sizes. In the depth render the larger point covers
    // more pixels around the cursor.
    if (modeSelection) glPointSize(15);
    if (!(p.apercu && modeSelection)) {
        // At echelle 1, c is 5 and e about 3.54, so the four diagonals reach about 6.1 from the
        // centre and the three axes 5.
        const float e = c / std::sqrt(2.0f);
        glBegin(GL_LINES);
        glVertex3f(-e, -e, -e);
        glVertex3f(e, e, e);
        glVertex3f(-e, e, -e);
        glVertex3f(e, -e, e);
        glVertex3f(e, -e, -e);
        glVertex3f(-e, e, e);
        glVertex3f(-e, -e, e);
        glVertex3f(e, e, -e);
        glVertex3f(-c, 0, 0);
        glVertex3f(c, 0, 0);
        glVertex3f(0, -c, 0);
        glVertex3f(0, c, 0);
        glVertex3f(0, 0, -c);
        glVertex3f(0, 0, c);
        glEnd();
        glEnable(GL_POINT_SMOOTH);
        glBegin(GL_POINTS);
        glVertex3f(0, 0, 0);
        glEnd();
        glDisable(GL_POINT_SMOOTH);
    }
    // Width and size are not part of the matrix stack, so they go back to 1 by hand.
    glPointSize(1);
    glLineWidth(1);
    glPopMatrix();
}

void CListPointControle::DessinerSegment(double echelle, int j, bool apercu, bool selectionne,
                                         bool selectionEnAttente) {
    // A preview is never shown as selected; that combination draws nothing.
    if (apercu && selectionne) return;
    // The ends of a preview segment index the preview points, not the real ones, so the two lists
    // must be switched together.
    const auto& liste = apercu ? pointsApercu : points;
    const CSegmentControle& s =
        apercu ? segmentsApercu[static_cast<size_t>(j)] : segments[static_cast<size_t>(j)];
    const CDPoint p = liste[static_cast<size_t>(s.debut)].position,
                  q = liste[static_cast<size_t>(s.fin)].position;
    // Coinciding ends give no direction to extend the line along.
    if (Egaux(p, q)) return;
    // The vector runs from q towards p and pushes both ends outwards, so the segment looks like an
    // endless line. With p at x = 0, q at x = 10 and echelle 1, the line goes from -10000 to
    // 10010.
    const Vecteur u = Unitaire(p, q) * (10000 * echelle);
    if (apercu) {
        glColor4d(1, 1, 0, 0.4);
        glLineWidth(1.5f);
    } else if (selectionne) {
        glColor4d(1, 0, 0, 0.6);
        glLineWidth(2);
    } else {
        glColor4d(0, 1, 0, 0.6);
        // Unselected segments double in width while the view waits for a selection; selected and
        // preview ones keep theirs.
        glLineWidth(selectionEnAttente ? 4.0f : 2.0f);
    }
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    glVertex3d(p.x + u.x, p.y + u.y, p.z + u.z);
    glVertex3d(q.x - u.x, q.y - u.y, q.z - u.z);
    glEnd();
    glLineWidth(1);
}

void CListPointControle::DessinerFace(double echelle, int k, bool apercu, bool selectionne) {
    if (apercu && selectionne) return;
    const auto& liste = apercu ? pointsApercu : points;
    const CFaceControle& f =
        apercu ? facesApercu[static_cast<size_t>(k)] : faces[static_cast<size_t>(k)];
    const CDPoint a = liste[static_cast<size_t>(f.a)].position,
                  b = liste[static_cast<size_t>(f.b)].position,
                  c = liste[static_cast<size_t>(f.c)].position;
    // A face needs three distinct points, and the unit vectors below need non-zero lengths.
    if (Egaux(a, b) || Egaux(a, c) || Egaux(b, c)) return;
    // Cosine of the angle at a. At 1 or -1 the three points lie on one line and define no plane,
    // so nothing is drawn.
    const double cosinus = Unitaire(b, a).ProduitScalaire(Unitaire(c, a));
    if (cosinus == 1.0 || cosinus == -1.0) return;
    const Vecteur n = Vecteur::NormaleUnitaire(a, b, c);
    // The disc is made in the xy plane and turned so that +z falls on the normal. For n = (1, 0,
    // 0) the angle is 90 degrees and the axis (0, 1, 0). Clamping keeps a rounding excess such as
    // 1.0000000002 from making acos return NaN.
    const double angle = std::acos(std::clamp(n.z, -1.0, 1.0)) * 180.0 / kPi;
    Vecteur axe = Vecteur(0, 0, 1).ProduitVectoriel(n);
    if (axe.Norme() < 1e-12)
        axe = Vecteur(1, 0, 0);  // along -z: a half turn about x (along +z the angle is 0)
    if (selectionne) glColor4d(1, 0, 0, 0.3);
    else glColor4d(0, 1, 0, 0.3);
    // Comes after the selection colours so that the preview's yellow replaces them.
    if (apercu) {
        glColor4d(1, 1, 0, 0.2);
        glLineWidth(1.3f);
    }
    glEnable(GL_LINE_SMOOTH);
    glPushMatrix();
    glTranslated(a.x, a.y, a.z);
    glRotated(angle, axe.x, axe.y, axe.z);
    // The disc is centred on the first point and its radius depends on the scale alone; b and c
    // only set the tilt.
    const double r = 150 * echelle;
    // If no quadric can be allocated, the fill is skipped and the rim below is still drawn.
    if (GLUquadric* q = gluNewQuadric()) {
        gluQuadricDrawStyle(q, GLU_FILL);
        gluDisk(q, 0, r, 40, 1);
        gluDeleteQuadric(q);
    }
    glLineWidth(apercu ? 1.3f : 2.5f);
    glBegin(GL_LINE_STRIP);
    glVertex3d(0, r, 0);
    // The limit goes slightly past a full turn so that steps of 0.01 close the ring despite not
    // dividing it evenly.
    for (double t = 0; t <= 2 * kPi + 0.02; t += 0.01)
        glVertex3d(r * std::sin(t), r * std::cos(t), 0);
    glEnd();
    glLineWidth(1);
    glPopMatrix();
}

// Names follow the drawing order. With 3 points and 2 segments, the points are -1 to -3, the
// segments -4 and -5, and the faces start at -6. Code that decodes a pick must use the same
// counts, which the compter hook supplies.
void CListPointControle::Dessiner(double echelle, bool modeSelection) {
    bool enAttente = false;
    if (CMainFrame* cadre = CadrePointsControle())
        if (COrvaneView* v = cadre->GetVueActive()) enAttente = v->m_bSelectionEnAttente;
    const int nP = nbPoints, nS = nbSegments;
    for (int i = 0; i < nP; ++i)
        DessinerPoint(points[static_cast<size_t>(i)], -1 - i, echelle, modeSelection);
    // Previews are left out of selection renders because they have no name of their own: -1
    // belongs to the first point.
    if (!modeSelection)
        for (const CPointControle& p : pointsApercu) DessinerPoint(p, -1, echelle, false);
    for (int j = 0; j < nS; ++j) {
        const bool choisi = PositionSelectionSegment(j) >= 0;
        // A segment marked pourSelection loads no name, so the one loaded before it stays in
        // force. Its number remains reserved, and later names do not shift.
        if (!segments[static_cast<size_t>(j)].pourSelection)
            glLoadName(static_cast<GLuint>(-1 - nP - j));
        DessinerSegment(echelle, j, false, choisi, enAttente);
    }
    if (!modeSelection)
        for (size_t j = 0; j < segmentsApercu.size(); ++j)
            DessinerSegment(echelle, static_cast<int>(j), true, false, false);
    for (int k = 0; k < nbFaces; ++k) {
        const bool choisi =
            std::find(selectionFaces.begin(), selectionFaces.end(), k) != selectionFaces.end();
        glLoadName(static_cast<GLuint>(-1 - nP - nS - k));
        DessinerFace(echelle, k, false, choisi);
    }
    if (!modeSelection)
        for (size_t k = 0; k < facesApercu.size(); ++k)
            DessinerFace(echelle, static_cast<int>(k), true, false);
    // What the scene draws next is no control item.
    GLint pile = 0;
    // Loading a name on an empty stack is an OpenGL error, hence the depth test.
    glGetIntegerv(GL_NAME_STACK_DEPTH, &pile);
    if (pile > 0) glLoadName(0);
}

// Markers are drawn in window pixels, so they keep their size at any zoom. The caller passes the
// viewport's lower edge as haut and its upper edge as bas, which makes y grow upwards as in
// ProjeterEcran.
void CListPointControle::DessinerSelection(int gauche, int haut, int droite, int bas) {
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int32_t e : selectionPoints) {
        // Indices that no longer match a point are skipped.
        if (e < 0 || e >= nbPoints) continue;
        int x = 0, y = 0, z = 0;
        // Must come before the matrices are replaced, since the projection reads the current ones.
        // They are popped at the end of each pass so that the next point is projected with the
        // model's matrices again.
        ProjeterEcran(points[static_cast<size_t>(e)].position, x, y, z);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(gauche, droite, haut, bas, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glTranslated(x, y, 0);
        glColor3d(1, 0, 0);
        glLineWidth(2);
        glBegin(GL_LINE_LOOP);
        glVertex2d(0, 7);
        glVertex2d(-7, 0);
        glVertex2d(0, -7);
        glVertex2d(7, 0);
        glEnd();
        glBegin(GL_LINES);
        // Diagonal directions of the four ticks, each from 4 to 10 pixels on both axes. The
        // diamond crosses the diagonals at 3.5, so the ticks start just outside it.
        const int ticks[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        for (const auto& t : ticks) {
            glVertex2d(4 * t[0], 4 * t[1]);
            glVertex2d(10 * t[0], 10 * t[1]);
        }
        glEnd();
        glLineWidth(1);
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    // These are fixed values, not the state found on entry; the dessiner hook restores that with
    // glPopAttrib.
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

// ---------------------------------------------------------------------------------------------
// Status bar and picks

void CListPointControle::AfficherInfosSelection() {
    CMainFrame* cadre = CadrePointsControle();
    CMyStatusBar* barre = cadre ? cadre->BarreEtat() : nullptr;
    if (!barre) return;
    // Each pane is written only when its kind of selection exists; otherwise its previous text
    // stays.
    if (nbPointsSelectionnes > 0) {
        const std::string d = TexteDistance();
        barre->SetStyleVolet(3, 0x100001);
        barre->SetTexteVolet(3, d, d);
    }
    const std::string texte = TexteInfosSelection();
    if (nbPointsSelectionnes > 0 || nbSegmentsSelectionnes > 0 || nbFacesSelectionnees > 0) {
        barre->SetStyleVolet(0, 0x100000);
        barre->SetTexteVolet(0, texte, texte);
    }
    barre->Refresh(false);
}

// One name goes through SelectionnerNom, several through SelectionnerListeNoms, which may succeed
// without a picked point and reports that in trouve. On false neither the status bar nor the bars
// are refreshed.
bool CListPointControle::TraiterSelectionVue(const std::vector<int>& noms, bool ctrl, bool shift) {
    Contexte c;
    if (!LireContexte(c) || noms.empty()) return false;
    const int mode = c.document->m_nModeOutil;
    CDPoint pique;
    if (noms.size() == 1) {
        if (!SelectionnerNom(noms.front(), mode, ctrl, shift, pique)) return false;
        c.document->DefinirPointPique(pique);
    } else {
        bool trouve = false;
        if (!SelectionnerListeNoms(noms, mode, ctrl, shift, pique, trouve)) return false;
        if (trouve) c.document->DefinirPointPique(pique);
    }
    AfficherInfosSelection();
    ActualiserBarres(mode, c.document->m_bRepereTravail);
    return true;
}

// Unlike TraiterSelectionVue, it sends even a single name through the list path and leaves the
// status bar and the bars alone.
bool CListPointControle::SelectionnerNoms(const std::vector<int>& noms, bool ctrl, bool shift) {
    Contexte c;
    if (!LireContexte(c)) return false;
    CDPoint pique;
    bool trouve = false;
    if (!SelectionnerListeNoms(noms, c.document->m_nModeOutil, ctrl, shift, pique, trouve))
        return false;
    if (trouve) c.document->DefinirPointPique(pique);
    return true;
}

bool CListPointControle::TraiterClicVue(int nom) {
    Contexte c;
    if (!LireContexte(c) || !c.vue->GetEtatVue()) return false;
    // -1 stands for no creation bar.
    const int type = barres.creation ? barres.creation->TypeSelection() : -1;
    COrvaneView& vue = *c.vue;
    // Passed as a function because reading the point renders the scene twice; that cost arises
    // only if ClicNom asks. It answers false while no source is installed.
    auto sousCurseur = [&vue](CDPoint& p) {
        const auto& source = SourcePointSousCurseur();
        return source && source(vue, p);
    };
    CDPoint L;
    if (!ClicNom(nom, c.document->m_nModeOutil, type, c.vue->GetEtatVue()->centreRotation,
                 sousCurseur, L))
        return false;
    c.document->DefinirPointPique(L);
    return true;
}

bool CListPointControle::SelectionnerSegmentClic(const CDPoint& a, const CDPoint& b, bool ctrl,
                                                 bool shift) {
    Contexte c;
    if (!LireContexte(c)) return false;
    // ProjeterEcran reads the current context, so the view's own must be made current first.
    c.vue->ActiverContexte();
    int x = 0, y = 0, z = 0;
    ProjeterEcran(a, x, y, z);
    const CDPoint ecranA(x, y, 0);
    ProjeterEcran(b, x, y, z);
    const CDPoint ecranB(x, y, 0);
    const wxSize taille = c.vue->GetClientSize();
    // Mouse y counts from the top and projected y from the bottom: in a window 600 high, a click
    // at y = 100 becomes 500.
    const CDPoint clic(c.vue->m_ptClic.x, taille.y - c.vue->m_ptClic.y, 0);
    const bool aretes = barres.creation && barres.creation->AretesCommeSegments();
    const int mode = c.document->m_nModeOutil;
    if (!SelectionnerAreteFenetre(a, b, ecranA, ecranB, clic, mode, aretes, ctrl, shift))
        return false;
    AfficherInfosSelection();
    ActualiserBarres(mode, c.document->m_bRepereTravail);
    return true;
}

void CListPointControle::AjouterDepuisClic(const CDPoint& p, const Vecteur& n) {
    if (!CadrePointsControle() || !barres.creation) return;
    AjouterDepuisClicType(p, n, barres.creation->TypeSelection());
}

// ---------------------------------------------------------------------------------------------
// The panes' hooks

namespace {

// Looked up at each use rather than kept, so the hooks follow a change of active document. Null
// without a document or list.
CListPointControle* Liste(CMainFrame& cadre) {
    COrvaneDoc* d = cadre.GetActiveDocument();
    return d ? d->m_pPointsControle.get() : nullptr;
}

// After a click that changed the control items: a new picked point becomes the point the views
// turn about, and every pane is redrawn.
void Conclure(CMainFrame& cadre) {
    COrvaneDoc* d = cadre.GetActiveDocument();
    if (!d) return;
    if (d->m_bNouveauPointPique) {
        // Cleared once used, so that a later click without a new pick does not turn the views back
        // to this point.
        d->m_bNouveauPointPique = false;
        d->EtatVue().pointCourant = d->m_pointPique;
        d->EtatVue().demandeRecentrage = true;
    }
    // The view state must have the new extent before the redraw below.
    if (CListPointControle* l = d->m_pPointsControle.get()) {
        d->EtatVue().pointsControlePresents = l->nbPoints > 0;
        d->EtatVue().etenduePointsControle = l->etendue;
    }
    cadre.MettreAJourVues(0);
}

// Set for the render in which the control items write depth (the point under the cursor).
bool& ProfondeurPoints() {
    // Raised and lowered around one render by the cursor-point source below, and read by the
    // dessiner hook.
    static bool ecrire = false;
    return ecrire;
}

double Echelle(CMainFrame& cadre) {
    COrvaneDoc* d = cadre.GetActiveDocument();
    return d ? d->EtatVue().zoom : 1.0;
}

}  // namespace

void LierPointsControle(CGroupeVues& groupe, CMainFrame& cadre) {
    CrochetsPointsControle& k = groupe.pointsControle;
    // The hooks keep this bare pointer, so the frame must outlive every call made through them.
    CMainFrame* f = &cadre;
    k.compter = [f](int& p, int& s) {
        CListPointControle* l = Liste(*f);
        p = l ? l->nbPoints : 0;
        s = l ? l->nbSegments : 0;
    };
    k.traiterSelectionVue = [f](const std::vector<int>& noms, bool ctrl, bool shift) {
        CListPointControle* l = Liste(*f);
        if (!l || !l->TraiterSelectionVue(noms, ctrl, shift)) return false;
        Conclure(*f);
        return true;
    };
    k.traiterClicVue = [f](int nom) {
        CListPointControle* l = Liste(*f);
        if (!l || !l->TraiterClicVue(nom)) return false;
        Conclure(*f);
        return true;
    };
    k.pointerComposant = [f](int arete, CComposant* c, CDPoint& p1, CDPoint& p2) {
        CListPointControle* l = Liste(*f);
        if (!l) return false;
        // Points may be added even when the call returns false, so the count, not the result,
        // decides whether to redraw.
        const int avant = l->nbPoints;
        const bool ok = l->PointerComposant(arete, p1, p2, c);
        if (l->nbPoints != avant) Conclure(*f);  // a curved primitive offered its points
        return ok;
    };
    k.selectionnerSegmentClic = [f](const CDPoint& a, const CDPoint& b, bool ctrl, bool shift) {
        CListPointControle* l = Liste(*f);
        if (!l || !l->SelectionnerSegmentClic(a, b, ctrl, shift)) return false;
        Conclure(*f);
        return true;
    };
    k.choixSelectionPoint = [f] {
        CListPointControle* l = Liste(*f);
        return l && l->barres.creation ? l->barres.creation->TypeSelection() : -1;
    };
    k.ajouterPoint = [f](const CDPoint& p) {
        // Does not go through Conclure, unlike ajouterDepuisClic.
        if (CListPointControle* l = Liste(*f)) l->AjouterPoint(p, true);
    };
    k.positionPoint = [f](int i, CDPoint& p) {
        CListPointControle* l = Liste(*f);
        if (!l || i < 0 || i >= l->nbPoints) return false;
        p = l->points[static_cast<size_t>(i)].position;
        return true;
    };
    k.ajouterDepuisClic = [f](const CDPoint& p, const CDPoint& n) {
        if (CListPointControle* l = Liste(*f)) {
            // Selections are emptied before the new item is added, so the old ones do not mix with
            // it.
            l->NettoyerSelections();
            l->AjouterDepuisClic(p, Vecteur(n));
            Conclure(*f);
        }
    };
    k.dessiner = [f] {
        CListPointControle* l = Liste(*f);
        if (!l) return;
        GLint mode = GL_RENDER;
        glGetIntegerv(GL_RENDER_MODE, &mode);
        // The depth render counts as a selection render too: no previews, larger points, no
        // markers.
        const bool selection = mode == GL_SELECT || ProfondeurPoints();
        // Covers the blending, depth test, lighting, colour, width and point size changed below,
        // including what DessinerSelection leaves switched on.
        glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_LINE_BIT |
                     GL_POINT_BIT);
        glDisable(GL_LIGHTING);
        // OpenGL writes no depth while the depth test is off, so the depth render needs it on. A
        // normal render switches it off to show the items through the model, and a GL_SELECT pass
        // keeps the caller's setting.
        if (ProfondeurPoints()) glEnable(GL_DEPTH_TEST);
        else if (!selection) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDisable(GL_DEPTH_TEST);
        }
        l->Dessiner(Echelle(*f), selection);
        if (!selection) {
            GLint vp[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, vp);
            l->DessinerSelection(vp[0], vp[1], vp[0] + vp[2], vp[1] + vp[3]);
        }
        glPopAttrib();
    };
    k.dessinerSelection = [f] {
        CListPointControle* l = Liste(*f);
        if (!l) return;
        glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT);
        glDisable(GL_LIGHTING);
        // Draws in selection mode whatever the render mode, without previews or the pixel markers.
        l->Dessiner(Echelle(*f), true);
        glPopAttrib();
    };
    DefinirPointSousCurseur([](COrvaneView& v, CDPoint& p) {
        if (!v.ActiverContexte()) return false;
        // Converts to physical pixels: 800 by 600 at a scale of 1.5 gives 1200 by 900.
        const wxSize t = v.GetClientSize() * v.GetContentScaleFactor();
        ProfondeurPoints() = true;
        v.AjusterVue(t.x, t.y);
        v.DessinerScene(false, 0);
        const bool trouve = v.PointSousCurseur(v.m_ptClic.x, v.m_ptClic.y, &p, nullptr);
        // Must be lowered before the second render, which puts the normal picture back in place of
        // the depth one.
        ProfondeurPoints() = false;
        v.AjusterVue(t.x, t.y);
        v.DessinerScene(false, 0);
        return trouve;
    });
    k.touche = [f](int code) {
        CListPointControle* l = Liste(*f);
        if (!l) return false;
        if (code == 27) l->Deselectionner(0);
        else if (code == 8 || code == 127) l->SupprimerSelection();
        else if (code == 13) {
            // Enter is reported as not handled unless the creation bar is open.
            if (!l->barres.creation || !l->barres.creation->Deployee()) return false;
            l->barres.creation->Valider();
        } else return false;
        // The creation page previews again from what is left selected.
        if (code != 13 && l->barres.creation && l->barres.creation->Deployee())
            l->barres.creation->ActualiserPage();
        if (code != 13 && l->barres.construction && l->barres.construction->Deployee())
            l->barres.construction->ActualiserPage();
        Conclure(*f);
        return true;
    };
}
