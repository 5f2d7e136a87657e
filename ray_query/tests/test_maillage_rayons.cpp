// The mesh intersector on tessellated kernel solids: chords against the exact solid within the
// deflection, hit lists against a brute-force scan of every triangle, index frames (mesh or
// world), coincident crossings on shared edges, origins on the mesh, and the crossing count the
// CAD record asks through its interface.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "foundation/Application.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "ray_query/CRayTracingStep.h"
#include "ray_query/OutilsRayon.h"
#include "ray_query/tests/OutilsRayons.h"

namespace {

constexpr double kTour = 6.283185307179586;

// Every crossing of the half-line with every placed triangle (Moller-Trumbore), ascending.
std::vector<double> Balayage(const CFormeCAO& r, const CMatrice& p, const CDPoint& o,
                             const CDPoint& u) {
    std::vector<double> t;
    for (const auto& face : r.maillage->faces)
        for (const TriangleMaillage& tri : face) {
            CDPoint s[3];
            for (int c = 0; c < 3; ++c)
                s[c] = p.Transformer(r.maillage->sommets[tri.coins[c].sommet]);
            const CDPoint e1 = s[1].Difference(s[0]), e2 = s[2].Difference(s[0]);
            CDPoint q;
            q.ProduitVectoriel(u, e2);
            const double det = e1.x * q.x + e1.y * q.y + e1.z * q.z;
            if (std::fabs(det) < 1e-14) continue;
            const CDPoint w = o.Difference(s[0]);
            const double a = (w.x * q.x + w.y * q.y + w.z * q.z) / det;
            CDPoint k;
            k.ProduitVectoriel(w, e1);
            const double b = (u.x * k.x + u.y * k.y + u.z * k.z) / det;
            const double l = (e2.x * k.x + e2.y * k.y + e2.z * k.z) / det;
            if (a < 0 || b < 0 || a + b > 1 || l < 0) continue;
            t.push_back(l);
        }
    std::sort(t.begin(), t.end());
    return t;
}

double Lancer(CRayTracingStep& s, const CFormeCAO& r, const CMatrice& p, const CDPoint& o,
              const CDPoint& f) {
    int budget = 5;
    const double l = s.IntersecterMaillageRecursif(r, p, o, f, budget);
    return l >= 0 ? l : s.IntersecterMaillage(r, p, o, f);
}

CMatrice Placement() {
    CMatrice p(CTransformation(CTransformation::Translation, 40, -20, 5, 0, 0, 0, 0));
    p.Composer(CTransformation(CTransformation::Rotation, 1, 2, 3, 0, 0, 0, 33));
    return p;
}

}  // namespace

TEST(MaillageRayons, SphereMeshChordsStayWithinTheDeflectionOfTheExactChord) {
    for (bool monde : {false, true}) {
        SCOPED_TRACE(monde ? "world index" : "mesh index");
        CFormeCAO r;
        double deflection = 0.02;
        ASSERT_TRUE(r.Mailler(FormeSphere(10, 0, kTour, 0, false), deflection));
        const CMatrice p = Placement();
        CDPoint a, b;
        if (monde) r.TrianglesMonde(1, 8, p, a, b, "step");
        else r.SommetsEtTriangles(1, 8, "step");
        const CDPoint centre = p.Transformer(CDPoint());
        std::mt19937 gen(3);
        std::uniform_real_distribution<double> u(-1, 1);
        CRayTracingStep s;
        for (int i = 0; i < 200; ++i) {
            const CDPoint d = essai::Unite(CDPoint(u(gen), u(gen), u(gen)));
            // Origins outside (30 mm away) and inside (within 5 mm of the centre).
            const double k = i % 2 == 0 ? 30 : 0;
            CDPoint o(centre.x - k * d.x + 5 * u(gen) * (k == 0),
                      centre.y - k * d.y + 5 * u(gen) * (k == 0),
                      centre.z - k * d.z + 5 * u(gen) * (k == 0));
            // Impact parameter of the line.
            const CDPoint w = centre.Difference(o);
            const double t0 = w.x * d.x + w.y * d.y + w.z * d.z;
            const double b2 = w.x * w.x + w.y * w.y + w.z * w.z - t0 * t0;
            if (b2 > 64) continue;
            const double demi = std::sqrt(100 - b2);
            const double exacte = std::max(0.0, t0 + demi) - std::max(0.0, t0 - demi);
            const double l = Lancer(s, r, p, o, essai::Loin(o, d));
            EXPECT_NEAR(l, exacte, 4 * deflection) << i;
            // Entries and exits by parity; a list from inside opens with an exit.
            const int n = s.impacts.GetNombre();
            ASSERT_GT(n, 0) << i;
            EXPECT_EQ(n, k == 0 ? 1 : 2) << i;
            EXPECT_EQ(s.impacts.GetIntersection(0)->cote, k == 0 ? -1000 : 1000);
        }
    }
}

