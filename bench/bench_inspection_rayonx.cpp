// X-ray inspection run: a board of ten silicon dies under the focal spot, one exposure step at
// 60, 100 and 160 kV, 1000 histories per die; the seconds per component and step and the
// photon histories per second of the single-thread run (the report written each time).

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "analyses/xray_inspection/ExpositionCartes.h"
#include "analyses/xray_inspection/tests/CarteEssai.h"
#include "foundation/CChronometre.h"

namespace {

void BM_InspectionRayonX(benchmark::State& state) {
    const double tension = static_cast<double>(state.range(0));
    CarteRayonX carte;
    CAnalyseRayonX a;
    a.document = &carte.doc;
    const std::string dossier = (std::filesystem::temp_directory_path() /
                                 ("vostrel_bench_rx_" + std::to_string(::getpid())))
                                    .string();
    std::filesystem::create_directories(dossier);
    a.cheminModele = dossier + "/board.ray";
    a.dossierTemporaire = dossier;
    for (int i = 0; i < 10; ++i) {
        CComposantSensible k;
        k.nom = "U" + std::to_string(i + 1);
        k.noeud = carte.Boite(k.nom, CarteRayonX::SILICIUM, {-45.0 + 10 * i, 0, 0.25}, {5, 5, 0.5});
        k.doseConception = 10;
        a.composants.push_back(k);
    }
    CEtapeRayonX e;
    e.distance = 100;
    e.tension = tension;
    e.intensite = 500;
    e.duree = 10;
    a.AjouterEtape(e, -1);
    a.nombreHistoires = 1000;
    std::string message;
    if (!a.PreparerLancement(message)) {
        state.SkipWithError(message.c_str());
        return;
    }
    VSuiviRayonX suivi;
    std::atomic<bool> arret{false};
    double secondes = 0;
    int64_t runs = 0;
    for (auto _ : state) {
        CChronometre chrono;
        if (!a.Lancer(suivi, arret)) {
            state.SkipWithError("run failed");
            break;
        }
        secondes += chrono.GetTempsEcoule();
        ++runs;
    }
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
    if (runs == 0) return;
    const double parRun = secondes / static_cast<double>(runs);
    state.counters["s_par_composant_etape"] = parRun / 10.0;
    state.counters["histoires_par_s"] = 10.0 * a.nombreHistoires / parRun;
}

}  // namespace

BENCHMARK(BM_InspectionRayonX)
    ->Arg(60)
    ->Arg(100)
    ->Arg(160)
    ->Unit(benchmark::kSecond)
    ->Iterations(2);
