/*
 * Checks the text helpers against literal inputs and expected results: tolerant number reading,
 * classification, word handling, blank clean-up, search, bounded copies and accent folding, then
 * the narrow string class. Tables of cases run through one loop that prints the input or its rank
 * when a check fails. Several helpers answer through a reference argument, so the tests look both
 * at the returned value and at what is left in that argument. No state passes from one test to
 * another. Accented input is spelled as byte escapes, UTF-8 going in and one byte per letter
 * coming out where a function narrows.
 */
#include "foundation/CChaine.h"

#include <gtest/gtest.h>

#include <string>

// A stray sign or space is skipped ("5-3" gives 53, "1 000" gives 1000), but a second decimal
// point ends the number. An exponent without digits is ignored, and a lone "e" counts as 1.
TEST(LireReel, TolerantReadingOfNumbers) {
    struct Cas {
        const char* texte;
        double valeur;
    };
    // Results out of range stop at 1e300 and 1e-300 instead of infinity and zero. Leading zeros do
    // not make an exponent large: the long last case is 1e2, so 100.
    const Cas cas[] = {
        {"12,5", 12.5},
        {"-3e2", -300.0},
        {"e", 1.0},
        {"5-3", 53.0},
        {"abc", 0.0},
        {"1e999", 1e300},
        {"1e-999", 1e-300},
        {"", 0.0},
        {"1 000", 1000.0},
        {"1.2.3", 1.2},
        {".5", 0.5},
        {"-", 0.0},
        {"+", 0.0},
        {"2E+3x", 2000.0},
        {"7e-", 7.0},
        {"-0,25e1", -2.5},
        {"1e00000000000000000000000002", 100.0},
    };
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(LireReel(c.texte), c.valeur) << '"' << c.texte << '"';
}

// With false the sign is dropped and the result is at least 1e-5, even for text without a number;
// with true the sign is kept. A unit behind the number is ignored.
TEST(TexteEnReel, PositiveModeNeverGivesZero) {
    EXPECT_EQ(TexteEnReel("0", false), 1e-5);
    EXPECT_EQ(TexteEnReel("-2.5", false), 2.5);
    EXPECT_EQ(TexteEnReel("  -2.5mm", true), -2.5);
    EXPECT_EQ(TexteEnReel("mm", false), 1e-5);
}

