/*
 * Turns per-material tables into the next interaction distance of a track, and into stopping
 * powers, ranges and energies from ranges. LongueurInteraction drives a step: it obtains a cross
 * section, counts the previous step off in mean free paths, then multiplies what remains by the
 * new mean free path. The remaining count, the current cross section, the mean free path and the
 * recalculation energy persist between steps, so one object follows one track at a time and must
 * be reset between tracks. ConstruireTableMaximum needs filled material data and must run before
 * the integral method is used.
 */
#include "mc_physics/processes/VProcessusPhysique.h"

#include <algorithm>
#include <cmath>

#include "mc_base/CodesProcessus.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"

namespace {
constexpr double kGrand = std::numeric_limits<double>::max();

// Outside its grid a cross-section table answers its end values (never an extrapolation, which
// would give pairs below 2 mc^2 or a spline's runaway beyond the last point).
double ValeurTable(const CTableMC& t, double E) { return t.ValeurDansLaGrille(E); }
}  // namespace

VProcessusPhysique::VProcessusPhysique() { Initialiser(); }

// Also serves as a full reset. The pointers are borrowed and nothing here frees them; calling this
// after a set has attached its tablesPerte detaches them, and ranges and stopping powers then read
// 0 until it is assigned again.
void VProcessusPhysique::Initialiser() {
    nom = L" ";
    nomCourt = " ";
    adjoint = false;
    codeProcessus = PROCESSUS_AUCUN;
    nombreBins = 120;
    energieMin = 1e-4;
    energieMax = 1e5;
    tableParticules = nullptr;
    listeElements = nullptr;
    listeMateriaux = nullptr;
    donneesMateriaux.Vider();
    tablesPerte = nullptr;
    tableMaximum.RemiseAZero();
    // A value of 0 or below means that no draw is pending, so the next proposal samples a new one.
    longueursInteractionRestantes = -1;
    sectionEfficaceCourante = 0;
    // The largest double makes the first proposal compute a cross section, since any ordinary
    // energy lies below it; the same value in seuilProduit keeps the energy-times-section table
    // out of use until a threshold is set.
    energieRecalcul = kGrand;
    seuilProduit = kGrand;
    libreParcoursMoyen = -1;
    trace = nullptr;
    sectionRejet_ = SectionRejet();
}

int VProcessusPhysique::NombreMateriaux() const {
    return listeMateriaux ? listeMateriaux->GetTaille() : 0;
}

// An empty list with no records counts as complete, since 0 equals 0; a null list does not.
bool VProcessusPhysique::DonneesCompletes() const {
    return listeMateriaux && donneesMateriaux.GetTaille() == NombreMateriaux();
}

CDonneesPhysiques VProcessusPhysique::ConstruireDonneesMateriau(const CParticule* p, int indice) {
    CDonneesPhysiques d;
    if (!EstApplicable(p) || !listeMateriaux) return d;
    CMateriau* m = listeMateriaux->GetMateriau(indice);
    if (!m) return d;
    // The density test applies to index 0 alone: a material of zero density at another index still
    // gets its tables.
    if (indice == 0 && !(m->densite > 0)) return d;
    d.SetMateriau(m, indice);
    d.table1 = TableSectionEfficace(p, m);
    d.table2 = TableSectionEfficaceBrute(p, m);
    return d;
}

double VProcessusPhysique::SectionEfficacePartielle(int, double, bool, double, double) {
    return 0.0;
}

double VProcessusPhysique::SectionEfficaceTotale(int indice, double E, bool adj) {
    return SectionEfficacePartielle(indice, E, adj, 0.0, kGrand);
}

double VProcessusPhysique::SectionEfficace(double E, int indice) const {
    if (indice < 0 || indice >= donneesMateriaux.GetTaille()) return 0.0;
    return ValeurTable(donneesMateriaux.donnees[static_cast<size_t>(indice)].table2, E);
}

// The third table stores energy times cross section. The division uses the clamped energy, not E,
// so that the end cross section holds outside the grid: with a last point of 50 at 100 MeV, a
// query at 200 MeV gives 50/100 = 0.5 and not 0.25.
double VProcessusPhysique::SectionEfficaceDepuisProduit(double E, int indice) const {
    if (indice < 0 || indice >= donneesMateriaux.GetTaille() || !(E > 0)) return 0.0;
    const CTableMC& t = donneesMateriaux.GetTroisiemeTable(indice);
    const int n = t.GetDimension();
    if (n < 2) return 0.0;
    const double e = std::clamp(E, t.GetEnergie(0), t.GetEnergie(n - 1));
    return ValeurTable(t, e) / e;
}

