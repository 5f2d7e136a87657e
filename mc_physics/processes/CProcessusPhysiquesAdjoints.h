// The adjoint side of the physics list: the adjoint electron, photon and hadron sets, their
// table building over the run's energy range and the dispatch of the adjoint step calls by PDG
// code (11 electrons, 22 photons; adjoint hadrons are not transported).
#pragma once

#include "mc_physics/processes/CProcessusPhysiques.h"
#include "mc_physics/processes/CProcessusPhysiquesElectronAdjoint.h"
#include "mc_physics/processes/CProcessusPhysiquesHadronAdjoint.h"
#include "mc_physics/processes/CProcessusPhysiquesPhotonAdjoint.h"

class CProcessusPhysiquesAdjoints : public VProcessusPhysiquesAdjoints {
public:
    CProcessusPhysiquesAdjoints();
    ~CProcessusPhysiquesAdjoints() override = default;

    // Refused, with the reason, when neither kind is asked, without a material list, or when
    // Emax does not lie above the lowest energy of a kind asked (1e-3 MeV for electrons, 1e-2
    // MeV for photons, and Emin). The electron tables are built first in every case.
    bool ConstruireTables(const Contexte& contexte, double Emin, double Emax, bool electrons,
                          bool photons) override;
    void ReinitialiserLongueursInteraction(int codePDG) override;
    void ReinitialiserToutesLongueursInteraction() override;
    bool ProposerPas(CMobile& mobile, double s, double& pas, bool premierPasDansVolume,
                     int& nombrePasVolume) override;
    bool GainContinueDEnergie(CMobile& mobile, double s, double& energie, double& poids) override;
    bool DeplacementDiffusionMultiple(VGeometrieDiffusion* geometrie, CMobile& mobile, double& pas,
                                      CDPoint& fin, Vecteur& direction, bool& change) override;
    bool InteractionAdjointe(CMobile& mobile, double& energie, Vecteur& direction,
                             CPileSecondaires& pile, double& poids) override;
    const std::string& GetErreur() const override { return erreur_; }
    int64_t GetPoidsAnnules() const override {
        return electrons.poidsAnnules + photons.poidsAnnules;
    }
    double GetLongueurVraie() const override { return electrons.diffusion.T; }

    CProcessusPhysiquesElectronAdjoint electrons;
    CProcessusPhysiquesPhotonAdjoint photons;
    CProcessusPhysiquesHadronAdjoint hadrons;
    // Which tables the last building made.
    bool tablesElectrons;
    bool tablesPhotons;

private:
    void PreparerDossiers(const std::string& dossier);
    std::string erreur_;
};
