// Forward process sets: the table building of each set for 3 and 30 materials, and the step
// rate of the test stepping loop for 1 MeV electrons, 1 MeV photons and 100 MeV protons in water.

#include <memory>

#include <benchmark/benchmark.h>

#include "bench/MilieuxProcessus.h"
#include "mc_physics/tests/BoucleTransport.h"
#include "mc_base/GenerateursThreads.h"

namespace {

// Times the building of the process tables, then the stepping that uses them. The table benchmarks
// create a new process set in each iteration, point it at materials and cuts made before the loop,
// and build its tables. The step benchmarks go through Pas, which keeps one static set per
// particle family and builds their tables once for the whole program. A set must have its pointers
// assigned before ConstruireTables is called, and the materials must outlive it, since it holds
// only their addresses.
template <class Jeu>
void PreparerLepton(Jeu& jeu, Milieux& m) {
    jeu.tableParticules = &Particules();
    jeu.listeMateriaux = &m.liste;
    jeu.coupuresElectron = jeu.coupuresPhoton = &m.coupures;
}

void BM_TablesElectrons(benchmark::State& etat) {
    Milieux m(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        // A new set each time, so no iteration starts from tables already built. Its allocation
        // and release are part of the measured time.
        auto jeu = std::make_unique<CProcessusPhysiquesElectronDirect>();
        PreparerLepton(*jeu, m);
        benchmark::DoNotOptimize(jeu->ConstruireTables());
    }
}

void BM_TablesPositrons(benchmark::State& etat) {
    Milieux m(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        auto jeu = std::make_unique<CProcessusPhysiquesPositronDirect>();
        PreparerLepton(*jeu, m);
        // PreparerLepton sets only the electron and photon cuts; the positron set takes this third
        // one, from the same table.
        jeu->coupuresPositron = &m.coupures;
        benchmark::DoNotOptimize(jeu->ConstruireTables());
    }
}

void BM_TablesPhotons(benchmark::State& etat) {
    Milieux m(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        auto jeu = std::make_unique<CProcessusPhysiquesPhotonDirect>();
        jeu->tableParticules = &Particules();
        jeu->listeMateriaux = &m.liste;
        benchmark::DoNotOptimize(jeu->ConstruireTables());
    }
}

void BM_TablesProtons(benchmark::State& etat) {
    Milieux m(static_cast<int>(etat.range(0)));
    for (auto _ : etat) {
        auto jeu = std::make_unique<CProcessusPhysiquesHadronDirect>();
        jeu->tableParticules = &Particules();
        jeu->listeMateriaux = &m.liste;
        jeu->particule = &Particules().proton;
        // 2212 is the standard particle code of the proton; it has to agree with the particle
        // pointer set above.
        jeu->codeParticule = 2212;
        jeu->coupuresElectron = jeu->coupuresProton = &m.coupures;
        benchmark::DoNotOptimize(jeu->ConstruireTables());
    }
}

// Steps per second of histories of the particle in water (index 1), secondaries followed.
void Pas(benchmark::State& etat, CParticule* type, double E) {
    // Declared before the sets that point into it: statics are destroyed in reverse order, so the
    // materials go last.
    static Milieux m(1);
    static CProcessusPhysiquesElectronDirect electrons;
    static CProcessusPhysiquesPositronDirect positrons;
    static CProcessusPhysiquesPhotonDirect photons;
    static CProcessusPhysiquesHadronDirect protons;
    // Runs once, at the first call, and the result is remembered. The && chain stops at the first
    // set that fails, and each later call then reports the same error.
    static const bool construit = [] {
        PreparerLepton(electrons, m);
        PreparerLepton(positrons, m);
        positrons.coupuresPositron = &m.coupures;
        photons.tableParticules = &Particules();
        photons.listeMateriaux = &m.liste;
        protons.tableParticules = &Particules();
        protons.listeMateriaux = &m.liste;
        protons.particule = &Particules().proton;
        protons.codeParticule = 2212;
        protons.coupuresElectron = protons.coupuresProton = &m.coupures;
        return electrons.ConstruireTables() && positrons.ConstruireTables() &&
               photons.ConstruireTables() && protons.ConstruireTables();
    }();
    if (!construit) {
        etat.SkipWithError("tables not built");
        return;
    }
    // The fixed seed restarts the random sequence at each call, so runs with equal iteration
    // counts can be compared.
    InitialiserGenerateurThread(5);
    BoucleTransport boucle;
    boucle.particules = &Particules();
    boucle.materiau = &m.liste.materiaux[1];
    // Must match the element of the list whose address is taken just above.
    boucle.indiceMateriau = 1;
    // All the sets are supplied whatever the primary is, because a photon can release electrons
    // and positrons, which emit photons in turn.
    boucle.electrons = &electrons;
    boucle.positrons = &positrons;
    boucle.photons = &photons;
    boucle.hadrons = &protons;
    double pas = 0;
    // One history per iteration. Histories differ in their number of steps, so the steps are
    // summed and the rate is given in steps.
    for (auto _ : etat) pas += boucle.Histoire(type, E).etapes;
    etat.counters["steps/s"] = benchmark::Counter(pas, benchmark::Counter::kIsRate);
}

void BM_PasElectron1MeVEau(benchmark::State& etat) { Pas(etat, &Particules().electron, 1.0); }
void BM_PasPhoton1MeVEau(benchmark::State& etat) { Pas(etat, &Particules().photon, 1.0); }
void BM_PasProton100MeVEau(benchmark::State& etat) { Pas(etat, &Particules().proton, 100.0); }

}  // namespace

BENCHMARK(BM_TablesElectrons)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesPositrons)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesPhotons)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TablesProtons)->Arg(3)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasElectron1MeVEau);
BENCHMARK(BM_PasPhoton1MeVEau);
BENCHMARK(BM_PasProton100MeVEau);
