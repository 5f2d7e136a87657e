// Sector post-processing on one detector's 200 x 200 block: the mapping box at N = 256 (cells
// and the quads to draw), one apply of the display with rays and sphere facets, and the
// percentage search (one sort; the repeated scan would grow with the square of the count).

#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "dose/CSecteurData.h"
#include "dose/CSecteurMappingBox.h"
#include "dose/PostTraitementSecteurs.h"

namespace {

CSecteurData Bloc200() {
    CSecteurData d;
    d.nTheta = d.nPhi = 200;
    d.pasCosinus = 2.0 / 200;
    d.pasAzimut = 2 * M_PI / 200;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j)
            d.AjouterSecteur(std::acos(1 - (i + 0.5) / 100), (j + 0.5) * M_PI / 100,
                             1 + std::fmod(i * 0.37 + j * 0.11, 20.0));
    return d;
}

CCourbeDose Courbe() {
    std::vector<double> t, dose;
    for (int i = 0; i <= 60; ++i) {
        t.push_back(i);
        dose.push_back(100 * std::exp(-i / 5.0));
    }
    CCourbeDose c;
    c.AjouterCourbe(t, dose);
    return c;
}

void BM_CarteSecteurs256(benchmark::State& state) {
    static const int detecteur = 0;
    const CSecteurData d = Bloc200();
    for (auto _ : state) {
        CSecteurMappingBox m;
        m.detecteur = &detecteur;
        m.data = d;
        m.resolution = 256;
        m.borneSup = 21;
        benchmark::DoNotOptimize(m.Calculer());
        benchmark::DoNotOptimize(m.Cellules().size());
    }
}
BENCHMARK(BM_CarteSecteurs256)->Unit(benchmark::kMillisecond);

void BM_AffichageSecteurs200(benchmark::State& state) {
    const CSecteurData d = Bloc200();
    const CCourbeDose c = Courbe();
    CourbesSecteurs courbes;
    courbes.totale = &c;
    OptionsSelectionSecteurs o;
    o.borneSup = 10;
    o.sphere = true;
    o.courbes = &courbes;
    SelectionSecteurs a;
    for (auto _ : state) {
        CalculerAffichageSecteurs(d, o, a);
        benchmark::DoNotOptimize(DoseTotaleSecteurs(d, courbes));
        benchmark::DoNotOptimize(a.facettes.size());
    }
}
BENCHMARK(BM_AffichageSecteurs200)->Unit(benchmark::kMillisecond);

void BM_SeuilPourcentage200(benchmark::State& state) {
    const CSecteurData d = Bloc200();
    const CCourbeDose c = Courbe();
    CourbesSecteurs courbes;
    courbes.totale = &c;
    const double total = DoseTotaleSecteurs(d, courbes);
    for (auto _ : state)
        benchmark::DoNotOptimize(ChercherSeuilPourcentage(d, c, total, 80).borneSup);
}
BENCHMARK(BM_SeuilPourcentage200)->Unit(benchmark::kMillisecond);

}  // namespace
