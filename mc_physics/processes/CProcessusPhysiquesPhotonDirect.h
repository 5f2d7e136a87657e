// The forward photon processes: Compton scattering, photo-electric absorption and pair
// production. Photons have no continuous loss: the set builds the three processes' tables,
// proposes the step as the shortest of the three sampled interaction lengths (under each
// process's switch) and the engine's limit, and lets the winning process interact, without
// rejection (the photon's energy does not change along the step).
#pragma once

#include <string>

#include "mc_physics/processes/CPhotonDiffusionCompton.h"
#include "mc_physics/processes/CPhotonEffetPhotoElectrique.h"
#include "mc_physics/processes/CPhotonMaterialisation.h"

class CListeMateriaux;
class CTableParticules;
class VListingPhysique;

class CProcessusPhysiquesPhotonDirect {
public:
    CProcessusPhysiquesPhotonDirect();
    virtual ~CProcessusPhysiquesPhotonDirect() = default;

    void Initialiser();
    // The three processes' tables for the photon; false when any of them fails, GetErreur then
    // names the process (and the model's reason).
    bool ConstruireTables();
    const std::string& GetErreur() const { return erreur_; }
    void ReinitialiserLongueursInteraction();
    // pas: the engine's limit in, the step out (mm); the winner's code goes into the particle.
    bool ProposerPas(CMobile& mobile, double pasPrecedent, double& pas);
    // The winner of the step (codes 330, 331, 332) interacts: true; false for any other code.
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction, CPileSecondaires& pile);

    CTableParticules* tableParticules;
    CListeMateriaux* listeMateriaux;
    CPhotonDiffusionCompton compton;
    CPhotonEffetPhotoElectrique photoElectrique;
    CPhotonMaterialisation materialisation;
    double limiteMoteur;
    double longueurCompton;
    double longueurPhotoElectrique;
    double longueurMaterialisation;
    double pasCourant;
    bool interrupteurCompton;
    bool interrupteurPhotoElectrique;
    bool interrupteurMaterialisation;
    // Fluorescence and Auger switches of the relaxation, handed to the Compton and
    // photo-electric models.
    bool fluorescence;
    bool auger;
    VListingPhysique* trace;

private:
    std::string erreur_;
};
