#include "model_tools/LargeursColonnes.h"

#include <cstdint>

#include "foundation/AccesRegistre.h"

namespace {
constexpr int32_t LARGEUR_MIN = 10, LARGEUR_MAX = 2000;
}

std::vector<int> LireLargeursColonnes(const std::string& prefixe, const std::vector<int>& defauts) {
    std::vector<int> largeurs = defauts;
    if (!OuvrirCleRegistre()) return largeurs;
    for (size_t i = 0; i < largeurs.size(); ++i) {
        int32_t l = 0;
        if (LireValeurRegistre(prefixe + std::to_string(i + 1), &l, sizeof l) && l >= LARGEUR_MIN &&
            l <= LARGEUR_MAX)
            largeurs[i] = l;
    }
    FermerCleRegistre();
    return largeurs;
}

bool EcrireLargeursColonnes(const std::string& prefixe, const std::vector<int>& largeurs) {
    if (!OuvrirCleRegistre()) return false;
    bool ok = true;
    for (size_t i = 0; i < largeurs.size(); ++i) {
        const int32_t l = largeurs[i];
        ok = EcrireValeurRegistre(prefixe + std::to_string(i + 1), &l, sizeof l) && ok;
    }
    FermerCleRegistre();
    return ok;
}
