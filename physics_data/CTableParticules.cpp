/*
 * Fills the six particle records from the physical constants, with quantum numbers, codes and
 * lifetimes written in place.
 */
#include "physics_data/CTableParticules.h"

#include "foundation/CConstantes.h"

void CTableParticules::Remplir() {
    const CConstantes k;
    const double e = k.chargeElementaire;
    electron = CParticule("electron", "lepton", "e-", k.masseElectronMeV, k.masseElectronKg, -1.0,
                          -e, 0.5, 0.0, 0.0, 0, 0, 1, 0, 11, -11, true, -1.0);
    positron = CParticule("positron", "lepton", "e+", k.masseElectronMeV, k.masseElectronKg, 1.0, e,
                          0.5, 0.0, 0.0, 0, 0, -1, 0, -11, 11, true, -1.0);
    // Photon and gamma share code 22 and differ only in name and subtype, which are swapped; a
    // code cannot tell them apart.
    photon = CParticule("photon", "boson", "gamma", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, -1, -1, 0, 0,
                        22, 0, true, 0.0);
    gamma = CParticule("gamma", "boson", "photon", 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, -1, -1, 0, 0,
                       22, 0, true, 0.0);
    proton = CParticule("proton", "baryon", "nucleon", k.masseProtonMeV, k.masseProtonKg, 1.0, e,
                        0.5, 0.5, 0.5, 1, 0, 0, 1, 2212, -2212, true, -1.0);
    // 886.7 s is the mean life, not the half-life (about 614.6 s).
    neutron = CParticule("neutron", "baryon", "nucleon", k.masseNeutronMeV, k.masseNeutronKg, 0.0,
                         0.0, 0.5, 0.5, -0.5, 1, 0, 0, 1, 2112, -2112, false, 886.7);
}
