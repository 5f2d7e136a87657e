/*
 * Samples pair production by photons, from the cross section down to the two secondary records.
 * SectionEfficaceParVolume combines the per-atom values of a material's elements through the
 * member sommes, which ChoisirElement also relies on to pick the target atom. Interagir runs
 * TirerEnergies, TirerDirections and CreerSecondaire in that order, and leaves electron and
 * positron untouched when it returns false. The particle table and material list pointers must be
 * set before Initialiser can succeed.
 */
#include "mc_physics/models/CModelePhotonMaterialisation.h"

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

const double MICROBARN = 1e-34;  // m2
const int ESSAIS_MAX = 100000;

bool EstPhoton(const CParticule* p) { return p && p->GetCodePDG() == 22; }

double Phi1(double d) {
    return d > 1 ? 42.24 - 8.368 * std::log(d + 0.952) : 42.392 - d * (7.796 - 1.961 * d);
}
double Phi2(double d) {
    return d > 1 ? 42.24 - 8.368 * std::log(d + 0.952) : 41.405 - d * (5.828 - 0.8945 * d);
}

}  // namespace

CModelePhotonMaterialisation::CModelePhotonMaterialisation() : mc2_(constantes.masseElectronMeV) {}

bool CModelePhotonMaterialisation::Initialiser(const CParticule* p) {
    return EstPhoton(p) && tableParticules && listeMateriaux;
}

double CModelePhotonMaterialisation::SectionEfficaceParAtome(const CParticule* p, const CElement* e,
                                                             double E) const {
    if (!EstPhoton(p)) return -1.0;
    if (!e || e->numeroAtomique < 0.9999 || E <= 2 * mc2_) return 0.0;
    const double Z = e->numeroAtomique;
    // Below 1.5 MeV the polynomials stay frozen at their 1.5 MeV value, and the squared ratio
    // further down brings the result to zero at 2 mc2_. At E = 1.261, r = 0.239 / 0.478 = 0.5, so
    // a quarter of the 1.5 MeV value is left.
    const double x = std::log(std::max(E, 1.5) / mc2_);
    const double F1 =
        878.42 + x * (-1962.5 + x * (1294.9 + x * (-200.28 + x * (12.575 - 0.28333 * x))));
    const double F2 =
        -10.342 + x * (17.692 + x * (-8.2381 + x * (1.3063 + x * (-0.090815 + 0.0023586 * x))));
    const double F3 =
        -452.63 + x * (1116.1 + x * (-867.49 + x * (217.73 + x * (-20.467 + 0.65372 * x))));
    double s = (Z + 1) * (F1 * Z + F2 * Z * Z + F3);
    if (E < 1.5) {
        const double r = (E - 2 * mc2_) / (1.5 - 2 * mc2_);
        s *= r * r;
    }
    return std::max(s, 0.0) * MICROBARN;
}

double CModelePhotonMaterialisation::SectionEfficaceParVolume(const CParticule* p, CMateriau* m,
                                                              double E) {
    if (!EstPhoton(p)) return -1.0;
    return SommerParElement(m, sommes,
                            [&](const CElement* e) { return SectionEfficaceParAtome(p, e, E); });
}

double CModelePhotonMaterialisation::SectionEfficace(const CParticule* p, CMateriau* m, double E) {
    if (!EstPhoton(p)) return -1.0;
    return SectionEfficaceParVolume(p, m, E);
}

const CElement* CModelePhotonMaterialisation::ChoisirElement(const CParticule* p, CMateriau* m,
                                                             double E) {
    if (!EstPhoton(p)) return nullptr;
    const int i = ChoisirParSommes(m, sommes, [&] { return SectionEfficaceParVolume(p, m, E); });
    return i < 0 ? nullptr : m->GetElement(i);
}

