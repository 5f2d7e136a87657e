#include "mc_physics/CModeleHadronDiffusionMultiple.h"

#include <algorithm>
#include <cmath>

#include "mc_physics/DonneesDiffusionMultiple.h"
#include "mc_physics/VTablesParcours.h"
#include "mc_runs/base/CMobile.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"

CModeleHadronDiffusionMultiple::CModeleHadronDiffusionMultiple()
    : listeMateriaux(nullptr), tablesParcoursDisponibles(false), tablesParcours(nullptr) {
    mc2 = constantes.masseElectronMeV;
    sigmaf = 2.0 * constantes.pi * constantes.rayonClassiqueElectron * constantes.rayonClassiqueElectron;
    epsmin = 1e-4;
    epsmax = 1e10;
    const double mc2J = mc2 * 1e6 * constantes.chargeElementaire;
    const double r = mc2J * constantes.rayonBohr / constantes.hbarC;
    epsfacteur = 2.0 * r * r;
    Tlim = 10.0;
    beta2lim = Tlim * (Tlim + 2.0 * mc2) / ((Tlim + mc2) * (Tlim + mc2));
    bg2lim = Tlim * (Tlim + 2.0 * mc2) / (mc2 * mc2);
    RemplirTablesCorrection();
    tmin0 = 1e-6;
    tausmall = 1e-20;
    taulim = 1e-6;
    Reinitialiser();
}

void CModeleHadronDiffusionMultiple::Reinitialiser() {
    lambda0 = 1e30;
    premierPasDansMateriau = 1;
    nombrePasDansMateriau = 0;
    tlimitmin = 1e-5;
    tlimit = 1e30;
    distanceFrontiere = 1e30;
    parcours = 0;
    par1 = -1;
    par2 = par3 = 0;
}

void CModeleHadronDiffusionMultiple::RemplirTablesCorrection() {
    for (int i = 0; i < 15; ++i) {
        Zdat[i] = kZdatDiffusion[i];
        sig0[i] = kSig0Diffusion[i];
        hecorr[i] = kHecorrDiffusion[i];
        for (int j = 0; j < 22; ++j) {
            celectron[i][j] = kCelectronDiffusion[i][j];
            cpositron[i][j] = kCpositronDiffusion[i][j];
        }
    }
    for (int j = 0; j < 22; ++j) Tdat[j] = kTdatDiffusion[j];
}

void CModeleHadronDiffusionMultiple::SetTablesParcours(const VTablesParcours* tables) {
    tablesParcours = tables;
    tablesParcoursDisponibles = tables != nullptr;
}

bool CModeleHadronDiffusionMultiple::EstApplicable(const CParticule* p) const {
    return p && p->GetCharge() != 0.0 && listeMateriaux && tablesParcoursDisponibles && tablesParcours;
}

double CModeleHadronDiffusionMultiple::SectionEfficaceParAtome(const CParticule* p, const CElement& e, double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    const double q = p->GetCharge(), M = p->GetMasse();
    const double Z = e.numeroAtomique;
    const double tauh = T / M;
    const double c = M * tauh * (tauh + 2.0) / (mc2 * (tauh + 1.0));
    const double w = c - 2.0;
    const double eT = mc2 * (w + std::sqrt(w * w + 4.0 * c)) / 2.0;
    const double E = eT + mc2;
    const double beta2 = eT * (E + mc2) / (E * E);
    const double bg2 = eT * (E + mc2) / (mc2 * mc2);
    const double eps = epsfacteur * bg2 / std::pow(Z, 2.0 / 3.0);
    double sigmas;
    if (eps < epsmin)
        sigmas = 2.0 * eps * eps;
    else if (eps < epsmax)
        sigmas = std::log(1.0 + 2.0 * eps) - 2.0 * eps / (1.0 + 2.0 * eps);
    else
        sigmas = std::log(2.0 * eps) - 1.0 + 1.0 / eps;
    const double sigma = q * q * sigmas * Z * Z / (beta2 * bg2);

    int iZ = 14;
    while (iZ >= 0 && Zdat[iZ] >= Z) --iZ;
    if (iZ == 14) iZ = 13;
    if (iZ == -1) iZ = 0;
    const double Z1 = Zdat[iZ], Z2 = Zdat[iZ + 1];
    const double ratZ = (Z - Z1) * (Z + Z1) / ((Z2 - Z1) * (Z2 + Z1));

    if (eT <= Tlim) {
        int iT = 21;
        while (iT >= 0 && Tdat[iT] >= eT) --iT;
        if (iT == 21) iT = 20;
        if (iT == -1) iT = 0;
        auto b2 = [this](double t) { return t * (t + 2.0 * mc2) / ((t + mc2) * (t + mc2)); };
        const double b2small = b2(Tdat[iT]), b2big = b2(Tdat[iT + 1]);
        const double ratb2 = (beta2 - b2small) / (b2big - b2small);
        const double (*tab)[22] = q < 0 ? celectron : cpositron;
        const double cc1 = tab[iZ][iT] + ratZ * (tab[iZ + 1][iT] - tab[iZ][iT]);
        const double cc2 = tab[iZ][iT + 1] + ratZ * (tab[iZ + 1][iT + 1] - tab[iZ][iT + 1]);
        const double corr = cc1 + ratb2 * (cc2 - cc1);
        return sigmaf * sigma / corr;
    }
    const double c1 = bg2lim * sig0[iZ] * 1e-28 * (1.0 + hecorr[iZ] * (beta2 - beta2lim)) / bg2;
    const double c2 = bg2lim * sig0[iZ + 1] * 1e-28 * (1.0 + hecorr[iZ + 1] * (beta2 - beta2lim)) / bg2;
    if (Z >= Z1 && Z <= Z2) return c1 + ratZ * (c2 - c1);
    if (Z < Z1) return Z * Z * c1 / (Z1 * Z1);
    return Z * Z * c2 / (Z2 * Z2);
}

