// Ray shooting through the component tree and point classification: element lists with
// cavities and voids, tree collection, the nearest hit, merged lists, media of points, CAD
// solids in elements, and shooters used by several threads at once.

#include <cmath>
#include <thread>

#include <gtest/gtest.h>

#include "foundation/CFormeCAO.h"
#include "foundation/FormesPrimitives.h"
#include "model/CListeMateriaux.h"
#include "ray_query/CTireRayon.h"
#include "ray_query/tests/OutilsRayons.h"

using essai::Feuille;
using essai::Loin;

namespace {

CComposant* Corps(CComposant* e) { return e->GetEnfant(0); }

std::vector<std::unique_ptr<CComposant>> Vides(std::unique_ptr<CComposant> a,
                                               std::unique_ptr<CComposant> b = nullptr) {
    std::vector<std::unique_ptr<CComposant>> v;
    v.push_back(std::move(a));
    if (b) v.push_back(std::move(b));
    return v;
}

std::unique_ptr<CComposant> Place(std::unique_ptr<CComposant> c, double x, double y, double z) {
    c->InsererTransformation(0, CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0));
    return c;
}

struct Materiaux {
    CListeMateriaux liste;
    explicit Materiaux(bool videEnTete = true) {
        CMateriau vide, alu, fer;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
        fer.nom = "Iron", fer.densite = 7.87, fer.numero = 2;
        if (videEnTete) liste.Ajouter(vide);
        liste.Ajouter(alu);
        liste.Ajouter(fer);
    }
};

struct Tir {
    CBoitesEnglobantes boites;
    CTireRayon t;
    CListeIntersections l;
    explicit Tir(CComposant* racine, CListeMateriaux* m = nullptr) {
        t.boites = &boites;
        t.racine = racine;
        t.materiaux = m;
    }
    int Element(CComposant* e, const CDPoint& o, const CDPoint& u) {
        const CDPoint f = Loin(o, u);
        t.PreparerRayon(o, f);
        return t.IntersectionsElement(e, o, f, l);
    }
    std::vector<double> Distances() const {
        std::vector<double> d;
        for (int i = 0; i < l.GetNombre(); ++i) d.push_back(l.GetIntersection(i)->distance);
        return d;
    }
    std::vector<int> Cotes() const {
        std::vector<int> c;
        for (int i = 0; i < l.GetNombre(); ++i) c.push_back(l.GetIntersection(i)->cote);
        return c;
    }
};

void ExpectNear(const std::vector<double>& a, const std::vector<double>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-9) << i;
}

const std::vector<int> kPaire{1000, -1000};
const std::vector<int> kDeuxPaires{1000, -1000, 1000, -1000};

}  // namespace

TEST(TireRayon, ElementListsOpenWithAnEntryAndSubtractCavitiesAndVoids) {
    essai::Modele m;
    CComposant* boite = m.Element(Feuille(257, 20, 20, 20));
    CComposant* creux = m.Element(Place(Feuille(257, 20, 20, 20, 0, 2), 100, 0, 0));
    CComposant* troue = m.Element(
        Place(Feuille(257, 20, 20, 20), 200, 0, 0),
        Vides(Place(Feuille(515, 3, 40), 200, 0, 0), Place(Feuille(1025, 2), 200, 50, 0)));
    CComposant* affleure = m.Element(Place(Feuille(257, 20, 20, 20), 300, 0, 0),
                                     Vides(Place(Feuille(257, 10, 10, 10), 300, 5, 0)));
    CComposant* contre = m.Element(Place(Feuille(257, 20, 20, 20), 400, 0, 0),
                                   Vides(Place(Feuille(257, 10, 10, 10), 400, 15, 0)));
    m.Finir();
    Tir tir(m.racine.get());
    // From outside: entry then exit, both on the body.
    EXPECT_EQ(tir.Element(boite, CDPoint(-30, 0, 0), CDPoint(1, 0, 0)), 2);
    ExpectNear(tir.Distances(), {20, 40});
    EXPECT_EQ(tir.Cotes(), kPaire);
    EXPECT_EQ(tir.l.GetIntersection(0)->composant, Corps(boite));
    EXPECT_EQ(tir.l.proprietaire, Corps(boite));
    // From inside: an entry at the origin with the exit face's normal.
    EXPECT_EQ(tir.Element(boite, CDPoint(0, 0, 0), CDPoint(0, 1, 0)), 2);
    ExpectNear(tir.Distances(), {0, 10});
    EXPECT_NEAR(tir.l.GetIntersection(0)->normale.y, 1, 1e-12);
    EXPECT_EQ(tir.l.GetIntersection(0)->point, CDPoint(0, 0, 0));
    // Both walls of a hollow box; the cavity's faces turned into an exit and an entry.
    EXPECT_EQ(tir.Element(creux, CDPoint(70, 0, 0), CDPoint(1, 0, 0)), 4);
    ExpectNear(tir.Distances(), {20, 22, 38, 40});
    EXPECT_EQ(tir.Cotes(), kDeuxPaires);
    EXPECT_NEAR(tir.l.GetIntersection(1)->normale.x, 1, 1e-12);  // reversed: out of the material
    // A void cylinder through the body; the void sphere outside the body adds nothing.
    EXPECT_EQ(tir.Element(troue, CDPoint(170, 0, 0), CDPoint(1, 0, 0)), 4);
    ExpectNear(tir.Distances(), {20, 27, 33, 40});
    EXPECT_EQ(tir.l.GetIntersection(1)->composant, Corps(troue));
    // Along the axis the void cylinder removes the whole crossing.
    EXPECT_EQ(tir.Element(troue, CDPoint(200, 0, -30), CDPoint(0, 0, 1)), 0);
    // A void sharing the body's face: equal sides drop both, so the crossing starts at the void's far face.
    EXPECT_EQ(tir.Element(affleure, CDPoint(300, 30, 0), CDPoint(0, -1, 0)), 2);
    ExpectNear(tir.Distances(), {30, 40});
    // A void outside against the body's face: opposite sides keep the body's entry.
    EXPECT_EQ(tir.Element(contre, CDPoint(400, 30, 0), CDPoint(0, -1, 0)), 2);
    ExpectNear(tir.Distances(), {20, 40});
}

