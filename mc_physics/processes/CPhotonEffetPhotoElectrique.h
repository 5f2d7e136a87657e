// Photo-electric absorption of photons (process code 331): the model's macroscopic cross section
// per mm up to 0.2 MeV and energy times cross section above, and the absorption with its
// photo-electron and relaxation products. The model's local deposit (binding energy not carried
// away by the relaxation) goes, times the photon's weight, to the step's deposit.
//
// The per-mm table below 0.2 MeV is log-log on the process's log grid joined by both sides of
// every absorption edge of the material's elements and by the element data's own points wherever
// the grid alone would miss the data by more than 0.1 %: the cross section jumps by up to a factor
// 8 at an edge, which neither a spline nor log-log across one grid bin can follow.
#pragma once

#include "mc_physics/models/CModelePhotonEffetPhotoElectrique.h"
#include "mc_physics/processes/VProcessusAvecModele.h"

class CPhotonEffetPhotoElectrique : public VProcessusAvecModele<CModelePhotonEffetPhotoElectrique> {
public:
    CPhotonEffetPhotoElectrique();
    ~CPhotonEffetPhotoElectrique() override = default;

    void Initialiser();
    bool EstApplicable(const CParticule* p) const override { return EstPhotonProcessus(p); }
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                   CPileSecondaires& pile) override;
    // Slot 5 (1/mm, 0 to 0.2 MeV) on the edge-aware grid; empty for a refused particle or a null
    // material.
    CTableMC TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) override;

    const std::string& GetErreur() const { return modele.GetErreur(); }

    // Handed to the model's fluorescence and Auger switches.
    bool fluorescence;
    bool auger;

protected:
    void ReglerModele() override;
};
