#include "mc_physics/models/CCorrectionsElectromagnetiques.h"

#include <algorithm>
#include <cmath>

#include "mc_physics/DonneesCorrections.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"

namespace {

// Largest index d in [0, n - 2] with grille[d] <= x (the last interval above the grid).
int Intervalle(const double* grille, int n, double x) {
    int d = 0;
    while (d < n - 2 && grille[d + 1] <= x) ++d;
    return d;
}

// Bilinear interpolation of a cell of a correction table: every node is reproduced and the
// values are continuous across cell edges (the averaged off-diagonal form is not).
double Cellule(double x1, double x2, double y1, double y2, double c11, double c12, double c21,
               double c22, double x, double y) {
    const double den = (x2 - x1) * (y2 - y1);
    if (den == 0.0) return 0.0;
    return (c11 * (x2 - x) * (y2 - y) + c22 * (x - x1) * (y - y1) + c12 * (x2 - x) * (y - y1) +
            c21 * (x - x1) * (y2 - y)) /
           den;
}

}  // namespace

CCorrectionsElectromagnetiques::CCorrectionsElectromagnetiques() {
    InitialiserBarkas();
    InitialiserCoucheK();
    InitialiserCoucheL();
}

void CCorrectionsElectromagnetiques::InitialiserBarkas() {
    for (int i = 0; i < NB_BARKAS; ++i) {
        barkasW[i] = kBarkasW[i];
        barkasF[i] = kBarkasF[i];
    }
}

void CCorrectionsElectromagnetiques::InitialiserCoucheK() {
    for (int j = 0; j < NB_ETA; ++j) eta[j] = kEtaCorrections[j];
    for (int i = 0; i < 11; ++i) ZD[i] = kZDCorrections[i];
    for (int k = 0; k < NB_THETA_K; ++k) {
        thetaK[k] = kthetaK[k];
        SK[k] = kSK[k];
        TK[k] = kTK[k];
        UK[k] = kUK[k];
        VK[k] = kVK[k];
        for (int j = 0; j < NB_ETA; ++j) CK[k][j] = SK[k] * std::log(eta[j]) + TK[k] - kRK[j][k];
        const double e = eta[NB_ETA - 1];
        ZK[k] = (e * e * CK[k][NB_ETA - 1] - UK[k] * e - VK[k]) * e;
    }
}

void CCorrectionsElectromagnetiques::InitialiserCoucheL() {
    for (int k = 0; k < NB_THETA_L; ++k) {
        thetaL[k] = kthetaL[k];
        SL[k] = kSL[k];
        TL[k] = kTL[k];
        UL[k] = kUL[k];
        for (int j = 0; j < NB_ETA_L; ++j)
            CL[k][j] = SL[k] * std::log(eta[j]) + TL[k] - kAL[j][k] - 3.0 * kBL[j][k];
        const double e = eta[NB_ETA_L - 1];
        VL[k] = (CL[k][NB_ETA_L - 1] * e - UL[k]) * e;
    }
}

void CCorrectionsElectromagnetiques::Cinematique(const CParticule* p, double T, double& beta2,
                                                 double& ba2) const {
    const double gamma = T / p->GetMasse() + 1.0;
    beta2 = 1.0 - 1.0 / (gamma * gamma);
    const double a = constantes.constanteStructureFine;
    ba2 = beta2 / (a * a);
}

double CCorrectionsElectromagnetiques::CorrectionCoucheK(double theta, double e) const {
    if (theta < thetaK[0]) theta = thetaK[0];
    const int d = Intervalle(thetaK, NB_THETA_K, theta);
    const double x1 = thetaK[d], x2 = thetaK[d + 1];
    if (e >= eta[NB_ETA - 1]) {
        const double t = x2 > x1 ? (theta - x1) / (x2 - x1) : 0.0;
        const double u = UK[d] + t * (UK[d + 1] - UK[d]);
        const double v = VK[d] + t * (VK[d + 1] - VK[d]);
        const double z = ZK[d] + t * (ZK[d + 1] - ZK[d]);
        return (u + v / e + z / (e * e)) / e;
    }
    if (e < eta[0]) e = eta[0];
    const int l = Intervalle(eta, NB_ETA, e);
    return Cellule(x1, x2, eta[l], eta[l + 1], CK[d][l], CK[d][l + 1], CK[d + 1][l],
                   CK[d + 1][l + 1], theta, e);
}

double CCorrectionsElectromagnetiques::CorrectionCoucheL(double theta, double e) const {
    if (theta < thetaL[0]) theta = thetaL[0];
    const int d = Intervalle(thetaL, NB_THETA_L, theta);
    const double x1 = thetaL[d], x2 = thetaL[d + 1];
    if (e >= eta[NB_ETA_L - 1]) {
        const double t = x2 > x1 ? (theta - x1) / (x2 - x1) : 0.0;
        const double u = UL[d] + t * (UL[d + 1] - UL[d]);
        const double v = VL[d] + t * (VL[d + 1] - VL[d]);
        return (u + v / e) / e;
    }
    if (e < eta[0]) e = eta[0];
    const int l = Intervalle(eta, NB_ETA_L, e);
    return Cellule(x1, x2, eta[l], eta[l + 1], CL[d][l], CL[d][l + 1], CL[d + 1][l],
                   CL[d + 1][l + 1], theta, e);
}