TEST(TireRayon, AlonePrimitiveHitAtTheOriginIsDroppedWhileTheRuleIsOn) {
    essai::Modele m;
    CComposant* s = m.Element(Feuille(1025, 10));
    m.Finir();
    Tir tir(m.racine.get());
    EXPECT_EQ(tir.Element(s, CDPoint(10, 0, 0), CDPoint(1, 0, 0)), 0);
    tir.t.regleProcheOrigine = false;
    EXPECT_EQ(tir.Element(s, CDPoint(10, 0, 0), CDPoint(1, 0, 0)),
              2);  // entry inserted at the origin
}

TEST(TireRayon, TreeCollectionSortsEveryElementAndDropsHitsAtTheOrigin) {
    essai::Modele m;
    m.Element(Place(Feuille(257, 10, 10, 10), 50, 0, 0));
    m.Element(Place(Feuille(1025, 5), 20, 0, 0));
    m.Element(Place(Feuille(257, 10, 10, 10), 0, 50, 0));  // off the ray
    m.Element(Feuille(257, 4, 4, 4));                      // around the origin
    m.Finir();
    Tir tir(m.racine.get());
    const CDPoint o(0, 0, 0), f = Loin(o, CDPoint(1, 0, 0));
    tir.t.PreparerRayon(o, f);
    tir.t.CollecterIntersectionsTriees(m.racine.get(), o, f, false);
    std::vector<double> d;
    for (int i = 0; i < tir.t.resultat.GetNombre(); ++i)
        d.push_back(tir.t.resultat.GetIntersection(i)->distance);
    ExpectNear(d, {2, 15, 25, 45, 55});
    tir.t.resultat.Vider();
    tir.t.CollecterIntersectionsTriees(m.racine.get(), o, f, true);
    EXPECT_EQ(tir.t.resultat.GetNombre(), 6);
}

TEST(TireRayon, NearestHitSkipsFartherSubtreesAndPrefersALeavingHitOnATie) {
    essai::Modele m;
    CComposant* loin = m.Element(Place(Feuille(257, 10, 10, 10), 50, 0, 0));
    CComposant* gauche = m.Element(Place(Feuille(257, 10, 10, 10), 20, 0, 0));
    CComposant* droite =
        m.Element(Place(Feuille(257, 10, 10, 10), 30, 0, 0));  // touching at x = 25
    m.Finir();
    Tir tir(m.racine.get());
    const CDPoint o(0, 0, 0), f = Loin(o, CDPoint(1, 0, 0));
    tir.t.PreparerRayon(o, f);
    CIntersection p;
    p.distance = 1e30;
    tir.t.PremiereIntersection(m.racine.get(), o, f, p);
    EXPECT_NEAR(p.distance, 15, 1e-9);
    EXPECT_EQ(p.composant, Corps(gauche));
    EXPECT_EQ(p.cote, 1000);
    // From inside the left box, the tie at x = 25 goes to the left box's exit.
    const CDPoint o2(22, 0, 0), f2 = Loin(o2, CDPoint(1, 0, 0));
    tir.t.PreparerRayon(o2, f2);
    p = CIntersection();
    p.distance = 1e30;
    tir.t.PremiereIntersection(m.racine.get(), o2, f2, p);
    EXPECT_NEAR(p.distance, 3, 1e-9);
    EXPECT_EQ(p.cote, -1000);
    EXPECT_EQ(p.composant, Corps(gauche));
    (void)loin;
    (void)droite;
}

