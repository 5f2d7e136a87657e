// Secondary record made by a physics model: the primary's place, volume, material, weight and
// history fields, with its own type, creating process, energy and direction, one generation on.
#pragma once

#include "mc_base/CMobile.h"

inline CMobile CreerSecondaire(const CMobile& primaire, CParticule* type, int code, double energie,
                               const Vecteur& direction) {
    CMobile s = primaire;
    s.particule = type;
    s.codeOrigine = code;
    s.processus = code;
    s.energieCinetique = energie;
    s.energieInitiale = energie;
    s.direction = direction;
    s.energieDeposee = 0.0;
    s.annihile = 0;
    s.generation = primaire.generation + 1;
    return s;
}
