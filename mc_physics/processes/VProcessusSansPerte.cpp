/*
 * Tabulates a model's macroscopic cross section per material and hands the products of an
 * interaction to the stack or to the local deposit. The section tables share TableModele, which
 * takes the grid bounds and the function to sample, so they differ only in energy span and
 * scaling. RemplirDonnees runs the whole construction: it builds one record per material in list
 * order, so a record's index is its material's index, and only then the maximum table.
 */
#include "mc_physics/processes/VProcessusSansPerte.h"

#include <algorithm>
#include <cmath>

#include "foundation/CConstantes.h"
#include "mc_physics/models/Secondaire.h"
#include "mc_base/GenerateursThreads.h"

#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"

bool EstPhotonProcessus(const CParticule* p) { return p && p->GetCodePDG() == 22; }

int VProcessusSansPerte::IndiceMateriau(CMateriau* m) const {
    return listeMateriaux ? listeMateriaux->IndiceDe(m) : -1;
}

CTableMC VProcessusSansPerte::TableModele(const CParticule* p, CMateriau* m, double a, double b,
                                          const Section& f) const {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    t.InitialiserGrilleLog(nombreBins, a, b);
    t.SetMateriau(m, IndiceMateriau(m));
    for (int i = 0; i < t.GetDimension(); ++i) t.SetValeur(i, f(t.GetEnergie(i)));
    t.CalculerSpline();
    return t;
}

CTableMC VProcessusSansPerte::TableSection(const CParticule* p, CMateriau* m,
                                           const Section& f) const {
    return TableModele(p, m, energieMin, energieMax, f);
}

CTableMC VProcessusSansPerte::TableBrute(const CParticule* p, CMateriau* m,
                                         const Section& f) const {
    // Stops at the product threshold, where TableProduit takes over: with bounds 0.01 and 100 and
    // a threshold of 1, this table spans 0.01 to 1 and the other 1 to 100. Dividing by 1000 gives
    // the value per mm.
    return TableModele(p, m, energieMin, std::min(energieMax, seuilProduit),
                       [&](double E) { return std::max(f(E), 0.0) / 1000.0; });
}

CTableMC VProcessusSansPerte::TableProduit(const CParticule* p, CMateriau* m,
                                           const Section& f) const {
    // The negated comparison also answers an empty table for a NaN threshold.
    if (!(seuilProduit < energieMax)) return CTableMC();
    return TableModele(p, m, seuilProduit, energieMax,
                       [&](double E) { return std::max(E * f(E), 0.0) / 1000.0; });
}

CTableMC VProcessusSansPerte::TablePerte(const CParticule* p, CMateriau* m, bool) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
    t.SetMateriau(m, IndiceMateriau(m));
    return t;
}

CDonneesPhysiques VProcessusSansPerte::ConstruireDonneesMateriau(const CParticule* p, int indice) {
    CDonneesPhysiques d = VProcessusPhysique::ConstruireDonneesMateriau(p, indice);
    // A material whose second table is empty gets no product table either.
    if (d.table2.GetDimension() > 0)
        d.table3 = TableProduitSectionEfficace(p, listeMateriaux->GetMateriau(indice));
    return d;
}

bool VProcessusSansPerte::MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                                              bool& secondaireCree, CMobile& secondaire, double) {
    // The copy keeps the particle's own energy and weight, since only the output energy is set to
    // 0.
    secondaire = mobile;
    secondaireCree = true;
    energie = 0.0;
    direction = mobile.direction;
    return false;
}

void VProcessusSansPerte::EmpilerOuDeposer(CMobile& parent, const CMobile& secondaire,
                                           CPileSecondaires& pile) {
    if (!secondaire.particule) return;
    // Exactly 1 keV is still stacked. Below it, 0.0004 MeV at weight 3 deposits 0.0012 MeV.
    if (secondaire.energieCinetique >= ENERGIE_SECONDAIRE_MIN) pile.push_back(secondaire);
    else parent.energieDeposee += secondaire.energieCinetique * secondaire.poids;
}

bool VProcessusSansPerte::RemplirDonnees(const CParticule* p) {
    // Without this a second call would append its records after the old ones and shift the
    // indices.
    donneesMateriaux.Vider();
    for (int i = 0; i < NombreMateriaux(); ++i)
        donneesMateriaux.Ajouter(ConstruireDonneesMateriau(p, i));
    ConstruireTableMaximum();
    return DonneesCompletes();
}

void VProcessusSansPerte::AnnihilerAuRepos(const CMobile& positron, CParticule* photon, int code,
                                           CPileSecondaires& pile) {
    static const CConstantes k;
    // A uniform cosine with a uniform azimuth is isotropic; c = 0.6 gives s = 0.8. The max keeps
    // rounding from putting a negative number under the root.
    const double c = 2.0 * TirageUniforme() - 1.0, s = std::sqrt(std::max(0.0, 1.0 - c * c));
    const double phi = k.deuxPi * TirageUniforme();
    const Vecteur d(s * std::cos(phi), s * std::sin(phi), c);
    pile.push_back(CreerSecondaire(positron, photon, code, k.masseElectronMeV, d));
    pile.push_back(CreerSecondaire(positron, photon, code, k.masseElectronMeV, d * -1.0));
}