TEST(TireRayon, MergedListsOfTouchingAndOverlappingElements) {
    essai::Modele m;
    CComposant* a = m.Element(Place(Feuille(257, 10, 10, 10), 20, 0, 0));
    CComposant* b = m.Element(Place(Feuille(257, 10, 10, 10), 30, 0, 0));
    CComposant* c = m.Element(Place(Feuille(257, 20, 10, 10), 25, 0, 0));  // from 15 to 35
    m.Finir();
    Tir tir(m.racine.get());
    CListeIntersections la, lb, r;
    const CDPoint o(0, 0, 0), f = Loin(o, CDPoint(1, 0, 0));
    tir.t.IntersectionsElement(a, o, f, la);
    tir.t.IntersectionsElement(b, o, f, lb);
    tir.t.FusionnerListes(la, lb, r);
    ASSERT_EQ(r.GetNombre(), 4);
    EXPECT_NEAR(r.GetIntersection(1)->distance, 25, 1e-9);
    EXPECT_EQ(r.GetIntersection(1)->cote, -1000);  // the first one's exit first
    EXPECT_EQ(r.GetIntersection(2)->cote, 1000);
    // Both entered at 15: the one that extends farther is kept.
    tir.t.IntersectionsElement(c, o, f, lb);
    tir.t.FusionnerListes(la, lb, r);
    ASSERT_GE(r.GetNombre(), 1);
    EXPECT_EQ(r.GetIntersection(0)->composant, Corps(c));
}

TEST(TireRayon, ClassificationGivesTheFirstBoundaryAndTheMediumOfThePoint) {
    essai::Modele m;
    m.Element(Feuille(257, 20, 20, 20));
    CComposant* creux = m.Element(Place(Feuille(257, 20, 20, 20, 0, 2), 100, 0, 0));
    auto fer = Place(Feuille(257, 20, 20, 20), 200, 0, 0);
    fer->materiau = 2;
    CComposant* troue = m.Element(std::move(fer), Vides(Place(Feuille(1025, 4), 200, 0, 0)));
    m.Finir();
    Materiaux mat;
    Tir tir(m.racine.get(), &mat.liste);
    // In empty space, the box ahead: its entry face, vacuum as medium.
    CIntersection c = tir.t.ClasserPoint(CDPoint(-30, 0, 0), Vecteur(1, 0, 0));
    EXPECT_NEAR(c.distance, 20, 1e-9);
    ASSERT_NE(c.materiau, nullptr);
    EXPECT_EQ(c.materiau->nom, "Vacuum");
    // Inside the solid box: its exit face, aluminium.
    c = tir.t.ClasserPoint(CDPoint(0, 0, 0), Vecteur(0, 0, -1));
    EXPECT_NEAR(c.distance, 10, 1e-9);
    ASSERT_NE(c.materiau, nullptr);
    EXPECT_EQ(c.materiau->nom, "Aluminium");
    EXPECT_NEAR(c.normale.z, -1, 1e-12);
    // In the wall of the hollow box, moving towards the cavity: the cavity's face.
    c = tir.t.ClasserPoint(CDPoint(91, 0, 0), Vecteur(1, 0, 0));
    EXPECT_NEAR(c.distance, 1, 1e-9);
    EXPECT_EQ(c.materiau->nom, "Aluminium");
    EXPECT_EQ(c.composant, Corps(creux));
    // In the cavity: the inner face ahead, vacuum.
    c = tir.t.ClasserPoint(CDPoint(100, 0, 0), Vecteur(1, 0, 0));
    EXPECT_NEAR(c.distance, 8, 1e-9);
    EXPECT_EQ(c.materiau->nom, "Vacuum");
    // Inside a void child, moving out into the body: the void's face, the body as component.
    c = tir.t.ClasserPoint(CDPoint(200, 1, 0), Vecteur(0, 1, 0));
    EXPECT_NEAR(c.distance, std::sqrt(16.0 - 0.0) - 1, 1e-9);
    EXPECT_EQ(c.composant, Corps(troue));
    EXPECT_EQ(c.materiau->nom, "Vacuum");
    // In the iron body beside the void.
    c = tir.t.ClasserPoint(CDPoint(200, 7, 0), Vecteur(0, 1, 0));
    EXPECT_NEAR(c.distance, 3, 1e-9);
    EXPECT_EQ(c.materiau->nom, "Iron");
    // Nothing on the ray.
    c = tir.t.ClasserPoint(CDPoint(0, 500, 0), Vecteur(0, 1, 0));
    EXPECT_EQ(c.distance, 1e30);
    EXPECT_NEAR(c.point.y, 1e30, 1e16);
}

