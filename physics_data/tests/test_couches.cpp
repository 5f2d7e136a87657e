/*
 * Checks the atomic subshell class against its built-in counts, electrons and binding energies,
 * and against Compton profiles read from a Hartree file. Some tests read the installed folder;
 * others write a small hartreeFunction.dat of their own to exercise absent, malformed, reordered
 * or truncated input. Messages go to a shared record, so tests that count them empty it before
 * building the object.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "physics_data/CCouchesAtomiques.h"
#include "platform/Interface.h"

namespace {

const std::string dossierInstalle = (std::string(VOSTREL_BIN_DIR) + "/Bdd_nuc/");

// A temporary folder holding the given hartreeFunction.dat ("" for none).
std::string DossierAvec(const std::string& nom, const char* contenu) {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    std::filesystem::path d = std::filesystem::path(base ? base : "/tmp") / ("couches_" + nom);
    // Removes what an earlier run left, so the "no file" case really has none. Each test passes
    // its own name, which keeps the folders apart.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before a reader opens it.
    if (contenu) std::ofstream(d / "hartreeFunction.dat") << contenu;
    return d.string() + "/";
}

int NombreMessagesHartree() {
    int n = 0;
    // Adds 1 for each shown text containing the word, whatever the rest of the message says.
    for (const std::string& t : FileReponsesTest::TextesMontres())
        n += t.find("Hartree") != std::string::npos;
    return n;
}

TEST(CouchesAtomiques, SubshellCountsOfEveryElement) {
    const int attendu[100] = {1,  1,  2,  2,  3,  3,  4,  4,  3,  4,  5,  5,  6,  6,  6,  6,  6,
                              7,  8,  8,  9,  9,  9,  9,  9,  9,  9,  10, 10, 10, 11, 11, 11, 11,
                              11, 12, 13, 13, 14, 14, 14, 14, 14, 14, 14, 15, 15, 15, 16, 16, 16,
                              16, 16, 17, 18, 18, 19, 19, 19, 19, 19, 19, 19, 20, 19, 19, 19, 19,
                              19, 20, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 23, 23, 23, 23, 24,
                              24, 25, 25, 26, 26, 27, 27, 27, 26, 26, 27, 27, 26, 26, 26};
    CCouchesAtomiques c(dossierInstalle);
    int total = 0;
    for (int Z = 1; Z <= 100; ++Z) {
        EXPECT_EQ(c.GetNbSousCouches(Z), attendu[Z - 1]) << "Z " << Z;
        // The first flat index of an element is the sum of the counts before it: 0 for Z = 1, 1
        // for Z = 2, 2 for Z = 3, 4 for Z = 4.
        EXPECT_EQ(c.indicePremiereSousCouche[Z], total) << "Z " << Z;
        total += attendu[Z - 1];
    }
    EXPECT_EQ(total, 1539);
    EXPECT_EQ(c.GetNbSousCouches(0), 0);
    EXPECT_EQ(c.GetNbSousCouches(-5), 0);
    // Above the table Z is taken as 100, which has 26 subshells, whereas zero and negative Z give
    // 0.
    EXPECT_EQ(c.GetNbSousCouches(150), 26);
}

TEST(CouchesAtomiques, ElectronsAddUpToZAndEnergiesFallOutward) {
    CCouchesAtomiques c(dossierInstalle);
    for (int Z = 1; Z <= 100; ++Z) {
        int somme = 0;
        for (int i = 0; i < c.GetNbSousCouches(Z); ++i) {
            somme += c.GetNbElectrons(Z, i);
            EXPECT_GT(c.GetEnergieLiaison(Z, i), 0.0) << "Z " << Z << " i " << i;
            // Compares with the innermost subshell only, since energies need not fall at each
            // step: uranium has 6 eV at index 21 but 52 eV at index 22. Equality covers i = 0
            // against itself.
            EXPECT_LE(c.GetEnergieLiaison(Z, i), c.GetEnergieLiaison(Z, 0))
                << "Z " << Z << " i " << i;
        }
        EXPECT_EQ(somme, Z);
    }
}

TEST(CouchesAtomiques, SubshellsOfReferenceElements) {
    struct Couche {
        int Z, i, electrons;
        // Listed in eV, while the class answers in MeV, hence the 1e-6 below.
        double eV;
    } cas[] = {{1, 0, 1, 13.6},   {2, 0, 2, 24.59},     {3, 1, 1, 5.39},     {6, 0, 2, 288.0},
               {7, 3, 1, 14.53},  {8, 1, 2, 41.6},      {9, 2, 5, 17.42},    {10, 3, 4, 21.56},
               {13, 3, 4, 77.0},  {13, 5, 1, 5.99},     {26, 0, 2, 7112.0},  {26, 7, 6, 9.0},
               {26, 8, 2, 7.87},  {92, 0, 2, 115606.0}, {92, 3, 4, 17166.0}, {92, 21, 3, 6.0},
               {92, 22, 2, 52.0}, {92, 25, 1, 6.1},     {92, 26, 2, 6.0},    {100, 0, 2, 143090.0},
               {100, 25, 2, 7.0}};
    CCouchesAtomiques c(dossierInstalle);
    for (const Couche& k : cas) {
        EXPECT_EQ(c.GetNbElectrons(k.Z, k.i), k.electrons) << "Z " << k.Z << " i " << k.i;
        EXPECT_DOUBLE_EQ(c.GetEnergieLiaison(k.Z, k.i), k.eV * 1e-6) << "Z " << k.Z << " i " << k.i;
    }
    EXPECT_DOUBLE_EQ(c.GetEnergieLiaison(1, 0), 1.36e-5);
    // Hydrogen has the single index 0, so 1 is just past its end; an index outside the range gives
    // 0 on either side.
    EXPECT_EQ(c.GetEnergieLiaison(1, 1), 0.0);
    EXPECT_EQ(c.GetEnergieLiaison(1, -1), 0.0);
    EXPECT_EQ(c.GetNbElectrons(0, 0), 0);
    EXPECT_EQ(c.GetNbElectrons(150, 0), 2);  // taken as Z 100
}

TEST(CouchesAtomiques, InstalledHartreeFileGivesComptonProfilesOfEverySubshell) {
    FileReponsesTest::Vider();
    CCouchesAtomiques c(dossierInstalle);
    // Stops the test here if the file did not load, as the profile checks below would all fail for
    // that one reason.
    ASSERT_TRUE(c.hartreeInitialise);
    EXPECT_EQ(NombreMessagesHartree(), 0);
    // one-electron J(0) of hydrogen 1s, 1/(a.u.): 8 / (3 pi)
    EXPECT_NEAR(c.GetFonctionHartree(1, 0), 0.849, 1e-3);
    for (int Z = 1; Z <= 100; ++Z) {
        const int n = c.GetNbSousCouches(Z);
        for (int i = 0; i < n; ++i) {
            EXPECT_GT(c.GetFonctionHartree(Z, i), 0.0) << "Z " << Z << " i " << i;
            EXPECT_LT(c.GetFonctionHartree(Z, i), 5.0) << "Z " << Z << " i " << i;
        }
        // inner electrons move fast: their profile is the broadest and lowest
        if (n > 1) {
            EXPECT_LT(c.GetFonctionHartree(Z, 0), c.GetFonctionHartree(Z, n - 1)) << "Z " << Z;
        }
    }
    // Iron has 9 subshells, indices 0 to 8.
    EXPECT_EQ(c.GetFonctionHartree(26, 9), 0.0);
}

TEST(CouchesAtomiques, MissingHartreeFileKeepsElectronsAndEnergiesAndIsToldOnce) {
    FileReponsesTest::Vider();
    const std::string dossier = DossierAvec("absent", nullptr);
    // Two objects on the same folder, to show that the message is not repeated for the second.
    CCouchesAtomiques a(dossier), b(dossier);
    EXPECT_FALSE(a.hartreeInitialise);
    EXPECT_TRUE(a.photoelectriqueInitialise);
    // Electrons and energies come from the built-in table, so they do not depend on the file.
    EXPECT_EQ(a.GetNbElectrons(9, 2), 5);
    EXPECT_DOUBLE_EQ(a.GetEnergieLiaison(26, 0), 7112e-6);
    EXPECT_EQ(a.GetFonctionHartree(26, 0), 0.0);
    EXPECT_EQ(b.GetFonctionHartree(1, 0), 0.0);
    EXPECT_EQ(NombreMessagesHartree(), 1);
}

TEST(CouchesAtomiques, BlockWithWrongLineCountIsRefusedWithoutShiftingLaterElements) {
    FileReponsesTest::Vider();
    // H: 1 subshell; He: 1 subshell but a block of 2 lines; Li: 2 subshells; Be: header without
    // a count (a block of 0 lines); B: 3 subshells
    const std::string dossier =
        DossierAvec("refus",
                    "1 1 H\n0 13.6 0.849\n"
                    "2 2 He\n0 24.59 0.5\n1 1 0.6\n"
                    "3 2 Li\n0 58 0.329\n1 5.39 1.94\n"
                    "4\n"
                    "5 3 B\n0 192 0.186\n1 12.9 0.9 extra words\n2 8.3 1.1\n");
    CCouchesAtomiques c(dossier);
    // Refused blocks do not make the load as a whole fail.
    EXPECT_TRUE(c.hartreeInitialise);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(1, 0), 0.849);
    EXPECT_EQ(c.GetFonctionHartree(2, 0), 0.0);
    // Lithium is right only if both lines of the refused helium block were passed over.
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(3, 0), 0.329);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(3, 1), 1.94);
    EXPECT_EQ(c.GetFonctionHartree(4, 0), 0.0);
    // The profile is the third number of the line; the words after it are ignored.
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(5, 1), 0.9);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(5, 2), 1.1);
    EXPECT_EQ(c.GetFonctionHartree(6, 0), 0.0);  // beyond the end of the file
    // Helium and beryllium both end up without profiles, yet one message is shown.
    EXPECT_EQ(NombreMessagesHartree(), 1);
}

// Blocks are matched by the atomic number of their header, not by their position.
TEST(CouchesAtomiques, BlankOrStrayHeaderLinesShiftNoElement) {
    FileReponsesTest::Vider();
    // Boron stands before lithium, beryllium has no block, and lithium comes twice with different
    // profiles (7 in the second), so a wrong match shows up in the values.
    const std::string dossier = DossierAvec("decalage",
                                            "1 1 H\n0 13.6 0.849\n"
                                            "\n"
                                            "2 1 He\n0 24.59 0.535\n"
                                            "stray text\n"
                                            "5 3 B\n0 192 0.186\n1 12.9 0.9\n2 8.3 1.1\n"
                                            "3 2 Li\n0 58 0.329\n1 5.39 1.94\n"
                                            "3 2 Li\n0 58 7\n1 5.39 7\n");
    CCouchesAtomiques c(dossier);
    EXPECT_TRUE(c.hartreeInitialise);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(1, 0), 0.849);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(2, 0), 0.535);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(3, 0), 0.329);  // the second Li block is refused
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(3, 1), 1.94);
    EXPECT_EQ(c.GetFonctionHartree(4, 0), 0.0);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(5, 0), 0.186);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(5, 2), 1.1);
    EXPECT_LE(NombreMessagesHartree(), 1);
}

TEST(CouchesAtomiques, ShortFileLeavesTheMissingLinesAtZero) {
    // The helium header promises one line, but the file ends there. The headers also lack a
    // symbol, which is accepted.
    const std::string dossier = DossierAvec("court", "1 1\n0 13.6 0.849\n2 1\n");
    CCouchesAtomiques c(dossier);
    EXPECT_DOUBLE_EQ(c.GetFonctionHartree(1, 0), 0.849);
    EXPECT_EQ(c.GetFonctionHartree(2, 0), 0.0);
}

}  // namespace