TEST(MaillageRayons, HitsAreEveryCrossingABruteForceScanFinds) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeSphere(10, 2, kTour, 0, false), deflection));
    const CMatrice p = Placement();
    CDPoint a, b;
    r.TrianglesMonde(1, 8, p, a, b, "step");
    const CDPoint centre = p.Transformer(CDPoint());
    std::mt19937 gen(8);
    std::uniform_real_distribution<double> u(-1, 1), pos(-14, 14);
    CRayTracingStep s;
    for (int i = 0; i < 150; ++i) {
        const CDPoint o(centre.x + pos(gen), centre.y + pos(gen), centre.z + pos(gen));
        const CDPoint d = essai::Unite(CDPoint(u(gen), u(gen), u(gen)));
        const std::vector<double> attendu = Balayage(r, p, o, d);
        Lancer(s, r, p, o, essai::Loin(o, d));
        ASSERT_EQ(size_t(s.impacts.GetNombre()), attendu.size()) << i;
        for (size_t k = 0; k < attendu.size(); ++k) {
            EXPECT_NEAR(s.impacts.GetIntersection(int(k))->distance, attendu[k], 1e-7);
            EXPECT_EQ(s.impacts.GetIntersection(int(k))->cote,
                      (attendu.size() - k) % 2 == 0 ? 1000 : -1000);
        }
    }
}

