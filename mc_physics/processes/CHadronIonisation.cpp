/*
 * Serves each request from one of two stopping models, chosen by comparing the kinetic energy with
 * a switch proportional to the particle's mass. ConstruireTables remembers the particle,
 * initialises both models, derives the cut thresholds and then fills the per-material data, each
 * stage using the ones before it. During transport, Interagir makes the delta electron,
 * FluctuerPerte spreads the continuous loss, and TransfertMaxCoupe uses the stored thresholds to
 * avoid recomputing kinematics.
 */
#include "mc_physics/processes/CHadronIonisation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/CChaine.h"
#include "foundation/CDVecteur.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/models/ChargeEffective.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"

namespace {
// Means "no cut". Coupure returns exactly this value and other methods compare against it with
// equality, so it must not be scaled or rounded on the way.
constexpr double kGrand = std::numeric_limits<double>::max();
}

CHadronIonisation::CHadronIonisation() { Initialiser(); }

void CHadronIonisation::Initialiser() {
    VProcessusPhysique::Initialiser();
    nom = L"Hadron_Ionisation";
    nomCourt = "Hadron_Ionisation";
    codeProcessus = PROCESSUS_IONISATION_HADRON;
    // With the limits below, the grid spans ten decades, which gives 12 bins per decade.
    nombreBins = 120;
    energieMin = 1e-4;
    energieMax = 1e6;
    longueursInteractionRestantes = -1;
    trace = nullptr;
    coupures = nullptr;
    perteMinimale = 1e-9;
}

bool CHadronIonisation::EstApplicable(const CParticule* p) const {
    // The address alone is not enough, because the object behind it may have been altered or
    // replaced since the tables were built. Name, charge and mass must therefore match too before
    // the text comparisons are skipped.
    if (p && p == particuleAdmise_ && p->GetCharge() == chargeAdmise_ &&
        p->GetMasse() == masseAdmise_ && p->nom == nomAdmis_)
        return true;
    return EstApplicableTextes(p);
}

bool CHadronIonisation::EstApplicableTextes(const CParticule* p) const {
    if (!p) return false;
    if (p->nom == "e-" || p->nom == "e+") return false;
    if (EstDebutDe(p->nom, "neutron")) return false;
    const bool famille = EstDebutDe(p->famille, "hadron") || EstDebutDe(p->famille, "baryon") ||
                         EstDebutDe(p->famille, "nucleus") || EstDebutDe(p->sousType, "nucleon");
    // The strict charge test refuses neutral and negative hadrons even when their family text
    // matches.
    return famille && p->GetCharge() > 0 && p->GetMasse() > 0;
}

int CHadronIonisation::IndiceMateriau(CMateriau* m) const {
    return listeMateriaux ? listeMateriaux->IndiceDe(m) : -1;
}

double CHadronIonisation::Coupure(int indice) const {
    // A missing vector, an empty one and a zero or negative entry all give the same answer, so
    // callers have a single "no cut" case to handle.
    if (!coupures || coupures->Dimension() == 0) return kGrand;
    const double c = coupures->GetValeur(indice);
    return c > 0 ? c : kGrand;
}

void CHadronIonisation::ConstruireSeuilsCoupure(const CParticule* p) {
    seuilsCoupure_.clear();
    tlimitSeuils_ = modeleBetheEtBloch.tlimit;
    const double infini = std::numeric_limits<double>::infinity();
    for (int i = 0; i < NombreMateriaux(); ++i) {
        const double c = Coupure(i);
        // The transfer grows with the energy (2 me c2 (gamma^2 - 1) / (1 + 2 gamma me / M +
        // (me / M)^2), bounded by tlimit above the switch), and its computed value lies within a
        // relative 1e-9 of the exact one from T = 1e-6 M on: beyond an energy whose computed
        // transfer exceeds c (1 + 1e-6), every computed transfer exceeds c.
        const double vise = c * (1.0 + 1e-6);
        const auto depasse = [&](double T) { return EnergieMaxTransferee(p, T) >= vise; };
        double energie = infini;
        // The energy stays infinite when the material has no cut, when the transfer limit lies
        // below the target, or when even the top of the grid does not reach it. TransfertMaxCoupe
        // then never takes its shortcut for that material.
        if (c < kGrand && tlimitSeuils_ >= vise && depasse(energieMax)) {
            double bas = 1e-6 * p->GetMasse(), haut = energieMax;
            // If the lowest energy already exceeds the target, the interval collapses and the loop
            // does not run.
            if (depasse(bas)) haut = bas;
            // Bisection on the geometric mean halves the interval in logarithm, which suits bounds
            // many decades apart. For a proton, from about 9.4e-4 to 1e6 MeV, some 45 halvings
            // reach the relative width of 1e-12, so the limit of 200 is only a guard.
            for (int k = 0; k < 200 && haut > bas * (1.0 + 1e-12); ++k) {
                const double milieu = std::sqrt(bas * haut);
                (depasse(milieu) ? haut : bas) = milieu;
            }
            // The upper bound is the side where the test held throughout the search, so the stored
            // energy errs towards the full calculation.
            energie = haut;
        }
        seuilsCoupure_.push_back({c, energie});
    }
}

