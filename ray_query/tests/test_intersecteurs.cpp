// Shape intersectors on analytic cases: chords, counts, sides and surface codes of boxes,
// plates, spheres, cylinders, cones, cakes and prisms, full and hollow, from outside, inside,
// tangent and through edges.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "ray_query/CRayTracingBoite.h"
#include "ray_query/CRayTracingCake.h"
#include "ray_query/CRayTracingCone.h"
#include "ray_query/CRayTracingCylindre.h"
#include "ray_query/CRayTracingSphere.h"
#include "ray_query/CRayTracingTriangle.h"
#include "ray_query/tests/OutilsRayons.h"

using essai::Feuille;
using essai::Loin;

namespace {

// One two-record entry point applied to a component with the identity placement.
using Entree2 = std::function<void(const CComposant&, const CMatrice&, const CDPoint&,
                                   const CDPoint&, int&, CIntersection&, CIntersection&)>;

// One row of the table. With nombre = 0 the other expectations are not read, and with nombre = 1
// d2 is not read; such fields are filled with 0.
struct Cas2 {
    const char* nom;
    // A factory rather than a component, so the table owns no component and each run of a case
    // starts from a fresh one.
    std::function<std::unique_ptr<CComposant>()> forme;
    Entree2 entree;
    CDPoint origine, direction;
    int nombre;
    double d1, d2;  // distances of the hits expected
    // 1000 means that the ray enters the solid at this hit, -1000 that it leaves it. A ray
    // starting inside therefore has -1000 on its first hit.
    int cote1;      // side of the first hit
    // Only -99 switches the check off: the -1 of the cone and prism rows is a real expected value.
    int surface1;   // surface code of the first hit (-99: not checked)
};

// These intersectors are shared by all rows and are not reset between them, so a result must not
// depend on the shape handled before.
CRayTracingBoite boite;
CRayTracingSphere sphere;
CRayTracingCylindre cylindre;
CRayTracingCone cone;
CRayTracingTriangle prisme;

// Wraps a member function into the Entree2 signature. The lambda needs no capture because obj
// names an object of namespace scope.
#define E2(obj, fn)                                                    \
    [](auto& c, auto& m, auto& o, auto& f, int& n, auto& a, auto& b) { \
        obj.fn(c, m, o, f, n, a, b);                                   \
    }

// Must stay above kCas, which reads it: objects of one source file that are initialised at run
// time are initialised in the order of their definitions.
const double r3 = std::sqrt(3.0);

// Directions need not be unit vectors, but the distances are true lengths. For the box through a
// corner, x, y and z all enter at t = 10 and x leaves first at t = 20, hence 10 and 20 times
// sqrt(3). Contact without length gives no hit: at the touched corner z leaves at t = 10, just
// when x and y enter, and the sphere's tangent counts as a miss too. A cavity of a cylinder loses
// the wall on its radius but not at its ends.
const Cas2 kCas[] = {
    {"box from outside",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {-20, 0, 0},
     {1, 0, 0},
     2,
     15,
     25,
     1000,
     10},
    {"box from inside",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {0, 0, 0},
     {0, 1, 0},
     1,
     10,
     0,
     -1000,
     11},
    {"box missed",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {-20, 10.5, 0},
     {1, 0, 0},
     0,
     0,
     0,
     0,
     -99},
    {"box behind",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {-20, 0, 0},
     {-1, 0, 0},
     0,
     0,
     0,
     0,
     -99},
    {"box through a corner",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {-15, -20, -25},
     {1, 1, 1},
     2,
     10 * r3,
     20 * r3,
     1000,
     -99},
    // Faces met at the same distance: the first of -z, +z, -y, +y, -x, +x names the hit.
    {"cube through a corner: a z face",
     [] { return Feuille(257, 10, 10, 10); },
     E2(boite, Intersecter),
     {-10, -10, -10},
     {1, 1, 1},
     2,
     5 * r3,
     15 * r3,
     1000,
     12},
    {"cube through an edge: a y face",
     [] { return Feuille(257, 10, 10, 10); },
     E2(boite, Intersecter),
     {-10, -10, 0},
     {1, 1, 0},
     2,
     5 * std::sqrt(2.0),
     15 * std::sqrt(2.0),
     1000,
     11},
    {"box touched at a corner only",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {-15, -20, -5},
     {1, 1, -1},
     0,
     0,
     0,
     0,
     -99},
    {"box, origin on a face, leaving",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {5, 0, 0},
     {1, 0, 0},
     1,
     0,
     0,
     -1000,
     10},
    {"box, origin on a face, entering",
     [] { return Feuille(257, 10, 20, 30); },
     E2(boite, Intersecter),
     {5, 0, 0},
     {-1, 0, 0},
     2,
     0,
     10,
     1000,
     10},
    {"box cavity",
     [] { return Feuille(257, 10, 20, 30, 0, 1); },
     E2(boite, IntersecterCavite),
     {-20, 0, 0},
     {1, 0, 0},
     2,
     16,
     24,
     1000,
     10},
    {"plate from below",
     [] { return Feuille(258, 100, 50, 0, 0, 2); },
     E2(boite, IntersecterPlan),
     {0, 0, -10},
     {0, 0, 1},
     2,
     10,
     12,
     1000,
     12},
    {"plate slanted",
     [] { return Feuille(258, 100, 50, 0, 0, 2); },
     E2(boite, IntersecterPlan),
     {0, 0, 10},
     {1, 0, -1},
     2,
     8 * std::sqrt(2.0),
     10 * std::sqrt(2.0),
     1000,
     12},
    {"sphere",
     [] { return Feuille(1025, 10); },
     E2(sphere, Intersecter),
     {-20, 0, 0},
     {1, 0, 0},
     2,
     10,
     30,
     1000,
     0},
    {"sphere from its centre",
     [] { return Feuille(1025, 10); },
     E2(sphere, Intersecter),
     {0, 0, 0},
     {0, 0, -1},
     1,
     10,
     0,
     -1000,
     0},
    {"sphere tangent",
     [] { return Feuille(1025, 10); },
     E2(sphere, Intersecter),
     {-20, 10, 0},
     {1, 0, 0},
     0,
     0,
     0,
     0,
     -99},
    {"sphere cavity",
     [] { return Feuille(1025, 10, 0, 0, 0, 2); },
     E2(sphere, IntersecterCavite),
     {-20, 0, 0},
     {1, 0, 0},
     2,
     12,
     28,
     1000,
     1},
    {"sphere chord",
     [] { return Feuille(1025, 10); },
     E2(sphere, Intersecter),
     {-20, 6, 0},
     {1, 0, 0},
     2,
     12,
     28,
     1000,
     0},
    {"cylinder Z along its axis",
     [] { return Feuille(515, 5, 20); },
     E2(cylindre, IntersecterZ),
     {0, 0, -20},
     {0, 0, 1},
     2,
     10,
     30,
     1000,
     21},
    {"cylinder Z across",
     [] { return Feuille(515, 5, 20); },
     E2(cylindre, IntersecterZ),
     {-20, 0, 3},
     {1, 0, 0},
     2,
     15,
     25,
     1000,
     20},
    {"cylinder Z beside, parallel",
     [] { return Feuille(515, 5, 20); },
     E2(cylindre, IntersecterZ),
     {5.5, 0, -20},
     {0, 0, 1},
     0,
     0,
     0,
     0,
     -99},
    {"cylinder X across",
     [] { return Feuille(513, 5, 20); },
     E2(cylindre, IntersecterX),
     {9, -20, 0},
     {0, 1, 0},
     2,
     15,
     25,
     1000,
     20},
    {"cylinder Y along its axis",
     [] { return Feuille(514, 5, 20); },
     E2(cylindre, IntersecterY),
     {1, 30, 1},
     {0, -1, 0},
     2,
     20,
     40,
     1000,
     21},
    {"cylinder through the rim",
     [] { return Feuille(515, 5, 20); },
     E2(cylindre, IntersecterZ),
     {-5, 0, -10},
     {1, 0, 1},
     2,
     0,
     10 * std::sqrt(2.0),
     1000,
     -99},
    {"cylinder cavity reaches both ends",
     [] { return Feuille(515, 5, 20, 0, 0, 1); },
     E2(cylindre, IntersecterCaviteZ),
     {0, 0, -20},
     {0, 0, 1},
     2,
     10,
     30,
     1000,
     21},
    {"cylinder cavity radius",
     [] { return Feuille(515, 5, 20, 0, 0, 1); },
     E2(cylindre, IntersecterCaviteZ),
     {-20, 0, 0},
     {1, 0, 0},
     2,
     16,
     24,
     1000,
     20},
    // Cone X, R1 = 10 at x = -10, R2 = 5 at x = +10: radius 7.5 - 0.25 x.
    {"cone across its big end",
     [] { return Feuille(769, 10, 5, 20); },
     E2(cone, IntersecterX),
     {-8, -20, 0},
     {0, 1, 0},
     2,
     20 - 9.5,
     20 + 9.5,
     1000,
     -1},
    {"cone across its small end",
     [] { return Feuille(769, 10, 5, 20); },
     E2(cone, IntersecterX),
     {8, -20, 0},
     {0, 1, 0},
     2,
     20 - 5.5,
     20 + 5.5,
     1000,
     -1},
    {"cone swapped radii",
     [] { return Feuille(769, 5, 10, 20); },
     E2(cone, IntersecterX),
     {8, -20, 0},
     {0, 1, 0},
     2,
     20 - 9.5,
     20 + 9.5,
     1000,
     -1},
    {"cone along its axis",
     [] { return Feuille(771, 10, 5, 20); },
     E2(cone, IntersecterZ),
     {0, 0, -30},
     {0, 0, 1},
     2,
     20,
     40,
     1000,
     -1},
    {"cone Y from inside",
     [] { return Feuille(770, 10, 5, 20); },
     E2(cone, IntersecterY),
     {0, 0, 0},
     {0, 1, 0},
     1,
     10,
     0,
     -1000,
     -1},
    {"full cone apex at +H/2",
     [] { return Feuille(771, 10, 0, 20); },
     E2(cone, IntersecterZ),
     {0, 0, -30},
     {0, 0, 1},
     2,
     20,
     40,
     1000,
     -1},
    {"full cone near its apex",
     [] { return Feuille(771, 10, 0, 20); },
     E2(cone, IntersecterZ),
     {-20, 0, 8},
     {1, 0, 0},
     2,
     19,
     21,
     1000,
     -1},
    {"cone with equal radii",
     [] { return Feuille(771, 5, 5, 20); },
     E2(cone, IntersecterZ),
     {-20, 0, 3},
     {1, 0, 0},
     2,
     15,
     25,
     1000,
     -1},
    {"cone with equal radii, cavity",
     [] { return Feuille(771, 5, 5, 20, 0, 1); },
     E2(cone, IntersecterCaviteZ),
     {-20, 0, 3},
     {1, 0, 0},
     2,
     16,
     24,
     1000,
     -1},
    {"cone parallel to a generatrix, beside",
     [] { return Feuille(771, 10, 0, 20); },
     E2(cone, IntersecterZ),
     {-11, 0, -10},
     {1, 0, 2},
     0,
     0,
     0,
     0,
     -99},
    // Prism Z: triangle (0,0), (10,0), (0,10), length 5.
    {"prism along its axis",
     [] {
         // The prism rises from z = 0 to z = 5, so a ray starting at z = -10 meets its ends at 10
         // and 15.
         return essai::Prisme(1539, 5, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 0);
     },
     E2(prisme, IntersecterZ),
     {2, 2, -10},
     {0, 0, 1},
     2,
     10,
     15,
     1000,
     -1},
    {"prism across",
     [] {
         // At y = 2 the slanted side x + y = 10 is reached at x = 8, so the ray from x = -10
         // covers 10 to enter and 18 to leave.
         return essai::Prisme(1539, 5, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 0);
     },
     E2(prisme, IntersecterZ),
     {-10, 2, 1},
     {1, 0, 0},
     2,
     10,
     18,
     1000,
     -1},
    {"prism through a side edge",
     [] {
         // The ray enters exactly on the edge at (0, 0), where two side faces meet. That must
         // count as one entry, not two; it then leaves through the slanted side at (5, 5).
         return essai::Prisme(1539, 5, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 0);
     },
     E2(prisme, IntersecterZ),
     {-5, -5, 1},
     {1, 1, 0},
     2,
     5 * std::sqrt(2.0),
     10 * std::sqrt(2.0),
     1000,
     -1},
    {"prism from inside",
     [] {
         // The origin is inside at z = 1, so only the exit through the end z = 5 is reported, at
         // distance 4.
         return essai::Prisme(1539, 5, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 0);
     },
     E2(prisme, IntersecterZ),
     {2, 2, 1},
     {0, 0, 1},
     1,
     4,
     0,
     -1000,
     -1},
    {"prism, corners in the other order",
     [] {
         // The same triangle with its corners turning the other way: the hits must not depend on
         // the orientation.
         return essai::Prisme(1539, 5, {0, 10, 0}, {10, 0, 0}, {0, 0, 0}, 0);
     },
     E2(prisme, IntersecterZ),
     {2, 2, -10},
     {0, 0, 1},
     2,
     10,
     15,
     1000,
     -1},
    {"prism, outside the triangle",
     [] {
         // The point (6, 6) lies inside the triangle's bounding square but beyond the slanted
         // side, as 6 + 6 > 10. A test on the bounding box alone would accept it.
         return essai::Prisme(1539, 5, {0, 10, 0}, {10, 0, 0}, {0, 0, 0}, 0);
     },
     E2(prisme, IntersecterZ),
     {6, 6, -10},
     {0, 0, 1},
     0,
     0,
     0,
     0,
     -99},
    {"prism X",
     [] {
         // For an X prism the triangle is read from the y and z of the corners, and the length
         // runs from x = 0 to x = 5.
         return essai::Prisme(1537, 5, {0, 0, 0}, {0, 10, 0}, {0, 0, 10}, 0);
     },
     E2(prisme, IntersecterX),
     {-10, 2, 2},
     {1, 0, 0},
     2,
     10,
     15,
     1000,
     -1},
    {"prism cavity runs the whole length",
     [] {
         // The wall of 1 shrinks the triangle but not the length, so the distances are those of
         // the full prism. The point (2.5, 2.5) stays inside the inner triangle, 1 or more away
         // from each side.
         return essai::Prisme(1539, 5, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, 1);
     },
     E2(prisme, IntersecterCaviteZ),
     {2.5, 2.5, -10},
     {0, 0, 1},
     2,
     10,
     15,
     1000,
     -1},
};

}  // namespace

