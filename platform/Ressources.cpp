/*
 * Holds the interface texts of one language in a process-wide table, and works out the user's
 * Windows language identifier from the locale variables. ChargerLangue parses a whole file into a
 * map of its own, then puts it in place under the exclusive lock, so a lookup meets the old table
 * or the new one, never a mix. Lookups copy the string out under the shared lock, because a reload
 * may replace it. Texte also reports missing numbers, under a second mutex; no function holds both
 * locks at once.
 */
#include "platform/Ressources.h"

#include "platform/Fichiers.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Table {
    std::shared_mutex verrou;
    std::unordered_map<unsigned, std::string> textes;
    std::string fichier;
    std::mutex verrouManquants;
    std::unordered_set<unsigned> manquantsSignales;
};

Table& LaTable() {
    static Table t;
    return t;
}

// Works in one pass from left to right, so an escaped backslash cannot start another escape: the
// three characters \\n give a backslash and an n, not a line break. A lone backslash at the end is
// kept.
std::string Deseschapper(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[i + 1];
            if (c == 'n' || c == 't' || c == '\\') {
                r += c == 'n' ? '\n' : (c == 't' ? '\t' : '\\');
                ++i;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}

}  // namespace

std::string NomFichierLangue(int code) {
    const char* suffixe = "EN";
    switch (code) {
        case LANGUE_FRANCAIS: suffixe = "FR"; break;
        case LANGUE_RUSSE: suffixe = "RU"; break;
        case LANGUE_CHINOIS: suffixe = "CN"; break;
        case LANGUE_ESPAGNOL: suffixe = "ES"; break;
    }
    return std::string("VostrelLang") + suffixe + ".lang";
}

bool ChargerLangue(const std::string& chemin) {
    std::string contenu;
    if (!LireFichier(chemin, contenu)) return false;
    // A UTF-8 byte order mark would otherwise stick to the first line and make its number
    // unreadable.
    if (contenu.compare(0, 3, "\xEF\xBB\xBF") == 0) contenu.erase(0, 3);
    std::unordered_map<unsigned, std::string> textes;
    size_t debut = 0;
    for (unsigned ligne = 1; debut < contenu.size(); ++ligne) {
        size_t fin = contenu.find('\n', debut);
        if (fin == std::string::npos) fin = contenu.size();
        std::string l = contenu.substr(debut, fin - debut);
        debut = fin + 1;
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty() || l[0] == '#' || l.find_first_not_of(" \t") == std::string::npos) continue;
        const size_t tab = l.find('\t');
        unsigned long numero = 0;
        // Ten digits are enough for 4294967295, the largest number accepted. Longer fields are
        // refused here, and larger ten-digit numbers after the loop, where unsigned long has 64
        // bits.
        bool ok = tab != std::string::npos && tab > 0 && tab <= 10;
        for (size_t i = 0; ok && i < tab; ++i) {
            ok = l[i] >= '0' && l[i] <= '9';
            numero = numero * 10 + static_cast<unsigned>(l[i] - '0');
        }
        if (!ok || numero > 0xFFFFFFFFul) {
            std::fprintf(stderr, "%s:%u: line without NUMBER<TAB>TEXT skipped\n", chemin.c_str(),
                         ligne);
            continue;
        }
        const auto n = static_cast<unsigned>(numero);
        if (textes.count(n))
            std::fprintf(stderr, "%s:%u: string %u defined again (the later text is kept)\n",
                         chemin.c_str(), ligne, n);
        textes[n] = Deseschapper(l.substr(tab + 1));
    }
    Table& t = LaTable();
    {
        std::unique_lock<std::shared_mutex> l(t.verrou);
        t.textes = std::move(textes);
        t.fichier = chemin;
    }
    std::lock_guard<std::mutex> l(t.verrouManquants);
    // Starts the reports afresh, so a number missing from the new file is reported even if it was
    // for the old one.
    t.manquantsSignales.clear();
    return true;
}

bool ChargerLangueCode(int code) {
    // The folder must come with its final slash, as none is added here.
    return ChargerLangue(DossierInstallation() + "Lang/" + NomFichierLangue(code));
}

