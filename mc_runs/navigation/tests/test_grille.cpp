// Navigation grid: answers against a brute-force search, against the exact geometry and the ray
// shooter, the transport walk, the subdivision and its memory estimate, bad input, the build's
// failures, its stop and progress, its threads and what it leaves in the model.

#include <gtest/gtest.h>

#include <omp.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Application.h"
#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "mc_runs/navigation/CGrid.h"
#include "mc_runs/tests/ModeleGrille.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"
#include "foundation/CMaillage.h"
#include "foundation/COctree.h"

#include <BRepPrimAPI_MakeTorus.hxx>

using grille::Feuille;
using grille::Modele;
using grille::Place;
using grille::Reponse;
using grille::Vide;

namespace {

constexpr double kPi = 3.14159265358979323846;

struct CasModele {
    const char* nom;
    std::function<void(Modele&)> construire;
    bool trianglesPartout;
    bool formesExactes;
    int rayons;
};

class Grille : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        InstallerGestionnaireInterface(nullptr);
        dossier_ = DossierTestFrais("grille");
        ASSERT_FALSE(dossier_.empty());
        ancienDossier_ = dossierTemporaire;
        dossierTemporaire = dossier_;
    }
    void TearDown() override { dossierTemporaire = ancienDossier_; }

    // The case's model and its grid, built in the case's modes.
    static bool ConstruireCas(const CasModele& c, Modele& m, CGrid& g) {
        c.construire(m);
        g.trianglesPartout = c.trianglesPartout;
        g.formesExactes = c.formesExactes;
        return Construire(g, m.racine.get());
    }

    static bool Construire(CGrid& g, CComposant* racine) {
        g.racine = racine;
        g.Vider();
        const bool ok = g.Construire(nullptr);
        EXPECT_TRUE(ok) << g.GetErreur();
        return ok;
    }

    size_t FichiersDuDossier() const {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dossier_)) (void)e, ++n;
        return n;
    }

    std::string dossier_;
    std::string ancienDossier_;
};

void ComparerAForceBrute(CGrid& g, const std::vector<grille::Rayon>& rayons, const char* nom) {
    grille::ForceBrute brute(g);
    int trouves = 0;
    for (size_t i = 0; i < rayons.size(); ++i) {
        const Reponse a = grille::Grille(g, rayons[i].o, rayons[i].u);
        const Reponse b = brute.Chercher(rayons[i].o, rayons[i].u);
        const auto& o = rayons[i].o;
        const auto& u = rayons[i].u;
        SCOPED_TRACE(std::string(nom) + " ray " + std::to_string(i) + " from (" +
                     std::to_string(o.x) + ", " + std::to_string(o.y) + ", " + std::to_string(o.z) +
                     ") along (" + std::to_string(u.x) + ", " + std::to_string(u.y) + ", " +
                     std::to_string(u.z) + ")");
        ASSERT_EQ(a.trouve, b.trouve);
        if (a.trouve) {
            ++trouves;
            ASSERT_EQ(a.element, b.element);
            ASSERT_EQ(a.cote, b.cote);
            ASSERT_NEAR(a.distance, b.distance, 1e-9);
        }
        ASSERT_EQ(a.origine != nullptr, b.origine != nullptr);
        if (a.origine) {
            ASSERT_EQ(a.coteOrigine, b.coteOrigine);
        }
    }
    EXPECT_GT(trouves, int(rayons.size()) / 4) << nom;  // the rays do meet the model
}

// A lattice of 3 x 3 x 3 boxes 10 mm wide, 20 mm apart, with two touching boxes.
void Treillis(Modele& m, double dx = 0) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                m.Element(Feuille(257, 10, 10, 10), CDPoint(dx + 20.0 * i, 20.0 * j, 20.0 * k));
    m.Element(Feuille(257, 10, 10, 10), CDPoint(dx + 70, 0, 0));
    m.Element(Feuille(257, 10, 10, 10), CDPoint(dx + 80, 0, 0));
    m.Finir();
}

// Hollow primitives, voids, and an element nested in a cavity.
void Creux(Modele& m) {
    m.Element(Feuille(257, 40, 40, 40, 0, 3), CDPoint(0, 0, 0));  // hollow box
    m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0));        // in its cavity
    std::vector<std::unique_ptr<CComposant>> vides;
    vides.push_back(Vide(Place(Feuille(257, 6, 6, 6), 2, 0, 0)));
    m.Element(Feuille(257, 20, 20, 20), CDPoint(60, 0, 0),
              std::move(vides));                                  // box minus a void box
    m.Element(Feuille(1025, 12, 0, 0, 0, 2), CDPoint(0, 60, 0));  // hollow sphere
    std::vector<std::unique_ptr<CComposant>> v2;
    v2.push_back(Vide(Place(Feuille(1025, 4), 0, 0, 3)));
    m.Element(Feuille(515, 9, 24), CDPoint(60, 60, 0),
              std::move(v2));  // cylinder with a void sphere
    m.Element(Feuille(1539, 15, 0, 0, 0, 1.5), CDPoint(0, 0, 60));
    m.region->GetEnfant(5)->GetEnfant(0)->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(14, 0, 0),
                                                         CDPoint(4, 11, 0)};
    m.region->GetEnfant(5)->GetEnfant(0)->CalculerTriangleInterieur(1.5);
    m.Finir();
}

void UnSolideCAO(Modele& m) {
    const TopoDS_Shape tore =
        BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 30, 8).Shape();
    m.Element(Place(grille::SolideCAO(tore, 0.3), 5, -3, 2));
    m.Finir();
}

TEST_F(Grille, AnswersEqualABruteForceSearchOverEverySurface) {
    const CasModele cas[] = {
        {"lattice", [](Modele& m) { Treillis(m); }, false, false, 800},
        {"hollows and voids", Creux, false, false, 800},
        {"hollows, triangles everywhere", Creux, true, false, 600},
        {"hollows, exact shapes", Creux, false, true, 600},
        {"mixed elements", [](Modele& m) { grille::ElementsMixtes(m, 4); }, false, false, 600},
        {"mixed elements, triangles", [](Modele& m) { grille::ElementsMixtes(m, 3); }, true, false,
         400},
        {"CAD torus", UnSolideCAO, false, false, 600},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Modele m;
        CGrid g;
        ASSERT_TRUE(ConstruireCas(c, m, g)) << c.nom;
        ComparerAForceBrute(g, grille::Rayons(g, c.rayons), c.nom);
    }
}

// The first crossing at 1e-6 or beyond of one element, by the ray shooter.
double PremierImpact(CComposant* e, const CDPoint& o, const CDPoint& u, int* cote = nullptr) {
    CTireRayon t;
    t.Reinitialiser();
    t.regleProcheOrigine = false;
    CListeIntersections l;
    const int n = t.IntersectionsElement(e, o, grille::Loin(o, u), l);
    for (int i = 0; i < n; ++i)
        if (l.GetIntersection(i)->distance >= CGrid::kProche) {
            if (cote) *cote = l.GetIntersection(i)->cote;
            return l.GetIntersection(i)->distance;
        }
    return -1;
}

TEST_F(Grille, BoxesAndPrismsInTriangleModeGiveTheExactDistances) {
    Modele m;
    CComposant* boite = m.Element(Feuille(257, 10, 14, 6), CDPoint(3, -2, 1));
    auto pr = Feuille(1539, 15);
    pr->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(14, 0, 0), CDPoint(4, 11, 0)};
    CComposant* prisme = m.Element(std::move(pr), CDPoint(30, 0, 0));
    CComposant* sphere = m.Element(Feuille(1025, 10), CDPoint(0, 40, 0));
    m.Finir();
    const struct {
        bool triangles;
        CComposant* element;
        CDPoint o, u;
        double tolerance;
    } cas[] = {
        {false, boite, CDPoint(3, -2, 1), CDPoint(1, 0.3, -0.2), 1e-9},  // from inside
        {false, boite, CDPoint(-20, -1, 1.5), CDPoint(1, 0, 0), 1e-9},   // from outside along +x
        {false, boite, CDPoint(3, -30, 0), CDPoint(0.1, 1, 0.05), 1e-9},
        {false, prisme, CDPoint(35, 3, 7), CDPoint(-0.3, 0.2, 1), 1e-9},  // inside the prism
        {false, prisme, CDPoint(35, -20, 5), CDPoint(0, 1, 0), 1e-9},
        {false, sphere, CDPoint(0, 40, -30), CDPoint(0, 0, 1), 0},  // exact mode: exactly
        {false, sphere, CDPoint(2, 41, 0), CDPoint(1, 0.2, 0.1), 0},
        {true, sphere, CDPoint(0, 40, -30), CDPoint(0, 0, 1), 0.04},  // within the mesh deflection
        {true, sphere, CDPoint(-25, 40, 0), CDPoint(1, 0, 0), 0.04},
    };
    for (const auto& c : cas) {
        CGrid g;
        g.trianglesPartout = c.triangles;
        ASSERT_TRUE(Construire(g, m.racine.get()));
        const Reponse r = grille::Grille(g, c.o, c.u);
        int cote = 0;
        const double exact = PremierImpact(c.element, c.o, c.u, &cote);
        ASSERT_TRUE(r.trouve);
        EXPECT_EQ(r.element, c.element);
        EXPECT_EQ(r.cote, cote);
        EXPECT_NEAR(r.distance, exact, c.tolerance + 1e-12);
    }
}

