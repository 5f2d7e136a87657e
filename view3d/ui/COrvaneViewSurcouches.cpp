// What other subsystems leave in the view state for display, drawn in model coordinates over
// the model: sector rays and faces, Monte Carlo tracks, radiation-protection sets, the clipping
// plane's outline, the overlap solid and the construction aids.
#include "view3d/ui/COrvaneView.h"

#include <algorithm>
#include <cmath>

#include <GL/gl.h>
#include <GL/glu.h>

#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/ParametresDessin.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "view3d/Annotations.h"
#include "view3d/CEtatVue.h"
#include "view3d/ui/CBitmapFont.h"
#include "view3d/ui/CGroupeVues.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// One NaN or infinite coordinate is enough to fail, so a caller can drop the whole point before it
// reaches GL.
bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool Fini(const CPosition& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Selection names are the 32-bit pattern of a signed number.
void Nom(int64_t n) { glLoadName(static_cast<GLuint>(static_cast<int32_t>(n))); }

// The half-length of the arms is o, so an arm spans 2 * o. Colour and selection name are whatever
// the caller has set.
void Croix(const CPosition& p, double o) {
    glBegin(GL_LINES);
    glVertex3d(p.x - o, p.y, p.z), glVertex3d(p.x + o, p.y, p.z);
    glVertex3d(p.x, p.y - o, p.z), glVertex3d(p.x, p.y + o, p.z);
    glVertex3d(p.x, p.y, p.z - o), glVertex3d(p.x, p.y, p.z + o);
    glEnd();
}

// Here h is half the edge. The bits of a corner number choose the signs: 4 for x, 2 for y, 1 for
// z, so corner 5 is (+h, -h, +h). Corners run counterclockwise seen from outside, in agreement
// with the normals; keep both tables in the same face order.
void Cube(const CDPoint& c, double h) {
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    static const double normales[6][3] = {{-1, 0, 0}, {1, 0, 0},  {0, -1, 0},
                                          {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
    glBegin(GL_QUADS);
    for (int f = 0; f < 6; ++f) {
        glNormal3dv(normales[f]);
        for (int k : faces[f])
            glVertex3d(c.x + ((k & 4) ? h : -h), c.y + ((k & 2) ? h : -h),
                       c.z + ((k & 1) ? h : -h));
    }
    glEnd();
}

// A null vector, or one whose length is NaN, fails the n > 0 test and gives a default point
// instead of a division by zero. Callers with a possibly null vector check it with NonNul.
CDPoint Unitaire(const CDPoint& v) {
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? CDPoint(v.x / n, v.y / n, v.z / n) : CDPoint();
}
bool NonNul(const CDPoint& v) { return v.x != 0 || v.y != 0 || v.z != 0; }
// Computes a + s * b; a negative s steps back from a along b.
CDPoint Plus(const CDPoint& a, const CDPoint& b, double s = 1) {
    return CDPoint(a.x + s * b.x, a.y + s * b.y, a.z + s * b.z);
}

void Ligne(const CDPoint& a, const CDPoint& b) {
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z);
    glVertex3d(b.x, b.y, b.z);
    glEnd();
}

void Point(const CDPoint& a) {
    glPointSize(5);
    glBegin(GL_POINTS);
    glVertex3d(a.x, a.y, a.z);
    glEnd();
    glPointSize(1);
}

// The rotation that takes +Z onto the direction, applied to the current matrix.
void Tourner(const CDPoint& direction) {
    double angle = 0;
    CDPoint axe;
    RotationVersDirection(direction, angle, axe);
    if (angle != 0) glRotated(angle, axe.x, axe.y, axe.z);
}
// The construction aids draw over the model, smoothed and blended, without lighting.
void DebutAides() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
// Sets fixed values rather than those found on entry: depth test and lighting end up on, smoothing
// and blending off, width 1. Stipple is not covered, so a method that enables it must disable it
// itself.
void FinAides() {
    glLineWidth(1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
}
}  // namespace

// The base of the cone sits at the given point and its tip lies longueur further along the
// direction, whose own length does not matter. A non-finite base or null direction draws nothing.
// Colour and lighting come from the current state.
void COrvaneView::DessinerFleche(const CDPoint& base, const CDPoint& direction, double rayon,
                                 double longueur) {
    if (!Fini(base) || !NonNul(direction)) return;
    GLUquadric* q = gluNewQuadric();
    gluQuadricDrawStyle(q, GLU_FILL);
    glPushMatrix();
    glTranslated(base.x, base.y, base.z);
    Tourner(Unitaire(direction));
    // GLU builds the cylinder along +Z from the origin, which is why the translation and rotation
    // come first; the zero top radius makes it a cone.
    gluCylinder(q, rayon, 0, longueur, 20, 2);
    glPopMatrix();
    gluDeleteQuadric(q);
}

// The three axes of length L from the current origin with their cones, in (k, 0, 0, a),
// (0, k, 0, a) and (0, 0, k, a).
void COrvaneView::DessinerTroisAxes(double L, double alpha, double k) {
    // The cones start where the lines end, so an axis reaches 1.1 * L in all: L = 220 gives a cone
    // of radius 10 and length 22 with its tip at 242.
    const double rayon = L / 22, longueur = L / 10;
    const CDPoint axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        glColor4d(i == 0 ? k : 0, i == 1 ? k : 0, i == 2 ? k : 0, alpha);
        const CDPoint bout(axes[i].x * L, axes[i].y * L, axes[i].z * L);
        Ligne(CDPoint(), bout);
        DessinerFleche(bout, axes[i], rayon, longueur);
    }
}

void COrvaneView::DessinerResultatsSecteurs() {
    const AffichageSecteurs& s = m_pDoc->secteurs;
    glDisable(GL_LIGHTING);
    GLfloat largeur = 1;
    // The width found on entry serves for the ordinary rays and is put back after the box.
    glGetFloatv(GL_LINE_WIDTH, &largeur);
    // The three lists are filled together; a shorter one bounds what is drawn.
    const size_t n = std::min({s.extremites.size(), s.numeros.size(), s.couleurs.size()});
    // A non-finite detector position suppresses the rays only; the box and the faces are still
    // drawn.
    if (Fini(s.detecteur))
        for (size_t i = 0; i < n; ++i) {
            if (!Fini(s.extremites[i])) continue;
            const auto& c = s.couleurs[i];
            glColor3d(c[0] / 255.0, c[1] / 255.0, c[2] / 255.0);
            // The complement maps n to -n - 1, so number 0 becomes -1 and 4 becomes -5:
            // non-negative numbers give strictly negative names, and 0 stays distinct. The name
            // must be loaded before Ligne opens its glBegin, where GL does not allow glLoadName.
            Nom(~static_cast<int64_t>(s.numeros[i]));
            glLineWidth(s.numeros[i] == m_nRayonEnEvidence ? 3.0f : largeur);
            Ligne(s.detecteur, s.extremites[i]);
            glLineWidth(1);
        }
    if (s.boiteVue && Fini(s.centreBoite)) {
        // The box's twelve edges, white, stippled, 2.2 wide.
        glColor3d(1, 1, 1);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(3, 0xDDDD);
        glLineWidth(2.2f);
        const double h[3] = {s.tailleBoite[0] / 2, s.tailleBoite[1] / 2, s.tailleBoite[2] / 2};
        const CDPoint& c = s.centreBoite;
        // Bit 1 selects the x side, 2 the y side and 4 the z side, the reverse of the numbering in
        // Cube. Corner 5 is (+x, -y, +z) from the centre.
        const auto coin = [&](int i) {
            return CDPoint(c.x + ((i & 1) ? h[0] : -h[0]), c.y + ((i & 2) ? h[1] : -h[1]),
                           c.z + ((i & 4) ? h[2] : -h[2]));
        };
        // Joining a corner only to those with one more bit set yields each edge once: corner 1
        // gives 1-3 and 1-5, while 0-1 was already drawn from corner 0.
        for (int i = 0; i < 8; ++i)
            for (int bit : {1, 2, 4})
                if (!(i & bit)) Ligne(coin(i), coin(i | bit));
        glLineWidth(largeur);
        glDisable(GL_LINE_STIPPLE);
    }
    for (const CQuadrilatere& f : s.faces) {
        if (!Fini(f.A) || !Fini(f.B) || !Fini(f.C) || !Fini(f.D)) continue;
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        f.Dessiner();
        glDisable(GL_BLEND);
    }
    glEnable(GL_LIGHTING);
}

// A track of n points gives n - 1 segments and, when points are shown, n crosses. Points are named
// from -1000000 downwards and segments from -1000000000 downwards, with counters that run on
// across tracks. Tracks of 3 and 2 points use point names -1000000 to -1000004 and segment names
// -1000000000 to -1000000002. Code that decodes a selection depends on this order.
void COrvaneView::DessinerTrajectoires() {
    const AffichageTraces& t = m_pDoc->traces;
    glPushMatrix();
    glDisable(GL_LIGHTING);
    int64_t m = 0, s = 0;
    for (const CPositionTab& trace : t.traces) {
        const int n = trace.GetSize();
        if (n == 0) continue;
        // Half-size of the next cross. The first point of a track uses this small value; later
        // ones take 1 % of the last drawable segment's length, capped at 0.2: length 5 gives 0.05,
        // length 50 gives 0.2.
        double o = 0.002;
        glColor3d(0, 1, 0);
        const auto couleur = CouleurTrace(trace.entier1, trace.entier2);
        for (int j = 0; j + 1 < n; ++j) {
            const CPosition& a = trace[j];
            const CPosition& b = trace[j + 1];
            // Names keep their rank even where a point cannot be drawn.
            if (t.pointsVus) {
                // The counter advances before the finiteness test, but only while points are
                // shown; segment ranks do not depend on that option.
                Nom(-1000000 - m++);
                if (Fini(a)) Croix(a, o);
            }
            glColor3d(couleur[0], couleur[1], couleur[2]);
            Nom(-1000000000 - s++);
            if (Fini(a) && Fini(b)) {
                glBegin(GL_LINES);
                glVertex3d(a.x, a.y, a.z);
                glVertex3d(b.x, b.y, b.z);
                glEnd();
                const double l = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) +
                                           (b.z - a.z) * (b.z - a.z));
                o = std::min(0.01 * l, 0.2);
            }
            // Prepares the colour of the next cross: the first point is green, the intermediate
            // ones red, and the last is set to yellow after the loop.
            glColor3d(1, 0, 0);
        }
        if (t.pointsVus) {
            Nom(-1000000 - m++);
            // A lone point is both start and end; it keeps the green of a start.
            if (n == 1) glColor3d(0, 1, 0);
            else glColor3d(1, 1, 0);
            if (Fini(trace[n - 1])) Croix(trace[n - 1], o);
        }
    }
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void COrvaneView::DessinerPointsRadioprotection() {
    static const double couleurs[5][3] = {{1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 1, 0}, {1, 0.6, 0}};
    glDisable(GL_LIGHTING);
    for (size_t l = 0; l < 5; ++l) {
        glColor3dv(couleurs[l]);
        // The half-edge is 20, so the cubes measure 40 model units a side whatever the zoom.
        // Lighting is off, so the plain colour of the list shows and the normals have no effect.
        for (const CDPoint& p : m_pDoc->radioprotection.points[l])
            if (Fini(p)) Cube(p, 20);
    }
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerContoursRadioprotection() {
    static const double couleurs[4][3] = {
        {0.9, 0.1, 0.1}, {0.1, 0.1, 0.9}, {0.1, 0.9, 0.1}, {0.9, 0.6, 0.1}};
    static const double decalages[4] = {0.5, 1, 1.5, 1.5};
    glDisable(GL_LIGHTING);
    for (size_t l = 0; l < 4; ++l) {
        glColor3dv(couleurs[l]);
        // Each line is drawn twice, shifted by the same amount on all three axes, once each way.
        // In list 1 the shift is 1, so (10, 10, 10) becomes (11, 11, 11) and (9, 9, 9).
        for (const auto& ligne : m_pDoc->radioprotection.contours[l])
            for (double o : {decalages[l], -decalages[l]}) {
                glBegin(GL_POLYGON);
                // Non-finite points are left out and their neighbours are joined directly. GL
                // closes the polygon itself, and draws nothing with fewer than three vertices.
                for (const CDPoint& p : ligne)
                    if (Fini(p)) glVertex3d(p.x + o, p.y + o, p.z + o);
                glEnd();
            }
    }
    glEnable(GL_LIGHTING);
}

// Draws the plane's stippled red outline, then the stippled grey box of the whole model, then the
// translucent fill. Nothing appears without a root, without a plane position, or when the root's
// bounds are non-finite or inverted.
void COrvaneView::DessinerPlanCoupe(ParametresDessin* p) {
    const CComposant* racine = m_pDoc->racine;
    int axe = 0;
    double c = 0;
    if (!racine || !PositionPlanCoupe(m_pDoc->planCoupe, axe, c)) return;
    const CDPoint &lo = racine->boiteMin, &hi = racine->boiteMax;
    if (!Fini(lo) || !Fini(hi) || lo.x > hi.x || lo.y > hi.y || lo.z > hi.z) return;
    // The rectangle: the box's extent in the two other axes at the plane's coordinate.
    auto sommet = [&](double u, double v) {
        if (axe == 0) glVertex3d(c, u, v);
        else if (axe == 1) glVertex3d(u, c, v);
        else glVertex3d(u, v, c);
    };
    // u and v stand for y, z on axis 0, x, z on axis 1 and x, y on axis 2, and must match the
    // order in sommet. With bounds 0 to 10, 0 to 20, 0 to 30, axis 1 and c = 5, the corners are
    // (0, 5, 0), (10, 5, 0), (10, 5, 30) and (0, 5, 30).
    const double u0 = axe == 0 ? lo.y : lo.x, u1 = axe == 0 ? hi.y : hi.x;
    const double v0 = axe == 2 ? lo.y : lo.z, v1 = axe == 2 ? hi.y : hi.z;
    auto rectangle = [&](GLenum mode) {
        glBegin(mode);
        sommet(u0, v0), sommet(u1, v0), sommet(u1, v1), sommet(u0, v1);
        glEnd();
    };
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_LINE_STIPPLE);
    glColor4d(1, 0, 0, 0.8);
    glLineStipple(3, 0xAAAA);
    glLineWidth(3);
    rectangle(GL_LINE_LOOP);
    glLineWidth(1);

    // A temporary component with the size of the bounds, placed by moving the origin to their
    // middle: x from 2 to 12 gives dim1 = 10 and a shift of 7.
    CComposant boite(CComposant::Boite, 0, "");
    boite.dim1 = hi.x - lo.x, boite.dim2 = hi.y - lo.y, boite.dim3 = hi.z - lo.z;
    boite.modeAffichage = CComposant::AffichageContours;
    // The material filter is cleared on a copy, so the caller's parameters stay unchanged; a null
    // p falls back to the defaults.
    ParametresDessin q = p ? *p : ParametresDessin();
    q.filtreMateriau = 0;
    glPushMatrix();
    glTranslated((lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2);
    glLineStipple(1, 0x00FF);
    glColor4d(0.8, 0.8, 0.8, 0.8);
    boite.DessinerBoite(&q);
    glPopMatrix();
    glDisable(GL_LINE_STIPPLE);

    // Blending combines with what is already in the frame buffer, so the 30 % white fill comes
    // after the lines in order to tint them too.
    glColor4d(1, 1, 1, 0.3);
    rectangle(GL_QUADS);
    glDisable(GL_LINE_SMOOTH);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerSolideChevauchement(ParametresDessin* p, short variante) {
    // The document's smart pointer keeps ownership; this raw pointer serves only for the duration
    // of the call.
    CComposant* solide = m_pDoc->SolideChevauchement().get();
    if (!solide) return;
    m_nNiveauPile = 0;
    ParametresDessin q = p ? *p : ParametresDessin();
    q.sansCouleur = 1;
    q.filtreMateriau = 0;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(3, 0x1C47);
    glColor4d(1, 0.6, 0, 0.8);
    glPushMatrix();
    solide->DessinerFormeCAO(&q, variante);
    glPopMatrix();
    glDisable(GL_LINE_STIPPLE);
    glDisable(GL_BLEND);
    glEnable(GL_LIGHTING);
}

void COrvaneView::DessinerAxesLocaux() {
    CComposant* c = m_pDoc->composantSelectionne;
    if (!c || c->EstDetecteur()) return;
    // The client size times the content scale gives physical pixels, the unit the viewport-based
    // sizes below rely on.
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double z = m_pDoc->zoom, k = FacteurFond(m_pDoc->couleurFond);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LINE_SMOOTH);
    glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const bool construction = m_pGroupe && m_pGroupe->modeTravail == 1;
    // The local axes fade to 0.2 when the working frame is also shown in work mode 1, so that the
    // two sets of axes can be told apart.
    const double alpha = (m_pDoc->repereTravailVu && construction) ? 0.2 : 0.6;
    // The zoom acts as model units per pixel, which keeps the axes at a sixth of the window's
    // smaller side: a zoom of 0.5 in a 1200 x 900 window gives L = 75.
    const double L = z * std::min(t.x, t.y) / 6;

    // Only the translation of the component's own records: the axes stay parallel to its
    // parent's.
    CMatrice propre;
    for (const auto& tr : c->transformations) propre.Composer(*tr);
    const CDPoint dep = propre.Transformer(0, 0, 0);
    CMatrice parent;
    if (c->parent) c->parent->GetMatriceCumulee(parent, -1);

    if (m_pPoliceAxes) {
        // Labels sit at 1.2 * L, past the cone tips at 1.1 * L, and are shifted sideways by 5 * z,
        // about five pixels.
        const CDPoint reperes[3] = {
            {1.2 * L, -5 * z, -5 * z}, {-5 * z, 1.2 * L, -5 * z}, {5 * z, -5 * z, 1.2 * L}};
        for (int i = 0; i < 3; ++i) {
            // The parent's matrix is not yet on the GL stack, so the label positions are
            // transformed here; the axes get the same matrix further down through glMultMatrixd.
            const CDPoint w = parent.Transformer(Plus(dep, reperes[i]));
            glColor4d(i == 0 ? k : 0, i == 1 ? k : 0, i == 2 ? k : 0, alpha + 0.2);
            m_pPoliceAxes->DessinerTexte(float(w.x), float(w.y), float(w.z),
                                         Utf8VersUtf16(Texte(34209 + i)), false);
        }
    }
    glDisable(GL_LIGHTING);
    glLineWidth(2);
    m_nNiveauPile = 0;
    glPushMatrix();
    // The counter must match the glPushMatrix just made: DepilerTransformations does the
    // unstacking below, and there is no glPopMatrix here.
    ++m_nNiveauPile;
    if (c->parent) {
        // The parent's cumulative matrix, column-major for GL.
        double gl[16];
        // The indices are swapped for GL's column order: parent(0, 3), for example, goes to
        // gl[12].
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col) gl[4 * col + r] = parent(r, col);
        glMultMatrixd(gl);
    }
    glTranslated(dep.x, dep.y, dep.z);
    DessinerTroisAxes(L, alpha, k);
    DepilerTransformations();
    FinAides();
}

