#include "mc_physics/CParcoursGardes.h"

double CParcoursGardes::LireParcours(double T, int indice) const {
    parcours_ = {true, T, source_.GetParcours(T, indice), indice};
    return parcours_.y;
}

double CParcoursGardes::LireEnergieDuParcours(double r, int indice) const {
    energie_ = {true, r, source_.GetEnergieDuParcours(r, indice), indice};
    return energie_.y;
}
