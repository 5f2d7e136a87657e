#pragma once
// Language texts with their fields filled in. The texts come from the language files, so they are
// never used as printf formats: each "%s" or "%d" (also "%i", "%g", "%f") takes the next value
// in order, as already formatted text; "%%" is a percent sign; missing values leave "".

#include <initializer_list>
#include <string>

inline std::string RemplirTexte(const std::string& modele,
                                std::initializer_list<std::string> valeurs) {
    std::string sortie;
    auto it = valeurs.begin();
    for (size_t i = 0; i < modele.size(); ++i) {
        const char c = modele[i];
        if (c == '%' && i + 1 < modele.size()) {
            const char k = modele[i + 1];
            if (k == '%') {
                sortie += '%';
                ++i;
                continue;
            }
            if (k == 's' || k == 'd' || k == 'i' || k == 'g' || k == 'f') {
                if (it != valeurs.end()) sortie += *it++;
                ++i;
                continue;
            }
        }
        sortie += c;
    }
    return sortie;
}
