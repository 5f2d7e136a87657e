/*
 * Computes restricted energy loss and knock-on electron production for hadrons with two models,
 * one analytic and one built on coefficient tables for proton and helium stopping. Both split
 * collisions at a cut: transfers below it belong to PerteEnergieRestreinte, those above it to the
 * cross sections and Interagir, so a change to one side usually affects the other. Interagir
 * prepares the secondary, draws the transfer, then its direction, and only then changes the
 * primary. The analytic model also needs Initialiser for its form factor values, which depend on
 * the particle.
 */
#include "mc_physics/models/CModelesHadronArret.h"

#include <algorithm>
#include <cmath>

#include "mc_base/CodesProcessus.h"
#include "mc_physics/DonneesBragg.h"
#include "mc_base/CMobile.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"

namespace {

bool EstHadron(const CParticule* p) { return p && p->EstUnHadron(); }

// Rest energy of the helium-4 nucleus (MeV), the particle of the helium fit.
constexpr double kMasseHelium4MeV = 3727.379;

// Knock-on direction about the primary's direction (both models), c the primary's kinematics.
Vecteur DirectionDelta(const CMobile& mobile, const CCinematiqueHadron& c, double delta, double mc2,
                       double deuxPi) {
    const double M = mobile.particule ? mobile.particule->GetMasse() : 0.0;
    const double T = mobile.energieCinetique;
    // beta times total energy is the primary's momentum. The cosine follows from energy and
    // momentum conservation and reaches 1 at the largest transfer, where rounding could push it
    // just above.
    const double P = std::sqrt(c.beta2) * (T + M);
    double cost = delta * (T + M + mc2) / (std::sqrt(delta * (delta + 2.0 * mc2)) * P);
    if (cost > 1.0) cost = 1.0;
    const double sint = std::sqrt(std::max(0.0, 1.0 - cost * cost));
    const double phi = deuxPi * TirageUniforme();
    Vecteur d(sint * std::cos(phi), sint * std::sin(phi), cost);
    d.RotationUz(mobile.direction);
    return d;
}

Vecteur DirectionDelta(const CMobile& mobile, double delta, double mc2, double deuxPi) {
    return DirectionDelta(mobile,
                          CCinematiqueHadron(mobile.particule, mobile.energieCinetique, mc2), delta,
                          mc2, deuxPi);
}

// Knock-on energy of the Bethe-Bloch model between a and b for the particle p at T of
// kinematics c (0 when none lies between them or the form factor rejects it).
double EnergieDeltaBetheEtBloch(const CParticule* p, double T, const CCinematiqueHadron& c,
                                double tlimit, double facteurForme, double a, double b) {
    const double tm = std::min(c.tmax, tlimit);
    const double bp = std::min(b, tm);
    // A lower bound of 0 cannot be sampled, as the 1 / delta^2 density has no finite integral
    // there; the negated tests refuse NaN too.
    if (!(a < bp) || !(a > 0)) return 0.0;
    const double E = T + p->GetMasse();
    const bool spin = p->spin == 0.5;
    // Upper bound of f on the range: the spin term is largest at bp and the beta2 term only lowers
    // f. A smaller value would distort the rejection.
    const double gmax = 1.0 + (spin ? 0.5 * bp * bp / (E * E) : 0.0);
    double delta;
    while (true) {
        const double u1 = TirageUniforme(), u2 = TirageUniforme();
        // Inverse sampling of 1 / delta^2: u1 = 0 gives bp and u1 = 1 gives a. With a = 0.01, bp =
        // 0.1 and u1 = 0.5, delta = 0.001 / 0.055 = 0.018.
        delta = a * bp / ((1.0 - u1) * a + u1 * bp);
        const double f = 1.0 - c.beta2 * delta / tm + (spin ? 0.5 * delta * delta / (E * E) : 0.0);
        if (u2 * gmax <= f) break;
    }
    const double x = facteurForme * delta;
    if (x > 1e-6) {
        const double u3 = TirageUniforme();
        // A refusal ends the collision with 0 instead of drawing again, because
        // SectionEfficaceParElectron does not include the form factor and a new draw would leave
        // the rate too high. At delta = tlimit, x = 2 and one draw in nine is kept.
        if (u3 > 1.0 / ((1.0 + x) * (1.0 + x))) return 0.0;
    }
    return delta;
}

// Knock-on energy of the Bragg model between a and b for kinematics c (0 when none lies between
// them).
double EnergieDeltaBragg(const CCinematiqueHadron& c, double a, double b) {
    const double bp = std::min(b, c.tmax);
    if (!(a < bp) || !(a > 0)) return 0.0;
    double delta;
    while (true) {
        const double u1 = TirageUniforme();
        delta = a * bp / ((1.0 - u1) * a + u1 * bp);
        if (TirageUniforme() < 1.0 - c.beta2 * delta / c.tmax) break;
    }
    return delta;
}

// Runs before the transfer is known, so the kinetic energy is 0 until Interagir fills it in.
// Position, weight and material come from the primary; without a table the particle is null.
void PreparerSecondaire(const CMobile& mobile, CTableParticules* table, CMobile& s) {
    s.particule = table ? &table->electron : nullptr;
    s.processus = PROCESSUS_IONISATION_HADRON;
    s.codeOrigine = PROCESSUS_IONISATION_HADRON;
    s.position = mobile.position;
    s.energieCinetique = 0;
    s.direction = mobile.direction;
    s.composant = mobile.composant;
    s.materiau = mobile.materiau;
    s.indiceMateriau = mobile.indiceMateriau;
    s.poids = mobile.poids;
    s.dansVolumeSensible = mobile.dansVolumeSensible;
    s.adjoint = mobile.adjoint;
    s.generation = mobile.generation + 1;
}

// The primary after giving delta to an electron of direction dd.
void MettreAJourPrimaire(CMobile& mobile, double delta, const Vecteur& dd, double mc2) {
    const double M = mobile.particule->GetMasse();
    // The clamp stops rounding from leaving a negative energy. At or below 0.001 MeV the old
    // direction is kept.
    const double T2 = std::max(mobile.energieCinetique - delta, 0.0);
    if (T2 > 0.001) {
        const double P2 = std::sqrt(T2 * (T2 + 2.0 * M));
        Vecteur d = mobile.direction * P2 - dd * std::sqrt(delta * (delta + 2.0 * mc2));
        d.Normaliser();
        mobile.direction = d;
    }
    mobile.energieCinetique = T2;
}

}  // namespace

