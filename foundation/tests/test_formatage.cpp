/*
 * Checks the exact text given by the duration, energy, length and mass formatters and by
 * ReelEnTexte. The formatters share one signature, so a single table holds rows for all four and
 * one loop calls them and compares the whole string, padding and trailing blanks included. Unit
 * words follow the global LangueInterface, which the fixture sets to English before each test and
 * puts back to -1 afterwards. The ReelEnTexte tests need no fixture: they check short forms, then
 * that the text reads back as the same double.
 */
#include "foundation/Application.h"
#include "foundation/Formatage.h"

#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using Formateur = std::function<void(double, std::string&, int, int, int)>;

struct Cas {
    // Printed when a row fails, as the loop would otherwise not tell which case it was.
    const char* nom;
    Formateur formater;
    double valeur;
    int format, largeur, precision;
    std::string attendu;
};

// Wrapped in std::function so that a table row can carry any of the four as its first step.
const Formateur duree = FormaterDuree;
const Formateur energie = FormaterEnergie;
const Formateur longueur = FormaterLongueur;
const Formateur masse = FormaterMasse;

class LangueAnglaise : public ::testing::Test {
protected:
    void SetUp() override { LangueInterface = LANGUE_ANGLAIS; }
    // The language is a global, so a value left behind would change the unit words in later tests.
    void TearDown() override { LangueInterface = -1; }
};

}  // namespace

TEST_F(LangueAnglaise, UnitLadders) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows imply base units of s, MeV, mm and g: 9000 becomes 2.5 h (9000 / 3600), 2500
    // becomes 2.5 GeV, 25 becomes 2.5 cm and 1500 becomes 1.5 kg. Format 101 forces an exponent,
    // and 102 splits a duration: 3725.9 = 3600 + 2 * 60 + 5.9 gives 1h 2mn 5s, the fraction
    // dropped.
    const Cas cas[] = {
        {"2.5 h", duree, 9000, 100, 12, 5, "     2.5     h "},
        {"seconds exponent", duree, 42, 101, 12, 5, " 4.20000e+01 s "},
        {"micro second", duree, 2.5e-6, 100, 10, 2, "      2.5  \xB5s"},
        {"other code fixed", duree, 90, 0, 8, 2, "    1.50 mn"},
        {"12675 years", duree, 4e11, 100, 12, 5, " 1.26755e+04 year(s) "},
        {"days", duree, 2 * 86400.0, 100, 10, 2, "      2.   day(s) "},
        {"femtoseconds below the ladder", duree, 1e-17, 100, 12, 5, " 1.00000e-02 fs"},
        {"negative duration", duree, -1, 100, 12, 5, "          NA !!!"},
        {"hms", duree, 3725.9, 102, 12, 5, "1h 2mn 5s"},
        {"hms minutes", duree, 125, 102, 12, 5, "2mn 5s"},
        {"hms seconds", duree, 59, 102, 12, 5, "59s"},

        {"TeV forced", energie, 2e9, 100, 12, 5, " 2.00000e+03 TeV"},
        {"TeV at 1e9", energie, 1e9, 100, 12, 5, "  1000.      TeV"},
        {"GeV", energie, 2500, 100, 12, 5, "     2.5     GeV"},
        {"keV", energie, 3.2e-3, 100, 12, 5, "     3.2     keV"},
        {"eV", energie, 5e-6, 100, 12, 5, "     5.      eV "},
        {"meV forced", energie, 1e-10, 100, 12, 5, " 1.00000e-01 meV"},
        {"zero energy", energie, 0, 100, 12, 5, "           0 eV "},
        {"negative energy", energie, -3, 101, 12, 5, "          NA !!!"},
        {"invalid energy", energie, nan, 100, 12, 5, "    -1.      (Invalide) eV"},
        {"other code exponent", energie, 1.5, 7, 12, 5, " 1.50000e+00 MeV"},

        {"metres keep the sign", longueur, -2500, 100, 12, 5, "    -2.5     m "},
        {"km forced", longueur, 1.5e11, 100, 12, 5, " 1.50000e+05 km"},
        {"ua", longueur, 1.5e14, 100, 12, 5, "     1.00269 ua"},
        {"ly", longueur, 9.4607304725808e18, 100, 12, 5, "     1.      ly"},
        {"pc forced", longueur, 100 * 3.261564 * 9.4607304725808e18, 100, 12, 5, " 1.00000e+02 pc"},
        {"micrometres", longueur, 0.0125, 100, 12, 5, "    12.5     \xB5m"},
        {"cm", longueur, 25, 100, 12, 5, "     2.5     cm"},
        {"zero length", longueur, 0, 100, 12, 5, "           0 nm"},
        {"tiny length", longueur, 1e-15, 100, 12, 5, " 1.00000e-09 nm"},
        {"invalid length", longueur, nan, 100, 12, 5, "#!IND"},

        {"fg forced", masse, 5e-16, 100, 12, 5, " 5.00000e-01 fg"},
        {"tonnes forced", masse, 2e9, 100, 12, 5, " 2.00000e+03 t"},
        {"kg", masse, 1500, 100, 12, 5, "     1.5     kg"},
        {"micrograms", masse, 3e-6, 100, 12, 5, "     3.      \xB5g"},
        {"zero mass", masse, 0, 100, 12, 5, "           0 g"},
        {"negative mass", masse, -1, 100, 12, 5, "          NA !!!"},
        {"no width", masse, 2.5, 100, 0, 2, " 2.5  g"},
    };
    for (const Cas& c : cas) {
        // A fresh string per row, so text left by one formatter cannot pass for the next one's
        // result.
        std::string sortie;
        c.formater(c.valeur, sortie, c.format, c.largeur, c.precision);
        EXPECT_EQ(sortie, c.attendu) << c.nom;
    }
}

