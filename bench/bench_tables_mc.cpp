// Lookups of the Monte Carlo physics tables and sampling of knock-on electrons: the floor of
// the transport's step rate.

#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "mc_physics/CModeleElectronIonisation.h"
#include "mc_physics/CTableMC.h"
#include "mc_runs/base/CMobile.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableParticules.h"

namespace {

std::vector<double> Energies() {
    std::mt19937 g(3);
    std::uniform_real_distribution<double> u(std::log(1e-3), std::log(1e9));
    std::vector<double> e(4096);
    for (double& x : e) x = std::exp(u(g));
    return e;
}

void Recherche(benchmark::State& etat, bool grilleLog) {
    CTableMC t;
    t.InitialiserGrilleLog(200, 1e-3, 1e9);
    for (int i = 0; i < t.GetDimension(); ++i) t.SetValeur(i, 1.0 + i);
    if (!grilleLog) {
        CTableMC a;
        for (int i = 0; i < t.GetDimension(); ++i) a.AjouterPoint(t.GetEnergie(i), t.GetValeur(i));
        t = a;
    }
    const std::vector<double> e = Energies();
    size_t i = 0;
    double somme = 0;
    bool hors;
    for (auto _ : etat) {
        somme += t.Valeur(e[i++ & 4095], hors);
    }
    benchmark::DoNotOptimize(somme);
    etat.counters["lookups/s"] = benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}

void BM_ValeurGrilleLog10(benchmark::State& etat) { Recherche(etat, true); }
void BM_ValeurGrilleQuelconque(benchmark::State& etat) { Recherche(etat, false); }

void BM_DeltaElectron1MeVAluminium(benchmark::State& etat) {
    static CTableElements elements;
    static const bool rempli = (elements.Remplir(), true);
    (void)rempli;
    CTableParticules particules;
    particules.Remplir();
    CListeMateriaux liste;
    liste.tableElements = &elements;
    CMateriau al;
    al.nom = "Al";
    al.densite = 2.699;
    al.listeZ = {13};
    al.fractionsMassiques = {1.0};
    liste.Ajouter(al);
    CModeleElectronIonisation m;
    m.tableParticules = &particules;
    m.listeMateriaux = &liste;
    CMobile e;
    e.particule = &particules.electron;
    e.materiau = liste.GetMateriau(0);
    e.energieCinetique = 1.0;
    e.direction = Vecteur(0, 0, 1);
    double somme = 0;
    for (auto _ : etat) somme += m.TirerEnergieDelta(e, e.materiau, 0.01, 1e30);
    benchmark::DoNotOptimize(somme);
    etat.counters["samples/s"] = benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ValeurGrilleLog10);
BENCHMARK(BM_ValeurGrilleQuelconque);
BENCHMARK(BM_DeltaElectron1MeVAluminium);