void COrvaneView::DessinerRepereTravail() {
    const CEtatVue& d = *m_pDoc;
    // Both rotation axes must be non-null for the working frame to be drawn, even if an angle is
    // zero.
    if (!NonNul(d.axesRepere[0]) || !NonNul(d.axesRepere[1])) return;
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double z = d.zoom, k = FacteurFond(d.couleurFond);
    const double L = z * std::min(t.x, t.y) / 6;
    DebutAides();
    // GL multiplies on the right, so a vertex undergoes rotation 1 first, then rotation 0, then
    // the translation to the centre. Labels and axes both call this inside their own push and pop,
    // so they share the same placement.
    auto placer = [&] {
        glTranslated(d.centreRotation.x, d.centreRotation.y, d.centreRotation.z);
        for (int i = 0; i < 2; ++i)
            if (NonNul(d.axesRepere[i]) && d.anglesRepere[i] != 0)
                glRotated(d.anglesRepere[i], d.axesRepere[i].x, d.axesRepere[i].y,
                          d.axesRepere[i].z);
    };
    if (m_pPoliceAxes) {
        glPushMatrix();
        placer();
        const CDPoint reperes[3] = {
            {1.2 * L, -5 * z, -5 * z}, {-5 * z, 1.2 * L, -5 * z}, {5 * z, -5 * z, 1.2 * L}};
        for (int i = 0; i < 3; ++i) {
            glColor4d(i == 0 ? k : 0, i == 1 ? k : 0, i == 2 ? k : 0, 0.8);
            m_pPoliceAxes->DessinerTexte(float(reperes[i].x), float(reperes[i].y),
                                         float(reperes[i].z), Utf8VersUtf16(Texte(34209 + i)),
                                         false);
        }
        glPopMatrix();
    }
    glLineWidth(2);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(2, 0x9999);
    glPushMatrix();
    placer();
    DessinerTroisAxes(L, 0.5, k);
    glPopMatrix();
    glDisable(GL_LINE_STIPPLE);
    FinAides();
}