// Without a particle or a mass, gamma is 1 and beta2, bg2 and tmax are 0, so no knock-on can be
// drawn. A 100 MeV proton has gamma = 1.107, beta2 = 0.183 and tmax near 0.229 MeV.
CCinematiqueHadron::CCinematiqueHadron(const CParticule* p, double T, double mc2) {
    const double M = p ? p->GetMasse() : 0.0;
    gamma = M > 0 ? T / M + 1.0 : 1.0;
    beta2 = 1.0 - 1.0 / (gamma * gamma);
    bg2 = gamma * gamma * beta2;
    const double r = M > 0 ? mc2 / M : 0.0;
    tmax = 2.0 * mc2 * (gamma * gamma - 1.0) / (1.0 + 2.0 * gamma * r + r * r);
}

// ---------------------------------------------------------------------------- Bethe-Bloch

CModeleHadronBetheEtBloch::CModeleHadronBetheEtBloch()
    : tableParticules(nullptr), listeMateriaux(nullptr), tlimit(1e9), facteurForme(0.0) {}

bool CModeleHadronBetheEtBloch::Initialiser(const CParticule* p) {
    if (!EstHadron(p) || !tableParticules || !listeMateriaux) return false;
    // Light spin-0 particles take 736, all others 842.6, for which facteurForme is about 1.44e-6
    // and tlimit about 1.39e6 MeV. Both values belong to p, so a change of particle calls for
    // Initialiser again; before the first call tlimit is 1e9 and the form factor has no effect.
    const double x = (p->spin == 0.0 && p->GetMasse() < 1000.0) ? 736.0 : 842.6;
    facteurForme = 2.0 * constantes.masseElectronMeV / (x * x);
    tlimit = 2.0 / facteurForme;
    return true;
}

double CModeleHadronBetheEtBloch::EnergieMaxTransferee(const CParticule* p, double T) const {
    if (!EstHadron(p)) return -1.0;
    return std::min(CCinematiqueHadron(p, T, constantes.masseElectronMeV).tmax, tlimit);
}

