/*
 * Checks how CSpectreEnergie turns a text file or a table filled by the caller into a spectrum in
 * MeV and per cm² per MeV. The two-column reader first pre-checks the file, which may put a
 * question to the user; a reading then fills the raw table, applies units and scale factor,
 * differentiates an integral spectrum and derives the group and integral tables. Later tests reach
 * those last steps directly through Verifier, Initialisation and Subdiviser. Answers to questions
 * must be queued before the reading that asks, and shown texts pile up until Vider.
 */
#include "mc_base/FluxEnergie.h"

#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/FixtureFichiers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kDonnees = VOSTREL_TEST_DATA;

class Spectre : public TestFichiersTexte {
protected:
    Spectre() : TestFichiersTexte("spectre") {}

    // Copies a table into pairs so that whole tables compare in one expectation, by exact equality
    // of the doubles and in table order.
    static std::vector<std::pair<double, double>> Points(const CDataSet& t) {
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < t.Dimension(); ++i) p.emplace_back(t.GetX(i), t.GetY(i));
        return p;
    }
};

TEST(UnitesSpectre, FactorsTurnFileUnitsIntoMevAndPerCm2PerMev) {
    // Codes outside 0 to 3, here 4 and -1, give the neutral factor 1.
    const struct {
        int code;
        double energie;
    } energies[] = {{0, 1e-6}, {1, 1e-3}, {2, 1.0}, {3, 1000.0}, {4, 1.0}, {-1, 1.0}};
    for (const auto& c : energies)
        EXPECT_DOUBLE_EQ(CSpectreEnergie::FacteurUniteEnergie(c.code), c.energie) << c.code;

    // 1 m² = 1e4 cm²; a flux per eV is 1e6 times the flux per MeV.
    const struct {
        int code;
        double flux;
        bool integral;
    } flux[] = {{0, 1e-4, true},  {1, 100.0, false}, {2, 0.1, false},  {3, 1e-4, false},
                {4, 1e-7, false}, {5, 1.0, true},    {6, 1e6, false},  {7, 1000.0, false},
                {8, 1.0, false},  {9, 1e-3, false},  {10, 1.0, false}, {-3, 1.0, false}};
    // A differential code combines an area and an energy factor: code 1 is 1e-4 x 1e6 = 100, code
    // 4 is 1e-4 x 1e-3 = 1e-7. Codes 0 and 5 have no energy part and are the integral ones; the
    // unknown codes 10 and -3 count as differential with factor 1.
    for (const auto& c : flux) {
        EXPECT_DOUBLE_EQ(CSpectreEnergie::FacteurUniteFlux(c.code), c.flux) << c.code;
        EXPECT_EQ(CSpectreEnergie::UniteFluxIntegrale(c.code), c.integral) << c.code;
    }
}

TEST_F(Spectre, ResetStateHoldsTheDefaultCodes) {
    CSpectreEnergie s;
    s.SetParticule(2212);
    s.SetFacteurEchelle(5.0);
    s.SetUniteFlux(3);
    s.GetTableBrute().InsererValeurs(1.0, 2.0);
    // Each setting changed above must fall back to its default, the scale factor to 1 and not to
    // 0, which would wipe out the fluxes of the next reading.
    s.RemiseAZero();
    EXPECT_EQ(s.GetParticule(), 0);
    EXPECT_EQ(s.GetNombrePoints(), 0);
    EXPECT_EQ(s.GetFormatFichier(), 300);
    EXPECT_EQ(s.GetTypeSpectre(), 303);
    EXPECT_EQ(s.GetUniteEnergie(), 2);
    EXPECT_EQ(s.GetUniteFlux(), 8);
    EXPECT_EQ(s.GetFacteurEchelle(), 1.0);
    EXPECT_EQ(s.GetTotal(), 0.0);
}

TEST_F(Spectre, TwoColumnFixtureSkipsCommentsAndShortLines) {
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatDeuxColonnes(kDonnees + "/deux_colonnes.txt", 2, 8));
    // The last line "1 2" has three characters and no line end: skipped; "extra" is ignored.
    const std::vector<std::pair<double, double>> attendu = {
        {0.1, 2.0e5}, {0.5, 4.0e4}, {1.0, 1.0e4}, {2.0, 1.0e3}};
    EXPECT_EQ(Points(s.GetTableBrute()), attendu);
    EXPECT_EQ(s.GetEnergieMin(), 0.1);
    EXPECT_EQ(s.GetEnergieMax(), 2.0);
    EXPECT_EQ(s.GetFluxMin(), 1.0e3);
    EXPECT_EQ(s.GetFluxMax(), 2.0e5);
    EXPECT_EQ(s.GetTypeSpectre(), 303);
    // Reading also builds the group table: each of the 3 intervals between the 4 raw points is cut
    // in two, which gives 6 groups and 7 points.
    EXPECT_EQ(s.GetNombreGroupes(), 2 * 4 - 1);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
}

