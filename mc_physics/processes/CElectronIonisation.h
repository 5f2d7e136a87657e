// Ionisation of electrons and positrons (process code 310): restricted stopping-power and
// delta-ray cross-section tables per material, the delta electron of a forward interaction,
// the adjoint final direction and copies of the model's adjoint tables per material (empty for
// the world and for a material whose adjoint-data flag is off).
#pragma once

#include <vector>

#include "mc_physics/models/CFluctuations.h"
#include "mc_physics/models/CModeleElectronIonisation.h"
#include "mc_physics/processes/VProcessusPhysique.h"

class CDVecteur;

class CElectronIonisation : public VProcessusPhysique {
public:
    CElectronIonisation();
    ~CElectronIonisation() override = default;

    void Initialiser();
    bool EstApplicable(const CParticule* p) const override;
    bool ConstruireTables(const CParticule* p) override;
    CTableMC TableSectionEfficace(const CParticule* p, CMateriau* m) override;
    CTableMC TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) override;
    CTableMC TablePerteEnergie(const CParticule* p, CMateriau* m, bool nonRestreint) override;
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                   CPileSecondaires& pile) override;
    bool MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                             bool& secondaireCree, CMobile& secondaire, double poids) override;

    // Delta-ray threshold of the particle in the material at that list index (MeV); the
    // largest double without a cut vector.
    double Coupure(const CParticule* p, int indice) const;

    CModeleElectronIonisation modele;
    CFluctuations fluctuations;
    const CDVecteur* coupuresElectron;
    const CDVecteur* coupuresPositron;
    bool tablesProjectileAdjointes;
    std::vector<CVecteurDeTables> vecteursSecondaire;
    CVecteurDeTables tablesSecondaire;
    std::vector<CVecteurDeTables> vecteursProjectile;
    CVecteurDeTables tablesProjectile;

private:
    int IndiceMateriau(CMateriau* m) const;
};