// Runs each row with the identity placement and checks the first hit in full: distance, side,
// surface code, point and normal. For the second hit, the distance, the side and the order are
// checked.
TEST(Intersecteurs, TwoRecordShapesGiveTheirAnalyticHits) {
    for (const Cas2& cas : kCas) {
        SCOPED_TRACE(cas.nom);
        auto c = cas.forme();
        // Starts at -1, a count no row expects, so an intersector that does not write n is
        // noticed.
        int n = -1;
        CIntersection h1, h2;
        cas.entree(*c, CMatrice(), cas.origine, Loin(cas.origine, cas.direction), n, h1, h2);
        // A wrong count ends the whole test at this row, as the records read below would not be
        // meaningful.
        ASSERT_EQ(n, cas.nombre);
        if (n >= 1) {
            EXPECT_NEAR(h1.distance, cas.d1, 1e-9);
            EXPECT_EQ(h1.cote, cas.cote1);
            if (cas.surface1 != -99) {
                EXPECT_EQ(h1.surface, cas.surface1);
            }
            const CDPoint u = essai::Unite(cas.direction);
            // The point and the distance must tell the same story: the point has to lie at that
            // distance from the origin.
            EXPECT_NEAR(h1.point.Difference(cas.origine).Norme(), h1.distance, 1e-9);
            EXPECT_NEAR(h1.normale.Norme(), 1.0, 1e-12);
            // The outward normal faces the ray where it enters and along it where it leaves.
            const double s = h1.normale.x * u.x + h1.normale.y * u.y + h1.normale.z * u.z;
            // The small slack admits a normal at right angles to the ray, where rounding may give
            // either sign.
            if (h1.cote == 1000) {
                EXPECT_LE(s, 1e-12);
            } else {
                EXPECT_GE(s, -1e-12);
            }
        }
        if (n == 2) {
            EXPECT_NEAR(h2.distance, cas.d2, 1e-9);
            // Two hits are an entry followed by an exit, so the side of the second is not in the
            // table.
            EXPECT_EQ(h2.cote, -1000);
            EXPECT_LE(h1.distance, h2.distance);
        }
    }
}