TEST_F(Spectre, TwoColumnUnitsApplyToBothColumns) {
    // Three words: the third is ignored. keV and per cm² per keV.
    const std::string f = Fichier("kev.txt", "1e-3 5e4 12\n2e-3 1e4 12\n3e-3 1e3 12\n");
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatDeuxColonnes(f, 1, 7));
    ASSERT_EQ(s.GetNombrePoints(), 3);
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetX(0), 1e-6);
    // 5e4 per keV is 5e4 x 1000 = 5e7 per MeV, while the energy 1e-3 keV becomes 1e-6 MeV.
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(0), 5e7);
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetX(2), 3e-6);
}

TEST_F(Spectre, TwoColumnDuplicateEnergies) {
    CSpectreEnergie s;
    const std::string meme = Fichier("meme.txt", "1.0 10\n2.0 5\n1.0000001 10.0000001\n3.0 1\n");
    ASSERT_TRUE(s.LireFormatDeuxColonnes(meme, 2, 8));
    // 1.0000001 lies within 1e-6 MeV of 1.0 and its flux agrees, so the later row is dropped
    // rather than refused.
    EXPECT_EQ(s.GetNombrePoints(), 3);

    const std::string conflit = Fichier("conflit.txt", "1.0 10\n2.0 5\n1.0 11\n3.0 1\n");
    EXPECT_FALSE(s.LireFormatDeuxColonnes(conflit, 2, 8));
    // Two different fluxes at one energy leave no single value to keep, so the whole file is
    // refused and the raw table emptied.
    EXPECT_EQ(s.GetNombrePoints(), 0);
    // The other tables keep what the previous reading gave.
    EXPECT_EQ(s.GetNombreGroupes(), 5);

    // Around the tolerance (1e-6 MeV), and an energy near two kept points: the earlier of the
    // two in the file answers, whichever is the lower energy.
    const struct {
        const char* nom;
        const char* contenu;
        int points;  // 0: refused
    } cas[] = {
        {"sous_tolerance", "1.0 10\n1.0000009 10\n2 1\n", 2},
        {"au_dela", "1.0 10\n1.0000011 20\n2 1\n", 3},
        {"flux_proche", "1.0 10\n1.0000005 10.0000009\n2 1\n", 2},
        {"flux_loin", "1.0 10\n1.0000005 10.0000011\n2 1\n", 0},
        {"premier_bas", "1.0 10\n1.0000015 20\n1.0000008 10\n2 1\n", 3},
        {"premier_bas_conflit", "1.0 10\n1.0000015 20\n1.0000008 20\n2 1\n", 0},
        {"premier_haut", "1.0000015 20\n1.0 10\n1.0000008 20\n2 1\n", 3},
        {"premier_haut_conflit", "1.0000015 20\n1.0 10\n1.0000008 10\n2 1\n", 0},
        {"loin_avant", "1.0 10\n5 2\n3 4\n2 6\n1.0 10\n", 4},
    };
    // With 1.0 and 1.0000015 both kept, 1.0000008 is within 1e-6 of each. In "premier_bas" the row
    // at 1.0 came first and has the same flux 10, so the new row is dropped and 3 points stay. In
    // "premier_bas_conflit" the flux 20 agrees with the nearer energy but not with the first one
    // in the file, and the reading is refused. "loin_avant" shows that duplicates need not be
    // adjacent.
    for (const auto& c : cas) {
        CSpectreEnergie t;
        EXPECT_EQ(t.LireFormatDeuxColonnes(Fichier(std::string(c.nom) + ".txt", c.contenu), 2, 8),
                  c.points > 0)
            << c.nom;
        EXPECT_EQ(t.GetNombrePoints(), c.points) << c.nom;
    }
}

TEST_F(Spectre, TwoColumnRefusals) {
    const struct {
        const char* nom;
        const char* contenu;
    } cas[] = {
        {"virgule", "1,5 10\n2.5 5\n3.5 1\n"},         // decimal comma: not numeric
        {"majuscule", "C comment\n1 10\n2 5\n3 1\n"},  // only lower-case c marks a comment
        {"energie_nulle", "0 10\n2 5\n3 1\n"},
        {"energie_negative", "-1 10\n2 5\n3 1\n"},
        {"flux_negatif", "1 10\n2 -5\n3 1\n"},
        {"flux_texte", "1 10\n2 abc\n3 1\n"},
        {"debordement", "1e999 10\n2 5\n3 1\n"},  // not a finite number
        {"vide", "# nothing here\n"},
    };
    for (const auto& c : cas) {
        CSpectreEnergie s;
        // A point put in beforehand shows that a refusal empties the raw table instead of leaving
        // old data in it.
        s.GetTableBrute().InsererValeurs(7.0, 7.0);
        EXPECT_FALSE(s.LireFormatDeuxColonnes(Fichier(c.nom, c.contenu), 2, 8)) << c.nom;
        EXPECT_EQ(s.GetNombrePoints(), 0) << c.nom;
    }
}

