/*
 * Checks the fluence sums from the input files to the written ones. The fixture writes four small
 * power-law spectra to a fresh folder, points the settings at that folder and prepares a set with
 * two electron and two proton slots; each test then reads the set or fills one by hand. Power laws
 * are straight lines in log-log, so the interpolated sums have exact expected values and the
 * tolerances can be tight.
 */
#include "mc_runs/scoring/SommeFluences.h"

#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "mc_base/JeuFluxEnergie.h"
#include "platform/Fichiers.h"
#include "platform/Interface.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr double kMission = 2.0;  // years
// Two years of 365.25 days make 63115200 s, the factor between a file's flux and the mission
// fluence expected below.
const double kSecondes = kMission * 365.25 * 86400.0;

std::string Lire(const std::string& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The file after its three header lines.
std::string Corps(const std::string& texte) {
    size_t p = 0;
    // When no line end is left, find gives npos and adding 1 wraps it to 0. The return below
    // therefore treats 0 as "fewer than three lines" and gives an empty text.
    for (int i = 0; i < 3 && p != std::string::npos; ++i) p = texte.find('\n', p) + 1;
    return p == std::string::npos || p == 0 ? std::string() : texte.substr(p);
}

class SommesFluences : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        InstallerGestionnaireInterface(nullptr);
        // Messages recorded by an earlier test would spoil the counts checked here, so they are
        // cleared before and after each test.
        FileReponsesTest::Vider();
        dossier_ = DossierTestFrais("sommes_fluences");
        ASSERT_FALSE(dossier_.empty());
        // The settings are closed before the environment variable changes, then the key is created
        // and opened again with the test's folder in force.
        RegistreFermer();
        setenv("VOSTREL_CONFIG_DIR", dossier_.c_str(), 1);
        ASSERT_TRUE(CreerCleRegistreApplication());
        ASSERT_TRUE(OuvrirCleRegistre());
        ASSERT_TRUE(EcrireChaineRegistre("Somme fluences : electrons", dossier_ + "e.dat"));
        ASSERT_TRUE(EcrireChaineRegistre("Somme fluences : protons", dossier_ + "p.dat"));
        FermerCleRegistre();

        // Power laws A E^-2 in both formats and in MeV and keV.
        std::ofstream(dossier_ + "e1.txt") << "# E  flux\n0.1 " << 2.0 / 0.01 << "\n1 2\n10 0.02\n";
        // The second electron file follows 3 / E^2 with energies in keV and flux per keV: at 500
        // keV, 3 / 0.25 / 1000 = 0.012 per keV, or 12 per MeV. It lists all energies first and all
        // fluxes after, unlike the two-column files.
        std::ofstream(dossier_ + "e2.txt")
            << "500 1000 5000\n\n\n"
            << 3.0 / 0.25 / 1000 << " " << 3.0 / 1000 << " " << 3.0 / 25 / 1000 << "\n";
        // The proton files follow 5 / E^2 and 1 / E^2: 5 / 100 = 0.05 and 1 / 100 = 0.01 at 10
        // MeV. Their ranges overlap only from 10 to 100 MeV.
        std::ofstream(dossier_ + "p1.txt") << "1 5\n10 0.05\n100 0.0005\n";
        std::ofstream(dossier_ + "p2.txt") << "10 0.01\n50 0.0004\n200 0.000025\n";
        jeu_.Initialiser();
        jeu_.dureeMission = kMission;
        jeu_.facteurEvenement = 4.0;
        Emplacement(0, "e1.txt", {300, 2, 8});
        Emplacement(3, "e2.txt", {301, 1, 7});
        Emplacement(1, "p1.txt", {300, 2, 8});
        Emplacement(2, "p2.txt", {300, 2, 8});
    }
    void TearDown() override {
        RegistreFermer();
        unsetenv("VOSTREL_CONFIG_DIR");
        FileReponsesTest::Vider();
    }

    // Only describes the slot; the file is read later by LireTout, so a test can still disable
    // slots or change the duration first.
    void Emplacement(int k, const std::string& nom, CSpectresEnergies::CodesFichier codes) {
        jeu_.actif[k] = true;
        jeu_.nomFichier[k] = dossier_ + nom;
        jeu_.codes[k] = codes;
    }

    std::string dossier_;
    CSpectresEnergies jeu_;
};

}  // namespace

