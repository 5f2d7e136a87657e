// Edges drawn under names of their own for the point tools' pick, and the bounding spheres of
// the groups. The edge lists and their names come from GeometrieDessin, which the decoding of a
// picked name uses too.

#include <cmath>

#include "foundation/CConstantes.h"
#include "model/GeometrieDessin.h"
#include "model/ui/OutilsDessinGL.h"

namespace {

// A hexagonal tube of the radius along the segment, named counter + 1.
void DessinerSegmentNomme(GLUquadric* q, const CFPoint& p1, const CFPoint& p2, int compteur,
                          double rayon) {
    // gluCylinder builds along +Z from the origin, so the frame is moved to p1 and turned until +Z
    // follows the segment. A zero angle needs no turn.
    const RotationRepere r = RotationSegment(p1, p2);
    const CFPoint d = p2 - p1;
    glPushMatrix();
    glTranslated(p1.x, p1.y, p1.z);
    if (r.angle != 0) glRotated(r.angle, r.ax, r.ay, r.az);
    glLoadName(static_cast<GLuint>(compteur + 1));
    gluCylinder(q, rayon, rayon, d.Norme(), 6, 1);
    glPopMatrix();
}

void Segments(const std::vector<AreteNommee>& aretes) {
    for (const AreteNommee& a : aretes) {
        // OpenGL does not allow glLoadName between glBegin and glEnd, so each edge has a glBegin
        // of its own.
        glLoadName(static_cast<GLuint>(a.nom));
        glBegin(GL_LINES);
        GlVertex(a.a);
        GlVertex(a.b);
        glEnd();
    }
}

}  // namespace

void CComposant::DessinerAretesBoite() {
    glPushMatrix();
    // Centres the edges as DessinerBoite and DessinerPlan do: a box in all three directions, a
    // plane in X and Y only, with its base at z = 0.
    glTranslated(-dim1 / 2, -dim2 / 2, type == Boite ? -dim3 / 2 : 0.0);
    glLineWidth(1.0f);
    glDisable(GL_LINE_SMOOTH);
    Segments(AretesComposant(*this));
    glLineWidth(1.0f);
    glPopMatrix();
}

void CComposant::DessinerAretesTriangle() {
    glLineWidth(5.0f);
    glDisable(GL_LINE_SMOOTH);
    Segments(AretesComposant(*this));
    glLineWidth(1.0f);
}

void CComposant::DessinerAretesMaillage(double echelle) {
    if (GetModeAffichage() == AffichageCache || !formeCAO) return;
    CFormeCAO& f = *formeCAO;
    // A mesh still in memory (not yet in its file) is used as it is and kept.
    const bool enMemoire = f.maillage != nullptr;
    // The mesh is loaded for this drawing and released at the end, but only when it was not in
    // memory on entry.
    if (!enMemoire) f.RechargerMaillage(type == Element ? "occ" : "step");
    const CComposant* principal = type == Element ? GetEnfant(indexEnfantPrincipal) : nullptr;
    const bool courbe = principal && EstKindCourbe(principal->type);
    {
        QuadriqueGL q(true);
        // DessinerSegmentNomme adds one to its counter, so s.nom - 1 is passed: for name 7 it gets
        // 6 and loads 7.
        if (q && f.maillage)
            for (const SegmentNomme& s : SegmentsMaillage(*f.maillage, courbe))
                DessinerSegmentNomme(q.get(), s.a, s.b, s.nom - 1, 5 * echelle);
    }
    if (!enMemoire) f.maillage.reset();
}

void CComposant::DessinerSpheresGroupes() {
    if (!EstGroupe()) return;
    // No transformation is applied on the way down, so the extents of nested groups are taken in
    // one common frame.
    for (const auto& e : enfants) e->DessinerSpheresGroupes();
    if (type == Structure) glColor3d(0, 1, 1);
    if (type == Region) glColor3d(1, 0, 1);
    if (type == Element) glColor3d(1, 0, 0);
    const double r = sphereMax.Difference(sphereMin).Norme() / 2;
    if (r > 1e-6 && modeAffichage != AffichageCache) {
        glPushMatrix();
        glTranslated((sphereMin.x + sphereMax.x) / 2, (sphereMin.y + sphereMax.y) / 2,
                     (sphereMin.z + sphereMax.z) / 2);
        DessinerSphereEnglobante();
        glPopMatrix();
    }
}

void CComposant::DessinerSphereEnglobante() {
    const double r = sphereMax.Difference(sphereMin).Norme() / 2;
    // A sphere of almost no size, or with a huge extent, is not drawn.
    if (r < 1e-6 || r > 1e30) return;
    // Saves the enable flags so that lighting comes back as it was.
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    {
        QuadriqueGL q(false);
        if (q) gluSphere(q.get(), r, 30, 15);
    }
    // 120 steps of 3 degrees; the last point, i = 120, falls on the first.
    const double pas = CConstantes().deuxPi / 120;
    for (int cercle = 0; cercle < 3; ++cercle) {
        glBegin(GL_LINE_LOOP);
        for (int i = 0; i <= 120; ++i) {
            // The three great circles lie in the planes XY, YZ and XZ.
            const double c = r * std::cos(i * pas), s = r * std::sin(i * pas);
            if (cercle == 0) glVertex3d(c, s, 0);
            if (cercle == 1) glVertex3d(0, c, s);
            if (cercle == 2) glVertex3d(s, 0, c);
        }
        glEnd();
    }
    glPopAttrib();
}
