// Built-in density-effect parameters of Sternheimer, Berger and Seltzer (Atomic Data and Nuclear
// Data Tables 30, 261, 1984), generated at build time (tools/gen_effet_densite.py): row 0 liquid
// hydrogen, rows 1 to 95 the elements H to Bk without At and Fr, then the compounds and mixtures.
#pragma once

constexpr int NB_LIGNES_EFFET_DENSITE = 278;
constexpr int NB_COLONNES_EFFET_DENSITE = 9;
constexpr int NB_Z_EFFET_DENSITE = 98;  // Z = 0 to 97

// Columns: plasma energy (eV), adjustment factor, C (the positive -C of the tables), X0, X1, a, m,
// delta0, maximum error of the fit.
extern const double lignesEffetDensite[NB_LIGNES_EFFET_DENSITE][NB_COLONNES_EFFET_DENSITE];
extern const char* const nomsEffetDensite[NB_LIGNES_EFFET_DENSITE];  // "MAT_" and the name
// Mean excitation energy of each row's fit (eV).
extern const double excitationEffetDensite[NB_LIGNES_EFFET_DENSITE];
// State (101 solid, 102 liquid, 103 gas; 0 when unknown), density (g/cm3) and composition
// ("Z fraction" pairs by mass, empty when unknown) of the material of each row.
struct CompositionEffetDensite {
    int etat;
    double densite;
    const char* paires;
};
extern const CompositionEffetDensite compositionsEffetDensite[NB_LIGNES_EFFET_DENSITE];
extern const int ligneZEffetDensite[NB_Z_EFFET_DENSITE];  // row of element Z, -1 when none
extern const int etatZEffetDensite[NB_Z_EFFET_DENSITE];   // 101 solid or 103 gas: state of that row