double CModeleHadronBetheEtBloch::PerteEnergieRestreinte(const CParticule* p, CMateriau* m,
                                                         double T, double coupure) const {
    if (!EstHadron(p)) return -1.0;
    if (!m || !(T > 0)) return 0.0;
    m->CalculerGrandeurs();
    const double mc2 = constantes.masseElectronMeV;
    const CCinematiqueHadron c(p, T, mc2);
    const double I = m->parametresIonisation.energieExcitationMoyenne;
    const double ne = m->electronsParVolume;
    if (!(I > 0) || !(ne > 0)) return 0.0;
    const double tm = std::min(c.tmax, tlimit);
    // A cut above the largest transfer is lowered to it, which turns the result into the full
    // loss.
    const double tc = std::min(coupure, tm);
    double L = std::log(2.0 * mc2 * c.bg2 * tc / (I * I)) - (1.0 + tc / tm) * c.beta2;
    if (p->spin == 0.5) {
        const double r = 0.5 * tc / (T + p->GetMasse());
        L += r * r;
    }
    // ln(bg2) / (2 ln 10) is log10 of beta gamma: bg2 = 100 gives 1.
    L -= m->parametresIonisation.CorrectionDensite(std::log(c.bg2) / (2.0 * std::log(10.0)));
    L -= 2.0 * corrections.CorrectionCouches(p, m, T);
    const double q = p->GetCharge();
    // The corrections can make L negative, hence the clamp before the prefactor. The higher-order
    // terms are a loss in their own right and not a part of L, so they are added afterwards,
    // except for heavy ions.
    double S = q * q * constantes.deuxPiMec2Re2 * ne / c.beta2 * std::max(L, 0.0);
    if (!p->EstUnIonLourd()) S += corrections.CorrectionsOrdreSuperieur(p, m, T);
    return std::max(S, 0.0) / 1000.0;
}

double CModeleHadronBetheEtBloch::SectionEfficaceParElectron(const CParticule* p, double T,
                                                             double coupure,
                                                             double tmaxDonne) const {
    if (!EstHadron(p)) return -1.0;
    const CCinematiqueHadron c(p, T, constantes.masseElectronMeV);
    const double tm = std::min(c.tmax, tlimit);
    const double Tm = std::min(tm, tmaxDonne);
    if (!(coupure < Tm) || !(coupure > 0)) return 0.0;
    const double E = T + p->GetMasse();
    const double q = p->GetCharge();
    // Integral from coupure to Tm of the spectrum that EnergieDeltaBetheEtBloch samples before its
    // form factor test. The log term divides by tm, not Tm, since tmaxDonne shortens the interval
    // without changing the spectrum's shape. From 0.01 to 0.1 MeV the first two terms give 100 -
    // 10 = 90.
    double s = 1.0 / coupure - 1.0 / Tm - c.beta2 * std::log(Tm / coupure) / tm;
    if (p->spin == 0.5) s += (Tm - coupure) / (2.0 * E * E);
    return q * q * constantes.deuxPiMec2Re2 / c.beta2 * s;
}

double CModeleHadronBetheEtBloch::SectionEfficaceParVolume(const CParticule* p, CMateriau* m,
                                                           double T, double coupure,
                                                           double tmax) const {
    // Tested here as well, or the marker -1 would be multiplied by the electron density.
    if (!EstHadron(p)) return -1.0;
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    return SectionEfficaceParElectron(p, T, coupure, tmax) * m->electronsParVolume;
}

double CModeleHadronBetheEtBloch::SectionEfficace(const CParticule* p, CMateriau* m, double T,
                                                  double coupure, double tmax) const {
    return SectionEfficaceParVolume(p, m, T, coupure, tmax);
}

double CModeleHadronBetheEtBloch::TirerEnergieDelta(const CMobile& mobile, CMateriau*, double a,
                                                    double b) const {
    const CParticule* p = mobile.particule;
    if (!p) return 0.0;
    const double T = mobile.energieCinetique;
    return EnergieDeltaBetheEtBloch(p, T, CCinematiqueHadron(p, T, constantes.masseElectronMeV),
                                    tlimit, facteurForme, a, b);
}

Vecteur CModeleHadronBetheEtBloch::TirerDirectionDelta(const CMobile& mobile, double delta) const {
    return DirectionDelta(mobile, delta, constantes.masseElectronMeV, constantes.deuxPi);
}

bool CModeleHadronBetheEtBloch::Interagir(CMobile& mobile, double a, double b,
                                          CMobile& secondaire) const {
    const CParticule* p = mobile.particule;
    if (!EstHadron(p) || !mobile.materiau) return false;
    // secondaire is overwritten from here on even if no transfer can be drawn; mobile is changed
    // only on success.
    PreparerSecondaire(mobile, tableParticules, secondaire);
    // The kinematics at T once for the energy (0 when no transfer lies between a and the
    // largest) and the direction.
    const double mc2 = constantes.masseElectronMeV, T = mobile.energieCinetique;
    const CCinematiqueHadron c(p, T, mc2);
    const double delta = EnergieDeltaBetheEtBloch(p, T, c, tlimit, facteurForme, a, b);
    if (!(delta > 0)) return false;
    const Vecteur dd = DirectionDelta(mobile, c, delta, mc2, constantes.deuxPi);
    // Comes after the direction draw, since it changes the energy and direction that draw is based
    // on.
    MettreAJourPrimaire(mobile, delta, dd, mc2);
    secondaire.energieCinetique = secondaire.energieInitiale = delta;
    secondaire.direction = secondaire.directionInitiale = dd;
    return true;
}

