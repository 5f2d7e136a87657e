// Navigation grid against a reference written here without any grid: every triangle of every
// element is tried for each ray, and the distance from a point to each triangle is its closest
// point's (Ericson, Real-Time Collision Detection, 5.1.5). The grid's searches must give the very
// doubles of the reference (point, distance, side, element, the normal of a triangle hit at that
// distance), and its free distances must never reach a surface.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Application.h"
#include "foundation/tests/BitsDouble.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/tests/ModeleGrille.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

using grille::Feuille;
using grille::Modele;
using grille::Place;
using grille::Vide;

namespace {

CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
CDPoint Combinaison(const CDPoint& a, double s, const CDPoint& u, double t, const CDPoint& v) {
    return CDPoint(a.x + s * u.x + t * v.x, a.y + s * u.y + t * v.y, a.z + s * u.z + t * v.z);
}

// Distance from p to the triangle abc: the closest point by the Voronoi regions of its corners,
// edges and face.
double DistanceTriangle(const CDPoint& p, const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    const CDPoint ab = Moins(b, a), ac = Moins(c, a), ap = Moins(p, a);
    const double d1 = Scalaire(ab, ap), d2 = Scalaire(ac, ap);
    CDPoint q;
    const CDPoint bp = Moins(p, b);
    const double d3 = Scalaire(ab, bp), d4 = Scalaire(ac, bp);
    const CDPoint cp = Moins(p, c);
    const double d5 = Scalaire(ab, cp), d6 = Scalaire(ac, cp);
    const double vc = d1 * d4 - d3 * d2, vb = d5 * d2 - d1 * d6, va = d3 * d6 - d5 * d4;
    if (d1 <= 0 && d2 <= 0) {
        q = a;
    } else if (d3 >= 0 && d4 <= d3) {
        q = b;
    } else if (vc <= 0 && d1 >= 0 && d3 <= 0) {
        q = Combinaison(a, d1 / (d1 - d3), ab, 0, ac);
    } else if (d6 >= 0 && d5 <= d6) {
        q = c;
    } else if (vb <= 0 && d2 >= 0 && d6 <= 0) {
        q = Combinaison(a, 0, ab, d2 / (d2 - d6), ac);
    } else if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        q = Combinaison(b, (d4 - d3) / ((d4 - d3) + (d5 - d6)), Moins(c, b), 0, ac);
    } else {
        const double s = 1 / (va + vb + vc);
        q = Combinaison(a, vb * s, ab, vc * s, ac);
    }
    return Moins(p, q).Norme();
}

// One triangle hit along the ray.
struct Touche {
    size_t element;
    const CTriangleGrille* triangle;
    int32_t cote;
    double t;
    bool bord;  // outside the triangle, within the test's tolerance beyond an edge
};

// What the reference finds along the ray from o towards loin, by the rules of the grid's search:
// the nearest leaving and the nearest entering hit at 1e-6 mm or beyond, chosen by the parity of
// the leaving element's crossings (one per side within 1e-9 mm, none for a hit alone there and
// outside its triangle, within the tolerance beyond an edge); the farthest hit below 1e-6 mm
// as the surface the ray starts on. Every triangle hit at the chosen distance is kept, as any of
// them may be the one a search meets first.
struct Reference {
    bool trouve = false;
    int32_t cote = 0;
    double t = 0;
    std::vector<Touche> choisies;  // the hits at the chosen distance, on the chosen side
    double tOrigine = -1;
    std::vector<Touche> origines;  // the hits at tOrigine
    CDPoint d;                     // the ray's unit direction, as the search makes it
};

Reference Chercher(const CGrid& g, const CDPoint& o, const CDPoint& loin) {
    Reference r;
    const CDPoint u = Moins(loin, o);
    const double l = u.Norme();
    r.d = CDPoint(u.x / l, u.y / l, u.z / l);
    std::vector<Touche> touches;
    for (size_t i = 0; i < g.GetElements().size(); ++i)
        for (const CTriangleGrille& tri : g.GetTriangles(i)) {
            double t = 0;
            int32_t cote = 0;
            bool bord = false;
            if (!CGrid::IntersecterTriangle(tri, o, r.d, t, cote, bord) || t > l) continue;
            const Touche h{i, &tri, cote, t, bord};
            if (t < CGrid::kProche) {
                if (t > r.tOrigine) r.origines.clear(), r.tOrigine = t;
                if (t == r.tOrigine) r.origines.push_back(h);
                continue;
            }
            touches.push_back(h);
        }
    double meilleur[2] = {1e30, 1e30};
    for (const Touche& h : touches) {
        const int s = h.cote == CIntersection::Sortie ? 0 : 1;
        meilleur[s] = std::min(meilleur[s], h.t);
    }
    const bool sortie = meilleur[0] < 1e30, entree = meilleur[1] < 1e30;
    if (!sortie && !entree) return r;
    int choix = sortie ? 0 : 1;
    if (sortie && entree) {
        // Crossings of the element of the nearest leaving hit (the same for every hit at that
        // distance in these models, whose elements never touch).
        size_t e = 0;
        for (const Touche& h : touches)
            if (h.cote == CIntersection::Sortie && h.t == meilleur[0]) e = h.element;
        std::vector<grille::ImpactTriangle> siennes;
        for (const Touche& h : touches)
            if (h.element == e) siennes.push_back({h.t, h.cote, h.bord});
        choix = grille::Traversees(std::move(siennes)) % 2 == 1 ? 0 : 1;
    }
    r.trouve = true;
    r.cote = choix == 0 ? CIntersection::Sortie : CIntersection::Entree;
    r.t = meilleur[choix];
    for (const Touche& h : touches)
        if (h.cote == r.cote && h.t == r.t) r.choisies.push_back(h);
    return r;
}

