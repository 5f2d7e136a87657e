// A chemical element of the element table: identity, isotopes, constants, and the derived
// quantities the transport reads (atom and electron densities, Coulomb correction, Tsai
// radiation factor, ionisation constants).
#pragma once

#include <string>
#include <vector>

#include "physics_data/CIsotope.h"
#include "physics_data/CParametresIonisationElement.h"

class CElement {
public:
    CElement();
    // An empty record, then everything of the source as by Copier.
    CElement(const CElement& source);
    // Empties the record; a source of Z <= 0 leaves it empty. Otherwise copies every field and
    // recomputes the ionisation constants from Z. Self-assignment leaves the record unchanged.
    CElement& operator=(const CElement& source);
    virtual ~CElement() = default;

    // As operator=, with the source's ionisation constants copied instead of recomputed.
    void Copier(const CElement& source);
    // Empty record: texts empty, configuration " ", numbers 0, no isotope, threshold 25 eV,
    // derived quantities not computed. The ionisation constants are left as they are.
    void Initialiser();

    // Atoms and electrons per m3, Coulomb and Tsai factors, ionisation constants; once, and
    // nothing for Z <= 0.
    void CalculerGrandeursDerivees();
    // f(Z) = a2 (1/(1+a2) + 0.20206 - 0.0369 a2 + 0.0083 a4 - 0.002 a6), a = alpha Z.
    void CalculerFacteurCoulomb();
    // 4 alpha re2 Z (Z (Lrad - f(Z)) + L'rad), m2; needs facteurCoulomb.
    void CalculerFacteurRadTsai();

    std::string nom;          // localised name
    std::string nomFrancais;  // French name, lower case
    std::string symbole;
    double numeroAtomique;  // Z; 0 marks an empty record
    double masseMolaire;    // g/mol
    int nombreMasseReference;
    std::string configuration;        // ground state, "[Ar] 3d6 4s2"
    std::vector<CIsotope> isotopes;   // by ascending mass number
    double energieMasse;              // MeV
    double densite;                   // g/cm3
    double energieIonisation;         // eV
    double energieSeuilDeplacement;   // eV
    double energieExcitationMoyenne;  // eV
    double gcrC;
    double gcrDeltaC;
    double gcrGamma;
    double gcrAlpha;
    bool grandeursCalculees;
    double atomesParVolume;     // 1/m3
    double electronsParVolume;  // 1/m3
    double facteurCoulomb;
    double facteurRadTsai;  // m2
    CParametresIonisationElement parametresIonisation;

private:
    void CopierChamps(const CElement& source);
};
