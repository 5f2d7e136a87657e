/*
 * Draws the random energy loss of one step around its mean D. CalculFluctuationsIon serves slow
 * ions with a scaled Poisson count and hands faster ones to CalculFluctuations, which chooses
 * between a Gaussian, a gamma law and a sum of excitation and ionisation collisions. Both keep the
 * material's constants in members and refill them when the material changes; the ion constants are
 * derived from the cached material, so the material has to be cached first. Deviates come from the
 * calling thread's engine and their number depends on the branch taken, so reordering draws
 * changes a seeded run.
 */
#include "mc_physics/models/CFluctuations.h"

#include <CLHEP/Random/RandGamma.h>
#include <CLHEP/Random/RandGaussQ.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>

#include "mc_physics/DonneesFluctuations.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"

CFluctuations::CFluctuations() { Initialiser(); }

void CFluctuations::Initialiser() {
    perteMinimale = 1e-9;
    f1 = f2 = e1Niveau = e2Niveau = lnE1 = lnE2 = excitation = lnExcitation = e0 = 0;
    energiePetitePerte = 0;
    e1 = e2 = 0;
    limiteCollisions = 16;
    materiauCache = nullptr;
    kMateriau = electronsParAtome = 0;
    ligneEtatCharge = -1;
    particuleIon = nullptr;
    uniteSurMasse = 0;
    facteurIon = diviseurEnergieIon = 1;
    ligneVariance = 1;
    // No maximum transfer that reaches MettreEnCacheTransfert equals -1, since the caller has
    // checked tmax > 0: the first use computes the terms.
    tmaxCache = e0Cache = -1;
    w1Cache = excesTransfert = denominateurIonisation = 0;
    // Energy limit per unit of charge and mass for the slow-ion model. For a proton the test in
    // CalculFluctuationsIon becomes T > 10 MeV; for charge 2 and a mass of 3727 MeV it is 10 /
    // 938.27 * 2 * 3727, about 79 MeV.
    parametreIon = 10.0 / constantes.masseProtonMeV;
    RemplirTables();
}

void CFluctuations::RemplirTables() {
    for (int i = 0; i < 96; ++i)
        for (int j = 0; j < 4; ++j) coefficientsEtatCharge[i][j] = kCoefficientsEtatCharge[i][j];
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) parametresVariance[i][j] = kParametresVariance[i][j];
}

void CFluctuations::MettreEnCache(CMateriau* m) {
    if (m == materiauCache) return;
    m->CalculerGrandeurs();
    const CParametresIonisationMateriau& p = m->parametresIonisation;
    f1 = p.f1Fluct;
    f2 = p.f2Fluct;
    e1Niveau = p.energie1Fluct;
    e2Niveau = p.energie2Fluct;
    lnE1 = p.logEnergie1Fluct;
    lnE2 = p.logEnergie2Fluct;
    excitation = p.energieExcitationMoyenne;
    lnExcitation = p.logEnergieExcitationMoyenne;
    e0 = p.energie0Fluct;
    // Half the geometric mean of e0 and the mean excitation energy: 1e-5 and 9e-5 MeV give 1.5e-5
    // MeV. It is the energy of the small-loss level.
    energiePetitePerte = 0.5 * std::sqrt(e0 * excitation);
    kMateriau = K(m);
    const bool atomes = m->totalAtomesParVolume > 0;
    electronsParAtome = atomes ? m->electronsParVolume / m->totalAtomesParVolume : 0.0;
    ligneEtatCharge = atomes ? LigneEtatCharge(electronsParAtome) : -1;
    // The ion's factor and divisor contain electronsParAtome, so they expire with the material
    // even when the particle stays the same.
    particuleIon = nullptr;
    // A material whose quantities could not be computed is taken again at the next call.
    materiauCache = m->grandeursCalculees ? m : nullptr;
    tmaxCache = -1;
}

// Reads electronsParAtome, so MettreEnCache must have run for the step's material. Without atoms
// the quotient for q >= 1.5 is not finite, but the caller then leaves the charge-state factor out.
// The rows and the 1.5 threshold have to stay equal to those of Facteur, or Dispersion would give
// another variance than the one sampled.
void CFluctuations::MettreEnCacheIon(const CParticule* p) {
    if (p == particuleIon) return;
    const double q = p->GetCharge();
    uniteSurMasse = constantes.uniteMasseAtomiqueMeV / p->GetMasse();
    ligneVariance = q < 1.5 ? 1 : 4;
    facteurIon = q < 1.5 ? 1.0 : q * std::cbrt(q / electronsParAtome);
    diviseurEnergieIon = q < 1.5 ? 1.0 : q * std::sqrt(q * electronsParAtome);
    particuleIon = p;
}

