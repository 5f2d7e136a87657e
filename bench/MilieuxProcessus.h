// Media of the process-set benchmarks: a world of vacuum, then n materials cycling through
// water, aluminium, copper and lead at slightly different densities; 10 keV cuts.
#pragma once

#include "foundation/CDVecteur.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsMateriaux.h"
#include "physics_data/CTableParticules.h"

inline CTableParticules& Particules() {
    static CTableParticules t;
    static const bool rempli = (t.Remplir(), true);
    (void)rempli;
    return t;
}

struct Milieux {
    CListeMateriaux liste;
    CDVecteur coupures;
    explicit Milieux(int n) {
        liste.tableElements = &TableRemplie();
        liste.Ajouter(Materiau("monde", 0.0, {{7, 1.0}}, 103));
        for (int i = 0; i < n; ++i) {
            const double f = 1.0 + 0.01 * i;
            switch (i % 4) {
                case 0:
                    liste.Ajouter(Materiau("eau", f, {{1, 0.111894}, {8, 0.888106}}, 102));
                    break;
                case 1: liste.Ajouter(Materiau("Al", 2.699 * f, {{13, 1.0}}, 101)); break;
                case 2: liste.Ajouter(Materiau("Cu", 8.96 * f, {{29, 1.0}}, 101)); break;
                default: liste.Ajouter(Materiau("Pb", 11.35 * f, {{82, 1.0}}, 101)); break;
            }
        }
        for (auto& m : liste.materiaux) m.CalculerGrandeurs();
        for (int i = 0; i <= n; ++i) coupures.Ajouter(0.01);
    }
};
