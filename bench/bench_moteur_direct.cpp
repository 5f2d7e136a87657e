// Forward engine: histories per second of 1 MeV electrons and 1 MeV protons in a pencil beam
// into a 10 mm aluminium slab (default cuts) on one thread, and the driver's parallel
// efficiency rate(N) / (N x rate(1)) at N = 1, 2, 4 and 8 with B = 8N batches, with the
// resident memory the run added.

#include <omp.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "mc_runs/CMonteCarloMT.h"
#include "mc_runs/base/GenerateursThreads.h"
#include "mc_runs/tests_moteur/OutilsMoteur.h"

namespace {

using namespace moteur;

CParticule* Type(int code) { return code == 11 ? &Particules().electron : &Particules().proton; }

// Peak resident memory of the process (kB).
long PicMemoire() {
    std::ifstream f("/proc/self/status");
    std::string mot;
    while (f >> mot)
        if (mot == "VmHWM:") {
            long kb = 0;
            f >> kb;
            return kb;
        }
    return 0;
}

struct Banc {
    Modele modele;
    std::unique_ptr<CMonteCarlo> mc;
    explicit Banc(int code) {
        CComposant* dalle = modele.Dalle(0, 10, ALUMINIUM, "dalle", 200);
        modele.Finir();
        mc = Moteur(modele, Type(code), {dalle});
        mc->garderBilans = false;
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
    }
};

void BM_HistoiresParThread(benchmark::State& state) {
    Banc banc(static_cast<int>(state.range(0)));
    if (!Preparer(*banc.mc)) {
        state.SkipWithError("tables");
        return;
    }
    CCalculPrevu& c = banc.mc->calculs[0];
    c.nombrePrimaires = 50;
    InitialiserGenerateurThread(5);
    int64_t n = 0;
    for (auto _ : state) {
        banc.mc->SimulerCalculMonoEnergie(c, false, false);
        n += c.nombrePrimaires;
    }
    state.counters["histories/s"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HistoiresParThread)->Arg(11)->Arg(2212)->Unit(benchmark::kMillisecond);

void BM_EfficaciteParallele(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const int N = static_cast<int>(state.range(1));
    if (N > omp_get_num_procs()) {
        state.SkipWithError("fewer cores");
        return;
    }
    static std::map<int, double> debitUnThread;
    const std::string chemin = "/tmp/vostrel_bench_moteur_" + std::to_string(code) + ".dat";
    double debit = 0;
    long memoire = 0;
    for (auto _ : state) {
        Banc banc(code);
        CMonteCarloMT pilote;
        pilote.SetMoteurMaitre(banc.mc.release());
        CReglagesRunMC r;
        r.nombreThreads = N;
        r.nombreLots = 8 * N;
        r.primairesParLot = code == 11 ? 200 : 100;
        r.fichierResultats = chemin;
        pilote.SetReglages(r);
        const long avant = PicMemoire();
        if (!pilote.Executer()) {
            state.SkipWithError(pilote.GetErreur().c_str());
            return;
        }
        memoire = PicMemoire() - avant;
        // Histories of the batch loops only: the threads' table building is left out.
        debit = static_cast<double>(pilote.GetHistoires()) / std::max(1e-9, pilote.GetDuree());
    }
    if (N == 1) debitUnThread[code] = debit;
    state.counters["histories/s"] = debit;
    state.counters["added kB/thread"] = static_cast<double>(memoire) / N;
    if (debitUnThread.count(code)) state.counters["efficiency"] = debit / (N * debitUnThread[code]);
    std::remove(chemin.c_str());
}
BENCHMARK(BM_EfficaciteParallele)
    ->ArgsProduct({{11, 2212}, {1, 2, 4, 8}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
