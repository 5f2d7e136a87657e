// Compton scattering of photons (process code 330): the model's macroscopic cross section on
// the log10 grid (per mm up to 1 MeV, energy times cross section above it), the forward
// scattering with its electron and relaxation products, and in adjoint runs the model's
// adjoint tables per material whose adjoint-data flag is set, read by the partial cross
// section. The adjoint final state takes
// the photon back to the energy its set drew (never below its own) at the Compton angle that
// joins the two energies.
//
// The model's local deposit of an interaction (binding energy not carried away by the
// relaxation) is added, times the photon's weight, to the step's deposit. The partial cross
// section answers 0 for a material without adjoint tables or without one table per adjoint grid
// energy; each table is read on its own energy-transfer abscissas.
#pragma once

#include <vector>

#include "mc_physics/models/CModelePhotonDiffusionCompton.h"
#include "mc_physics/processes/VProcessusAvecModele.h"

class CPhotonDiffusionCompton : public VProcessusAvecModele<CModelePhotonDiffusionCompton> {
public:
    CPhotonDiffusionCompton();
    ~CPhotonDiffusionCompton() override = default;

    void Initialiser();
    bool EstApplicable(const CParticule* p) const override { return EstPhotonProcessus(p); }
    bool ConstruireTables(const CParticule* p) override;
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                   CPileSecondaires& pile) override;
    bool MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                             bool& secondaireCree, CMobile& secondaire, double poids) override;
    double SectionEfficacePartielle(int indice, double E, bool avecBorne, double bas,
                                    double haut) override;

    // Why the last table building failed (the model's refused file), empty otherwise.
    const std::string& GetErreur() const { return modele.GetErreur(); }

    // Handed to the model's fluorescence and Auger switches.
    bool fluorescence;
    bool auger;
    std::vector<CVecteurDeTables> tablesAdjointes;

protected:
    void ReglerModele() override;
};
