// The geometric-optics ray test on small models: the path through a sphere, the entering
// boundary of a slab with its two outcomes, the reflection law, a closed mirror cavity against
// the step limit, and an empty model.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "platform/Aleatoire.h"
#include "platform/Interface.h"
#include "ray_query/tests/OutilsRayons.h"
#include "sector_analysis/COptiqueGeometrique.h"

namespace {

using essai::Feuille;

struct Document : VDocumentModele {
    uint64_t GetCompteurModifications() const override { return 1; }
};

struct Banc {
    essai::Modele modele;
    Document document;
    CListeMateriaux materiaux;
    COptiqueGeometrique test;
    std::deque<double> tirages;  // the uniform draws to give, then a seeded generator's
    std::mt19937 generateur{7};

    Banc() {
        CMateriau vide, alu;
        vide.nom = "Vacuum", vide.densite = 0, vide.numero = 0;
        alu.nom = "Aluminium", alu.densite = 2.7, alu.numero = 1;
        materiaux.Ajouter(vide);
        materiaux.Ajouter(alu);
        test.document = &document;
        test.racine = modele.racine.get();
        test.materiaux = &materiaux;
        test.uniforme = [this] {
            if (tirages.empty()) return std::uniform_real_distribution<double>(0, 1)(generateur);
            const double u = tirages.front();
            tirages.pop_front();
            return u;
        };
        GenerateurCrt crt;
        test.entierAleatoire = [crt]() mutable { return crt.Tirer(); };
    }
    void Finir() { modele.Finir(); }
};

CTransformation Translation(double x, double y, double z) {
    return CTransformation(CTransformation::Translation, x, y, z, 0, 0, 0, 0);
}

double Norme(const CDPoint& p) { return p.Norme(); }

}  // namespace

TEST(OptiqueGeometrique, ASphereAroundTheOriginGivesStartBoundaryAndFarPointNearPlusZ) {
    Banc b;
    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.Finir();
    const double rayonModele = std::sqrt(3.0) * 10;  // half the diagonal of the sphere's box
    for (int essai = 0; essai < 5; ++essai) {
        ASSERT_TRUE(b.test.Executer()) << b.test.erreur;
        const auto& c = b.test.chemin;
        ASSERT_EQ(c.size(), 3u) << essai;
        EXPECT_EQ(Norme(c[0].position), 0.0);
        EXPECT_NEAR(Norme(c[1].position), 10.0, 1e-6);
        EXPECT_EQ(c[1].cote, -1000);  // leaving the sphere
        EXPECT_NEAR(Norme(c[2].position), 10 * rayonModele, 1e-6);
        const Vecteur& d = c[0].direction;
        EXPECT_GT(d.z, 0.999);
        EXPECT_LE(std::fabs(d.x / d.z), 0.0328);
        EXPECT_LE(std::fabs(d.y / d.z), 0.0328);
        // The start takes the body of the first step; the boundary its medium.
        EXPECT_NE(c[0].composant, nullptr);
        ASSERT_NE(c[1].materiau, nullptr);
        EXPECT_EQ(c[1].materiau->nom, "Aluminium");
        EXPECT_EQ(c[1].indiceMateriau, 1);
        EXPECT_EQ(c[2].indiceMateriau, 0);  // escaped into the first material
        EXPECT_EQ(b.test.segments.size(), 2u);
        EXPECT_NEAR(b.test.segments[0].longueur, 10.0, 1e-6);
        EXPECT_EQ(b.test.TexteInterfaces(), " Rayon 0 : 3 interfaces");
    }
}

TEST(OptiqueGeometrique, EachRunDrawsANewDirection) {
    Banc b;
    b.modele.Element(Feuille(CComposant::Sphere, 10));
    b.Finir();
    ASSERT_TRUE(b.test.Executer());
    const Vecteur premier = b.test.chemin[0].direction;
    ASSERT_TRUE(b.test.Executer());
    EXPECT_NE(premier, b.test.chemin[0].direction);
}