bool MemePoint(const CDPoint& a, const CDPoint& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}
bool MemeNormale(const Vecteur& n, const CDPoint& m) {
    return n.x == m.x && n.y == m.y && n.z == m.z;
}

// Whether the hit is one of the reference's: its element, side and normal, and the point o + t d.
bool EstUne(const CGrid& g, const CIntersection& x, const std::vector<Touche>& touches,
            const CDPoint& o, const CDPoint& d, double t) {
    const CDPoint p(o.x + t * d.x, o.y + t * d.y, o.z + t * d.z);
    if (x.distance != t || !MemePoint(x.point, p) || x.surface != -1) return false;
    return std::any_of(touches.begin(), touches.end(), [&](const Touche& h) {
        return x.composant == g.GetElements()[h.element] && x.cote == h.cote &&
               MemeNormale(x.normale, h.triangle->normale);
    });
}

// The grid's search from o towards loin against the reference's (r): the same answer, one of the
// reference's hits, kept as the last result, the result left unchanged when nothing is met, and
// the same surface at the origin.
::testing::AssertionResult CommeLaReference(CGrid& g, const CDPoint& o, const CDPoint& loin,
                                            Reference& r) {
    r = Chercher(g, o, loin);
    CIntersection x;
    x.distance = -7;
    const bool trouve = g.ChercherIntersection(o, loin, x);
    if (trouve != r.trouve) return ::testing::AssertionFailure() << "found " << trouve;
    if (trouve && !EstUne(g, x, r.choisies, o, r.d, r.t))
        return ::testing::AssertionFailure() << x.distance << " " << r.t;
    if (trouve && g.dernierResultat->distance != x.distance)
        return ::testing::AssertionFailure() << "last result";
    if (!trouve && x.distance != -7) return ::testing::AssertionFailure() << "result changed";
    const CIntersection& a = g.impactOrigine;
    if ((a.composant != nullptr) != !r.origines.empty())
        return ::testing::AssertionFailure() << "origin";
    if (a.composant && !EstUne(g, a, r.origines, o, r.d, r.tOrigine))
        return ::testing::AssertionFailure() << a.distance << " " << r.tOrigine;
    return ::testing::AssertionSuccess();
}

// The point of the triangle at weights wa, wb of its edges from a (folded into it when their sum
// exceeds 1), moved h along its normal.
CDPoint PresDuTriangle(const CTriangleGrille& t, double wa, double wb, double h) {
    if (wa + wb > 1) wa = 1 - wa, wb = 1 - wb;
    return CDPoint(t.a.x + wa * (t.b.x - t.a.x) + wb * (t.c.x - t.a.x) + h * t.normale.x,
                   t.a.y + wa * (t.b.y - t.a.y) + wb * (t.c.y - t.a.y) + h * t.normale.y,
                   t.a.z + wa * (t.b.z - t.a.z) + wb * (t.c.z - t.a.z) + h * t.normale.z);
}

// A point of ball i of the free-distance tests, in the root box of corners a and b: anywhere, or
// (i % 3 == 1) just off a triangle, on either side, 1e-4 to 10 mm away, or (i % 3 == 2) on a wall
// between two root cells.
CDPoint PointDeBoule(const CGrid& g, std::mt19937& gen, int i) {
    const CNoeudGrille& racine = g.GetRacine();
    const CDPoint a = racine.coinMin, b = racine.coinMax;
    std::uniform_real_distribution<double> v(0, 1), w(-1, 1), e(-4, 1);
    CDPoint p(a.x + (b.x - a.x) * v(gen), a.y + (b.y - a.y) * v(gen), a.z + (b.z - a.z) * v(gen));
    if (i % 3 == 1) {
        const size_t k = size_t(gen() % g.GetElements().size());
        const auto& tris = g.GetTriangles(k);
        const CTriangleGrille& t = tris[size_t(gen() % tris.size())];
        const double wa = v(gen), wb = v(gen);
        const double h = std::pow(10.0, e(gen)) * (w(gen) < 0 ? -1 : 1);
        p = PresDuTriangle(t, wa, wb, h);
    } else if (i % 3 == 2) {
        const int ix = int(gen() % uint32_t(racine.nombre.x));
        p.x = a.x + ix * racine.taille.x;
    }
    return p;
}

double DistanceSurfaces(const CGrid& g, const CDPoint& p) {
    double d = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < g.GetElements().size(); ++i)
        for (const CTriangleGrille& t : g.GetTriangles(i))
            d = std::min(d, DistanceTriangle(p, t.a, t.b, t.c));
    return d;
}

// Hollow boxes nested three deep in each other's cavity, apart from one another.
void Gigognes(Modele& m) {
    m.Element(Feuille(257, 40, 40, 40, 0, 3), CDPoint(0, 0, 0));
    m.Element(Feuille(257, 20, 20, 20, 0, 2), CDPoint(1, -2, 0.5));
    m.Element(Feuille(257, 8, 6, 10), CDPoint(2, -1, 1));
    m.Finir();
}

