// The ray queries against shapes whose answer is known by geometry: the world boxes of placed
// primitives and of the groups above them, the slab test of a ray against a box, and the hit
// lists of the ray shooter on a solid and a hollow sphere (chords of a circle).

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CTireRayon.h"

namespace {

std::unique_ptr<CComposant> Primitive(int type, double d1, double d2 = 0, double d3 = 0,
                                      double paroi = 0) {
    auto c = std::make_unique<CComposant>(type, 0, "p");
    c->dim1 = d1;
    c->dim2 = d2;
    c->dim3 = d3;
    c->epaisseur = paroi;
    c->densite = 2.7;
    c->materiau = 1;
    return c;
}

// structure > region > one element per body, each placed by its own transformations.
struct Modele {
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;
    Modele() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
    }
    CComposant* Element(std::unique_ptr<CComposant> corps,
                        const std::vector<CTransformation>& placement = {}) {
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        for (const CTransformation& t : placement)
            e->InsererTransformation(e->NbTransformations(), t);
        CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
        el->InsererEnfant(0, corps);
        el->indexEnfantPrincipal = 0;
        return el;
    }
    bool Finir() {
        racine->MettreAJourMatrices();
        CBoitesEnglobantes b;
        return b.CalculerBoite(CMatrice(), racine.get());
    }
};

CTransformation Translation(double x, double y, double z) {
    return CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0);
}

void ExpectBoite(const CComposant& c, const CDPoint& min, const CDPoint& max) {
    EXPECT_NEAR(c.boiteMin.x, min.x, 1e-9);
    EXPECT_NEAR(c.boiteMin.y, min.y, 1e-9);
    EXPECT_NEAR(c.boiteMin.z, min.z, 1e-9);
    EXPECT_NEAR(c.boiteMax.x, max.x, 1e-9);
    EXPECT_NEAR(c.boiteMax.y, max.y, 1e-9);
    EXPECT_NEAR(c.boiteMax.z, max.z, 1e-9);
}

}  // namespace

// Each element's box is its body's extent once placed; the region's and the root's hold them all.
TEST(BoitesMonde, PlacedPrimitivesGetTheBoxesOfTheirGeometry) {
    Modele m;
    // A sphere of radius 5 moved to (10, -3, 2).
    CComposant* sphere = m.Element(Primitive(CComposant::Sphere, 5), {Translation(10, -3, 2)});
    // A 4 x 6 x 8 box centred on the origin.
    CComposant* boite = m.Element(Primitive(CComposant::Boite, 4, 6, 8));
    // A cube of side 2 turned 45 degrees about Z: its diagonal sqrt(8) lies along X and Y.
    CComposant* tourne = m.Element(
        Primitive(CComposant::Boite, 2, 2, 2),
        {CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 45), Translation(0, 0, -20)});
    // A cylinder along Z of radius 3 and length 10.
    CComposant* cylindre =
        m.Element(Primitive(CComposant::CylindreZ, 3, 10), {Translation(-30, 0, 0)});
    ASSERT_TRUE(m.Finir());

    const double d = std::sqrt(2.0);
    ExpectBoite(*sphere, CDPoint(5, -8, -3), CDPoint(15, 2, 7));
    ExpectBoite(*boite, CDPoint(-2, -3, -4), CDPoint(2, 3, 4));
    ExpectBoite(*tourne, CDPoint(-d, -d, -21), CDPoint(d, d, -19));
    ExpectBoite(*cylindre, CDPoint(-33, -3, -5), CDPoint(-27, 3, 5));
    ExpectBoite(*m.region, CDPoint(-33, -8, -21), CDPoint(15, 3, 7));
    ExpectBoite(*m.racine, CDPoint(-33, -8, -21), CDPoint(15, 3, 7));
}

// The ray is a half-line: it meets the box [-1, 1]^3 when its line passes through the box ahead
// of the origin (or from inside), not behind it nor beside it.
TEST(BoitesMonde, ARayMeetsABoxOnlyWhenItsHalfLineCrossesIt) {
    const CDPoint min(-1, -1, -1), max(1, 1, 1);
    struct Cas {
        CDPoint origine;
        Vecteur direction;
        bool coupe;
    } cas[] = {
        {CDPoint(-5, 0.9, 0), Vecteur(1, 0, 0), true},   // just inside the face y = 1
        {CDPoint(-5, 1.1, 0), Vecteur(1, 0, 0), false},  // just beside it
        {CDPoint(5, 0, 0), Vecteur(1, 0, 0), false},     // the box behind the origin
        {CDPoint(0, 0, 0), Vecteur(0, 0, -1), true},     // from inside
        {CDPoint(-5, -5, -5), Vecteur(1, 1, 1), true},   // along the diagonal
        // Along (1, 1, -1) from (-5, -5, z0): x and y are within the box for s in [4, 6], z for
        // s in [z0 - 1, z0 + 1]; the two overlap when z0 >= 3.
        {CDPoint(-5, -5, 3.2), Vecteur(1, 1, -1), true},
        {CDPoint(-5, -5, 2.8), Vecteur(1, 1, -1), false},
    };
    for (const Cas& c : cas) {
        CBoitesEnglobantes b;
        b.SetRayon(c.origine, c.direction);
        EXPECT_EQ(b.RayonCoupeBoite(min, max), c.coupe)
            << c.origine.x << " " << c.origine.y << " " << c.origine.z;
    }
}