double CHadronIonisation::TransfertMaxCoupe(const CParticule* p, int indice, double T) const {
    const double c = Coupure(indice);
    if (p == particuleAdmise_ && indice >= 0 &&
        static_cast<size_t>(indice) < seuilsCoupure_.size()) {
        const SeuilCoupure& s = seuilsCoupure_[static_cast<size_t>(indice)];
        // The stored threshold holds only for the cut, mass and transfer limit it was computed
        // with. If one of them has changed, the general formula below answers instead.
        if (T >= s.energie && c == s.coupure && p->GetMasse() == masseAdmise_ &&
            modeleBetheEtBloch.tlimit == tlimitSeuils_ && EstApplicable(p))
            return c;
    }
    // A refused particle gives -1 here, since EnergieMaxTransferee returns -1 and the cut is
    // positive.
    return std::min(c, EnergieMaxTransferee(p, T));
}

double CHadronIonisation::EnergieBascule(const CParticule* p) const {
    if (!p || !(p->GetMasse() > 0)) return kBasculeProton;
    // A helium nucleus, about 3.97 proton masses, switches near 7.9 MeV. A null particle or one
    // without positive mass gets the unscaled proton value.
    return kBasculeProton * p->GetMasse() / constantes.masseProtonMeV;
}

bool CHadronIonisation::BraggApplique(const CParticule* p, double T) const {
    return T <= EnergieBascule(p);
}

double CHadronIonisation::FacteurChargeEffective(const CParticule* p, CMateriau* m,
                                                 double T) const {
    const double Z1 = p->GetCharge();
    // The helium fit already holds the helium ion's effective charge.
    if (!(Z1 > 1.5) || CModeleHadronBragg::EstHelium(p) || !(m->totalAtomesParVolume > 0))
        return 1.0;
    const int A = p->nombreBaryonique > 0 ? p->nombreBaryonique : 1;
    const CCinematiqueHadron c(p, T, constantes.masseElectronMeV);
    // Electrons per atom give the material's mean atomic number, and T / A is the energy per
    // nucleon, with A taken as 1 when the baryon number is not set.
    return RapportChargeEffective(Z1, m->electronsParVolume / m->totalAtomesParVolume, T / A,
                                  c.beta2);
}

double CHadronIonisation::FacteurRaccord(const CParticule* p, CMateriau* m, double T,
                                         double coupure) const {
    const double ts = EnergieBascule(p);
    const double bb = modeleBetheEtBloch.PerteEnergieRestreinte(p, m, ts, coupure);
    const double bragg =
        modeleBragg.PerteEnergieRestreinte(p, m, ts, coupure) * FacteurChargeEffective(p, m, ts);
    // Without two positive losses the ratio has no meaning, so the Bethe-Bloch value is left
    // unscaled.
    if (!(bb > 0) || !(bragg > 0)) return 1.0;
    // The correction fades as 1 / T. If the Bragg loss is 5 % higher at the switch, the factor is
    // 1.05 there and 1.005 at ten times that energy.
    return 1.0 + (bragg / bb - 1.0) * ts / T;
}

double CHadronIonisation::PouvoirArretModele(const CParticule* p, CMateriau* m, double T,
                                             double coupure) const {
    if (!EstApplicable(p)) return -1.0;
    if (!m || !(T > 0)) return 0.0;
    double s;
    if (BraggApplique(p, T))
        s = modeleBragg.PerteEnergieRestreinte(p, m, T, coupure) * FacteurChargeEffective(p, m, T);
    else
        s = modeleBetheEtBloch.PerteEnergieRestreinte(p, m, T, coupure) *
            FacteurRaccord(p, m, T, coupure);
    // The comparison also turns a NaN into 0, so neither it nor a negative loss enters the tables.
    return s > 0 ? s : 0.0;
}

double CHadronIonisation::SectionEfficaceModele(const CParticule* p, CMateriau* m, double T,
                                                double coupure) const {
    if (!EstApplicable(p) || !m || !(T > 0)) return 0.0;
    const double s = BraggApplique(p, T)
                         ? modeleBragg.SectionEfficaceParVolume(p, m, T, coupure, T)
                         : modeleBetheEtBloch.SectionEfficaceParVolume(p, m, T, coupure, T);
    return s > 0 ? s : 0.0;
}

double CHadronIonisation::EnergieMaxTransferee(const CParticule* p, double T) const {
    if (!EstApplicable(p)) return -1.0;
    return BraggApplique(p, T) ? modeleBragg.EnergieMaxTransferee(p, T)
                               : modeleBetheEtBloch.EnergieMaxTransferee(p, T);
}

