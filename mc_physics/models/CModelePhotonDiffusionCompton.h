// Incoherent (Compton) scattering of photons. Total cross section per element from the
// installation's Bdd_nuc/Com_Effect/CS/ce-cs-Z.dat (Z = 1 to 100, barn against MeV, log-log
// interpolation); final state: free-electron Klein-Nishina above 5 MeV, below it the impulse
// approximation over the atomic subshells (analytical Compton profiles, Doppler broadening),
// followed by the relaxation of the vacancy. Adjoint cumulative tables from the Klein-Nishina
// differential cross section normalised to an empirical parametrisation.
//
// Energy bookkeeping of a subshell event: the electron gets E0 - E' - U_i (not below 0); the
// relaxation products carry the vacancy, and what they do not carry of the energy left to the
// atom is the local deposit of the interaction (Interagir's `depot`, which the process adds to
// the step's deposit).
//
// Initialiser answers false, naming the first missing or refused file in GetErreur, when a file
// is missing or damaged (the Compton profiles of hartreeFunction.dat among them); nothing of a refused loading is kept. Not safe for concurrent use (the
// running sums of the last per-volume evaluation).
#pragma once

#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/CDataSet.h"
#include "foundation/Vecteur.h"
#include "mc_physics/models/CDesexcitation.h"
#include "mc_physics/tables/CTableMC.h"
#include "mc_base/CMobile.h"
#include "physics_data/CCouchesAtomiques.h"
#include "foundation/CDVecteur.h"

class CElement;
class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;

class CModelePhotonDiffusionCompton {
public:
    enum { Z_MAX = 100 };
    static constexpr double ENERGIE_KLEIN_NISHINA = 5.0;  // MeV

    CModelePhotonDiffusionCompton();
    virtual ~CModelePhotonDiffusionCompton() = default;

    // Photon with the material list set: loads the ce-cs files of the installation (or of
    // dossierDonnees when set), the relaxation data, and hands the relaxation the particle table
    // and the two flags. False for another particle or on a missing or damaged file.
    bool Initialiser(const CParticule* p);
    const std::string& GetErreur() const { return erreur_; }

    // Sum of n_i sigma_i (1/m); refreshes the running sums. -1 for another particle.
    double SectionEfficaceParVolume(const CParticule* p, CMateriau* m, double E);
    double SectionEfficace(const CParticule* p, CMateriau* m, double E);
    // Cross section per atom of element Z from its table (m2); 0 without a table.
    double SectionEfficaceParAtome(int Z, double E) const;
    const CElement* ChoisirElement(const CParticule* p, CMateriau* m, double E);
    // Sum of n_i sigma_KN(Z_i, E) with sigma in mm2 and n_i per m3.
    double SectionEfficaceKleinNishina(const CParticule* p, CMateriau* m, double E) const;
    // Empirical parametrisation per atom (mm2).
    double SectionKleinNishinaAtome(double Z, double E) const;
    // Normalised Klein-Nishina d sigma / d E1 per atom (mm2/MeV).
    double SectionEfficaceDifferentielle(const CParticule* p, CMateriau* m, double E0,
                                         double E1) const;
    void ConstruireTablesAdjointes(const CParticule* p, CMateriau* m, double emin, double emax);
    void ConstruireTableProjectileDiffuse(CTableMC& table, const CParticule* p, CMateriau* m,
                                          double Ea, double emin, double emax) const;

    // Final state of a photon of the state's energy in its material: scattered energy E', electron
    // energy T_e = E0 - E' - U_i (0 above 5 MeV: U = 0), both directions, the element's Z and the
    // subshell of the built-in table (-1 above 5 MeV). False when the kinematics fail.
    bool TirerDiffusion(const CMobile& photon, double& Ep, double& Te, Vecteur& dPhoton,
                        Vecteur& dElectron, int& Z, int& sousCouche);
    // The photon leaves with `energie` and `direction`; the electron record (type null when no
    // electron was produced) and the relaxation products (appended to `pile`); `depot` is the
    // energy left locally (MeV, not weighted). True when the photon interacted.
    bool Interagir(const CMobile& photon, double& energie, Vecteur& direction, CMobile& secondaire,
                   CPileSecondaires& pile, double& depot);

    CConstantes constantes;
    CTableParticules* tableParticules = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    CDVecteur sommes;
    std::vector<CDataSet> tables;   // entry Z - 1
    std::string dossierDonnees;     // empty: the installation's Bdd_nuc/Com_Effect/CS/
    std::string dossierRelaxation;  // empty: the installation's Bdd_nuc/
    // Scattered photons at or below this energy are absorbed (0: every photon kept).
    double energiePlancher = 0.0;
    CTableMC totalAdjoint;
    CVecteurDeTables tablesAdjointes;
    std::vector<double> energiesAdjointes;
    CCouchesAtomiques couches;
    bool fluorescence = true;
    bool auger = true;
    CDesexcitation desexcitation;

private:
    int ChoisirIndiceElement(CMateriau* m, double E);

    std::vector<std::vector<int>> indicesRelaxation_;  // per Z, per built-in subshell
    std::string erreur_;
    double mc2_;
};