TEST_F(Spectre, TwoColumnMissingFluxReadsAsTheFloor) {
    // An energy alone reads an empty second word: flux 0, raised to 1e-30, then the unit.
    const std::string f = Fichier("seul.txt", "1.00\n2.0 5\n3.0 1\n");
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatDeuxColonnes(f, 2, 9));
    // The order of the steps shows in the result: the floor is applied first and code 9 then
    // scales it by 1e-3, giving 1e-33. A floor applied last would give 1e-30.
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(0), 1e-30 * 1e-3);
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(1), 5e-3);
}

TEST_F(Spectre, PreCheckAsksBeforeReadingTwoRows) {
    const std::string f = Fichier("deux.txt", "1 10\n2 5\n");
    CSpectreEnergie s;
    s.GetTableBrute().InsererValeurs(7.0, 7.0);
    // The answer has to be queued before the reading, which asks while it runs.
    FileReponsesTest::Ajouter(IDNO);
    EXPECT_FALSE(s.LireFormatDeuxColonnes(f, 2, 8));
    // The question comes before the raw table is cleared, so a user who declines keeps the
    // spectrum already loaded. This differs from a refusal during parsing, which empties the
    // table.
    EXPECT_EQ(s.GetNombrePoints(), 1);  // declined: unchanged
    EXPECT_EQ(FileReponsesTest::TextesMontres(), std::vector<std::string>{Texte(34128)});
    EXPECT_EQ(FileReponsesTest::TypesMontres(), std::vector<int>{MB_YESNO | MB_ICONEXCLAMATION});
    // Without this check a missing resource text would compare equal to an equally empty message
    // above.
    EXPECT_FALSE(Texte(34128).empty());

    FileReponsesTest::Vider();
    FileReponsesTest::Ajouter(IDYES);
    EXPECT_TRUE(s.LireFormatDeuxColonnes(f, 2, 8));
    EXPECT_EQ(s.GetNombrePoints(), 2);
}

TEST_F(Spectre, PreCheckQuestions) {
    const struct {
        const char* nom;
        const char* contenu;
        int format;
        unsigned question;  // 0: none
    } cas[] = {
        {"coherent", "# E F\n1 10\n2 5\n3 1\n", 300, 0},
        {"colonnes_inegales", "1 10\n2 5 7\n3 1\n", 300, 34128},
        {"trop_de_colonnes", "1 2 3 4\n5 6 7 8\n9 10 11 12\n", 300, 34128},
        {"texte_apres", "1 10\n2 5\n3 1\nend of data\n4 5 6 7 8\n", 300, 0},
        {"listes", "1 2 3 4 5\n6 7 8 9 10\n11 12 13 14 15\n16 17 18 19 20\n", 301, 0},
        {"colonnes_en_tableau", "1 10\n2 5\n3 1\n", 301, 34127},
        {"deux_lignes_tableau", "1 10\n2 5\n", 301, 0},
        {"autre_format", "1 10\n2 5\n", 302, 0},
    };
    for (const auto& c : cas) {
        FileReponsesTest::Vider();
        // With No queued, the pre-check returns false exactly when it asked something, so the
        // result and the list of shown texts confirm each other. Two rows raise a question for
        // columns (300) but are a normal table (301), where three rows of two numbers raise the
        // other one. Rows after a line of text do not count, and format 302 is not questioned.
        FileReponsesTest::Ajouter(IDNO);
        const bool ok = CSpectreEnergie::VerifierFichier(Fichier(c.nom, c.contenu), c.format);
        EXPECT_EQ(ok, c.question == 0) << c.nom;
        const std::vector<std::string> attendu =
            c.question ? std::vector<std::string>{Texte(c.question)} : std::vector<std::string>{};
        EXPECT_EQ(FileReponsesTest::TextesMontres(), attendu) << c.nom;
    }
}

TEST_F(Spectre, PreCheckOfAMissingFileShowsTheOpenFailure) {
    EXPECT_FALSE(CSpectreEnergie::VerifierFichier(dossier_ + "absent.txt", 300));
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    // Only the file name is looked for, so the test does not depend on the wording of the open
    // failure.
    EXPECT_NE(textes[0].find("absent.txt"), std::string::npos);
}

TEST_F(Spectre, TableTwoRowsPairEnergiesWithFluxes) {
    const std::string f = Fichier("deux_rangees.txt", "Energies then fluxes\n0.1 1 10\n5 3 1\n");
    CSpectreEnergie s;
    // The first half of the numbers are energies and the second half fluxes, paired by position:
    // 0.1 with 5, 1 with 3, 10 with 1. The heading line is passed over.
    ASSERT_TRUE(s.LireFormatTableau(f, 2, 8));
    const std::vector<std::pair<double, double>> attendu = {{0.1, 5.0}, {1.0, 3.0}, {10.0, 1.0}};
    EXPECT_EQ(Points(s.GetTableBrute()), attendu);
}

TEST_F(Spectre, TableAppliesTheEnergyUnitAndReadsDecimalCommas) {
    const std::string f = Fichier("kev.txt", "100 1000 1,5e4\n5 3 1\n");
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatTableau(f, 1, 8));
    ASSERT_EQ(s.GetNombrePoints(), 3);
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetX(0), 0.1);
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetX(1), 1.0);
    // "1,5e4" reads as 15000 keV, hence 15 MeV. The two-column reader refuses a decimal comma, so
    // the two formats do not share this rule.
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetX(2), 15.0);
}

