// Lookups of the Monte Carlo physics tables and sampling of knock-on electrons: the floor of
// the transport's step rate.

#include <cmath>
#include <random>

#include <benchmark/benchmark.h>

#include "mc_physics/models/CModeleElectronIonisation.h"
#include "mc_physics/tables/CTableMC.h"
#include "mc_base/CMobile.h"
#include "model/CListeMateriaux.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableParticules.h"

namespace {

// Times table lookups, energy sampling, table building, loss fluctuations, uniform draws and
// interaction lengths. Small wrappers choose a case and pass it to a shared routine, which
// prepares particles, materials and tables before the timed loop. Processes and models receive
// plain pointers to these local objects, which must therefore outlive the loop. Results are summed
// and handed to DoNotOptimize so that the compiler cannot drop the work.
std::vector<double> Energies() {
    std::mt19937 g(3);
    // Drawing the logarithm uniformly gives each of the twelve decades the same weight; a uniform
    // draw of the energy itself would put about 90 % of the points in the last one. The fixed seed
    // repeats the same energies in both lookup benchmarks.
    std::uniform_real_distribution<double> u(std::log(1e-3), std::log(1e9));
    std::vector<double> e(4096);
    for (double& x : e) x = std::exp(u(g));
    return e;
}

void Recherche(benchmark::State& etat, bool grilleLog) {
    CTableMC t;
    t.InitialiserGrilleLog(200, 1e-3, 1e9);
    // Node i holds i + 1. The node count is read back from the table rather than assumed.
    for (int i = 0; i < t.GetDimension(); ++i) t.SetValeur(i, 1.0 + i);
    // The second case copies the same nodes and values point by point into a table that never went
    // through InitialiserGrilleLog, so the two timings differ by the kind of grid and not by its
    // contents.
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
        // The mask wraps the index without a division: 4095 stays 4095 and 4096 becomes 0. It
        // works because the energy count, 4096, is a power of two; changing that size means
        // changing the mask.
        somme += t.Valeur(e[i++ & 4095], hors);
    }
    benchmark::DoNotOptimize(somme);
    etat.counters["lookups/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}

void BM_ValeurGrilleLog10(benchmark::State& etat) { Recherche(etat, true); }
void BM_ValeurGrilleQuelconque(benchmark::State& etat) { Recherche(etat, false); }

void BM_DeltaElectron1MeVAluminium(benchmark::State& etat) {
    static CTableElements elements;
    // The comma expression runs Remplir during static initialisation, hence once, however often
    // the library calls this function to settle its iteration count.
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
    etat.counters["samples/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ValeurGrilleLog10);
BENCHMARK(BM_ValeurGrilleQuelconque);
BENCHMARK(BM_DeltaElectron1MeVAluminium);

// ---------------------------------------------------------------- process tables, fluctuations

#include <CLHEP/Random/JamesRandom.h>

#include "mc_base/GenerateursThreads.h"
#include "mc_physics/processes/CElectronIonisation.h"
#include "mc_physics/models/CFluctuations.h"
#include "bench/MateriauxBanc.h"
#include "foundation/CDVecteur.h"

namespace {

void BM_TablesIonisationElectron(benchmark::State& etat) {
    CTableParticules particules;
    particules.Remplir();
    CListeMateriaux liste = ListeBanc(int(etat.range(0)));
    CDVecteur coupures;
    // One cut per material, in the order of the list's indices.
    for (int i = 0; i < liste.GetTaille(); ++i) coupures.Ajouter(0.01);
    for (auto _ : etat) {
        // The process is created inside the loop, so each iteration builds tables on a new object,
        // and its construction and destruction are timed too.
        CElectronIonisation p;
        p.tableParticules = &particules;
        p.listeMateriaux = &liste;
        p.coupuresElectron = &coupures;
        benchmark::DoNotOptimize(p.ConstruireTables(&particules.electron));
    }
}

void Fluctuer(benchmark::State& etat, int regime) {
    CTableParticules particules;
    particules.Remplir();
    CListeMateriaux liste = ListeBanc(3);
    CMateriau* m = liste.GetMateriau(1);
    CFluctuations f;
    double s = 0;
    for (auto _ : etat) {
        // The regime is constant over the loop, so one of the three tests holds at each iteration;
        // the other two add the same small cost to every case.
        if (regime == 0)
            s += f.CalculFluctuations(&particules.electron, m, 1.0, 0.01, 0.1, 0.02);  // Urban
        if (regime == 1)
            s += f.CalculFluctuations(&particules.proton, m, 100.0, 0.2, 10.0, 7.0);  // Gaussian
        if (regime == 2)
            s += f.CalculFluctuationsIon(&particules.proton, m, 5.0, 0.01, 0.1, 0.5);  // slow ion
    }
    benchmark::DoNotOptimize(s);
    etat.counters["samples/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}
// Uniform draws: the thread's engine held by the caller, looked up per draw, and CLHEP's engine
// of the same sequence.
void BM_TirageMoteurThread(benchmark::State& etat) {
    InitialiserGenerateurThread(7);
    // Fetched after the seeding and once for the whole loop, which leaves the per-thread lookup
    // out of this timing; the next benchmark pays it at each draw.
    CMoteurJames* g = GetGenerateurThread();
    double s = 0;
    for (auto _ : etat) s += TirageUniforme(g);
    benchmark::DoNotOptimize(s);
    etat.counters["draws/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}
void BM_TirageUniformeThread(benchmark::State& etat) {
    InitialiserGenerateurThread(7);
    double s = 0;
    for (auto _ : etat) s += TirageUniforme();
    benchmark::DoNotOptimize(s);
    etat.counters["draws/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}
void BM_TirageHepJamesRandom(benchmark::State& etat) {
    // Same seed, 7, as the two benchmarks above.
    CLHEP::HepJamesRandom g(7);
    double s = 0;
    for (auto _ : etat) s += g.flat();
    benchmark::DoNotOptimize(s);
    etat.counters["draws/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}

void BM_FluctuationsUrban(benchmark::State& e) { Fluctuer(e, 0); }
void BM_FluctuationsGauss(benchmark::State& e) { Fluctuer(e, 1); }
void BM_FluctuationsIonLent(benchmark::State& e) { Fluctuer(e, 2); }

// Proposals of the integral method: steps that keep the cross section (energy above the
// recomputation energy) and steps that recompute it (after each reset, at energies that change
// from call to call, so that no kept value answers).
void Longueurs(benchmark::State& etat, bool recalcul) {
    CTableParticules particules;
    particules.Remplir();
    CListeMateriaux liste = ListeBanc(2);
    CDVecteur coupures;
    for (int i = 0; i < liste.GetTaille(); ++i) coupures.Ajouter(0.01);
    CElectronIonisation p;
    p.tableParticules = &particules;
    p.listeMateriaux = &liste;
    p.coupuresElectron = &coupures;
    p.ConstruireTables(&particules.electron);
    // In the kept case this is the single reset, so later calls can reuse what the first one left.
    p.ReinitialiserPas();
    double s = 0;
    int n = 0;
    for (auto _ : etat) {
        double E = 1.0;
        if (recalcul) {
            p.ReinitialiserPas();
            // The counter is incremented before the test: the first call uses 1.0, the second 0.9,
            // the third 1.0 again. Two successive calls never share an energy.
            E = (++n & 1) ? 1.0 : 0.9;
        }
        // The last argument is true in the kept case, where the energy also stays at 1.0.
        s += p.LongueurInteraction(E, 1, 0.01, !recalcul);
    }
    benchmark::DoNotOptimize(s);
    etat.counters["calls/s"] =
        benchmark::Counter(double(etat.iterations()), benchmark::Counter::kIsRate);
}
void BM_LongueurInteractionGardee(benchmark::State& e) { Longueurs(e, false); }
void BM_LongueurInteractionRecalculee(benchmark::State& e) { Longueurs(e, true); }

}  // namespace

// Runs twice, with 3 and then 30 passed to ListeBanc, to show how the building time grows with the
// material list.
BENCHMARK(BM_TablesIonisationElectron)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TirageMoteurThread);
BENCHMARK(BM_TirageUniformeThread);
BENCHMARK(BM_TirageHepJamesRandom);
BENCHMARK(BM_FluctuationsUrban);
BENCHMARK(BM_FluctuationsGauss);
BENCHMARK(BM_FluctuationsIonLent);
BENCHMARK(BM_LongueurInteractionGardee);
BENCHMARK(BM_LongueurInteractionRecalculee);
