// Radiation-protection study of a room of six walls with a door and a maze wall: wall time of
// each stage, rays per second, nodes kept and peak memory, by ray density and maximum order.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>

#include "analyses/radioprotection/CCalculRadioProtection.h"
#include "app/COrvaneDoc.h"
#include "model/CComposant.h"

namespace {

// Wraps a box of full side lengths l (mm), centred on c, in an Element of its own appended to the
// region. It returns the box, not the Element, and that pointer is what the study later takes as
// its source.
CComposant* Boite(CComposant* region, const std::string& nom, CDPoint c, CDPoint l) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E_" + nom);
    CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, nom);
    b->dim1 = l.x, b->dim2 = l.y, b->dim3 = l.z;
    b->materiau = 1, b->densite = 2.3;
    b->InsererTransformation(
        0, CTransformation(CTransformation::Translation, c.x, c.y, c.z, 0, 0, 0, 0));
    CComposant* r = el->InsererEnfant(0, b);
    // Index 0 is the box just inserted, the Element's first child.
    el->indexEnfantPrincipal = 0;
    return r;
}

double Secondes(std::chrono::steady_clock::time_point debut) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
}

// The room is built once, outside the timed loop; each pass runs a fresh calculation on the same
// document and adds its stage times to running sums.
void BM_EtudeRadioProtection(benchmark::State& state) {
    const int N = static_cast<int>(state.range(0));
    const unsigned ordre = static_cast<unsigned>(state.range(1));
    COrvaneDoc doc;
    auto r = std::make_unique<CComposant>(CComposant::Region, 0, "Salle");
    CComposant* region = doc.m_pRacine->InsererEnfant(0, r);
    // Inner half-side a and wall thickness t give the outer side L = 7000 and the wall mid-plane m
    // = 3250, so the east wall spans x = 3000 to 3500.
    const double a = 3000, t = 500, L = 2 * a + 2 * t, m = a + t / 2;
    Boite(region, "Est", {m, 0, 0}, {t, L, L});
    // The west wall with a door 1200 mm wide and 2200 mm high.
    Boite(region, "Ouest_1", {-m, -1800, 0}, {t, L / 2 - 600 + 1200, L});
    Boite(region, "Ouest_2", {-m, 2400, 0}, {t, L / 2 - 600 - 1200 + 200, L});
    Boite(region, "Ouest_linteau", {-m, 600, 1100}, {t, 1200, L - 2200 - 900});
    // Only 2a long in x, so it fits between the east and west walls without overlapping them.
    Boite(region, "Nord", {0, m, 0}, {2 * a, t, L});
    Boite(region, "Sud", {0, -m, 0}, {2 * a, t, L});
    Boite(region, "Plafond", {0, 0, m}, {2 * a, 2 * a, t});
    Boite(region, "Sol", {0, 0, -m}, {2 * a, 2 * a, t});
    // Spans x = -1950 to -1650 and y = -600 to 1800 over the full inner height, which leaves a
    // 1050 mm passage behind the west wall.
    Boite(region, "Chicane", {-1800, 600, 0}, {300, 2400, 2 * a});
    CComposant* source = Boite(region, "Source", {1000, 0, 0}, {200, 200, 200});
    double primaire = 0, diffusions = 0, ecrans = 0, rayons = 0, noeuds = 0;
    for (auto _ : state) {
        CCalculRadioProtection calcul(&doc);
        calcul.VerifierModele(calcul.racine);
        calcul.source = source;
        calcul.Initialiser();
        // Density and order must be in place before CalculerPrimaire, the first timed stage.
        calcul.densiteGrille = N;
        calcul.ordreDiffusionMax = ordre;
        auto d = std::chrono::steady_clock::now();
        calcul.CalculerPrimaire();
        primaire += Secondes(d);
        d = std::chrono::steady_clock::now();
        calcul.CalculerDiffusions();
        diffusions += Secondes(d);
        d = std::chrono::steady_clock::now();
        calcul.CalculerEcrans();
        ecrans += Secondes(d);
        rayons += static_cast<double>(calcul.nbLances);
        noeuds += static_cast<double>(calcul.nbConserves);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["primaire_s"] = primaire / n;
    state.counters["diffusions_s"] = diffusions / n;
    state.counters["ecrans_s"] = ecrans / n;
    // Total rays over the time of the first two stages; the CalculerEcrans time is left out.
    state.counters["rayons_par_s"] = rayons / (primaire + diffusions);
    state.counters["noeuds"] = noeuds / n;
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in KiB. It is the peak of the whole process, so a case can't show less
    // than one run before it.
    state.counters["pic_memoire_Mo"] = static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace

// Nine cases, each run once, so the per-iteration averages are single measurements.
BENCHMARK(BM_EtudeRadioProtection)
    ->ArgsProduct({{5, 10, 20}, {1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
