// Shared pieces of the Monte Carlo physics tests: materials of the filled element table, the
// particle table, a particle state, and the release of the random engines at exit.
#pragma once

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "mc_base/CMobile.h"
#include "mc_physics/tables/CTableMC.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsMateriaux.h"
#include "physics_data/CElement.h"
#include "physics_data/CTableParticules.h"

inline CTableParticules& Particules() {
    static CTableParticules table;
    static const bool rempli = (table.Remplir(), true);
    (void)rempli;
    return table;
}

// Common test materials by name: water, Al, Si, Cu, W, Au.
inline CMateriau MateriauTest(const std::string& nom) {
    if (nom == "eau") return Materiau("eau", 1.0, {{1, 0.111894}, {8, 0.888106}}, 102);
    if (nom == "Al") return Materiau("Al", 2.699, {{13, 1.0}}, 101);
    if (nom == "Si") return Materiau("Si", 2.33, {{14, 1.0}}, 101);
    if (nom == "Cu") return Materiau("Cu", 8.96, {{29, 1.0}}, 101);
    if (nom == "W") return Materiau("W", 19.3, {{74, 1.0}}, 101);
    if (nom == "Au") return Materiau("Au", 19.32, {{79, 1.0}}, 101);
    return CMateriau();
}

// A list holding the named materials, computed.
inline CListeMateriaux ListeTest(const std::vector<std::string>& noms) {
    CListeMateriaux liste;
    liste.tableElements = &TableRemplie();
    for (const auto& n : noms) liste.Ajouter(MateriauTest(n));
    for (auto& m : liste.materiaux) m.CalculerGrandeurs();
    return liste;
}

// Aluminium with another atomic number: the Z dependence of per-atom cross sections.
inline CElement ElementZ(double Z) {
    CElement e = *TableRemplie().GetElement(13);
    e.numeroAtomique = Z;
    return e;
}

inline CMobile MobileTest(CParticule* p, CMateriau* m, double T, Vecteur d = Vecteur(0, 0, 1)) {
    CMobile mobile;
    mobile.particule = p;
    mobile.materiau = m;
    mobile.indiceMateriau = 0;
    mobile.energieCinetique = T;
    mobile.direction = d;
    mobile.position = CDPoint(0, 0, 0);
    mobile.generation = 1;
    return mobile;
}

// Energy after a true length t from E under the stopping power of the table (MeV/mm), by
// fourth-order Runge-Kutta in 4000 sub-steps: sens -1 loses the energy (forward), +1 gains it
// (adjoint). Independent of the range and inverse-range tables.
inline double EnergieApresParcours(const CTableMC& perte, double E, double t, double sens = -1.0) {
    bool hors = false;
    auto S = [&](double e) { return sens * perte.Valeur(e, hors); };
    const int n = 4000;
    const double h = t / n;
    for (int k = 0; k < n; ++k) {
        const double k1 = S(E), k2 = S(E + 0.5 * h * k1), k3 = S(E + 0.5 * h * k2),
                     k4 = S(E + h * k3);
        E += h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    }
    return E;
}

// Reference table of a fixture: lines "material energy value" after '#' comments.
struct PointReference {
    std::string materiau;
    double energie;
    double valeur;
};
std::vector<PointReference> LireReferences(const std::string& fichier);