bool CModelePhotonMaterialisation::TirerEnergies(const CMobile& photon, CMateriau* m, double& Tm,
                                                 double& Tp) {
    Tm = Tp = 0.0;
    const double E = photon.energieCinetique;
    // Written as !(E >= ...) so that a NaN energy is refused too; Tm and Tp are already 0 by then.
    if (!EstPhoton(photon.particule) || !m || !(E >= 2 * mc2_)) return false;
    const double eps0 = mc2_ / E;
    CElement* e = const_cast<CElement*>(ChoisirElement(photon.particule, m, E));
    if (!e) return false;
    // Must precede the reads of logZ13 and z13; the const_cast above allows this call and
    // CalculerFacteurCoulomb.
    e->CalculerGrandeursDerivees();
    double eps = 0.5;
    if (E < 2.0) {
        eps = eps0 + (0.5 - eps0) * TirageUniforme();
    } else {
        double FZ = 8 * e->parametresIonisation.logZ13;
        if (E > 50) {
            e->CalculerFacteurCoulomb();
            FZ += 8 * e->facteurCoulomb;
        }
        const double screenfac = 136 * eps0 / e->parametresIonisation.z13;
        // screenmax is the argument at which the logarithmic form of Phi1 falls to FZ, and eps1
        // the share at which screenfac / (eps (1 - eps)) reaches it. Smaller shares would make
        // Phi1 - FZ negative, hence epsmin.
        const double screenmax = std::exp((42.24 - FZ) / 8.368) - 0.952;
        const double screenmin = std::min(4 * screenfac, screenmax);
        const double eps1 = 0.5 - 0.5 * std::sqrt(std::max(0.0, 1 - screenmin / screenmax));
        const double epsmin = std::max(eps0, eps1);
        const double epsrange = 0.5 - epsmin;
        const double F10 = Phi1(screenmin) - FZ, F20 = Phi2(screenmin) - FZ;
        const double N1 = std::max(F10 * epsrange * epsrange, 0.0), N2 = std::max(1.5 * F20, 0.0);
        if (!(N1 + N2 > 0)) {
            eps = eps0 + (0.5 - eps0) * TirageUniforme();
        } else {
            for (int essai = 0; essai < ESSAIS_MAX; ++essai) {
                double g = 0;
                if (N1 / (N1 + N2) > TirageUniforme()) {
                    // The cube root favours shares near epsmin, with a density proportional to
                    // (0.5 - eps) squared: a draw of 0.125 gives 0.5 - 0.5 * epsrange.
                    eps = 0.5 - epsrange * std::pow(TirageUniforme(), 0.333333);
                    g = (Phi1(screenfac / (eps * (1 - eps))) - FZ) / F10;
                } else {
                    eps = epsmin + epsrange * TirageUniforme();
                    g = (Phi2(screenfac / (eps * (1 - eps))) - FZ) / F20;
                }
                // If ESSAIS_MAX draws are all refused, the last eps is kept.
                if (g >= TirageUniforme()) break;
            }
        }
    }
    // eps never exceeds 0.5, so a is the smaller kinetic energy, and the coin toss below gives
    // electron and positron equal chances of it. With mc2_ = 0.511, E = 10.22 and eps = 0.3, a =
    // 2.555 and b = 6.643, which add up to E - 2 mc2_ = 9.198.
    const double a = std::max(eps * E - mc2_, 0.0);
    const double b = std::max(E - 2 * mc2_ - a, 0.0);
    if (TirageUniforme() <= 0.5) {
        Tm = a;
        Tp = b;
    } else {
        Tm = b;
        Tp = a;
    }
    return true;
}

void CModelePhotonMaterialisation::TirerDirections(const CMobile& photon, double Tm, double Tp,
                                                   Vecteur& dm, Vecteur& dp) const {
    const double u = TirageUniforme();
    // The log of a product of two draws gives a sum of two exponentials, with a wider spread in
    // one case out of four. Each angle is then scaled by mc2_ over the total energy, so the faster
    // particle stays closer to the photon's direction.
    const double w = -std::log(TirageUniforme() * TirageUniforme()) / (u < 0.25 ? 0.625 : 1.875);
    const double tm = w * mc2_ / (mc2_ + Tm), tp = w * mc2_ / (mc2_ + Tp);
    const double phi = constantes.deuxPi * TirageUniforme();
    dm = Vecteur(std::sin(tm) * std::cos(phi), std::sin(tm) * std::sin(phi), std::cos(tm));
    dp = Vecteur(-std::sin(tp) * std::cos(phi), -std::sin(tp) * std::sin(phi), std::cos(tp));
    dm.RotationUz(photon.direction);
    dm.Normaliser();
    dp.RotationUz(photon.direction);
    dp.Normaliser();
}

bool CModelePhotonMaterialisation::Interagir(const CMobile& photon, double& energie,
                                             CMobile& electron, CMobile& positron) {
    energie = photon.energieCinetique;
    if (!tableParticules || !photon.materiau) return false;
    double Tm = 0, Tp = 0;
    if (!TirerEnergies(photon, photon.materiau, Tm, Tp)) return false;
    Vecteur dm, dp;
    TirerDirections(photon, Tm, Tp, dm, dp);
    // Reached only after both draws; on an earlier return energie still holds the photon's own
    // energy.
    energie = 0.0;
    electron =
        CreerSecondaire(photon, &tableParticules->electron, PROCESSUS_MATERIALISATION, Tm, dm);
    positron =
        CreerSecondaire(photon, &tableParticules->positron, PROCESSUS_MATERIALISATION, Tp, dp);
    return true;
}
