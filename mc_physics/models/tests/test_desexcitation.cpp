// Atomic relaxation: loading of the generated EADL files and of damaged sets, the cascade and
// its statistics.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "mc_physics/models/CDesexcitation.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"

namespace fs = std::filesystem;

namespace {

const std::string bdd = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");

// One shared object, loaded on the first call and returned by reference, so a change made by one
// test would be seen by the next. The result of the load is dropped here; tests that depend on it
// check d.charge themselves.
CDesexcitation& Installee() {
    static CDesexcitation d;
    static const bool ok = d.Charger(bdd);
    (void)ok;
    d.tableParticules = &Particules();
    return d;
}

// Sums the photon probabilities of a vacancy; the remainder up to 1 is non-radiative. vacance is
// the EADL number of the subshell (1 for K), whereas Desexciter takes an index (0 for K). at()
// throws when the element or the vacancy has no data.
double SommeRadiative(const CDesexcitation& d, int Z, int vacance) {
    double s = 0;
    for (const auto& t : d.elements.at(Z).radiatif.at(vacance)) s += t.probabilite;
    return s;
}

// A small data set of Z = 1 to 6 in a temporary folder; carbon (Z 6) has subshells 1, 3, 5 and
// its K vacancy relaxes radiatively with probability 0.3 (photon 0.28 MeV from 5, 0.8 keV
// from 3 is in the L1 block), else by Auger lines to 3 and 5.
class JeuDeDonnees {
public:
    // Prepares an empty folder and keeps the file texts in memory, so that a test can alter one
    // before Ecrire puts them on disk. The folder depends only on nom: two sets alive at once need
    // different names, since the constructor deletes what it finds there.
    explicit JeuDeDonnees(const std::string& nom) {
        racine = std::string(std::getenv("VOSTREL_TEST_TMP") ? std::getenv("VOSTREL_TEST_TMP")
                                                             : "/tmp") +
                 "/desexcitation_" + nom + "/";
        fs::remove_all(racine);
        fs::create_directories(racine + "Fluor");
        fs::create_directories(racine + "Auger");
        // Each line gives a subshell and its binding energy in MeV, and a negative number closes
        // the element. Z isn't written: it is the rank of the block, so carbon is the sixth.
        fichiers["Fluor/binding.dat"] =
            "1\t1e-5\n-1\t0\n1\t2e-5\n-1\t0\n1\t5e-5\n-1\t0\n1\t1e-4\n-1\t0\n"
            "1\t2e-4\n-1\t0\n1\t0.3\n3\t0.01\n5\t0.005\n-1\t0\n";
        for (int z = 1; z <= 5; ++z) fichiers["Fluor/fl-tr-pr-" + std::to_string(z) + ".dat"] = "";
        // A block opens with the number of the vacancy and closes with -1; its rows give origin,
        // probability and energy in MeV. Subshell 5 has no block, so a vacancy that reaches it
        // ends the cascade.
        fichiers["Fluor/fl-tr-pr-6.dat"] = "1\n5 0.3 0.28\n-1\n3\n5 1.0 0.0008\n-1\n";
        // The probabilities 0.2 and 0.6 count relative to each other once no photon is emitted,
        // giving shares of 0.25 and 0.75.
        fichiers["Auger/au-tr-pr-6.dat"] = "1\n3 3 0.2 0.25\n3 5 0.6 0.26\n-1\n";
    }
    ~JeuDeDonnees() { fs::remove_all(racine); }
    // Writes the whole set again at each call, so later changes to fichiers take effect. Each
    // temporary stream closes at the end of its statement, and the files are complete before the
    // folder name is returned.
    std::string Ecrire() {
        for (const auto& [nom, texte] : fichiers) std::ofstream(racine + nom) << texte;
        return racine;
    }
    std::string racine;
    std::map<std::string, std::string> fichiers;
};

}  // namespace

TEST(Desexcitation, DonneesInstalleesSeChargent) {
    CDesexcitation& d = Installee();
    ASSERT_TRUE(d.charge) << d.GetErreur();
    EXPECT_EQ(d.elements.size(), 100u);
    // Auger data start at Z = 6, which leaves 95 of the 100 elements.
    EXPECT_EQ(d.augers.size(), 95u);
    // EADL numbers from K (1) to M5 (14), nine in all, so the last index is 8.
    EXPECT_EQ(d.sousCouches, (std::vector<int>{1, 3, 5, 6, 8, 10, 11, 13, 14}));
}