int CFluctuations::LigneEtatCharge(double Z) {
    // The fraction is dropped before the shift: 7.4 electrons per atom give row 5, 1 gives row 0
    // and 120 gives row 95.
    return std::min(std::max(static_cast<int>(Z) - 2, 0), 95);
}

double CFluctuations::K(CMateriau* m) const {
    return constantes.deuxPiMec2Re2 * m->electronsParVolume;
}

double CFluctuations::TirerGauss(double moyenne, double ecartType) const {
    return Gauss(GetGenerateurThread(), moyenne, ecartType);
}

double CFluctuations::TirerGamma(double moyenne, double forme) const {
    // The generator takes shape and rate. The rate forme / moyenne gives back the mean: mean 2 and
    // shape 4 make a rate of 2, hence mean 4 / 2 = 2 and variance 4 / 4 = 1.
    return CLHEP::RandGamma::shoot(GetGenerateurThread(), forme, forme / moyenne);
}

// Box-Muller normal deviate scaled to mean m and variance m. The added half turns the truncation
// in PoissonEntier into rounding; TirerPoisson takes it off again.
double CFluctuations::PoissonGaussien(CMoteurJames* g, double m) const {
    const double u1 = TirageUniforme(g), u2 = TirageUniforme(g);
    return std::sqrt(-2.0 * std::log(u1)) * std::cos(constantes.deuxPi * u2) * std::sqrt(m) + m +
           0.5;
}

// Up to m = 16 one deviate is compared with the cumulated probabilities, and expMoins must then be
// e^-m; above, it is not read and two deviates are used. Example with m = 1 and u = 0.8: the sums
// are 0.368, 0.736 and 0.920, so the count is 2. A mean that is zero, negative or NaN gives 0
// without a draw.
inline int CFluctuations::PoissonEntier(CMoteurJames* g, double m, double expMoins) const {
    if (!(m > 0)) return 0;
    if (m <= 16) {
        // The count as a double (exact): m / n without a conversion per term.
        double n = 0, p = expMoins, c = p;
        const double u = TirageUniforme(g);
        // At most 1000 terms: n is even at the loop's head, and the bound is tested after every
        // second term.
        while (u >= c) {
            n += 1.0;
            p *= m / n;
            c += p;
            if (!(u >= c)) break;
            n += 1.0;
            p *= m / n;
            c += p;
            // Rounding can leave the full sum just below a u close to 1; without the bound the
            // loop would then not end.
            if (!(n < 1000)) break;
        }
        return static_cast<int>(n);
    }
    const double n = PoissonGaussien(g, m);
    if (n <= 0) return 0;
    // A double beyond the range of int has no defined conversion, hence the cap before the cast.
    if (n >= 2e9) return 2000000000;
    return static_cast<int>(n);
}

int CFluctuations::TirerPoissonEntier(double m) const {
    return PoissonEntier(GetGenerateurThread(), m, m > 0 && m <= 16 ? std::exp(-m) : 0.0);
}

double CFluctuations::TirerPoisson(double m) const {
    if (!(m > 0)) return 0;
    if (m <= 16) return TirerPoissonEntier(m);
    // Not truncated, the Gaussian count drops the half its integer form adds for rounding: with
    // it the mean was m + 1/2, and the slow-ion loss D (navr + 1/2) / navr.
    return std::min(std::max(PoissonGaussien(GetGenerateurThread(), m) - 0.5, 0.0), 2e9);
}

double CFluctuations::SommeIonisation(double somme, const double* u, int k, double w2, double wr) {
#if !defined(__SSE2__)
    for (int q = k - 1; q >= 0; --q) somme += w2 / (1.0 - wr * u[q]);
    return somme;
#else
    const __m128d w2s = _mm_set1_pd(w2), wrs = _mm_set1_pd(wr), uns = _mm_set1_pd(1.0);
    int q = k - 1;
    // Pairs are taken from the top of the array: k = 5 handles terms 4 and 3, then 2 and 1, and
    // leaves term 0 to the line after the loop. The high lane holds u[q] and is added first, which
    // keeps the order of the scalar loop and so its rounding.
    for (; q >= 1; q -= 2) {
        const __m128d t =
            _mm_div_pd(w2s, _mm_sub_pd(uns, _mm_mul_pd(wrs, _mm_loadu_pd(u + q - 1))));
        somme += _mm_cvtsd_f64(_mm_unpackhi_pd(t, t));  // term q
        somme += _mm_cvtsd_f64(t);                      // term q - 1
    }
    if (q == 0) somme += w2 / (1.0 - wr * u[0]);
    return somme;
#endif
}

