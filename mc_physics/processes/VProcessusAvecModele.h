// A process without continuous loss whose tables come from one model's macroscopic cross
// section: SectionEfficace for the first table, SectionEfficaceParVolume for the second (per mm)
// and, above the product threshold, for the energy-times-cross-section table.
#pragma once

#include "mc_physics/processes/VProcessusSansPerte.h"

template <class Modele>
class VProcessusAvecModele : public VProcessusSansPerte {
public:
    ~VProcessusAvecModele() override = default;

    CTableMC TableSectionEfficace(const CParticule* p, CMateriau* m) override {
        return TableSection(p, m, [&](double E) { return modele.SectionEfficace(p, m, E); });
    }
    CTableMC TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) override {
        return TableBrute(p, m, [&](double E) { return modele.SectionEfficaceParVolume(p, m, E); });
    }
    CTableMC TableProduitSectionEfficace(const CParticule* p, CMateriau* m) override {
        return TableProduit(p, m,
                            [&](double E) { return modele.SectionEfficaceParVolume(p, m, E); });
    }
    // Slot 3: the model made ready with the run's lists, then the per-material data.
    bool ConstruireTables(const CParticule* p) override {
        return PreparerModele(p) && RemplirDonnees(p);
    }

    Modele modele;

protected:
    // False for a particle the process refuses, without lists, or when the model is not ready.
    bool PreparerModele(const CParticule* p) {
        if (!EstApplicable(p) || !tableParticules || !listeMateriaux) return false;
        modele.tableParticules = tableParticules;
        modele.listeMateriaux = listeMateriaux;
        ReglerModele();
        return modele.Initialiser(p);
    }
    // Settings of the model beyond the lists (the relaxation switches).
    virtual void ReglerModele() {}
};
