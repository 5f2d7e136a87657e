// Fluctuation of the mean energy loss D of a charged particle over one step (loss below the
// delta-ray threshold): the universal model (Gaussian regime for thick absorbers and heavy
// particles, otherwise Urban's two-level excitation plus ionisation model with Poisson
// statistics) and the slow-ion model whose variance carries the charge-state correction of
// Yang et al. (1991). Energies MeV, step lengths mm; the variances take the length in metres,
// as the electron density is per cubic metre. The cached material makes an instance serve one
// thread.
#pragma once

#include <CLHEP/Random/RandGaussQ.h>

#include <cmath>

#include "foundation/CConstantes.h"
#include "mc_base/CMoteurJames.h"

class CMateriau;
class CParticule;

class CFluctuations {
public:
    CFluctuations();
    virtual ~CFluctuations() = default;

    void Initialiser();
    double CalculFluctuations(const CParticule* p, CMateriau* m, double T, double tmax, double L,
                              double D);
    double CalculFluctuationsIon(const CParticule* p, CMateriau* m, double T, double tmax, double L,
                                 double D);
    // Variance (MeV2) of the loss of a slow ion over L mm.
    double Dispersion(const CParticule* p, CMateriau* m, double T, double tmax, double L) const;
    double Facteur(const CParticule* p, CMateriau* m, double T, double Z) const;
    double TirerPoisson(double moyenne) const;
    int TirerPoissonEntier(double moyenne) const;
    double TirerGauss(double moyenne, double ecartType) const;
    // Gamma deviate of the given mean and shape (never negative; variance mean^2 / shape).
    double TirerGamma(double moyenne, double forme) const;
    // somme + w2 / (1 - wr u[q]) for q = k - 1 down to 0, added in that order (the knock-on
    // energies of the ionisation term): the quotients two at a time in the two lanes of one
    // register (the same operations on each, so the same doubles), the sum term by term.
    static double SommeIonisation(double somme, const double* u, int k, double w2, double wr);

    CConstantes constantes;
    double perteMinimale;
    double f1, f2, e1Niveau, e2Niveau, lnE1, lnE2, excitation, lnExcitation, e0;
    double energiePetitePerte;
    double e1, e2;
    double limiteCollisions;
    CMateriau* materiauCache;
    double parametreIon;
    double coefficientsEtatCharge[96][4];
    double parametresVariance[5][4];

private:
    void RemplirTables();
    // Copies the material's fluctuation parameters and constants when m is not the cached one.
    void MettreEnCache(CMateriau* m);
    // The slow-ion constants of particle p in the cached material.
    void MettreEnCacheIon(const CParticule* p);
    // Row of the charge-state coefficients for Z electrons per atom (Z = 2..97, clamped).
    static int LigneEtatCharge(double Z);
    // Charge-state factor at E MeV/u: 1 / (1 + a0 E^a1 + a2 E^a3) plus the Yang et al. term of
    // the variance row b, for the particle's factor and the divisor of E.
    static double FacteurEtatCharge(double E, const double* a, const double* b, double facteur,
                                    double diviseur);
    // Slow-ion variance (MeV2) over L mm for 2 pi me c2 re2 n_e = k; with the charge-state
    // factor f when corrigee.
    double VarianceIon(const CParticule* p, double T, double tmax, double L, double k,
                       bool corrigee, double f) const;
    // tmax / E0, tmax - E0 and E0 tmax ln(tmax / E0) of the ionisation term, for the last
    // maximum transfer and E0 seen (a run's steps share their cut).
    void MettreEnCacheTransfert(double tmax);
    static double Gauss(CMoteurJames* g, double moyenne, double ecartType) {
        return moyenne + ecartType * CLHEP::RandGaussQ::shoot(g);
    }
    // Poisson deviate of mean m drawn from g, with e^-m given for the inverse transform.
    int PoissonEntier(CMoteurJames* g, double m, double expMoins) const;
    // The Gaussian approximation of a Poisson deviate of mean m > 16, before rounding.
    double PoissonGaussien(CMoteurJames* g, double m) const;
    // Variance per unit of q^2 tmax / beta^2 and per metre: 2 pi me c2 re2 n_e.
    double K(CMateriau* m) const;

    double tmaxCache, e0Cache, w1Cache, excesTransfert, denominateurIonisation;
    // Of the cached material: 2 pi me c2 re2 n_e, electrons per atom, its charge-state row (-1
    // without atoms).
    double kMateriau, electronsParAtome;
    int ligneEtatCharge;
    // Of the last slow ion in the cached material: atomic mass unit over its mass, its variance
    // row, factor and divisor of E.
    const CParticule* particuleIon;
    double uniteSurMasse, facteurIon, diviseurEnergieIon;
    int ligneVariance;
};
