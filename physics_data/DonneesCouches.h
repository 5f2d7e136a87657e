// Built-in atomic subshell table of the elements Z = 1 to 100, generated at build time
// (tools/gen_couches.py). Subshells are split by total angular momentum and listed per element
// from the innermost outward, elements in ascending Z (flat order).
#pragma once

constexpr int NB_Z_COUCHES = 100;
constexpr int NB_SOUS_COUCHES_TOTAL = 1539;
extern const int donneesNbSousCouches[NB_Z_COUCHES + 1];              // index Z; 0 for Z = 0
extern const int donneesElectronsSousCouches[NB_SOUS_COUCHES_TOTAL];  // flat order
extern const double donneesEnergiesLiaison[NB_SOUS_COUCHES_TOTAL];    // eV, flat order