void CFluctuations::MettreEnCacheTransfert(double tmax) {
    if (tmax == tmaxCache && e0 == e0Cache) return;
    w1Cache = tmax / e0;
    excesTransfert = tmax - e0;
    denominateurIonisation = e0 * tmax * std::log(w1Cache);
    tmaxCache = tmax;
    e0Cache = e0;
}

double CFluctuations::CalculFluctuations(const CParticule* p, CMateriau* m, double T, double tmax,
                                         double L, double D) {
    // The tests are written as negations so that a NaN also gives D back.
    if (!p || !m || !(D >= perteMinimale) || !(T > 0) || !(L > 0) || !(tmax > 0)) return D;
    MettreEnCache(m);
    CMoteurJames* g = GetGenerateurThread();
    const double me = constantes.masseElectronMeV;
    const double M = p->GetMasse();
    const double tau = T / M, gamma = tau + 1.0, beta2 = tau * (tau + 2.0) / (gamma * gamma);
    // Gaussian regime: a particle heavier than the electron, a loss of at least ten maximum
    // transfers, and a cut of at least half the largest transfer kinematics allows (tkin).
    if (M > me && D >= 10.0 * tmax) {
        const double r = me / M;
        const double tkin = 2.0 * me * beta2 * gamma * gamma / (1.0 + r * (2.0 * gamma + r));
        if (2.0 * tmax >= tkin) {
            const double q = p->GetCharge();
            const double s =
                std::sqrt((1.0 / beta2 - 0.5) * kMateriau * tmax * (L / 1000.0) * q * q);
            if (D / s >= 2.0) {
                double perte;
                // The accepted interval [0, 2D] is symmetric about D, so rejection keeps the mean
                // at D.
                do {
                    perte = Gauss(g, D, s);
                } while (perte < 0 || perte > 2.0 * D);
                return perte;
            }
            // Too wide for a Gaussian around D: a gamma law of the same mean and width.
            return TirerGamma(D, (D / s) * (D / s));
        }
    }
    // With tmax at or below e0 the logarithm of tmax / e0 would be zero or negative, and the
    // ionisation terms meaningless.
    if (tmax <= e0 || !(excitation > 0)) return D;
    int n = 1;
    if (D < 25.0 * excitation) {
        const double u = TirageUniforme(g);
        // A small loss is often split into two halves drawn separately. At D = 5 times the
        // excitation energy the step stays whole with probability 0.2; at 25 times the probability
        // reaches 1, which joins the unsplit case smoothly.
        if (!(0.04 * D / excitation > u)) {
            n = 2;
            D /= 2.0;
        }
    }
    // Every sub-step has the same mean loss: what depends on it alone is computed once, and the
    // sub-steps draw their deviates in turn.
    // Excitation: the two levels as computed (a1 < 16 then has two outcomes, chosen per sub-step
    // by one deviate: the small-loss level, or sqrt(a1) collisions of E1 sqrt(a1)).
    bool excitationActive = false;
    double a1 = 0, a2 = 0, sa1 = 0, seuilPetitePerte = 0;
    if (tmax > excitation) {
        const double w = std::log(2.0 * me * beta2 * gamma * gamma) - beta2;
        if (w > lnExcitation) {
            excitationActive = true;
            // Excitation receives 45 % of the loss, shared between the two levels by f1 and f2;
            // the other 55 % goes to ionisation in a3.
            const double C = 0.45 * D / (w - lnExcitation);
            a1 = C * f1 * (w - lnE1) / e1Niveau;
            a2 = w > lnE2 ? C * f2 * (w - lnE2) / e2Niveau : 0.0;
            if (a1 < limiteCollisions) {
                sa1 = std::sqrt(a1);
                seuilPetitePerte = std::exp(-sa1);
            }
        }
    }
    // The levels of a sub-step: level 1 (a1n collisions of e1n) and level 2, or, for a1 < 16 and
    // the deviate below e^-sqrt(a1), the small-loss level alone. e^-a of each is computed when a
    // Poisson draw first needs it, e^-sqrt(a1) being known.
    double a1n = 0, e1n = 0, exp1n = -1, aPetit = 0, expPetit = -1, exp2 = -1;
    if (excitationActive) {
        if (a1 < limiteCollisions) {
            // The count is chosen so that the level's mean loss is again 0.45 D.
            aPetit = 0.45 * D / energiePetitePerte;
            a1n = sa1;
            e1n = e1Niveau * sa1;
            exp1n = seuilPetitePerte;
        } else {
            // A quarter of the collisions with four times the energy: 40 collisions of E1 become
            // 10 of 4 E1, with the same mean and four times the variance.
            a1n = a1 / 4.0;
            e1n = 4.0 * e1Niveau;
        }
    }
    // Ionisation: the Poisson part and the Gaussian remainder of a3 collisions.
    MettreEnCacheTransfert(tmax);
    const double w1 = w1Cache;
    // Mean number of collisions for an energy spectrum in 1 / E^2 between e0 and tmax. With e0 =
    // 10 eV and tmax = 1000 eV the mean transfer is 46.5 eV, so D = 1 keV gives 550 / 46.5, about
    // 11.8 collisions.
    const double a3 = 0.55 * D * excesTransfert / denominateurIonisation;
    double moy = 0, var = 0, p3 = a3, alpha = 1;
    if (a3 > limiteCollisions) {
        // The frequent transfers between e0 and alpha e0 go into one Gaussian of mean moy and
        // variance var; the rarer ones above stay individual. With a3 = 100 and w1 = 100, alpha is
        // 6.82, na 86.2 and p3 13.8. Algebraically p3 = 16 a3 / (16 + a3), which stays below 16
        // and keeps the Poisson draw on its exact branch.
        alpha = w1 * (limiteCollisions + a3) / (limiteCollisions * w1 + a3);
        const double alpha1 = alpha * std::log(alpha) / (alpha - 1.0);
        const double na = a3 * w1 * (alpha - 1.0) / ((w1 - 1.0) * alpha);
        moy = na * e0 * alpha1;
        var = e0 * e0 * na * (alpha - alpha1 * alpha1);
        p3 = a3 - na;
    }
    // An individual transfer is w2 / (1 - wr u): u = 0 gives w2 = alpha e0, and u near 1
    // approaches tmax.
    const double w2 = alpha * e0, wr = (tmax - w2) / tmax;
    const double expMoinsP3 = p3 > 0 && p3 <= limiteCollisions ? std::exp(-p3) : 0.0;
    const double ecartIonisation = moy > 0 ? std::sqrt(std::max(var, 0.0)) : 0.0;
    double total = 0.0;
    // A level of a collisions of e: a Poisson count, each collision spread over [0, 2e), or, above
    // the limit, its part of the Gaussian's moments.
    const auto tirerNiveau = [&](double a, double e, double& expMoins, double& perte,
                                 double& moyenne, double& variance) {
        if (a > limiteCollisions) {
            moyenne += a * e;
            variance += a * e * e;
        } else if (a > 0) {
            // A negative value marks an exponential not computed yet. It is held by reference, so
            // a second sub-step finds it ready.
            if (expMoins < 0) expMoins = std::exp(-a);
            const int kk = PoissonEntier(g, a, expMoins);
            perte += kk * e;
            // The spread lies within one e on either side and is added for a count of at least 1,
            // so the level's loss cannot become negative.
            if (kk > 0) perte += (1.0 - 2.0 * TirageUniforme(g)) * e;
        }
    };
    for (int k = 0; k < n; ++k) {
        double perte = 0, moyenne = 0, variance = 0;
        if (excitationActive) {
            if (a1 < limiteCollisions && TirageUniforme(g) < seuilPetitePerte) {
                e1 = energiePetitePerte;
                tirerNiveau(aPetit, energiePetitePerte, expPetit, perte, moyenne, variance);
            } else {
                e1 = e1n;
                tirerNiveau(a1n, e1n, exp1n, perte, moyenne, variance);
                tirerNiveau(a2, e2Niveau, exp2, perte, moyenne, variance);
            }
            e2 = e2Niveau;
        }
        if (moyenne > 0) perte += std::max(0.0, Gauss(g, moyenne, std::sqrt(variance)));
        double pertec = 0;
        if (a3 > 0) {
            const int kk = PoissonEntier(g, p3, expMoinsP3);
            for (int i = 0; i < kk;) {
                const double* u;
                // The engine may hand over fewer deviates than asked, hence the loop. This k is
                // the size of the batch and hides the sub-step counter.
                const int k = g->Tirages(kk - i, u);
                pertec = SommeIonisation(pertec, u, k, w2, wr);
                i += k;
            }
            if (moy > 0) pertec += std::max(0.0, Gauss(g, moy, ecartIonisation));
        }
        total += perte + pertec;
    }
    return total;
}

