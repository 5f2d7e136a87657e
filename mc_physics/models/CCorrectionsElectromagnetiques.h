// Corrections of the Bethe stopping power of charged hadrons: the shell correction (K and L
// shells from tabulated correction functions, outer shells scaled from the L shell) and the
// higher-order term made of the Barkas (z^3), Bloch (z^4) and Mott terms. Tables are built at
// construction from the generated data and never change afterwards.
#pragma once

#include "foundation/CConstantes.h"
#include "physics_data/CCouchesAtomiques.h"

class CParticule;
class CMateriau;

class CCorrectionsElectromagnetiques {
public:
    static constexpr int NB_BARKAS = 47;
    static constexpr int NB_THETA_K = 20;
    static constexpr int NB_ETA = 29;
    static constexpr int NB_THETA_L = 26;
    static constexpr int NB_ETA_L = 28;

    CCorrectionsElectromagnetiques();
    virtual ~CCorrectionsElectromagnetiques() = default;

    // Shell correction C/Z of the material (dimensionless; the stopping power subtracts twice it).
    double CorrectionCouches(const CParticule* p, CMateriau* m, double T) const;
    // (2 (Barkas + Bloch) + Mott) z^2 2 pi me c^2 re^2 n_e / beta^2; 0 when T/M <= 0.
    double CorrectionsOrdreSuperieur(const CParticule* p, CMateriau* m, double T) const;
    double CorrectionBarkas(const CParticule* p, CMateriau* m, double T) const;
    double CorrectionBloch(const CParticule* p, CMateriau* m, double T) const;
    double CorrectionCoucheK(double theta, double eta) const;
    double CorrectionCoucheL(double theta, double eta) const;

    CConstantes constantes;
    double barkasW[NB_BARKAS];
    double barkasF[NB_BARKAS];
    CCouchesAtomiques couches;
    double thetaK[NB_THETA_K], SK[NB_THETA_K], TK[NB_THETA_K], UK[NB_THETA_K], VK[NB_THETA_K];
    double eta[NB_ETA];
    double CK[NB_THETA_K][NB_ETA];
    double ZK[NB_THETA_K];
    double ZD[11];
    double thetaL[NB_THETA_L], SL[NB_THETA_L], TL[NB_THETA_L], UL[NB_THETA_L];
    double CL[NB_THETA_L][NB_ETA_L];
    double VL[NB_THETA_L];

private:
    void InitialiserBarkas();
    void InitialiserCoucheK();
    void InitialiserCoucheL();
    // ba2 = beta^2 / alpha^2 and beta^2 of the particle at T.
    void Cinematique(const CParticule* p, double T, double& beta2, double& ba2) const;
};
