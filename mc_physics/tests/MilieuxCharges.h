// World (vacuum, index 0), water (1) and aluminium (2), with 10 keV production cuts: the media
// of the charged-particle and physics-list tests.
#pragma once

#include <string>

#include "foundation/CDVecteur.h"
#include "mc_physics/tests/OutilsPhysique.h"

struct Milieux {
    CListeMateriaux liste;
    CDVecteur coupures;
    Milieux() {
        liste.tableElements = &TableRemplie();
        liste.Ajouter(Materiau("monde", 0.0, {{7, 1.0}}, 103));
        liste.Ajouter(MateriauTest("eau"));
        liste.Ajouter(MateriauTest("Al"));
        for (auto& m : liste.materiaux) m.CalculerGrandeurs();
        for (int i = 0; i < 3; ++i) coupures.Ajouter(0.01);
    }
    int Indice(const std::string& nom) { return nom == "eau" ? 1 : 2; }
    CMateriau* Mat(const std::string& nom) { return &liste.materiaux[Indice(nom)]; }
};

inline Milieux& M() {
    static Milieux m;
    return m;
}