TEST(Intersecteurs, PlacementMovesTheShapeAndScalingKeepsDistancesInMillimetres) {
    // A box 10 x 20 x 30 rotated by 90 degrees about Z and moved to (100, 0, 0), then scaled by 2.
    auto c = Feuille(257, 10, 20, 30);
    CMatrice p(CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0));
    // The rotation is composed after the translation and so acts first on the shape: the box turns
    // about its own centre, which stays at x = 100.
    p.Composer(CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90));
    int n;
    CIntersection h1, h2;
    boite.Intersecter(*c, p, CDPoint(0, 0, 0), Loin(CDPoint(0, 0, 0), CDPoint(1, 0, 0)), n, h1, h2);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(h1.distance, 90, 1e-9);  // the 20 mm side now lies along X
    EXPECT_NEAR(h2.distance, 110, 1e-9);
    // The normal is given in world axes: the face met is a y face in the box's own frame, but it
    // faces -x once turned.
    EXPECT_NEAR(h1.normale.x, -1, 1e-12);
    // The scaling acts in the box's own frame, so the centre stays at 100 while the half side goes
    // from 10 to 20: 100 - 20 = 80 and 100 + 20 = 120. A distance measured in the scaled frame
    // would come out halved.
    p.Composer(CTransformation(CTransformation::Homothetie, 2, 2, 2, 0, 0, 0, 0));
    boite.Intersecter(*c, p, CDPoint(0, 0, 0), Loin(CDPoint(0, 0, 0), CDPoint(1, 0, 0)), n, h1, h2);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(h1.distance, 80, 1e-9);
    EXPECT_NEAR(h2.distance, 120, 1e-9);
}