// Rays from a sphere around the root box towards points inside it.
std::vector<grille::Rayon> Exterieurs(const CGrid& g, int nombre, unsigned graine) {
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> v(0, 1), w(-1, 1);
    const CDPoint a = g.GetRacine().coinMin, b = g.GetRacine().coinMax;
    const CDPoint c((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    const double r = Moins(b, a).Norme();
    std::vector<grille::Rayon> rayons;
    while (int(rayons.size()) < nombre) {
        const CDPoint s(w(gen), w(gen), w(gen));
        const double l = s.Norme();
        if (l < 1e-3 || l > 1) continue;
        const CDPoint o(c.x + r * s.x / l, c.y + r * s.y / l, c.z + r * s.z / l);
        const CDPoint cible(a.x + (b.x - a.x) * v(gen), a.y + (b.y - a.y) * v(gen),
                            a.z + (b.z - a.z) * v(gen));
        rayons.push_back({o, Moins(cible, o)});
    }
    return rayons;
}

struct Cas {
    const char* nom;
    std::function<void(Modele&)> construire;
    bool trianglesPartout;
    int rayons;
    int boules;
};

class GrilleReference : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        InstallerGestionnaireInterface(nullptr);
    }

    // The case's model and its grid, every element in triangle mode.
    static ::testing::AssertionResult Construire(const Cas& c, Modele& m, CGrid& g) {
        c.construire(m);
        g.trianglesPartout = c.trianglesPartout;
        g.racine = m.racine.get();
        if (!g.Construire(nullptr)) return ::testing::AssertionFailure() << g.GetErreur();
        for (size_t i = 0; i < g.GetElements().size(); ++i)
            if (g.EstExact(i))
                return ::testing::AssertionFailure() << "element " << i << " in exact mode";
        return ::testing::AssertionSuccess();
    }

    // f(case, grid) for each case, over the case's model and grid.
    template <class F>
    static void PourChaqueCas(F&& f) {
        for (const Cas& c : LesCas()) {
            SCOPED_TRACE(c.nom);
            Modele m;
            CGrid g;
            ASSERT_TRUE(Construire(c, m, g));
            f(c, g);
        }
    }

    static const std::vector<Cas>& LesCas() {
        static const std::vector<Cas> cas = {
            {"slab",
             [](Modele& m) { m.Element(Feuille(257, 200, 200, 10), CDPoint(0, 0, 5)), m.Finir(); },
             false, 4000, 1500},
            {"box with a hole",
             [](Modele& m) {
                 std::vector<std::unique_ptr<CComposant>> vides;
                 vides.push_back(Vide(Place(Feuille(257, 6, 6, 6), 2, 0, 0)));
                 m.Element(Feuille(257, 20, 20, 20), CDPoint(0, 0, 0), std::move(vides));
                 m.Finir();
             },
             false, 4000, 1500},
            {"sphere mesh",
             [](Modele& m) { m.Element(Feuille(1025, 12), CDPoint(1, 2, 3)), m.Finir(); }, true,
             3000, 600},
            {"nested elements", Gigognes, false, 4000, 1500},
        };
        return cas;
    }
};

TEST_F(GrilleReference, SearchesGiveTheReferenceHitsBitForBit) {
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.nom);
        Modele m;
        CGrid g;
        ASSERT_TRUE(Construire(c, m, g));
        int trouves = 0, origines = 0, entrees = 0;
        // Rays from anywhere, from faces, edges and corners of the triangles, along the axes and
        // in random directions, two sets of them, and rays from outside.
        for (unsigned graine : {7u, 8u, 9u}) {
            const std::vector<grille::Rayon> rayons = graine == 9
                                                          ? Exterieurs(g, c.rayons / 4, graine)
                                                          : grille::Rayons(g, c.rayons, graine);
            for (size_t i = 0; i < rayons.size(); ++i) {
                const CDPoint& o = rayons[i].o;
                const CDPoint loin = grille::Loin(o, rayons[i].u);
                SCOPED_TRACE("seed " + std::to_string(graine) + " ray " + std::to_string(i));
                Reference r;
                ASSERT_TRUE(CommeLaReference(g, o, loin, r));
                trouves += r.trouve;
                entrees += r.trouve && r.cote == CIntersection::Entree;
                origines += !r.origines.empty();
            }
        }
        // The rays meet the model, leaving and entering, and a good share starts on a surface.
        EXPECT_GT(trouves, c.rayons / 2);
        EXPECT_GT(entrees, c.rayons / 20);
        EXPECT_GT(origines, c.rayons / 5);
    }
}

// Balls around random points, points just off the triangles and points of the walls of cells:
// the free distance never reaches the nearest triangle, and the test of one length says free
// only within it.
TEST_F(GrilleReference, FreeDistancesNeverReachTheNearestTriangle) {
    for (const Cas& c : LesCas()) {
        SCOPED_TRACE(c.nom);
        Modele m;
        CGrid g;
        ASSERT_TRUE(Construire(c, m, g));
        std::mt19937 gen(23);
        std::uniform_real_distribution<double> e(-4, 1);
        int libres = 0, pres = 0;
        for (int i = 0; i < c.boules; ++i) {
            const CDPoint p = PointDeBoule(g, gen, i);
            SCOPED_TRACE("ball " + std::to_string(i));
            const double reference = DistanceSurfaces(g, p);
            const double d = g.DistanceLibre(p);
            ASSERT_GE(d, 0.0);
            ASSERT_LT(d, reference);
            libres += d > 0;
            pres += reference < 0.1;
            // Lengths about the free distance and about the nearest surface.
            for (double l : {0.5 * reference, 0.999 * reference, reference, std::pow(10.0, e(gen))})
                if (g.Libre(p, l)) EXPECT_LT(l, reference) << l;
            if (d > 0) {
                EXPECT_TRUE(g.Libre(p, 0.5 * d));
                EXPECT_TRUE(g.Libre(p, 0.999 * d));
            }
            EXPECT_FALSE(g.Libre(p, 1.001 * d + 1e-12));
        }
        EXPECT_GT(libres, c.boules / 5);
        EXPECT_GT(pres, c.boules / 10);
    }
}

