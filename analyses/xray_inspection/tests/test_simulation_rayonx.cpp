// The X-ray exposure run through the forward engine: the dose rate of a thin silicon die
// against the fluence times silicon's energy-absorption coefficient, the preparation's
// refusals, the stop and the report.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include "analyses/xray_inspection/ExpositionCartes.h"
#include "analyses/xray_inspection/tests/CarteEssai.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

struct SuiviEnregistre : VSuiviRayonX {
    std::vector<std::string> statuts, calculs, messages;
    int faisceaux = 0;
    void Statut(const std::string& t) override { statuts.push_back(t); }
    void Calcul(const std::string& t, int64_t, int64_t) override { calculs.push_back(t); }
    void Faisceau(const CDPoint&, const CDPoint&, double) override { ++faisceaux; }
    void Message(const std::string& t) override { messages.push_back(t); }
};

std::string DossierEssai(const std::string& nom) {
    const char* t = std::getenv("VOSTREL_TEST_TMP");
    const std::string d =
        (t != nullptr ? std::string(t) : std::filesystem::temp_directory_path().string()) + "/" +
        nom + "_" + std::to_string(::getpid());
    std::filesystem::remove_all(d);
    CreerDossiers(d);
    return d;
}

struct Coefficients {
    double muen, mu;  // cm²/g
};
std::map<int, Coefficients> CoefficientsSilicium() {
    std::map<int, Coefficients> c;
    std::ifstream f(VOSTREL_MUEN_SI);
    for (std::string l; std::getline(f, l);) {
        if (l.empty() || l[0] == '#') continue;
        std::istringstream s(l);
        double e, muen, mu;
        s >> e >> muen >> mu;
        c[static_cast<int>(e)] = {muen, mu};
    }
    return c;
}

class SimulationRayonX : public ::testing::Test {
protected:
    void SetUp() override {
        // The physics data of the installation the build made.
        setenv("VOSTREL_INSTALL_DIR", VOSTREL_BIN_DIR, 1);
        FileReponsesTest::Vider();
        ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
        dossier = DossierEssai("simulation_rx");
        a.document = &carte.doc;
        a.cheminModele = dossier + "/board.ray";
        a.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
        a.dossierTemporaire = dossier;
    }
    void Composant(CComposant* noeud, double dose = 1000) {
        CComposantSensible k;
        k.nom = noeud->nom;
        k.noeud = noeud;
        k.doseConception = dose;
        a.composants.push_back(k);
    }
    CEtapeRayonX Etape(double x, double kv = 60, double duree = 1) {
        CEtapeRayonX e;
        e.x = x;
        e.distance = 100;
        e.tension = kv;
        e.intensite = 1000;
        e.duree = duree;
        return e;
    }
    // The expected dose rate (rad/s) of a silicon die of thickness t (cm) at distance L (mm)
    // from the focal spot, under the 60 kV tube at 1000 µA, entered at the cosine c.
    double DebitAttendu(double L, double t, double c) {
        const std::map<int, Coefficients> k = CoefficientsSilicium();
        double d = 0;
        for (int j = 4; j < 60; ++j) {
            const auto it = k.find(j);
            if (it == k.end()) continue;
            const double phi = kSpectreTube60[j] / ((L / 1000) * (L / 1000));  // per cm² per s
            const double x = it->second.mu * 2.33 * t / c;  // optical depth along the path
            const double attenuation = x > 1e-12 ? (1 - std::exp(-x)) / x : 1.0;
            // Energy absorbed per gram by a slab crossed at cosine c: phi E mu_en / c, times the mean
            // attenuation along the path; a fluence through the face of a tilted slab is phi c.
            d += phi * c * (j + 0.5) / 1000 * it->second.muen / c * attenuation;
        }
        return d * 1.602176487e-13 * 1000 * 100;  // MeV/g -> rad
    }
    CarteRayonX carte;
    CAnalyseRayonX a;
    std::string dossier;
    std::atomic<bool> arret{false};
};

}  // namespace

TEST_F(SimulationRayonX, ThinSiliconDieGetsTheFluenceTimesItsAbsorption) {
    // A 10 x 10 x 0.1 mm die under the focal spot at 100 mm, and one off to the side at 45°.
    struct Cas {
        double x;  // focal spot's x, mm
    } cas[] = {{0}, {99.95}};
    for (const Cas& k : cas) {
        CarteRayonX carte2;
        CComposant* puce = carte2.Boite("Die", CarteRayonX::SILICIUM, {0, 0, 0.05}, {10, 10, 0.1});
        CAnalyseRayonX s;
        s.document = &carte2.doc;
        s.cheminModele = dossier + "/die.ray";
        s.dossierDonnees = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");
        s.dossierTemporaire = dossier;
        CComposantSensible c;
        c.nom = "Die";
        c.noeud = puce;
        c.doseConception = 1000;
        s.composants.push_back(c);
        ASSERT_TRUE(s.AjouterEtape(Etape(k.x), -1));
        s.nombreHistoires = 40000;
        std::string message;
        ASSERT_TRUE(s.PreparerLancement(message)) << message;
        SuiviEnregistre suivi;
        ASSERT_TRUE(s.Lancer(suivi, arret)) << (suivi.messages.empty() ? "" : suivi.messages[0]);
        const double L = std::sqrt(k.x * k.x + 99.95 * 99.95);
        const double cosinus = 99.95 / L;
        const double attendu = DebitAttendu(L, 0.01, cosinus);
        const double obtenu = s.etapes[0].debitsDose.at(0);
        const double sigma = s.composants[0].erreurRelative / 100 * obtenu;
        EXPECT_GT(sigma, 0);
        // Three standard deviations, and 5 % for what mu_en leaves out in a 0.1 mm die: the
        // photo- and Compton electrons (ranges of 3 to 20 µm) that leave it through its faces.
        EXPECT_NEAR(obtenu, attendu, 3 * sigma + 0.05 * attendu) << "focal spot x = " << k.x;
    }
}