TEST_F(Grille, TheMediumOfAStartPointIsTheElementTheRayShooterClassifiesItIn) {
    Modele m;
    Creux(m);
    Treillis(m, 100);
    CListeMateriaux materiaux;
    CMateriau vide, alu;
    vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
    alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
    materiaux.Ajouter(vide);
    materiaux.Ajouter(alu);
    CTireRayon t;
    t.racine = m.racine.get();
    t.materiaux = &materiaux;
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1, 1);
    int dedans = 0, dehors = 0;
    for (int i = 0; i < 600; ++i) {
        const CDPoint o(70 + 100 * u(gen), 30 + 45 * u(gen), 30 + 45 * u(gen));
        const CDPoint d(u(gen), u(gen), u(gen));
        if (d.Norme() < 1e-3) continue;
        const CIntersection c = t.ClasserPoint(o, Vecteur(d.x, d.y, d.z));
        const Reponse r = grille::Grille(g, o, d);
        SCOPED_TRACE(i);
        const bool interieur = !CTireRayon::EstVide(c.materiau);
        if (c.distance >= 1e30) {
            EXPECT_FALSE(r.trouve);
            continue;
        }
        ASSERT_TRUE(r.trouve);
        EXPECT_EQ(r.cote, interieur ? CIntersection::Sortie : CIntersection::Entree);
        EXPECT_NEAR(r.distance, c.distance, 1e-9);
        (interieur ? dedans : dehors)++;
    }
    EXPECT_GT(dedans, 20);
    EXPECT_GT(dehors, 20);
}