TEST(TireRayon, TheFirstMaterialIsTheVacuumOnlyWhenItIsOne) {
    essai::Modele m;
    m.Element(Feuille(257, 20, 20, 20));
    m.Finir();
    Materiaux mat(false);  // aluminium first
    Tir tir(m.racine.get(), &mat.liste);
    const CIntersection c = tir.t.ClasserPoint(CDPoint(-30, 0, 0), Vecteur(1, 0, 0));
    EXPECT_NEAR(c.distance, 20, 1e-9);
    EXPECT_EQ(c.materiau, nullptr);  // vacuum, not the aluminium at index 0
    const CIntersection d = tir.t.ClasserPoint(CDPoint(0, 0, 0), Vecteur(1, 0, 0));
    ASSERT_NE(d.materiau, nullptr);
    EXPECT_EQ(d.materiau->nom, "Aluminium");
}

TEST(TireRayon, ALeafsOwnTransformationsPlaceItForClassification) {
    essai::Modele m;
    auto b = Feuille(257, 10, 10, 10);
    b->InsererTransformation(0, CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 45));
    m.Element(Place(std::move(b), 50, 0, 0));
    m.Finir();
    Materiaux mat;
    Tir tir(m.racine.get(), &mat.liste);
    const CIntersection c = tir.t.ClasserPoint(CDPoint(0, 0, 0), Vecteur(1, 0, 0));
    EXPECT_NEAR(c.distance, 50 - 5 * std::sqrt(2.0), 1e-9);  // the turned box's corner
}

TEST(TireRayon, TheStartingPlacementMovesTheWholeModelForClassification) {
    essai::Modele m;
    m.Element(Place(Feuille(257, 10, 10, 10), 50, 0, 0));
    m.Finir();
    Materiaux mat;
    Tir tir(m.racine.get(), &mat.liste);
    tir.t.placement =
        CMatrice(CTransformation(CTransformation::Translation, 0, 100, 0, 0, 0, 0, 0));
    CIntersection c = tir.t.ClasserPoint(CDPoint(0, 100, 0), Vecteur(1, 0, 0));
    EXPECT_NEAR(c.distance, 45, 1e-9);
    c = tir.t.ClasserPoint(CDPoint(0, 0, 0), Vecteur(1, 0, 0));
    EXPECT_EQ(c.distance, 1e30);
}

TEST(TireRayon, CadSolidsInElementsAreShotThroughTheirMesh) {
    essai::Modele m;
    auto cao = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "cad");
    cao->densite = 2.7;
    cao->materiau = 1;
    double deflection = 0.01;
    ASSERT_TRUE(cao->formeCAO->Mailler(FormeBoite(10, 20, 30, 2), deflection));
    CComposant* e = m.Element(Place(std::move(cao), 100, 0, 0));
    m.racine->MettreAJourMatrices();
    CBoitesEnglobantes b;
    b.preparerMaillages = true;
    b.octreesMonde = true;
    ASSERT_TRUE(b.CalculerBoite(CMatrice(), m.racine.get()));
    EXPECT_NEAR(e->boiteMin.x, 95, 1e-5);  // world box, while the record keeps its local box
    EXPECT_NEAR(Corps(e)->formeCAO->boiteMinMaillage.x, -5, 1e-5);
    ASSERT_TRUE(
        b.CalculerBoite(CMatrice(), m.racine.get()));  // the world box is not taken for a local one
    EXPECT_NEAR(e->boiteMin.x, 95, 1e-5);
    EXPECT_NEAR(Corps(e)->boiteMax.x, 105, 1e-5);
    Materiaux mat;
    Tir tir(m.racine.get(), &mat.liste);
    // Through both walls; from inside a wall the list opens at the origin.
    EXPECT_EQ(tir.Element(e, CDPoint(100.3, -50, 0.7), CDPoint(0, 1, 0)), 4);
    EXPECT_NEAR(essai::Corde(tir.l), 4, 1e-6);
    EXPECT_EQ(tir.Element(e, CDPoint(100.3, 9, 0.7), CDPoint(0, 1, 0)), 2);
    ExpectNear(tir.Distances(), {0, 1});
    EXPECT_EQ(tir.Cotes(), kPaire);
    EXPECT_EQ(tir.t.listesMailleesAbandonnees, 0);
    // Classification: in the wall, the outer face; on the outer face leaving, no answer.
    CIntersection c = tir.t.ClasserPoint(CDPoint(100.3, 9, 0.7), Vecteur(0, 1, 0));
    EXPECT_NEAR(c.distance, 1, 1e-6);
    EXPECT_EQ(c.materiau->nom, "Aluminium");
    c = tir.t.ClasserPoint(CDPoint(100.3, 10, 0.7), Vecteur(0, 1, 0));
    EXPECT_EQ(c.distance, 1e30);
}