double CModeleHadronDiffusionMultiple::SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    double s = 0.0;
    const size_t n = std::min(m->elements.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i)
        if (m->elements[i]) s += m->atomesParVolume[i] * SectionEfficaceParAtome(p, *m->elements[i], T);
    return s;
}

double CModeleHadronDiffusionMultiple::SectionEfficace(const CParticule* p, CMateriau* m, double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    return SectionEfficaceParVolume(p, m, T);
}

double CModeleHadronDiffusionMultiple::LibreParcoursTransport(const CParticule* p, CMateriau* m, double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    double s = SectionEfficaceParVolume(p, m, T);
    if (!(s > 0)) s = 1e-15;
    return 1000.0 / s;
}

double CModeleHadronDiffusionMultiple::LimiterPas(const CMobile& mobile, double t0) {
    distanceFrontiere = mobile.distanceFrontiere;
    const CParticule* p = mobile.particule;
    if (!p || p->GetCharge() == 0.0 || !mobile.materiau) return t0;
    const double T = mobile.energieCinetique;
    parcours = (tablesParcoursDisponibles && tablesParcours) ? tablesParcours->GetParcours(T, mobile.indiceMateriau) : 0.0;
    const double t = std::min(t0, parcours);
    lambda0 = LibreParcoursTransport(p, mobile.materiau, T);
    if (premierPasDansMateriau) {
        double fr = 0.04;
        if (lambda0 > 1.0) fr = 0.04 * (0.75 + 0.25 * lambda0 / 1.0);
        tlimit = std::max(parcours, lambda0) * fr;
        tlimitmin = std::max(1e-6, lambda0 / 25.0);
        tlimit = std::max(tlimit, tlimitmin);
    }
    if (mobile.adjoint && 0.01 * distanceFrontiere > tlimit) tlimit = 0.01 * distanceFrontiere;
    return std::min(t, tlimit);
}

double CModeleHadronDiffusionMultiple::CalculerLongueurGeometrique(const CMobile& mobile, double& t) {
    par1 = -1;
    par2 = par3 = 0;
    const CParticule* p = mobile.particule;
    if (t < tmin0 || !p || p->GetCharge() == 0.0 || !mobile.materiau) return t;
    t = std::min(t, parcours);
    const double tau = t / lambda0;
    double z;
    if (tau <= tausmall) {
        z = std::min(t, lambda0);
    } else if (t < 0.05 * parcours) {
        z = tau < taulim ? t * (1.0 - tau / 2.0) : lambda0 * (1.0 - std::exp(-tau));
    } else if (mobile.energieCinetique < p->GetMasse()) {
        par1 = 1.0 / parcours;
        par2 = 1.0 / (par1 * lambda0);
        par3 = 1.0 + par2;
        z = t < parcours ? (1.0 - std::pow(1.0 - t / parcours, par3)) / (par1 * par3) : 1.0 / (par1 * par3);
    } else {
        double T1 = tablesParcours ? tablesParcours->GetEnergieDuParcours(parcours - t, mobile.indiceMateriau) : 0.0;
        if (T1 < 1e-9) T1 = 1e-4;
        const double lambda1 = LibreParcoursTransport(p, mobile.materiau, T1);
        par1 = (lambda0 - lambda1) / (lambda0 * t);
        par2 = 1.0 / (par1 * lambda0);
        par3 = 1.0 + par2;
        z = (1.0 - std::pow(lambda1 / lambda0, par3)) / (par1 * par3);
    }
    return std::min(z, lambda0);
}

double CModeleHadronDiffusionMultiple::CalculerLongueurVraie(const CMobile&, double t, double z, double g) {
    if (std::fabs(g - z) < 1e-15 && t <= parcours) return t;
    if (g < tmin0) return g;
    // A step cut short by a boundary is converted back whenever it is shorter than z: the
    // inverse of the geometric-length formula of the same step.
    double tl = g;
    if (g > tausmall * lambda0) {
        if (par1 < 0) {
            const double r = 1.0 - g / lambda0;
            tl = r > 0 ? -lambda0 * std::log(r) : t;
        } else if (par1 * par3 * g < 1.0) {
            tl = (1.0 - std::pow(1.0 - par1 * par3 * g, 1.0 / par3)) / par1;
        } else {
            tl = parcours;
        }
    }
    return std::max(tl, g);
}
