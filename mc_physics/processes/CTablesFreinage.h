// Thick-target bremsstrahlung of electrons that stop in a material, per material: what the
// replacement of a secondary electron by one weighted photon draws from.
//
// For an electron of kinetic energy E slowing down to rest (continuous slowing down, total
// stopping power S), the number of photons above k is
//     N(k; E) = integral from k to E of sigma(T, k) / S(T) dT,
// sigma(T, k) the macroscopic cross section of photons above k; the radiated share is the
// radiation yield Y(E) = (1/E) integral from 0 to E of S_rad(T) / S(T) dT.
//
// Tables per material, on one logarithmic grid of energies g_0 = 1 keV .. g_n: the cumulative
// distribution of the photon energy between 1 keV and g_j (the abscissas the photon energies
// g_0 .. g_j, the ordinates the probabilities), the mean photon energy L_j of that piecewise
// linear distribution, and the yield curve. Drawing k from the distribution interpolated at E
// and giving it the weight Y E / L makes the expected radiated energy Y E.
#pragma once

#include <vector>

#include "foundation/CDataSet.h"

class CElectronBremsstrahlung;
class CListeMateriaux;
class CParticule;
class CVecteurDeTableauxPerteEnergie;

struct CTableFreinageMateriau {
    std::vector<double> grille;          // electron energies, MeV
    std::vector<CDataSet> cumulees;      // per grid energy: photon energy -> probability
    std::vector<double> normalisations;  // per grid energy: mean photon energy, MeV
    CDataSet rendement;                  // electron energy -> radiation yield

    bool Vide() const { return grille.size() < 2; }
};

class CTablesFreinage {
public:
    static constexpr double kEnergiePhotonMin = 0.001;  // MeV
    static constexpr int kPointsParDecade = 12;

    // Tables of every material of the list with a density, from the bremsstrahlung process of
    // the electron set (its model's cross sections and radiative loss, tables already built)
    // and the set's total stopping powers; the world (index 0) and materials without density
    // get empty tables. Energies from 1 keV to emax (at most the loss tables' last energy).
    // False without a list or when no material could be tabulated.
    bool Construire(CElectronBremsstrahlung& bremsstrahlung,
                    const CVecteurDeTableauxPerteEnergie& pertes, CListeMateriaux* liste,
                    const CParticule* electron, double emax);
    void Vider() { materiaux_.clear(); }

    // The tables of the material at the index; null when there are none.
    const CTableFreinageMateriau* Materiau(int indice) const;
    int GetTaille() const { return static_cast<int>(materiaux_.size()); }

    // Energy at probability u of a cumulative distribution (linear between its points).
    static double Inverser(const CDataSet& cumulee, double u);

private:
    std::vector<CTableFreinageMateriau> materiaux_;
};
