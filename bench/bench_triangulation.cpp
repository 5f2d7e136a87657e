// Ear clipping of the SYSBAS facets: a 2,000-point comb (the worst case of the ear search,
// every tooth a reflex run) and a 5,000-point convex contour.

#include <benchmark/benchmark.h>

#include "exchange/sysbas/Triangulation.h"
#include "exchange/tests/PolygonesTest.h"

namespace {

void Trianguler(benchmark::State& etat, const std::vector<CDPoint>& contour) {
    std::vector<int> indices;
    for (auto _ : etat) {
        indices.clear();
        if (!TriangulerIndices(contour, indices)) {
            etat.SkipWithError("the contour gave no complete triangulation");
            return;
        }
        benchmark::DoNotOptimize(indices.data());
    }
    etat.counters["triangles"] = benchmark::Counter(double(indices.size() / 3));
}

void BM_TriangulerPeigne2000(benchmark::State& etat) { Trianguler(etat, polygones::Peigne(499)); }
void BM_TriangulerConvexe5000(benchmark::State& etat) {
    Trianguler(etat, polygones::Convexe(5000));
}

}  // namespace

BENCHMARK(BM_TriangulerPeigne2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriangulerConvexe5000)->Unit(benchmark::kMillisecond);
