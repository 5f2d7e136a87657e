// Common part of the multiple-scattering processes of electrons and positrons and of protons and
// ions: the settings of their per-material tables, the state of the step services and the
// building of the two transport cross-section tables of each material. The set writes the
// proposed true length into T before ProposerPas and reads T and G after.
#pragma once

#include "mc_physics/tables/CTableMC.h"

class CDVecteur;
class CListeMateriaux;
class CMateriau;
class CParticule;
class CTableParticules;
class VListingPhysique;

class VDiffusionMultiple {
public:
    virtual ~VDiffusionMultiple() = default;

    // A particle of non-zero charge.
    static bool EstApplicable(const CParticule* p);
    // False for a neutral particle, without a material list or when the model cannot start.
    bool ConstruireTables(const CParticule* p);
    // Empty for a neutral particle, a missing material or a world material without density.
    CDonneesPhysiques ConstruireDonneesMateriau(const CParticule* p, int indice);

    CTableParticules* tableParticules = nullptr;
    CListeMateriaux* listeMateriaux = nullptr;
    const CDVecteur* coupuresElectron = nullptr;
    int nombreBins = 120;
    double energieMin = 1e-4;
    double energieMax = 1e5;
    bool tablesIonisationConstruites = false;
    bool premierPasDansVolume = true;
    int nombrePasVolume = 0;
    CVecteurDeDonneesPhysiques donneesMateriaux;
    double longueurProposee = 1e30;
    double G = 1e30;
    double T = 1e30;
    VListingPhysique* trace = nullptr;

protected:
    // Hands the material list and the range source to the model and resets it.
    virtual bool PreparerModele() = 0;
    // What the model keeps of its own once the process's tables are made.
    virtual void TerminerTables(const CParticule*) {}
    // Cross section per volume, then per unit of material, of the model at energy E.
    virtual double SectionParVolume(const CParticule* p, CMateriau* m, double E) = 0;
    virtual double SectionParMateriau(const CParticule* p, CMateriau* m, double E) = 0;
    // Table of one of the two sections over the energy grid of the process.
    CTableMC TableSection(const CParticule* p, CMateriau* m, int indice, bool parVolume);
    // Keeps the true length t of the geometric length g, never above the last proposed length.
    double RetenirLongueurVraie(double t, double g);
};