TEST_F(Spectre, TableRowsOfFiveFiveTwoMakeTwoBlocks) {
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatTableau(kDonnees + "/tableau_552.txt", 2, 8));
    ASSERT_EQ(s.GetNombrePoints(), 12);
    // The rows of each list join up in file order: energy 1 goes with flux 1200 and energy 12 with
    // flux 100. A list cut at the wrong row would shift the pairing.
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(s.GetTableBrute().GetX(i), i + 1.0);
        EXPECT_EQ(s.GetTableBrute().GetY(i), 1200.0 - 100.0 * i);
    }
    EXPECT_EQ(s.GetNombreGroupes(), 23);
}

TEST_F(Spectre, TableWithOneBlockIsRefusedWithAMessage) {
    CSpectreEnergie s;
    EXPECT_FALSE(s.LireFormatTableau(kDonnees + "/tableau_liste_unique.txt", 2, 8));
    EXPECT_EQ(s.GetNombrePoints(), 0);
    const std::vector<std::string> textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    // Searching backwards from position 0 is a prefix test: the message must start with the
    // resource text. An empty text would be a prefix of anything, hence the check for emptiness
    // further down.
    EXPECT_EQ(textes[0].rfind(Texte(61200), 0), 0u);
    EXPECT_NE(textes[0].find("tableau_liste_unique.txt"), std::string::npos);
    EXPECT_FALSE(Texte(61200).empty());

    // One blank line between full rows: one block as well.
    FileReponsesTest::Vider();
    EXPECT_FALSE(
        s.LireFormatTableau(Fichier("un_bloc.txt", "1 2 3\n4 5 6\n\n7 8 9\n1 1 1\n"), 2, 8));
    EXPECT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
}

TEST_F(Spectre, TableCountsThatDoNotSplit) {
    const struct {
        const char* nom;
        const char* contenu;
    } cas[] = {
        {"vide", "no numbers at all\n"},
        {"impair", "1 2 3 4 5\n"},        // 5 values in 2 blocks: 5 mod 2 = 1
        {"sans_paire", "1 2\n\n\n\n\n"},  // 2 values in 4 blocks: lists of length 0
        {"infini", "1 2 1e999\n3 4 5\n"},
    };
    for (const auto& c : cas) {
        CSpectreEnergie s;
        // The number of values must divide evenly among the blocks and give lists of at least one
        // value; a value that overflows a double is refused as well.
        EXPECT_FALSE(s.LireFormatTableau(Fichier(c.nom, c.contenu), 2, 8)) << c.nom;
        EXPECT_EQ(s.GetNombrePoints(), 0) << c.nom;
    }
}

TEST_F(Spectre, ZeroFluxesRiseToTheFloorOfEachFormat) {
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatDeuxColonnes(Fichier("a.txt", "1 0\n2 5\n3 1\n"), 2, 9));
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(0), 1e-30 * 1e-3);
    ASSERT_TRUE(s.LireFormatTableau(Fichier("b.txt", "1 2 3\n0 5 1\n"), 2, 9));
    // The floor of the table format is 1e-10, against 1e-30 for two columns. Here too the unit
    // factor 1e-3 comes after it, so the flux ends at 1e-13.
    EXPECT_DOUBLE_EQ(s.GetTableBrute().GetY(0), 1e-10 * 1e-3);
}

// F(>E) = A exp(-E/E0) has the differential flux f(E) = (A/E0) exp(-E/E0); ln F is linear in E,
// so the parabola of the derivative is exact.
TEST_F(Spectre, IntegralSpectrumDifferentiatesToItsDensity) {
    const double A = 3.0e8, E0 = 0.7;
    const double energies[] = {2.0, 0.1, 4.0, 0.5, 1.0, 0.2, 3.0};  // not in order
    std::string texte = "# integral electron flux\n";
    // The fluxes are written per m², 1e4 times the value per cm², and unit code 0 brings them back
    // to A exp(-E/E0).
    for (double e : energies)
        texte += std::to_string(e) + " " + std::to_string(A * 1e4 * std::exp(-e / E0)) + "\n";
    for (const int format : {300, 301}) {
        std::string contenu = texte;
        if (format == 301) {
            // The same data laid out for the table format: one row of energies, then one row of
            // fluxes in the same shuffled order.
            contenu.clear();
            for (double e : energies) contenu += std::to_string(e) + " ";
            contenu += "\n";
            for (double e : energies) contenu += std::to_string(A * 1e4 * std::exp(-e / E0)) + " ";
            contenu += "\n";
        }
        CSpectreEnergie s;
        s.SetFormatFichier(format);
        s.SetUniteFlux(0);  // per m², integral
        ASSERT_TRUE(s.LireFichier(Fichier("integral" + std::to_string(format), contenu))) << format;
        // The type still records that the file was integral, although the raw table now holds the
        // differentiated flux.
        EXPECT_EQ(s.GetTypeSpectre(), 302);
        const CDataSet& t = s.GetTableBrute();
        ASSERT_EQ(t.Dimension(), 7);
        for (int i = 0; i < t.Dimension(); ++i) {
            const double e = t.GetX(i);
            if (i > 0) {
                // Strictly increasing energies show that the points were sorted, which the
                // shuffled input would not give by itself.
                EXPECT_LT(t.GetX(i - 1), e);
            }
            const double attendu = A / E0 * std::exp(-e / E0);
            EXPECT_NEAR(t.GetY(i) / attendu, 1.0, 1e-6) << format << " E=" << e;
        }
    }
}