TEST_F(Grille, AWalkFromBoundaryToBoundaryCrossesEachElementOverItsChord) {
    Modele m;
    Creux(m);
    Treillis(m, 100);
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-1, 1);
    CTireRayon t;
    t.Reinitialiser();
    t.regleProcheOrigine = false;
    CListeIntersections l;
    for (int i = 0; i < 60; ++i) {
        const CDPoint o(-80, 35 + 40 * u(gen), 30 + 40 * u(gen));
        const CDPoint d = grille::Unite(CDPoint(1, 0.5 * u(gen), 0.5 * u(gen)));
        std::map<const CComposant*, double> parcouru;
        CDPoint p = o;
        CIntersection r;
        int pas = 0;
        while (pas++ < 400 && g.ChercherIntersection(p, grille::Loin(p, d), r)) {
            const double l0 = CDPoint(r.point.x - p.x, r.point.y - p.y, r.point.z - p.z).Norme();
            if (r.cote == CIntersection::Sortie) parcouru[r.composant] += l0;
            p = r.point;
        }
        ASSERT_LT(pas, 400) << "the walk did not leave the model";
        for (CComposant* e : g.GetElements()) {
            t.IntersectionsElement(e, o, grille::Loin(o, d), l);
            const double corde = grille::Corde(l);
            EXPECT_NEAR(parcouru[e], corde, 1e-6)
                << "ray " << i << " element " << e->GetChemin(false);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Subdivision and memory

// A big hollow box around a small finely meshed CAD sphere and a few small boxes beside it.
void Dense(Modele& m) {
    m.Element(Feuille(257, 400, 400, 400, 0, 2), CDPoint(0, 0, 0));
    m.Element(grille::SolideCAO(FormeSphere(2, 0, 2 * kPi, 0, false), 0.002), CDPoint(0, 0, 0));
    for (int i = 0; i < 4; ++i) m.Element(Feuille(257, 1, 1, 1), CDPoint(3.0 + 1.5 * i, 0.5, 0));
    m.Finir();
}

TEST_F(Grille, ADenseModelSubdividesAndAnswersAsTheUndividedGrid) {
    Modele m;
    Dense(m);
    CGrid fine, plate;
    ASSERT_TRUE(Construire(fine, m.racine.get()));
    plate.budgetMemoire = 0;  // no subdivision
    ASSERT_TRUE(Construire(plate, m.racine.get()));
    EXPECT_GE(fine.NiveauMaximal(), 3);
    EXPECT_LE(fine.NiveauMaximal(), 6);
    EXPECT_EQ(plate.NiveauMaximal(), 1);
    EXPECT_EQ(fine.GetNombreTriangles(), plate.GetNombreTriangles());
    EXPECT_LT(fine.GetMemoire(), 400 * CGrid::kMiB);
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> u(-1, 1);
    grille::ForceBrute brute(fine);
    for (int i = 0; i < 400; ++i) {
        // Rays from around the sphere and the small boxes, in every direction.
        const CDPoint o(4 * u(gen) + 2, 4 * u(gen), 4 * u(gen));
        const CDPoint d(u(gen), u(gen), u(gen));
        if (d.Norme() < 1e-3) continue;
        SCOPED_TRACE(i);
        const Reponse a = grille::Grille(fine, o, d), b = grille::Grille(plate, o, d),
                      c = brute.Chercher(o, d);
        ASSERT_EQ(a.trouve, b.trouve);
        ASSERT_EQ(a.trouve, c.trouve);
        if (!a.trouve) continue;
        EXPECT_EQ(a.element, b.element);
        EXPECT_EQ(a.cote, b.cote);
        EXPECT_EQ(a.distance, b.distance);
        EXPECT_EQ(a.element, c.element);
        EXPECT_NEAR(a.distance, c.distance, 1e-9);
    }
}

// Thin parallel slabs, each face a cell-wide plane: every cell a slab face crosses is subdivided,
// and the subdivision runs until the memory budget stops it.
TEST_F(Grille, AManySlabGridHoldsNoMoreThanItsEstimateAndItsBudget) {
    Modele m;
    const int n = 60;
    for (int i = 0; i < n; ++i) m.Element(Feuille(257, 50, 50, 0.1), CDPoint(0, 0, 0.1 * i));
    m.Finir();
    CGrid g;
    g.budgetMemoire = 16 * CGrid::kMiB;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    ASSERT_EQ(g.GetNombreTriangles(), 12u * n);
    ASSERT_GE(g.NiveauMaximal(), 2);
    // The budget binds: the estimate reached its last threshold.
    const uint64_t estimation = g.GetMemoire();
    EXPECT_GT(estimation, 15 * CGrid::kMiB);
    // Each structure costs at most what the estimate counts for it: an empty cell 4 bytes (4), a
    // used one 16 more (20), an entry 12 (at least 20 with its list), a reference 4 (4 per slot of
    // the list), a triangle record 104 (112); a node's own fields, a few hundred bytes, fall within
    // the 4 bytes counted for each of its 1000 cells or more, to 3 %; an element's record, 88 bytes
    // (12). The subdivision stops once the estimate has passed the budget: at most one sub-grid's
    // fill beyond it, here a few thousand cells and their entries.
    const uint64_t octets = g.GetOctets();
    EXPECT_LE(double(octets), 1.03 * double(estimation) + 88.0 * n + sizeof(CGrid))
        << octets << " " << estimation;
    EXPECT_LE(estimation, g.budgetMemoire + CGrid::kMiB);
    // Every triangle stays reachable through the cells: the grid answers like the brute force.
    grille::ForceBrute brute(g);
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 200; ++i) {
        const CDPoint o(20 * u(gen), 20 * u(gen), 3 + 3.5 * u(gen) + 0.0123);
        const CDPoint d(u(gen), u(gen), u(gen));
        if (d.Norme() < 1e-3) continue;
        SCOPED_TRACE(i);
        const Reponse a = grille::Grille(g, o, d), b = brute.Chercher(o, d);
        ASSERT_EQ(a.trouve, b.trouve);
        // Touching slabs share a face, placed by each slab to rounding: either may answer.
        if (a.trouve) EXPECT_NEAR(a.distance, b.distance, 1e-7);
    }
}

TEST_F(Grille, TheMemoryEstimateOfOneBoxFollowsTheCountingRules) {
    Modele m;
    m.Element(Feuille(257, 10, 14, 6), CDPoint(1, 2, 3));
    m.Finir();
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    const CNoeudGrille& r = g.GetRacine();
    // One element: cells from a population of 30, at least 1000 of them.
    const double dx = r.coinMax.x - r.coinMin.x, dy = r.coinMax.y - r.coinMin.y,
                 dz = r.coinMax.z - r.coinMin.z;
    const double s = std::cbrt(dx * dy * dz / 30);
    long long n[3] = {(long long)(4 * dx / s) + 1, (long long)(4 * dy / s) + 1,
                      (long long)(4 * dz / s) + 1};
    while (n[0] * n[1] * n[2] < 1000)
        for (auto& v : n) v *= 2;
    EXPECT_EQ(r.nombre.x, n[0]);
    EXPECT_EQ(r.nombre.y, n[1]);
    EXPECT_EQ(r.nombre.z, n[2]);
    const uint64_t cellules = uint64_t(n[0] * n[1] * n[2]);
    ASSERT_EQ(g.GetNombreTriangles(), 12u);
    // 12 per element + 8; 4 per cell + 88 for the node; 20 per cell used; per entry its list's
    // capacity x 4 + 20; 112 per triangle record.
    uint64_t attendu = 12 + 8 + 4 * cellules + 88 + 112 * 12;
    // A list's capacity is that of a list grown by appending its references one by one.
    auto capacite = [](size_t n) {
        std::vector<uint32_t> v;
        for (size_t i = 0; i < n; ++i) v.push_back(0);
        return v.capacity();
    };
    size_t utilisees = 0, references = 0;
    for (size_t j = 0; j < r.cellules.size(); ++j) {
        const CCelluleGrille* c = r.Cellule(j);
        if (!c) continue;
        ++utilisees;
        attendu += 20;
        ASSERT_EQ(c->nombre, 1u);
        const CEntreeCellule& e = r.entrees[c->premiere];
        attendu += 4 * capacite(e.nombre) + 20;
        references += e.nombre;
    }
    EXPECT_GT(utilisees, 20u);
    EXPECT_GE(references, 12u);
    EXPECT_EQ(g.GetMemoire(), attendu);
    EXPECT_EQ(g.NiveauMaximal(), 1);  // 12 triangles never exceed the threshold of 50
    EXPECT_EQ(g.GetSeuil(), 50u);
}

TEST(DimensionnerNoeud, CellCountsFollowTheLevelFactorsTheFloorsAndTheCap) {
    const struct {
        CDPoint max;
        size_t population;
        int niveau;
        int nx, ny, nz;
    } cas[] = {
        {CDPoint(100, 100, 100), 1, 1, 13, 13, 13},  // floor of 30 items
        {CDPoint(100, 100, 100), 30, 1, 13, 13, 13},
        {CDPoint(1, 1, 1), 1, 6, 13, 13, 13},  // factor 4 at level 6
        {CDPoint(1, 1, 1), 1, 3, 10, 10, 10},  // 5^3 doubled to reach 1000 cells
        {CDPoint(1, 1, 1), 1, 7, 16, 16, 16},  // factor 1 beyond level 6
        {CDPoint(1, 1, 1), 1, 2, 14, 14, 14},
    };
    for (const auto& c : cas) {
        CNoeudGrille n;
        n.niveau = c.niveau;
        n.coinMax = c.max;
        CGrid::DimensionnerNoeud(n, c.population);
        EXPECT_EQ(n.nombre.x, c.nx) << c.niveau;
        EXPECT_EQ(n.nombre.y, c.ny) << c.niveau;
        EXPECT_EQ(n.nombre.z, c.nz) << c.niveau;
    }
    // The cap keeps at most 750000 / level cells in the axes' proportions.
    CNoeudGrille n;
    n.coinMax = CDPoint(1000, 1, 1);
    CGrid::DimensionnerNoeud(n, 1000000);
    const long long p = (long long)n.nombre.x * n.nombre.y * n.nombre.z;
    EXPECT_LE(p, 750000);
    EXPECT_GT(p, 500000);
    EXPECT_NEAR(double(n.nombre.x) / n.nombre.y, 40001.0 / 41.0, 40);
    n.niveau = 5;
    CGrid::DimensionnerNoeud(n, 1000000);
    EXPECT_LE((long long)n.nombre.x * n.nombre.y * n.nombre.z, 150000);
    // Zero-size, inverted and non-finite boxes give finite counts of at least one.
    const CDPoint mauvais[][2] = {{CDPoint(), CDPoint()},
                                  {CDPoint(5, 5, 5), CDPoint(-5, -5, -5)},
                                  {CDPoint(0, 0, 0), CDPoint(std::nan(""), 1, 1)},
                                  {CDPoint(0, 0, 0), CDPoint(1e300, 1e-300, 1)}};
    for (const auto& b : mauvais) {
        CNoeudGrille x;
        x.coinMin = b[0];
        x.coinMax = b[1];
        CGrid::DimensionnerNoeud(x, 3);
        EXPECT_GE(x.nombre.x, 1);
        EXPECT_GE(x.nombre.y, 1);
        EXPECT_GE(x.nombre.z, 1);
        EXPECT_LE((long long)x.nombre.x * x.nombre.y * x.nombre.z, 750000);
    }
}

// ---------------------------------------------------------------------------------------------
// Edge cases

TEST_F(Grille, ModesAndSingleCasesOfTheBuildAndTheSearch) {
    Modele m;
    CComposant* boite = m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0), {}, "box");
    CComposant* cylindre = m.Element(Feuille(515, 5, 10), CDPoint(30, 0, 0), {}, "cylinder");
    auto det = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
    CComposant* detecteur = m.Element(std::move(det), CDPoint(60, 0, 0), {}, "detector");
    m.Finir();
    const struct {
        const char* nom;
        bool triangles, exactes;
        bool cylindreExact, boiteExacte;
    } modes[] = {
        {"automatic", false, false, true, false},
        {"triangles for every element", true, false, false, false},
        {"exact shapes for every element", false, true, true, true},
        {"both options: triangles", true, true, false, false},
    };
    for (const auto& c : modes) {
        SCOPED_TRACE(c.nom);
        CGrid g;
        g.trianglesPartout = c.triangles;
        g.formesExactes = c.exactes;
        ASSERT_TRUE(Construire(g, m.racine.get()));
        ASSERT_EQ(g.GetElements().size(), 2u);  // the detector's element is not indexed
        EXPECT_EQ(g.GetElements()[0], boite);
        EXPECT_EQ(g.EstExact(1), c.cylindreExact);
        EXPECT_EQ(g.EstExact(0), c.boiteExacte);
        EXPECT_EQ(g.GetTriangles(1).empty(), c.cylindreExact);
        if (c.triangles && c.exactes) {
            EXPECT_FALSE(g.formesExactes);
        }
    }
    (void)detecteur;

    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    CIntersection r;
    // Along +x exactly, from inside the box: its face, then the cylinder.
    ASSERT_TRUE(g.ChercherIntersection(CDPoint(0, 1, 2),
                                       grille::Loin(CDPoint(0, 1, 2), CDPoint(1, 0, 0)), r));
    EXPECT_EQ(r.composant, boite);
    EXPECT_EQ(r.cote, CIntersection::Sortie);
    EXPECT_NEAR(r.distance, 5, 1e-12);
    EXPECT_EQ(g.impactOrigine.composant, nullptr);
    EXPECT_EQ(g.dernierResultat->composant, boite);
    // On the face, moving out: the face is the origin hit; the next boundary is the cylinder.
    ASSERT_TRUE(g.ChercherIntersection(r.point, grille::Loin(r.point, CDPoint(1, 0, 0)), r));
    EXPECT_EQ(g.impactOrigine.composant, boite);
    EXPECT_EQ(g.impactOrigine.cote, CIntersection::Sortie);
    EXPECT_EQ(r.composant, cylindre);
    EXPECT_EQ(r.cote, CIntersection::Entree);
    EXPECT_NEAR(r.point.x, 30 - std::sqrt(24.0), 1e-9);  // radius 5 about z, at y = 1
    // Through the cylinder (exact): leaving at its far side, then nothing.
    ASSERT_TRUE(g.ChercherIntersection(r.point, grille::Loin(r.point, CDPoint(1, 0, 0)), r));
    EXPECT_EQ(r.cote, CIntersection::Sortie);
    EXPECT_NEAR(r.point.x, 30 + std::sqrt(24.0), 1e-9);
    const CIntersection avant = r;
    EXPECT_FALSE(g.ChercherIntersection(r.point, grille::Loin(r.point, CDPoint(1, 0, 0)), r));
    EXPECT_EQ(r.point.x, avant.point.x);  // the result is left as it was
    EXPECT_EQ(g.impactOrigine.composant, cylindre);
    EXPECT_EQ(g.dernierResultat, nullptr);
    // From far outside the root box: the walk starts where the ray enters it.
    ASSERT_TRUE(g.ChercherIntersection(CDPoint(-1000, 1, 2),
                                       grille::Loin(CDPoint(-1000, 1, 2), CDPoint(1, 0, 0)), r));
    EXPECT_EQ(r.composant, boite);
    EXPECT_NEAR(r.distance, 995, 1e-9);
    // A ray that misses the root box.
    EXPECT_FALSE(g.ChercherIntersection(CDPoint(-1000, 500, 2),
                                        grille::Loin(CDPoint(-1000, 500, 2), CDPoint(1, 0, 0)), r));
    // A start or far point that is not finite, or a ray of no length, finds nothing and leaves the
    // result as it was.
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const CDPoint dedans(0, 1, 2), loin = grille::Loin(dedans, CDPoint(1, 0, 0));
        const struct {
            const char* nom;
            CDPoint depart, loin;
        } refus[] = {
            {"start x NaN", CDPoint(nan, 1, 2), loin},
            {"start y infinite", CDPoint(0, inf, 2), loin},
            {"start z -infinite", CDPoint(0, 1, -inf), loin},
            {"far x NaN", dedans, CDPoint(nan, 1, 2)},
            {"far y infinite", dedans, CDPoint(1e30, inf, 2)},
            {"both infinite alike", CDPoint(inf, 1, 2), CDPoint(inf, 1, 2)},
            {"far point beyond the doubles' range", dedans, CDPoint(1e308, 1e308, 1e308)},
            {"no length", dedans, dedans},
        };
        for (const auto& c : refus) {
            SCOPED_TRACE(c.nom);
            CIntersection garde;
            garde.distance = 123.0;
            CIntersection x = garde;
            EXPECT_FALSE(g.ChercherIntersection(c.depart, c.loin, x));
            EXPECT_EQ(x.distance, 123.0);
            EXPECT_EQ(x.composant, nullptr);
            EXPECT_EQ(g.dernierResultat, nullptr);
        }
    }
    // A start point inside the box with the cylinder in the same direction: odd crossings of the
    // box, so its face wins over the cylinder's entry even if both lie in walked cells.
    ASSERT_TRUE(g.ChercherIntersection(CDPoint(4.9, 0, 0),
                                       grille::Loin(CDPoint(4.9, 0, 0), CDPoint(1, 0, 0)), r));
    EXPECT_EQ(r.composant, boite);
    // In the gap, the far element crossed entirely: its entry.
    ASSERT_TRUE(g.ChercherIntersection(CDPoint(15, 0, 0),
                                       grille::Loin(CDPoint(15, 0, 0), CDPoint(1, 0, 0)), r));
    EXPECT_EQ(r.composant, cylindre);
    EXPECT_EQ(r.cote, CIntersection::Entree);
}