// The triangle hierarchy (with nodes of four children and of eight) and the two-level octree
// index give the same crossings, hit for hit, for both searches, with the index in the mesh's
// frame or in world coordinates, on a curved mesh and on a box whose faces share diagonals and
// edges that the axis rays cross.
TEST(MaillageRayons, TheTriangleHierarchyFindsTheCrossingsOfTheOctreeIndex) {
    struct Cas {
        const char* nom;
        CFormeNoyau forme;
        bool monde;
        bool abime;  // every third triangle names a vertex the mesh lacks
    };
    const Cas cas[] = {
        {"sphere, mesh frame", FormeSphere(10, 2, kTour, 0, false), false, false},
        {"sphere, world frame", FormeSphere(10, 2, kTour, 0, false), true, false},
        {"box, world frame", FormeBoite(20, 10, 6, 0), true, false},
        {"damaged sphere, world frame", FormeSphere(10, 2, kTour, 0, false), true, true}};
    for (const Cas& c : cas)
        for (int largeur : {4, 8}) {
            SCOPED_TRACE(std::string(c.nom) + ", nodes of " + std::to_string(largeur));
            CFormeCAO avec, sans;
            avec.bvhTriangles.SetLargeur(largeur == 4 ? 4 : 0);
            double deflection = 0.05;
            ASSERT_TRUE(avec.Mailler(c.forme, deflection));
            if (c.abime)
                for (auto& face : avec.maillage->faces)
                    for (size_t k = 0; k < face.size(); k += 3)
                        face[k].coins[k % 2].sommet = uint16_t(avec.maillage->sommets.size());
            const CMatrice p = Placement();
            CDPoint a, b;
            if (c.monde) avec.TrianglesMonde(1, 8, p, a, b, "step");
            else avec.SommetsEtTriangles(1, 8, "step");
            ASSERT_FALSE(avec.bvhTriangles.EstVide());
            ASSERT_EQ(avec.bvhTriangles.GetLargeur(),
                      largeur == 8 && !__builtin_cpu_supports("avx2") ? 4 : largeur);
            sans.Copier(avec);
            sans.bvhTriangles.Vider();
            const CDPoint centre = p.Transformer(CDPoint());
            std::mt19937 gen(3);
            std::uniform_real_distribution<double> u(-1, 1), pos(-14, 14);
            CRayTracingStep sa, ss;
            for (int i = 0; i < 200; ++i) {
                const CDPoint o(centre.x + pos(gen), centre.y + pos(gen), centre.z + pos(gen));
                // Every fourth ray runs along a placed axis, through the box's edges and corners.
                const CDPoint d = i % 4 == 0
                                      ? essai::Unite(rayon::Lineaire(
                                            p, CDPoint(i % 8 == 0 ? 1 : 0, 0, i % 8 == 0 ? 0 : 1)))
                                      : essai::Unite(CDPoint(u(gen), u(gen), u(gen)));
                const CDPoint f = essai::Loin(o, d);
                for (bool recursif : {false, true}) {
                    double la, ls;
                    if (recursif) {
                        int ba = 5, bs = 5;
                        la = sa.IntersecterMaillageRecursif(avec, p, o, f, ba);
                        ls = ss.IntersecterMaillageRecursif(sans, p, o, f, bs);
                    } else {
                        la = sa.IntersecterMaillage(avec, p, o, f);
                        ls = ss.IntersecterMaillage(sans, p, o, f);
                    }
                    ASSERT_EQ(la, ls) << i;
                    ASSERT_EQ(sa.impacts.GetNombre(), ss.impacts.GetNombre()) << i;
                    for (int k = 0; k < sa.impacts.GetNombre(); ++k) {
                        const CIntersection& x = *sa.impacts.GetIntersection(k);
                        const CIntersection& y = *ss.impacts.GetIntersection(k);
                        EXPECT_TRUE(x.point == y.point && x.distance == y.distance &&
                                    x.cote == y.cote && x.surface == y.surface)
                            << i << " hit " << k;
                    }
                }
            }
        }
}

TEST(MaillageRayons, BoxMeshGivesExactChordsAndNeverCrossingsBehindTheOrigin) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeBoite(10, 20, 30, 2), deflection));
    const CMatrice p(CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0));
    r.SommetsEtTriangles(1, 8, "step");
    CRayTracingStep s;
    // Through both walls along Y: 2 + 2 mm.
    EXPECT_NEAR(Lancer(s, r, p, CDPoint(100.3, -50, 0.7), CDPoint(100.3, 1e30, 0.7)), 4, 1e-9);
    EXPECT_EQ(s.impacts.GetNombre(), 4);
    // From the cavity, pointing away from the wall behind: one wall ahead, nothing behind.
    EXPECT_NEAR(Lancer(s, r, p, CDPoint(100.3, 0, 0.7), CDPoint(100.3, 1e30, 0.7)), 2, 1e-9);
    EXPECT_EQ(s.impacts.GetNombre(), 2);
    EXPECT_EQ(s.impacts.GetIntersection(0)->cote, 1000);
    // From outside, pointing away: nothing.
    EXPECT_EQ(Lancer(s, r, p, CDPoint(100.3, 20, 0.7), CDPoint(100.3, 1e30, 0.7)), 0);
    EXPECT_EQ(s.impacts.GetNombre(), 0);
    // The crossing count of the CAD record, through the interface.
    const CDPoint loin(100.3, 1e4, 0.7);
    EXPECT_EQ(r.CompterTraversees(s, p, CDPoint(100.3, 9, 0.7), loin) % 2, 1);  // in the wall
    EXPECT_EQ(r.CompterTraversees(s, p, CDPoint(100.3, 0, 0.7), loin), 2);      // in the cavity
    EXPECT_EQ(r.CompterTraversees(s, p, CDPoint(0.3, 0, 0.7), CDPoint(0.3, 1e4, 0.7)), 0);
    EXPECT_EQ(s.GetPoint(0), CDPoint());
}

