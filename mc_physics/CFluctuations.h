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
    // A level of the excitation term: mean number of collisions a, energy e of each; e^-a is
    // computed when a Poisson draw first needs it.
    struct Niveau {
        Niveau() = default;
        Niveau(double a_, double e_) : a(a_), e(e_) {}
        double ExpMoins() const {
            if (expMoins < 0) expMoins = std::exp(-a);
            return expMoins;
        }
        double a = 0, e = 0;
        mutable double expMoins = -1;
    };

    void RemplirTables();
    void MettreEnCache(CMateriau* m);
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
};
