// A bench of slabs for the forward engine's tests: the model, the engine with its tables and
// a pencil beam along z, with the histories' energy ledgers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "mc_runs/engine/tests/OutilsMoteur.h"

namespace moteur {

// Slabs along z from 0 (material, thickness), `cote` mm wide, every one sensitive, and a
// master engine with its tables for the particle; the beam starts 1 mm in front of the first.
struct BancDalles {
    Modele modele;
    std::vector<CComposant*> dalles;
    std::unique_ptr<CMonteCarlo> mc;

    BancDalles(CParticule* p, const std::vector<std::pair<int, double>>& couches,
               double cote = 400) {
        double z = 0;
        for (const auto& c : couches) {
            dalles.push_back(
                modele.Dalle(z, c.second, c.first, "d" + std::to_string(dalles.size()), cote));
            z += c.second;
        }
        EXPECT_TRUE(modele.Finir()) << modele.grille.GetErreur();
        mc = Moteur(modele, p, dalles);
        EXPECT_TRUE(mc && Preparer(*mc)) << (mc ? mc->physique.GetErreur() : "");
    }
    const std::vector<CBilanHistoireMC>& Tirer(double E, int64_t n) {
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), E);
        mc->calculs[0].nombrePrimaires = n;
        EXPECT_TRUE(mc->SimulerCalculMonoEnergie(mc->calculs[0], false, false));
        return mc->GetBilans();
    }
};

}  // namespace moteur
