// Density-effect table of the stopping power: the published Sternheimer-Berger-Seltzer
// parameters of 278 materials, and the row and state of each element Z = 0 to 97. One global
// instance, filled during static initialisation and read-only afterwards.
#pragma once

#include <string>
#include <vector>

#include "model/DonneesEffetDensite.h"

class CDonneesEffetDensite {
public:
    static constexpr int NB_MATERIAUX = NB_LIGNES_EFFET_DENSITE;
    static constexpr int NB_Z = NB_Z_EFFET_DENSITE;

    // Empty table, then Remplir.
    CDonneesEffetDensite();

    // Stores a row at index nombreMateriaux (column 0 from eV to joules); nothing when full.
    void AjouterMateriau(const double ligne[NB_COLONNES_EFFET_DENSITE], const std::string& nom);
    // Row of element Z (1 to 97) when etat is its row's state or 100 (undetermined); else -1.
    int GetIndexElement(int Z, int etat) const;
    // Every indexZ -1 and etatZ 101, then the 278 rows in order with the element rows' index and
    // state.
    void Remplir();

    double valeurs[NB_MATERIAUX][NB_COLONNES_EFFET_DENSITE];
    std::vector<std::string> nomsMateriaux;
    int indexZ[NB_Z];
    int etatZ[NB_Z];
    int nombreMateriaux;
};

extern CDonneesEffetDensite donneesEffetDensite;
