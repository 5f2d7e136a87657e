#include "mc_physics/CProcessusPhysiquesHadronAdjoint.h"

CProcessusPhysiquesHadronAdjoint::CProcessusPhysiquesHadronAdjoint() {
    ionisation.tablesPerte = &tablesPerte;
}