namespace {

// A ray along +X at height b above the centre of a sphere of radius R, from x = -d: the circle's
// chord gives the crossings d -+ sqrt(R^2 - b^2).
struct Tir {
    CBoitesEnglobantes boites;
    CTireRayon tireur;
    CListeIntersections liste;
    explicit Tir(CComposant* racine) {
        tireur.boites = &boites;
        tireur.racine = racine;
    }
    int Element(CComposant* e, const CDPoint& o, const Vecteur& u) {
        const CDPoint loin(o.x + 1e30 * u.x, o.y + 1e30 * u.y, o.z + 1e30 * u.z);
        tireur.PreparerRayon(o, loin);
        liste.Vider();
        return tireur.IntersectionsElement(e, o, loin, liste);
    }
};

}  // namespace

// Solid and hollow spheres (radius 10, wall 3), centred at (5, 0, 0), rays at a grid of heights:
// the entries and exits are the circle's, alternating from an entry, with outward normals.
TEST(TireRayon, SphereCrossingsAreTheChordsOfTheCircle) {
    const double R = 10, paroi = 3, r = R - paroi, d = 20;
    for (bool creuse : {false, true}) {
        Modele m;
        CComposant* e = m.Element(Primitive(CComposant::Sphere, R, 0, 0, creuse ? paroi : 0),
                                  {Translation(5, 0, 0)});
        ASSERT_TRUE(m.Finir());
        for (double b : {0.0, 2.5, 6.9, 7.1, 9.99, 10.01, 15.0}) {
            SCOPED_TRACE((creuse ? "hollow, b = " : "solid, b = ") + std::to_string(b));
            Tir t(m.racine.get());
            const int n = t.Element(e, CDPoint(5 - d, b, 0), Vecteur(1, 0, 0));
            std::vector<double> attendu;
            if (b < R) {
                const double s = std::sqrt(R * R - b * b);
                if (creuse && b < r) {
                    const double c = std::sqrt(r * r - b * b);
                    attendu = {d - s, d - c, d + c, d + s};
                } else {
                    attendu = {d - s, d + s};
                }
            }
            ASSERT_EQ(n, static_cast<int>(attendu.size()));
            ASSERT_EQ(t.liste.GetNombre(), n);
            for (int i = 0; i < n; ++i) {
                const CIntersection& h = *t.liste.GetIntersection(i);
                EXPECT_NEAR(h.distance, attendu[static_cast<size_t>(i)], 1e-7) << i;
                EXPECT_EQ(h.cote, i % 2 == 0 ? CIntersection::Entree : CIntersection::Sortie) << i;
                // On a sphere the outward normal is the radius over its length (the cavity's points away
                // from the body, towards the centre).
                const bool cavite = n == 4 && (i == 1 || i == 2);
                const double rayon = cavite ? r : R;
                const double signe = cavite ? -1 : 1;
                EXPECT_NEAR(h.point.x, 5 - d + attendu[static_cast<size_t>(i)], 1e-7);
                EXPECT_NEAR(h.normale.x, signe * (h.point.x - 5) / rayon, 1e-6) << i;
                EXPECT_NEAR(h.normale.y, signe * b / rayon, 1e-6) << i;
            }
        }
    }
}

// From the centre of a solid sphere the list starts at the origin, inside, with an entry.
TEST(TireRayon, ARayFromInsideStartsWithAnEntryAtItsOrigin) {
    Modele m;
    CComposant* e = m.Element(Primitive(CComposant::Sphere, 10));
    ASSERT_TRUE(m.Finir());
    for (const Vecteur& u : {Vecteur(1, 0, 0), Vecteur(0, 0, -1), Vecteur(0.6, 0, 0.8)}) {
        Tir t(m.racine.get());
        ASSERT_EQ(t.Element(e, CDPoint(0, 0, 0), u), 2);
        EXPECT_EQ(t.liste.GetIntersection(0)->cote, CIntersection::Entree);
        EXPECT_NEAR(t.liste.GetIntersection(0)->distance, 0, 1e-9);
        EXPECT_NEAR(t.liste.GetIntersection(1)->distance, 10, 1e-7);
    }
}

// A box of 4 x 6 x 8: along each axis through the centre the chord is that side; a ray that
// passes beside it has none.
TEST(TireRayon, BoxChordsAlongTheAxesAreItsSides) {
    Modele m;
    CComposant* e = m.Element(Primitive(CComposant::Boite, 4, 6, 8), {Translation(1, 2, 3)});
    ASSERT_TRUE(m.Finir());
    struct Cas {
        CDPoint origine;
        Vecteur direction;
        std::vector<double> distances;
    } cas[] = {
        {CDPoint(-9, 2, 3), Vecteur(1, 0, 0), {8, 12}},
        {CDPoint(1, 12, 3), Vecteur(0, -1, 0), {7, 13}},
        {CDPoint(1, 2, -7), Vecteur(0, 0, 1), {6, 14}},
        {CDPoint(-9, 5.5, 3), Vecteur(1, 0, 0), {}},
    };
    for (const Cas& c : cas) {
        Tir t(m.racine.get());
        ASSERT_EQ(t.Element(e, c.origine, c.direction), static_cast<int>(c.distances.size()));
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_NEAR(t.liste.GetIntersection(static_cast<int>(i))->distance, c.distances[i],
                        1e-9);
    }
}