double CCorrectionsElectromagnetiques::CorrectionBarkas(const CParticule* p, CMateriau* m,
                                                        double T) const {
    if (!p || !m || !(T > 0)) return 0.0;
    m->CalculerGrandeurs();
    double beta2, ba2;
    Cinematique(p, T, beta2, ba2);
    double somme = 0.0;
    const size_t n = std::min(m->listeZ.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        const int Z = m->listeZ[i];
        if (Z < 1) continue;
        const double X = ba2 / Z;
        double b;
        if (Z == 1) b = 1.8;
        else if (Z == 2) b = 0.6;
        else if (Z <= 10) b = 1.8;
        else if (Z <= 17) b = 1.4;
        else if (Z == 18) b = 1.8;
        else if (Z <= 25) b = 1.4;
        else if (Z <= 50) b = 1.35;
        else b = 1.3;
        const double W = b / std::sqrt(X);
        double F;
        if (W <= barkasW[0]) {
            F = barkasF[0];
        } else if (W >= barkasW[NB_BARKAS - 1]) {
            F = barkasF[NB_BARKAS - 1] * barkasW[NB_BARKAS - 1] / W;
        } else {
            const int j = Intervalle(barkasW, NB_BARKAS, W);
            F = barkasF[j] +
                (W - barkasW[j]) * (barkasF[j + 1] - barkasF[j]) / (barkasW[j + 1] - barkasW[j]);
        }
        somme += F * m->atomesParVolume[i] / (std::sqrt(Z * X) * X);
    }
    if (!(m->totalAtomesParVolume > 0)) return 0.0;
    return 1.29 * p->GetCharge() * somme / m->totalAtomesParVolume;
}

double CCorrectionsElectromagnetiques::CorrectionBloch(const CParticule* p, CMateriau* m,
                                                       double T) const {
    if (!p || !(T > 0)) return 0.0;
    double beta2, ba2;
    Cinematique(p, T, beta2, ba2);
    const double z = p->GetCharge();
    const double y2 = z * z / ba2;
    double terme = 1.0 / (1.0 + y2);
    double d;
    int j = 1;
    do {
        ++j;
        d = 1.0 / (j * (j * j + y2));
        terme += d;
    } while (d > 0.01 * terme);
    return -y2 * terme;
}

double CCorrectionsElectromagnetiques::CorrectionsOrdreSuperieur(const CParticule* p, CMateriau* m,
                                                                 double T) const {
    if (!p || !m || !(T / p->GetMasse() > 0)) return 0.0;
    m->CalculerGrandeurs();
    double beta2, ba2;
    Cinematique(p, T, beta2, ba2);
    const double z = p->GetCharge();
    const double mott = constantes.pi * constantes.constanteStructureFine * std::sqrt(beta2) * z;
    return (2.0 * (CorrectionBarkas(p, m, T) + CorrectionBloch(p, m, T)) + mott) * z * z *
           constantes.deuxPiMec2Re2 * m->electronsParVolume / beta2;
}

double CCorrectionsElectromagnetiques::CorrectionCouches(const CParticule* p, CMateriau* m,
                                                         double T) const {
    if (!p || !m || !(T > 0)) return 0.0;
    m->CalculerGrandeurs();
    double beta2, ba2;
    Cinematique(p, T, beta2, ba2);
    const double EH = couches.GetEnergieLiaison(1, 0);
    double somme = 0.0;
    const size_t n = std::min(m->listeZ.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        const double Z = m->listeZ[i];
        const int iz = static_cast<int>(Z);
        if (iz < 1) continue;
        const double N = m->atomesParVolume[i];
        const double Z2 = iz == 1 ? 1.0 : (iz - 0.3) * (iz - 0.3);
        const double f = iz == 1 ? 0.5 : 1.0;
        const double B0 = couches.GetEnergieLiaison(iz, 0);
        somme += CorrectionCoucheK(B0 / (Z2 * EH), ba2 / Z2) * f * N / Z;
        if (iz <= 2) continue;
        const double zeff = iz - (iz < 10 ? ZD[iz] : ZD[10]);
        const double u = zeff * zeff * EH / 4.0;
        const double v = ba2 / (zeff * zeff);
        const int nc = couches.GetNbSousCouches(iz);
        const int j = std::min(nc, 4);
        double electrons = 0.0, energies = 0.0;
        for (int k = 1; k < j; ++k) {
            const double ne = couches.GetNbElectrons(iz, k);
            const double bk = couches.GetEnergieLiaison(iz, k);
            somme += CorrectionCoucheL(bk / u, v) * 0.125 * ne * N / Z;
            electrons += ne;
            energies += bk * ne;
        }
        if (iz > 10 && electrons > 0) {
            const double bmoy = energies / electrons;
            for (int k = j; k < nc; ++k) {
                const double ne = couches.GetNbElectrons(iz, k);
                const double bk = couches.GetEnergieLiaison(iz, k);
                if (!(bk > 0)) continue;
                somme += CorrectionCoucheL(bk / u, bmoy * v / bk) * 0.125 * ne * N / Z;
            }
        }
    }
    if (!(m->totalAtomesParVolume > 0)) return 0.0;
    return somme / m->totalAtomesParVolume;
}