// The free-distance test of one length, which stops at the first wall, cell or plane within it,
// says what the whole bound says for that length: free exactly when the bound for the length and
// the margin exceeds them. Points anywhere, just off the triangles and on the walls of cells, with
// lengths from below the margin to a few cells, so that the block reaches past the point's cell.
TEST_F(GrilleReference, TheFreeDistanceTestOfALengthIsTheBoundsVerdict) {
    PourChaqueCas([](const Cas& c, CGrid& g) {
        const CNoeudGrille& racine = g.GetRacine();
        const CDPoint a = racine.coinMin, b = racine.coinMax;
        const double cellule = std::max({racine.taille.x, racine.taille.y, racine.taille.z});
        const double marge = g.MargeLibre();
        ASSERT_GT(marge, 0.0);
        std::mt19937 gen(31);
        std::uniform_real_distribution<double> v(0, 1), e(-5, 0.5);
        int libres = 0, occupes = 0, loin = 0;
        for (int i = 0; i < 3 * c.boules; ++i) {
            const CDPoint p = PointDeBoule(g, gen, i);
            if (!(p.x > a.x && p.x < b.x && p.y > a.y && p.y < b.y && p.z > a.z && p.z < b.z))
                continue;
            SCOPED_TRACE("point " + std::to_string(i));
            const double d = g.DistanceLibre(p);
            for (double l : {0.0, 0.5 * marge, std::pow(10.0, e(gen)) * cellule,
                             2.5 * v(gen) * cellule, d, 0.999 * d, 1.001 * d, d + 2 * marge}) {
                const double L = l + marge;
                const bool attendu = g.BorneLibre(p, L) > L;
                ASSERT_EQ(g.Libre(p, l), attendu) << l;
                (attendu ? libres : occupes) += 1;
                loin += attendu && L > 0.5 * cellule;
            }
        }
        EXPECT_GT(libres, c.boules);
        EXPECT_GT(occupes, c.boules);
        EXPECT_GT(loin, c.boules / 20);
    });
}

// Neighbouring cells that list the same triangles hold one record, and a walk passes over a cell
// holding the record of the cell it has just tested. Rays inside the slab nearly along its faces
// walk many such cells before they leave: they meet the reference's hits bit for bit, and so do
// rays through the nested boxes, whose cells list several elements.
TEST_F(GrilleReference, CellsSharingTheirNeighboursRecordGiveTheReferenceHits) {
    PourChaqueCas([](const Cas& c, CGrid& g) {
        const CNoeudGrille& n = g.GetRacine();
        int partagees = 0;
        for (int iz = 0; iz < n.nombre.z; ++iz)
            for (int iy = 0; iy < n.nombre.y; ++iy)
                for (int ix = 1; ix < n.nombre.x; ++ix) {
                    const CCelluleGrille* x = n.Cellule(ix, iy, iz);
                    if (!x || x != n.Cellule(ix - 1, iy, iz)) continue;
                    ++partagees;
                    ASSERT_EQ(n.SousGrille(*x), nullptr);
                    ASSERT_GT(x->nombre, 0u);
                }
        if (std::string(c.nom) == "slab" || std::string(c.nom) == "nested elements")
            EXPECT_GT(partagees, 10);
        const CDPoint a = n.coinMin, b = n.coinMax;
        std::mt19937 gen(41);
        std::uniform_real_distribution<double> v(0, 1), w(-1, 1), e(-6, -1);
        int trouves = 0;
        for (int i = 0; i < c.rayons; ++i) {
            const CDPoint o(a.x + (b.x - a.x) * v(gen), a.y + (b.y - a.y) * v(gen),
                            a.z + (b.z - a.z) * v(gen));
            // Directions within 1e-6 to 0.1 rad of the plane of two axes, the one left out drawn.
            double u[3] = {w(gen), w(gen), w(gen)};
            const int k = int(gen() % 3);
            u[k] = std::pow(10.0, e(gen)) * (w(gen) < 0 ? -1 : 1);
            const CDPoint loin = grille::Loin(o, CDPoint(u[0], u[1], u[2]));
            SCOPED_TRACE("ray " + std::to_string(i));
            Reference r;
            ASSERT_TRUE(CommeLaReference(g, o, loin, r));
            trouves += r.trouve;
        }
        EXPECT_GT(trouves, c.rayons / 2);
    });
}

