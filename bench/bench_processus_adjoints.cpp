// The physics list: the forward table building of an electron run and of a proton run for 3 and
// 30 materials, serial and with the sections on 3 threads; the adjoint table building for
// Emax = 10 and 100 MeV (the cumulative tables dominate); the total when 1, 4 and 8 threads each
// build their own list, with the heap each list holds; the adjoint steps per second of the
// stepping loop in water.

#include <malloc.h>
#include <omp.h>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/MilieuxProcessus.h"
#include "mc_physics/processes/CProcessusPhysiquesAdjoints.h"
#include "mc_physics/tests/BoucleTransport.h"
#include "mc_base/GenerateursThreads.h"

namespace {

std::unique_ptr<CProcessusPhysiques> ListeAdjointe(Milieux& m) {
    auto l = std::make_unique<CProcessusPhysiques>();
    l->methode = 200;
    l->particule = &Particules().electron;
    l->tableParticules = &Particules();
    l->listeMateriaux = &m.liste;
    l->coupuresElectron = l->coupuresPhoton = l->coupuresPositron = l->coupuresProton = &m.coupures;
    return l;
}

std::unique_ptr<CProcessusPhysiques> ListeDirecte(Milieux& m, CParticule* p) {
    auto l = std::make_unique<CProcessusPhysiques>();
    l->particule = p;
    l->tableParticules = &Particules();
    l->listeMateriaux = &m.liste;
    l->coupuresElectron = l->coupuresPhoton = l->coupuresPositron = l->coupuresProton = &m.coupures;
    return l;
}

// Forward tables of a run of the particle: arguments materials, threads of the sections.
void TablesDirectes(benchmark::State& etat, CParticule* p) {
    Milieux m(static_cast<int>(etat.range(0)));
    const int threads = static_cast<int>(etat.range(1));
    for (auto _ : etat) {
        auto l = ListeDirecte(m, p);
        const int avant = omp_get_max_threads();
        omp_set_num_threads(threads);
        const bool ok = l->ConstruireTables();
        omp_set_num_threads(avant);
        if (!ok) {
            etat.SkipWithError("forward tables not built");
            return;
        }
    }
}
void BM_TablesDirectesElectrons(benchmark::State& etat) {
    TablesDirectes(etat, &Particules().electron);
}
void BM_TablesDirectesProtons(benchmark::State& etat) {
    TablesDirectes(etat, &Particules().proton);
}

// Electrons and photons over three materials up to Emax (MeV, the argument).
void BM_TablesAdjointes(benchmark::State& etat) {
    Milieux m(3);
    for (auto _ : etat) {
        auto l = ListeAdjointe(m);
        if (!l->ConstruireTablesAdjointes(1e-3, static_cast<double>(etat.range(0)), true, true)) {
            etat.SkipWithError("adjoint tables not built");
            return;
        }
    }
}

// Each of N threads builds its own 10 MeV list, as the engines of a run do; the counter gives
// the heap held by one list.
void BM_ListesAdjointesParThread(benchmark::State& etat) {
    const int n = static_cast<int>(etat.range(0));
    Milieux m(3);
    double octets = 0;
    for (auto _ : etat) {
        std::vector<std::unique_ptr<CProcessusPhysiques>> listes(n);
        const std::size_t avant = mallinfo2().uordblks;
        bool ok = true;
#pragma omp parallel for num_threads(n) reduction(&& : ok)
        for (int i = 0; i < n; ++i) {
            listes[i] = ListeAdjointe(m);
            ok = listes[i]->ConstruireTablesAdjointes(1e-3, 10, true, true) && ok;
        }
        octets = static_cast<double>(mallinfo2().uordblks - avant) / n;
        if (!ok) {
            etat.SkipWithError("adjoint tables not built");
            return;
        }
    }
    etat.counters["bytes/list"] = octets;
}

void PasAdjoints(benchmark::State& etat, CParticule* type, double E) {
    static Milieux m(1);
    static std::unique_ptr<CProcessusPhysiques> l = ListeAdjointe(m);
    static const bool construit = l->ConstruireTablesAdjointes(1e-3, 10, true, true);
    if (!construit) {
        etat.SkipWithError("adjoint tables not built");
        return;
    }
    InitialiserGenerateurThread(5);
    BoucleAdjointe boucle;
    boucle.liste = l.get();
    boucle.materiau = &m.liste.materiaux[1];
    boucle.indiceMateriau = 1;
    boucle.energieMax = 10;
    double pas = 0;
    for (auto _ : etat) pas += boucle.Histoire(type, E).etapes;
    etat.counters["steps/s"] = benchmark::Counter(pas, benchmark::Counter::kIsRate);
}

void BM_PasAdjointsElectron10keVEau(benchmark::State& etat) {
    PasAdjoints(etat, &Particules().electron, 0.01);
}
void BM_PasAdjointsPhoton50keVEau(benchmark::State& etat) {
    PasAdjoints(etat, &Particules().photon, 0.05);
}

}  // namespace

BENCHMARK(BM_TablesDirectesElectrons)
    ->Args({3, 1})
    ->Args({3, 3})
    ->Args({30, 1})
    ->Args({30, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TablesDirectesProtons)
    ->Args({3, 1})
    ->Args({3, 3})
    ->Args({30, 1})
    ->Args({30, 3})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_TablesAdjointes)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListesAdjointesParThread)
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PasAdjointsElectron10keVEau);
BENCHMARK(BM_PasAdjointsPhoton50keVEau);
