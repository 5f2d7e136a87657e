// Physical quantities written with the unit that suits their size: durations (seconds),
// energies (MeV), lengths (millimetres) and masses (grams) are scaled to the first rung of
// their unit ladder that holds, and printed as number, one blank, unit. The texts are narrow
// Latin-1 bytes ("µ" is byte 0xB5) for result files; a window converts them with
// Latin1VersUtf8.
#pragma once

#include <string>

// Format codes of the formatters.
constexpr int FORMAT_FIXE = 100;      // fixed notation, trailing decimal zeros blanked
constexpr int FORMAT_EXPOSANT = 101;  // exponent notation
constexpr int FORMAT_HMS = 102;       // durations only: "1h 2mn 5s"

// The number takes a field of max(largeur, precision + 3) characters in fixed notation and
// max(largeur, precision + 7) in exponent notation, with precision decimals. Any other format
// code prints fixed without blanking (durations) or in exponent notation (the others).
void FormaterDuree(double secondes, std::string& sortie, int format, int largeur, int precision);
void FormaterEnergie(double mev, std::string& sortie, int format, int largeur, int precision);
void FormaterLongueur(double mm, std::string& sortie, int format, int largeur, int precision);
void FormaterMasse(double grammes, std::string& sortie, int format, int largeur, int precision);

// Short decimal text of a number rewritten into a data file: fixed notation without exponent,
// trailing zeros dropped, the point kept ("2.5", "3.", "0."). The text reads back as exactly
// the same double: 15 decimals where they suffice, more where the value needs them.
void ReelEnTexte(std::string& sortie, double valeur);