// A ray that starts more than 2e-6 mm behind a triangle's plane normal to an axis, and moves away
// from it, is told a miss without the triangle test: rays from points off the boxes' faces, on
// both sides, 1e-7 to 1e-3 mm away and about that 2e-6 mm, in random directions and in grazing
// ones away from the face (1e-10 to 0.1 along the axis), meet the reference's hits bit for bit;
// the meshed sphere's rays take the test of every triangle.
TEST_F(GrilleReference, RaysMovingAwayFromAnAxisPlaneGiveTheReferenceHits) {
    PourChaqueCas([](const Cas& c, CGrid& g) {
        std::vector<const CTriangleGrille*> plans;
        size_t total = 0;
        for (size_t i = 0; i < g.GetElements().size(); ++i)
            for (const CTriangleGrille& t : g.GetTriangles(i)) {
                ++total;
                if (t.axe < 0) continue;
                ASSERT_LT(t.axe, 3);
                const double a[3] = {t.a.x, t.a.y, t.a.z}, b[3] = {t.b.x, t.b.y, t.b.z},
                             d[3] = {t.c.x, t.c.y, t.c.z};
                ASSERT_TRUE(a[t.axe] == b[t.axe] && a[t.axe] == d[t.axe]);
                plans.push_back(&t);
            }
        // Every face of a box lies in a plane normal to an axis.
        if (std::string(c.nom) != "sphere mesh") ASSERT_EQ(plans.size(), total);
        std::mt19937 gen(53);
        std::uniform_real_distribution<double> v(0, 1), w(-1, 1), e(-7, -3), r(-10, -1);
        const double pres[] = {1.9e-6, 2e-6, 2.1e-6, 3e-6};
        int servis = 0, trouves = 0;
        for (int i = 0; i < c.rayons; ++i) {
            const auto& tris = g.GetTriangles(size_t(gen() % g.GetElements().size()));
            const CTriangleGrille& t = plans.empty() ? tris[size_t(gen() % tris.size())]
                                                     : *plans[size_t(gen() % plans.size())];
            const double wa = v(gen), wb = v(gen);
            const double h =
                (i % 5 == 0 ? pres[(i / 5) % 4] : std::pow(10.0, e(gen))) * (w(gen) < 0 ? -1 : 1);
            const CDPoint o = PresDuTriangle(t, wa, wb, h);
            // Grazing rays move away from the plane they start by.
            double u[3] = {w(gen), w(gen), w(gen)};
            if (i % 2 == 1 && t.axe >= 0) {
                const double n =
                    t.axe == 0 ? t.normale.x : (t.axe == 1 ? t.normale.y : t.normale.z);
                u[t.axe] = std::pow(10.0, r(gen)) * (h * n < 0 ? -1 : 1);
            }
            if (CDPoint(u[0], u[1], u[2]).Norme() < 1e-3) continue;
            const CDPoint loin = grille::Loin(o, CDPoint(u[0], u[1], u[2]));
            SCOPED_TRACE("ray " + std::to_string(i));
            Reference ref;
            ASSERT_TRUE(CommeLaReference(g, o, loin, ref));
            trouves += ref.trouve;
            // Whether the ray starts beyond 2e-6 mm behind the plane of a triangle it moves away from.
            const double oo[3] = {o.x, o.y, o.z}, dd[3] = {ref.d.x, ref.d.y, ref.d.z};
            servis += std::any_of(plans.begin(), plans.end(), [&](const CTriangleGrille* p) {
                const double ak = p->axe == 0 ? p->a.x : (p->axe == 1 ? p->a.y : p->a.z);
                const double s = oo[p->axe] - ak;
                return s * dd[p->axe] > 0 && std::fabs(s) > 2e-6;
            });
        }
        EXPECT_GT(trouves, c.rayons / 2);
        if (!plans.empty()) EXPECT_GT(servis, c.rayons / 2);
    });
}

// Where the ray o + t d meets the triangle, from the exact geometry, for a triangle in a plane
// normal to an axis k at a_k: t = (a_k - o_k) / d_k, and the hit point q has the other coordinates
// q_i = o_i + t d_i, so that the signs of the corners' edges about d_k q, whose coordinates are
// o_i d_k + (a_k - o_k) d_i, tell whether q lies inside. In long double, each product of two
// doubles rounded to 2^-64 of itself: a sign is taken only beyond a bound of its rounding.
enum class Exact { Dedans, Dehors, Indecis };

Exact DansTriangle(const CTriangleGrille& tri, const CDPoint& o, const CDPoint& d, long double& t) {
    const int k = tri.axe;
    if (k < 0) return Exact::Indecis;
    const int i = (k + 1) % 3, j = (k + 2) % 3;
    const long double oo[3] = {o.x, o.y, o.z}, dd[3] = {d.x, d.y, d.z};
    const long double a[3] = {tri.a.x, tri.a.y, tri.a.z}, b[3] = {tri.b.x, tri.b.y, tri.b.z},
                      c[3] = {tri.c.x, tri.c.y, tri.c.z};
    const long double s = a[k] - oo[k];
    if (dd[k] == 0 || !(s * dd[k] > 0)) return Exact::Dehors;  // parallel, or the plane behind
    t = s / dd[k];
    const long double P[2] = {oo[i] * dd[k] + s * dd[i], oo[j] * dd[k] + s * dd[j]};
    const long double Pm[2] = {std::fabs(oo[i] * dd[k]) + std::fabs(s * dd[i]),
                               std::fabs(oo[j] * dd[k]) + std::fabs(s * dd[j])};
    const long double* coins[3] = {a, b, c};
    int positifs = 0;
    for (int m = 0; m < 3; ++m) {
        const long double* p = coins[m];
        const long double* q = coins[(m + 1) % 3];
        const long double ei = q[i] - p[i], ej = q[j] - p[j];
        const long double E = ei * (P[1] - p[j] * dd[k]) - ej * (P[0] - p[i] * dd[k]);
        const long double M = std::fabs(ei) * (Pm[1] + std::fabs(p[j] * dd[k])) +
                              std::fabs(ej) * (Pm[0] + std::fabs(p[i] * dd[k]));
        if (!(std::fabs(E) > 64 * std::numeric_limits<long double>::epsilon() * M))
            return Exact::Indecis;
        positifs += E > 0;
    }
    return positifs % 3 == 0 ? Exact::Dedans : Exact::Dehors;
}

// The ray's first crossing (t > 0) of the model's triangles, every one in a plane normal to an
// axis: its distance, element, side and triangle; undecided when a triangle the ray passes within
// rounding of an edge may be met first.
struct Traversee {
    bool decide = true;
    bool trouve = false;
    long double t = 0;
    size_t element = 0;
    int32_t cote = 0;
    const CTriangleGrille* triangle = nullptr;
};