TEST(Desexcitation, RendementKEtRaieKAlpha1CommeEadlEtXraylib) {
    CDesexcitation& d = Installee();
    ASSERT_TRUE(d.charge);
    std::ifstream f((std::string(VOSTREL_TEST_DATA) + "/xraylib_k_shell.txt"));
    std::string ligne;
    int lus = 0;
    // EADL's own K yields (sum of the 92/931 K probabilities) typed from the source files.
    const std::map<int, double> eadl = {
        {29, 0.131119 + 0.255668 + 0.0158899 + 0.0310908 + 1.79389e-05 + 2.59348e-05}};
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream l(ligne);
        int Z;
        double omega, eKL3;
        ASSERT_TRUE(l >> Z >> omega >> eKL3);
        ++lus;
        const double w = SommeRadiative(d, Z, 1);
        if (eadl.count(Z)) {
            // Copper is held to 1e-6 because both sides come from the same EADL numbers, which add
            // up to 0.43381. The independent yields of the text file are only asked to agree
            // within 5 %.
            EXPECT_NEAR(w, eadl.at(Z), 1e-6);
        }
        EXPECT_NEAR(w, omega, 0.05 * omega) << Z;
        // Subshell 6 is L3, the origin of the K alpha 1 line. If no such transition exists, -1
        // stays and the comparison fails.
        double eL3K = -1;
        for (const auto& t : d.elements.at(Z).radiatif.at(1))
            if (t.origine == 6) eL3K = t.energie;
        EXPECT_NEAR(eL3K, eKL3, 0.005 * eKL3) << Z;
    }
    // Without this count an absent or empty reference file would let the test pass with nothing
    // compared.
    EXPECT_EQ(lus, 4);
}

TEST(Desexcitation, CascadesDuCuivre) {
    CDesexcitation& d = Installee();
    ASSERT_TRUE(d.charge);
    // The fixed seed makes the run repeatable, so the bounds of four standard deviations below
    // can't fail by chance from one run to the next.
    InitialiserGenerateurThread(39);
    CMateriau cu = MateriauTest("Cu");
    const double omegaK = SommeRadiative(d, 29, 1);
    const double liaisonK = d.elements.at(29).sousCouches.at(1);
    const int n = 20000;
    int photonsK = 0, emis = 0;
    double sc = 0, sc2 = 0;
    for (int i = 0; i < n; ++i) {
        CMobile m = MobileTest(&Particules().electron, &cu, 0.1);
        CPileSecondaires pile;
        ASSERT_TRUE(d.Desexciter(m, 29, 0, pile));
        ASSERT_FALSE(pile.empty());
        // The first particle in the pile comes from the K vacancy itself, and later ones from the
        // vacancies it leaves behind. The share of photons among the first ones therefore
        // estimates the K yield.
        const CMobile& premier = pile.front();
        if (premier.codeOrigine == CDesexcitation::CODE_FLUORESCENCE) ++photonsK;
        for (const auto& p : pile) {
            EXPECT_LE(p.energieCinetique, liaisonK);
            EXPECT_EQ(p.generation, 2);
            EXPECT_NEAR(p.direction.Norme(), 1.0, 1e-12);
            sc += p.direction.z;
            sc2 += p.direction.z * p.direction.z;
            ++emis;
        }
    }
    // Binomial deviation: for a yield of 0.434 and 20000 cascades it is 0.0035, so the measured
    // share may differ by 0.014.
    const double sigma = std::sqrt(omegaK * (1 - omegaK) / n);
    EXPECT_NEAR(static_cast<double>(photonsK) / n, omegaK, 4 * sigma);
    // Isotropic emission makes the cosine uniform on [-1, 1]: mean 0 and variance 1/3. Its square
    // has mean 1/3 and variance 1/5 - 1/9 = 4/45, which gives the bound on the next line.
    EXPECT_NEAR(sc / emis, 0.0, 4 * std::sqrt(1.0 / 3 / emis));
    EXPECT_NEAR(sc2 / emis, 1.0 / 3, 4 * std::sqrt(4.0 / 45 / emis));
}

TEST(Desexcitation, HorsDeSixAQuatreVingtDixNeufRienNEstEmis) {
    CDesexcitation& d = Installee();
    // The first values outside the accepted range on either side. A refusal must leave both the
    // pile and the deposited energy of the particle untouched.
    for (int Z : {5, 100}) {
        CMobile m;
        CPileSecondaires pile;
        EXPECT_FALSE(d.Desexciter(m, Z, 0, pile)) << Z;
        EXPECT_TRUE(pile.empty());
        EXPECT_EQ(m.energieDeposee, 0.0);
    }
    CMobile m;
    CPileSecondaires pile;
    EXPECT_FALSE(d.Desexciter(m, 29, -1, pile));
}

