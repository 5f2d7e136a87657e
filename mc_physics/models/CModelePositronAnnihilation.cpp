/*
 * Samples the two-photon annihilation of a positron and gives the cross sections that go with it.
 * SectionEfficaceParVolume scales the value per electron by the material's electron density.
 * Interagir draws energies and directions with TirerPhotons, then builds both photon records and
 * sets energie to 0; on failure energie keeps the positron's kinetic energy and the records are
 * not written.
 */
#include "mc_physics/models/CModelePositronAnnihilation.h"

#include <algorithm>
#include <cmath>

#include "mc_base/CodesProcessus.h"
#include "mc_physics/models/Secondaire.h"
#include "mc_physics/models/SommesElements.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"

namespace {

const int ESSAIS_MAX = 100000;

bool EstPositron(const CParticule* p) { return p && p->GetCodePDG() == -11; }

}  // namespace

CModelePositronAnnihilation::CModelePositronAnnihilation() : mc2_(constantes.masseElectronMeV) {}

bool CModelePositronAnnihilation::Initialiser(const CParticule* p) {
    return EstPositron(p) && tableParticules && listeMateriaux;
}

double CModelePositronAnnihilation::SectionEfficaceParElectron(const CParticule* p,
                                                               double T) const {
    if (!EstPositron(p)) return -1.0;
    // The floor of 1e-6 MeV keeps bg2 above zero, since the formula divides by it. At T = mc2_,
    // tau = 1, g = 2 and bg2 = 3, which gives about 0.94 pi re^2.
    const double tau = std::max(T, 1e-6) / mc2_;
    const double g = tau + 1;
    const double bg2 = tau * (tau + 2);
    const double bg = std::sqrt(bg2);
    const double re = constantes.rayonClassiqueElectron;
    return constantes.pi * re * re * ((g * g + 4 * g + 1) * std::log(g + bg) - (g + 3) * bg) /
           ((g + 1) * bg2);
}

double CModelePositronAnnihilation::SectionEfficaceParVolume(const CParticule* p, CMateriau* m,
                                                             double T) {
    if (!EstPositron(p)) return -1.0;
    const double s = SectionEfficaceParElectron(p, T);
    SommerParElement(m, sommes, [&](const CElement* e) {
        return e->numeroAtomique >= 0.9999 ? e->numeroAtomique * s : 0.0;
    });
    return m ? s * m->electronsParVolume : 0.0;
}

double CModelePositronAnnihilation::SectionEfficace(const CParticule* p, CMateriau* m, double T) {
    if (!EstPositron(p)) return -1.0;
    return SectionEfficaceParVolume(p, m, T);
}

bool CModelePositronAnnihilation::TirerPhotons(const CMobile& positron, double& E1, double& E2,
                                               Vecteur& d1, Vecteur& d2) const {
    if (!EstPositron(positron.particule)) return false;
    const Vecteur& d = positron.direction;
    d1 = d2 = d;
    const double T = std::max(positron.energieCinetique, 0.0);
    // At rest the first photon is isotropic and the second exactly opposite, so the momenta
    // cancel. Negative energies were clamped to 0 and land here too.
    if (T == 0) {
        E1 = E2 = mc2_;
        const double c = 2 * TirageUniforme() - 1;
        const double s = std::sqrt((1 - c) * (1 + c));
        const double phi = constantes.deuxPi * TirageUniforme();
        d1 = Vecteur(s * std::cos(phi), s * std::sin(phi), c);
        d2 = Vecteur(-d1.x, -d1.y, -d1.z);
        return true;
    }
    const double tau = T / mc2_, tau2 = tau + 2, gamma = tau + 1;
    const double s0 = std::sqrt(tau / tau2) / 2;
    // Smallest and largest share of the total energy one photon can take: tau = 1 gives s0 = 0.289
    // and the range 0.211 to 0.789.
    const double emin = 0.5 - s0, emax = 0.5 + s0;
    double eps = 0.5;
    for (int essai = 0; essai < ESSAIS_MAX; ++essai) {
        // Draws eps with density 1 / eps between the limits; g then corrects the shape by
        // rejection, for example g = 0.722 at eps = 0.5 and tau = 1.
        eps = emin * std::pow(emax / emin, TirageUniforme());
        const double g = 1 - eps + (2 * gamma * eps - 1) / (eps * tau2 * tau2);
        if (g >= TirageUniforme()) break;
    }
    // Momentum conservation fixes the cosine once eps is known. It reaches -1 at emin and 1 at
    // emax, where rounding could step outside without the clamp.
    const double c =
        std::min(1.0, std::max(-1.0, (eps * tau2 - 1) / (eps * std::sqrt(tau * tau2))));
    const double s = std::sqrt((1 - c) * (1 + c));
    const double phi = constantes.deuxPi * TirageUniforme();
    const double total = T + 2 * mc2_;
    E1 = eps * total;
    E2 = (1 - eps) * total;
    d1 = Vecteur(s * std::cos(phi), s * std::sin(phi), c);
    d1.RotationUz(d);
    d1.Normaliser();
    const double P = std::sqrt(T * (T + 2 * mc2_));
    // A photon's momentum equals its energy, so what remains of P after the first photon is the
    // second one's momentum. d still refers to the caller's record, so d1 must not be that
    // record's direction.
    d2 = Vecteur(P * d.x - E1 * d1.x, P * d.y - E1 * d1.y, P * d.z - E1 * d1.z);
    d2.Normaliser();
    return true;
}

bool CModelePositronAnnihilation::Interagir(const CMobile& positron, double& energie,
                                            CMobile& photon1, CMobile& photon2) {
    energie = positron.energieCinetique;
    if (!tableParticules || !positron.materiau) return false;
    double E1 = 0, E2 = 0;
    Vecteur d1, d2;
    if (!TirerPhotons(positron, E1, E2, d1, d2)) return false;
    energie = 0.0;
    photon1 = CreerSecondaire(positron, &tableParticules->photon, PROCESSUS_ANNIHILATION, E1, d1);
    // Reads positron again, so photon1 must not be the same record.
    photon2 = CreerSecondaire(positron, &tableParticules->photon, PROCESSUS_ANNIHILATION, E2, d2);
    return true;
}