// F(>E) = A E^-2, f(E) = 2A E^-3: ln F is curved in E, so the slope is right only when the
// parabola goes through neighbours in energy, whatever the order of the file.
TEST_F(Spectre, IntegralSpectrumIsDifferentiatedInEnergyOrder) {
    const double A = 5e3;
    const double energies[] = {1.5, 1.0, 1.9, 1.2, 2.0, 1.1, 1.7, 1.3, 1.8, 1.4, 1.6};
    std::string contenu;
    // 17 significant digits bring each double back exactly, so rounding in the text adds nothing
    // to the error of the slope.
    for (double e : energies) contenu += Format("%.2f %.17g\n", e, A / (e * e));
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatDeuxColonnes(Fichier("loi.txt", contenu), 2, 5));
    const CDataSet& t = s.GetTableBrute();
    ASSERT_EQ(t.Dimension(), 11);
    for (int i = 0; i < t.Dimension(); ++i) {
        const double e = t.GetX(i);
        // The 1 % margin is for the parabola itself. At E = 1.0 one drawn through 1.0, 1.1 and 1.2
        // has a slope of ln F of about -1.989 where the exact one is -2, an error of 0.54 %.
        EXPECT_NEAR(t.GetY(i) / (2.0 * A / (e * e * e)), 1.0, 0.01) << e;
    }
}

TEST_F(Spectre, TwoPointIntegralSpectrumUsesItsOneSlope) {
    const double A = 1e6, E0 = 2.0;
    FileReponsesTest::Ajouter(IDYES);  // two rows: the pre-check asks
    const std::string f =
        Fichier("deux.txt", "1 " + std::to_string(A * std::exp(-1 / E0)) + "\n3 " +
                                std::to_string(A * std::exp(-3 / E0)) + "\n");
    CSpectreEnergie s;
    ASSERT_TRUE(s.LireFormatDeuxColonnes(f, 2, 5));
    // Two points allow no parabola. The slope of ln F between them is -1/E0 = -0.5 and serves at
    // both ends, so the density is F/2 at each.
    EXPECT_NEAR(s.GetTableBrute().GetY(0), A / E0 * std::exp(-1 / E0), 1e-6 * A);
    EXPECT_NEAR(s.GetTableBrute().GetY(1), A / E0 * std::exp(-3 / E0), 1e-6 * A);
}

TEST_F(Spectre, VerifierDifferentiatesACallersIntegralTable) {
    CSpectreEnergie s;
    // No slope can be taken from an empty table or from a single point, so Verifier reports
    // failure for both.
    EXPECT_FALSE(s.Verifier());
    s.GetTableBrute().InsererValeurs(1.0, 5.0);
    EXPECT_FALSE(s.Verifier());
    s.GetTableBrute().Vider();
    for (double e : {3.0, 1.0, 2.0, 4.0})
        s.GetTableBrute().InsererValeurs(e, 100.0 * std::exp(-e / 1.5));
    // The table is taken as integral although the unit and type codes still have their default
    // values; the energies, given as 3, 1, 2, 4, are put in order on the way.
    ASSERT_TRUE(s.Verifier());
    for (int i = 0; i < 4; ++i) {
        const double e = s.GetTableBrute().GetX(i);
        EXPECT_NEAR(s.GetTableBrute().GetY(i), 100.0 / 1.5 * std::exp(-e / 1.5), 1e-9) << e;
    }
}

TEST_F(Spectre, ScaleFactorMultipliesAndANegativeOneFails) {
    CSpectreEnergie s;
    s.SetFacteurEchelle(10.0);
    ASSERT_TRUE(s.LireFormatDeuxColonnes(Fichier("a.txt", "1 10\n2 5\n3 1\n"), 2, 8));
    // The factor multiplies the flux read from the file: 5 x 10 = 50.
    EXPECT_EQ(s.GetTableBrute().GetY(1), 50.0);

    s.SetFacteurEchelle(-1.0);
    // The rows parse correctly and the failure comes from the resulting negative fluxes. At that
    // point the table is already filled and is not emptied, so after a false return the caller
    // cannot assume an empty spectrum.
    EXPECT_FALSE(s.LireFormatDeuxColonnes(Fichier("b.txt", "1 10\n2 5\n3 1\n"), 2, 8));
    EXPECT_EQ(s.GetNombrePoints(), 3);  // processed in place
    EXPECT_EQ(s.GetTableBrute().GetY(1), -5.0);
    EXPECT_FALSE(s.LireFormatTableau(Fichier("c.txt", "1 2 3\n10 5 1\n"), 2, 8));
    EXPECT_EQ(s.GetNombrePoints(), 3);
}

