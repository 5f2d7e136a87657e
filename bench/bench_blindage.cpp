// Automatic shielding on a block of 60 x 120 sectors: level steps per second and the plate
// construction on the virtual box.
#include <benchmark/benchmark.h>

#include <cmath>

#include "dose/Blindage.h"
#include "dose/CCourbeDose.h"

namespace {

struct Bloc {
    CSecteurData data;
    CCourbeDose courbe;
    CourbesSecteurs courbes;
    Bloc() {
        data.nTheta = 60;
        data.nPhi = 120;
        data.pasCosinus = 2.0 / 60;
        data.pasAzimut = 2 * M_PI / 120;
        for (int i = 0; i < 60; ++i)
            for (int k = 0; k < 120; ++k)
                data.AjouterSecteur(0, 0, 1.0 + std::fmod(i * 7.3 + k * 3.1, 25.0));
        std::vector<double> t, d;
        for (int i = 0; i <= 400; ++i) {
            t.push_back(i * 0.25);
            d.push_back(1e5 * std::exp(-i * 0.25 / 5.0));
        }
        courbe.AjouterCourbe(t, d);
        courbes.totale = &courbe;
    }
};

void BM_NiveauxBlindageAutomatique(benchmark::State& state) {
    static const Bloc bloc;
    for (auto _ : state) {
        COptimisationBlindage o(bloc.data, bloc.courbes);
        double dose = 0;
        int etapes = 0;
        while (etapes < 50 && o.Etape(dose)) ++etapes;
        benchmark::DoNotOptimize(dose);
        state.counters["niveaux"] = etapes;
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_NiveauxBlindageAutomatique)->Unit(benchmark::kMillisecond);

void BM_PlaquesBlindage(benchmark::State& state) {
    static const Bloc bloc;
    COptimisationBlindage o(bloc.data, bloc.courbes);
    double dose = 0;
    for (int i = 0; i < 200 && o.Etape(dose); ++i) {}
    const BoiteBlindage V{CDPoint(), CDPoint(100, 100, 100)};
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaquesBlindage(bloc.data, o.Ajouts(), CDPoint(1, 2, 3), V, 1.0));
    state.SetItemsProcessed(state.iterations() * 60 * 120);
}
BENCHMARK(BM_PlaquesBlindage)->Unit(benchmark::kMillisecond);

}  // namespace