TEST(Intersecteurs, DegenerateShapesAndRaysGiveNoHit) {
    int n = -1;
    CIntersection h1, h2;
    const CDPoint o(-20, 0, 0), f = Loin(o, CDPoint(1, 0, 0));
    // A side of zero leaves a box without volume, which must not yield an entry and an exit at the
    // same point.
    boite.Intersecter(*Feuille(257, 0, 20, 30), CMatrice(), o, f, n, h1, h2);
    EXPECT_EQ(n, 0);
    boite.IntersecterCavite(*Feuille(257, 10, 20, 30, 0, 5), CMatrice(), o, f, n, h1,
                            h2);  // wall of half a side
    EXPECT_EQ(n, 0);
    // The wall equals the radius, so the inner sphere has radius 0.
    sphere.IntersecterCavite(*Feuille(1025, 10, 0, 0, 0, 10), CMatrice(), o, f, n, h1, h2);
    EXPECT_EQ(n, 0);
    // Both radii are zero: the cone is reduced to its axis, which the ray crosses.
    cone.IntersecterZ(*Feuille(771, 0, 0, 20), CMatrice(), o, f, n, h1, h2);
    EXPECT_EQ(n, 0);
    // The ray has no length, so no unit direction can be formed from it.
    sphere.Intersecter(*Feuille(1025, 10), CMatrice(), o, o, n, h1,
                       h2);  // equal origin and far point
    EXPECT_EQ(n, 0);
    // Clearing this diagonal term flattens the shape along z. The placement then has no inverse,
    // so there is no local frame to intersect in.
    CMatrice plat;
    plat.m[10] = 0;  // singular placement
    boite.Intersecter(*Feuille(257, 10, 20, 30), plat, o, f, n, h1, h2);
    EXPECT_EQ(n, 0);
}