TEST(TireRayon, IntersectingAGroupAsASimpleObjectIsRefused) {
    essai::Modele m;
    CComposant* e = m.Element(Feuille(257, 1, 1, 1));
    m.Finir();
    CTireRayon t;
    int n = -1;
    CIntersection h1, h2;
    t.IntersecterSimple(e, CMatrice(), CDPoint(-5, 0, 0), CDPoint(1e30, 0, 0), n, h1, h2);
    EXPECT_EQ(n, 0);
    t.IntersecterSimple(Corps(e), CMatrice(), CDPoint(-5, 0, 0), CDPoint(1e30, 0, 0), n, h1, h2);
    EXPECT_EQ(n, 2);
}

// The placement of a simple object is its parents' with its own applied once on top.
TEST(TireRayon, SimpleObjectIsPlacedByItsParentsAndItselfOnce) {
    essai::Modele m;
    CComposant* e =
        m.Element(Place(Feuille(257, 2, 2, 2), 0, 30, 0), {},
                  {CTransformation(CTransformation::Translation, 100, 0, 0, 0, 0, 0, 0)});
    m.Finir();
    const CComposant& b = *Corps(e);
    ASSERT_NEAR(b.boiteMin.x, 100 - 1,
                1e-9);  // the world box: element and box placements once each
    const CDPoint o(0, (b.boiteMin.y + b.boiteMax.y) / 2, (b.boiteMin.z + b.boiteMax.z) / 2);
    CTireRayon t;
    int n = -1;
    CIntersection h1, h2;
    t.IntersecterSimple(Corps(e), e->matrice, o, CDPoint(1e30, o.y, o.z), n, h1, h2);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(std::min(h1.distance, h2.distance), b.boiteMin.x, 1e-6);
    EXPECT_NEAR(std::max(h1.distance, h2.distance), b.boiteMax.x, 1e-6);
}

TEST(TireRayon, CopiesShootInParallelThreadsWithTheSameResults) {
    essai::Modele m;
    for (int i = 0; i < 6; ++i) {
        m.Element(Place(Feuille(1283, 5, 10, 10, 250, 1), 20.0 * i, 0, 0));
        m.Element(Place(Feuille(771, 4, 1, 10, 0, 1), 20.0 * i + 10, 0, 0),
                  Vides(Place(Feuille(1025, 1), 20.0 * i + 10, 0, 0)));
    }
    m.Finir();
    Materiaux mat;
    Tir modele(m.racine.get(), &mat.liste);
    auto lancer = [&](CTireRayon& t, CBoitesEnglobantes& b, std::vector<double>& sortie) {
        t.boites = &b;
        std::mt19937 g(4);
        std::uniform_real_distribution<double> u(-1, 1);
        for (int i = 0; i < 300; ++i) {
            const CDPoint o(60 + 60 * u(g), 6 * u(g), 6 * u(g));
            const CDPoint d = essai::Unite(CDPoint(u(g), u(g), u(g)));
            const CDPoint f = Loin(o, d);
            t.PreparerRayon(o, f);
            t.resultat.Vider();
            t.CollecterIntersectionsTriees(m.racine.get(), o, f, false);
            sortie.push_back(essai::Corde(t.resultat));
            sortie.push_back(t.ClasserPoint(o, Vecteur(d.x, d.y, d.z)).distance);
        }
    };
    std::vector<double> seul;
    CBoitesEnglobantes b0;
    lancer(modele.t, b0, seul);
    CTireRayon t1(modele.t), t2(modele.t);
    CBoitesEnglobantes b1, b2;
    std::vector<double> r1, r2;
    std::thread a([&] { lancer(t1, b1, r1); });
    std::thread b([&] { lancer(t2, b2, r2); });
    a.join();
    b.join();
    EXPECT_EQ(r1, seul);
    EXPECT_EQ(r2, seul);
}