CTableMC CHadronIonisation::TablePerteEnergie(const CParticule* p, CMateriau* m,
                                              bool nonRestreint) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
    const int indice = IndiceMateriau(m);
    t.SetMateriau(m, indice);
    const double coupure = nonRestreint ? kGrand : Coupure(indice);
    for (int i = 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, PouvoirArretModele(p, m, t.GetEnergie(i), coupure));
    return t;
}

CTableMC CHadronIonisation::TableSectionEfficaceBrute(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    const int indice = IndiceMateriau(m);
    const double coupure = Coupure(indice);
    double e0 = std::max(energieMin, modeleBragg.EnergieCoupureMin(p, m));
    // A start at or above the upper limit would leave no valid grid, so half the limit is used,
    // 5e5 MeV with the default 1e6.
    if (!(e0 < energieMax)) e0 = energieMax / 2.0;
    t.InitialiserGrilleLog(nombreBins, e0, energieMax);
    t.SetMateriau(m, indice);
    // The models answer per metre, and the division by 1000 gives the value per millimetre.
    for (int i = 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, SectionEfficaceModele(p, m, t.GetEnergie(i), coupure) / 1000.0);
    return t;
}

CTableMC CHadronIonisation::TableSectionEfficace(const CParticule* p, CMateriau* m) {
    CTableMC t;
    if (!EstApplicable(p) || !m) return t;
    const int indice = IndiceMateriau(m);
    const double coupure = Coupure(indice);
    t.InitialiserGrilleLog(nombreBins, energieMin, energieMax);
    t.SetMateriau(m, indice);
    for (int i = 0; i < t.GetDimension(); ++i)
        t.SetValeur(i, SectionEfficaceModele(p, m, t.GetEnergie(i), coupure));
    return t;
}

bool CHadronIonisation::ConstruireTables(const CParticule* p) {
    // Forgotten first, so that a build refused on the next line leaves no particle on the fast
    // path of EstApplicable.
    particuleAdmise_ = nullptr;
    if (!EstApplicableTextes(p) || !tableParticules || !listeMateriaux) return false;
    particuleAdmise_ = p;
    chargeAdmise_ = p->GetCharge();
    masseAdmise_ = p->GetMasse();
    nomAdmis_ = p->nom;
    modeleBragg.tableParticules = modeleBetheEtBloch.tableParticules = tableParticules;
    modeleBragg.listeMateriaux = modeleBetheEtBloch.listeMateriaux = listeMateriaux;
    // Cleared before the models are initialised, so a failure there cannot leave thresholds of the
    // previous particle in use.
    seuilsCoupure_.clear();
    if (!modeleBragg.Initialiser(p) || !modeleBetheEtBloch.Initialiser(p)) return false;
    // Must follow the initialisation of the models, because it reads the Bethe-Bloch transfer
    // limit and evaluates transfers through both.
    ConstruireSeuilsCoupure(p);
    donneesMateriaux.Vider();
    const int n = NombreMateriaux();
    // Entries are added in material order, since MinorantSectionEfficace finds them by material
    // index.
    for (int i = 0; i < n; ++i) donneesMateriaux.Ajouter(ConstruireDonneesMateriau(p, i));
    ConstruireTableMaximum();
    return DonneesCompletes();
}

bool CHadronIonisation::Interagir(CMobile& mobile, double&, Vecteur&, CPileSecondaires& pile) {
    const CParticule* p = mobile.particule;
    if (!EstApplicable(p) || !mobile.materiau) return false;
    const double coupure = Coupure(mobile.indiceMateriau);
    if (coupure == kGrand) return false;
    // The delta electron is made in its place on the stack, not copied there.
    CMobile& secondaire = pile.emplace_back();
    const bool ok = BraggApplique(p, mobile.energieCinetique)
                        ? modeleBragg.Interagir(mobile, coupure, kGrand, secondaire)
                        : modeleBetheEtBloch.Interagir(mobile, coupure, kGrand, secondaire);
    // Removing the entry gives the stack back its former size when the model produces no electron.
    if (!ok) pile.pop_back();
    return ok;
}

bool CHadronIonisation::MettreAJourPrimaire(CMobile& mobile, double& energie, Vecteur& direction,
                                            bool& secondaireCree, CMobile&, double) {
    energie = mobile.energieCinetique;
    direction = mobile.direction;
    secondaireCree = false;
    return false;
}

double CHadronIonisation::FluctuerPerte(const CParticule* p, CMateriau* m, double T, double tmax,
                                        double L, double D) {
    // Zero and negative losses also leave here unchanged, so neither fluctuation model receives
    // them.
    if (D < perteMinimale) return D;
    if (BraggApplique(p, T)) return fluctuations.CalculFluctuationsIon(p, m, T, tmax, L, D);
    return fluctuations.CalculFluctuations(p, m, T, tmax, L, D);
}
