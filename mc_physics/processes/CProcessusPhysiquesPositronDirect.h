// The forward positron processes: ionisation, bremsstrahlung, annihilation in flight and
// multiple scattering. A true step that reaches the range ends the track (code 312); the
// positron then stops and annihilates at rest, which the engine handles.
#pragma once

#include "mc_base/CodesProcessus.h"
#include "mc_physics/processes/CPositronAnnihilation.h"
#include "mc_physics/processes/VProcessusPhysiquesLeptonDirect.h"

class CProcessusPhysiquesPositronDirect : public VProcessusPhysiquesLeptonDirect {
public:
    CProcessusPhysiquesPositronDirect();
    ~CProcessusPhysiquesPositronDirect() override = default;

    void Initialiser();
    // False when any of the four processes fails.
    bool ConstruireTables();
    void ReinitialiserLongueursInteraction();
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction, CPileSecondaires& pile);

    CPositronAnnihilation annihilation;
    const CDVecteur* coupuresPositron;
    double longueurAnnihilation;

protected:
    void FinDeParcours(CMobile&) override {}
    // A step the geometry limited must reach the chord's boundary within the chord itself.
    double ToleranceFinDeplacement() const override { return 0.0; }
    bool EstFinDeParcours(const CMobile& mobile) const override {
        return mobile.processus == PROCESSUS_FIN_IONISATION_ELECTRON;
    }
};
