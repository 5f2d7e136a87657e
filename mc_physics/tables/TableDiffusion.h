// Per-material transport cross-section table of the multiple-scattering processes: f(E) on a
// log10 grid of n bins from bas to haut (bas raised to 0 when negative, taken as haut / 2 when
// not below haut), negative values set to 0, then multiplied by echelle. No spline.
#pragma once

#include <algorithm>

#include "mc_physics/tables/CTableMC.h"

template <class F>
CTableMC TableDiffusion(int n, double bas, double haut, CMateriau* m, int indice, double echelle,
                        F f) {
    CTableMC t;
    bas = std::max(bas, 0.0);
    if (!(bas < haut)) bas = haut / 2.0;
    t.InitialiserGrilleLog(n, bas, haut);
    t.SetMateriau(m, indice);
    for (int i = 0; i < t.GetDimension(); ++i) {
        const double s = f(t.GetEnergie(i));
        t.SetValeur(i, s > 0 ? s * echelle : 0.0);
    }
    return t;
}