// The two triangles of the box's +x face, and the point a quarter along their shared edge.
CDPoint PointDiagonale(const CGrid& g, size_t e, double x) {
    std::vector<const CTriangleGrille*> face;
    for (const auto& t : g.GetTriangles(e))
        if (std::fabs(t.a.x - x) < 1e-9 && std::fabs(t.b.x - x) < 1e-9 &&
            std::fabs(t.c.x - x) < 1e-9)
            face.push_back(&t);
    EXPECT_EQ(face.size(), 2u);
    std::vector<CDPoint> communs;
    for (const CDPoint& p : {face[0]->a, face[0]->b, face[0]->c})
        for (const CDPoint& q : {face[1]->a, face[1]->b, face[1]->c})
            if (p == q) communs.push_back(p);
    EXPECT_EQ(communs.size(), 2u);
    return CDPoint(0.25 * communs[0].x + 0.75 * communs[1].x,
                   0.25 * communs[0].y + 0.75 * communs[1].y,
                   0.25 * communs[0].z + 0.75 * communs[1].z);
}

TEST_F(Grille, ACrossingThroughASharedEdgeOrVertexCountsOnceAndAGrazeCountsTwice) {
    Modele m;
    CComposant* a = m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0), {}, "A");
    // B and C lie just beyond A's face and corner, in the cells where A is left.
    CComposant* b = m.Element(Feuille(257, 10, 10, 10), CDPoint(10.2, 0, 0), {}, "B");
    CComposant* c = m.Element(Feuille(257, 10, 10, 10), CDPoint(10.3, 10.3, 10.3), {}, "C");
    CComposant* d = m.Element(Feuille(257, 10, 10, 10), CDPoint(10.3, 0.3, -0.5), {}, "D");
    m.Finir();
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    grille::ForceBrute brute(g);
    // From inside A through the diagonal shared by the two triangles of its +x face, towards B.
    const CDPoint milieu = PointDiagonale(g, 0, 5);
    ASSERT_GT(std::fabs(milieu.y) + std::fabs(milieu.z), 1.0);  // not the face's centre
    const CDPoint versB(milieu.x, milieu.y * 0.1, milieu.z * 0.1);
    const CDPoint o(milieu.x - versB.x, milieu.y - versB.y, milieu.z - versB.z);
    Reponse r = grille::Grille(g, o, versB);
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(r.element, a);
    EXPECT_EQ(r.cote, CIntersection::Sortie);
    EXPECT_NEAR(r.distance, versB.Norme(), 1e-9);
    // From the centre of A through its corner towards C: three faces meet there.
    r = grille::Grille(g, CDPoint(0, 0, 0), CDPoint(1, 1, 1));
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(r.element, a);
    EXPECT_EQ(r.cote, CIntersection::Sortie);
    EXPECT_NEAR(r.distance, std::sqrt(75.0), 1e-9);
    // From outside, touching A only along the edge x = 5, z = 5 (entering and leaving at one
    // point), then on to D: A's two crossings are even, so the entry at the edge is chosen.
    const CDPoint depart(-5, 0.3, 15), sens(1, 0, -1);
    r = grille::Grille(g, depart, sens);
    const Reponse attendu = brute.Chercher(depart, sens);
    ASSERT_TRUE(r.trouve);
    EXPECT_EQ(r.element, a);
    EXPECT_EQ(r.cote, CIntersection::Entree);
    EXPECT_NEAR(r.distance, std::sqrt(200.0), 1e-9);
    EXPECT_EQ(r.cote, attendu.cote);
    (void)b, (void)c, (void)d;
}

TEST_F(Grille, RecordsOfSubGridsAreTestedAgainAfterTheQueryStampWraps) {
    Modele m;
    Dense(m);
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    ASSERT_GE(g.NiveauMaximal(), 2);
    g.SetMarque(std::numeric_limits<int64_t>::max() - 6);
    grille::ForceBrute brute(g);
    std::mt19937 gen(9);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int i = 0; i < 60; ++i) {
        const CDPoint o(3 * u(gen), 3 * u(gen), 3 * u(gen));
        const CDPoint d(1, 0.3 * u(gen), 0.3 * u(gen));
        SCOPED_TRACE(i);
        const Reponse a = grille::Grille(g, o, d), b = brute.Chercher(o, d);
        ASSERT_EQ(a.trouve, b.trouve);
        if (a.trouve) {
            EXPECT_EQ(a.element, b.element);
            EXPECT_NEAR(a.distance, b.distance, 1e-9);
        }
    }
    EXPECT_GT(g.GetMarque(), 0);
    EXPECT_LT(g.GetMarque(), 100);
}

// ---------------------------------------------------------------------------------------------
// Failures, bad input, stop, progress, threads, and what the build leaves in the model