TEST(Intersecteurs, ConeNormalsPointOutOfTheSolid) {
    auto c = Feuille(771, 10, 5, 20);  // r = 7.5 - 0.25 z
    // The matrix is set by hand as the cone is in no tree. Points are given in world coordinates:
    // z = 50 is the middle of the cone, and z = 40 and z = 60 are its ends.
    c->matrice = CMatrice(CTransformation(CTransformation::Translation, 0, 0, 50, 0, 0, 0, 0));
    CRayTracingCone k;
    const Vecteur base = k.Normale(*c, CDPoint(1, 1, 60));
    EXPECT_NEAR(base.z, 1, 1e-12);
    const Vecteur bas = k.Normale(*c, CDPoint(1, 1, 40));
    EXPECT_NEAR(bas.z, -1, 1e-12);
    // On the lateral surface at z = 0 (radius 7.5): tilted towards the small end by atan(0.25).
    const Vecteur n = k.Normale(*c, CDPoint(7.5, 0, 50));
    EXPECT_NEAR(n.Norme(), 1, 1e-12);
    // The radius drops by 5 over a height of 20, a slope of 0.25. The normal is (1, 0, 0.25)
    // divided by its length sqrt(1.0625), about (0.970, 0, 0.243).
    EXPECT_NEAR(n.x, 1 / std::sqrt(1 + 0.0625), 1e-9);
    EXPECT_NEAR(n.z, 0.25 / std::sqrt(1 + 0.0625), 1e-9);
    // The cavity's normal points into the cavity, whatever the intersector handled before.
    c->epaisseur = 1;
    CIntersection a, b;
    int m;
    // This call handles a cone with another axis and other sizes in the same object, so that
    // anything it kept would spoil the normal computed next.
    k.IntersecterX(*Feuille(769, 3, 30, 5), CMatrice(), CDPoint(), CDPoint(1, 0, 0), m, a, b);
    // The wall is measured at right angles to the slanted surface, so along the radius it takes 1
    // / cos(atan(0.25)), about 1.031. The cavity's surface is therefore at x = 7.5 - 1.031 = 6.469
    // at mid-height, not at 6.5.
    const double g = 1 / std::cos(std::atan(0.25));
    const Vecteur nc = k.NormaleCavite(*c, CDPoint(7.5 - g, 0, 50));
    // Both components are those of the outer normal with the sign reversed.
    EXPECT_NEAR(nc.x, -1 / std::sqrt(1 + 0.0625), 1e-9);
    EXPECT_NEAR(nc.z, -0.25 / std::sqrt(1 + 0.0625), 1e-9);
    // Equal radii: the lateral normal is radial.
    const Vecteur nr = k.Normale(*Feuille(771, 5, 5, 20), CDPoint(0, 5, 0));
    EXPECT_NEAR(nr.y, 1, 1e-12);
}

