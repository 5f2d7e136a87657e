/*
 * Ties the ionisation to the loss tables owned by the same object.
 */
#include "mc_physics/processes/CProcessusPhysiquesHadronAdjoint.h"

CProcessusPhysiquesHadronAdjoint::CProcessusPhysiquesHadronAdjoint() {
    ionisation.tablesPerte = &tablesPerte;
}