TEST_F(Grille, TheBuildRefusesModelsItCannotIndexWithAMessage) {
    {
        CGrid g;
        EXPECT_FALSE(g.Construire(nullptr));
        EXPECT_EQ(g.GetErreur(), Texte(66505));
    }
    {
        Modele m;  // a region without elements
        m.Element(std::make_unique<CComposant>(CComposant::Detecteur, 0, "d"));
        m.Finir();
        CGrid g;
        g.racine = m.racine.get();
        EXPECT_FALSE(g.Construire(nullptr));
        EXPECT_FALSE(g.GetErreur().empty());
    }
    {
        // Two solids in one element: its material would be crossed as vacuum. Named, build refused.
        Modele m;
        m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0), {}, "good");
        std::vector<std::unique_ptr<CComposant>> second;
        second.push_back(Place(Feuille(257, 4, 4, 4), 3, 0, 0));
        m.Element(Feuille(257, 2, 2, 2), CDPoint(30, 0, 0), std::move(second), "twin");
        m.Finir();
        CGrid g;
        g.racine = m.racine.get();
        EXPECT_FALSE(g.Construire(nullptr));
        EXPECT_NE(g.GetErreur().find("twin"), std::string::npos) << g.GetErreur();
        EXPECT_EQ(g.GetErreur().find("good"), std::string::npos);
    }
    {
        // An element of voids only holds no matter: it stays out and the build goes on.
        Modele m;
        CComposant* bon = m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0));
        m.Element(Vide(Feuille(257, 10, 10, 10)), CDPoint(30, 0, 0), {}, "void");
        m.Finir();
        CGrid g;
        ASSERT_TRUE(Construire(g, m.racine.get()));
        const Reponse r = grille::Grille(g, CDPoint(30, 0, 0), CDPoint(-1, 0, 0));
        EXPECT_EQ(r.element, bon);
        EXPECT_EQ(r.cote, CIntersection::Entree);
        EXPECT_NEAR(r.distance, 25, 1e-9);
    }
    {
        // A primitive that cannot be built: the element's name and the reason.
        Modele m;
        m.Element(Feuille(257, 0, 0, 0), CDPoint(0, 0, 0), {}, "flat");
        m.Element(Feuille(257, 10, 10, 10), CDPoint(30, 0, 0));
        m.Finir();
        CGrid g;
        g.racine = m.racine.get();
        EXPECT_FALSE(g.Construire(nullptr));
        EXPECT_NE(g.GetErreur().find("flat"), std::string::npos) << g.GetErreur();
        EXPECT_NE(g.GetErreur().find("tessellated"), std::string::npos) << g.GetErreur();
        g.Vider();
        EXPECT_TRUE(g.GetElements().empty());
    }
}

TEST_F(Grille, BadMeshCoordinatesAndDegenerateTrianglesNeverReachTheCells) {
    Modele m;
    auto cao = grille::SolideCAO(FormeBoite(10, 10, 10, 0), 0.1);
    CMaillage& maillage = *cao->formeCAO->maillage;
    // A zero-area triangle across the box, and a corner moved to NaN on another face's triangle.
    const uint16_t n = uint16_t(maillage.sommets.size());
    maillage.sommets.emplace_back(-5.f, 0.f, 0.f);
    maillage.sommets.emplace_back(0.f, 0.f, 0.f);
    maillage.sommets.emplace_back(5.f, 0.f, 0.f);
    TriangleMaillage plat;
    plat.coins[0].sommet = n, plat.coins[1].sommet = uint16_t(n + 1),
    plat.coins[2].sommet = uint16_t(n + 2);
    maillage.faces.push_back({plat});
    const int avant = maillage.NombreTriangles();
    maillage.sommets.emplace_back(std::nanf(""), 0.f, 0.f);
    maillage.faces[0][0].coins[0].sommet = uint16_t(n + 3);
    CComposant* e = m.Element(std::move(cao));
    m.Finir();
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    EXPECT_EQ(g.GetNombreTriangles(), uint64_t(avant - 2));
    for (const auto& t : g.GetTriangles(0)) {
        EXPECT_TRUE(std::isfinite(t.a.x) && std::isfinite(t.b.x) && std::isfinite(t.c.x));
        EXPECT_NEAR(t.normale.Norme(), 1, 1e-12);
    }
    // Along the degenerate triangle's line: only the box's faces answer.
    const Reponse r = grille::Grille(g, CDPoint(0, 0, 0), CDPoint(0, 0, 1));
    EXPECT_EQ(r.element, e);
    EXPECT_NEAR(r.distance, 5, 1e-6);
}

// Progress as the run dialog receives it.
class Progression : public VProgressionGrille {
public:
    std::vector<std::pair<int, int>> appels;  // (code, value): 0 range max, 1 step, 2 position
    int minimum = -1;
    std::function<void(int)> aLaPosition;
    void Plage(int a, int b) override {
        minimum = a;
        appels.emplace_back(0, b);
    }
    void Pas(int p) override { appels.emplace_back(1, p); }
    void Position(int p) override {
        appels.emplace_back(2, p);
        if (aLaPosition) aLaPosition(p);
    }
};

TEST_F(Grille, TheBuildReportsItsProgressAndAStopLeavesNothingBehind) {
    Modele m;
    grille::ElementsMixtes(m, 3);
    const size_t fichiers = FichiersDuDossier();
    {
        Progression p;
        CGrid g;
        g.progression = &p;
        ASSERT_TRUE(Construire(g, m.racine.get()));
        const int n = int(g.GetElements().size());
        ASSERT_GE(p.appels.size(), 4u);
        EXPECT_EQ(p.minimum, 0);
        EXPECT_EQ(p.appels[0], std::make_pair(0, 2 * n));
        EXPECT_EQ(p.appels[1], std::make_pair(1, 1));
        EXPECT_EQ(p.appels[2], std::make_pair(2, 0));
        int precedente = -1;
        for (size_t i = 2; i < p.appels.size(); ++i) {
            EXPECT_EQ(p.appels[i].first, 2);
            EXPECT_GE(p.appels[i].second, precedente);
            EXPECT_LE(p.appels[i].second, 2 * n);
            precedente = p.appels[i].second;
        }
        EXPECT_GE(precedente, n);
    }
    {
        std::atomic<bool> arret{false};
        Progression p;
        p.aLaPosition = [&](int position) {
            if (position >= 5) arret = true;
        };
        CGrid g;
        g.progression = &p;
        g.arret = &arret;
        g.racine = m.racine.get();
        EXPECT_FALSE(g.Construire(nullptr));
        EXPECT_EQ(g.GetErreur(), Texte(66504));
        EXPECT_TRUE(g.GetElements().empty());
        EXPECT_TRUE(g.GetRacine().cellules.empty());
        CIntersection r;
        EXPECT_FALSE(g.ChercherIntersection(CDPoint(0, 0, 0), CDPoint(1e30, 0, 0), r));
    }
    EXPECT_EQ(FichiersDuDossier(), fichiers);
}

TEST_F(Grille, TheBuildChangesNoRecordOfTheModelAndWritesNoFile) {
    Modele m;
    // A CAD solid held in memory for the views, one whose mesh lives in its cache file, a
    // primitive, and a body cut by a void.
    CComposant* vue =
        m.Element(grille::SolideCAO(FormeSphere(5, 0, 2 * kPi, 0, false), 0.05), CDPoint(0, 0, 0));
    auto cache = grille::SolideCAO(FormeBoite(8, 8, 8, 0), 0.1);
    ASSERT_TRUE(cache->formeCAO->MettreEnCache("step"));
    cache->etatMaillage = CComposant::MaillageEnCache;
    CComposant* enCache = m.Element(std::move(cache), CDPoint(30, 0, 0));
    CComposant* primitive = m.Element(Feuille(257, 6, 6, 6), CDPoint(60, 0, 0));
    std::vector<std::unique_ptr<CComposant>> vides;
    vides.push_back(Vide(Feuille(257, 2, 2, 2)));
    CComposant* creuse = m.Element(Feuille(257, 6, 6, 6), CDPoint(90, 0, 0), std::move(vides));
    m.Finir();
    CFormeCAO* formeVue = vue->GetEnfant(0)->formeCAO.get();
    const CMaillage* maillageVue = formeVue->maillage.get();
    const COctree* octreeVue = formeVue->octree.get();
    const size_t fichiers = FichiersDuDossier();
    ASSERT_EQ(fichiers, 1u);  // the cache file
    {
        CGrid g;
        ASSERT_TRUE(Construire(g, m.racine.get()));
        EXPECT_GT(g.GetTriangles(1).size(), 0u);  // read from the cache file
        const Reponse r = grille::Grille(g, CDPoint(90, 0, 0), CDPoint(1, 0, 0));  // in the void
        EXPECT_EQ(r.element, creuse);
        EXPECT_EQ(r.cote, CIntersection::Entree);
        EXPECT_NEAR(r.distance, 1, 1e-6);
        EXPECT_EQ(FichiersDuDossier(), fichiers);
        g.Vider();
    }
    EXPECT_EQ(vue->GetEnfant(0)->formeCAO.get(), formeVue);
    EXPECT_EQ(formeVue->maillage.get(), maillageVue);
    EXPECT_EQ(formeVue->octree.get(), octreeVue);
    EXPECT_EQ(enCache->GetEnfant(0)->formeCAO->maillage, nullptr);
    EXPECT_EQ(enCache->GetEnfant(0)->etatMaillage, CComposant::MaillageEnCache);
    EXPECT_EQ(primitive->GetEnfant(0)->formeCAO, nullptr);
    EXPECT_EQ(FichiersDuDossier(), fichiers);
}

