/*
 * Converts texts between UTF-8, Latin-1, code page 1251 and UTF-16, prints and parses numbers in
 * the C locale, and offers small ASCII-only string helpers. The UTF-8 side rests on one decoder
 * and one encoder of single code points, around which each conversion loops. The printf-style
 * functions end in FormatV, which switches the calling thread's locale for the length of the call;
 * the exponent variant cuts a format into single conversions and sends each through it. Number
 * parsing goes through TexteEnDouble or strtoll_l, then checks that only blanks follow. The one
 * lasting state is the C locale object, made once.
 */
#include "platform/Texte.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace {

// Created on the first call, which the language makes safe between threads, and kept until the
// process ends, so the handle may be used at any time without being freed.
locale_t LocaleC() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The calling thread works in the C locale for the life of this object.
class PorteeLocaleC {
public:
    // uselocale changes the calling thread alone and returns the locale it had, which the
    // destructor puts back on every way out of the scope. Nested objects restore in reverse order.
    PorteeLocaleC() : ancien_(uselocale(LocaleC())) {}
    ~PorteeLocaleC() { uselocale(ancien_); }
    PorteeLocaleC(const PorteeLocaleC&) = delete;
    PorteeLocaleC& operator=(const PorteeLocaleC&) = delete;

private:
    locale_t ancien_;
};

// Appends c in one to four bytes: the lead byte holds the length and the top bits, each following
// byte six bits under 0x80. U+20AC gives 0xE0|2, 0x80|2, 0x80|0x2C, that is E2 82 AC. Neither
// surrogates nor values above U+10FFFF are tested here, so callers must replace them first.
void AjouterUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Above every code point, so it cannot be mistaken for a decoded character, and a plain range test
// such as c <= 0xFF rejects it too.
constexpr char32_t INVALIDE = 0xFFFFFFFF;

// Decodes one code point at s[i], advancing i; INVALIDE (and i advanced by one) for a bad sequence.
char32_t DecoderUtf8(const std::string& s, size_t& i) {
    // char may be signed; without the cast, bytes from 0x80 up would turn negative and fail the
    // mask tests. The caller guarantees i < s.size().
    const auto o = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = o(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    size_t n;
    char32_t c, minimum;
    // The high bits of the lead byte give n, the count of continuation bytes; minimum is the
    // smallest value that needs that length. A stray continuation byte or 0xF8 and above matches
    // no case.
    if ((b & 0xE0) == 0xC0) {
        n = 1, c = b & 0x1F, minimum = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 2, c = b & 0x0F, minimum = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 3, c = b & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return INVALIDE;
    }
    // The last continuation byte sits at i + n and must exist: with three bytes left n may be 2,
    // with two bytes left it may not.
    if (i + n >= s.size()) {
        ++i;
        return INVALIDE;
    }
    for (size_t k = 1; k <= n; ++k) {
        if ((o(i + k) & 0xC0) != 0x80) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded
            // afresh: E2 41 gives one INVALIDE, then 'A'.
            ++i;
            return INVALIDE;
        }
        c = (c << 6) | (o(i + k) & 0x3F);
    }
    // Refuses overlong forms (C0 80 decodes to 0, below its minimum of 0x80), values past the end
    // of Unicode, and surrogates, which belong to UTF-16 only.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return INVALIDE;
    }
    i += n + 1;
    return c;
}

}  // namespace

std::string Latin1VersUtf8(const std::string& latin1) {
    std::string s;
    s.reserve(latin1.size());
    // The loop variable must be unsigned: 0xE9 has to reach the encoder as U+00E9, not as a
    // negative char widened to a huge value.
    for (unsigned char c : latin1) AjouterUtf8(s, c);
    return s;
}