// The four answers are independent, so none can be deduced from another: "1,5" is decimal but not
// numeric, "-3" is numeric but not an integer, and empty text passes as an integer.
TEST(TextesNumeriques, ClassificationTable) {
    struct Cas {
        const char* texte;
        bool entier, decimal, reel, numerique;
    };
    const Cas cas[] = {
        {"12", true, false, false, true},      {"", true, false, false, true},
        {"-3", false, false, false, true},     {"1,5", false, true, true, false},
        {"  +3.  ", false, true, true, false}, {" 1e5 ", false, false, true, false},
        {"1e-5", false, false, true, true},    {"1.5.", false, true, true, true},
        {"x1", false, false, false, false},    {"1E", false, false, true, true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(EstEntier(c.texte), c.entier) << '"' << c.texte << '"';
        EXPECT_EQ(EstDecimal(c.texte), c.decimal) << '"' << c.texte << '"';
        EXPECT_EQ(EstReel(c.texte), c.reel) << '"' << c.texte << '"';
        EXPECT_EQ(EstNumerique(c.texte), c.numerique) << '"' << c.texte << '"';
    }
}

TEST(Mots, ExtractionCountingAndRemoval) {
    std::string mot = "x";
    // Ranks start at 1, a run of separators counts as one, and the final newline is not part of
    // the word.
    EXPECT_TRUE(ExtraireMot("  a   b\n", ' ', 2, mot));
    EXPECT_EQ(mot, "b");
    // A failed extraction empties the output instead of leaving the previous word in it.
    EXPECT_FALSE(ExtraireMot("  a   b\n", ' ', 3, mot));
    EXPECT_EQ(mot, "");
    EXPECT_TRUE(ExtraireMot("1;2;;3", ';', 3, mot));
    EXPECT_EQ(mot, "3");

    EXPECT_EQ(NbMot(",a,,b,", ','), 2);
    EXPECT_EQ(NbMot("", ','), 0);
    // The text form counts occurrences that do not overlap: "aaaa" holds two "aa", "aaa" only one.
    EXPECT_EQ(NbMot("aaaa", std::string("aa")), 2);
    EXPECT_EQ(NbMot("aaa", std::string("aa")), 1);
    EXPECT_EQ(NbMot("a", std::string("aa")), 0);
    EXPECT_EQ(NbMot("abc", std::string()), 0);

    struct Cas {
        int n;
        bool resultat;
        const char* apres;
    };
    // One separator goes with the removed word, the one before it when the word is last, so no
    // blank is left at either end.
    const Cas cas[] = {{1, true, "b c"}, {2, true, "a c"}, {3, true, "a b"}, {4, false, "a b c"}};
    for (const Cas& c : cas) {
        std::string texte = "a b c";
        EXPECT_EQ(SupprimerMot(texte, ' ', 100, c.n), c.resultat) << c.n;
        EXPECT_EQ(texte, c.apres) << c.n;
    }
    std::string texte = "aaaa bbbb cccc";
    EXPECT_FALSE(SupprimerMot(texte, ' ', 6, 3));  // "aaaa bbbb" is longer than 6
    EXPECT_EQ(texte, "aaaa bbbb cccc");
}

// Trailing blanks also go when a newline follows them, and the newline stays.
TEST(SupprimerBlanc, CleanUpTable) {
    struct Cas {
        const char* avant;
        const char* apres;
    };
    const Cas cas[] = {
        {"  a   b  ", "a b"}, {"a b \n", "a b\n"}, {"   ", ""}, {"", ""},
        {"ab", "ab"},         {" \n", "\n"},
    };
    for (const Cas& c : cas) {
        std::string texte = c.avant;
        SupprimerBlanc(texte, ' ');
        EXPECT_EQ(texte, c.apres) << '"' << c.avant << '"';
    }
    // The character form cuts the text at 1023 characters even when there is no blank to remove.
    std::string long1500(1500, 'x');
    SupprimerBlanc(long1500, ' ');
    EXPECT_EQ(long1500.size(), 1023u);
    // Text form: any length, a one-character separator only.
    std::string large = std::string(1500, 'y') + "  z";
    SupprimerBlanc(large, std::string(" "));
    EXPECT_EQ(large, std::string(1500, 'y') + " z");
    std::string inchange = "a  b";
    SupprimerBlanc(inchange, std::string("  "));
    EXPECT_EQ(inchange, "a  b");
}

TEST(Textes, SearchCopyAndAbbreviation) {
    int position = -1;
    EXPECT_TRUE(ChercherMot("le chat", "chat", position));
    EXPECT_EQ(position, 3);
    EXPECT_FALSE(ChercherMot("chat", "", position));
    EXPECT_FALSE(ChercherMot("chat", "chats", position));
    EXPECT_EQ(ChercherCaractere("abc", 'c'), 2);
    EXPECT_EQ(ChercherCaractere("abc", 'z'), -1);

    std::string sortie;
    // The size includes room for a terminator, so 4 keeps three characters, while the answer is
    // the full source length, 6.
    EXPECT_EQ(CopierTexte(sortie, 4, "abcdef"), 6);
    EXPECT_EQ(sortie, "abc");
    EXPECT_EQ(CopierTexte(sortie, 4, ""), 0);
    // A source of 201 characters gives 0 and an empty output, not a shortened copy.
    EXPECT_EQ(CopierTexte(sortie, 2, std::string(201, 'a')), 0);
    EXPECT_EQ(sortie, "");
    // The answer counts narrowed characters: six UTF-8 bytes become 4.
    EXPECT_EQ(CopierTexte(sortie, 10, "d\xC3\xA9j\xC3\xA0"), 4);  // "déjà" narrowed
    EXPECT_EQ(sortie, "d\xE9j\xE0");

    EXPECT_TRUE(EstDebutDe("POL", "POLY"));
    EXPECT_FALSE(EstDebutDe("poly", "POLY"));
    EXPECT_TRUE(EstDebutDe("", "POLY"));
    EXPECT_FALSE(EstDebutDe("POLYLINE", "POLY"));

    ExtraireTexte("abcdef", 2, sortie);
    EXPECT_EQ(sortie, "ab");
    ExtraireTexteInverse("abcdef", 2, sortie);
    EXPECT_EQ(sortie, "ef");
    ExtraireTexteInverse("abcdef", 0, sortie);
    EXPECT_EQ(sortie, "");

    std::string casse = "AbC-1";
    ConversionMinuscule(casse);
    EXPECT_EQ(casse, "abc-1");
}

TEST(Textes, AccentFoldingKeepsCapitalsAndOtherLetters) {
    // The literal is split after \x89 because the "c" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    std::string texte =
        "\xC3\xA9t\xC3\xA9 \xC3\xA0 l@ \xC3\x89"
        "cole, \xC3\xB1";  // été à l@ École, ñ
    SupprimerAccents(texte);
    EXPECT_EQ(texte,
              "ete a la \xC3\x89"
              "cole, \xC3\xB1");
}

TEST(CChaine, NarrowStringOperations) {
    CChaine c(std::string("a\xC3\xA9-b"));  // "aé-b"
    EXPECT_EQ(c.Octets(), "a\xE9-b");
    CChaine tiret;
    tiret = "--";
    // Inserted text is not searched again: the single dash becomes two and the replacement ends
    // there.
    c.Remplacer('-', tiret);
    EXPECT_EQ(c.Octets(), "a\xE9--b");
    EXPECT_EQ(c.NbOccurrences(tiret), 1);
    c += 'x';
    c += CChaine();
    EXPECT_EQ(c.Longueur(), 6);
    // Assigning a null pointer leaves the content as it was.
    c = static_cast<const char*>(nullptr);
    EXPECT_EQ(c.Octets(), "a\xE9--bx");
    EXPECT_EQ(CChaine(std::string("a b  c")).NbMot(' '), 3);
    EXPECT_EQ(ConvertirEnMultiOctets("\xC3\xA9", CP_ACP), "\xE9");
    EXPECT_EQ(ConvertirEnMultiOctets("\xC3\xA9", CP_UTF8), "\xC3\xA9");
}
