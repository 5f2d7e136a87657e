// Validation of the adjoint run against the forward run, too long for the test suites: a
// silicon ball of 2 mm at the centre of an aluminium shell (inner radius 20 mm, wall 2 mm)
// in an isotropic external spectrum, exponential with E0 = 0.5 MeV, of electrons (0.1 to 5 MeV)
// or photons (0.05 to 2 MeV). The forward dose (spectrum source on a sphere around the shell)
// and the adjoint dose by the surfacic and by the volumic method must agree within three
// combined standard errors and within 10 %; a case that does not is reported as an error.
//
// The adjoint photon contribution is the dose of the photons that reach the ball: electrons
// that photons set in motion in the shell and that cross the cavity are no part of it, while
// the forward dose counts them. In the photon case both runs therefore end
// secondary electrons where they are made, in the forward run and in the adjoint run's direct
// part alike.
//
// The two methods differ only in the transmitted fluence (the dose is the same estimate): the
// counters show both.
//
// Counters: the two doses (rad), their ratio and its standard error, the adjoint transmitted
// fluence summed over its bins, and the run times.

#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "mc_runs/engine/tests/OutilsAdjoint.h"

namespace {

using namespace moteur;

constexpr int kThreads = 4;

CParticule* Particule(int code) {
    return code == 22 ? &Particules().photon : &Particules().electron;
}

CSpectreEnergie Spectre(int code) {
    return code == 22 ? Exponentiel(22, 0.05, 2) : Exponentiel(11, 0.1, 5);
}

GeometrieCoque Geometrie() {
    GeometrieCoque g;
    g.boule = 2;
    g.interieur = 20;
    g.paroi = 2;
    return g;
}

// Secondary electrons end where they are made in the photon case (see above).
bool ElectronsSurPlace(int code) { return code == 22; }

// The forward dose of a particle's case, computed once for both methods (photon histories are
// cheap and seldom reach the ball: three times as many).
const DosesCoque& Directe(int code) {
    static std::map<int, DosesCoque> doses;
    auto it = doses.find(code);
    if (it == doses.end()) {
        const int64_t P = code == 22 ? 12000 : 4000;
        it = doses
                 .emplace(code, DoseDirecteCoque(Particule(code), Spectre(code), Geometrie(),
                                                 kThreads, 32, P, ElectronsSurPlace(code)))
                 .first;
    }
    return it->second;
}

void BM_ValidationDirectAdjoint(benchmark::State& state) {
    const int code = static_cast<int>(state.range(0));
    const int mode = static_cast<int>(state.range(1));
    DosesCoque f, a;
    for (auto _ : state) {
        f = Directe(code);
        a = DoseAdjointeCoque(Particule(code), Spectre(code), Geometrie(), mode, kThreads, 32, 400,
                              6, ElectronsSurPlace(code));
    }
    if (!(f.dose > 0) || !(a.dose > 0)) {
        state.SkipWithError("a run scored nothing");
        return;
    }
    const double rapport = a.dose / f.dose;
    const double sigma = rapport * std::hypot(a.erreur / a.dose, f.erreur / f.dose);
    state.counters["forward rad"] = f.dose;
    state.counters["adjoint rad"] = a.dose;
    state.counters["ratio"] = rapport;
    state.counters["ratio error"] = sigma;
    state.counters["adjoint fluence"] = a.fluence;
    state.counters["forward s"] = f.duree;
    state.counters["adjoint s"] = a.duree;
    if (std::fabs(rapport - 1) > 3 * sigma || std::fabs(rapport - 1) > 0.1) {
        // The reporter reads each case's text after later cases ran: one stored text per case.
        static std::deque<std::string> messages;
        char texte[256];
        std::snprintf(texte, sizeof texte,
                      "forward and adjoint disagree: ratio %.4f +- %.4f "
                      "(forward %.4g +- %.2g rad, adjoint %.4g +- %.2g rad)",
                      rapport, sigma, f.dose, f.erreur, a.dose, a.erreur);
        messages.push_back(texte);
        state.SkipWithError(messages.back().c_str());
    }
}
// Arguments: particle code (11 electrons, 22 photons), method (0 surfacic, 1 volumic).
BENCHMARK(BM_ValidationDirectAdjoint)
    ->Args({11, 0})
    ->Args({11, 1})
    ->Args({22, 0})
    ->Args({22, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