TEST_F(SommesFluences, PowerLawsSumOnTheUnionOfTheirEnergies) {
    ASSERT_TRUE(jeu_.LireTout());
    BilanSomme bilan;
    const CSpectreEnergie e = SommeFluencesElectrons(jeu_, &bilan);
    EXPECT_EQ(bilan.emplacements, 2);
    EXPECT_TRUE(bilan.ecrit);
    const CDataSet& t = e.GetTableBrute();
    // The union of 0.1, 1, 10 and 0.5, 1, 5 MeV: 1 MeV is in both files and must appear once.
    const std::vector<double> energies = {0.1, 0.5, 1, 5, 10};
    ASSERT_EQ(t.Dimension(), 5);
    for (int i = 0; i < 5; ++i) {
        const double E = energies[i];
        // Outside 0.5 to 5 MeV the second spectrum says nothing and adds nothing.
        const double attendu = kSecondes * (2.0 + (E >= 0.5 && E <= 5 ? 3.0 : 0.0)) / (E * E);
        EXPECT_NEAR(t.GetX(i), E, 1e-12 * E);
        EXPECT_NEAR(t.GetY(i), attendu, 1e-12 * attendu) << E;
    }
    EXPECT_EQ(e.GetParticule(), 0);

    const CSpectreEnergie p = SommeFluencesProtons(jeu_, &bilan);
    EXPECT_EQ(bilan.emplacements, 2);
    // The union is 1, 10, 50, 100 and 200 MeV, so index 4 below is 200 MeV.
    ASSERT_EQ(p.GetTableBrute().Dimension(), 5);
    // At 200 MeV only the per-event spectrum, scaled by its event factor.
    EXPECT_NEAR(p.GetTableBrute().GetY(4), 4.0 / 40000.0, 1e-12 * 1e-4);

    const std::string fe = Lire(dossier_ + "e.dat"), fp = Lire(dossier_ + "p.dat");
    EXPECT_NE(fe.find(Texte(36190)), std::string::npos);
    EXPECT_NE(fp.find(Texte(36193)), std::string::npos);
    // The header lines are left out of the comparison; the column line and the rows must match the
    // reference files byte for byte, line ends included.
    EXPECT_EQ(Corps(fe), Lire(std::string(VOSTREL_TEST_DATA) + "/sommes/somme_electrons.txt"));
    EXPECT_EQ(Corps(fp), Lire(std::string(VOSTREL_TEST_DATA) + "/sommes/somme_protons.txt"));
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(SommesFluences, MissionDurationScalesTheSums) {
    ASSERT_TRUE(jeu_.LireTout());
    // Index 2 is 1 MeV, where both electron spectra contribute, so the factor is checked on a real
    // sum.
    const double simple = SommeFluencesElectrons(jeu_).GetTableBrute().GetY(2);
    jeu_.dureeMission = 3.0 * kMission;
    // The duration takes effect when the files are read, so the set is read again before the
    // second sum.
    ASSERT_TRUE(jeu_.LireTout());
    EXPECT_NEAR(SommeFluencesElectrons(jeu_).GetTableBrute().GetY(2), 3.0 * simple,
                1e-12 * 3.0 * simple);
}

TEST_F(SommesFluences, OneSlotIsWrittenAsItsSpectrumAndNoSlotWritesNothing) {
    // Leaves slot 2 alone for the protons and no slot for the electrons, which covers both short
    // paths of the sum.
    jeu_.actif[0] = jeu_.actif[1] = jeu_.actif[3] = false;
    ASSERT_TRUE(jeu_.LireTout());
    BilanSomme bilan;
    const CSpectreEnergie p = SommeFluencesProtons(jeu_, &bilan);
    EXPECT_EQ(bilan.emplacements, 1);
    EXPECT_TRUE(bilan.ecrit);
    EXPECT_EQ(p.GetNombreGroupes(), jeu_.spectre[2].GetNombreGroupes());  // a copy, tables included
    EXPECT_EQ(p.GetParticule(), jeu_.spectre[2].GetParticule());
    const std::string corps = Corps(Lire(dossier_ + "p.dat"));
    // The only point at 200 MeV is 0.000025 times the event factor 4, or 1e-4. The rows end with a
    // carriage return and a line feed.
    EXPECT_NE(corps.find(" 2.000e+02     1.000e-04 \r\n"), std::string::npos) << corps;

    const CSpectreEnergie e = SommeFluencesElectrons(jeu_, &bilan);
    EXPECT_EQ(bilan.emplacements, 0);
    EXPECT_FALSE(bilan.ecrit);
    EXPECT_EQ(e.GetNombrePoints(), 0);
    // The folder is new for each test, so a file found here could only come from this sum.
    EXPECT_FALSE(FichierExiste(dossier_ + "e.dat"));
}

TEST_F(SommesFluences, EmptyTablesAndNearlyEqualEnergies) {
    CSpectresEnergies jeu;
    jeu.actif[0] = jeu.actif[3] = true;
    // The two starting energies are neighbouring doubles, the closest pair that must still count
    // as distinct.
    const double a = 1.0, b = std::nextafter(1.0, 2.0);
    jeu.spectre[0].GetTableBrute().InsererValeurs(a, 1.0);
    jeu.spectre[0].GetTableBrute().InsererValeurs(2.0, 1.0);
    jeu.spectre[3].GetTableBrute().InsererValeurs(b, 1.0);
    jeu.spectre[3].GetTableBrute().InsererValeurs(2.0, 1.0);
    const CSpectreEnergie s = SommeEmplacements(jeu, {0, 3});
    // Three points: a, b and the shared 2.0, where both fluxes of 1 add up to 2.
    ASSERT_EQ(s.GetNombrePoints(), 3);
    EXPECT_EQ(s.GetTableBrute().GetX(0), a);
    EXPECT_EQ(s.GetTableBrute().GetX(1), b);
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(0), 1.0);  // b is beyond the second spectrum's start
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(2), 2.0);

    // A slot whose file could not be read adds no energy and no flux.
    jeu.spectre[3].GetTableBrute().Vider();
    // Slot 3 is still enabled, so two tables take part and the general path runs with one of them
    // empty, rather than the single-spectrum copy.
    const CSpectreEnergie seul = SommeEmplacements(jeu, {0, 3});
    ASSERT_EQ(seul.GetNombrePoints(), 2);
    EXPECT_DOUBLE_EQ(seul.GetTableBrute().GetY(1), 1.0);
}

TEST_F(SommesFluences, UnwritablePathShowsTheMessageAndKeepsThePreviousFile) {
    ASSERT_TRUE(jeu_.LireTout());
    const CSpectreEnergie s = SommeEmplacements(jeu_, {0, 3});
    // A folder already bearing the target name makes the write fail; it must still be there
    // afterwards.
    ASSERT_TRUE(CreerDossiers(dossier_ + "dossier.dat"));
    EXPECT_FALSE(EcrireSommeFluences(s, dossier_ + "dossier.dat", false));
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34005) + " " + dossier_ + "dossier.dat");
    EXPECT_TRUE(DossierExiste(dossier_ + "dossier.dat"));

    FileReponsesTest::Vider();
    // Here the parent folder does not exist. The failure must again show one message, neither none
    // nor two.
    EXPECT_FALSE(EcrireSommeFluences(s, dossier_ + "absent/x.dat", false));
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
}