double VProcessusPhysique::SectionEfficacePourRejet(double E, int indice) {
    const double s = SectionEfficace(E, indice);
    sectionRejet_ = {true, E, indice, s};
    return s;
}

// The stored value is used when energy and index match exactly, which a rejected interaction
// ensures by leaving both unchanged. The flag is cleared on any read, matching or not, so a stored
// value never serves twice.
double VProcessusPhysique::SectionEfficaceRelue(double E, int indice) {
    const bool relue =
        sectionRejet_.valide && E == sectionRejet_.E && indice == sectionRejet_.indice;
    sectionRejet_.valide = false;
    return relue ? sectionRejet_.s : SectionEfficace(E, indice);
}

double VProcessusPhysique::SectionEfficacePourPas(double E, int indice) {
    if (codeProcessus == PROCESSUS_IONISATION_ELECTRON ||
        codeProcessus == PROCESSUS_BREMSSTRAHLUNG || codeProcessus == PROCESSUS_ANNIHILATION) {
        // These three processes keep one cross section over a span of falling energy. It is
        // renewed once the energy drops below energieRecalcul; until then the value of the last
        // proposal stands.
        if (E < energieRecalcul) return SectionEfficaceIntegrale(E, indice);
        return sectionEfficaceCourante;
    }
    if (E >= seuilProduit) return SectionEfficaceDepuisProduit(E, indice);
    return SectionEfficaceRelue(E, indice);
}

// Estimates a high cross section for the energies the particle may slow through, and sets in
// energieRecalcul how far down it holds. The rejection test then accepts an interaction with
// probability s / sectionEfficaceCourante, which brings the rate back to that of the actual
// energy.
double VProcessusPhysique::SectionEfficaceIntegrale(double E, int indice) {
    if (indice < 0 || indice >= tableMaximum.GetDimension()) {
        // No positive energy lies below 0, so the value returned here is kept until
        // ReinitialiserPas or Initialiser restores the recalculation energy.
        energieRecalcul = 0.0;
        return SectionEfficaceRelue(E, indice);
    }
    const double ep = tableMaximum.GetEnergie(indice), sp = tableMaximum.GetValeur(indice);
    energieRecalcul = ep;
    // At or below the peak the section at E is used, and any later energy under ep triggers a new
    // look-up.
    if (E <= ep) return SectionEfficaceRelue(E, indice);
    const double e1 = 0.8 * E;
    // The peak lies between 0.8 E and E, so its value covers the span: with ep = 1 and E = 1.2, e1
    // is 0.96 and sp is kept until the energy falls below 1.
    if (e1 <= ep) return sp;
    const double s = SectionEfficaceRelue(E, indice), s1 = SectionEfficace(e1, indice);
    // Above the peak a section that grows as energy falls is taken at the lower end: from E = 2 it
    // is the value at 1.6, renewed below 1.6.
    if (s1 > s) {
        energieRecalcul = e1;
        return s1;
    }
    return s;
}

void VProcessusPhysique::TirerLongueursInteraction() {
    // Exponential draw of mean 1, in mean free paths: a uniform value of 0.5 gives about 0.693.
    longueursInteractionRestantes = -std::log(TirageUniforme());
}

// Forces both a new draw and a new cross section, unlike ReinitialiserLongueurInteraction, which
// leaves energieRecalcul alone and drops the stored rejection value instead.
void VProcessusPhysique::ReinitialiserPas() {
    longueursInteractionRestantes = -1;
    libreParcoursMoyen = -1;
    energieRecalcul = kGrand;
}

void VProcessusPhysique::ReinitialiserLongueurInteraction() {
    longueursInteractionRestantes = -1;
    libreParcoursMoyen = -1;
    sectionRejet_.valide = false;
}

int VProcessusPhysique::DecompterLongueursInteraction(double, int, double pas) {
    if (!(sectionEfficaceCourante > 0)) {
        longueursInteractionRestantes = -1;
        libreParcoursMoyen = 1e30;
        return -1;
    }
    if (longueursInteractionRestantes <= 0) {
        TirerLongueursInteraction();
    } else if (libreParcoursMoyen > 0 && libreParcoursMoyen < 1e30) {
        // The step is divided by the mean free path of the proposal that produced it, so
        // libreParcoursMoyen must still hold the old value here.
        longueursInteractionRestantes -= pas / libreParcoursMoyen;
        // Rounding can take the count just below 0. At 0 the proposed length is 0, and the next
        // count draws afresh.
        if (longueursInteractionRestantes < 0) longueursInteractionRestantes = 0;
    }
    return 1;
}

