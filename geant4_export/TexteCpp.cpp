#include "geant4_export/TexteCpp.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "model/CListeMateriaux.h"
#include "platform/Texte.h"

std::string LitteralCpp(const std::string& texte) {
    std::string s;
    s.reserve(texte.size() + 8);
    for (const char ch : texte) {
        const unsigned char c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\\': s += "\\\\"; break;
            case '"': s += "\\\""; break;
            case '\n': s += "\\n"; break;
            case '\t': s += "\\t"; break;
            case '\r': s += "\\r"; break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    s += Format("\\%03o", static_cast<unsigned>(c));
                } else {
                    s += ch;
                }
        }
    }
    return s;
}

std::string ChaineCpp(const std::string& texte) { return "\"" + LitteralCpp(texte) + "\""; }

std::string CommentaireCpp(const std::string& texte) {
    std::string s;
    s.reserve(texte.size());
    for (const char ch : texte) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) s += ' ';
        else if (c == '\\') s += '/';
        else s += ch;
    }
    // "*/" closes a block comment; "/*" inside one is harmless but "*" "/" must never meet.
    for (std::string::size_type p = s.find("*/"); p != std::string::npos; p = s.find("*/", p))
        s.insert(p + 1, " ");
    return s;
}

std::string EchapperFormat(const std::string& texte) {
    std::string s;
    for (const char c : texte) {
        s += c;
        if (c == '%') s += '%';
    }
    return s;
}

std::string NombreExact(const char* format, double valeur) {
    const std::string texte = Format(format, valeur);
    const double relu = TexteEnDouble(texte.c_str(), nullptr);
    if (std::isfinite(valeur) && std::fabs(relu - valeur) <= 1e-12 * std::fabs(valeur))
        return texte;
    return Format("%.17g", valeur);
}

std::string IdentifiantMateriauSimple(const std::string& nom) {
    // Characters of the name (UTF-8), each reduced to its low 8 bits, then lower-cased.
    const std::u16string u = Utf8VersUtf16(nom);
    std::string octets;
    for (const char16_t c : u) octets += static_cast<char>(static_cast<unsigned char>(c & 0xFF));
    octets = TexteMinuscules(octets);
    std::string::size_type debut = 0;
    while (debut < octets.size() && octets[debut] == ' ') ++debut;
    std::string mot;
    for (std::string::size_type i = debut;
         i < octets.size() && octets[i] != ' ' && mot.size() < 1023; ++i)
        mot += octets[i];
    return Latin1VersUtf8(mot);
}