TEST_F(Grille, FourGridsBuiltAtOnceOnModelCopiesAnswerAsOneBuiltAlone) {
    Modele m;
    grille::ElementsMixtes(m, 3);
    m.Element(grille::SolideCAO(FormeSphere(6, 2, 2 * kPi, 0, false), 0.1), CDPoint(0, 0, 70));
    m.Finir();
    CGrid seule;
    ASSERT_TRUE(Construire(seule, m.racine.get()));
    std::vector<std::unique_ptr<CComposant>> copies;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(std::make_unique<CComposant>(CComposant::Structure, 0, "S"));
        ASSERT_TRUE(m.racine->Copier(copies.back().get(), false));
        copies.back()->MettreAJourMatrices();
    }
    CGrid grilles[4];
    Progression progressions[4];
    bool ok[4] = {false, false, false, false};
    int threads[4] = {-1, -1, -1, -1};
#pragma omp parallel num_threads(4)
    {
        const int t = omp_get_thread_num();
        if (t < 4) {
            threads[t] = t;
            grilles[t].racine = copies[size_t(t)].get();
            grilles[t].progression = &progressions[t];
            grilles[t].Vider();
            ok[t] = grilles[t].Construire(nullptr);
        }
    }
    const auto rayons = grille::Rayons(seule, 200, 21);
    for (int t = 0; t < 4; ++t) {
        if (threads[t] < 0) continue;  // fewer threads than asked
        SCOPED_TRACE(t);
        ASSERT_TRUE(ok[t]) << grilles[t].GetErreur();
        EXPECT_EQ(grilles[t].GetNombreTriangles(), seule.GetNombreTriangles());
        EXPECT_EQ(grilles[t].GetMemoire(), seule.GetMemoire());
        EXPECT_EQ(progressions[t].appels.empty(), t != 0);  // only the master reports
        const auto& a = seule.GetElements();
        const auto& b = grilles[t].GetElements();
        ASSERT_EQ(a.size(), b.size());
        for (const auto& r : rayons) {
            const Reponse x = grille::Grille(seule, r.o, r.u),
                          y = grille::Grille(grilles[t], r.o, r.u);
            ASSERT_EQ(x.trouve, y.trouve);
            if (!x.trouve) continue;
            const size_t ix = size_t(std::find(a.begin(), a.end(), x.element) - a.begin());
            const size_t iy = size_t(std::find(b.begin(), b.end(), y.element) - b.begin());
            EXPECT_EQ(ix, iy);
            EXPECT_EQ(x.cote, y.cote);
            EXPECT_EQ(x.distance, y.distance);
        }
    }
}

// Grids over model copies that take the cells and triangles of one built grid answer, side by
// side on four threads, as grids built on those copies, with the copies' own elements; the
// shared cells outlive the grid they came from.
TEST_F(Grille, GridsSharingOneBuiltGridAnswerAsGridsBuiltOnTheirCopies) {
    Modele m;
    grille::ElementsMixtes(m, 3);
    m.Element(grille::SolideCAO(FormeSphere(6, 2, 2 * kPi, 0, false), 0.1), CDPoint(0, 0, 70));
    m.Finir();
    auto source = std::make_unique<CGrid>();
    ASSERT_TRUE(Construire(*source, m.racine.get()));
    std::vector<std::unique_ptr<CComposant>> copies;
    std::vector<std::unique_ptr<CGrid>> propres;
    for (int i = 0; i < 4; ++i) {
        copies.push_back(std::make_unique<CComposant>(CComposant::Structure, 0, "S"));
        ASSERT_TRUE(m.racine->Copier(copies.back().get(), false));
        copies.back()->MettreAJourMatrices();
        propres.push_back(std::make_unique<CGrid>());
        ASSERT_TRUE(Construire(*propres.back(), copies.back().get()));
    }
    CGrid partagees[4];
    for (int t = 0; t < 4; ++t) {
        partagees[t].racine = copies[size_t(t)].get();
        ASSERT_TRUE(partagees[t].Partager(*source));
        EXPECT_TRUE(partagees[t].EstPartagee());
        EXPECT_EQ(partagees[t].GetNombreTriangles(), source->GetNombreTriangles());
        EXPECT_EQ(partagees[t].GetMemoire(), source->GetMemoire());
        EXPECT_EQ(&partagees[t].GetRacine(), &source->GetRacine());
        ASSERT_EQ(partagees[t].GetElements().size(), propres[size_t(t)]->GetElements().size());
        for (size_t k = 0; k < partagees[t].GetElements().size(); ++k)
            EXPECT_EQ(partagees[t].GetElements()[k], propres[size_t(t)]->GetElements()[k]);
    }
    const auto rayons = grille::Rayons(*source, 300, 23);
    source.reset();
    std::vector<Reponse> attendues[4], obtenues[4];
    for (int t = 0; t < 4; ++t)
        for (const auto& r : rayons)
            attendues[t].push_back(grille::Grille(*propres[size_t(t)], r.o, r.u));
#pragma omp parallel for num_threads(4) schedule(static, 1)
    for (int t = 0; t < 4; ++t)
        for (const auto& r : rayons) obtenues[t].push_back(grille::Grille(partagees[t], r.o, r.u));
    int touches = 0;
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(obtenues[t].size(), rayons.size());
        for (size_t k = 0; k < rayons.size(); ++k) {
            const Reponse& x = attendues[t][k];
            const Reponse& y = obtenues[t][k];
            ASSERT_EQ(x.trouve, y.trouve) << k;
            EXPECT_EQ(x.origine, y.origine) << k;
            EXPECT_EQ(x.coteOrigine, y.coteOrigine) << k;
            if (!x.trouve) continue;
            ++touches;
            EXPECT_EQ(x.element, y.element) << k;  // the copy's own element
            EXPECT_EQ(x.cote, y.cote) << k;
            EXPECT_EQ(x.distance, y.distance) << k;
        }
    }
    EXPECT_GT(touches, 4 * 100);
}

// A model whose element list does not line up with the built grid's is refused: the grid stays
// empty and finds nothing.
TEST_F(Grille, SharingIsRefusedForAModelWithOtherElements) {
    Modele m;
    grille::ElementsMixtes(m, 2);
    CGrid source;
    ASSERT_TRUE(Construire(source, m.racine.get()));
    Modele autre;
    grille::ElementsMixtes(autre, 3);
    CGrid g;
    g.racine = autre.racine.get();
    EXPECT_FALSE(g.Partager(source));
    EXPECT_FALSE(g.EstPartagee());
    EXPECT_TRUE(g.GetElements().empty());
    EXPECT_EQ(g.racine, autre.racine.get());
    CIntersection r;
    EXPECT_FALSE(g.ChercherIntersection(CDPoint(-100, 0, 0), CDPoint(1e30, 0, 0), r));
    // An empty source is refused too.
    CGrid vide;
    EXPECT_FALSE(g.Partager(vide));
    // The refused grid can still be built on its own model.
    EXPECT_TRUE(Construire(g, autre.racine.get()));
    EXPECT_TRUE(g.ChercherIntersection(CDPoint(-100, 0, 0), CDPoint(1e30, 0, 0), r));
}

}  // namespace

// A slab 200 x 200 x 10 mm centred on the origin: every cell of its two outer layers lists a face.
void DalleLarge(Modele& m) {
    m.Element(Feuille(257, 200, 200, 10), CDPoint(0, 0, 0));
    m.Finir();
}