std::string FichierLangueCharge() {
    Table& t = LaTable();
    std::shared_lock<std::shared_mutex> l(t.verrou);
    return t.fichier;
}

bool ChargerTexte(unsigned numero, std::string& cible) {
    Table& t = LaTable();
    std::shared_lock<std::shared_mutex> l(t.verrou);
    const auto it = t.textes.find(numero);
    if (it == t.textes.end()) return false;
    cible = it->second;
    return true;
}

std::string Texte(unsigned numero) {
    std::string s;
    if (ChargerTexte(numero, s)) return s;
    Table& t = LaTable();
    std::lock_guard<std::mutex> l(t.verrouManquants);
    // insert tells whether the number is new, which keeps the report to one per number until the
    // set is cleared. A text that is present but empty is not reported.
    if (t.manquantsSignales.insert(numero).second)
        std::fprintf(stderr, "language text %u is missing\n", numero);
    return s;
}

void ViderLangue() {
    Table& t = LaTable();
    {
        std::unique_lock<std::shared_mutex> l(t.verrou);
        t.textes.clear();
        t.fichier.clear();
    }
    std::lock_guard<std::mutex> l(t.verrouManquants);
    t.manquantsSignales.clear();
}

// For "fr_CA.UTF-8" the name is cut at the dot and split into fr and CA; sub-language 0x03 shifted
// left by 10 gives 0x0C00, and the primary 0x0C makes it 0x0C0C. "FR-ca" gives the same.
unsigned IdentifiantLangueLocale(const std::string& locale) {
    std::string nom = locale.substr(0, locale.find_first_of(".@"));
    for (char& c : nom) c = c == '-' ? '_' : c;
    const size_t souligne = nom.find('_');
    std::string langue = nom.substr(0, souligne), pays;
    if (souligne != std::string::npos) pays = nom.substr(souligne + 1);
    for (char& c : langue) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (char& c : pays) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    // Primary language identifier (low 10 bits) and the sub-language of each territory.
    struct Pays {
        const char* code;
        unsigned sousLangue;
    };
    struct Langue {
        const char* code;
        unsigned primaire;
        unsigned defaut;
        // Unfilled places have a null code, which the search must rule out before comparing.
        Pays pays[6];
    };
    static const Langue langues[] = {
        {"en",
         0x09,
         0x01,
         {{"US", 0x01}, {"GB", 0x02}, {"AU", 0x03}, {"CA", 0x04}, {"NZ", 0x05}, {"IE", 0x06}}},
        {"fr",
         0x0C,
         0x01,
         {{"FR", 0x01}, {"BE", 0x02}, {"CA", 0x03}, {"CH", 0x04}, {"LU", 0x05}, {"MC", 0x06}}},
        {"zh", 0x04, 0x02, {{"TW", 0x01}, {"CN", 0x02}, {"HK", 0x03}, {"SG", 0x04}, {"MO", 0x05}}},
        {"ru", 0x19, 0x01, {{"RU", 0x01}, {"MD", 0x02}}},
        {"be", 0x23, 0x01, {{"BY", 0x01}}},
        {"es", 0x0A, 0x03, {{"ES", 0x03}, {"MX", 0x02}}},
        {"de", 0x07, 0x01, {{"DE", 0x01}}},
        {"it", 0x10, 0x01, {{"IT", 0x01}}},
    };
    for (const Langue& l : langues) {
        if (langue != l.code) continue;
        // A bare "zh" takes its default 0x02 and gives 0x0804, while an unlisted territory such as
        // "de_AT" ends up as 0xFC07.
        if (pays.empty()) return (l.defaut << 10) | l.primaire;
        for (const Pays& p : l.pays)
            if (p.code != nullptr && pays == p.code) return (p.sousLangue << 10) | l.primaire;
        // A territory without its own identifier: the language with a sub-language no table knows.
        return (0x3Fu << 10) | l.primaire;
    }
    return 0x0409;
}

unsigned IdentifiantLangueSysteme() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* valeur = std::getenv(variable);
        // The first variable that is set and not empty decides, even when its locale is unknown:
        // LC_ALL=C gives 0x0409 whatever LANG says.
        if (valeur != nullptr && *valeur != '\0') return IdentifiantLangueLocale(valeur);
    }
    return 0x0409;
}
