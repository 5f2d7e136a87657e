// Annihilation of positrons in flight (process code 350): Heitler's cross section per electron
// times the material's electron density; the positron disappears into two photons and carries
// the annihilation mark.
#pragma once

#include "mc_physics/models/CModelePositronAnnihilation.h"
#include "mc_physics/processes/VProcessusAvecModele.h"

class CPositronAnnihilation : public VProcessusAvecModele<CModelePositronAnnihilation> {
public:
    CPositronAnnihilation();
    ~CPositronAnnihilation() override = default;

    void Initialiser();
    bool EstApplicable(const CParticule* p) const override;
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                   CPileSecondaires& pile) override;
};