// ---------------------------------------------------------------------------- Bragg

CModeleHadronBragg::CModeleHadronBragg()
    : tableParticules(nullptr), listeMateriaux(nullptr), tlow(0.001), facteurUnite(1e-25) {
    RemplirCoefficients();
}

// Row i holds the element of atomic number i + 1; the stopping methods index the rows as Z - 1.
void CModeleHadronBragg::RemplirCoefficients() {
    for (int i = 0; i < 92; ++i)
        for (int j = 0; j < 5; ++j) {
            coefficients[i][j] = kCoefficientsBraggProton[i][j];
            coefficientsHelium[i][j] = kCoefficientsBraggHelium[i][j];
        }
}

// The charge alone would not do, as other hadrons can be doubly charged too; a charge of -2 does
// not pass.
bool CModeleHadronBragg::EstHelium(const CParticule* p) {
    // The charge first: protons and other singly charged hadrons leave at once.
    return p && p->GetCharge() > 1.5 && p->GetCharge() < 2.5 && p->sousType == "2" && p->EstUnIon();
}

bool CModeleHadronBragg::Initialiser(const CParticule* p) {
    return EstHadron(p) && tableParticules && listeMateriaux;
}

double CModeleHadronBragg::EnergieMaxTransferee(const CParticule* p, double T) const {
    if (!EstHadron(p)) return -1.0;
    return CCinematiqueHadron(p, T, constantes.masseElectronMeV).tmax;
}

double CModeleHadronBragg::PouvoirArretElectronique(CMateriau* m, double tp) const {
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    // Energy in keV per atomic mass unit, the variable of the proton fit: tp = 1 MeV gives about
    // 993.
    const double tau0 =
        tp / (constantes.masseProtonMeV / constantes.uniteMasseAtomiqueMeV) * 1000.0;
    double somme = 0.0;
    const size_t n = std::min(m->listeZ.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        // Atomic numbers outside 1 to 92 fall back on the nearest row: 95 reads row 91.
        const int j = std::min(std::max(m->listeZ[i] - 1, 0), 91);
        double tau = tau0, fac = 1.0;
        // Under a threshold the fit is evaluated at the threshold and scaled by the square root of
        // the energy, which joins without a step. Index 5 is carbon, whose threshold is 40 instead
        // of 10: tau = 10 gives fac = 0.5 there.
        if (tau < 40.0 && j == 5) {
            fac = std::sqrt(tau / 40.0);
            tau = 40.0;
        } else if (tau < 10.0) {
            fac = std::sqrt(0.1 * tau);
            tau = 10.0;
        }
        const double* a = coefficients[j];
        const double slow = a[1] * std::pow(tau, 0.45);
        const double shigh = std::log(1.0 + a[3] / tau + a[4] * tau) * a[2] / tau;
        // Combines the two regimes so that the smaller one dominates: 3 and 6 give 2.
        const double s = slow * shigh * fac / (slow + shigh);
        somme += std::max(s, 0.0) * m->atomesParVolume[i];
    }
    return facteurUnite * somme;
}

double CModeleHadronBragg::PouvoirArretElectroniqueHelium(CMateriau* m, double t) const {
    if (!m || !(t > 0)) return 0.0;
    m->CalculerGrandeurs();
    const double tmin = 0.001;  // MeV
    const double te = std::max(t, tmin);
    double somme = 0.0;
    const size_t n = std::min(m->listeZ.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        const double* a = coefficientsHelium[std::min(std::max(m->listeZ[i] - 1, 0), 91)];
        // te is in MeV but the power law in keV; at tmin the base is 1, so both branches agree.
        const double slow = te > tmin ? a[0] * std::pow(1000.0 * te, a[1]) : a[0];
        const double shigh = std::log(1.0 + a[3] / te + a[4] * te) * a[2] / te;
        double s = slow * shigh / (slow + shigh);
        if (t < tmin) s *= std::sqrt(t / tmin);
        somme += std::max(s, 0.0) * m->atomesParVolume[i];
    }
    return facteurUnite * somme;
}