TEST(MaillageRayons, ACrossingThroughAnEdgeOfTwoFacesIsCountedOnce) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeBoite(10, 10, 10, 0), deflection));
    r.SommetsEtTriangles(1, 8, "step");
    const CMatrice p;
    CRayTracingStep s;
    // Diagonal ray through the edge x = -5, y = -5 and out through the opposite edge.
    const CDPoint o(-10, -10, 1), f(1e30, 1e30, 1);
    int budget = 5;
    const double l = s.IntersecterMaillageRecursif(r, p, o, f, budget);
    ASSERT_GE(l, 0);
    EXPECT_LT(budget, 4);  // the ray was turned
    EXPECT_EQ(s.impacts.GetNombre(), 2);
    EXPECT_NEAR(l, 10 * std::sqrt(2.0), 1e-4);
    // The plain search keeps the coincident crossings apart.
    s.IntersecterMaillage(r, p, o, f);
    EXPECT_EQ(s.impacts.GetNombre(), 4);
    // An exhausted budget answers -1 and leaves the lists.
    budget = 0;
    EXPECT_EQ(s.IntersecterMaillageRecursif(r, p, o, f, budget), -1.0);
    EXPECT_EQ(s.impacts.GetNombre(), 4);
}

TEST(MaillageRayons, AnOriginOnTheMeshWithTheMeshBehindGivesNothing) {
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeBoite(10, 10, 10, 0), deflection));
    r.SommetsEtTriangles(1, 8, "step");
    CRayTracingStep s;
    EXPECT_EQ(Lancer(s, r, CMatrice(), CDPoint(5, 1, 1), CDPoint(1e30, 1, 1)), 0.0);
    EXPECT_EQ(s.impacts.GetNombre(), 0);
    // Entering from a point on the surface: the crossing at the origin and the exit.
    EXPECT_NEAR(Lancer(s, r, CMatrice(), CDPoint(5, 1, 1), CDPoint(-1e30, 1, 1)), 10, 1e-9);
    EXPECT_EQ(s.impacts.GetNombre(), 2);
}

TEST(MaillageRayons, DegenerateTrianglesAndMissingIndexesGiveNoHit) {
    double t;
    CDPoint x;
    EXPECT_FALSE(CRayTracingStep::RayonTriangle(CDPoint(0, 0, 0), CDPoint(1, 1, 0),
                                                CDPoint(2, 2, 0), CDPoint(0.5, 0.5, -1),
                                                CDPoint(0, 0, 1), t, x));
    EXPECT_TRUE(CRayTracingStep::RayonTriangle(CDPoint(0, 0, 0), CDPoint(1, 0, 0), CDPoint(0, 1, 0),
                                               CDPoint(0.25, 0.25, -1), CDPoint(0, 0, 2), t, x));
    EXPECT_NEAR(t, 0.5, 1e-15);
    EXPECT_FALSE(CRayTracingStep::RayonTriangle(CDPoint(0, 0, 0), CDPoint(1, 0, 0),
                                                CDPoint(0, 1, 0), CDPoint(0.25, 0.25, 1),
                                                CDPoint(0, 0, 1), t, x));  // behind
    CFormeCAO r;
    double deflection = 0.05;
    ASSERT_TRUE(r.Mailler(FormeBoite(10, 10, 10, 0), deflection));  // no index built
    CRayTracingStep s;
    EXPECT_EQ(Lancer(s, r, CMatrice(), CDPoint(-20, 0, 0), CDPoint(1e30, 0, 0)), 0.0);
    EXPECT_EQ(s.impacts.GetNombre(), 0);
}