// Around a point of an empty cell no surface lies within the free distance: rays in many
// directions, searched by brute force over every surface, meet their first surface beyond it and
// start on none. Points on a surface and outside the grid have none.
TEST_F(Grille, NoSurfaceLiesWithinTheFreeDistanceOfAPoint) {
    const CasModele cas[] = {
        {"lattice", [](Modele& m) { Treillis(m); }, false, false, 150},
        {"hollows, triangles everywhere", Creux, true, false, 150},
        {"hollows, exact shapes", Creux, false, true, 150},
        {"dense, subdivided", Dense, false, false, 150},
        {"wide thin slab", DalleLarge, false, false, 150},
    };
    std::mt19937 gen(11);
    std::uniform_real_distribution<double> v(0, 1), w(-1, 1);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Modele m;
        CGrid g;
        ASSERT_TRUE(ConstruireCas(c, m, g)) << c.nom;
        grille::ForceBrute brute(g);
        const CDPoint a = g.GetRacine().coinMin, b = g.GetRacine().coinMax;
        int libres = 0;
        for (int i = 0; i < c.rayons; ++i) {
            const CDPoint p(a.x + (b.x - a.x) * v(gen), a.y + (b.y - a.y) * v(gen),
                            a.z + (b.z - a.z) * v(gen));
            const double d = g.DistanceLibre(p);
            ASSERT_GE(d, 0.0);
            // The quick test of one length agrees with the free distance on either side of it.
            EXPECT_EQ(g.Libre(p, 0.999 * d), d > 0) << i;
            EXPECT_FALSE(g.Libre(p, 1.001 * d + 1e-12)) << i;
            // The free distance of the quick test's look exceeds a length exactly where that test says
            // free, whatever the length (within the point's cell or far beyond it).
            const double taille = g.GetRacine().taille.x;
            double autour = 0;  // the largest of them, checked by the rays below
            for (const double L :
                 {0.0, 0.3 * d, 0.999 * d, 1.001 * d, 0.05 * taille, 0.5 * taille, 3.0 * taille}) {
                const double a = g.DistanceLibreAutour(p, L);
                EXPECT_GE(a, 0.0);
                EXPECT_EQ(a > L, g.Libre(p, L)) << i << " length " << L;
                autour = std::max(autour, a);
            }
            if (std::max(d, autour) == 0) continue;
            ++libres;
            for (int k = 0; k < 8; ++k) {
                const CDPoint u(w(gen), w(gen), w(gen));
                if (u.Norme() < 1e-3) continue;
                SCOPED_TRACE("point " + std::to_string(i) + " direction " + std::to_string(k));
                const Reponse r = brute.Chercher(p, u);
                if (r.trouve) {
                    EXPECT_GT(r.distance, std::max(d, autour));
                }
                EXPECT_EQ(r.origine, nullptr);
            }
        }
        // Most of these models' volume lies in cells that list nothing.
        EXPECT_GT(libres, c.rayons / 10);
    }
    Modele m;
    Treillis(m);
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    const CDPoint a = g.GetRacine().coinMin, b = g.GetRacine().coinMax;
    EXPECT_EQ(g.DistanceLibre(CDPoint(a.x - 1, a.y + 1, a.z + 1)), 0.0);
    EXPECT_EQ(g.DistanceLibre(CDPoint(b.x + 1, (a.y + b.y) / 2, (a.z + b.z) / 2)), 0.0);
    EXPECT_EQ(g.DistanceLibreAutour(CDPoint(a.x - 1, a.y + 1, a.z + 1), 0.1), 0.0);
    EXPECT_EQ(
        g.DistanceLibreAutour(CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2), -1.0),
        0.0);
    // Points where rays meet a surface.
    int surSurface = 0;
    for (const grille::Rayon& r : grille::Rayons(g, 100)) {
        const Reponse h = grille::Grille(g, r.o, r.u);
        if (!h.trouve) continue;
        const double l = r.u.Norme();
        const CDPoint p(r.o.x + h.distance * r.u.x / l, r.o.y + h.distance * r.u.y / l,
                        r.o.z + h.distance * r.u.z / l);
        EXPECT_EQ(g.DistanceLibre(p), 0.0);
        ++surSurface;
    }
    EXPECT_GT(surSurface, 25);
}

// An element is isolated when no other element's surface comes within the free-distance margin of
// its box. From any point inside an isolated element, whatever the direction, the brute-force
// search meets that element first, leaving it.
TEST_F(Grille, AnIsolatedElementIsMetFirstAndLeavingFromAnyPointInsideIt) {
    const CasModele cas[] = {
        {"lattice", [](Modele& m) { Treillis(m); }, false, false, 0},
        {"hollows, triangles everywhere", Creux, true, false, 0},
        {"hollows, exact shapes", Creux, false, true, 0},
    };
    // By element, in the grid's order. The lattice's 27 boxes lie 10 mm apart; its last two boxes
    // touch. The hollow box holds the box of its cavity 12 mm from its walls; in exact mode their
    // boxes alone are compared.
    std::vector<bool> treillis(29, true);
    treillis[27] = treillis[28] = false;
    const std::vector<bool> isoles[] = {
        treillis, {false, true, true, true, true, true}, {false, false, true, true, true, true}};
    std::mt19937 gen(5);
    std::uniform_real_distribution<double> v(0, 1), w(-1, 1);
    for (size_t n = 0; n < std::size(cas); ++n) {
        SCOPED_TRACE(cas[n].nom);
        Modele m;
        CGrid g;
        ASSERT_TRUE(ConstruireCas(cas[n], m, g));
        const auto& elements = g.GetElements();
        ASSERT_EQ(elements.size(), isoles[n].size());
        grille::ForceBrute brute(g);
        int dedans = 0;
        for (size_t i = 0; i < elements.size(); ++i) {
            EXPECT_EQ(g.EstIsole(int32_t(i)), isoles[n][i]) << "element " << i;
            if (!g.EstIsole(int32_t(i))) continue;
            const CDPoint a = elements[i]->boiteMin, b = elements[i]->boiteMax;
            for (int k = 0; k < 40; ++k) {
                const CDPoint p(a.x + (b.x - a.x) * v(gen), a.y + (b.y - a.y) * v(gen),
                                a.z + (b.z - a.z) * v(gen));
                const Reponse r0 = brute.Chercher(p, CDPoint(w(gen), w(gen), w(gen) + 2));
                if (!r0.trouve || r0.element != elements[i] || r0.cote != CIntersection::Sortie)
                    continue;  // not inside the element's matter
                ++dedans;
                for (int l = 0; l < 12; ++l) {
                    const CDPoint u(w(gen), w(gen), w(gen));
                    if (u.Norme() < 1e-3) continue;
                    const Reponse r = brute.Chercher(p, u);
                    ASSERT_TRUE(r.trouve) << "element " << i << " point " << k;
                    EXPECT_EQ(r.element, elements[i]) << "element " << i << " point " << k;
                    EXPECT_EQ(r.cote, CIntersection::Sortie) << "element " << i << " point " << k;
                }
            }
        }
        EXPECT_GT(dedans, 40);
    }
    // Another element's surface just within the margin of a box's face, or touching it, is met.
    const double marge[] = {0.0, 1e-4, 0.5, 2.0};
    for (const double ecart : marge) {
        Modele m;
        m.Element(Feuille(257, 10, 10, 10), CDPoint(0, 0, 0));
        m.Element(Feuille(257, 10, 10, 10), CDPoint(10 + ecart, 0, 0));
        m.Finir();
        CGrid g;
        ASSERT_TRUE(Construire(g, m.racine.get()));
        const bool loin = ecart > g.MargeLibre();
        EXPECT_EQ(g.EstIsole(0), loin) << ecart;
        EXPECT_EQ(g.EstIsole(1), loin) << ecart;
    }
    CGrid vide;
    EXPECT_FALSE(vide.EstIsole(0));
    EXPECT_FALSE(vide.EstIsole(-1));
}

