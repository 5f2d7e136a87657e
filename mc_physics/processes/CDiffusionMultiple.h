// Multiple-scattering process of electrons and positrons: per-material transport cross-section
// tables and the three services of a step (true-length limit with its geometric length, the
// true length of a geometric length cut by the geometry, the deflection and displacement).
#pragma once

#include "mc_physics/models/CModeleDiffusionMultiple.h"
#include "mc_physics/processes/VDiffusionMultiple.h"

class CElectronIonisation;
class CMobile;

class CDiffusionMultiple : public VDiffusionMultiple {
public:
    void ReinitialiserLongueursInteraction();
    // Geometric length G of the limited true length T; G unchanged for a neutral particle.
    double ProposerPas(const CMobile& mobile);
    // True length of the geometric length g, never above the last proposed length.
    double CalculerLongueurVraie(const CMobile& mobile, double g);
    bool Diffuser(VGeometrieDiffusion* geometrie, CMobile& mobile, CDPoint& P, Vecteur& d,
                  double& g);

    CConstantes constantes;
    const CDVecteur* coupuresPositron = nullptr;
    CModeleDiffusionMultiple modele;
    const CElectronIonisation* ionisation = nullptr;

protected:
    bool PreparerModele() override;
    // The model's tables of the steps' mean free paths, one per material, on the process's span.
    void TerminerTables(const CParticule* p) override;
    double SectionParVolume(const CParticule* p, CMateriau* m, double E) override;
    double SectionParMateriau(const CParticule* p, CMateriau* m, double E) override;
};