TEST(OptiqueGeometrique, ASlabAboveTheOriginEndsOrReflectsAtItsEntry) {
    struct Cas {
        double u;        // the draw at the entering boundary
        size_t records;  // start, entry, (far point after a reflection)
        bool reflechi;
    };
    for (const Cas& cas : {Cas{0.01, 2, false}, Cas{0.5, 3, true}, Cas{0.04999, 2, false}}) {
        Banc b;
        b.modele.Element(Feuille(257, 100, 100, 10), {}, {Translation(0, 0, 50)});
        b.Finir();
        b.tirages = {0.123, 0.456, cas.u};
        ASSERT_TRUE(b.test.Executer()) << b.test.erreur;
        const auto& c = b.test.chemin;
        ASSERT_EQ(c.size(), cas.records) << cas.u;
        EXPECT_NEAR(c[1].position.z, 45.0, 1e-6);
        EXPECT_EQ(c[1].cote, 1000);
        if (cas.reflechi) {
            EXPECT_LT(c[2].direction.z, -0.999);
            EXPECT_LT(c[2].position.z, -100.0);
            EXPECT_NEAR(c[2].direction.x, c[0].direction.x, 1e-12);
            EXPECT_NEAR(c[2].direction.y, c[0].direction.y, 1e-12);
        }
    }
}

TEST(OptiqueGeometrique, TheSameSeedsGiveTheSamePath) {
    std::vector<std::vector<CDPoint>> chemins;
    for (int k = 0; k < 2; ++k) {
        Banc b;
        b.modele.Element(Feuille(257, 100, 100, 10), {}, {Translation(0, 0, 50)});
        b.Finir();
        ASSERT_TRUE(b.test.Executer());
        std::vector<CDPoint> p;
        for (const EtatOptique& e : b.test.chemin) p.push_back(e.position);
        chemins.push_back(p);
    }
    ASSERT_EQ(chemins[0].size(), chemins[1].size());
    for (size_t i = 0; i < chemins[0].size(); ++i) EXPECT_EQ(chemins[0][i], chemins[1][i]);
}

TEST(OptiqueGeometrique, ReflectionKeepsTheTangentAndTurnsTheNormalComponent) {
    const Vecteur d = Vecteur(0.3, -0.5, 0.81).operator/(Vecteur(0.3, -0.5, 0.81).Norme());
    const Vecteur normales[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},  {0, -1, 0},
                                {0, 0, 1}, {0, 0, -1}, {1, 2, -2}, {0, 0, 5}};
    for (const Vecteur& n0 : normales) {
        Vecteur r;
        ASSERT_TRUE(COptiqueGeometrique::Refleter(d, n0, r));
        const Vecteur n = n0 / n0.Norme();
        EXPECT_NEAR(r.Norme(), 1.0, 1e-12);
        // The angle of incidence is kept, the normal component turned round...
        EXPECT_NEAR(r.ProduitScalaire(n), -d.ProduitScalaire(n), 1e-12);
        // ... and r - d lies along the normal.
        const Vecteur ecart = (r - d).ProduitVectoriel(n);
        EXPECT_NEAR(ecart.Norme(), 0.0, 1e-12);
    }
    // Along the normal the ray goes back.
    Vecteur r;
    ASSERT_TRUE(COptiqueGeometrique::Refleter(Vecteur(0, 0, 1), Vecteur(0, 0, -1), r));
    EXPECT_NEAR(r.z, -1.0, 1e-15);
    EXPECT_FALSE(COptiqueGeometrique::Refleter(Vecteur(0, 0, 1), Vecteur(0, 0, 0), r));
}

TEST(OptiqueGeometrique, AClosedMirrorCavityStopsAtTheOverallStepLimit) {
    Banc b;
    // A hollow sphere: the ray starts in its cavity and meets the inner wall, entering, every time.
    b.modele.Element(Feuille(CComposant::Sphere, 20, 0, 0, 0, 5));
    b.Finir();
    b.tirages = {0.3, 0.6};
    for (int i = 0; i < 3 * COptiqueGeometrique::kPasMax; ++i)
        b.tirages.push_back(0.5);  // always reflect
    ASSERT_TRUE(b.test.Executer());
    ASSERT_EQ(b.test.chemin.size(), static_cast<size_t>(COptiqueGeometrique::kPasMax) + 1);
    for (size_t i = 1; i < b.test.chemin.size(); i += 97) {
        EXPECT_NEAR(Norme(b.test.chemin[i].position), 15.0, 1e-6) << i;
        EXPECT_EQ(b.test.chemin[i].cote, 1000) << i;
    }
}

TEST(OptiqueGeometrique, AnEmptyModelTracesNothing) {
    Banc b;
    b.Finir();
    FileReponsesTest::Vider();
    EXPECT_FALSE(b.test.Executer());
    EXPECT_TRUE(b.test.chemin.empty());
    EXPECT_EQ(b.test.TexteInterfaces(), " Rayon 0 : 0 interfaces");
    ASSERT_FALSE(FileReponsesTest::TextesMontres().empty());
    EXPECT_EQ(FileReponsesTest::TextesMontres().back(), "Optique : error in optimisation");
}
