// Ionisation parameters of a material for charged-particle transport: mean excitation energy,
// shell corrections, Sternheimer density-effect parameters and the two-level energy-loss
// fluctuation model. Energies in MeV, per-volume values per cubic metre.
//
// Density effect, with x = log10(beta gamma):
//   delta = 2 ln10 x - C + a (X1 - x)^m   for X0 <= x < X1,
//   delta = 2 ln10 x - C                  for x >= X1,
//   delta = delta0 10^(2 (x - X0))        below X0 (conductors; 0 for insulators).
// A one-element material whose state matches its element's row takes the published parameters
// (Sternheimer, Berger, Seltzer 1984); any other is computed with the rules of Sternheimer and
// Peierls (1971) from the plasma energy Ep = sqrt(4 pi (hbar c)^2 re ne) and C = 1 + 2 ln(I/Ep).
#pragma once

#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "physics_data/CElement.h"

class CParametresIonisationMateriau {
public:
    CParametresIonisationMateriau();
    // Never copied: a copy starts reset.
    CParametresIonisationMateriau(const CParametresIonisationMateriau&);
    CParametresIonisationMateriau& operator=(const CParametresIonisationMateriau&);
    virtual ~CParametresIonisationMateriau() = default;

    void Vider();
    // Mean parameters, density effect and fluctuation model; nothing without elements.
    void Calculer();
    void CalculerParametresMoyens();
    void CalculerEffetDensite();
    void CalculerModeleFluctuations();
    // The correction delta at x = log10(beta gamma).
    double CorrectionDensite(double x) const;

    CConstantes constantes;
    std::string nomMateriau;  // recognises the compounds of the density-effect table
    int nbElements;
    std::vector<CElement> elements;
    std::vector<double> fractionsMassiques;
    std::vector<double> atomesParVolume;
    double totalAtomesParVolume;
    double electronsParVolume;
    int etat;            // 100 undetermined, 101 solid, 102 liquid, 103 gas
    double densite;      // g/cm3
    double pression;     // Pa
    double temperature;  // K
    double energieExcitationMoyenne;
    double logEnergieExcitationMoyenne;
    double correctionsCouches[3];
    double taul;
    double cDensite;
    double mDensite;
    double aDensite;
    double x0Densite;
    double x1Densite;
    double delta0Densite;
    double f1Fluct;
    double f2Fluct;
    double energie1Fluct;
    double logEnergie1Fluct;
    double energie2Fluct;
    double logEnergie2Fluct;
    double energie0Fluct;
    double tauxIonisationExcitation;
};
