// Monte Carlo dose-depth curve: one aluminium shell thickness (0.1, 1 and 5 mm) of the
// installation's example electron spectrum, run to the dialog's target of 5 % from 1000
// primaries per energy group, on one thread and on every core side by side; the seconds of the
// thickness (physics tables built apart), the histories per group it took, the error reached
// and the histories per second. The histories and the error are the same on both rows.
//
// Side by side with Geant4 (BM_CourbeDoseMCGeant4): the curve of the example spectrum at every
// thickness up to 10 mm, each to 5 % or its cap of histories (the curve's default of a million
// primaries per group; 30 million events for Geant4), on every core, and the same with the
// Geant4 peer of dose/tests/geant4/ (cut 1 um); skipped when the configuration found no
// Geant4. The seconds of the whole curve on each side, and per thickness both doses per unit
// fluence (the fluence the curve's source emits, which the peer's draw holds too), their errors,
// histories and seconds, the histories the target would take where the
// cap came first, and the ratio. BM_QueueFreinageGeant4 does the
// same for 1 MeV electrons beyond their range (3, 5 and 10 mm), where the dose is that of the
// bremsstrahlung photons, to 20 % or the caps of histories (the curve's default, 4 million
// events for Geant4).

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/COrvaneDoc.h"
#include "dose/CCalculCourbeDeDose.h"
#include "dose/tests/geant4/TirageSpectre.h"
#include "platform/Interface.h"
#include "foundation/CConfig.h"
#include "mc_runs/engine/CMonteCarlo.h"
#include "mc_runs/sources/CSource.h"
#include "platform/Texte.h"