TEST(Desexcitation, ProbabiliteRadiativePartielleEtChaineAuger) {
    JeuDeDonnees jeu("partiel");
    CDesexcitation d;
    ASSERT_TRUE(d.Charger(jeu.Ecrire())) << d.GetErreur();
    d.tableParticules = &Particules();
    InitialiserGenerateurThread(7);
    const int n = 20000;
    int radiatifs = 0, augerVers5 = 0, augers = 0;
    for (int i = 0; i < n; ++i) {
        CMobile m;
        // A weight other than 1 shows whether energy deposited on the spot is multiplied by it.
        m.poids = 2.0;
        CPileSecondaires pile;
        ASSERT_TRUE(d.Desexciter(m, 6, 0, pile));
        ASSERT_FALSE(pile.empty());
        if (pile[0].codeOrigine == CDesexcitation::CODE_FLUORESCENCE) {
            ++radiatifs;
            // The only K photon of this set comes from subshell 5, which has no data of its own,
            // so nothing can follow it.
            EXPECT_EQ(pile.size(), 1u);
        } else {
            ++augers;
            // The emitted energy is the value read from the file, unchanged, so exact comparison
            // can tell the two Auger lines apart.
            if (pile[0].energieCinetique == 0.26) ++augerVers5;
            // an Auger electron to subshell 3 leaves an L1 vacancy, whose 0.8 keV photon is deposited
            if (pile[0].energieCinetique == 0.25) {
                // The L1 vacancy relaxes with probability 1, so this holds for each such cascade:
                // 0.8 keV at weight 2 is 1.6 keV.
                EXPECT_DOUBLE_EQ(m.energieDeposee, 0.0008 * 2.0);
            }
        }
    }
    // 0.21 is 0.3 x 0.7 and 0.1875 is 0.75 x 0.25, the binomial variances. The second share is
    // taken over the Auger cascades alone, so its deviation uses their number.
    EXPECT_NEAR(radiatifs / double(n), 0.3, 4 * std::sqrt(0.21 / n));
    EXPECT_NEAR(augerVers5 / double(augers), 0.75, 4 * std::sqrt(0.1875 / augers));
}

TEST(Desexcitation, IndiceAuDelaDeHuitPrendM5) {
    JeuDeDonnees jeu("indice");
    CDesexcitation d;
    ASSERT_TRUE(d.Charger(jeu.Ecrire()));
    // Carbon has no M5 data: the cascade ends quietly with nothing emitted.
    CMobile m;
    CPileSecondaires pile;
    // True means that the element and index were accepted, even when nothing comes out. No
    // particle table is set here, which is enough as long as no particle is created.
    EXPECT_TRUE(d.Desexciter(m, 6, 12, pile));
    EXPECT_TRUE(pile.empty());
}

TEST(Desexcitation, CascadeBorneeParLeNombreDeSousCouches) {
    JeuDeDonnees jeu("borne");
    CDesexcitation d;
    ASSERT_TRUE(d.Charger(jeu.Ecrire()));
    d.tableParticules = &Particules();
    // Data changed after loading into a cycle 1 -> 5 -> 1 with certain emission.
    d.elements[6].radiatif[1] = {{5, 1.0, 0.28}};
    // Loading refuses cyclic data, so the cycle has to be put in afterwards. Both probabilities
    // are 1, hence only the limit on the number of steps can end this cascade.
    d.elements[6].radiatif[5] = {{1, 1.0, 0.27}};
    CMobile m;
    CPileSecondaires pile;
    EXPECT_TRUE(d.Desexciter(m, 6, 0, pile));
    // Carbon has three subshells, so three photons leave: from 1, from 5, then from 1 again.
    EXPECT_EQ(pile.size(), d.elements[6].sousCouches.size());
}

