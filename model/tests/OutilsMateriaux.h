// Shared pieces of the material tests: the filled element table, the English language texts
// and materials built from a composition.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "model/CMateriau.h"
#include "physics_data/CTableElements.h"
#include "platform/Ressources.h"

inline void ChargerTextesAnglais() {
    static const bool charge =
        ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang");
    (void)charge;
}

inline CTableElements& TableRemplie() {
    ChargerTextesAnglais();
    static CTableElements table;
    static const bool remplie = (table.Remplir(), true);
    (void)remplie;
    return table;
}

// A material of the given density and composition (Z, mass fraction), linked to the table.
inline CMateriau Materiau(const std::string& nom, double densite,
                          const std::vector<std::pair<int, double>>& composition, int etat = 100) {
    CMateriau m;
    m.nom = nom;
    m.densite = densite;
    m.etat = etat;
    m.tableElements = &TableRemplie();
    for (const auto& [z, w] : composition) {
        m.listeZ.push_back(z);
        m.fractionsMassiques.push_back(w);
    }
    m.LierElements();
    return m;
}