namespace {

// Only the failure is kept: the time of the thickness is the computation's own.
struct SuiviBanc : VSuiviCourbeDose {
    void Statut(const std::string&) override {}
    void Message(const std::string& t, int icone) override {
        if (icone == MB_ICONEXCLAMATION) erreur = t;
    }
    std::string erreur;
};

void BM_CourbeDoseMC(benchmark::State& state) {
    const double t = static_cast<double>(state.range(0)) / 1000.0;
    const int fils = static_cast<int>(state.range(1));  // 0: every core
    COrvaneDoc doc;
    doc.ConstruireTables();
    const std::string dossier = (std::filesystem::temp_directory_path() /
                                 ("vostrel_bench_ddc_" + std::to_string(::getpid())))
                                    .string();
    CCalculCourbeDeDose c;
    c.document = &doc;
    c.DefinirSpectreElectrons(
        CConfig().dossierInstallation + "Spectres/ExampleTrappedElectrons.dat", 10.0);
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
    if (secondes <= 0) return;
    // The seconds of every stage; the histories of the last one (the earlier ones it repeats).
    state.counters["s_par_epaisseur"] = secondes / static_cast<double>(state.iterations());
    state.counters["histoires_par_s"] = static_cast<double>(histoires) / secondes;
    state.counters["histoires_par_groupe"] = static_cast<double>(c.Histoires()[0]);
    state.counters["erreur_pourcent"] = c.Erreurs()[0];
}

// The fluence the curve's source emits for a spectrum (per cm2, over the mission): the particles
// of its energy groups over its surface, as a sphere source of that spectrum weights them.
double FluenceSource(const CSpectreEnergie& s) {
    CSource source;
    if (!source.DefinirSourceSphere(10.0, CDPoint(), s)) return 0;
    double particules = 0;
    for (int g = 0; g < source.poidsGroupes.Dimension(); ++g)
        particules += source.GetPoidsGroupe(g);
    return particules / source.GetSurfaceSource();
}

// Where the cap came before the target: the histories the target would take, as the error falls
// with their square root.
std::string PourCible(double erreur, double histoires, double cible) {
    if (!(erreur > cible) || !(erreur < 100)) return std::string();
    return Format(" [%.2g for %g %%]", histoires * (erreur / cible) * (erreur / cible), cible);
}

#ifdef VOSTREL_COURBE_GEANT4
// One thickness of the Geant4 peer at a range cut (mm) to the target (%), the events a cap, on
// every core: dose per unit fluence, error, events, seconds of its transport; false when it
// failed.
bool Geant4(const std::string& source, double t, double coupure, double cible, long long cap,
            double& dose, double& erreur, long long& n, double& secondes) {
    std::ostringstream cmd;
    cmd << '"' << VOSTREL_COURBE_GEANT4 << "\" \"" << source << "\" " << t << ' ' << coupure << ' '
        << cap << " 0 1 " << cible << " 2>/dev/null";
    FILE* f = ::popen(cmd.str().c_str(), "r");
    if (!f) return false;
    char ligne[512];
    bool lu = false;
    while (std::fgets(ligne, sizeof ligne, f))
        lu = lu || std::sscanf(ligne, "events %lld rad_cm2 %lf error_pct %lf seconds %lf", &n,
                               &dose, &erreur, &secondes) == 4;
    return ::pclose(f) == 0 && lu;
}
#endif

// The curve of a spectrum file over the thicknesses to the target error on every core, and the
// Geant4 peer's beside it.
void CourbeCoteACote(benchmark::State& state, const std::string& spectre,
                     const std::vector<double>& epaisseurs, double cible, long long capGeant4) {
    COrvaneDoc doc;
    doc.ConstruireTables();
    const std::string dossier = (std::filesystem::temp_directory_path() /
                                 ("vostrel_bench_ddc_g4_" + std::to_string(::getpid())))
                                    .string();
    CCalculCourbeDeDose c;
    c.document = &doc;
    c.DefinirSpectreElectrons(spectre, 1.0);
    c.epaisseurs.Vider();
    for (double t : epaisseurs) c.epaisseurs.Ajouter(t);
    c.nombrePrimaires = 1000;
    c.erreurCible = cible;
    c.dossierResultats = dossier;
    std::atomic<bool> arret{false};
    SuiviBanc suivi;
    for (auto _ : state) {
        if (!c.Calculer(suivi, arret)) {
            state.SkipWithError(suivi.erreur.empty() ? "run failed" : suivi.erreur.c_str());
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dossier, ec);
    if (c.Doses().size() != epaisseurs.size()) return;
    const double fluence = FluenceSource(c.spectres.spectre[CSpectresEnergies::ELECTRONS_1]);
    if (!(fluence > 0)) {
        state.SkipWithError("the curve's spectrum holds no fluence");
        return;
    }
    // The peer's doses are per electron it draws: its groups must hold the same fluence.
    TirageSpectre peer;
    if (!peer.Lire(spectre, c.spectres.dureeMission * 365.25 * 86400) ||
        !(std::fabs(peer.Total() - fluence) <= 1e-9 * fluence)) {
        state.SkipWithError("the Geant4 peer draws the spectrum's energies from another fluence");
        return;
    }
    double secondes = 0;
    for (double s : c.Secondes()) secondes += s;
    state.counters["s_courbe"] = secondes;
    std::string label;
#ifdef VOSTREL_COURBE_GEANT4
    double secondesG4 = 0;
    // The curve runs at the engine's own electron range cut (um).
    const double coupureCourbeUm = CMonteCarlo::ReglagesTransport().coupureElectron;
#endif
    for (size_t i = 0; i < epaisseurs.size(); ++i) {
        const double d = c.Doses()[i] / fluence;
        label +=
            Format("%s%g mm: %.3e (%.1f %%, %lld per group, %.0f s)", i ? "; " : "", epaisseurs[i],
                   d, c.Erreurs()[i], static_cast<long long>(c.Histoires()[i]), c.Secondes()[i]) +
            PourCible(c.Erreurs()[i], static_cast<double>(c.Histoires()[i]), cible);
#ifdef VOSTREL_COURBE_GEANT4
        double g = 0, e = 100, s = 0;
        long long n = 0;
        if (!Geant4(spectre, epaisseurs[i], 0.001, cible, capGeant4, g, e, n, s)) {
            state.SkipWithError("the Geant4 peer failed");
            return;
        }
        secondesG4 += s;
        label += Format(" G4 %.3e (%.1f %%, %lld events, %.0f s)", g, e, n, s) +
                 PourCible(e, n, cible) + Format(" ratio %.3f", g > 0 ? d / g : 0.0);
        // Beyond the electrons' range the sphere's dose still moves with the steps' length in
        // both programs, and a lower cut shortens them: where the sphere is ten times the
        // curve's own cut, the peer also runs at that cut, the like of the curve.
        if (0.1 * epaisseurs[i] * 1000 >= 10 * coupureCourbeUm) {
            if (!Geant4(spectre, epaisseurs[i], coupureCourbeUm / 1000, cible, capGeant4, g, e, n,
                        s)) {
                state.SkipWithError("the Geant4 peer failed");
                return;
            }
            label += Format(" G4 at %g um %.3e (%.1f %%, %lld events, %.0f s)", coupureCourbeUm, g,
                            e, n, s) +
                     PourCible(e, n, cible) + Format(" ratio %.3f", g > 0 ? d / g : 0.0);
        }
#endif
    }
#ifdef VOSTREL_COURBE_GEANT4
    state.counters["s_courbe_G4"] = secondesG4;
#else
    (void)capGeant4;
    label += "; no Geant4 at configuration";
#endif
    state.SetLabel("rad cm2 per unit fluence: " + label);
}

void BM_CourbeDoseMCGeant4(benchmark::State& state) {
#ifndef VOSTREL_COURBE_GEANT4
    state.SkipWithError("skipped: no Geant4 installation was found at configuration (Geant4_DIR)");
    return;
#endif
    CourbeCoteACote(state, CConfig().dossierInstallation + "Spectres/ExampleTrappedElectrons.dat",
                    {0.01, 0.05, 0.1, 0.5, 1, 5, 10}, 5, 30000000);
}

void BM_QueueFreinageGeant4(benchmark::State& state) {
    const std::string ligne =
        (std::filesystem::temp_directory_path() / "vostrel_bench_ligne_1MeV.dat").string();
    std::ofstream(ligne) << "# E (MeV) flux\n0.99 1.0\n1.0 1.0\n1.01 1.0\n";
    CourbeCoteACote(state, ligne, {3, 5, 10}, 20, 4000000);
}

}  // namespace

BENCHMARK(BM_CourbeDoseMCGeant4)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_QueueFreinageGeant4)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK(BM_CourbeDoseMC)
    ->ArgsProduct({{100, 1000, 5000}, {1, 0}})
    ->ArgNames({"um", "fils"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