TEST(Desexcitation, DonneesEndommageesRefusees) {
    struct Cas {
        const char* nom;
        const char* fichier;
        const char* texte;
        const char* attendu;  // part of the message, with the line where there is one
    };
    const Cas cas[] = {
        {"champ_manquant", "Fluor/fl-tr-pr-6.dat", "1\n5 0.3\n-1\n", "fl-tr-pr-6.dat:2"},
        {"non_numerique", "Fluor/fl-tr-pr-6.dat", "1\n5 abc 0.28\n-1\n", "fl-tr-pr-6.dat:2"},
        {"probabilite_negative", "Fluor/fl-tr-pr-6.dat", "1\n5 -0.1 0.28\n-1\n",
         "fl-tr-pr-6.dat:2"},
        {"somme_superieure_a_un", "Fluor/fl-tr-pr-6.dat", "1\n5 0.7 0.28\n3 0.4 0.29\n-1\n",
         "fl-tr-pr-6.dat:3"},
        {"energie_negative", "Fluor/fl-tr-pr-6.dat", "1\n5 0.3 -0.28\n-1\n", "fl-tr-pr-6.dat:2"},
        {"sous_couche_inconnue", "Fluor/fl-tr-pr-6.dat", "1\n8 0.3 0.28\n-1\n", "fl-tr-pr-6.dat:2"},
        {"propre_vacance", "Fluor/fl-tr-pr-6.dat", "1\n1 0.3 0.28\n-1\n", "fl-tr-pr-6.dat:2"},
        {"bloc_sans_fin", "Fluor/fl-tr-pr-6.dat", "1\n5 0.3 0.28\n", "fl-tr-pr-6.dat:1"},
        {"auger_champ_manquant", "Auger/au-tr-pr-6.dat", "1\n3 3 0.2\n-1\n", "au-tr-pr-6.dat:2"},
        {"auger_probabilite", "Auger/au-tr-pr-6.dat", "1\n3 3 1.5 0.25\n-1\n", "au-tr-pr-6.dat:2"},
        {"auger_propre_vacance", "Auger/au-tr-pr-6.dat", "1\n3 1 0.2 0.25\n-1\n",
         "au-tr-pr-6.dat:2"},
        {"cycle", "Auger/au-tr-pr-6.dat", "1\n3 3 0.2 0.25\n-1\n3\n5 1 0.2 0.01\n-1\n", "cycle"},
        {"liaison_non_numerique", "Fluor/binding.dat", "1\tx\n-1\t0\n", "binding.dat:1"},
        {"liaison_negative", "Fluor/binding.dat", "1\t-1e-5\n-1\t0\n", "binding.dat:1"},
    };
    for (const auto& c : cas) {
        JeuDeDonnees jeu(c.nom);
        jeu.fichiers[c.fichier] = c.texte;
        CDesexcitation d;
        EXPECT_FALSE(d.Charger(jeu.Ecrire())) << c.nom;
        EXPECT_NE(d.GetErreur().find(c.attendu), std::string::npos)
            << c.nom << ": " << d.GetErreur();
        // A refused load must leave nothing half read: both containers are empty whichever file
        // was at fault.
        EXPECT_TRUE(d.elements.empty()) << c.nom;
        EXPECT_TRUE(d.sousCouches.empty()) << c.nom;
    }
}

// The parsed folder is shared while its files are unchanged: a file damaged after a load that
// was kept is refused at the next load, with its name and line.
TEST(Desexcitation, FichierEndommageApresUnChargementGardeEstRefuse) {
    JeuDeDonnees jeu("garde");
    const std::string racine = jeu.Ecrire();
    // Sets the modification time of a file to a given age, so the test controls the dates without
    // waiting.
    auto dater = [&](const std::string& nom, std::chrono::seconds age) {
        fs::last_write_time(racine + nom, fs::file_time_type::clock::now() - age);
    };
    for (const auto& [nom, texte] : jeu.fichiers) dater(nom, std::chrono::seconds(3600));
    // Two objects load the same unchanged folder in turn, and each must end up with the full data,
    // whether it was read or shared.
    for (int i = 0; i < 2; ++i) {
        CDesexcitation d;
        ASSERT_TRUE(d.Charger(racine)) << d.GetErreur();
        ASSERT_EQ(d.elements.count(6), 1u);
        ASSERT_EQ(d.elements.at(6).radiatif.at(1).size(), 1u);
        EXPECT_EQ(d.elements.at(6).radiatif.at(1)[0].probabilite, 0.3);
    }
    // The same size, a later date.
    std::ofstream(racine + "Fluor/fl-tr-pr-6.dat", std::ios::trunc)
        << "1\n5 -.3 0.28\n-1\n3\n5 1.0 0.0008\n-1\n";
    // Half an hour old against one hour before: the date is newer while the size is the same, as
    // \"-.3\" and \"0.3\" have equal length. Only the date can reveal the change.
    dater("Fluor/fl-tr-pr-6.dat", std::chrono::seconds(1800));
    CDesexcitation d;
    EXPECT_FALSE(d.Charger(racine));
    EXPECT_NE(d.GetErreur().find("fl-tr-pr-6.dat:2"), std::string::npos) << d.GetErreur();
    EXPECT_TRUE(d.elements.empty());
}

TEST(Desexcitation, ElementSupplementaireDuTerminateurExigeSonFichier) {
    JeuDeDonnees jeu("supplementaire");
    // A further negative line closes a seventh element without subshells, so the set now announces
    // Z = 7 and its files become necessary.
    jeu.fichiers["Fluor/binding.dat"] += "-2\t0\n";
    CDesexcitation d;
    EXPECT_FALSE(d.Charger(jeu.Ecrire()));
    EXPECT_NE(d.GetErreur().find("fl-tr-pr-7.dat"), std::string::npos) << d.GetErreur();
    // Retried at the next call once the file is there (and its Auger file, Z > 5).
    jeu.fichiers["Fluor/fl-tr-pr-7.dat"] = "";
    jeu.fichiers["Auger/au-tr-pr-7.dat"] = "";
    EXPECT_TRUE(d.Charger(jeu.Ecrire())) << d.GetErreur();
    EXPECT_EQ(d.elements.size(), 7u);
}
