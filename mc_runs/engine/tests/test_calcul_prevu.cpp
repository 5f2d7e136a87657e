// The planned calculation: reset values, copies, the doses of a history cumulated once per
// touched volume, and the description blocks of the result headers.
#include "mc_runs/engine/CCalculPrevu.h"
#include "mc_runs/drivers/CMonteCarloMT.h"

#include "foundation/CFichAsc.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Writes the description through a real file and reads it back in binary, so the golden comparison
// covers what CFichAsc puts on disk, not only the text the calculation composes.
std::string Description(const CCalculPrevu& c) {
    const std::string chemin = DossierTestFrais("calcul") + "description.txt";
    {
        // The inner scope closes and destroys the writer before the file is opened for reading, so
        // nothing is left in its buffer.
        CFichAsc f(chemin);
        EXPECT_TRUE(f.OuvrirEcriture(false));
        c.EcrireDescription(f);
        EXPECT_TRUE(f.Fermer());
    }
    std::ifstream in(chemin, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string r;
    // Carriage returns are dropped so that the expected texts can be written with plain \n
    // whatever line ending the writer uses.
    for (char ch : s.str())
        if (ch != '\r') r += ch;
    return r;
}

// A sphere set field by field, without a model. The mass (kg) goes to both the volume and its
// results and must agree in the two places. Radius 1 mm gives an area of 12.56637 mm2 and a volume
// of 4.18879 mm3, the figures the golden text expects.
CVolumeSensible Sphere(const std::string& nom, double rayon, double masse) {
    CVolumeSensible v;
    v.type = CVolumeSensible::SPHERE;
    v.nom = nom;
    v.rayon = rayon;
    v.surface = 4 * M_PI * rayon * rayon;
    v.volume = 4.0 / 3.0 * M_PI * rayon * rayon * rayon;
    v.masse = masse;
    v.resultats.masse = masse;
    return v;
}

class CalculPrevu : public ::testing::Test {
protected:
    // The descriptions are compared with English text, so the language file has to be loaded
    // first. A fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    }
};

TEST_F(CalculPrevu, ResetAndCopyStartWithEmptyIndexLists) {
    CCalculPrevu c;
    EXPECT_EQ(c.type, 101);
    EXPECT_TRUE(c.nom.empty());
    EXPECT_EQ(c.nombrePrimaires, 0);
    EXPECT_EQ(c.modeReponseAdjointe, 1);
    EXPECT_EQ(c.volumesSensibles.GetNombre(), 0);
    EXPECT_EQ(c.particule, nullptr);

    // Each field set here differs from its reset value, so a copy that forgot one would show the
    // default instead.
    c.nom = "run";
    c.type = 100;
    c.nombrePrimaires = 5000;
    c.modeReponseAdjointe = 3;
    c.volumesSensibles.Ajouter(Sphere("A", 1, 1e-3));
    c.volumesSensibles.Ajouter(Sphere("B", 2, 2e-3));
    // Marked in descending order on purpose: both indices are valid in a table of two, and the
    // largest valid index is 1.
    ASSERT_TRUE(c.MarquerVolume(1));
    ASSERT_TRUE(c.MarquerVolume(0));
    EXPECT_FALSE(c.MarquerVolume(2));  // outside the table: refused, nothing recorded
    EXPECT_FALSE(c.MarquerVolume(-1));
    EXPECT_EQ(c.volumesHistoire.size(), 2u);

    // The copy takes settings and volumes but none of the marks: its three index lists start empty
    // although the source's history list holds two entries.
    const CCalculPrevu copie(c);
    EXPECT_EQ(copie.nom, "run");
    EXPECT_EQ(copie.type, 100);
    EXPECT_EQ(copie.nombrePrimaires, 5000);
    EXPECT_EQ(copie.modeReponseAdjointe, 3);
    ASSERT_EQ(copie.volumesSensibles.GetNombre(), 2);
    EXPECT_EQ(copie.volumesSensibles.GetVolume(1).nom, "B");
    EXPECT_TRUE(copie.volumesTrace.empty());
    EXPECT_TRUE(copie.volumesHistoire.empty());
    EXPECT_TRUE(copie.volumesCalcul.empty());

    // A reset leaves the index lists; a copy whose lists point outside its table is refused.
    c.RemiseAZero();
    EXPECT_EQ(c.volumesHistoire.size(), 2u);
    // Indices 1 and 0 remain listed but no longer fit the table after the reset, so the check
    // fails. Empty lists, as in the copy, pass.
    EXPECT_FALSE(c.IndicesValides());
    EXPECT_TRUE(copie.IndicesValides());
}

// Marks in a row: the volume marked last adds nothing, a new track's list takes it again, an
// index the table no longer holds is refused even when the lists end with it.
TEST_F(CalculPrevu, MarksOfTheVolumeMarkedLastAndOfIndicesLeftOutsideTheTable) {
    // One calculation serves all the rows, so each row starts from the lists the previous one
    // left. Reordering or removing a row changes what the later ones must expect.
    CCalculPrevu c;
    c.volumesSensibles.Ajouter(Sphere("A", 1, 1e-3));
    c.volumesSensibles.Ajouter(Sphere("B", 2, 2e-3));
    using Liste = std::vector<int32_t>;
    struct Cas {
        const char* nom;
        // Run just before the mark, to start a new track or change the table; the three lists are
        // what must stand after the mark.
        std::function<void()> avant;
        int volume;
        bool accepte;
        Liste trace, histoire, calcul;
    };
    // Going back to volume 1 after 0 adds nothing, so the search covers the whole list and not
    // just its last entry. After the table is emptied, 1 is refused although the track list ends
    // with it: the range check must come before any shortcut for a repeated volume. With one
    // volume back, 1 is still out of range and 0 is accepted.
    const std::vector<Cas> cas = {
        {"first", [] {}, 1, true, {1}, {1}, {1}},
        {"again", [] {}, 1, true, {1}, {1}, {1}},
        {"another", [] {}, 0, true, {1, 0}, {1, 0}, {1, 0}},
        {"back to the first", [] {}, 1, true, {1, 0}, {1, 0}, {1, 0}},
        {"new track", [&] { c.volumesTrace.clear(); }, 1, true, {1}, {1, 0}, {1, 0}},
        {"new track, again", [] {}, 1, true, {1}, {1, 0}, {1, 0}},
        {"table emptied", [&] { c.volumesSensibles.Vider(); }, 1, false, {1}, {1, 0}, {1, 0}},
        {"table of one volume",
         [&] { c.volumesSensibles.Ajouter(Sphere("A", 1, 1e-3)); },
         1,
         false,
         {1},
         {1, 0},
         {1, 0}},
        {"its volume", [] {}, 0, true, {1, 0}, {1, 0}, {1, 0}},
        {"negative", [] {}, -1, false, {1, 0}, {1, 0}, {1, 0}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        k.avant();
        EXPECT_EQ(c.MarquerVolume(k.volume), k.accepte);
        EXPECT_EQ(c.volumesTrace, k.trace);
        EXPECT_EQ(c.volumesHistoire, k.histoire);
        EXPECT_EQ(c.volumesCalcul, k.calcul);
    }
}

TEST_F(CalculPrevu, VolumeScoredByFiftyStepsAddsItsDoseOnce) {
    CCalculPrevu c;
    c.type = 100;
    c.volumesSensibles.Ajouter(Sphere("A", 1, 1e-3));
    c.volumesSensibles.Ajouter(Sphere("B", 1, 2e-3));
    const double energies[] = {1.0, 3.0};  // MeV per history in volume A
    for (int h = 0; h < 2; ++h) {
        // History list and energies are cleared by hand before each history, so the second one
        // scores its own 3 MeV and not the first one's 1 MeV as well.
        c.volumesHistoire.clear();
        CTraitementResultats& r = c.volumesSensibles.GetVolume(0).resultats;
        r.energieHistoirePrimaires = r.energieHistoireSecondaires = 0;
        for (int pas = 0; pas < 50; ++pas) {
            // The energy is split 75/25 between primaries and secondaries; the expected dose uses
            // the full energy, so both parts have to be summed.
            r.energieHistoirePrimaires += energies[h] / 50 * 0.75;
            r.energieHistoireSecondaires += energies[h] / 50 * 0.25;
            ASSERT_TRUE(c.MarquerVolume(0));
        }
        EXPECT_EQ(c.volumesHistoire.size(), 1u);
        // The argument is the number of histories done so far, 1 then 2, which the relative error
        // needs.
        c.CumulerDoses(h + 1);
    }
    const CTraitementResultats& a = c.volumesSensibles.GetVolume(0).resultats;
    // 1 MeV in 1e-3 kg is 1.602e-13 J / 1e-3 kg = 1.602e-10 Gy, times 100 for rad. The second
    // history gives three times that, so the sums are 4 d1 and 10 d1^2. Adding the dose at each of
    // the fifty steps would give far more.
    const double d1 = 1.602176487e-13 * 1.0 / 1e-3 * 100, d2 = 3 * d1;
    EXPECT_NEAR(a.sommeDoses, d1 + d2, 1e-12 * d1);
    EXPECT_NEAR(a.sommeCarres, d1 * d1 + d2 * d2, 1e-12 * d1 * d1);
    const double s1 = d1 + d2, s2 = d1 * d1 + d2 * d2;
    // In percent, with 0.5 standing for 1/N of two histories: 10/16 - 1/2 = 0.125, whose root
    // gives about 35.36 %.
    EXPECT_NEAR(a.erreurRelative, 100 * std::sqrt(std::fabs(s2 / (s1 * s1) - 0.5)), 1e-9);
    // Volume B was never touched.
    EXPECT_EQ(c.volumesSensibles.GetVolume(1).resultats.sommeDoses, 0.0);
    // A volume without score keeps an error of 100 %, not 0, which would read as a perfect result.
    EXPECT_EQ(c.volumesSensibles.GetVolume(1).resultats.erreurRelative, 100.0);
}

// The whole text is compared byte for byte, so a change of spacing, number format or unit choice
// fails here.
TEST_F(CalculPrevu, GoldenDescriptions) {
    CTableParticules particules;
    particules.Remplir();
    CCalculPrevu c;
    c.nom = "Electrons 1 MeV";
    c.type = 100;
    c.particule = &particules.electron;
    c.nombrePrimaires = 3000000000LL;  // above 2^31, written in full
    // The three masses, in kg, each fall in another display unit: 0.5 is written as 500 g, 2.0
    // stays in kg and 1e-5 becomes 10 mg.
    c.volumesSensibles.Ajouter(Sphere("S1", 1, 0.5));
    c.volumesSensibles.Ajouter(Sphere("S2", 2, 2.0));
    c.volumesSensibles.Ajouter(Sphere("S3", 3, 1e-5));
    const std::string sep = "#" + std::string(120, '=') + "\n";
    const std::string fin = "#" + std::string(60, '-') + "\n";
    const std::string attendu =
        sep +
        "Calculation : Electrons 1 MeV\n\n"
        "Doses in every sensitive volume\n\n"
        "Particle   : electron\n"
        "Number of primaries : 3000000000\n"
        "\n"
        "Detector Detector1 : \n"
        "Name: S1\n\nMaterial: \n\nSphere\n    Radius = 1.000000 mm\n\n"
        "Area : 1.256637e+01 mm\xC2\xB2\nVolume  : 4.188790e+00 mm3\nMass   : 5.000000e+02 g\n\n"
        "Position : 0.000000 0.000000 0.000000 mm\n\n" +
        fin +
        "Detector Detector2 : \n"
        "Name: S2\n\nMaterial: \n\nSphere\n    Radius = 2.000000 mm\n\n"
        "Area : 5.026548e+01 mm\xC2\xB2\nVolume  : 3.351032e+01 mm3\nMass   : 2.000000e+00 kg\n\n"
        "Position : 0.000000 0.000000 0.000000 mm\n\n" +
        fin +
        "Detector Detector3 : \n"
        "Name: S3\n\nMaterial: \n\nSphere\n    Radius = 3.000000 mm\n\n"
        "Area : 1.130973e+02 mm\xC2\xB2\nVolume  : 1.130973e+02 mm3\nMass   : 1.000000e+01 mg\n\n"
        "Position : 0.000000 0.000000 0.000000 mm\n\n" +
        fin + "\n";
    EXPECT_EQ(Description(c), attendu);

    // Kind 101 names its single volume; a reset calculation has no particle name.
    CCalculPrevu u;
    // The type is left at its reset value, 101, which selects the single volume; the volume table
    // stays empty and is not described.
    u.nom = "Un";
    u.volumeSensible.nom = "Box A";
    EXPECT_EQ(
        Description(u),
        sep +
            "Calculation : Un\n\nDose in one sensitive volume\n\nParticle   : \nNumber of primaries : 0\n\n"
            "Detector : Box A\n\n");
}

}  // namespace

// The status line of a single-energy run writes the energy unit as MeV.
TEST(LignesEtatMC, StatusLineOfASingleEnergyRunWritesMeV) {
    // The channel records the events instead of showing them. It is declared before the display
    // that points to it and so is destroyed after it.
    CCanalEnregistreurMC canal;
    CMCEvenementsThreadAffichage affichage(nullptr, nullptr, &canal);
    CCalculPrevu c;
    c.nom = "Dose";
    c.source.energieFixe = 1.5;
    affichage.DebutCalculMonoEnergie(c);
    const auto evenements = canal.Evenements();
    // Fatal, because the next lines index the first event.
    ASSERT_EQ(evenements.size(), 1u);
    EXPECT_EQ(evenements[0].type, EvenementMC::LIGNE1);
    EXPECT_EQ(evenements[0].texte, "Dose 1.50e+00 MeV");
}

// Steps touching volumes in runs and in alternation, the track list cleared between tracks:
// every list holds each volume it saw once, in the order first touched.
TEST_F(CalculPrevu, EachListHoldsEveryTouchedVolumeOnceInOrder) {
    struct Cas {
        std::vector<std::vector<int>> traces;  // the volumes each track's steps scored
        // The first list covers the last track alone, the second the whole history.
        std::vector<int32_t> derniereTrace, histoire;
    };
    // Third row: the first track lists 1, 0; the second restarts its list with 0, 2, while the
    // history only gains 2 and reads 1, 0, 2. Last row: the order differs between the lists, since
    // the last track meets 1 first and the history met 3 first. Its empty middle track changes
    // nothing.
    const Cas cas[] = {
        {{{0, 0, 0}}, {0}, {0}},
        {{{2, 2, 1, 1, 2, 0, 2}}, {2, 1, 0}, {2, 1, 0}},
        {{{1, 0, 1, 0}, {0, 0, 2}}, {0, 2}, {1, 0, 2}},
        {{{3, 3}, {}, {1, 3, 1, 3, 1}}, {1, 3}, {3, 1}},
    };
    for (const Cas& k : cas) {
        CCalculPrevu c;
        c.type = 100;
        for (int i = 0; i < 4; ++i)
            c.volumesSensibles.Ajouter(Sphere(std::string(1, char('A' + i)), 1, 1e-3));
        for (const std::vector<int>& trace : k.traces) {
            // Only the track list is cleared; the other two go on growing, which is why both are
            // compared with the same expected list.
            c.volumesTrace.clear();
            for (int v : trace) ASSERT_TRUE(c.MarquerVolume(v));
        }
        EXPECT_EQ(c.volumesTrace, k.derniereTrace);
        EXPECT_EQ(c.volumesHistoire, k.histoire);
        EXPECT_EQ(c.volumesCalcul, k.histoire);
    }
}
