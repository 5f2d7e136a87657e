// Pair production by photons (process code 332): tables from 2 mc^2, where the cross section
// vanishes, to 1e5 MeV; the photon disappears into an electron and a positron sharing
// E - 2 mc^2. A positron too slow to follow (below 1 keV) leaves its kinetic energy here and
// annihilates at rest: its two photons of mc^2 are pushed instead.
#pragma once

#include "mc_physics/models/CModelePhotonMaterialisation.h"
#include "mc_physics/processes/VProcessusAvecModele.h"

class CPhotonMaterialisation : public VProcessusAvecModele<CModelePhotonMaterialisation> {
public:
    CPhotonMaterialisation();
    ~CPhotonMaterialisation() override = default;

    void Initialiser();
    bool EstApplicable(const CParticule* p) const override { return EstPhotonProcessus(p); }
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                   CPileSecondaires& pile) override;
};
