// The forward electron processes: ionisation, bremsstrahlung and multiple scattering. A step is
// the shortest of the two discrete lengths, the range step function, the multiple-scattering
// limit and the geometry; a step limited by the range ends without interaction.
#pragma once

#include "mc_base/CodesProcessus.h"
#include "mc_physics/processes/VProcessusPhysiquesLeptonDirect.h"

class CProcessusPhysiquesElectronDirect : public VProcessusPhysiquesLeptonDirect {
public:
    CProcessusPhysiquesElectronDirect();
    ~CProcessusPhysiquesElectronDirect() override = default;

    void Initialiser();
    // False when the tables of any of the three processes fail.
    bool ConstruireTables();
    void ReinitialiserPas();
    void ReinitialiserLongueursInteraction();
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction, CPileSecondaires& pile);

    bool discret;

protected:
    void FinDeParcours(CMobile& mobile) override {
        mobile.processus = PROCESSUS_FIN_IONISATION_ELECTRON;
    }
};