Traversee PremiereTraversee(const CGrid& g, const CDPoint& o, const CDPoint& d) {
    Traversee r;
    long double indecis = std::numeric_limits<long double>::infinity();
    for (size_t e = 0; e < g.GetElements().size(); ++e)
        for (const CTriangleGrille& tri : g.GetTriangles(e)) {
            long double t = 0;
            const Exact x = DansTriangle(tri, o, d, t);
            if (x == Exact::Indecis) indecis = std::min(indecis, tri.axe < 0 ? 0 : t);
            if (x != Exact::Dedans || (r.trouve && t >= r.t)) continue;
            const double nk =
                tri.axe == 0 ? tri.normale.x : (tri.axe == 1 ? tri.normale.y : tri.normale.z);
            const double dk = tri.axe == 0 ? d.x : (tri.axe == 1 ? d.y : d.z);
            r.trouve = true;
            r.t = t;
            r.element = e;
            r.cote = nk * dk > 0 ? CIntersection::Sortie : CIntersection::Entree;
            r.triangle = &tri;
        }
    r.decide = !(indecis <= (r.trouve ? r.t : std::numeric_limits<long double>::infinity()));
    return r;
}

// Whether the grid's hit is the exact first crossing: its distance to 1e-9 of itself, the element,
// the side and the crossed face's normal.
bool EstLaTraversee(const CGrid& g, const CIntersection& x, const Traversee& e) {
    return std::fabs(x.distance - double(e.t)) <= 1e-9 * double(e.t) &&
           x.composant == g.GetElements()[e.element] && x.cote == e.cote &&
           MemeNormale(x.normale, e.triangle->normale);
}

// A ray from 2e-6 mm inside the hole of the box, off a face of the hole, moving towards it at a
// grazing angle: it enters the box's matter where it crosses the face. Past it, in the matter, the
// ray runs within 6e-6 mm of the hole's face for millimetres, and passes under the edge of the next
// face of the hole within the triangle test's tolerance of 1e-6 of that triangle's size: a hit of
// that face's triangle outside it, alone at its distance, which crosses nothing. Counted among the
// element's crossings, it made the box's far side the leaving hit of a ray in the hole.
TEST_F(GrilleReference, RaysGrazingTowardsAFaceOfTheHoleEnterWhereTheyCrossIt) {
    struct Ligne {
        CDPoint o, u;
        CDPoint normale;  // of the face crossed first, out of the box's matter into the hole
    };
    const Ligne lignes[] = {
        {{2.45, -3 + 2e-6, 0.3}, {-0.80, -1.2e-6, 0.048}, {0, 1, 0}},
        {{2.3549944356814776, -2.9999980000000002, 2.4455638306476013},
         {-0.9220909749021815, -7.0859015141674935e-07, -0.38697316961701933},
         {0, 1, 0}},
        {{2.6950630308760064, 2.9999980000000002, -1.7531259104430408},
         {-0.53685410882296303, 9.7964740245737271e-07, 0.84367509495003012},
         {0, -1, 0}},
        {{4.1915396469333945, 1.2516218544452968, 2.9999980000000002},
         {0.92236264338373519, 0.3863251921405379, 2.7829903033718423e-06},
         {0, 0, -1}},
        {{4.9999979999999997, -0.55135469011836502, 0.44262666020824071},
         {1.9823300491465322e-06, 0.97461416156195491, 0.22389112550290605},
         {-1, 0, 0}},
    };
    Modele m;
    CGrid g;
    ASSERT_TRUE(Construire(LesCas()[1], m, g));
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(std::to_string(l.o.x) + " " + std::to_string(l.o.y) + " " +
                     std::to_string(l.o.z));
        const CDPoint loin = grille::Loin(l.o, l.u);
        Reference ref;
        ref = Chercher(g, l.o, loin);
        const Traversee e = PremiereTraversee(g, l.o, ref.d);
        ASSERT_TRUE(e.decide && e.trouve);
        ASSERT_EQ(e.cote, CIntersection::Entree);
        ASSERT_TRUE(MemePoint(l.normale, e.triangle->normale));
        CIntersection x;
        ASSERT_TRUE(g.ChercherIntersection(l.o, loin, x));
        EXPECT_TRUE(EstLaTraversee(g, x, e)) << x.distance << " " << double(e.t);
        Reference r;
        EXPECT_TRUE(CommeLaReference(g, l.o, loin, r));
        // Farther on, before the box's far side, one triangle is hit outside it, and told so.
        int dehors = 0, bords = 0;
        double loinT = 0;
        for (const CTriangleGrille& tri : g.GetTriangles(0)) {
            double t = 0;
            int32_t cote = 0;
            bool bord = false;
            if (CGrid::IntersecterTriangle(tri, l.o, ref.d, t, cote, bord) &&
                cote == CIntersection::Sortie)
                loinT = std::max(loinT, t);
        }
        for (const CTriangleGrille& tri : g.GetTriangles(0)) {
            double t = 0;
            int32_t cote = 0;
            bool bord = false;
            long double te = 0;
            if (!CGrid::IntersecterTriangle(tri, l.o, ref.d, t, cote, bord) ||
                !(t > x.distance && t < loinT))
                continue;
            dehors += DansTriangle(tri, l.o, ref.d, te) == Exact::Dehors;
            bords += bord;
        }
        EXPECT_EQ(dehors, 1);
        EXPECT_EQ(bords, 1);
    }
}

