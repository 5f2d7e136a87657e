// Built-in data of the element table, generated at build time (tools/gen_elements.py) from the
// program's element and isotope tables and the NUBASE2020/AME2020 nuclide evaluation.
#pragma once

// One isotope: mass number, isotopic mass (u), half-life (s; -1 stable, 0 no value), natural
// abundance (atom %), and the energy (keV) and intensity (%) of its photon line, 0 without one.
struct DonneeIsotope {
    int nombreMasse;
    double masseIsotopique;
    double demiVie;
    double abondance;
    double energieRaie;
    double intensiteRaie;
};

// One element. `constantes` false: the element (Z 104 to 111) keeps the reset values of its
// reference mass number, mass energy, density, energies and cosmic-ray coefficients.
struct DonneeElement {
    int numeroAtomique;
    const char* symbole;
    const char* nomFrancais;  // UTF-8
    double masseMolaire;      // g/mol
    int nombreMasseReference;
    const char* configuration;
    bool constantes;
    double densite;                  // g/cm3
    double energieIonisation;        // eV
    double energieSeuilDeplacement;  // eV
    double gcrC;
    double gcrDeltaC;
    double gcrGamma;
    double gcrAlpha;
    int premierIsotope;  // index in donneesIsotopes
    int nbIsotopes;
};

constexpr int NB_DONNEES_ELEMENTS = 111;
extern const DonneeElement donneesElements[NB_DONNEES_ELEMENTS];  // Z = index + 1
extern const DonneeIsotope donneesIsotopes[];
extern const int nbDonneesIsotopes;
