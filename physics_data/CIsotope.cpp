/*
 * Empties an isotope record; swapping with temporaries releases the vectors' storage.
 */
#include "physics_data/CIsotope.h"

void CIsotope::Initialiser() {
    nombreMasse = 0;
    masseIsotopique = 0.0;
    demiVie = -1.0;
    abondance = 0.0;
    std::vector<double>().swap(energiesRaies);
    std::vector<double>().swap(intensitesRaies);
}