// Rays from points off the faces of the slab, of the box with a hole and of the nested boxes, on
// both sides, about 2e-6 and 1e-7 to 1e-3 mm away, moving towards the face at a grazing angle
// (1e-10 to 0.1 along its axis): the grid's hit is the exact first crossing. Where the ray runs
// along a face past the edge of the next, within the triangle test's tolerance of 1e-6 of that
// triangle's size, it meets that face's plane outside the triangle: a hit alone at its distance,
// which crosses nothing, neither the nearest hit nor one of the crossings that choose the side.
TEST_F(GrilleReference, RaysGrazingTowardsAFaceMeetTheExactFirstCrossing) {
    for (size_t n : {size_t(0), size_t(1), size_t(3)}) {
        const Cas& c = LesCas()[n];
        SCOPED_TRACE(c.nom);
        Modele m;
        CGrid g;
        ASSERT_TRUE(Construire(c, m, g));
        std::vector<const CTriangleGrille*> faces;
        for (size_t i = 0; i < g.GetElements().size(); ++i)
            for (const CTriangleGrille& t : g.GetTriangles(i)) {
                ASSERT_GE(t.axe, 0);
                faces.push_back(&t);
            }
        std::mt19937 gen(61);
        std::uniform_real_distribution<double> v(0, 1), w(-1, 1), e(-7, -3), r(-10, -1);
        const double pres[] = {1.9e-6, 2e-6, 2.1e-6, 3e-6};
        int decidees = 0, bords = 0;
        for (int i = 0; i < 20000; ++i) {
            const CTriangleGrille& t = *faces[size_t(gen() % faces.size())];
            const double wa = v(gen), wb = v(gen);
            const double h =
                (i % 2 == 0 ? pres[(i / 2) % 4] : std::pow(10.0, e(gen))) * (w(gen) < 0 ? -1 : 1);
            const CDPoint o = PresDuTriangle(t, wa, wb, h);
            double u[3] = {w(gen), w(gen), w(gen)};
            const double nk = t.axe == 0 ? t.normale.x : (t.axe == 1 ? t.normale.y : t.normale.z);
            u[t.axe] = std::pow(10.0, r(gen)) * (h * nk < 0 ? 1 : -1);
            if (CDPoint(u[0], u[1], u[2]).Norme() < 1e-3) continue;
            const CDPoint loin = grille::Loin(o, CDPoint(u[0], u[1], u[2]));
            Reference ref;
            ref = Chercher(g, o, loin);
            const Traversee x = PremiereTraversee(g, o, ref.d);
            // The exact crossing beyond the hits at the origin, and decided.
            if (!x.decide || !x.trouve || x.t < 10 * CGrid::kProche) continue;
            ++decidees;
            SCOPED_TRACE("ray " + std::to_string(i));
            CIntersection y;
            ASSERT_TRUE(g.ChercherIntersection(o, loin, y));
            ASSERT_TRUE(EstLaTraversee(g, y, x)) << y.distance << " " << double(x.t);
            ASSERT_TRUE(CommeLaReference(g, o, loin, ref));
            // Rays that meet a triangle outside it, beyond the origin: the case this test is for.
            bool bord = false;
            for (size_t k = 0; k < g.GetElements().size() && !bord; ++k)
                for (const CTriangleGrille& tri : g.GetTriangles(k)) {
                    double tt = 0;
                    int32_t cc = 0;
                    bool b = false;
                    long double te = 0;
                    if (CGrid::IntersecterTriangle(tri, o, ref.d, tt, cc, b) && b &&
                        tt >= CGrid::kProche && DansTriangle(tri, o, ref.d, te) == Exact::Dehors)
                        bord = true;
                }
            bords += bord;
        }
        EXPECT_GT(decidees, 15000);
        if (n != 0) EXPECT_GT(bords, 1000);
    }
}

// The axis of a triangle's plane: its corners share that coordinate exactly, the two products of
// its edges' other components do not cancel below 1e-6 of their sizes, and no component lies
// beyond [1e-100, 1e100]; -1 for every other triangle.
TEST(GrilleAxeDuPlan, NamesTheAxisOnlyForWellShapedTrianglesNormalToIt) {
    struct Ligne {
        CDPoint a, b, c;
        int32_t axe;
    };
    const Ligne lignes[] = {
        {{0, 0, 5}, {200, 0, 5}, {0, 200, 5}, 2},
        {{-3, 1, 2}, {-3, 4, 2}, {-3, 1, 7}, 0},
        {{1, 0.25, 1}, {2, 0.25, 3}, {4, 0.25, -1}, 1},
        {{0, 0, 5}, {200, 0, 5}, {0, 200, 5 + 1e-12}, -1},  // tilted by a rounding
        {{0, 0, 0}, {1, 1, 1}, {1, 0, 1}, -1},              // no shared coordinate
        {{0, 0, 1}, {1, 1, 1}, {1, 1 + 1e-7, 1}, -1},       // the edges' products cancel
        {{0, 0, 1}, {1, 1, 1}, {1, 1 + 1e-5, 1}, 2},        // they cancel to 1e-5 only
        {{0, 0, 1}, {1, 0, 1}, {2, 1e-7, 1}, 2},            // thin, along an axis: no cancelling
        {{0, 0, 1}, {1e-101, 0, 1}, {0, 1e-101, 1}, -1},    // components below 1e-100
        {{0, 0, 1}, {2e100, 0, 1}, {0, 1, 1}, -1},          // a component above 1e100
        {{0, 0, 1}, {0, 0, 1}, {0, 1, 1}, -1},              // two corners in one point
    };
    for (const Ligne& l : lignes) {
        CTriangleGrille t;
        t.a = l.a, t.b = l.b, t.c = l.c;
        EXPECT_EQ(CGrid::AxeDuPlan(t), l.axe)
            << l.b.x << " " << l.c.x << " " << l.c.y << " " << l.c.z;
    }
}

