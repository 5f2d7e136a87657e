/*
 * Checks text conversion between encodings, number formatting and parsing, and small string
 * helpers. Two concerns run through the number tests: results must not follow the program's
 * locale, and exponents written by FormatExposant3 have at least three digits. DansLocaleVirgule
 * runs a test body under a decimal-comma locale, which it finds or builds, and then restores the
 * former one. The final test compares TexteEnDouble with the system's strtod in the C locale, over
 * chosen edge cases and then random numbers.
 */
#include "platform/Texte.h"

#include "OutilsTest.h"
#include "platform/Processus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <atomic>
#include <random>
#include <thread>
#include <vector>

namespace {

TEST(Texte, Latin1AndUtf8RoundTripEveryByte) {
    std::string latin1;
    for (int c = 1; c < 256; ++c) latin1 += static_cast<char>(c);
    const std::string utf8 = Latin1VersUtf8(latin1);
    EXPECT_TRUE(Utf8Valide(utf8));
    // The 127 ASCII characters take one byte each and the 128 from 0x80 up take two, 383 in all.
    EXPECT_EQ(utf8.size(), 127u + 2 * 128u);
    EXPECT_EQ(Utf8VersLatin1(utf8), latin1);
    EXPECT_EQ(Latin1VersUtf8("\xE9t\xE9"), "\xC3\xA9t\xC3\xA9");  // "été"
}

TEST(Texte, Utf8ToLatin1ReplacesWhatLatin1CannotHold) {
    // Some literals are split because a hex escape takes every hex digit that follows: "\xAC"
    // joined to "5" would be read as one escape.
    struct Cas {
        const char* utf8;
        const char* latin1;
    } cas[] = {
        {"\xE2\x82\xAC"
         "5",
         "?5"},                     // euro sign U+20AC
        {"\xF0\x9F\x98\x80", "?"},  // U+1F600, one character
        {"a\xFF"
         "b",
         "a?b"},                  // invalid byte
        {"\xC3", "?"},            // truncated sequence
        {"\xC0\xAF", "??"},       // overlong '/'
        {"\xED\xA0\x80", "???"},  // encoded surrogate
        {"\xC3\xA9\xC3", "\xE9?"},
    };
    // A valid character gives one '?' whatever its length, so the three bytes of the euro sign
    // give one. Invalid sequences are replaced byte by byte: C0 AF gives two and ED A0 80 gives
    // three.
    for (const Cas& c : cas) EXPECT_EQ(Utf8VersLatin1(c.utf8), c.latin1) << c.utf8;
}

TEST(Texte, Utf16RoundTripIncludingSurrogatePairs) {
    const std::string utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80z";  // a é € 😀 z
    const std::u16string u = Utf8VersUtf16(utf8);
    // Five characters but six units, as the last but one takes a surrogate pair.
    ASSERT_EQ(u.size(), 6u);
    EXPECT_EQ(u[1], 0x00E9);
    EXPECT_EQ(u[2], 0x20AC);
    // 0x1F600 - 0x10000 is 0xF600; its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
    // give DE00.
    EXPECT_EQ(u[3], 0xD83D);
    EXPECT_EQ(u[4], 0xDE00);
    EXPECT_EQ(Utf16VersUtf8(u), utf8);
}

TEST(Texte, InvalidInputBecomesReplacementCharacter) {
    EXPECT_EQ(Utf8VersUtf16("a\xFF"), (std::u16string{u'a', 0xFFFD}));
    // EF BF BD is U+FFFD in UTF-8; the x after the unpaired surrogate must not be swallowed with
    // it.
    EXPECT_EQ(Utf16VersUtf8(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // lone high surrogate
    EXPECT_EQ(Utf16VersUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");         // lone low surrogate
    EXPECT_FALSE(Utf8Valide("\xF4\x90\x80\x80"));                             // above U+10FFFF
    // This is U+10FFFF itself, the last code point, so the limit is tested from both sides.
    EXPECT_TRUE(Utf8Valide("\xF4\x8F\xBF\xBF"));
}

TEST(Texte, FormatHandlesLongOutputs) {
    const std::string longue(1000, 'x');
    EXPECT_EQ(Format("[%s]", longue.c_str()), "[" + longue + "]");
    // The width of 5 includes the point and the decimal: 3.1 is padded to 003.1.
    EXPECT_EQ(Format("%d-%05.1f-%s", 42, 3.14159, "ok"), "42-003.1-ok");
}

// A locale with a decimal comma: one of the system's, or de_DE built by localedef into the test
// folder (built once, into a temporary then renamed, so parallel tests share it).
bool ChoisirLocaleVirgule() {
    // Tests what printf really writes, since a locale that can be selected by name need not have
    // the expected decimal sign.
    const auto virgule = [] {
        char essai[16];
        snprintf(essai, sizeof essai, "%.1f", 1.5);
        return std::string(essai) == "1,5";
    };
    for (const char* nom : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.utf8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, nom) && virgule()) return true;
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    const std::string dossier = std::string(base && *base ? base : "/tmp") + "/locale-virgule";
    const std::string cible = dossier + "/de_DE.UTF-8";
    // A locale built by an earlier run is found here and used again, which saves running
    // localedef.
    if (!DossierExiste(cible)) {
        const std::string travail = DossierTestFrais("locale");
        if (travail.empty() ||
            !ProcessusExecuter({"localedef", "-i", "de_DE", "-f", "UTF-8", travail + "de_DE.UTF-8"},
                               "", 60)
                 .Reussi())
            return false;
        CreerDossiers(dossier);
        // If another process has put its copy in place meanwhile, the rename fails on the
        // non-empty folder and that copy serves; the result is therefore not tested.
        std::rename((travail + "de_DE.UTF-8").c_str(), cible.c_str());
        SupprimerArborescence(travail);
    }
    // glibc searches LOCPATH for locales, so it must be set before the setlocale call that
    // follows.
    setenv("LOCPATH", dossier.c_str(), 1);
    return std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && virgule();
}

// Runs f with the program's LC_NUMERIC set to a locale that writes a decimal comma, or skips.
template <class F>
void DansLocaleVirgule(F f) {
    // Copied into a string because a later setlocale call may overwrite the buffer returned here.
    const std::string ancien = std::setlocale(LC_NUMERIC, nullptr);
    const bool ok = ChoisirLocaleVirgule();
    if (ok) f();
    // Restored on failure too, as the search may already have selected a locale that turned out
    // not to write a comma.
    std::setlocale(LC_NUMERIC, ancien.c_str());
    // GTEST_SKIP returns from this function only, so a caller should do nothing after calling it.
    if (!ok) GTEST_SKIP() << "no locale with a decimal comma could be found or built";
}

TEST(Texte, NumbersIgnoreTheUserLocale) {
    DansLocaleVirgule([] {
        EXPECT_EQ(Format("%.3f", 1.5), "1.500");
        EXPECT_EQ(FormatExposant3("%.2e", 1234.5), "1.23e+003");
        double v = 0;
        EXPECT_TRUE(LireDouble("2.25", v));
        EXPECT_EQ(v, 2.25);
        // The comma is refused even though the current locale writes numbers that way.
        EXPECT_FALSE(LireDouble("2,25", v));
        char* fin = nullptr;
        EXPECT_EQ(TexteEnDouble("7.5;", &fin), 7.5);
        EXPECT_EQ(*fin, ';');
        double a = 0, b = 0;
        // As with sscanf, the result is the number of conversions made; a locale-bound scan would
        // stop after the 0 of "0.5".
        EXPECT_EQ(LireFormat("0.5 1.25", "%lf %lf", &a, &b), 2);
        EXPECT_EQ(b, 1.25);
    });
}

TEST(Texte, ThreeDigitExponents) {
    struct Cas {
        const char* entree;
        const char* attendu;
    } cas[] = {
        {"1.230e+01", "1.230e+001"},
        {"1.230E-05", "1.230E-005"},
        {"-4e+00", "-4e+000"},
        {"1.230e+123", "1.230e+123"},
        {"12.5", "12.5"},
        {"x=1e+05 y=2E-07", "x=1e+005 y=2E-007"},
        {"e+05", "e+05"},
        {"1.e+05", "1.e+005"},
    };
    // A zero is inserted only for a two-digit exponent that follows a digit or a point: "1.e+05"
    // changes, "e+05" does not, and e+123 is already long enough.
    for (const Cas& c : cas) EXPECT_EQ(ExposantTroisChiffres(c.entree), c.attendu) << c.entree;
}

TEST(Texte, FormatWithThreeDigitExponentsKeepsWidthAndFlags) {
    EXPECT_EQ(FormatExposant3("%e", 12.3), "1.230000e+001");
    // The result has exactly 10 characters with its third exponent digit, so no padding is left;
    // padding before the digit was added would give 11.
    EXPECT_EQ(FormatExposant3("%10.3e", 12.3), "1.230e+001");
    EXPECT_EQ(FormatExposant3("%12.3e|", 12.3), "  1.230e+001|");
    EXPECT_EQ(FormatExposant3("%-12.3E|", -0.00012), "-1.200E-004 |");
    // "-1.230e+001" has 11 characters, and the two zeros that bring it to 13 go after the sign.
    EXPECT_EQ(FormatExposant3("%013.3e", -12.3), "-001.230e+001");
    EXPECT_EQ(FormatExposant3("%+.1e", 5.0), "+5.0e+000");
    EXPECT_EQ(FormatExposant3("%g %g", 1e-5, 123456789.0), "1e-005 1.23457e+008");
    // Each star takes an int from the arguments before the value is read: width 11, then precision
    // 2.
    EXPECT_EQ(FormatExposant3("%*.*e", 11, 2, 3.0e100), "  3.00e+100");
    // Other conversions pass through with their arguments in order.
    EXPECT_EQ(FormatExposant3("%d %s %5.2f %.1e %c %%", 7, "ab", 2.5, 1.0, 'z'),
              "7 ab  2.50 1.0e+000 z %");
    // 1LL << 40 does not fit in 32 bits, so the length modifiers have to be honoured, also to find
    // the arguments that follow.
    EXPECT_EQ(FormatExposant3("%lld %zu %.1e", 1LL << 40, static_cast<size_t>(3), 2.0),
              "1099511627776 3 2.0e+000");
}

TEST(Texte, WholeTextParsing) {
    struct Cas {
        const char* texte;
        bool ok;
        double valeur;
    } cas[] = {
        {"1.5", true, 1.5}, {"  -2e3 ", true, -2000}, {"1.5x", false, 0}, {"", false, 0},
        {" ", false, 0},    {"1e999", false, 0},      {"nan", false, 0},  {"0x10", true, 16},
    };
    for (const Cas& c : cas) {
        // -99 shows whether a failed parse has touched the caller's variable.
        double v = -99;
        // The whole text must be a number, with blanks allowed around it. Overflow (1e999) and nan
        // are refused, while hexadecimal 0x10 is accepted as 16.
        EXPECT_EQ(LireDouble(c.texte, v), c.ok) << c.texte;
        EXPECT_EQ(v, c.ok ? c.valeur : -99) << c.texte;
    }
    int n = -1;
    EXPECT_TRUE(LireEntier(" 42\r\n", n));
    EXPECT_EQ(n, 42);
    // One more than the largest 32-bit int: refused, not wrapped or clamped.
    EXPECT_FALSE(LireEntier("2147483648", n));
    EXPECT_FALSE(LireEntier("4.5", n));
    // The explicit length of 3 keeps the NUL and the 5 in the string; a parser that stopped at the
    // NUL would accept 4. The literal is split so that the 5 does not join the octal escape.
    EXPECT_FALSE(LireEntier(std::string("4\0"
                                        "5",
                                        3),
                            n));
    // Still the value of the first call, after three refused texts.
    EXPECT_EQ(n, 42);
    EXPECT_TRUE(LireEntier("-2147483648", n));
    EXPECT_EQ(n, INT32_MIN);
}

TEST(Texte, FormatInThreadsWhileTheProgramLocaleWritesCommas) {
    DansLocaleVirgule([] {
        std::vector<std::thread> fils;
        std::atomic<int> fautes{0};
        for (int t = 0; t < 4; ++t)
            fils.emplace_back([&, t] {
                for (int i = 0; i < 200; ++i) {
                    // Thread 2, for example, formats 2.5 and expects "2.5". The halves are exact
                    // in binary, so a difference comes from the decimal sign or from interference
                    // between threads.
                    if (Format("%.1f", t + 0.5) != std::to_string(t) + ".5") ++fautes;
                    double v = 0;
                    if (!LireDouble("0.25", v) || v != 0.25) ++fautes;
                }
            });
        for (auto& f : fils) f.join();
        EXPECT_EQ(fautes, 0);
    });
}

TEST(Texte, SmallStringHelpers) {
    // Only ASCII letters change; the two bytes of the accented letter pass through.
    EXPECT_EQ(TexteMajuscules("abC\xC3\xA9"), "ABC\xC3\xA9");
    EXPECT_EQ(TexteComparerSansCasse("Calcul", "CALCUL"), 0);
    EXPECT_LT(TexteComparerSansCasse("a", "B"), 0);
    // The order of the lower-cased texts, bytes taken as unsigned, a prefix first.
    const struct {
        const char* a;
        const char* b;
        int ordre;
    } cas[] = {{"B", "a", 1},        {"Al", "AL", 0},
               {"Al", "Alu", -1},    {"Alu", "al", 1},
               {"", "", 0},          {"", "a", -1},
               {"Z", "[", 1},        {"Z", "{", -1},
               {"\xC3\xA9", "e", 1}, {"\xC3\x89", "\xC3\xA9", -1},
               {"a\x01", "A", 1}};
    // '[' lies between 'Z' and 'z' in ASCII, so that pair tells folding to lower case (result 1)
    // from folding to upper case (result -1). The two accented letters compare as different, since
    // their bytes are not folded.
    for (const auto& c : cas) {
        EXPECT_EQ(TexteComparerSansCasse(c.a, c.b), c.ordre) << c.a << " / " << c.b;
        // Swapping the arguments must negate the result, which is exactly -1, 0 or 1.
        EXPECT_EQ(TexteComparerSansCasse(c.b, c.a), -c.ordre) << c.b << " / " << c.a;
    }
    EXPECT_EQ(TexteSupprimerEspaces(" \t x y \r\n"), "x y");
    EXPECT_EQ(TexteSupprimerEspaces("   "), "");
    std::string s = "aaa";
    // The replacement contains the searched text, so the search must go on after what was
    // inserted; otherwise it would never end.
    EXPECT_EQ(TexteRemplacer(s, "a", "aa"), 3);
    EXPECT_EQ(s, "aaaaaa");
    // Empty fields are kept, including the one after a final separator.
    EXPECT_EQ(TexteDecouper("a;;b;", ';'), (std::vector<std::string>{"a", "", "b", ""}));
}

}  // namespace

namespace {

TEST(Texte, ThreeDigitFormatLeavesOtherConversionsAsPrintf) {
    // The parser must hand each argument to the right conversion: compare with plain printf.
    EXPECT_EQ(FormatExposant3("%5s|%-5d|%#x|%hhd|%hd|%ld|%+05d|%.3s", "ab", 12, 255, 300, 70000,
                              -7L, 42, "abcdef"),
              Format("%5s|%-5d|%#x|%hhd|%hd|%ld|%+05d|%.3s", "ab", 12, 255, 300, 70000, -7L, 42,
                     "abcdef"));
    // The long double sits between two doubles: if L were ignored, the last conversion would read
    // the wrong argument.
    EXPECT_EQ(FormatExposant3("%8.3f|%Lf|%5.1e", 2.0 / 3, 1.5L, 0.5), "   0.667|1.500000|5.0e-001");
    EXPECT_EQ(FormatExposant3("%Le", 1e-300L), "1.000000e-300");
}

}  // namespace

namespace {

// strtod in the C locale, the reference TexteEnDouble must match: value bit for bit (the sign of
// zero included), end of the number read, and errno.
struct Lecture {
    double v;
    // An offset, not a pointer; it is 0 when no number was found, as strtod then sets the end to
    // the start of the text.
    std::ptrdiff_t fin;
    int erreur;
};

// Takes the parser as a function pointer, so that both are called and recorded in the same way.
Lecture LireAvec(double (*lire)(const char*, char**), const char* texte) {
    char* fin = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // be taken for this call's.
    errno = 0;
    const double v = lire(texte, &fin);
    return {v, fin - texte, errno};
}

double ReferenceStrtod(const char* texte, char** fin) {
    // Created once, on first use, and kept for the whole run; strtod_l takes it explicitly and so
    // ignores the program's locale.
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return strtod_l(texte, fin, c);
}

void ComparerAStrtod(const char* texte) {
    const Lecture a = LireAvec(TexteEnDouble, texte), b = LireAvec(ReferenceStrtod, texte);
    // Comparing bytes tells -0 from +0, which == treats as equal. Two NaNs are accepted whatever
    // their bits.
    EXPECT_TRUE(std::memcmp(&a.v, &b.v, sizeof a.v) == 0 || (std::isnan(a.v) && std::isnan(b.v)))
        << '"' << texte << "\": " << a.v << " against " << b.v;
    EXPECT_EQ(a.fin, b.fin) << '"' << texte << '"';
    EXPECT_EQ(a.erreur, b.erreur) << '"' << texte << '"';
}

}  // namespace

TEST(Texte, TexteEnDoubleReadsAsStrtodInTheCLocale) {
    // The first entries test where a number ends: "1.5e+" must stop after 1.5, at offset 3, and
    // "0x" after the 0. Later ones test range and rounding: 9007199254740993 is 2^53 + 1, halfway
    // between two doubles, and must round to the even one, 9007199254740992.
    const char* cas[] = {
        "",
        " ",
        "-",
        "+",
        ".",
        "-.",
        "+.",
        "e5",
        "1",
        "-1",
        "+1",
        "+-1",
        "-+1",
        "--1",
        "++1",
        " \t\n\v\f\r2.5",
        "0",
        "-0",
        "+0",
        "0.0",
        "-0.0",
        "00012",
        "1.",
        "-1.",
        ".5",
        "-.5",
        "+.5",
        "1e5",
        "1E5",
        "1e+5",
        "1e-5",
        "1.5e",
        "1.5e+",
        "1.5e-",
        "1.5ex",
        "2.5-3",
        "2.5+3",
        "1e5e6",
        "1..2",
        "7.5;",
        "3,25",
        "1_000",
        "12abc",
        "0x1p3",
        "-0x10",
        "0X1P-2",
        "0x",
        "inf",
        "-inf",
        "+Infinity",
        "nan",
        "-nan",
        "NAN(123)",
        "infx",
        "1e308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "1e309",
        "-1e400",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "4.9e-324",
        "1e-320",
        "-1e-320",
        "1e-400",
        "-1e-400",
        "0e-400",
        "0.000e999",
        "0.1",
        "0.2",
        "0.3",
        "9007199254740993",
        "9007199254740992.5",
        "2.47032822920623272e-324",
        "1.00000000000000011102230246251565404236316680908203125",
        "123456789012345678901234567890e-20",
        "0.000000000000000000000000000000000000000001e42",
        "  -6.02214076E+23 mol",
        "1.0\n",
        "5.",
        "00000000000000000000000000000000000000000000000000000000000000000000000000000000001e-80",
    };
    for (const char* t : cas) ComparerAStrtod(t);
    // Random doubles written in the layouts of data files and of the program's writers.
    std::mt19937_64 aleas(20261218);
    const char* formats[] = {"%.17g", "%.6e", "%.3E", "%g", "%.10f", "%.0f", "%+.9e", "% .4e"};
    // Large enough for the longest case, %.10f of the largest double: 309 digits, a sign, a point
    // and 10 decimals.
    char tampon[512];
    for (int i = 0; i < 20000; ++i) {
        // Random bits reach the whole range of exponents, subnormals included; infinities and NaNs
        // are skipped below.
        uint64_t bits = aleas();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) continue;
        // Odd rounds use a 53-bit integer times a power of two from 2^-60 to 2^19, which gives
        // more ordinary magnitudes than random bits do.
        if (i % 2)
            x = std::ldexp(static_cast<double>(aleas() >> 11), static_cast<int>(aleas() % 80) - 60);
        std::snprintf(tampon, sizeof tampon, formats[i % 8], x);
        ComparerAStrtod(tampon);
    }
}
