// Cell importance weights: the ray count, the aluminium coefficients, an analytic slab between
// a far point source and a small sensitive sphere, and the weights file.
#include "mc_runs/navigation/CPoidsCellules.h"

#include "foundation/Application.h"
#include "mc_runs/sources/CSource.h"
#include "mc_runs/scoring/CVolumeSensible.h"
#include "mc_runs/navigation/VProgressionGrille.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/tests/ModeleGrille.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

using essai::Feuille;

struct Document : VDocumentModele {
    uint64_t GetCompteurModifications() const override { return 1; }
};

struct Progression : VProgressionGrille {
    int minimum = -1, maximum = -1, pas = -1, position = -1, positions = 0;
    void Plage(int a, int b) override { minimum = a, maximum = b; }
    void Pas(int p) override { pas = p; }
    void Position(int p) override {
        position = p;
        ++positions;
    }
};

std::string SansCR(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c != '\r') r += c;
    return r;
}

// A far point source on -Z, an aluminium slab of thickness x across the axis, a small silicon
// sphere (the sensitive volume) behind it, and an element off to the side.
struct Banc {
    grille::Modele m;
    Document doc;
    CBoitesEnglobantes boites;
    CSource source;
    CTableDeVolumesSensibles volumes;
    CComposant *dalle, *sphere, *cote;

    explicit Banc(double x) {
        dalle =
            m.Element(Feuille(CComposant::Boite, 400, 400, x), CDPoint(0, 0, 0), {}, "Slab \x01");
        auto s = Feuille(CComposant::Sphere, 5);
        s->densite = 2.33;
        sphere = m.Element(std::move(s), CDPoint(0, 0, 200), {}, "Sensitive");
        cote = m.Element(Feuille(CComposant::Boite, 10, 10, 10), CDPoint(500, 0, 100), {}, "Aside");
        for (CComposant* e : {dalle, sphere, cote}) e->indexEnfantPrincipal = 0;
        m.Finir();
        boites.document = &doc;
        boites.racine = m.racine.get();
        boites.MettreAJour(m.racine.get(), false);
        source.DefinirSourcePonctuelle(CDPoint(0, 0, -5000), Vecteur(0, 0, 1), 1.0);
        CVolumeSensible v;
        v.type = CVolumeSensible::ELEMENT;
        v.nom = "Sensitive";
        v.noeud = sphere;
        volumes.Ajouter(v);
        InitialiserGenerateurThread(17);
    }
    void Lier(CPoidsCellules& p) {
        p.document = &doc;
        p.racine = m.racine.get();
        p.boites = &boites;
    }
};

TEST(PoidsCellules, RayCountAndAluminiumCoefficients) {
    struct Cas {
        double r;
        int n;
    };
    for (const Cas& c : {Cas{100, 314}, Cas{10, 100}, Cas{200, 1000}, Cas{0, 100}})
        EXPECT_EQ(CPoidsCellules::NombreRayons(c.r), c.n) << c.r;
    CPoidsCellules p;
    ASSERT_EQ(p.aluminium.Dimension(), 38);
    EXPECT_DOUBLE_EQ(p.CoefficientAluminium(1.0), 0.02686);
    EXPECT_NEAR(p.CoefficientAluminium(1.0) * 2.7 * 10 / 10, 0.0725, 1e-4);
    // Ln-linear between points.
    const double e = 1.1, a = std::log(0.02686), b = std::log(0.02565);
    EXPECT_NEAR(p.CoefficientAluminium(e), std::exp(a + (b - a) * 0.1 / 0.25), 1e-12);

    // A mean optical depth of 2.3 gives exp(-2.3).
    grille::Modele m;
    CComposant* e1 = m.Element(Feuille(CComposant::Boite, 1, 1, 1), CDPoint(), {}, "E1");
    CComposant* e2 = m.Element(Feuille(CComposant::Boite, 1, 1, 1), CDPoint(), {}, "E2");
    e1->echantillonsImportance = {2.0, 2.6};
    CPoidsCellules::CalculerPoids(m.racine.get());
    ASSERT_EQ(e1->poidsImportance.size(), 1u);
    EXPECT_NEAR(e1->poidsImportance[0], 0.1003, 1e-4);
    EXPECT_EQ(e2->poidsImportance[0], 1.0);
    CPoidsCellules::ViderListes(m.racine.get());
    EXPECT_TRUE(e1->poidsImportance.empty());
    EXPECT_TRUE(e1->echantillonsImportance.empty());
}