double CFluctuations::CalculFluctuationsIon(const CParticule* p, CMateriau* m, double T,
                                            double tmax, double L, double D) {
    if (!p || !m || !(D > perteMinimale) || !(L > 0) || !(tmax > 0) || !(T > 0)) return D;
    if (T > parametreIon * std::fabs(p->GetCharge()) * p->GetMasse())
        return CalculFluctuations(p, m, T, tmax, L, D);
    MettreEnCache(m);
    MettreEnCacheIon(p);
    const bool atomes = ligneEtatCharge >= 0;
    const double f = atomes ? FacteurEtatCharge(
                                  T * uniteSurMasse, coefficientsEtatCharge[ligneEtatCharge],
                                  parametresVariance[ligneVariance], facteurIon, diviseurEnergieIon)
                            : 0.0;
    const double s2 = VarianceIon(p, T, tmax, L, kMateriau, atomes, f);
    if (!(s2 > 0)) return D;
    // A Poisson count of mean D^2 / s2, rescaled by D / navr, has mean D and variance s2. With D =
    // 0.1 and s2 = 0.0025, navr is 4 and a count of 6 gives a loss of 0.15; a count of 0 gives no
    // loss.
    const double navr = D * D / s2;
    return D * TirerPoisson(navr) / navr;
}

