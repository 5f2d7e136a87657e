// Density-effect table of the stopping power: the published Sternheimer-Berger-Seltzer
// parameters of 278 materials, and the row and state of each element Z = 0 to 97. One global
// instance, filled during static initialisation and read-only afterwards.
#pragma once

#include <string>
#include <utility>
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
    // Row of the compound (two elements or more) made of the same elements in the same mass
    // fractions (each within 1e-3) and of the same kind (gas or condensed, etat 103 or not).
    // Of several (polyethylene and polypropylene are both CH2), the one whose name is the
    // material's (letter case, blanks and punctuation aside), else the nearest in density.
    // -1 when none.
    int GetIndexCompose(const std::string& nom, const std::vector<int>& listeZ,
                        const std::vector<double>& fractions, double densite, int etat) const;
    // Every indexZ -1 and etatZ 101, then the 278 rows in order with the element rows' index and
    // state.
    void Remplir();

    double valeurs[NB_MATERIAUX][NB_COLONNES_EFFET_DENSITE];
    std::vector<std::string> nomsMateriaux;
    double energiesExcitation[NB_MATERIAUX];  // mean excitation energy of each row's fit (MeV)
    int indexZ[NB_Z];
    int etatZ[NB_Z];
    int nombreMateriaux;

private:
    struct Composition {
        int etat = 0;
        double densite = 0;
        std::string nom;  // normalised: capitals and digits, runs of anything else as one '_'
        std::vector<std::pair<int, double>> fractions;  // (Z, mass fraction)
    };
    std::vector<Composition> compositions_;
};

extern CDonneesEffetDensite donneesEffetDensite;