std::string Cp1251VersUtf8(const std::string& cp1251) {
    // Bytes 0x80 to 0xBF; below them the code page is ASCII, above them the alphabet in order.
    static const char16_t haut[64] = {
        0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
        0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
        0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
        0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
        0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
    std::string s;
    // A guess, not a bound: letters take two bytes, but some signs of the table take three, and
    // the string then grows by itself.
    s.reserve(cp1251.size() * 2);
    for (unsigned char c : cp1251) {
        if (c < 0x80) AjouterUtf8(s, c);
        else if (c >= 0xC0) AjouterUtf8(s, char32_t(0x0410 + (c - 0xC0)));
        else AjouterUtf8(s, haut[c - 0x80]);
    }
    return s;
}

std::string Utf8VersLatin1(const std::string& utf8) {
    std::string s;
    s.reserve(utf8.size());
    // No step in the loop header: DecoderUtf8 moves i by at least one byte even on bad input,
    // which is what ends this loop and the others like it.
    for (size_t i = 0; i < utf8.size();) {
        const char32_t c = DecoderUtf8(utf8, i);
        // INVALIDE is above 0xFF as well, so bad bytes and characters outside Latin-1 share the
        // '?' branch.
        s += (c <= 0xFF) ? static_cast<char>(c) : '?';
    }
    return s;
}

std::u16string Utf8VersUtf16(const std::string& utf8) {
    std::u16string s;
    // Enough for any input: a sequence of one to three bytes gives one unit, one of four bytes
    // gives two, and a bad byte gives one.
    s.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = DecoderUtf8(utf8, i);
        if (c == INVALIDE) c = 0xFFFD;
        if (c >= 0x10000) {
            // The 20 bits left after the subtraction are split in two tens. U+1F600 leaves 0xF600:
            // the high unit is 0xD800 + 0x3D = 0xD83D, the low one 0xDC00 + 0x200 = 0xDE00.
            c -= 0x10000;
            s += static_cast<char16_t>(0xD800 + (c >> 10));
            s += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            s += static_cast<char16_t>(c);
        }
    }
    return s;
}

std::string Utf16VersUtf8(const std::u16string& utf16) {
    std::string s;
    s.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        // A pair needs a high unit directly followed by a low one; the bound is tested before
        // utf16[i + 1] is read. A high unit at the end of the text falls to the next branch.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            // The low unit is already part of c; without this step it would be read again as a
            // lone surrogate.
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        AjouterUtf8(s, c);
    }
    return s;
}

bool Utf8Valide(const std::string& texte) {
    for (size_t i = 0; i < texte.size();)
        if (DecoderUtf8(texte, i) == INVALIDE) return false;
    return true;
}

// Tries a stack buffer first and allocates a larger one only when the text needs it. The caller's
// args stay unread, since both passes work on copies; the caller still ends its own list. A
// formatting error gives an empty string.
std::string FormatV(const char* fmt, va_list args) {
    PorteeLocaleC c;
    char tampon[256];
    va_list copie;
    // vsnprintf uses up the list it is given, and the second pass must start again from the first
    // argument.
    va_copy(copie, args);
    const int n = std::vsnprintf(tampon, sizeof tampon, fmt, copie);
    va_end(copie);
    if (n < 0) return std::string();
    // n leaves out the final NUL, so 255 characters still fit in the 256 bytes, while 256
    // characters take the second pass.
    if (static_cast<size_t>(n) < sizeof tampon) return std::string(tampon, static_cast<size_t>(n));
    // One more byte for the NUL that vsnprintf writes; the resize below takes it off again.
    std::string s(static_cast<size_t>(n) + 1, '\0');
    va_copy(copie, args);
    std::vsnprintf(&s[0], s.size(), fmt, copie);
    va_end(copie);
    s.resize(static_cast<size_t>(n));
    return s;
}

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = FormatV(fmt, args);
    va_end(args);
    return s;
}

int FormatFichier(std::FILE* f, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    // The text is complete before the stream is touched, so the C locale is already restored while
    // writing. A short write counts as failure even if some bytes went out.
    const std::string s = FormatV(fmt, args);
    va_end(args);
    if (!f) return -1;
    return std::fwrite(s.data(), 1, s.size(), f) == s.size() ? static_cast<int>(s.size()) : -1;
}

int LireFormat(const char* texte, const char* fmt, ...) {
    PorteeLocaleC c;
    va_list args;
    va_start(args, fmt);
    const int n = std::vsscanf(texte, fmt, args);
    va_end(args);
    return n;
}

std::string ExposantTroisChiffres(const std::string& nombre) {
    std::string s = nombre;
    const auto chiffre = [&](size_t k) {
        return k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]));
    };
    // Starts at 1 because a digit or a point must stand before the 'e', which keeps ordinary words
    // apart from exponents. The bound leaves room for the sign and two digits.
    for (size_t i = 1; i + 3 < s.size(); ++i) {
        if ((s[i] == 'e' || s[i] == 'E') && (chiffre(i - 1) || s[i - 1] == '.') &&
            (s[i + 1] == '+' || s[i + 1] == '-') && chiffre(i + 2) && chiffre(i + 3) &&
            !chiffre(i + 4)) {
            // In "1.230e+01" the 'e' is at 5, so the zero goes in at 7. Adding 4 puts i on the
            // last exponent digit, and the search goes on behind it; several numbers in one text
            // are thus all treated.
            s.insert(i + 2, 1, '0');
            i += 4;
        }
    }
    return s;
}