// Same variance as the slow-ion draw, but computed afresh without touching the cached material,
// which lets the method be const.
double CFluctuations::Dispersion(const CParticule* p, CMateriau* m, double T, double tmax,
                                 double L) const {
    if (!p || !m) return 0.0;
    m->CalculerGrandeurs();
    const bool atomes = m->totalAtomesParVolume > 0;
    const double f =
        atomes ? Facteur(p, m, T, m->electronsParVolume / m->totalAtomesParVolume) : 0.0;
    return VarianceIon(p, T, tmax, L, K(m), atomes, f);
}

double CFluctuations::VarianceIon(const CParticule* p, double T, double tmax, double L, double k,
                                  bool corrigee, double f) const {
    const double M = p->GetMasse(), q = p->GetCharge();
    const double tau = T / M, gamma = tau + 1.0, beta2 = tau * (tau + 2.0) / (gamma * gamma);
    double s2 = (1.0 - beta2 / 2.0) * tmax * (L / 1000.0) * k * q * q / beta2;
    if (!corrigee) return s2;
    const double me = constantes.masseElectronMeV;
    // Full effect of f at low speed: f = 1 gives fc = 1 and leaves the variance alone. A
    // correction that would bring it to a hundredth or less is not applied.
    const double fc = 1.0 + (f - 1.0) * 2.0 * me * beta2 / (tmax * (1.0 - beta2));
    if (fc > 0.01 && f > 0.01) s2 *= fc;
    return s2;
}

double CFluctuations::Facteur(const CParticule* p, CMateriau*, double T, double Z) const {
    const double q = p->GetCharge();
    const double E = T * (constantes.uniteMasseAtomiqueMeV / p->GetMasse());
    if (q < 1.5)
        return FacteurEtatCharge(E, coefficientsEtatCharge[LigneEtatCharge(Z)],
                                 parametresVariance[1], 1.0, 1.0);
    return FacteurEtatCharge(E, coefficientsEtatCharge[LigneEtatCharge(Z)], parametresVariance[4],
                             q * std::cbrt(q / Z), q * std::sqrt(q * Z));
}

double CFluctuations::FacteurEtatCharge(double E, const double* a, const double* b, double facteur,
                                        double diviseur) {
    const double ss = 1.0 + a[0] * std::pow(E, a[1]) + a[2] * std::pow(E, a[3]);
    // Caps the first term at 1000 when the fitted denominator comes close to zero or turns
    // negative.
    const double s1 = ss < 0.001 ? 1000.0 : 1.0 / ss;
    E /= diviseur;
    double h = b[2], y = E * b[3];
    // Second-order series of 1 - e^-y, which avoids subtracting nearly equal numbers: y = 0.1
    // gives 0.0950 against 0.0952.
    if (y <= 0.2) h *= y * (1.0 - 0.5 * y);
    else h *= 1.0 - std::exp(-y);
    y = E - b[1];
    return s1 + facteur * h * b[0] / (y * y + h * h);
}