TEST_F(Spectre, LireFichierChoosesTheReaderByFormat) {
    const std::string f = Fichier("a.txt", "1 2 3\n10 5 1\n");
    CSpectreEnergie s;
    s.SetFormatFichier(302);
    // The reader is picked by the format code set beforehand, and a code with no reader fails.
    EXPECT_FALSE(s.LireFichier(f));
    s.SetFormatFichier(301);
    s.SetUniteEnergie(3);
    ASSERT_TRUE(s.LireFichier(f));
    // The energy unit set on the object reaches the reader: 3 GeV becomes 3000 MeV.
    EXPECT_EQ(s.GetTableBrute().GetX(2), 3000.0);
}

TEST_F(Spectre, InitialisationKeepsOrSubdividesTheRawPoints) {
    CSpectreEnergie s;
    const double x[] = {10.0, 1.0, 100.0, 1000.0};
    for (double e : x) s.GetTableBrute().InsererValeurs(e, 1.0 / (e * e));
    s.Initialisation(1);
    // Mode 1 takes the raw points as they are for the group table. The raw table itself is sorted
    // too, so its first energy is now 1 although 10 was inserted first.
    EXPECT_EQ(Points(s.GetTableGroupes()), Points(s.GetTableBrute()));
    EXPECT_EQ(s.GetTableBrute().GetX(0), 1.0);
    EXPECT_EQ(s.GetEnergieMax(), 1000.0);

    s.Initialisation(2);
    const CDataSet& g = s.GetTableGroupes();
    ASSERT_EQ(g.Dimension(), 2 * 4 - 1);
    // Lower ends and logarithmic mid-points; log-log values lie on the power law.
    const double attendu[] = {1, std::sqrt(10.0), 10, std::sqrt(1000.0), 100, std::sqrt(1e5), 1000};
    for (int i = 0; i < g.Dimension(); ++i) {
        EXPECT_NEAR(g.GetX(i) / attendu[i], 1.0, 1e-14) << i;
        EXPECT_NEAR(g.GetY(i) * g.GetX(i) * g.GetX(i), 1.0, 1e-12) << i;
    }
    // The cumulative table has one entry for each of the 7 points, the table of group integrals
    // one for each of the 6 intervals between them.
    EXPECT_EQ(s.GetTableCumulee().Dimension(), 7);
    EXPECT_EQ(s.GetTableIntegralesGroupes().Dimension(), 6);
}

// E and E² are power laws that log-log interpolation reproduces and Simpson's rule integrates
// exactly (the total spans an even number of steps).
TEST_F(Spectre, PowerLawsIntegrateExactly) {
    const struct {
        double exposant;
        double (*primitive)(double);
    } lois[] = {
        {1.0, [](double e) { return e * e / 2.0; }},
        {2.0, [](double e) { return e * e * e / 3.0; }},
    };
    for (const auto& loi : lois) {
        CSpectreEnergie s;
        for (double e : {0.5, 2.0, 3.0, 7.0, 20.0})
            s.GetTableBrute().InsererValeurs(e, std::pow(e, loi.exposant));
        s.Initialisation(2);
        const double a = 0.5;
        EXPECT_NEAR(s.GetTotal() / (loi.primitive(20.0) - loi.primitive(a)), 1.0, 1e-12);
        const CDataSet& c = s.GetTableCumulee();
        ASSERT_EQ(c.Dimension(), 9);
        EXPECT_EQ(c.GetY(0), 0.0);
        // Even entries are the raw energies and odd ones the mid-points put between them; only the
        // former are compared with the exact integral.
        for (int i = 2; i < c.Dimension(); i += 2)
            EXPECT_NEAR(c.GetY(i) / (loi.primitive(c.GetX(i)) - loi.primitive(a)), 1.0, 1e-12) << i;
        EXPECT_NEAR(c.GetY(8), s.GetTotal(), 1e-9 * s.GetTotal());
    }
    // A straight line: every group integral is exact too.
    CSpectreEnergie s;
    for (double e : {1.0, 4.0, 9.0}) s.GetTableBrute().InsererValeurs(e, 3.0 * e);
    s.Initialisation(2);
    const CDataSet& g = s.GetTableIntegralesGroupes();
    const CDataSet& points = s.GetTableGroupes();
    ASSERT_EQ(g.Dimension(), 4);
    double somme = 0.0;
    // The raw energies 1, 4, 9 get the mid-points 2 and 6. The integrals of 3E over the four
    // groups are 4.5, 18, 30 and 67.5, and their sum is 120 = 1.5 x (81 - 1), the total.
    for (int i = 0; i < g.Dimension(); ++i) {
        const double x0 = points.GetX(i), x1 = points.GetX(i + 1);
        EXPECT_EQ(g.GetX(i), x0);
        EXPECT_NEAR(g.GetY(i), 1.5 * (x1 * x1 - x0 * x0), 1e-12);
        somme += g.GetY(i);
    }
    EXPECT_NEAR(somme, s.GetTotal(), 1e-12);
    EXPECT_NEAR(s.GetTotal(), 1.5 * (81.0 - 1.0), 1e-12);
}