namespace {

const std::set<std::string>& NomsReserves() {
    static const std::set<std::string> noms = {
        // C++ keywords and alternative tokens
        "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "bool", "break",
        "case", "catch", "char", "char8_t", "char16_t", "char32_t", "class", "compl", "concept",
        "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
        "co_return", "co_yield", "decltype", "default", "delete", "do", "double", "dynamic_cast",
        "else", "enum", "explicit", "export", "extern", "false", "float", "for", "friend", "goto",
        "if", "inline", "int", "long", "mutable", "namespace", "new", "noexcept", "not", "not_eq",
        "nullptr", "operator", "or", "or_eq", "private", "protected", "public", "register",
        "reinterpret_cast", "requires", "return", "short", "signed", "sizeof", "static",
        "static_assert", "static_cast", "struct", "switch", "template", "this", "thread_local",
        "throw", "true", "try", "typedef", "typeid", "typename", "union", "unsigned", "using",
        "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq", "final", "override",
        "import", "module",
        // lower-case macros of the C library and of the compiler's GNU modes
        "assert", "errno", "stdin", "stdout", "stderr", "offsetof", "setjmp", "major", "minor",
        "makedev", "linux", "unix", "i386",
        // the class, its members and the locals of DefineMaterials
        "materialdefinition", "definematerials", "vacuum", "a", "iz", "z", "density", "temperature",
        "pressure", "name", "symbol", "nel", "std",
        // Geant4's system of units (and the constants that come with it)
        "millimeter", "millimeter2", "millimeter3", "centimeter", "centimeter2", "centimeter3",
        "meter", "meter2", "meter3", "kilometer", "kilometer2", "kilometer3", "parsec",
        "micrometer", "nanometer", "angstrom", "fermi", "barn", "millibarn", "microbarn",
        "nanobarn", "picobarn", "mm", "um", "nm", "mm2", "mm3", "cm", "cm2", "cm3", "liter", "l",
        "dl", "cl", "ml", "m", "m2", "m3", "km", "km2", "km3", "pc", "radian", "milliradian",
        "degree", "steradian", "rad", "mrad", "sr", "deg", "nanosecond", "second", "millisecond",
        "microsecond", "picosecond", "minute", "hour", "day", "year", "hertz", "kilohertz",
        "megahertz", "ns", "s", "ms", "us", "ps", "eplus", "e_si", "coulomb", "electronvolt",
        "kiloelectronvolt", "megaelectronvolt", "gigaelectronvolt", "teraelectronvolt",
        "petaelectronvolt", "millielectronvolt", "joule", "mev", "ev", "kev", "gev", "tev", "pev",
        "kilogram", "gram", "milligram", "kg", "g", "mg", "watt", "newton", "hep_pascal", "pascal",
        "bar", "atmosphere", "ampere", "milliampere", "microampere", "nanoampere", "megavolt",
        "kilovolt", "volt", "ohm", "farad", "millifarad", "microfarad", "nanofarad", "picofarad",
        "weber", "tesla", "gauss", "kilogauss", "henry", "kelvin", "mole", "becquerel", "curie",
        "kilobecquerel", "megabecquerel", "gigabecquerel", "millicurie", "microcurie", "bq", "kbq",
        "mbq", "gbq", "ci", "mci", "uci", "gray", "kilogray", "milligray", "microgray", "gy", "kgy",
        "mgy", "ugy", "candela", "lumen", "lux", "percent", "perthousand", "permillion", "pi",
        "twopi", "halfpi", "pi2", "e_squared", "universe_mean_density", "clhep"};
    return noms;
}

bool EstNomValide(const std::string& nom) {
    if (nom.empty() || (nom[0] >= '0' && nom[0] <= '9')) return false;
    for (const char c : nom)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    // Names with a double underscore, or a leading one, belong to the implementation.
    return nom.find("__") == std::string::npos && nom[0] != '_';
}

}  // namespace

bool EstNomReserve(const std::string& nom) {
    const std::string bas = TexteMinuscules(nom);
    if (NomsReserves().count(bas)) return true;
    // Element pointers: a symbol and "_El".
    return bas.size() > 3 && bas.compare(bas.size() - 3, 3, "_el") == 0 && bas.size() <= 5;
}

std::string IdentifiantMateriau(const std::string& nom, std::vector<std::string>& dejaDonnes) {
    const std::set<std::string> pris(dejaDonnes.begin(), dejaDonnes.end());
    const std::string simple = IdentifiantMateriauSimple(nom);
    if (EstNomValide(simple) && !EstNomReserve(simple) && !pris.count(simple)) {
        dejaDonnes.push_back(simple);
        return simple;
    }
    std::string base;
    for (const char c : simple) {
        const bool garde = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        const char x = garde ? c : '_';
        if (x == '_' && !base.empty() && base.back() == '_') continue;
        base += x;
    }
    while (!base.empty() && base.front() == '_') base.erase(0, 1);
    while (!base.empty() && base.back() == '_') base.pop_back();
    if (base.empty()) base = "mat";
    else if ((base[0] >= '0' && base[0] <= '9') || EstNomReserve(base)) base = "mat_" + base;
    std::string id = base;
    for (int n = 2; pris.count(id) || EstNomReserve(id); ++n) id = base + "_" + std::to_string(n);
    dejaDonnes.push_back(id);
    return id;
}

std::vector<std::string> IdentifiantsMateriaux(const CListeMateriaux& liste) {
    std::vector<std::string> ids;
    for (const CMateriau& m : liste.materiaux)
        if (m.densite > 0) IdentifiantMateriau(m.nom, ids);
    return ids;
}
