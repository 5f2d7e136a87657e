#include "geant4_export/ModelesGeant4.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace {

bool CaractereCle(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The lines of the kept sections.
std::string ChoisirSections(const std::string& texte, const std::vector<std::string>& conditions) {
    static const std::string si = "//@if ", sauf = "//@ifnot ", sinon = "//@else", fin = "//@endif";
    std::string r;
    r.reserve(texte.size());
    std::vector<std::pair<bool, bool>> pile;  // (section kept, its else seen)
    bool garde = true;
    for (std::size_t i = 0; i < texte.size();) {
        std::size_t j = texte.find('\n', i);
        j = j == std::string::npos ? texte.size() : j + 1;
        std::string ligne = texte.substr(i, j - i);
        if (!ligne.empty() && ligne.back() == '\n') ligne.pop_back();
        const bool negation = ligne.compare(0, sauf.size(), sauf) == 0;
        if (negation || ligne.compare(0, si.size(), si) == 0) {
            const std::string cle = ligne.substr(negation ? sauf.size() : si.size());
            const bool vrai = (std::find(conditions.begin(), conditions.end(), cle) !=
                               conditions.end()) != negation;
            pile.push_back({garde && vrai, false});
            garde = garde && vrai;
        } else if (ligne == sinon) {
            if (pile.empty() || pile.back().second)
                throw std::invalid_argument("//@else without //@if in a Geant4 template");
            pile.back().second = true;
            const bool parent = pile.size() < 2 || pile[pile.size() - 2].first;
            pile.back().first = parent && !pile.back().first;
            garde = pile.back().first;
        } else if (ligne == fin) {
            if (pile.empty())
                throw std::invalid_argument("//@endif without //@if in a Geant4 template");
            pile.pop_back();
            garde = pile.empty() || pile.back().first;
        } else if (garde) {
            r.append(texte, i, j - i);
        }
        i = j;
    }
    if (!pile.empty()) throw std::invalid_argument("//@if without //@endif in a Geant4 template");
    return r;
}

}  // namespace

const std::string& TexteModele(const std::string& nom) {
    static const std::map<std::string, std::string> textes = [] {
        std::map<std::string, std::string> t;
        for (std::size_t i = 0; i < kNombreModelesEmbarques; ++i)
            t.emplace(kModelesEmbarques[i].nom,
                      std::string(kModelesEmbarques[i].texte, kModelesEmbarques[i].taille));
        return t;
    }();
    const auto it = textes.find(nom);
    if (it == textes.end()) throw std::out_of_range("no Geant4 template " + nom);
    return it->second;
}

std::string RemplirTexte(const std::string& modele, const ValeursModele& valeurs,
                         const std::vector<std::string>& conditions) {
    for (const auto& v : valeurs)
        if (modele.find("@" + v.first + "@") == std::string::npos)
            throw std::invalid_argument("no @" + v.first + "@ in the Geant4 template");
    const std::string texte = ChoisirSections(modele, conditions);
    std::map<std::string, const std::string*> cles;
    for (const auto& v : valeurs) cles[v.first] = &v.second;
    std::string r;
    r.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        const std::size_t a = texte.find('@', i);
        if (a == std::string::npos) break;
        std::size_t b = a + 1;
        while (b < texte.size() && CaractereCle(texte[b])) ++b;
        r.append(texte, i, a - i);
        const auto it = b < texte.size() && texte[b] == '@' && b > a + 1
                            ? cles.find(texte.substr(a + 1, b - a - 1))
                            : cles.end();
        if (it == cles.end()) {
            r += '@';
            i = a + 1;
            continue;
        }
        r += *it->second;
        i = b + 1;
    }
    r.append(texte, i, std::string::npos);
    return r;
}

std::string RemplirModele(const std::string& nom, const ValeursModele& valeurs,
                          const std::vector<std::string>& conditions) {
    return RemplirTexte(TexteModele(nom), valeurs, conditions);
}