double CModeleHadronBragg::PerteEnergieRestreinte(const CParticule* p, CMateriau* m, double T,
                                                  double coupure) const {
    if (!EstHadron(p)) return -1.0;
    if (!m || !(T > 0)) return 0.0;
    m->CalculerGrandeurs();
    const double q = p->GetCharge();
    const CCinematiqueHadron c(p, T, constantes.masseElectronMeV);
    // Transfers above the cut, per unit charge squared.
    double coupe = 0.0;
    if (coupure < c.tmax && coupure > 0) {
        const double x = coupure / c.tmax;
        // The bracket is negative for x below 1, so adding coupe removes the loss from transfers
        // above the cut. For x = 0.1 and beta2 = 0.004 it is -2.299.
        coupe = (std::log(x) + (1.0 - x) * c.beta2) * constantes.deuxPiMec2Re2 *
                m->electronsParVolume / c.beta2;
    }
    if (EstHelium(p)) {
        // The helium fit at the helium-4 energy of the same velocity.
        const double S =
            PouvoirArretElectroniqueHelium(m, T * kMasseHelium4MeV / p->GetMasse()) + q * q * coupe;
        return std::max(S, 0.0) / 1000.0;
    }
    // Proton energy at the same velocity: a 1 MeV charged pion gives about 6.7 MeV. Under tlow the
    // loss falls as the square root, so tp = 0.00025 gives half the value at tlow.
    const double tp = T * constantes.masseProtonMeV / p->GetMasse();
    double S = tlow < tp ? PouvoirArretElectronique(m, tp)
                         : PouvoirArretElectronique(m, tlow) * std::sqrt(tp / tlow);
    S += coupe;
    return q * q * std::max(S, 0.0) / 1000.0;
}

double CModeleHadronBragg::SectionEfficaceParElectron(const CParticule* p, double T, double coupure,
                                                      double tmaxDonne) const {
    if (!EstHadron(p)) return -1.0;
    const CCinematiqueHadron c(p, T, constantes.masseElectronMeV);
    if (!(coupure < c.tmax) || !(coupure > 0)) return 0.0;
    const double Tm = std::min(c.tmax, tmaxDonne);
    if (!(coupure < Tm)) return 0.0;
    const double q = p->GetCharge();
    // The integral of what EnergieDeltaBragg samples, hence no spin term and no tlimit bound.
    return q * q * constantes.deuxPiMec2Re2 / c.beta2 *
           (1.0 / coupure - 1.0 / Tm - c.beta2 * std::log(Tm / coupure) / c.tmax);
}

double CModeleHadronBragg::SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T,
                                                    double coupure, double tmax) const {
    if (!EstHadron(p)) return -1.0;
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    return SectionEfficaceParElectron(p, T, coupure, tmax) * m->electronsParVolume;
}

double CModeleHadronBragg::SectionEfficace(const CParticule* p, CMateriau* m, double T,
                                           double coupure, double tmax) const {
    return SectionEfficaceParVolume(p, m, T, coupure, tmax);
}

double CModeleHadronBragg::TirerEnergieDelta(const CMobile& mobile, CMateriau*, double a,
                                             double b) const {
    const CParticule* p = mobile.particule;
    if (!p) return 0.0;
    return EnergieDeltaBragg(
        CCinematiqueHadron(p, mobile.energieCinetique, constantes.masseElectronMeV), a, b);
}

Vecteur CModeleHadronBragg::TirerDirectionDelta(const CMobile& mobile, double delta) const {
    return DirectionDelta(mobile, delta, constantes.masseElectronMeV, constantes.deuxPi);
}

bool CModeleHadronBragg::Interagir(CMobile& mobile, double a, double b, CMobile& secondaire) const {
    const CParticule* p = mobile.particule;
    if (!EstHadron(p) || !mobile.materiau) return false;
    PreparerSecondaire(mobile, tableParticules, secondaire);
    // The kinematics at T once for the energy (0 when no transfer lies between a and the
    // largest) and the direction.
    const double mc2 = constantes.masseElectronMeV;
    const CCinematiqueHadron c(p, mobile.energieCinetique, mc2);
    const double delta = EnergieDeltaBragg(c, a, b);
    // mobile is still unchanged here, though secondaire has already been filled with zero kinetic
    // energy.
    if (!(delta > 0)) return false;
    const Vecteur dd = DirectionDelta(mobile, c, delta, mc2, constantes.deuxPi);
    MettreAJourPrimaire(mobile, delta, dd, mc2);
    secondaire.energieCinetique = secondaire.energieInitiale = delta;
    secondaire.direction = secondaire.directionInitiale = dd;
    return true;
}

// The mean excitation energy serves as the lowest cut, whatever the particle; without a material
// it is 0.
double CModeleHadronBragg::EnergieCoupureMin(const CParticule*, CMateriau* m) const {
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    return m->parametresIonisation.energieExcitationMoyenne;
}