// --- Cakes ---------------------------------------------------------------------------------------

namespace {

// One cake: radius, height, start and end angles in degrees, wall. The two lists go together, one
// side per distance, and both are empty when the ray misses.
struct CasCake {
    const char* nom;
    int kind;
    double r, h, a0, a1, t;
    CDPoint origine, direction;
    std::vector<double> distances;
    std::vector<int> cotes;
};

// The notch row shows a ray with two pieces of matter. From (-10, -15) along (1, 1) it meets the
// circle of radius 10 at t = (25 - sqrt(175)) / 2, the face x = 0 at t = 10, the face y = 0 at t =
// 15 and the circle again at t = (25 + sqrt(175)) / 2; each t is multiplied by sqrt(2) to give a
// distance. The 300 to 60 row has an end angle below its start angle, the sector then passing
// through angle 0.
const CasCake kCakes[] = {
    {"full cake is a cylinder",
     1283,
     10,
     20,
     0,
     360,
     0,
     {-20, 0, 0},
     {1, 0, 0},
     {10, 30},
     {1000, -1000}},
    {"annular 360 along a diameter",
     1283,
     10,
     20,
     0,
     360,
     2,
     {-20, 0, 0},
     {1, 0, 0},
     {10, 12, 28, 30},
     {1000, -1000, 1000, -1000}},
    {"half cake from inside", 1283, 10, 20, 0, 180, 0, {0, 3, 0}, {0, 1, 0}, {7}, {-1000}},
    {"annular, from the hole outwards",
     1283,
     10,
     20,
     0,
     90,
     2,
     {2, 2, 0},
     {1, 1, 0},
     {8 - 2 * std::sqrt(2.0), 10 - 2 * std::sqrt(2.0)},
     {1000, -1000}},
    {"quarter cake, ray through the gap", 1283, 10, 20, 0, 90, 0, {-20, -5, 0}, {1, 0, 0}, {}, {}},
    {"quarter cake, across both radial faces",
     1283,
     10,
     20,
     0,
     90,
     0,
     {-5, 8, 0},
     {1, -1, 0},
     {5 * std::sqrt(2.0), 8 * std::sqrt(2.0)},
     {1000, -1000}},
    {"sweep across angle 0 (300 to 60)",
     1283,
     10,
     20,
     300,
     60,
     0,
     {-5, 0, 0},
     {1, 0, 0},
     {5, 15},
     {1000, -1000}},
    {"parallel to the axis through the ends",
     1283,
     10,
     20,
     0,
     90,
     0,
     {3, 3, -20},
     {0, 0, 1},
     {10, 30},
     {1000, -1000}},
    {"cake X: angle 0 along +Y",
     1281,
     10,
     20,
     0,
     90,
     0,
     {0, -5, 5},
     {0, 1, 0},
     {5, 5 + std::sqrt(75.0)},
     {1000, -1000}},
    {"cake Y: angle 0 along +Z",
     1282,
     10,
     20,
     0,
     90,
     0,
     {5, 0, -5},
     {0, 0, 1},
     {5, 5 + std::sqrt(75.0)},
     {1000, -1000}},
    {"three-quarter cake, through the notch",
     1283,
     10,
     20,
     0,
     270,
     0,
     {-10, -15, 0},
     {1, 1, 0},
     {(25 - std::sqrt(175.0)) / std::sqrt(2.0), 10 * std::sqrt(2.0), 15 * std::sqrt(2.0),
      (25 + std::sqrt(175.0)) / std::sqrt(2.0)},
     {1000, -1000, 1000, -1000}},
};

}  // namespace

