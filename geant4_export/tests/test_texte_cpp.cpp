// Model texts in generated C++: literals, comments, numbers and material identifiers.
#include <cmath>

#include "geant4_export/tests/OutilsGeant4.h"

// The expected bell escape is octal because an octal escape ends after three digits, so the 1 that
// follows stays a separate character. A hex escape would absorb it, which is also why the input
// literal is split in two.
TEST(TexteCpp, LiteralsEscapeQuotesBackslashesAndControlsAndKeepUtf8) {
    struct Cas {
        std::string texte, attendu;
    } cas[] = {
        {"plain", "plain"},
        {"a\"b", "a\\\"b"},
        {"c:\\dir\\", "c:\\\\dir\\\\"},
        {"line\nbreak\r\ttab", "line\\nbreak\\r\\ttab"},
        {std::string("bell\x07"
                     "1"),
         "bell\\0071"},
        {"Acier \xC3\xA9tir\xC3\xA9", "Acier \xC3\xA9tir\xC3\xA9"},
        {"100%", "100%"},
    };
    for (const Cas& c : cas) EXPECT_EQ(LitteralCpp(c.texte), c.attendu) << c.texte;
    EXPECT_EQ(ChaineCpp("x\"y"), "\"x\\\"y\"");
    // In a printf-style format a single percent would start a conversion, so each one is doubled;
    // LitteralCpp leaves 100% as it is.
    EXPECT_EQ(EchapperFormat("5% of %d"), "5%% of %%d");
}

TEST(TexteCpp, CommentsLoseLineBreaksSplicesAndClosers) {
    struct Cas {
        std::string texte, attendu;
    } cas[] = {
        {"Box */ int x;", "Box * / int x;"},
        {"a**/b", "a** /b"},
        {"*/*/", "* /* /"},
        {"two\nlines", "two lines"},
        {"ends with \\", "ends with /"},
        {"\xC3\xA9l\xC3\xA9ment", "\xC3\xA9l\xC3\xA9ment"},
    };
    for (const Cas& c : cas) {
        const std::string r = CommentaireCpp(c.texte);
        EXPECT_EQ(r, c.attendu) << c.texte;
        EXPECT_EQ(r.find("*/"), std::string::npos);
        EXPECT_EQ(r.find('\n'), std::string::npos);
    }
}

// The given format is kept when its text parses back to the same double: 111 in %.2e gives
// 1.11e+02, which loses nothing. With %g, 12345.678 would print as 12345.7, so more digits are
// needed.
TEST(TexteCpp, NumbersKeepThePartFormatOnlyWhenTheyReadBackExactly) {
    struct Cas {
        const char* format;
        double valeur;
        std::string attendu;
    } cas[] = {
        {"%g", 10, "10"},      {"%g", 2.5, "2.5"},        {"%g", 0.0001, "0.0001"},
        {"%f", 1, "1.000000"}, {"%.2e", 5.5, "5.50e+00"}, {"%.2e", 111, "1.11e+02"},
        {"%g", 0, "0"},        {"%f", -0.5, "-0.500000"},
    };
    for (const Cas& c : cas) EXPECT_EQ(NombreExact(c.format, c.valeur), c.attendu) << c.valeur;
    // Values the short formats would round: round-trip digits instead.
    for (const double v : {12345.678, std::sqrt(3.0) / 2, 1.0 / 3, 8.585786437626905, 1e-20}) {
        const std::string t = NombreExact("%g", v);
        // The comparison is exact on purpose, as a tolerance would hide a lost last digit.
        EXPECT_EQ(TexteEnDouble(t.c_str(), nullptr), v) << t;
    }
    EXPECT_EQ(NombreExact("%g", 12345.678), "12345.678");
}

// Order matters in this list: the empty name takes mat first, so the later material called mat
// becomes mat_2. Likewise steel 316 follows Steel 304 and gets steel_2, because both reduce to
// steel.
TEST(TexteCpp, MaterialIdentifiersAreValidUniqueAndKeepThePlainFormWhenPossible) {
    // Names in list order and the identifiers they get.
    const std::vector<std::pair<std::string, std::string>> cas = {
        {"Aluminium 2024", "aluminium"},
        {"Al-6061", "al_6061"},
        {"Steel 304", "steel"},
        {"steel 316", "steel_2"},
        {"", "mat"},
        {"3D print", "mat_3d"},
        {"Vacuum", "mat_vacuum"},
        {"density", "mat_density"},
        {"g", "mat_g"},
        {"new", "mat_new"},
        {"   Water liquid", "water"},
        {"Eau_\xC3\xA9tir\xC3\xA9", "eau_tir"},
        {"mat", "mat_2"},
        {"a__b", "a_b"},
        {"perCent", "mat_percent"},
        {"H_El", "mat_h_el"},
    };
    std::vector<std::string> donnes;
    for (const auto& c : cas) {
        // Each call also appends its result to donnes, which is how later calls see the
        // identifiers already taken.
        const std::string id = IdentifiantMateriau(c.first, donnes);
        EXPECT_EQ(id, c.second) << c.first;
    }
    ASSERT_EQ(donnes.size(), cas.size());
    for (size_t i = 0; i < donnes.size(); ++i)
        for (size_t j = i + 1; j < donnes.size(); ++j) EXPECT_NE(donnes[i], donnes[j]);
    // The simple form takes no list, so it adds no suffix, and an empty name stays empty instead
    // of becoming mat.
    EXPECT_EQ(IdentifiantMateriauSimple("  Aluminium 2024"), "aluminium");
    EXPECT_EQ(IdentifiantMateriauSimple(""), "");
}

TEST(TexteCpp, TheExportListAndTheWriterShareOneSequenceOfIdentifiers) {
    CListeMateriaux l;
    l.tableElements = &TableElementsTest();
    l.Ajouter(Materiau("Steel 304", 1, 7.9, {26}, {1}));
    l.Ajouter(Materiau("Void", 2, 0, {}, {}));
    l.Ajouter(Materiau("steel 316", 3, 8.0, {26}, {1}));
    // Void, with zero density and no elements, gets no identifier, so positions in this result do
    // not match positions in the material list.
    EXPECT_EQ(IdentifiantsMateriaux(l), (std::vector<std::string>{"steel", "steel_2"}));
}
