#include "mc_physics/CParcoursGardes.h"

double CParcoursGardes::GetParcours(double T, int indice) const {
    if (!(parcours_.valide && T == parcours_.x && indice == parcours_.indice))
        parcours_ = {true, T, source_.GetParcours(T, indice), indice};
    return parcours_.y;
}

double CParcoursGardes::GetEnergieDuParcours(double r, int indice) const {
    if (!(energie_.valide && r == energie_.x && indice == energie_.indice))
        energie_ = {true, r, source_.GetEnergieDuParcours(r, indice), indice};
    return energie_.y;
}
