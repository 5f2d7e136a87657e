// Bremsstrahlung of electrons and positrons (process code 311): radiative stopping power below
// the photon cut, cross sections above it, the forward photon emission and the adjoint tables,
// computed by the Seltzer-Berger model. Adjoint tables are built only for the materials whose
// adjoint-data flag is set (never the world).
//
// A photon below 1 keV is not followed: its energy times the weight goes to the step's deposit.
// The adjoint cross section reads only tables that exist and hold one value per grid energy
// (-1 otherwise, so the caller falls back on the per-material data).
#pragma once

#include <vector>

#include "mc_physics/models/CModeleElectronBremsstrahlungSelzerBerger.h"
#include "mc_physics/processes/VProcessusPhysique.h"

class CDVecteur;

class CElectronBremsstrahlung : public VProcessusPhysique {
public:
    CElectronBremsstrahlung();
    ~CElectronBremsstrahlung() override = default;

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
    double SectionEfficacePartielle(int indice, double E, bool avecBorne, double bas,
                                    double haut) override;
    double SectionEfficaceTotale(int indice, double E, bool avecBorne) override;

    // Photon cut of the material at the index (MeV); 0 without a cut vector.
    double Coupure(int indice) const;
    // Why the last table building failed (the model's refused files), empty otherwise.
    const std::vector<std::string>& GetErreurs() const { return modele.GetErreurs(); }

    CModeleElectronBremsstrahlungSelzerBerger modele;
    const CDVecteur* coupuresPhoton;
    double plancherCoupure;
    bool optionBremsstrahlung;
    bool tablesDiffusion;
    bool tablesProduction;
    std::vector<CVecteurDeTables> tablesPhotonProduit;
    std::vector<CVecteurDeTables> tablesElectronDiffuse;

private:
    int IndiceMateriau(CMateriau* m) const;
};