namespace {

// One conversion of a printf format, with '*' resolved.
struct Conversion {
    std::string drapeaux;
    // -1 means that none was given, which differs from 0: "%.0e" prints no decimals, while "%e"
    // prints the default six.
    int largeur = -1;
    int precision = -1;
    std::string longueur;
    char type = 0;
};

// Rebuilds the text of a single conversion. Without width, '-' and '0' are dropped as well, since
// Remplir applies them later; '+', ' ' and '#' stay because they change the number itself. A
// negative precision is left out, which printf treats as none given.
std::string Specification(const Conversion& c, bool avecLargeur) {
    std::string s = "%";
    for (char d : c.drapeaux)
        if (avecLargeur || (d != '-' && d != '0')) s += d;
    if (avecLargeur && c.largeur >= 0) s += std::to_string(c.largeur);
    if (c.precision >= 0) s += "." + std::to_string(c.precision);
    s += c.longueur;
    s += c.type;
    return s;
}

// Formats one argument of the conversion's type (one vsnprintf-based helper for all of them).
template <class T>
std::string Un(const std::string& spec, T v) {
    return Format(spec.c_str(), v);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

// Takes exactly one argument off the list, by reference so that the caller's next conversion
// continues behind it. The type given to va_arg must match what was passed after promotion: char
// and short arrive as int, float as double.
std::string FormaterArgument(const Conversion& c, const std::string& spec, va_list& args) {
    const std::string& l = c.longueur;
    switch (c.type) {
        case 'd':
        case 'i':
            if (l == "ll" || l == "q") return Un(spec, va_arg(args, long long));
            if (l == "l" || l == "z" || l == "j" || l == "t") return Un(spec, va_arg(args, long));
            return Un(spec, va_arg(args, int));
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            if (l == "ll" || l == "q") return Un(spec, va_arg(args, unsigned long long));
            if (l == "l" || l == "z" || l == "j" || l == "t")
                return Un(spec, va_arg(args, unsigned long));
            return Un(spec, va_arg(args, unsigned));
        case 'c': return Un(spec, va_arg(args, int));
        case 's': return Un(spec, va_arg(args, const char*));
        case 'p': return Un(spec, va_arg(args, void*));
        case 'n': va_arg(args, void*); return std::string();
        default:  // f F e E g G a A
            if (l == "L") return Un(spec, va_arg(args, long double));
            return Un(spec, va_arg(args, double));
    }
}

#pragma GCC diagnostic pop

// Pads a formatted number to the width as printf would ('-' left, '0' zeros after sign/prefix).
std::string Remplir(const std::string& s, const Conversion& c) {
    // A width is a minimum, so a longer text is returned whole and the subtraction below cannot
    // wrap round.
    if (c.largeur < 0 || s.size() >= static_cast<size_t>(c.largeur)) return s;
    const size_t manque = static_cast<size_t>(c.largeur) - s.size();
    // Tested before '0' because, as in printf, '-' wins when both flags are present.
    if (c.drapeaux.find('-') != std::string::npos) return s + std::string(manque, ' ');
    // Infinity and NaN take spaces even under the '0' flag; the letters i and n tell them from
    // numbers.
    const bool fini = s.find_first_of("0123456789") != std::string::npos &&
                      s.find_first_of("iInN") == std::string::npos;
    if (c.drapeaux.find('0') != std::string::npos && fini) {
        // Zeros go between the sign and the digits: "-1.5e+001" at width 12 lacks three and
        // becomes "-0001.5e+001".
        size_t debut = (!s.empty() && (s[0] == '+' || s[0] == '-' || s[0] == ' ')) ? 1 : 0;
        return s.substr(0, debut) + std::string(manque, '0') + s.substr(debut);
    }
    return std::string(manque, ' ') + s;
}

}  // namespace

// Walks the format, copies plain text and formats each conversion alone. Those of %e and %g are
// printed without width, given their third exponent digit and only then padded; padding first
// would make the field one character too wide.
std::string FormatExposant3V(const char* fmt, va_list args) {
    va_list a;
    // FormaterArgument needs a real va_list to refer to. Where that type is an array, the
    // parameter args is only a pointer, so a local copy is used.
    va_copy(a, args);
    std::string sortie;
    for (const char* p = fmt; *p;) {
        if (*p != '%') {
            sortie += *p++;
            continue;
        }
        ++p;
        if (*p == '%') {
            sortie += '%';
            ++p;
            continue;
        }
        Conversion c;
        while (*p && std::strchr("-+ #0", *p)) c.drapeaux += *p++;
        if (*p == '*') {
            c.largeur = va_arg(a, int);
            // A negative '*' width means left alignment with its absolute value, as in printf: -8
            // acts like "%-8".
            if (c.largeur < 0) {
                c.drapeaux += '-';
                c.largeur = -c.largeur;
            }
            ++p;
        } else if (std::isdigit(static_cast<unsigned char>(*p))) {
            // Leaves the -1 of "none given" before the digits are added up: "12" goes 0, 1, 12.
            c.largeur = 0;
            while (std::isdigit(static_cast<unsigned char>(*p)))
                c.largeur = c.largeur * 10 + (*p++ - '0');
        }
        if (*p == '.') {
            ++p;
            // A point without digits means precision 0. A negative value from '*' is kept and
            // later left out by Specification.
            c.precision = 0;
            if (*p == '*') {
                c.precision = va_arg(a, int);
                ++p;
            } else {
                while (std::isdigit(static_cast<unsigned char>(*p)))
                    c.precision = c.precision * 10 + (*p++ - '0');
            }
        }
        while (*p && std::strchr("hlLqjzt", *p)) c.longueur += *p++;
        // A format that ends inside a conversion drops that conversion and takes no argument for
        // it: "abc%5" gives "abc".
        if (!*p) break;
        c.type = *p++;
        if (std::strchr("eEgG", c.type)) {
            // For "%12.3e" and 12.3 the steps are "1.230e+01", "1.230e+001", then two spaces in
            // front to reach 12.
            sortie +=
                Remplir(ExposantTroisChiffres(FormaterArgument(c, Specification(c, false), a)), c);
        } else {
            sortie += FormaterArgument(c, Specification(c, true), a);
        }
    }
    va_end(a);
    return sortie;
}

std::string FormatExposant3(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = FormatExposant3V(fmt, args);
    va_end(args);
    return s;
}

namespace {

bool FinBlanche(const char* fin) {
    while (*fin == ' ' || *fin == '\t' || *fin == '\r' || *fin == '\n') ++fin;
    return *fin == '\0';
}

}  // namespace

bool LireDouble(const std::string& texte, double& valeur) {
    // The parser stops at the first NUL, so text behind an embedded one would otherwise pass
    // unseen.
    if (texte.find('\0') != std::string::npos) return false;
    const char* debut = texte.c_str();
    char* fin = nullptr;
    errno = 0;
    const double v = TexteEnDouble(debut, &fin);
    // fin == debut means that no number was found. Overflow comes back as infinity and is refused
    // with the written infinities and NaN; valeur is assigned only after all tests.
    if (fin == debut || !FinBlanche(fin) || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

bool LireEntier64(const std::string& texte, long long& valeur) {
    if (texte.find('\0') != std::string::npos) return false;
    const char* debut = texte.c_str();
    char* fin = nullptr;
    errno = 0;
    const long long v = strtoll_l(debut, &fin, 10, LocaleC());
    // Out of range, strtoll_l returns the nearest limit, a valid-looking number; only errno tells,
    // hence its reset before the call.
    if (fin == debut || errno == ERANGE || !FinBlanche(fin)) return false;
    valeur = v;
    return true;
}

bool LireEntier(const std::string& texte, int& valeur) {
    long long v;
    // The order matters: v has a value only once LireEntier64 has succeeded.
    if (!LireEntier64(texte, v) || v < INT32_MIN || v > INT32_MAX) return false;
    valeur = static_cast<int>(v);
    return true;
}

double TexteEnDouble(const char* texte, char** fin) {
    // std::from_chars reads the decimal numbers strtod reads in the C locale, rounded alike and
    // several times faster; strtod keeps the rest: hexadecimal, infinities, NaN, and values out
    // of range or subnormal (where it also sets errno).
    const char* p = texte;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    // from_chars accepts '-' but no leading '+', so the plus is stepped over here.
    const char* debut = *p == '+' ? p + 1 : p;
    const char* chiffre = *debut == '-' ? debut + 1 : debut;
    const bool decimal = (*chiffre >= '0' && *chiffre <= '9') || *chiffre == '.';
    // Keeps two forms from the fast path: "0x10", of which from_chars would read just the 0, and
    // "+-5", which would pass once its plus was skipped.
    if (decimal && !(chiffre[0] == '0' && (chiffre[1] == 'x' || chiffre[1] == 'X')) &&
        !(debut > p && *debut == '-')) {
        // from_chars needs an end pointer. This run may reach too far, as in "1-2", but r.ptr
        // still stops behind the number itself.
        const char* bout = debut;
        while ((*bout >= '0' && *bout <= '9') || *bout == '.' || *bout == 'e' || *bout == 'E' ||
               *bout == '+' || *bout == '-')
            ++bout;
        double v = 0;
        const std::from_chars_result r =
            std::from_chars(debut, bout, v, std::chars_format::general);
        bool sousLeMinimum = false;  // a zero read from nonzero digits: strtod's underflow
        if (v == 0)
            for (const char* c = chiffre; c < r.ptr && *c != 'e' && *c != 'E'; ++c)
                sousLeMinimum |= *c >= '1' && *c <= '9';
        if (r.ec == std::errc() && r.ptr != debut && (v == 0 || std::isnormal(v)) &&
            !sousLeMinimum) {
            if (fin) *fin = const_cast<char*>(r.ptr);
            return v;
        }
    }
    // Starts again from the untouched text, so that blanks, sign, end pointer and errno are all
    // strtod's own.
    return strtod_l(texte, fin, LocaleC());
}

// Plain ranges instead of toupper keep the result apart from the locale and leave the bytes of
// multi-byte UTF-8 characters, all 0x80 or more, as they are.
std::string TexteMajuscules(std::string texte) {
    for (char& c : texte)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return texte;
}

std::string TexteMinuscules(std::string texte) {
    for (char& c : texte)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return texte;
}

int TexteComparerSansCasse(const std::string& a, const std::string& b) {
    // The order of the lower-cased texts, byte by byte as unsigned, without copying them: the
    // material lists compare every name they add with every name they hold.
    const auto minuscule = [](char c) {
        return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = minuscule(a[i]), y = minuscule(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text comes first: "ab" before "ABC".
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string TexteSupprimerEspaces(const std::string& texte) {
    const char* blancs = " \t\r\n";
    const size_t debut = texte.find_first_not_of(blancs);
    // An empty or wholly blank text has no first character to keep; npos must not reach the
    // subtraction below.
    if (debut == std::string::npos) return std::string();
    const size_t fin = texte.find_last_not_of(blancs);
    return texte.substr(debut, fin - debut + 1);
}

int TexteRemplacer(std::string& texte, const std::string& ancien, const std::string& nouveau) {
    // An empty pattern is found at every position, so the loop would never end.
    if (ancien.empty()) return 0;
    int n = 0;
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" by "aa" in "aba" gives "aabaa" and 2.
    for (size_t p = texte.find(ancien); p != std::string::npos;
         p = texte.find(ancien, p + nouveau.size())) {
        texte.replace(p, ancien.size(), nouveau);
        ++n;
    }
    return n;
}

// Gives one field more than there are separators: "a;;b" gives "a", "", "b", and an empty text
// gives one empty field.
std::vector<std::string> TexteDecouper(const std::string& texte, char separateur) {
    std::vector<std::string> champs;
    size_t debut = 0;
    for (;;) {
        const size_t p = texte.find(separateur, debut);
        champs.push_back(
            texte.substr(debut, p == std::string::npos ? std::string::npos : p - debut));
        if (p == std::string::npos) break;
        debut = p + 1;
    }
    return champs;
}

// With genres "df", "%d: %5.2f%%" is accepted, while "%f %d" fails on order and "%d" alone on the
// final count. A '*' or a length letter lands where the conversion letter is expected and is
// refused there.
bool FormatAccepte(const std::string& fmt, const std::string& genres) {
    size_t n = 0;
    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') continue;
        if (++i >= fmt.size()) return false;
        if (fmt[i] == '%') continue;
        while (i < fmt.size() && std::strchr("-+ #0", fmt[i]) != nullptr) ++i;
        while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
        if (i < fmt.size() && fmt[i] == '.') {
            ++i;
            while (i < fmt.size() && fmt[i] >= '0' && fmt[i] <= '9') ++i;
        }
        // Refuses a conversion cut off by the end of the format, or one more than there are
        // arguments, before genres[n] is read.
        if (i >= fmt.size() || n >= genres.size()) return false;
        const char c = fmt[i];
        char genre = 0;
        if (c == 'd' || c == 'i') genre = 'd';
        else if (std::strchr("fFeEgG", c) != nullptr) genre = 'f';
        else if (c == 's') genre = 's';
        if (genre == 0 || genre != genres[n]) return false;
        ++n;
    }
    return n == genres.size();
}

std::string TexteFinsDeLigneCRLF(const std::string& texte) {
    std::string r;
    // Room for one line end in sixteen characters; texts with shorter lines simply grow the
    // string.
    r.reserve(texte.size() + texte.size() / 16);
    for (char c : texte) {
        // An LF that already follows a CR gets another one, as text-mode writing does.
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}
