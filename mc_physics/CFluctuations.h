// Fluctuation of the mean energy loss D of a charged particle over one step (loss below the
// delta-ray threshold): the universal model (Gaussian regime for thick absorbers and heavy
// particles, otherwise Urban's two-level excitation plus ionisation model with Poisson
// statistics) and the slow-ion model whose variance carries the charge-state correction of
// Yang et al. (1991). Energies MeV, step lengths mm; the variances take the length in metres,
// as the electron density is per cubic metre. The cached material makes an instance serve one
// thread.
#pragma once

#include "foundation/CConstantes.h"

class CMateriau;
class CParticule;

class CFluctuations {
public:
    CFluctuations();
    virtual ~CFluctuations() = default;

    void Initialiser();
    double CalculFluctuations(const CParticule* p, CMateriau* m, double T, double tmax, double L, double D);
    double CalculFluctuationsIon(const CParticule* p, CMateriau* m, double T, double tmax, double L, double D);
    // Variance (MeV2) of the loss of a slow ion over L mm.
    double Dispersion(const CParticule* p, CMateriau* m, double T, double tmax, double L) const;
    double Facteur(const CParticule* p, CMateriau* m, double T, double Z) const;
    double TirerPoisson(double moyenne) const;
    int TirerPoissonEntier(double moyenne) const;
    double TirerGauss(double moyenne, double ecartType) const;
    // Gamma deviate of the given mean and shape (never negative; variance mean^2 / shape).
    double TirerGamma(double moyenne, double forme) const;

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
    void MettreEnCache(CMateriau* m);
    // Variance per unit of q^2 tmax / beta^2 and per metre: 2 pi me c2 re2 n_e.
    double K(CMateriau* m) const;
};
