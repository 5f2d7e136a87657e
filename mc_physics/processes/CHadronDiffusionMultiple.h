// Multiple-scattering process of protons and ions: per-material transport cross-section tables
// of the hadron model and the step services of the hadron set (true-length limit with its
// geometric length, true length of a geometric length).
#pragma once

#include "mc_physics/models/CModeleHadronDiffusionMultiple.h"
#include "mc_physics/processes/VDiffusionMultiple.h"

class CHadronIonisation;
class CMobile;

class CHadronDiffusionMultiple : public VDiffusionMultiple {
public:
    void ReinitialiserLongueursInteraction();
    // Geometric length G of the limited true length T; G unchanged for a neutral particle, G = T
    // without range tables.
    double ProposerPas(const CMobile& mobile);
    // True length of the geometric length g, never above the last proposed length.
    double CalculerLongueurVraie(const CMobile& mobile, double g);

    const CDVecteur* coupuresProton = nullptr;
    CModeleHadronDiffusionMultiple modele;
    const CHadronIonisation* ionisation = nullptr;

protected:
    bool PreparerModele() override;
    double SectionParVolume(const CParticule* p, CMateriau* m, double E) override;
    double SectionParMateriau(const CParticule* p, CMateriau* m, double E) override;
};
