#include "model_tools/TextesMateriaux.h"

#include "platform/Ressources.h"

std::string TexteAvecValeur(unsigned numero, const std::string& valeur) {
    std::string t = Texte(numero);
    const size_t p = t.find("%s");
    if (p == std::string::npos) return t + " " + valeur;
    return t.replace(p, 2, valeur);
}
