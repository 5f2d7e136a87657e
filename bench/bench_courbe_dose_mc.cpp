// Monte Carlo dose-depth curve: one aluminium shell thickness (0.1, 1 and 5 mm) of the
// installation's example electron spectrum, run to the dialog's target of 5 % from 1000
// primaries per energy group, on one thread and on every core side by side; the seconds of the
// thickness (physics tables built apart), the histories per group it took, the error reached
// and the histories per second. The histories and the error are the same on both rows.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/COrvaneDoc.h"
#include "dose/CCalculCourbeDeDose.h"
#include "platform/Interface.h"
#include "foundation/CConfig.h"

namespace {

// Only the failure is kept: the time of the thickness is the computation's own.
struct SuiviBanc : VSuiviCourbeDose {
    void Statut(const std::string&) override {}
    void Message(const std::string& t, int icone) override
    {
        if (icone == MB_ICONEXCLAMATION)
            erreur = t;
    }
    std::string erreur;
};

void BM_CourbeDoseMC(benchmark::State& state)
{
    const double t = static_cast<double>(state.range(0)) / 1000.0;
    const int fils = static_cast<int>(state.range(1));  // 0: every core
    COrvaneDoc doc;
    doc.ConstruireTables();
    const std::string dossier =
        (std::filesystem::temp_directory_path() / ("vostrel_bench_ddc_" + std::to_string(::getpid()))).string();
    std::string duree;
    CCalculCourbeDeDose c;
    c.document = &doc;
    CCalculCourbeDeDose::InitialiserSpectres(c.spectres, duree, CConfig().dossierInstallation);
    c.spectres.actif.fill(false);
    c.spectres.actif[CSpectresEnergies::ELECTRONS_1] = true;
    c.epaisseurs.Vider();
    c.epaisseurs.Ajouter(t);
    c.nombrePrimaires = 1000;
    c.erreurCible = 5;
    c.nombreThreads = fils;
    c.dossierResultats = dossier;
    std::atomic<bool> arret{false};
    SuiviBanc suivi;
    int64_t histoires = 0;
    double secondes = 0;
    for (auto _ : state) {
        if (!c.Calculer(suivi, arret)) {
            state.SkipWithError(suivi.erreur.empty() ? "run failed" : suivi.erreur.c_str());
            break;
        }
        // The sphere source takes the spectrum resampled with two points per interval.
        CSpectreEnergie groupes = c.spectres.spectre[CSpectresEnergies::ELECTRONS_1];
        groupes.Initialisation(2);
        histoires += c.Histoires()[0] * groupes.GetTableIntegralesGroupes().Dimension();
        secondes += c.Secondes()[0];
    }
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
    if (secondes <= 0)
        return;
    // The seconds of every stage; the histories of the last one (the earlier ones it repeats).
    state.counters["s_par_epaisseur"] = secondes / static_cast<double>(state.iterations());
    state.counters["histoires_par_s"] = static_cast<double>(histoires) / secondes;
    state.counters["histoires_par_groupe"] = static_cast<double>(c.Histoires()[0]);
    state.counters["erreur_pourcent"] = c.Erreurs()[0];
}

}  // namespace

BENCHMARK(BM_CourbeDoseMC)
    ->ArgsProduct({{100, 1000, 5000}, {1, 0}})
    ->ArgNames({"um", "fils"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
