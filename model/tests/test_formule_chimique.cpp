/*
 * Drives CFormuleChimique from formula strings and checks the parallel vectors it fills: atomic
 * numbers, atom counts, mass fractions and linked elements. The helpers first attach the shared
 * element table, run the analysis, then fold the result into a map for comparison. Failures are
 * split by whether they leave a message, and the last test looks at Verifier, which classifies
 * characters without needing the table.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/CFormuleChimique.h"
#include "model/tests/OutilsMateriaux.h"

namespace {

// Pairs the two vectors by index. A number listed twice would keep just its last count and shrink
// the map, which the size check in the first test would reveal.
std::map<int, double> Atomes(const CFormuleChimique& f) {
    std::map<int, double> r;
    for (size_t i = 0; i < f.numerosAtomiques.size(); ++i)
        r[f.numerosAtomiques[i]] = f.nombresAtomes[i];
    return r;
}

// The table must be attached before the analysis, because symbols are looked up in it.
bool Analyser(CFormuleChimique& f) {
    f.tableElements = &TableRemplie();
    return f.Analyser();
}

struct CasFormule {
    const char* formule;
    std::map<int, double> atomes;
};

}  // namespace

TEST(FormuleChimique, CountsAtomsOfGroupsCountsAndPercentages) {
    // Group counts and percentages multiply what they close: (H2O)50% gives H 2 x 0.5 = 1 and O
    // 0.5, and in Mg3(Si4O10)(OH)2 the oxygen adds up to 10 + 2 = 12.
    const CasFormule cas[] = {
        {"H2O", {{1, 2}, {8, 1}}},
        {"Ca(OH)2", {{1, 2}, {8, 2}, {20, 1}}},
        {"Ca[OH]2", {{1, 2}, {8, 2}, {20, 1}}},
        {"Mg3(Si4O10)(OH)2", {{1, 2}, {8, 12}, {12, 3}, {14, 4}}},
        {"NaCl", {{11, 1}, {17, 1}}},
        {"ClNa", {{11, 1}, {17, 1}}},
        {"CH3COOH", {{1, 4}, {6, 2}, {8, 2}}},
        {"H2.5", {{1, 2.5}}},
        {"H2,5", {{1, 2.5}}},
        {"H0", {{1, 1}}},
        {"(H2O)50%", {{1, 1}, {8, 0.5}}},
        {"Fe80%Ni20%", {{26, 0.8}, {28, 0.2}}},
        {"2H2O", {{1, 2}, {8, 1}}},
        {"H 2 O", {{1, 2}, {8, 1}}},
        {"((H)2O)3", {{1, 6}, {8, 3}}},
        {"[(CH2)2]10", {{1, 40}, {6, 20}}},
        {"CO", {{6, 1}, {8, 1}}},
        {"Co", {{27, 1}}},
        {"(H]2[O)3", {{1, 2}, {8, 3}}},
    };
    for (const auto& c : cas) {
        CFormuleChimique f(c.formule);
        ASSERT_TRUE(Analyser(f)) << c.formule;
        EXPECT_EQ(Atomes(f).size(), c.atomes.size()) << c.formule;
        // A missing Z reads as 0 from the temporary map, so it fails here instead of throwing.
        for (const auto& [z, n] : c.atomes)
            EXPECT_DOUBLE_EQ(Atomes(f)[z], n) << c.formule << " Z " << z;
        // Strictly increasing numbers rule out duplicates as well as disorder, so NaCl and ClNa
        // end up identical.
        for (size_t i = 1; i < f.numerosAtomiques.size(); ++i)
            EXPECT_LT(f.numerosAtomiques[i - 1], f.numerosAtomiques[i]) << c.formule;
        ASSERT_EQ(f.fractionsMassiques.size(), f.numerosAtomiques.size());
        ASSERT_EQ(f.elements.size(), f.numerosAtomiques.size());
        double somme = 0;
        for (size_t i = 0; i < f.elements.size(); ++i) {
            EXPECT_EQ(static_cast<int>(f.elements[i].numeroAtomique), f.numerosAtomiques[i]);
            somme += f.fractionsMassiques[i];
        }
        EXPECT_NEAR(somme, 1.0, 1e-12) << c.formule;
    }
}

TEST(FormuleChimique, WaterMassFractionsFollowTheMolarMasses) {
    CFormuleChimique f("H2O");
    ASSERT_TRUE(Analyser(f));
    ASSERT_EQ(f.fractionsMassiques.size(), 2u);
    EXPECT_NEAR(f.fractionsMassiques[0], 0.111894, 2e-5);
    EXPECT_NEAR(f.fractionsMassiques[1], 0.888106, 2e-5);
    const double h = TableRemplie().GetElement(1)->masseMolaire;
    const double o = TableRemplie().GetElement(8)->masseMolaire;
    EXPECT_DOUBLE_EQ(f.fractionsMassiques[0], 2 * h / (2 * h + o));
}

TEST(FormuleChimique, CountFailuresGiveTheirMessage) {
    // The texts are loaded first, and the check for a non-empty message below keeps two empty
    // strings from passing as a match.
    ChargerTextesAnglais();
    const std::pair<const char*, unsigned> cas[] = {
        {"h2o", 34544},    {"", 34544},       {"Hee", 34545},    {"Ca(OH2", 34546},
        {"CaOH)2", 34547}, {"Ca[OH2", 34548}, {"CaOH]2", 34549},
    };
    for (const auto& [formule, numero] : cas) {
        CFormuleChimique f(formule);
        EXPECT_FALSE(Analyser(f)) << formule;
        EXPECT_EQ(f.message, Texte(numero)) << formule;
        EXPECT_FALSE(f.message.empty());
        EXPECT_TRUE(f.fractionsMassiques.empty());
    }
}

TEST(FormuleChimique, MisplacedLettersAndUnknownSymbolsFailWithoutMessage) {
    // Unknown symbol, lower case after a two-letter symbol, after a digit, after a group, and
    // groups closed before they open.
    for (const char* formule : {"Xx", "HeO3x", "H2oO", "(OH)2aB", "Na)H(", ")H("}) {
        CFormuleChimique f(formule);
        EXPECT_FALSE(Analyser(f)) << formule;
        EXPECT_TRUE(f.message.empty()) << formule;
        EXPECT_TRUE(f.fractionsMassiques.empty()) << formule;
    }
}

TEST(FormuleChimique, WithoutElementTableNoSymbolIsKnown) {
    CFormuleChimique f("H2O");
    // Calls the method directly instead of the helper, so that no table is attached.
    EXPECT_FALSE(f.Analyser());
    EXPECT_TRUE(f.fractionsMassiques.empty());
    EXPECT_EQ(f.ChercherElement("H").numeroAtomique, 0);
}

TEST(FormuleChimique, ReadsAtMost1023Characters) {
    // The spaces fill positions 1 to 1022, so H is the 1023rd character and still counts.
    std::string formule(1022, ' ');
    formule += "HO";  // the O is the 1024th character
    CFormuleChimique f(formule);
    ASSERT_TRUE(Analyser(f));
    EXPECT_EQ(Atomes(f), (std::map<int, double>{{1, 1}}));
}

TEST(FormuleChimique, VerifierRecordsTheCharacterClasses) {
    CFormuleChimique f("Ca(OH)2 %");
    ASSERT_TRUE(f.Verifier());
    // One code per character, space included: capitals 100, lower case 101, digit 102, brackets
    // 200 and 201, percent 402, space 999. The positions below are zero-based, so the percent sign
    // is at 8.
    const std::vector<int> codes = {100, 101, 200, 100, 100, 201, 102, 999, 402};
    EXPECT_EQ(f.codesCaracteres, codes);
    EXPECT_EQ(f.positionsMajuscules, (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(f.positionsParenthesesOuvrantes, (std::vector<int>{2}));
    EXPECT_EQ(f.positionsPourcent, (std::vector<int>{8}));
}