TEST(PoidsCellules, SlabBeforeTheVolumeFollowsTheExponentialAttenuation) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    struct Cas {
        double x;
        const char* poids;
    };
    for (const Cas& c : {Cas{10.0, "9.300e-01"}, Cas{50.0, "6.959e-01"}}) {
        const double x = c.x;
        Banc banc(x);
        const std::string dossier = DossierTestFrais("poids");
        {
            CPoidsCellules p;
            banc.Lier(p);
            Progression prog;
            p.progression = &prog;
            p.ecrirePoids = 1;
            p.cheminModele = dossier + "satellite.ray";
            std::vector<CSource*> sources{&banc.source};
            ASSERT_TRUE(p.Preparer(sources, banc.volumes, 1.0)) << p.erreur;
            EXPECT_EQ(prog.maximum, 100);
            EXPECT_EQ(prog.pas, 1);
            EXPECT_EQ(prog.position, 100);
            EXPECT_EQ(prog.positions, 101);
            EXPECT_NEAR(banc.volumes.GetVolume(0).rayonEnglobant, 5 * std::sqrt(3.0), 1e-3);

            const double attendu = std::exp(-0.02686 * 2.7 * x / 10);
            ASSERT_EQ(banc.dalle->poidsImportance.size(), 1u);
            EXPECT_NEAR(banc.dalle->poidsImportance[0], attendu, 0.01 * attendu) << x;
            EXPECT_EQ(banc.dalle->echantillonsImportance.size(), 100u);
            EXPECT_EQ(banc.cote->poidsImportance[0], 1.0);
            // The volume's element weighs no more than the slab met just before it.
            EXPECT_LE(banc.sphere->poidsImportance[0], banc.dalle->poidsImportance[0]);

            const std::string chemin = dossier + "cellsWeights_satellite.out";
            ASSERT_EQ(p.fichierPoids, chemin);
            std::string texte;
            ASSERT_TRUE(LireFichier(chemin, texte));
            EXPECT_NE(texte.find("\r\n"), std::string::npos);
            // The control character of the slab's name is written as a blank.
            EXPECT_EQ(
                SansCR(texte),
                std::string(
                    "\nSources : Point, \nEnergie de contribution maximum : 1.000000 MeV\n\n") +
                    "\tSlab   : " + c.poids + "\n\tSensitive : " + c.poids + "\n");
        }
        // The depth lists go with the object; the weights stay for the run.
        EXPECT_TRUE(banc.dalle->echantillonsImportance.empty());
        EXPECT_EQ(banc.dalle->poidsImportance.size(), 1u);
    }
}

TEST(PoidsCellules, PrimitiveVolumesStartsInsideAndUnreachableVolumes) {
    ASSERT_TRUE(ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    // A volume given by its primitive is reached through that primitive.
    {
        Banc banc(10);
        banc.volumes.GetVolume(0).noeud = banc.sphere->GetEnfant(0);
        CPoidsCellules p;
        banc.Lier(p);
        ASSERT_TRUE(p.Preparer({&banc.source}, banc.volumes, 1.0)) << p.erreur;
        EXPECT_LT(banc.dalle->poidsImportance[0], 1.0);
    }
    // A source at the centre of the volume's sphere: every direction leads out, no NaN.
    {
        Banc banc(10);
        banc.source.DefinirSourcePonctuelle(CDPoint(0, 0, 200), Vecteur(0, 0, 1), 1.0);
        CPoidsCellules p;
        banc.Lier(p);
        ASSERT_TRUE(p.Preparer({&banc.source}, banc.volumes, 1.0)) << p.erreur;
        for (CComposant* e : {banc.dalle, banc.sphere, banc.cote})
            EXPECT_FALSE(std::isnan(e->poidsImportance[0]));
    }
    // Missing pointers fail at once; a volume no ray can reach fails with its names.
    {
        Banc banc(10);
        CPoidsCellules p;
        EXPECT_FALSE(p.Calculer(1.0));
        banc.Lier(p);
        banc.sphere->boiteMin = CDPoint(-5, 1000, 195);  // a stale box aims the rays away from it
        banc.sphere->boiteMax = CDPoint(5, 1010, 205);
        EXPECT_FALSE(p.Preparer({&banc.source}, banc.volumes, 1.0));
        EXPECT_NE(p.erreur.find("\"Point\""), std::string::npos) << p.erreur;
        EXPECT_NE(p.erreur.find("\"Sensitive\""), std::string::npos) << p.erreur;
    }
    // The run's stop flag ends the rays.
    {
        Banc banc(10);
        CPoidsCellules p;
        banc.Lier(p);
        std::atomic<bool> arret{true};
        p.arret = &arret;
        EXPECT_FALSE(p.Preparer({&banc.source}, banc.volumes, 1.0));
        EXPECT_TRUE(p.erreur.empty());
    }
}

TEST(PoidsCellules, WeightsFileNameIsSafeAndBesideTheModel) {
    const std::string ancien = dossierTemporaire;
    dossierTemporaire = "/tmp/instance";
    struct Cas {
        const char *modele, *fichier;
    };
    const Cas cas[] = {
        {"/data/models/satellite.ray", "/data/models/cellsWeights_satellite.out"},
        {"/data/models/ab", "/data/models/cellsWeights_ab.out"},
        {"/data/models/.ray", "/data/models/cellsWeights_.ray.out"},
        {"", "/tmp/instance/cellsWeights_model.out"},
        {"/data/models/", "/tmp/instance/cellsWeights_model.out"},
        {"/data/a\x01:b.ray", "/data/cellsWeights_a__b.out"},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CPoidsCellules::NomFichierPoids(c.modele), c.fichier) << c.modele;
    dossierTemporaire = ancien;
}

// The typed table against xraylib where xraylib follows the same evaluation (below 40 keV
// and between 0.2 and 0.5 MeV; away from the K edge); the code keeps the table's values.
TEST(PoidsCellules, AluminiumTableAgreesWithXraylib) {
    std::ifstream f(VOSTREL_REFERENCE_ALUMINIUM);
    ASSERT_TRUE(f.good());
    CPoidsCellules p;
    std::string ligne;
    int n = 0;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        double e = 0, v = 0;
        ASSERT_TRUE(l >> e >> v);
        EXPECT_NEAR(p.CoefficientAluminium(e), v, 0.03 * v) << e;
        ++n;
    }
    EXPECT_EQ(n, 17);
}

}  // namespace
