#include "geant4_export/ModelesGeant4.h"

#include <map>
#include <stdexcept>

namespace {

bool CaractereCle(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

const std::string& TexteModele(const std::string& nom) {
    static const std::map<std::string, std::string> textes = [] {
        std::map<std::string, std::string> t;
        for (std::size_t i = 0; i < kNombreModelesEmbarques; ++i)
            t.emplace(kModelesEmbarques[i].nom, std::string(kModelesEmbarques[i].texte, kModelesEmbarques[i].taille));
        return t;
    }();
    const auto it = textes.find(nom);
    if (it == textes.end()) throw std::out_of_range("no Geant4 template " + nom);
    return it->second;
}

std::string RemplirTexte(const std::string& texte, const ValeursModele& valeurs) {
    std::map<std::string, std::pair<const std::string*, bool>> cles;
    for (const auto& v : valeurs) cles[v.first] = {&v.second, false};
    std::string r;
    r.reserve(texte.size());
    std::size_t i = 0;
    while (i < texte.size()) {
        const std::size_t a = texte.find('@', i);
        if (a == std::string::npos) break;
        std::size_t b = a + 1;
        while (b < texte.size() && CaractereCle(texte[b])) ++b;
        r.append(texte, i, a - i);
        const auto it = b < texte.size() && texte[b] == '@' && b > a + 1 ? cles.find(texte.substr(a + 1, b - a - 1))
                                                                          : cles.end();
        if (it == cles.end()) {
            r += '@';
            i = a + 1;
            continue;
        }
        r += *it->second.first;
        it->second.second = true;
        i = b + 1;
    }
    r.append(texte, i, std::string::npos);
    for (const auto& c : cles)
        if (!c.second.second) throw std::invalid_argument("no @" + c.first + "@ in the Geant4 template");
    return r;
}

std::string RemplirModele(const std::string& nom, const ValeursModele& valeurs) {
    return RemplirTexte(TexteModele(nom), valeurs);
}