// Inside a cell that lists a face, away from the cell's walls, the free distance is the depth
// below that face, less the margin of the hit tolerances (about 2.83e-3 mm in this 283 mm wide model).
TEST_F(Grille, TheFreeDistanceInACellListingAFaceIsTheDepthBelowIt) {
    Modele m;
    DalleLarge(m);
    CGrid g;
    ASSERT_TRUE(Construire(g, m.racine.get()));
    const CNoeudGrille& r = g.GetRacine();
    const double lx = (r.coinMax.x - r.coinMin.x) / r.nombre.x,
                 ly = (r.coinMax.y - r.coinMin.y) / r.nombre.y;
    const double lz = (r.coinMax.z - r.coinMin.z) / r.nombre.z;
    const double marge = 1e-5 * std::sqrt(200.0 * 200.0 * 2 + 10.0 * 10.0) + CGrid::kProche;
    struct Cas {
        int ix, iy;
        double profondeur;  // below the face z = -5 (negative: below the face z = +5)
    };
    const Cas cas[] = {{3, 4, 0.01}, {10, 10, 0.1}, {0, 0, 0.5}, {r.nombre.x - 1, 7, 1.0},
                       {5, 5, -0.3}, {12, 2, -1.0}};
    for (const Cas& c : cas) {
        ASSERT_LT(std::fabs(c.profondeur), 0.5 * std::min({lx, ly, lz}));
        const double x = r.coinMin.x + (c.ix + 0.5) * lx, y = r.coinMin.y + (c.iy + 0.5) * ly;
        const double z = c.profondeur > 0 ? -5 + c.profondeur : 5 + c.profondeur;
        const double d = g.DistanceLibre(CDPoint(x, y, z));
        EXPECT_LT(d, std::fabs(c.profondeur)) << x << " " << y << " " << z;
        EXPECT_GT(d, std::fabs(c.profondeur) - 1.01 * marge) << x << " " << y << " " << z;
    }
    // A point beside the walls of its cell (as a beam along the cells' walls) has the distance to
    // the surfaces around it as its free distance, not the distance to its cell's walls: the block
    // of cells around the point's own is far wider than these depths.
    struct CasParoi {
        int ix, iy;         // the cell wall lines x = x(ix), y = y(iy)
        double ex, ey;      // offsets from them, mm
        double profondeur;  // below the face z = -5 (negative: below the face z = +5)
        double attendue;    // distance to the nearest face
    };
    const double x0 = r.coinMin.x, y0 = r.coinMin.y;
    const int mx = r.nombre.x / 2, my = r.nombre.y / 2;
    const CasParoi parois[] = {
        {mx, my, 1e-4, 1e-4, 0.5, 0.5},
        {mx, my, -1e-4, 2e-4, 1.0, 1.0},
        {mx, my, 0, 0, 0.1, 0.1},
        {mx, 3, 1e-5, -3e-5, -0.3, 0.3},
        {2, my, -1e-4, 0.2, -1.0, 1.0},
        {mx + 3, my - 2, 0.05, -0.05, 2.0, 2.0},
        // Beside the slab's side x = -100, one cell in: the side face lies in the next cell over.
        {1, my, 1e-4, 1e-4, 1.5, std::min(1.5, lx + 1e-4)},
    };
    for (const CasParoi& c : parois) {
        const CDPoint p(x0 + c.ix * lx + c.ex, y0 + c.iy * ly + c.ey,
                        c.profondeur > 0 ? -5 + c.profondeur : 5 + c.profondeur);
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        ASSERT_LT(c.attendue, std::min(lx, ly));
        const double d = g.DistanceLibre(p);
        EXPECT_LT(d, c.attendue);
        EXPECT_GT(d, c.attendue - 1.01 * marge);
        EXPECT_TRUE(g.Libre(p, c.attendue - 1.01 * marge));
        EXPECT_FALSE(g.Libre(p, c.attendue));
        EXPECT_FALSE(g.Libre(p, -1.0));
    }
}

namespace {

// Every node of two grids the same, down to the triangle references and sub-grids.
void ComparerNoeuds(const CNoeudGrille& a, const CNoeudGrille& b) {
    ASSERT_EQ(a.niveau, b.niveau);
    ASSERT_EQ(a.nombre.x, b.nombre.x);
    ASSERT_EQ(a.nombre.y, b.nombre.y);
    ASSERT_EQ(a.nombre.z, b.nombre.z);
    ASSERT_EQ(a.cellules, b.cellules);
    ASSERT_EQ(a.triangles, b.triangles);
    ASSERT_EQ(a.pleines.size(), b.pleines.size());
    for (size_t k = 0; k < a.pleines.size(); ++k) {
        ASSERT_EQ(a.pleines[k].premiere, b.pleines[k].premiere);
        ASSERT_EQ(a.pleines[k].nombre, b.pleines[k].nombre);
        ASSERT_EQ(a.pleines[k].sousGrille, b.pleines[k].sousGrille);
    }
    ASSERT_EQ(a.entrees.size(), b.entrees.size());
    for (size_t k = 0; k < a.entrees.size(); ++k) {
        ASSERT_EQ(a.entrees[k].indice, b.entrees[k].indice);
        ASSERT_EQ(a.entrees[k].premier, b.entrees[k].premier);
        ASSERT_EQ(a.entrees[k].nombre, b.entrees[k].nombre);
    }
    ASSERT_EQ(a.sousGrilles.size(), b.sousGrilles.size());
    for (size_t k = 0; k < a.sousGrilles.size(); ++k)
        ComparerNoeuds(*a.sousGrilles[k], *b.sousGrilles[k]);
}

void ComparerTriangles(const std::vector<CTriangleGrille>& a,
                       const std::vector<CTriangleGrille>& b) {
    ASSERT_EQ(a.size(), b.size());
    auto egaux = [](const CDPoint& p, const CDPoint& q) {
        return p.x == q.x && p.y == q.y && p.z == q.z;
    };
    for (size_t k = 0; k < a.size(); ++k) {
        ASSERT_TRUE(egaux(a[k].a, b[k].a) && egaux(a[k].b, b[k].b) && egaux(a[k].c, b[k].c)) << k;
        ASSERT_TRUE(egaux(a[k].normale, b[k].normale)) << k;
        ASSERT_EQ(a[k].axe, b[k].axe) << k;
    }
}

}  // namespace

// The primitives' meshes are made by several threads, and once for primitives of one shape: the
// grid is the one thread's, cell for cell, and each element's triangles are those of a grid over
// that element alone (where nothing is shared), also for primitives that differ from another in
// one number only (a length, the wall, the angle of a portion, a prism corner).
TEST_F(Grille, PrimitivesMeshedOnceAndOnSeveralThreadsGiveTheGridOfOneThread) {
    using Fabrique = std::function<std::unique_ptr<CComposant>()>;
    const std::vector<Fabrique> formes = {
        [] { return Feuille(257, 20, 15, 10); },
        [] { return Feuille(257, 20, 15, 10.5); },
        [] { return Feuille(257, 20, 20, 20, 0, 2); },
        [] { return Feuille(257, 20, 20, 20, 0, 2.5); },
        [] { return Feuille(1025, 10, 0, 0, 0, 1.5); },
        [] { return Feuille(515, 8, 20); },
        [] { return Feuille(769, 10, 4, 20, 0, 1); },
        [] { return Feuille(1283, 10, 20, 30, 290, 2); },
        [] { return Feuille(1283, 10, 20, 30, 300, 2); },
        [] {
            return essai::Prisme(1538, 20, CDPoint(0, 0, 0), CDPoint(12, 0, 0), CDPoint(3, 0, 10),
                                 1);
        },
        [] {
            return essai::Prisme(1538, 20, CDPoint(0, 0, 0), CDPoint(12, 0, 0), CDPoint(4, 0, 10),
                                 1);
        },
        [] { return Feuille(258, 20, 20, 0, 0, 3); },
    };
    // Each shape three times, in turn, placed apart; the model's elements in that order.
    constexpr int kCopies = 3;
    Modele m;
    std::vector<size_t> formeDe;
    std::vector<CDPoint> positions;
    for (int c = 0; c < kCopies; ++c)
        for (size_t f = 0; f < formes.size(); ++f) {
            positions.emplace_back(40.0 * double(f), 40.0 * c, 7.0 * c);
            formeDe.push_back(f);
            m.Element(formes[f](), positions.back());
        }
    m.Finir();
    // Every element by its triangles (curved ones too).
    CGrid un, plusieurs;
    un.filsMaillage = 1;
    plusieurs.filsMaillage = 4;
    un.trianglesPartout = plusieurs.trianglesPartout = true;
    ASSERT_TRUE(Construire(un, m.racine.get()));
    ASSERT_TRUE(Construire(plusieurs, m.racine.get()));
    EXPECT_EQ(un.GetNombreTriangles(), plusieurs.GetNombreTriangles());
    EXPECT_EQ(un.GetMemoire(), plusieurs.GetMemoire());
    ComparerNoeuds(un.GetRacine(), plusieurs.GetRacine());
    ASSERT_EQ(un.GetElements().size(), formeDe.size());
    for (size_t i = 0; i < formeDe.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(un.GetTriangles(i).empty());
        ComparerTriangles(un.GetTriangles(i), plusieurs.GetTriangles(i));
        Modele seul;
        seul.Element(formes[formeDe[i]](), positions[i]);
        seul.Finir();
        CGrid g;
        g.filsMaillage = 1;
        g.trianglesPartout = true;
        ASSERT_TRUE(Construire(g, seul.racine.get()));
        ComparerTriangles(un.GetTriangles(i), g.GetTriangles(0));
    }
}