// The test of a triangle normal to an axis gives the full test's verdict and, for a hit, the very
// bits of its distance (the sign of a zero included), its side and whether it lies outside the
// closed triangle: rays from all around the triangle, from its plane, its corners and edges,
// aimed at its corners, at its edges and just beyond them, along its plane, with zero components
// of both signs.
TEST(GrilleAxeDuPlan, ATriangleNormalToAnAxisIsTestedAsByTheFullTest) {
    const CDPoint sommets[][3] = {
        {{0, 0, 5}, {200, 0, 5}, {0, 200, 5}},
        {{200, 0, 5}, {0, 0, 5}, {0, 200, 5}},  // the other side
        {{-3, 1, 2}, {-3, 4, 2}, {-3, 1, 7}},
        {{1, 0.25, 1}, {2, 0.25, 3}, {4, 0.25, -1}},
        {{0, 0, 1}, {1, 1, 1}, {1, 1 + 1e-5, 1}},
        {{0, 0, 1}, {1, 0, 1}, {2, 1e-7, 1}},
        {{-100, 100, 0}, {-100, -100, 0}, {-100, -100, 10}},  // faces of the side-by-side slab
        {{100, 100, 10}, {-100, -100, 10}, {100, -100, 10}},
        {{0.1, -0.3, 0}, {0.7, 0.2, 0}, {-0.4, 0.9, 0}},  // in the plane z = 0
        // Edges of mixed signs: from an origin in the plane, the sign of the zero distance depends
        // on the terms with the edges' zero components.
        {{0, 0, 0}, {1, 1, 0}, {1, -1, 0}},
        {{2, 3, -1}, {2, 4, 0}, {2, 2, 0}},
    };
    const auto unitaire = [](const CDPoint& v) {
        const double l = v.Norme();
        return CDPoint(v.x / l, v.y / l, v.z / l);
    };
    std::mt19937 gen(23);
    std::uniform_real_distribution<double> u(-1, 1);
    int touches = 0, bords = 0, zeros = 0;
    for (const auto& s : sommets) {
        CTriangleGrille tri;
        tri.a = s[0], tri.b = s[1], tri.c = s[2];
        const CDPoint e1 = Moins(tri.b, tri.a), e2 = Moins(tri.c, tri.a);
        tri.normale = unitaire(CDPoint(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z,
                                       e1.x * e2.y - e1.y * e2.x));
        tri.axe = CGrid::AxeDuPlan(tri);
        ASSERT_GE(tri.axe, 0);
        const int k = tri.axe;
        const double taille = std::max(e1.Norme(), e2.Norme());
        const CDPoint centre = Combinaison(tri.a, 1.0 / 3, e1, 1.0 / 3, e2);
        // Points of the triangle's plane: corners, edge points, points just beyond an edge.
        std::vector<CDPoint> cibles = {tri.a, tri.b, tri.c, centre};
        for (double f : {0.5, 1e-7, 1 - 1e-7})
            for (double g : {0.0, -1e-7, -2e-6, 1e-7}) {
                cibles.push_back(Combinaison(tri.a, f, e1, g, e2));
                cibles.push_back(Combinaison(tri.a, g, e1, f, e2));
                cibles.push_back(
                    Combinaison(tri.b, f, Moins(tri.c, tri.b), -g, Moins(tri.a, tri.b)));
            }
        for (int i = 0; i < 4000; ++i) {
            CDPoint o = Combinaison(centre, taille * u(gen), CDPoint(1, 0, 0), taille * u(gen),
                                    CDPoint(0, 1, 0));
            o.z += taille * u(gen);
            switch (i % 8) {
                case 0:  // on the plane
                    (k == 0   ? o.x
                     : k == 1 ? o.y
                              : o.z) = k == 0   ? tri.a.x
                                       : k == 1 ? tri.a.y
                                                : tri.a.z;
                    break;
                case 1:  // at a corner or an edge point
                    o = cibles[size_t(i / 8) % cibles.size()];
                    break;
                case 2:  // just off the plane
                    o = Combinaison(cibles[size_t(i / 8) % cibles.size()],
                                    (i % 16 < 8 ? 1 : -1) * 1e-7, tri.normale, 0, tri.normale);
                    break;
                default: break;
            }
            CDPoint d;
            switch (i % 5) {
                case 0:  // at a point of the plane
                    d = unitaire(Moins(cibles[size_t(i / 5) % cibles.size()], o));
                    break;
                case 1:  // along an axis, the other components zeros of either sign
                    d = CDPoint(i % 10 < 5 ? 0.0 : -0.0, -0.0, 0.0);
                    (k == 0 ? d.x : k == 1 ? d.y : d.z) = i % 20 < 10 ? 1.0 : -1.0;
                    if (i % 40 >= 20) d = CDPoint(d.z, d.x, d.y);  // or along the plane
                    break;
                case 2: {  // along the plane
                    d = unitaire(CDPoint(u(gen), u(gen), u(gen)));
                    (k == 0 ? d.x : k == 1 ? d.y : d.z) = i % 10 < 5 ? 0.0 : -0.0;
                    d = unitaire(d);
                    break;
                }
                default: d = unitaire(CDPoint(u(gen), u(gen), u(gen))); break;
            }
            if (!(d.Norme() > 0)) continue;
            SCOPED_TRACE(i);
            double t1 = -7, t2 = -7;
            int32_t c1 = 0, c2 = 0;
            bool b1 = false, b2 = false;
            const bool h1 = CGrid::IntersecterTriangle(tri, o, d, t1, c1, b1);
            const bool h2 = CGrid::IntersecterTriangleNormal(tri, o, d, t2, c2, b2);
            ASSERT_EQ(h1, h2) << o.x << " " << o.y << " " << o.z << " / " << d.x << " " << d.y
                              << " " << d.z;
            if (!h1) continue;
            ++touches;
            bords += b1;
            zeros += t1 == 0.0;
            EXPECT_EQ(Bits(t1), Bits(t2)) << t1 << " " << t2;
            EXPECT_EQ(c1, c2);
            EXPECT_EQ(b1, b2);
        }
    }
    // Hits of every kind were compared: inside, within the tolerance beyond an edge, at the origin.
    EXPECT_GT(touches, 3000);
    EXPECT_GT(bords, 100);
    EXPECT_GT(zeros, 100);
}

}  // namespace
