/*
 * Builds the per-material tables shared by multiple scattering models and records the path lengths
 * of a step. ConstruireTables checks the particle, lets the derived model prepare itself, then
 * fills one entry per material through TableSection, which samples the model's cross section
 * functions.
 */
#include "mc_physics/processes/VDiffusionMultiple.h"

#include <algorithm>

#include "mc_physics/tables/TableDiffusion.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"

bool VDiffusionMultiple::EstApplicable(const CParticule* p) { return p && p->GetCharge() != 0.0; }

bool VDiffusionMultiple::ConstruireTables(const CParticule* p) {
    // PreparerModele is evaluated last, so it runs only for a charged particle with a material
    // list; a refusal leaves the previous tables in place.
    if (!EstApplicable(p) || !listeMateriaux || !PreparerModele()) return false;
    donneesMateriaux.Vider();
    const int n = static_cast<int>(listeMateriaux->materiaux.size());
    // An entry is added even when it comes back empty, which keeps positions aligned with material
    // indices.
    for (int i = 0; i < n; ++i) donneesMateriaux.Ajouter(ConstruireDonneesMateriau(p, i));
    TerminerTables(p);
    G = T = 1e30;
    return true;
}

CDonneesPhysiques VDiffusionMultiple::ConstruireDonneesMateriau(const CParticule* p, int indice) {
    CDonneesPhysiques d;
    CMateriau* m = listeMateriaux ? listeMateriaux->GetMateriau(indice) : nullptr;
    // Only index 0 is dropped for lack of density; other materials are tabulated whatever theirs
    // is.
    if (!EstApplicable(p) || !m || (indice == 0 && !(m->densite > 0))) return d;
    d.SetMateriau(m, indice);
    d.table1 = TableSection(p, m, indice, true);
    d.table2 = TableSection(p, m, indice, false);
    return d;
}

CTableMC VDiffusionMultiple::TableSection(const CParticule* p, CMateriau* m, int indice,
                                          bool parVolume) {
    if (!EstApplicable(p) || !m) return CTableMC();
    return TableDiffusion(
        nombreBins, energieMin, energieMax, m, indice, parVolume ? 1.0 : 1e-3, [&](double E) {
            return parVolume ? SectionParVolume(p, m, E) : SectionParMateriau(p, m, E);
        });
}

double VDiffusionMultiple::RetenirLongueurVraie(double t, double g) {
    G = g;
    // The true length cannot exceed the proposed one: t = 1.2 with longueurProposee = 1.0 keeps
    // 1.0.
    T = std::min(t, longueurProposee);
    return T;
}
