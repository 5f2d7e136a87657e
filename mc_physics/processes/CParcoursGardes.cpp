/*
 * Performs the look-ups that the one-entry caches could not answer and overwrites the kept query
 * and result.
 */
#include "mc_physics/processes/CParcoursGardes.h"

#include "mc_physics/processes/VProcessusPhysique.h"

// Both members refer to the same process, which must outlive this object; GetPouvoirArret still
// goes through the reference.
CParcoursGardes::CParcoursGardes(const VProcessusPhysique& source)
    : source_(source), processus_(&source) {}

double CParcoursGardes::LireParcours(double T, int indice) const {
    parcours_ = {true, T,
                 processus_ ? processus_->GetParcours(T, indice) : source_.GetParcours(T, indice),
                 indice};
    return parcours_.y;
}

double CParcoursGardes::LireEnergieDuParcours(double r, int indice) const {
    energie_ = {true, r,
                processus_ ? processus_->GetEnergieDuParcours(r, indice)
                           : source_.GetEnergieDuParcours(r, indice),
                indice};
    return energie_.y;
}