double VProcessusPhysique::LongueurInteraction(double E, int indice, double pas, bool decompter) {
    if (!adjoint) {
        const double s = SectionEfficacePourPas(E, indice);
        sectionEfficaceCourante = s;
        if (!(s > 0)) {
            longueursInteractionRestantes = -1;
            libreParcoursMoyen = 1e30;
            return 1e30;
        }
        if (decompter) DecompterLongueursInteraction(E, indice, pas);
        else if (longueursInteractionRestantes <= 0) TirerLongueursInteraction();
        // Updated after the count-down, never before. With 1.5 left, an old mean free path of 10
        // mm and a step of 5 mm, 1.0 remains; a new section of 0.2 per mm then gives 5 mm.
        libreParcoursMoyen = 1.0 / s;
        return longueursInteractionRestantes * libreParcoursMoyen;
    }
    // In adjoint mode a negative previous step forces a new draw, while a step of exactly 0 leaves
    // a pending count as it is.
    if (pas < 0 || longueursInteractionRestantes <= 0) {
        TirerLongueursInteraction();
    } else if (pas > 0 && libreParcoursMoyen > 0 && decompter) {
        longueursInteractionRestantes -= pas / libreParcoursMoyen;
        if (longueursInteractionRestantes < 0) longueursInteractionRestantes = 0;
    }
    double s;
    if (codeProcessus == PROCESSUS_BREMSSTRAHLUNG) {
        s = SectionEfficaceTotale(indice, E, false);
        // A total of exactly -1 means no answer and falls back to the table; a total of 0 is taken
        // as no interaction.
        if (s == -1.0) s = SectionEfficace(E, indice);
    } else {
        s = E >= seuilProduit ? SectionEfficaceDepuisProduit(E, indice)
                              : SectionEfficace(E, indice);
    }
    sectionEfficaceCourante = s;
    if (s > 0) {
        libreParcoursMoyen = 1.0 / s;
        return longueursInteractionRestantes * libreParcoursMoyen;
    }
    longueursInteractionRestantes = -1;
    libreParcoursMoyen = 1e30;
    return 1e30;
}

const CTableauxPerteEnergie* VProcessusPhysique::Tableaux(int indice) const {
    if (!tablesPerte || indice < 0 || indice >= tablesPerte->GetTaille()) return nullptr;
    return &tablesPerte->tableaux[static_cast<size_t>(indice)];
}

double VProcessusPhysique::PouvoirArret(double E, int indice) const {
    const CTableauxPerteEnergie* t = Tableaux(indice);
    if (!t) return 0.0;
    // Below the grid the loss follows the square root of energy, joined to the table at
    // energieMin: a quarter of energieMin gives half the loss. Parcours uses the same law, which
    // matches a range of 2E/D.
    if (E < energieMin)
        return E > 0 ? ValeurTable(t->perte, energieMin) * std::sqrt(E / energieMin) : 0.0;
    return ValeurTable(t->perte, E);
}

double VProcessusPhysique::Parcours(double E, int indice) const {
    const CTableauxPerteEnergie* t = Tableaux(indice);
    if (!t) return 0.0;
    if (E < energieMin)
        return E > 0 ? ValeurTable(t->parcours, energieMin) * std::sqrt(E / energieMin) : 0.0;
    return ValeurTable(t->parcours, E);
}

double VProcessusPhysique::EnergieDepuisParcours(double R, int indice) const {
    const CTableauxPerteEnergie* t = Tableaux(indice);
    if (!t || !(R > 0) || t->energieParcours.GetDimension() < 2) return 0.0;
    const double r0 = t->energieParcours.GetEnergie(0);
    if (R >= r0) return ValeurTable(t->energieParcours, R);
    const double f = R / r0;
    // Inverts the square-root law of Parcours: half of r0 gives a quarter of energieMin.
    return energieMin * f * f;
}