TEST_F(SimulationRayonX, OneComponentOneStepWritesTheReport) {
    CComposant* capot = carte.Boite("Cover", CarteRayonX::ALUMINIUM, {0, 0, 5}, {30, 30, 0.5});
    (void)capot;
    CComposant* u1 = carte.Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    Composant(u1);
    ASSERT_TRUE(a.AjouterEtape(Etape(0, 80, 10), -1));
    a.nombreHistoires = 300;
    std::string message;
    ASSERT_TRUE(a.PreparerLancement(message)) << message;
    SuiviEnregistre suivi;
    ASSERT_TRUE(a.Lancer(suivi, arret)) << (suivi.messages.empty() ? "" : suivi.messages[0]);
    ASSERT_EQ(a.etapes[0].debitsDose.size(), 1u);
    EXPECT_GT(a.etapes[0].debitsDose[0], 0);
    EXPECT_EQ(a.composants[0].debitDose, a.etapes[0].debitsDose[0]);
    EXPECT_EQ(suivi.faisceaux, 1);
    EXPECT_FALSE(suivi.calculs.empty());
    EXPECT_EQ(suivi.statuts.front(), Texte(34180));
    ASSERT_FALSE(a.CheminDernierRapport().empty());
    EXPECT_EQ(a.CheminDernierRapport().rfind(dossier + "/Rx_board_", 0), 0u);
    std::string t;
    ASSERT_TRUE(LireFichier(a.CheminDernierRapport(), t));
    EXPECT_NE(t.find("U1\t"), std::string::npos);
    EXPECT_NE(t.find("=( B10 * F17 ) / 1000\t1000.000000\r\n"), std::string::npos);
}

TEST_F(SimulationRayonX, StoppedRunWritesNoReport) {
    CComposant* u1 = carte.Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    Composant(u1);
    ASSERT_TRUE(a.AjouterEtape(Etape(0), -1));
    ASSERT_TRUE(a.AjouterEtape(Etape(10), -1));
    a.nombreHistoires = 1000000;
    std::string message;
    ASSERT_TRUE(a.PreparerLancement(message));
    SuiviEnregistre suivi;
    arret = true;
    EXPECT_FALSE(a.Lancer(suivi, arret));
    EXPECT_TRUE(a.Arrete());
    ASSERT_EQ(suivi.messages.size(), 1u);
    EXPECT_EQ(suivi.messages[0], Texte(89002));
    EXPECT_TRUE(a.CheminDernierRapport().empty());
    for (const std::string& n : ListerDossier(dossier))
        EXPECT_EQ(n.rfind("Rx_", 0), std::string::npos) << n;
}

TEST_F(SimulationRayonX, PreparationDropsDeletedComponentsAndRefusesUnplacedOnes) {
    CComposant* u1 = carte.Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    CComposant* u2 = carte.Boite("U2", CarteRayonX::SILICIUM, {10, 0, 0.5}, {5, 5, 1});
    CComposant* alu = carte.Boite("Heatsink", CarteRayonX::ALUMINIUM, {20, 0, 0.5}, {5, 5, 1});
    Composant(u1);
    Composant(u2);
    ASSERT_TRUE(a.AjouterEtape(Etape(0), -1));
    a.etapes[0].debitsDose = {1, 2};
    carte.region->SupprimerEnfant(u2, nullptr);
    std::string message;
    EXPECT_TRUE(a.PreparerLancement(message));
    ASSERT_EQ(a.composants.size(), 1u);
    EXPECT_EQ(a.composants[0].nom, "U1");
    EXPECT_EQ(a.etapes[0].debitsDose, std::vector<double>{1});
    EXPECT_EQ(message, Texte(89000) + "\n  U2");
    Composant(alu);
    EXPECT_FALSE(a.PreparerLancement(message));
    EXPECT_EQ(message, Texte(89001) + "\n  Heatsink");
}

TEST_F(SimulationRayonX, ModelWithoutComponentIsRefusedWithItsMessages) {
    CComposant* u1 = carte.Boite("U1", CarteRayonX::SILICIUM, {0, 0, 0.5}, {5, 5, 1});
    Composant(u1);
    ASSERT_TRUE(a.AjouterEtape(Etape(0), -1));
    carte.doc.m_pRacine->SupprimerEnfant(carte.region, nullptr);
    SuiviEnregistre suivi;
    EXPECT_FALSE(a.Lancer(suivi, arret));
    EXPECT_EQ(suivi.messages, (std::vector<std::string>{Texte(34170), Texte(34167)}));
    // No step: nothing runs.
    a.SupprimerEtape(0);
    suivi.messages.clear();
    EXPECT_FALSE(a.Lancer(suivi, arret));
    EXPECT_TRUE(suivi.messages.empty());
}