TEST(Intersecteurs, CakesGiveOrderedAlternatingHitLists) {
    CRayTracingCake k;
    for (const CasCake& cas : kCakes) {
        SCOPED_TRACE(cas.nom);
        auto c = Feuille(cas.kind, cas.r, cas.h, cas.a0, cas.a1, cas.t);
        // The last argument of the call is the room in this array. A ray can cross several pieces
        // of a cake, so two records would not do: some rows expect four hits.
        CIntersection l[8];
        int n = -1;
        k.Intersecter(*c, CMatrice(), cas.origine, Loin(cas.origine, cas.direction), n, l, 8);
        // This must stop the test on a mismatch, because the loop below uses n to index the
        // expected lists.
        ASSERT_EQ(n, int(cas.distances.size()));
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(l[i].distance, cas.distances[size_t(i)], 1e-9) << i;
            EXPECT_EQ(l[i].cote, cas.cotes[size_t(i)]) << i;
        }
    }
}

// A ray parallel to the axis crosses both ends exactly when its angle lies in the sector, up to
// 1e-9 degree beyond either edge: just inside and just outside each edge, at the tolerance and
// beyond it, for sweeps below, at and above half a turn, the sector turned or not.
TEST(Intersecteurs, CakeSectorEdgesHoldTheirAngularTolerance) {
    const double kDegre = std::acos(-1.0) / 180.0;
    struct Bord {
        double decalage;  // degrees beyond the edge (outwards)
        bool dedans;
    };
    // The tolerance of 1e-9 degree is bracketed closely: 5e-10 beyond the edge still counts as
    // inside, 3e-9 does not. Negative values lie within the sector.
    const Bord bords[] = {{-1e-5, true}, {-1e-7, true}, {5e-10, true},
                          {3e-9, false}, {1e-7, false}, {1e-5, false}};
    CRayTracingCake k;
    // With a start of 25 and a sweep of 350 the end angle is 375, so an end beyond 360 is covered
    // as well.
    for (double a0 : {0.0, 25.0})
        for (double s : {30.0, 90.0, 179.0, 180.0, 200.0, 270.0, 350.0}) {
            auto c = Feuille(1283, 10, 20, a0, a0 + s, 0);
            // The angle is counted from the start edge. The ray starts below the cake at half its
            // radius, away from the round face and the axis, so the count depends on the angle
            // alone: 2 for both ends, 0 for a miss. At radius 5 the tolerance is only about 9e-11
            // mm wide.
            auto croise = [&](double angle) {
                const double a = (a0 + angle) * kDegre;
                const CDPoint o(5 * std::cos(a), 5 * std::sin(a), -20);
                CIntersection l[8];
                int n = -1;
                k.Intersecter(*c, CMatrice(), o, Loin(o, CDPoint(0, 0, 1)), n, l, 8);
                return n;
            };
            SCOPED_TRACE(testing::Message() << "start " << a0 << ", sweep " << s);
            EXPECT_EQ(croise(s / 2), 2);
            // The middle of the open part: for a sweep of 90 it is 90 + 270 / 2 = 225 degrees from
            // the start edge.
            EXPECT_EQ(croise(s + (360 - s) / 2), 0);
            for (const Bord& b : bords) {
                EXPECT_EQ(croise(s + b.decalage), b.dedans ? 2 : 0) << "end edge " << b.decalage;
                // Outwards means decreasing angles at the start edge, hence the change of sign.
                EXPECT_EQ(croise(-b.decalage), b.dedans ? 2 : 0) << "start edge " << b.decalage;
            }
        }
}

