// Ionisation of protons, light ions and other positive hadrons (process code 340): restricted
// stopping-power and delta-ray cross-section tables per material, the delta electron of an
// interaction and the fluctuation of the continuous loss of a step.
//
// Two models share the energy range: up to the switch the Bragg fits of ICRU 49 (helium ions
// by their own fit; other hadrons by the proton fit scaled by energy per unit mass and by the
// square of the ion's effective charge, see ChargeEffective.h), Bethe-Bloch with its corrections
// above. The switch lies at 2 MeV proton-equivalent, T_s = 2 MeV x M / M_p, so that every
// particle changes model at the same velocity, where both models hold; the Bethe-Bloch value is
// scaled by 1 + (S_Bragg(T_s) / S_BB(T_s) - 1) T_s / T so that dE/dx has no step at T_s. Delta
// rays are produced above the material's cut by both models, the same bound as the restricted
// loss and the cross-section tables use. Energies MeV, lengths mm.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "mc_physics/models/CFluctuations.h"
#include "mc_physics/models/CModelesHadronArret.h"
#include "mc_physics/processes/VProcessusPhysique.h"

class CDVecteur;

class CHadronIonisation : public VProcessusPhysique {
public:
    // Proton-equivalent kinetic energy of the model switch (MeV).
    static constexpr double kBasculeProton = 2.0;

    CHadronIonisation();
    ~CHadronIonisation() override = default;

    void Initialiser();
    bool EstApplicable(const CParticule* p) const override;
    bool ConstruireTables(const CParticule* p) override;
    // Delta-ray production cross section above the cut (1/m), no spline.
    CTableMC TableSectionEfficace(const CParticule* p, CMateriau* m) override;
    // The same per mm, on a grid from max(lower bound, I); negative values 0.
    CTableMC TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) override;
    // Stopping power (MeV/mm), restricted to the cut unless nonRestreint.
    CTableMC TablePerteEnergie(const CParticule* p, CMateriau* m, bool nonRestreint) override;
    // Delta electron above the cut pushed on the stack; the primary updated in place. False
    // when no transfer above the cut is possible (particle unchanged). energie and direction are
    // not written.
    bool Interagir(CMobile& mobile, double& energie, Vecteur& direction,
                   CPileSecondaires& pile) override;
    // No adjoint final state: false, energie and direction the particle's, flag false.
    bool MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                             bool& secondaireCree, CMobile& secondaire, double poids) override;

    // A value at or below SectionEfficace(E, indice) without its look-up's exponential
    // (CTableMC::MinorantDansLaGrille; -infinity outside the tables): a rejection draw at or
    // below it accepts the interaction.
    double MinorantSectionEfficace(double E, int indice) const {
        if (indice < 0 || indice >= donneesMateriaux.GetTaille())
            return -std::numeric_limits<double>::infinity();
        return donneesMateriaux.donnees[static_cast<size_t>(indice)].table2.MinorantDansLaGrille(E);
    }
    // Fluctuated loss of a step of L mm whose mean loss is D (MeV): slow-ion model up to the
    // switch, universal model above; D itself below the smallest loss.
    double FluctuerPerte(const CParticule* p, CMateriau* m, double T, double tmax, double L,
                         double D);

    // Kinetic energy of the model switch for the particle: kBasculeProton x M / M_p (MeV).
    double EnergieBascule(const CParticule* p) const;
    // True when the Bragg model serves the particle at T (T at or below the switch).
    bool BraggApplique(const CParticule* p, double T) const;
    // Stopping power of the model in charge at T (MeV/mm), never negative; -1 for a particle
    // the process refuses.
    double PouvoirArretModele(const CParticule* p, CMateriau* m, double T, double coupure) const;
    // Delta-ray cross section per volume of the model in charge (1/m), never negative.
    double SectionEfficaceModele(const CParticule* p, CMateriau* m, double T, double coupure) const;
    // Largest energy transfer to an electron at T of the model in charge (MeV).
    double EnergieMaxTransferee(const CParticule* p, double T) const;
    // Delta-ray threshold at the material index (MeV); the largest double without cuts (no
    // delta rays, unrestricted loss).
    double Coupure(int indice) const;
    // The largest transfer of a step's loss fluctuation, min(Coupure(indice),
    // EnergieMaxTransferee(p, T)): the cut alone, without the kinematics, from the energy at which
    // the particle of the table building transfers more than the cut.
    double TransfertMaxCoupe(const CParticule* p, int indice, double T) const;

    CModeleHadronBragg modeleBragg;
    CModeleHadronBetheEtBloch modeleBetheEtBloch;
    CFluctuations fluctuations;
    const CDVecteur* coupures;
    double perteMinimale;

private:
    // The particle of the last table building with its name, charge and mass: EstApplicable
    // answers it without reading its type texts again.
    const CParticule* particuleAdmise_ = nullptr;
    std::string nomAdmis_;
    double chargeAdmise_ = 0, masseAdmise_ = 0;

    // Per material of the table building: its cut, and the energy from which the largest
    // transfer exceeds the cut by a relative 1e-6 (infinite where it never does); the
    // Bethe-Bloch transfer limit they were made with.
    struct SeuilCoupure {
        double coupure, energie;
    };
    std::vector<SeuilCoupure> seuilsCoupure_;
    double tlimitSeuils_ = 0;
    void ConstruireSeuilsCoupure(const CParticule* p);

    bool EstApplicableTextes(const CParticule* p) const;
    int IndiceMateriau(CMateriau* m) const;
    // (q_eff / q)^2 of an ion below the switch, where the bare charge overestimates the loss.
    double FacteurChargeEffective(const CParticule* p, CMateriau* m, double T) const;
    // Bethe-Bloch smoothing factor at T for the particle in the material.
    double FacteurRaccord(const CParticule* p, CMateriau* m, double T, double coupure) const;
};
