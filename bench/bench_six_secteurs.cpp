// The six-sector run per detector (60 x 120 minimum-path directions, the six-face grouping and
// the files) on the sector benchmarks' models: a shell, and a thousand mixed elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "ModeleSecteurs.h"
#include "dose/CCourbeDose.h"
#include "dose/SixSecteurs.h"

namespace {

// Times complete six-sector runs on two models with one shared dose curve. Each benchmark passes
// its model to Lancer, which prepares the run's parameters, launches it and reports an error if it
// did not finish. Preparing the parameters is part of the measured time.
CCourbeDose Exponentielle() {
    std::vector<double> t, d;
    for (int i = 0; i <= 120; ++i) {
        t.push_back(i * 0.5);
        // This is 100 exp(-t / 5) for t from 0 to 60: at i = 10, t is 5 and the value about 36.8.
        d.push_back(100.0 * std::exp(-i * 0.5 / 5.0));
    }
    CCourbeDose c;
    c.AjouterCourbe(t, d);
    return c;
}

void Lancer(benchmark::State& state, banc_secteurs::ModeleSecteurs& m) {
    // Static, because each run keeps a pointer to the curve.
    static const CCourbeDose courbe = Exponentielle();
    for (auto _ : state) {
        RunSixSecteurs run;
        run.secteurs = m.Parametres(60, 120, CDPoint(1, 2, 3));
        run.courbe = &courbe;
        run.selection = {1};
        run.dossierModele = m.dossier;
        run.nomModele = "bench";
        run.fichierResultats = m.dossier + "/SixSectorsResults.dat";
        const ResultatSixSecteurs r = LancerSixSecteurs(run);
        if (!r.termine) state.SkipWithError("the six-sector run did not finish");
    }
    // Counts 7,200 directions per iteration.
    state.SetItemsProcessed(state.iterations() * 60 * 120);
}

void BM_SixSecteursSphere(benchmark::State& state) { Lancer(state, banc_secteurs::Sphere()); }
BENCHMARK(BM_SixSecteursSphere)->Unit(benchmark::kMillisecond);

void BM_SixSecteursMilleElements(benchmark::State& state) {
    Lancer(state, banc_secteurs::MilleElements());
}
BENCHMARK(BM_SixSecteursMilleElements)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
