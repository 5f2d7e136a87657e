#pragma once
// Built-in shielding data of the radiation-protection report, by shield material (concrete,
// steel, lead) and radionuclide (cobalt 60, caesium 137, iridium 192):
//   - the primary transmission curve: log10 T is a broken line of the thickness e, through
//     (0, 1) and (e1, T1) while T > T1, then through (e1, T1) and (e2, T2), prolonged;
//   - the tenth-value thickness of scattered radiation (m);
//   - the dose rate at 1 m per TBq of activity (Gy/h).
// Names are matched without regard to letter case.

#include <string>

enum class MateriauBlindage { Aucun = -1, Beton = 0, Acier = 1, Plomb = 2 };
enum class Radionucleide { Aucun = -1, Cobalt = 0, Cesium = 1, Iridium = 2 };

struct CoefficientsBlindage {
    double primaires[4];  // e1 (m), T1, e2 (m), T2
    double cdaDiffusee;   // m
};

// The first of CONCRETE, STEEL, LEAD found in the name; Aucun when none.
MateriauBlindage MateriauBlindageDeNom(const std::string& nom);
// The last found of COBALT, CESIUM, IRIDIUM (searched in that order); Aucun when none.
Radionucleide RadionucleideDeNom(const std::string& nom);
// The table entry; null when either is Aucun.
const CoefficientsBlindage* TableBlindage(MateriauBlindage m, Radionucleide r);
// Dose rate at 1 m per TBq (Gy/h); 0 for Aucun.
double DebitDeDoseA1m(Radionucleide r);
