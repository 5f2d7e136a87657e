// Common ground of the processes without continuous loss (Compton scattering, photo-electric
// effect, pair production, positron annihilation): tables of a model's macroscopic cross section
// on the process's log10 grid, the all-zero energy-loss table, the 1 keV rule that decides
// whether a secondary is followed or deposited, and the adjoint replacement of a particle that
// disappears in the interaction.
#pragma once

#include <functional>

#include "mc_physics/processes/VProcessusPhysique.h"

class VProcessusSansPerte : public VProcessusPhysique {
public:
    // Secondaries below this kinetic energy (MeV) are deposited, not followed.
    static constexpr double ENERGIE_SECONDAIRE_MIN = 1e-3;

    ~VProcessusSansPerte() override = default;

    // Slot 6: the process's grid with every value 0.
    CTableMC TablePerte(const CParticule* p, CMateriau* m, bool nonRestreint);
    CTableMC TablePerteEnergie(const CParticule* p, CMateriau* m, bool nonRestreint) override {
        return TablePerte(p, m, nonRestreint);
    }
    // Slot 8 of an absorbed particle: the secondary is a copy of the particle, the created flag
    // true, the energy 0 and the direction the particle's; answers false.
    bool MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                             bool& secondaireCree, CMobile& secondaire, double poids) override;
    // Energy times cross section from the product threshold (per mm); empty here.
    virtual CTableMC TableProduitSectionEfficace(const CParticule*, CMateriau*) {
        return CTableMC();
    }
    // Slot 2, with the third (energy times cross section) table when the process has one.
    CDonneesPhysiques ConstruireDonneesMateriau(const CParticule* p, int indice) override;

    // A secondary of at least 1 keV goes on the stack; a lighter one adds its energy times its
    // weight to the parent's deposit of the step.
    static void EmpilerOuDeposer(CMobile& parent, const CMobile& secondaire,
                                 CPileSecondaires& pile);
    // A positron at rest annihilates where it is into two photons of mc^2, back to back along an
    // isotropic direction, created by `code`; both are pushed.
    static void AnnihilerAuRepos(const CMobile& positron, CParticule* photon, int code,
                                 CPileSecondaires& pile);

protected:
    // Per-material data for every material of the list in order, then the maximum table; true
    // when every material got its record.
    bool RemplirDonnees(const CParticule* p);

    using Section = std::function<double(double)>;
    // Log10 grid of the process's bins from a to b bound to the material, values f(E) through
    // `transformer`; spline coefficients. Empty for a refused particle or a null material.
    CTableMC TableModele(const CParticule* p, CMateriau* m, double a, double b,
                         const Section& f) const;
    // Slot 4 (value as it comes), slot 5 (per mm up to the product threshold, not below 0) and the
    // product table (E x value per mm from the threshold; empty when it is not below the bound).
    CTableMC TableSection(const CParticule* p, CMateriau* m, const Section& f) const;
    CTableMC TableBrute(const CParticule* p, CMateriau* m, const Section& f) const;
    CTableMC TableProduit(const CParticule* p, CMateriau* m, const Section& f) const;
    int IndiceMateriau(CMateriau* m) const;
};

// PDG code 22, false for null.
bool EstPhotonProcessus(const CParticule* p);
