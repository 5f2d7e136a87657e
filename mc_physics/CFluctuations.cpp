#include "mc_physics/CFluctuations.h"

#include <CLHEP/Random/RandGamma.h>
#include <CLHEP/Random/RandGaussQ.h>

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
    energiePetitePerte = 0.5 * std::sqrt(e0 * excitation);
    materiauCache = m;
}

double CFluctuations::K(CMateriau* m) const { return constantes.deuxPiMec2Re2 * m->electronsParVolume; }

double CFluctuations::TirerGauss(double moyenne, double ecartType) const {
    return moyenne + ecartType * CLHEP::RandGaussQ::shoot(GetGenerateurThread());
}

double CFluctuations::TirerGamma(double moyenne, double forme) const {
    return CLHEP::RandGamma::shoot(GetGenerateurThread(), forme, forme / moyenne);
}

int CFluctuations::TirerPoissonEntier(double m) const {
    if (!(m > 0)) return 0;
    if (m <= 16) {
        int n = 0;
        double p = std::exp(-m), c = p;
        const double u = TirageUniforme();
        while (u >= c && n < 1000) {
            ++n;
            p *= m / n;
            c += p;
        }
        return n;
    }
    const double u1 = TirageUniforme(), u2 = TirageUniforme();
    const double n = std::sqrt(-2.0 * std::log(u1)) * std::cos(constantes.deuxPi * u2) * std::sqrt(m) + m + 0.5;
    if (n <= 0) return 0;
    if (n >= 2e9) return 2000000000;
    return static_cast<int>(n);
}

double CFluctuations::TirerPoisson(double m) const {
    if (!(m > 0)) return 0;
    if (m <= 16) return TirerPoissonEntier(m);
    const double u1 = TirageUniforme(), u2 = TirageUniforme();
    const double n = std::sqrt(-2.0 * std::log(u1)) * std::cos(constantes.deuxPi * u2) * std::sqrt(m) + m + 0.5;
    return std::min(std::max(n, 0.0), 2e9);
}

double CFluctuations::CalculFluctuations(const CParticule* p, CMateriau* m, double T, double tmax, double L, double D) {
    if (!p || !m || !(D >= perteMinimale) || !(T > 0) || !(L > 0) || !(tmax > 0)) return D;
    m->CalculerGrandeurs();
    const double me = constantes.masseElectronMeV;
    const double M = p->GetMasse();
    const double tau = T / M, gamma = tau + 1.0, beta2 = tau * (tau + 2.0) / (gamma * gamma);
    if (M > me && D >= 10.0 * tmax) {
        const double r = me / M;
        const double tkin = 2.0 * me * beta2 * gamma * gamma / (1.0 + r * (2.0 * gamma + r));
        if (2.0 * tmax >= tkin) {
            const double q = p->GetCharge();
            const double s = std::sqrt((1.0 / beta2 - 0.5) * K(m) * tmax * (L / 1000.0) * q * q);
            if (D / s >= 2.0) {
                double perte;
                do {
                    perte = TirerGauss(D, s);
                } while (perte < 0 || perte > 2.0 * D);
                return perte;
            }
            // Too wide for a Gaussian around D: a gamma law of the same mean and width.
            return TirerGamma(D, (D / s) * (D / s));
        }
    }
    MettreEnCache(m);
    if (tmax <= e0 || !(excitation > 0)) return D;
    int n = 1;
    if (D < 25.0 * excitation) {
        const double u = TirageUniforme();
        if (!(0.04 * D / excitation > u)) {
            n = 2;
            D /= 2.0;
        }
    }
    double total = 0.0;
    for (int k = 0; k < n; ++k) {
        double a1 = 0, a2 = 0, a3 = 0;
        if (tmax > excitation) {
            const double w = std::log(2.0 * me * beta2 * gamma * gamma) - beta2;
            if (w > lnExcitation) {
                const double C = 0.45 * D / (w - lnExcitation);
                a1 = C * f1 * (w - lnE1) / e1Niveau;
                a2 = w > lnE2 ? C * f2 * (w - lnE2) / e2Niveau : 0.0;
                if (a1 < limiteCollisions) {
                    const double sa1 = std::sqrt(a1);
                    if (TirageUniforme() < std::exp(-sa1)) {
                        e1 = energiePetitePerte;
                        a1 = 0.45 * D / e1;
                        a2 = 0;
                    } else {
                        a1 = sa1;
                        e1 = e1Niveau * sa1;
                    }
                } else {
                    a1 /= 4.0;
                    e1 = 4.0 * e1Niveau;
                }
                e2 = e2Niveau;
            }
        }
        const double w1 = tmax / e0;
        if (tmax > e0) a3 = 0.55 * D * (tmax - e0) / (e0 * tmax * std::log(w1));
        double perte = 0, moyenne = 0, variance = 0;
        const double a[2] = {a1, a2}, e[2] = {e1, e2};
        for (int l = 0; l < 2; ++l) {
            if (a[l] > limiteCollisions) {
                moyenne += a[l] * e[l];
                variance += a[l] * e[l] * e[l];
            } else if (a[l] > 0) {
                const int kk = TirerPoissonEntier(a[l]);
                perte += kk * e[l];
                if (kk > 0) perte += (1.0 - 2.0 * TirageUniforme()) * e[l];
            }
        }
        if (moyenne > 0) perte += std::max(0.0, TirerGauss(moyenne, std::sqrt(variance)));
        double pertec = 0;
        if (a3 > 0) {
            double moy = 0, var = 0, p3 = a3, alpha = 1;
            if (a3 > limiteCollisions) {
                alpha = w1 * (limiteCollisions + a3) / (limiteCollisions * w1 + a3);
                const double alpha1 = alpha * std::log(alpha) / (alpha - 1.0);
                const double na = a3 * w1 * (alpha - 1.0) / ((w1 - 1.0) * alpha);
                moy = na * e0 * alpha1;
                var = e0 * e0 * na * (alpha - alpha1 * alpha1);
                p3 = a3 - na;
            }
            const double w2 = alpha * e0, wr = (tmax - w2) / tmax;
            const int kk = TirerPoissonEntier(p3);
            for (int i = 0; i < kk; ++i) pertec += w2 / (1.0 - wr * TirageUniforme());
            if (moy > 0) pertec += std::max(0.0, TirerGauss(moy, std::sqrt(std::max(var, 0.0))));
        }
        total += perte + pertec;
    }
    return total;
}