TEST_F(Spectre, CumulativeTableIsTheIntegralFromTheLowestEnergy) {
    CSpectreEnergie s;
    const double e[] = {0.01, 0.05, 0.2, 0.3, 1.0, 2.5, 6.0, 30.0};
    const double f[] = {3e6, 8e5, 1e5, 9e4, 2e4, 1e3, 40.0, 0.5};
    for (int i = 0; i < 8; ++i) s.GetTableBrute().InsererValeurs(e[i], f[i]);
    for (const int mode : {1, 2, 3}) {
        s.Initialisation(mode);
        // The reference values come from a separate copy of the group table, integrated from the
        // lowest energy to each point. The first range is empty and gives 0.
        CDataSet groupes = s.GetTableGroupes();
        const CDataSet& c = s.GetTableCumulee();
        ASSERT_EQ(c.Dimension(), groupes.Dimension()) << mode;
        for (int i = 0; i < c.Dimension(); ++i) {
            EXPECT_EQ(c.GetX(i), groupes.GetX(i));
            // The margin is relative to the total, since a relative one could not be met at the
            // first entry, where the integral is 0.
            EXPECT_NEAR(c.GetY(i), groupes.IntegraleEntreDeuxBornes(0.01, c.GetX(i), 101),
                        1e-12 * s.GetTotal())
                << mode << " " << i;
        }
        EXPECT_NEAR(c.GetY(c.Dimension() - 1), s.GetTotal(), 1e-12 * s.GetTotal());
    }
}

TEST_F(Spectre, SubdivisionBetweenInnerBoundsStaysInOrder) {
    CSpectreEnergie s;
    for (double e : {1.0, 10.0, 100.0}) s.GetTableBrute().InsererValeurs(e, 1.0 / e);
    s.Initialisation(1);

    const struct {
        double a, b;
        std::vector<double> points;
    } cas[] = {
        {2.0, 50.0, {2.0, std::sqrt(20.0), 10.0, std::sqrt(500.0), 50.0}},
        {50.0, 2.0, {2.0, std::sqrt(20.0), 10.0, std::sqrt(500.0), 50.0}},
        {2.0, 5.0, {2.0, std::sqrt(10.0), 5.0}},  // one raw interval holds both bounds
        {0.5, 100.0, {0.5, std::sqrt(0.5), 1.0, std::sqrt(10.0), 10.0, std::sqrt(1000.0), 100.0}},
    };
    for (const auto& c : cas) {
        // Bounds given in reverse are swapped. Raw energies strictly between the bounds stay as
        // group limits and each interval is cut at its geometric mean: from 2 to 50 the limits are
        // 2, 10 and 50, with sqrt(20) and sqrt(500) between them. Between 2 and 5 there is no raw
        // energy, so one interval is cut.
        s.Subdiviser(c.a, c.b, 2, 201, 101);
        const CDataSet& g = s.GetTableGroupes();
        ASSERT_EQ(g.Dimension(), static_cast<int>(c.points.size())) << c.a << " " << c.b;
        for (int i = 0; i < g.Dimension(); ++i) {
            EXPECT_NEAR(g.GetX(i), c.points[i], 1e-12 * c.points[i]) << i;
            // The 1/E law also holds at 0.5, below the lowest raw energy, so the flux there is
            // extrapolated in log-log from the table.
            EXPECT_NEAR(g.GetY(i) * g.GetX(i), 1.0, 1e-12) << i;
        }
    }
    s.Subdiviser(200.0, 300.0, 2, 201, 101);  // beyond the table
    EXPECT_EQ(s.GetNombreGroupes(), 0);
    s.Subdiviser(0.0, 300.0, 2, 201, 101);  // a logarithm of 0: nothing done
    EXPECT_EQ(s.GetNombreGroupes(), 0);
    s.Subdiviser(2.0, 50.0, 2, 200, 100);  // linear spacing
    EXPECT_EQ(Points(s.GetTableGroupes()).front().first, 2.0);
    // With linear spacing the interval from 2 to 10 is cut at (2 + 10) / 2 = 6 instead of
    // sqrt(20), about 4.47.
    EXPECT_DOUBLE_EQ(s.GetTableGroupes().GetX(1), 6.0);
}