// Previews the transformation being entered, while its palette is open; typePalette selects the
// figure. Sizes derive from r, a quarter of the window's smaller side in model units, so the
// figure keeps its size on screen.
void COrvaneView::DessinerApercuTransformation() {
    const CEtatVue& d = *m_pDoc;
    const PointsTransformation& pt = d.pointsTransformation;
    if (!pt.paletteDeployee) return;
    const wxSize t = GetClientSize() * GetContentScaleFactor();
    const double r = d.zoom * std::min(t.x, t.y) * 0.25, s = r / 13, base = r / 30;
    DebutAides();
    glColor4d(1, 1, 0, 0.8);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(1, 0x0FFF);
    glLineWidth(2);
    glPushMatrix();
    // An arrowhead whose tip is at the point, along the unit direction.
    auto pointe = [&](const CDPoint& bout, const CDPoint& e) {
        DessinerFleche(Plus(bout, e, -s), e, base, s);
    };
    switch (d.typePalette) {
        // The vector from p1 to p2 is carried over to the current point: (1, 0, 0) to (4, 0, 0)
        // with the current point at (10, 5, 0) gives a line ending at (13, 5, 0). Coincident
        // points leave only the dot.
        case 10: {
            const CDPoint v(pt.p2.x - pt.p1.x, pt.p2.y - pt.p1.y, pt.p2.z - pt.p1.z);
            const CDPoint& a = d.pointCourant;
            Point(a);
            Ligne(a, Plus(a, v));
            if (NonNul(v)) pointe(Plus(a, v), Unitaire(v));
            break;
        }
        case 11: {
            const CDPoint& b = pt.pointAxe;
            const CDPoint e = Unitaire(pt.directionAxe);
            // Leaves the switch rather than the method, so that the matrix, stipple and GL state
            // are still restored at the end.
            if (!NonNul(e)) break;
            if (NonNul(b)) Point(b);
            const CDPoint f = Plus(b, e, 2 * r);
            Ligne(b, f);
            // This head starts at the end of the line, so its tip lies s beyond f, whereas pointe
            // puts the tip on the point itself.
            DessinerFleche(f, e, base, s);
            const double theta = pt.angle;
            if (theta != 0 && std::isfinite(theta)) {
                // The arc in the plane perpendicular to the axis, about its middle. Along -Z the
                // plane's frame stays unturned and the arc runs the other way: the same turn about e.
                const bool moinsZ =
                    std::fabs(e.x) < 1e-6 && std::fabs(e.y) < 1e-6 && std::fabs(e.z + 1) < 1e-6;
                // The arc goes from local +Y towards +X for a positive angle, which is clockwise
                // seen from the tip of the axis; the minus sign makes it a right-handed turn. With
                // theta = 90 it ends at (-r, 0, 0).
                const double fin = (moinsZ ? theta : -theta) * kPi / 180;
                glPushMatrix();
                glTranslated((b.x + f.x) / 2, (b.y + f.y) / 2, (b.z + f.z) / 2);
                if (!moinsZ) Tourner(e);
                glDisable(GL_LINE_STIPPLE);
                glLineWidth(1);
                Ligne(CDPoint(), CDPoint(0, r, 0));
                glEnable(GL_LINE_STIPPLE);
                glLineWidth(2);
                std::vector<CDPoint> arc;
                const double pas = fin < 0 ? -0.01 : 0.01;
                // Steps of 0.01 radian, with a cap on the points so that a huge angle cannot
                // exhaust memory. The cap is reached after about 1000 radians, some 159 turns.
                for (double phi = 0; std::fabs(phi) <= std::fabs(fin) && arc.size() < 100000;
                     phi += pas)
                    arc.emplace_back(r * std::sin(phi), r * std::cos(phi), 0);
                // The exact end is added because the steps rarely land on it: 90 degrees stops at
                // 1.57, just short of 1.5708. The closing radius and the arrowhead both start from
                // this point.
                arc.emplace_back(r * std::sin(fin), r * std::cos(fin), 0);
                glBegin(GL_LINE_STRIP);
                for (const CDPoint& q : arc) glVertex3d(q.x, q.y, q.z);
                glEnd();
                if (arc.size() >= 2) {
                    const CDPoint& q1 = arc[arc.size() - 2];
                    const CDPoint& q2 = arc.back();
                    // The last chord stands in for the tangent. It may be null when the final step
                    // already fell on the end, and the head is then left out.
                    const CDPoint dir(q2.x - q1.x, q2.y - q1.y, 0);
                    if (NonNul(dir)) DessinerFleche(q2, Unitaire(dir), r / 60, s / 2);
                }
                glDisable(GL_LINE_STIPPLE);
                glLineWidth(1);
                Ligne(CDPoint(), arc.back());
                glEnable(GL_LINE_STIPPLE);
                glLineWidth(2);
                glPopMatrix();
            }
            break;
        }
        case 12: Point(pt.centre); break;
        // The direction comes from n1 to n2 but is drawn from pointPlan, with a fixed length of 2
        // * r and the arrow tip at its end. If n1 and n2 coincide, only the dot remains.
        case 13: {
            const CDPoint f =
                Unitaire(CDPoint(pt.n2.x - pt.n1.x, pt.n2.y - pt.n1.y, pt.n2.z - pt.n1.z));
            Point(pt.pointPlan);
            if (!NonNul(f)) break;
            const CDPoint g = Plus(pt.pointPlan, f, 2 * r);
            Ligne(pt.pointPlan, g);
            pointe(g, f);
            break;
        }
        default: break;
    }
    glPopMatrix();
    glDisable(GL_LINE_STIPPLE);
    FinAides();
}
