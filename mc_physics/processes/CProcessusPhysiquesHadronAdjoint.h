// Adjoint hadrons are not transported: the set exists so that the physics list has one set per
// particle and direction. Its processes are never built and its step proposal changes nothing.
#pragma once

#include "mc_physics/processes/CHadronDiffusionMultiple.h"
#include "mc_physics/processes/CHadronIonisation.h"

class CProcessusPhysiquesHadronAdjoint {
public:
    CProcessusPhysiquesHadronAdjoint();
    CProcessusPhysiquesHadronAdjoint(const CProcessusPhysiquesHadronAdjoint&) = delete;
    CProcessusPhysiquesHadronAdjoint& operator=(const CProcessusPhysiquesHadronAdjoint&) = delete;
    virtual ~CProcessusPhysiquesHadronAdjoint() = default;

    bool ProposerPas(CMobile&, double&) { return true; }

    CVecteurDeTableauxPerteEnergie tablesPerte;
    CHadronIonisation ionisation;
    CHadronDiffusionMultiple diffusion;
};