// Integrates the inverse of the loss over energy. The result reuses the loss table's points from
// the first positive one on, which supposes that table to be logarithmically spaced; without any
// positive loss the result is empty.
CTableMC VProcessusPhysique::ConstruireTableParcours(const CTableMC* perte, CMateriau* m) const {
    CTableMC r;
    if (!perte || perte->GetDimension() < 2) return r;
    const int n = perte->GetDimension();
    int k = 0;
    bool hors;
    double D = perte->GetValeur(0);
    while (!(D > 0) && k < n - 1) {
        ++k;
        D = perte->GetValeur(k);
    }
    if (!(D > 0)) return r;
    int bins = n - k - 1;
    if (bins <= 0) bins = 1;
    r.InitialiserGrilleLog(bins, perte->GetEnergie(k), perte->GetEnergie(n - 1));
    if (m) r.SetMateriau(m, perte->indiceMateriau);
    // Range from rest to the first point, the integral of dE/D with D proportional to the square
    // root of E: 0.01 MeV at 2 MeV/mm gives 0.01 mm.
    double somme = 2.0 * perte->GetEnergie(k) / D;
    r.SetValeur(0, somme);
    for (int i = 1; i < r.GetDimension() && k + i < n; ++i) {
        const double a = perte->GetEnergie(k + i - 1), b = perte->GetEnergie(k + i);
        const double h = (b - a) * 0.01;
        for (int j = 1; j <= 100; ++j) {
            // Midpoints of 100 equal slices, from the top down: between 1 and 2 MeV they run from
            // 1.995 to 1.005.
            const double s = perte->Valeur(b + h / 2 - j * h, hors);
            if (s > 0) somme += h / s;
        }
        r.SetValeur(i, somme);
    }
    r.CalculerSpline();
    return r;
}

CTableMC VProcessusPhysique::ConstruireTableParcoursInverse(const CTableMC* parcours,
                                                            CMateriau* m) const {
    CTableMC inv;
    if (!parcours || parcours->GetDimension() < 2) return inv;
    const int n = parcours->GetDimension();
    inv.InitialiserGrilleLogBornee(n - 1, parcours->GetValeur(0), parcours->GetValeur(n - 1));
    if (m) inv.SetMateriau(m, parcours->indiceMateriau);
    inv.SetValeur(0, parcours->GetEnergie(0));
    // Kept across the outer loop: the target ranges increase, so the search never has to go back.
    int j = 0;
    for (int i = 1; i < inv.GetDimension(); ++i) {
        const double ri = inv.GetEnergie(i);
        // First interval whose upper range reaches ri; flat stretches (no range gained) are
        // skipped, their logarithmic ratio being 0.
        while (j < n - 2 && (parcours->GetValeur(j + 1) < ri ||
                             !(parcours->GetValeur(j + 1) > parcours->GetValeur(j))))
            ++j;
        const double e0 = parcours->GetEnergie(j), e1 = parcours->GetEnergie(j + 1);
        const double r0 = parcours->GetValeur(j), r1 = parcours->GetValeur(j + 1);
        double e;
        if (r1 > r0 && r0 > 0 && ri > 0)
            e = std::exp(std::log(e0) + std::log(ri / r0) / std::log(r1 / r0) * std::log(e1 / e0));
        else e = e1;
        inv.SetValeur(i, e);
    }
    inv.CalculerSpline();
    return inv;
}

// Stores each material's peak cross section and its energy at the position of its index, as
// SectionEfficaceIntegrale reads them. The leading (0, 0) point holds the world's place; without
// it every material would read its neighbour's peak.
void VProcessusPhysique::ConstruireTableMaximum() {
    if (donneesMateriaux.GetTaille() == 0) return;
    tableMaximum.RemiseAZero();
    tableMaximum.AjouterPoint(0.0, 0.0);
    for (int i = 1; i < donneesMateriaux.GetTaille(); ++i) {
        const CTableMC& t2 = donneesMateriaux.GetDeuxiemeTable(i);
        const CTableMC& t3 = donneesMateriaux.GetTroisiemeTable(i);
        // A material without any positive section keeps its last grid energy and a peak of 0.
        double E = t2.GetDimension() > 0 ? t2.GetEnergie(t2.GetDimension() - 1) : 0.0, S = 0.0;
        for (int k = 0; k < t2.GetDimension(); ++k)
            if (t2.GetValeur(k) > S) {
                E = t2.GetEnergie(k);
                S = t2.GetValeur(k);
            }
        // Product values are divided by their energy before being compared with the second table's
        // peak; on a tie the earlier point stays.
        for (int k = 0; k < t3.GetDimension(); ++k) {
            const double x = t3.GetEnergie(k);
            if (x > 0 && t3.GetValeur(k) / x > S) {
                E = x;
                S = t3.GetValeur(k) / x;
            }
        }
        tableMaximum.AjouterPoint(E, S);
    }
}
