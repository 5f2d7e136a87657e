// Adjoint engine: adjoint electron histories per second behind a 2 mm aluminium shell (inner
// radius 20 mm) around a 2 mm ball, exponential spectrum 0.1 to 5 MeV, each with its forward
// direct part, and the driver's parallel efficiency rate(N) / (N x rate(1)) at N = 1, 2, 4
// and 8 with B = 8N batches.

#include <omp.h>

#include <algorithm>
#include <map>

#include <benchmark/benchmark.h>

#include "mc_runs/engine/tests/OutilsAdjoint.h"

namespace {

using namespace moteur;

void BM_AdjointEfficaciteParallele(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    if (N > omp_get_num_procs()) {
        state.SkipWithError("fewer cores");
        return;
    }
    static double debitUnThread = 0;
    double debit = 0;
    for (auto _ : state) {
        BancAdjoint banc;
        CComposant* boule = banc.modele.Sphere(2, CDPoint(0, 0, 0), ALUMINIUM, "boule");
        banc.modele.Sphere(22, CDPoint(0, 0, 0), ALUMINIUM, "coque")->GetEnfant(0)->epaisseur = 2;
        banc.modele.Finir();
        banc.Calcul(&Particules().electron, Exponentiel(11, 0.1, 5, 10), boule, 6);
        banc.Contexte();
        CMonteCarloInverseMT pilote;
        pilote.SetMoteurMaitre(banc.Moteur("bench_ResuRMC.dat"));
        CReglagesRunMCA r;
        r.nombreThreads = N;
        r.nombreLots = 8 * N;
        r.primairesParLot = 100;
        pilote.SetReglages(r);
        if (!pilote.Executer()) {
            state.SkipWithError(pilote.GetErreur().c_str());
            return;
        }
        // Histories of every group, batch loops only: the threads' table building is left out.
        debit = static_cast<double>(pilote.GetHistoires() * 6) / std::max(1e-9, pilote.GetDuree());
    }
    if (N == 1) debitUnThread = debit;
    state.counters["histories/s"] = debit;
    state.counters["histories/s/thread"] = debit / N;
    if (debitUnThread > 0) state.counters["efficiency"] = debit / (N * debitUnThread);
}
BENCHMARK(BM_AdjointEfficaciteParallele)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
