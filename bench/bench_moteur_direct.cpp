// Forward engine: histories per second of 1 MeV electrons and 1 MeV protons in a pencil beam
// into a 10 mm aluminium slab (default cuts) on one thread, and the driver's parallel
// efficiency rate(N) / (N x rate(1)) at N = 1, 2, 4 and 8 with B = 8N batches, with the
// resident memory the run added. Histories per second per thread of 1 MeV electrons into
// 10 mm of aluminium and of 100 MeV protons into 100 mm of water at the default cuts and at
// 1 mm, and the peak memory of a run with 1, 100 and 1000 sensitive volumes, with the bytes its
// navigation grid holds and their estimate.

#include <omp.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/PicMemoire.h"
#include "mc_runs/drivers/CMonteCarloMT.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/engine/tests/OutilsMoteur.h"

namespace {

using namespace moteur;

CParticule* Type(int code) { return code == 11 ? &Particules().electron : &Particules().proton; }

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

// Histories per second of the engine's calculation, P primaries a turn, on this thread.
void MesurerHistoires(benchmark::State& state, CMonteCarlo& mc, int64_t P) {
    if (!Preparer(mc)) {
        state.SkipWithError("tables");
        return;
    }
    CCalculPrevu& c = mc.calculs[0];
    c.nombrePrimaires = P;
    InitialiserGenerateurThread(5);
    int64_t n = 0;
    for (auto _ : state) {
        mc.SimulerCalculMonoEnergie(c, false, false);
        n += c.nombrePrimaires;
    }
    state.counters["histories/s"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsRate);
}

void BM_HistoiresParThread(benchmark::State& state) {
    Banc banc(static_cast<int>(state.range(0)));
    MesurerHistoires(state, *banc.mc, 50);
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

// A beam into a slab, the cuts the default ones or ranges of 1 mm.
struct BancCoupure {
    Modele modele;
    std::unique_ptr<CMonteCarlo> mc;
    BancCoupure(int code, bool coupureMillimetre) {
        CComposant* dalle = nullptr;
        if (code == 11) {
            dalle = modele.Dalle(0, 10, ALUMINIUM, "dalle", 200);
        } else {
            // Water as material 5 of the list.
            CMateriau eau = Materiau("eau", 1.0, {{1, 0.111894}, {8, 0.888106}}, 101);
            eau.numero = 5;
            modele.materiaux.Ajouter(eau);
            dalle = modele.Dalle(0, 100, 5, "eau", 400);
            dalle->GetEnfant(0)->densite = 1.0;
        }
        modele.Finir();
        mc = Moteur(modele, Type(code), {dalle});
        mc->garderBilans = false;
        if (coupureMillimetre) {
            mc->transport.modeCoupure = CMonteCarlo::COUPURE_PARCOURS;
            mc->transport.coupureElectron = mc->transport.coupureGamma =
                mc->transport.coupurePositron = mc->transport.coupureProton = 1000;
        }
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), code == 11 ? 1.0 : 100.0);
    }
};

void BM_HistoiresCoupures(benchmark::State& state) {
    BancCoupure banc(static_cast<int>(state.range(0)), state.range(1) != 0);
    MesurerHistoires(state, *banc.mc, state.range(0) == 11 ? 50 : 10);
}
// (particle, cuts of 1 mm)
BENCHMARK(BM_HistoiresCoupures)->ArgsProduct({{11, 2212}, {0, 1}})->Unit(benchmark::kMillisecond);

// Peak memory of a run of 1 MeV electrons through V slabs of 0.1 mm, each a sensitive volume, on
// N threads.
void BM_MemoireVolumes(benchmark::State& state) {
    const int V = static_cast<int>(state.range(0));
    const int N = static_cast<int>(state.range(1));
    const std::string chemin = "/tmp/vostrel_bench_volumes.dat";
    long memoire = 0;
    double grille = 0, estimation = 0;
    for (auto _ : state) {
        Modele modele;
        std::vector<CComposant*> volumes;
        for (int i = 0; i < V; ++i)
            volumes.push_back(modele.Dalle(0.1 * i, 0.1, ALUMINIUM, "v" + std::to_string(i), 50));
        modele.Finir();
        grille = static_cast<double>(modele.grille.GetOctets()) / 1024.0;
        estimation = static_cast<double>(modele.grille.GetMemoire()) / 1024.0;
        auto mc = Moteur(modele, &Particules().electron, volumes);
        mc->garderBilans = false;
        Faisceau(*mc, CDPoint(0, 0, -1), Vecteur(0, 0, 1), 1.0);
        CMonteCarloMT pilote;
        const long avant = PicMemoire();
        if (!ExecuterDirect(pilote, std::move(mc), N, 4, 25, chemin)) {
            state.SkipWithError(pilote.GetErreur().c_str());
            return;
        }
        memoire = PicMemoire() - avant;
    }
    state.counters["peak added kB"] = static_cast<double>(memoire);
    state.counters["peak kB"] = static_cast<double>(PicMemoire());
    state.counters["grid held kB"] = grille;
    state.counters["grid estimate kB"] = estimation;
    std::remove(chemin.c_str());
}
BENCHMARK(BM_MemoireVolumes)
    ->ArgsProduct({{1, 100, 1000}, {1, 4, 8}})
    ->ArgNames({"volumes", "threads"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