TEST_F(Spectre, ValeurFluxIsLogLinearAndNeverNegative) {
    CSpectreEnergie s;
    bool hors = false;
    // An empty table has no segment to interpolate on and gives flux 0.
    EXPECT_EQ(s.ValeurFlux(1.0, &hors), 0.0);
    for (auto p : {std::make_pair(1.0, 100.0), {2.0, 10.0}, {4.0, 1.0}, {5.0, 0.0}})
        s.GetTableBrute().InsererValeurs(p.first, p.second);

    EXPECT_EQ(s.ValeurFlux(2.0, &hors), 10.0);
    EXPECT_FALSE(hors);
    // The logarithm of the flux is linear in the energy: halfway between 100 and 10 it gives
    // sqrt(100 x 10), about 31.6, where a straight line would give 55.
    EXPECT_NEAR(s.ValeurFlux(1.5, &hors), std::sqrt(1000.0), 1e-9);
    EXPECT_NEAR(s.ValeurFlux(3.0, &hors), std::sqrt(10.0), 1e-9);
    EXPECT_FALSE(hors);
    // The zero flux counts as 1e-10 on its segment.
    EXPECT_NEAR(s.ValeurFlux(4.5, nullptr), std::sqrt(1e-10), 1e-15);

    EXPECT_NEAR(s.ValeurFlux(0.5, &hors), 100.0 * std::sqrt(10.0), 1e-9);  // first segment extended
    EXPECT_TRUE(hors);
    // The flag is cleared by hand before each call, so that a true value afterwards can only come
    // from that call.
    hors = false;
    EXPECT_GE(s.ValeurFlux(-3.0, &hors), 0.0);
    EXPECT_TRUE(hors);
    hors = false;
    EXPECT_GE(s.ValeurFlux(8.0, &hors), 0.0);
    EXPECT_TRUE(hors);

    CSpectreEnergie negatif;  // a negative scale factor gives negative fluxes: 0, not NaN
    negatif.GetTableBrute().InsererValeurs(1.0, -1.0);
    negatif.GetTableBrute().InsererValeurs(2.0, -2.0);
    EXPECT_EQ(negatif.ValeurFlux(1.5, nullptr), 0.0);
}

TEST(InterpolationLinLog, SegmentRules) {
    const struct {
        double x1, x2, y1, y2, x;
        bool log;
        double attendu;
    } cas[] = {
        {1, 3, 2, 8, 1, true, 2},          {1, 3, 2, 8, 3, true, 8},
        {2, 2, 5, 9, 7, true, 5},          {1, 3, 0, 0, 2, true, 0},
        {1, 3, 2, 8, 2, false, 5},         {1, 3, 2, 8, 2, true, 4},  // geometric mean
        {1, 3, 2, 8, 5, true, 32},                                    // extrapolation
        {1, 3, 0, 1e-10, 2, false, 1e-10},                            // zero read as 1e-10
    };
    // Equal abscissas return y1 and so avoid a division by zero, and two zero ordinates give 0
    // without the floor. In the last case the floor matters: (1e-10 + 1e-10) / 2 is 1e-10, where a
    // plain zero would give 5e-11, outside the margin of 1e-12.
    for (const auto& c : cas)
        EXPECT_NEAR(InterpolerLinLog(c.x1, c.x2, c.y1, c.y2, c.x, c.log), c.attendu,
                    1e-12 * std::max(1.0, c.attendu))
            << c.x1 << " " << c.x2 << " " << c.y1 << " " << c.y2 << " " << c.x;
}

TEST(DecoupageMots, RunsOfSeparatorsGiveNoEmptyWord) {
    using V = std::vector<std::string>;
    EXPECT_EQ(DecouperEnMots("  1.5  2e3 abc ", " "), (V{"1.5", "2e3", "abc"}));
    // Each character of the second argument is a separator by itself, not the string as a whole.
    EXPECT_EQ(DecouperEnMots("a,b;;c", ",;"), (V{"a", "b", "c"}));
    EXPECT_EQ(DecouperEnMots("", " "), V{});
    EXPECT_EQ(DecouperEnMots("   ", " "), V{});
    // Accented letters take several bytes in UTF-8 and must come through uncut.
    EXPECT_EQ(DecouperEnMots("énergie flux", " "), (V{"énergie", "flux"}));
}

TEST_F(Spectre, CopyCarriesEveryTable) {
    CSpectreEnergie s;
    s.SetParticule(22);
    ASSERT_TRUE(s.LireFormatDeuxColonnes(kDonnees + "/deux_colonnes.txt", 2, 8));
    CSpectreEnergie copie(s);
    CSpectreEnergie affecte;
    affecte = s;
    // Copy construction and assignment are checked alike. The derived tables and the total must
    // come along, or a copy would answer from empty tables until it was initialised again.
    for (const CSpectreEnergie* c : {&copie, &affecte}) {
        EXPECT_EQ(c->GetParticule(), 22);
        EXPECT_EQ(Points(c->GetTableBrute()), Points(s.GetTableBrute()));
        EXPECT_EQ(Points(c->GetTableGroupes()), Points(s.GetTableGroupes()));
        EXPECT_EQ(Points(c->GetTableCumulee()), Points(s.GetTableCumulee()));
        EXPECT_EQ(Points(c->GetTableIntegralesGroupes()), Points(s.GetTableIntegralesGroupes()));
        EXPECT_EQ(c->GetTotal(), s.GetTotal());
    }
}

}  // namespace