double CFluctuations::CalculFluctuationsIon(const CParticule* p, CMateriau* m, double T, double tmax, double L, double D) {
    if (!p || !m || !(D > perteMinimale) || !(L > 0) || !(tmax > 0) || !(T > 0)) return D;
    if (T > parametreIon * std::fabs(p->GetCharge()) * p->GetMasse()) return CalculFluctuations(p, m, T, tmax, L, D);
    const double s2 = Dispersion(p, m, T, tmax, L);
    if (!(s2 > 0)) return D;
    const double navr = D * D / s2;
    return D * TirerPoisson(navr) / navr;
}

double CFluctuations::Dispersion(const CParticule* p, CMateriau* m, double T, double tmax, double L) const {
    if (!p || !m) return 0.0;
    m->CalculerGrandeurs();
    const double M = p->GetMasse(), q = p->GetCharge();
    const double tau = T / M, gamma = tau + 1.0, beta2 = tau * (tau + 2.0) / (gamma * gamma);
    double s2 = (1.0 - beta2 / 2.0) * tmax * (L / 1000.0) * K(m) * q * q / beta2;
    if (!(m->totalAtomesParVolume > 0)) return s2;
    const double Z = m->electronsParVolume / m->totalAtomesParVolume;
    const double f = Facteur(p, m, T, Z);
    const double me = constantes.masseElectronMeV;
    const double fc = 1.0 + (f - 1.0) * 2.0 * me * beta2 / (tmax * (1.0 - beta2));
    if (fc > 0.01 && f > 0.01) s2 *= fc;
    return s2;
}

double CFluctuations::Facteur(const CParticule* p, CMateriau*, double T, double Z) const {
    const int iz = std::min(std::max(static_cast<int>(Z) - 2, 0), 95);
    double E = T * (constantes.uniteMasseAtomiqueMeV / p->GetMasse());
    const double* a = coefficientsEtatCharge[iz];
    const double ss = 1.0 + a[0] * std::pow(E, a[1]) + a[2] * std::pow(E, a[3]);
    const double s1 = ss < 0.001 ? 1000.0 : 1.0 / ss;
    const double q = p->GetCharge();
    const double* b;
    double facteur;
    if (q < 1.5) {
        b = parametresVariance[1];
        facteur = 1.0;
    } else {
        b = parametresVariance[4];
        facteur = q * std::cbrt(q / Z);
        E /= q * std::sqrt(q * Z);
    }
    double h = b[2], y = E * b[3];
    if (y <= 0.2)
        h *= y * (1.0 - 0.5 * y);
    else
        h *= 1.0 - std::exp(-y);
    y = E - b[1];
    return s1 + facteur * h * b[0] / (y * y + h * h);
}
