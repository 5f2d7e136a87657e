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
extern const int ligneZEffetDensite[NB_Z_EFFET_DENSITE];  // row of element Z, -1 when none
extern const int etatZEffetDensite[NB_Z_EFFET_DENSITE];   // 101 solid or 103 gas: state of that row
