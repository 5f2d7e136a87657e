// The elementary particles the transport follows, as six records taken directly by users:
// electron, positron, photon, gamma (the photon under a second name), proton, neutron.
#pragma once

#include "physics_data/CParticule.h"

class CTableParticules {
public:
    // Six default particles ("bidon").
    CTableParticules() = default;
    CTableParticules(const CTableParticules&) = default;
    CTableParticules& operator=(const CTableParticules&) = default;
    virtual ~CTableParticules() = default;

    // Gives the six records their values; masses and charges are those of CConstantes, so the
    // positron has the electron's mass. Calling it again rewrites the same values.
    void Remplir();

    CParticule electron;
    CParticule positron;
    CParticule photon;
    CParticule gamma;
    CParticule proton;
    CParticule neutron;
};