TEST_F(LangueAnglaise, YearWordsFollowTheInterfaceLanguage) {
    std::string sortie;
    FormaterDuree(2 * 365.2421905 * 86400, sortie, 100, 10, 2);
    EXPECT_EQ(sortie, "      2.   year(s) ");
    // Switched between two identical calls: the language must be read at each call, not kept from
    // the first.
    LangueInterface = LANGUE_FRANCAIS;
    FormaterDuree(2 * 365.2421905 * 86400, sortie, 100, 10, 2);
    // The literal is split because a hex escape takes every hex digit after it, and the "e" that
    // follows is one.
    EXPECT_EQ(sortie,
              "      2.   ann\xE9"
              "e(s) ");
    FormaterDuree(3 * 86400, sortie, 100, 10, 2);
    EXPECT_EQ(sortie, "      3.   jour(s) ");
}

TEST(ReelEnTexte, ShortFormWhereExact) {
    struct CasTexte {
        double valeur;
        const char* texte;
    };
    // A whole number keeps its point, and neither 1e22 nor 1e-15 falls back to an exponent.
    const CasTexte cas[] = {
        {10, "10."},
        {100.25, "100.25"},
        {2.5, "2.5"},
        {3, "3."},
        {0, "0."},
        {0.1, "0.1"},
        {-7.125, "-7.125"},
        {2.7, "2.7"},
        {1e22, "10000000000000000000000."},
        {1e-15, "0.000000000000001"},
    };
    for (const CasTexte& c : cas) {
        std::string sortie;
        ReelEnTexte(sortie, c.valeur);
        EXPECT_EQ(sortie, c.texte) << c.valeur;
    }
}

// No value is turned into 0 or loses digits: every text reads back as the same double.
TEST(ReelEnTexte, EveryValueReadsBackExactly) {
    // Includes the smallest positive double, 5e-324, and 0.1 + 0.2, which needs 17 significant
    // digits to differ from 0.3.
    const double valeurs[] = {
        1e-20,   4e-16,  1.0 / 3.0, 1.23456789012345678e-10, 2.0 / 3.0 * 1e-3, 6.02214076e23,
        -1e-300, 5e-324, 0.1 + 0.2, 19.99999999999999};
    for (double v : valeurs) {
        std::string sortie;
        ReelEnTexte(sortie, v);
        EXPECT_EQ(sortie.find('e'), std::string::npos) << sortie;
        // Compared without tolerance: one lost digit gives a neighbouring double and fails.
        EXPECT_EQ(TexteEnDouble(sortie.c_str(), nullptr), v) << sortie;
        // No padding zeros: a fraction ends in a significant digit and a whole number in its
        // point.
        EXPECT_NE(sortie.back(), '0') << sortie;
    }
}