// Hits are paired by side, never by position: vacuum between pieces is not matter.
TEST(Intersecteurs, CakeListsCondenseToTheLengthCrossed) {
    // debut and fin are the distances expected after condensing, measured from the ray's origin.
    // debut is not read when a single hit is expected.
    struct Cas {
        const char* nom;
        std::vector<double> distances;
        std::vector<int32_t> cotes;
        int nombre;
        double debut, fin;
    };
    const int32_t E = CIntersection::Entree, S = CIntersection::Sortie;
    // The entry stays in place and the exit is moved so that the pair spans the matter only. Two
    // pieces 1 to 3 and 6 to 10 hold 2 + 4 = 6, so the exit goes to 1 + 6 = 7. When the list
    // begins with an exit the origin is in matter and one exit is left: 2 + (9 - 5) + (12 - 10) =
    // 8.
    const Cas cas[] = {
        {"one piece", {1, 3}, {E, S}, 2, 1, 3},
        {"two pieces", {1, 3, 6, 10}, {E, S, E, S}, 2, 1, 7},
        {"three pieces", {1, 2, 4, 7, 9, 10}, {E, S, E, S, E, S}, 2, 1, 6},
        {"origin in a wall, three pieces", {2, 5, 9, 10, 12}, {S, E, S, E, S}, 1, 0, 8},
        {"origin in a wall", {2, 5, 9}, {S, E, S}, 1, 0, 6},
        {"origin in the only piece", {4}, {S}, 1, 0, 4},
    };
    // Away from the zero point, so that a condensed point computed without adding the origin would
    // be noticed.
    const CDPoint o(1, 1, 1);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CIntersection l[8];
        for (size_t i = 0; i < c.distances.size(); ++i) {
            l[i].point = CDPoint(o.x, o.y, o.z + c.distances[i]);
            l[i].distance = c.distances[i];
            l[i].cote = c.cotes[i];
        }
        // n goes in as the number of hits in the list and comes back as the number of condensed
        // records, 1 or 2 here.
        int n = int(c.distances.size());
        CIntersection a, b;
        CRayTracingCake::CondenserImpacts(l, n, o, a, b);
        ASSERT_EQ(n, c.nombre);
        if (n == 2) {
            EXPECT_EQ(a.cote, E);
            EXPECT_NEAR(a.point.z - o.z, c.debut, 1e-12);
            EXPECT_NEAR(b.point.z - o.z, c.fin, 1e-12);
            EXPECT_EQ(b.cote, S);
        } else {
            EXPECT_EQ(a.cote, S);
            EXPECT_NEAR(a.point.z - o.z, c.fin, 1e-12);
        }
    }
    // An empty list must stay empty; neither record is then read.
    int n = 0;
    CIntersection a, b, l[1];
    CRayTracingCake::CondenserImpacts(l, n, o, a, b);
    EXPECT_EQ(n, 0);
}

TEST(Intersecteurs, RectangleGivesOneHitAtMostAndNoneWhenParallel) {
    CRayTracingSurface s;
    CMatrice m(CTransformation(CTransformation::Translation, 0, 0, 10, 0, 0, 0, 0));
    // The frame carries both the position and the size of the rectangle, and has to be set before
    // the first ray.
    ASSERT_TRUE(s.SetRepere(m.Echelle(5, 3, 1)));
    int n = -1;
    CIntersection h;
    s.Intersecter(CDPoint(1, 1, 0), Loin(CDPoint(1, 1, 0), CDPoint(0, 0, 1)), n, h);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(h.distance, 10, 1e-12);
    EXPECT_EQ(h.cote, -1000);  // along the rectangle's normal
    // The ray is parallel to the normal but passes at x = 6, beyond the edge of the rectangle.
    s.Intersecter(CDPoint(6, 0, 0), Loin(CDPoint(6, 0, 0), CDPoint(0, 0, 1)), n, h);
    EXPECT_EQ(n, 0);
    // This ray lies in the plane of the rectangle and starts at its centre, yet it gives no hit,
    // since no single crossing point exists.
    s.Intersecter(CDPoint(0, 0, 10), Loin(CDPoint(0, 0, 10), CDPoint(1, 0, 0)), n, h);
    EXPECT_EQ(n, 0);
    s.Intersecter(CDPoint(0, 0, 20), Loin(CDPoint(0, 0, 20), CDPoint(0, 0, -1)), n, h);
    ASSERT_EQ(n, 1);
    // Coming from the other side, against the normal, the same rectangle is reported as entered.
    EXPECT_EQ(h.cote, 1000);
}
