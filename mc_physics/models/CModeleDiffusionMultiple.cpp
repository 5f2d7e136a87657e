/*
 * Multiple scattering of charged particles over a condensed step, for forward and adjoint tracks.
 * LimiterPas must come first: it sets the range R, the transport mean free path lambda0 and tmin,
 * which the later calls read. CalculerLongueurGeometrique turns the true path into a mean chord
 * and records the form it used, so that CalculerLongueurVraie can invert it. Diffuser then draws
 * the deflection and lateral displacement of a step along which energy is gained and has the
 * geometry accept the end point. Cross sections pass through a last-value cache and optional
 * tables, and this mutable state ties an instance to one track at a time.
 */
#include "mc_physics/models/CModeleDiffusionMultiple.h"

#include <CLHEP/Random/RandGaussQ.h>

#include <algorithm>
#include <cmath>

#include "mc_base/CodesProcessus.h"
#include "mc_physics/models/SectionTransportUrban.h"
#include "mc_physics/tables/VTablesParcours.h"
#include "mc_base/CMobile.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"

namespace {

bool EstElectronOuPositron(const CParticule* p) {
    return p->GetCodePDG() == 11 || p->GetCodePDG() == -11;
}

// First step of the track or on a boundary: the step limit is drawn afresh.
bool PremierPas(const CMobile& mobile) { return mobile.longueurTrace <= 0 || mobile.surFrontiere; }

}  // namespace

CModeleDiffusionMultiple::CModeleDiffusionMultiple()
    : listeMateriaux(nullptr),
      sourceParcours(nullptr),
      tablesIonisationConstruites(false),
      sourceParcoursHadron(nullptr),
      trace(nullptr),
      premierPasDansVolume(true),
      nombrePasVolume(0) {
    InitialiserDefauts();
    ConstruireTablesCorrection();
}

void CModeleDiffusionMultiple::InitialiserDefauts() {
    ReinitialiserEtat(1.01e-6, 1.01e-5);
    tfix2 = 1e-6;
    longueurDansVolume = 0;
    limiteGeometrique = 1e30;
    R = 0;
    facteurParcours = 0.04;
    facteur = facteurParcours;
    parcoursInitial = 0;
    smin = 1.01e-6;
    fractionParcours = 0.05;
}

// Everything derived from the correction grids is dropped at the end: element sections, the last
// sum and the step tables. Keeping one of them would mix values of the old grids with the new.
void CModeleDiffusionMultiple::ConstruireTablesCorrection() {
    const CParametresUrban u = ConstantesUrban(constantes);
    constantesUrban_ = u;
    masseElectron = u.masseElectron;
    kSigma = u.kSigma;
    kEpsilon = u.kEpsilon;
    epsMin = u.epsMin;
    epsMax = u.epsMax;
    TL = u.TL;
    beta2L = u.beta2L;
    gamma2L = u.gamma2L;
    RemplirDonneesUrban(Zgrille, Tgrille, celectron, cpositron, sigmaH, pente);
    sections_.Vider();
    derniere_ = DerniereSection{};
    OublierTablesSection();
}

// The huge lengths mean no limit yet. par1 = -1 with par2 = 0 stands for a mean free path that is
// constant along the step, which both inverse functions test.
void CModeleDiffusionMultiple::ReinitialiserEtat(double tfixInitial, double tminInitial) {
    lambda0 = lambdaEff = 1e30;
    tfix = tfixInitial;
    tmin = tminInitial;
    tlim = 1e30;
    tauPetit = 1e-20;
    tauGrand = 8.0;
    tauLimite = 1e-6;
    tauCourant = 1e-6;
    par1 = -1;
    par2 = par3 = 0;
}

// Resets the per-step state but keeps the range factors and the correction tables. The answer
// tells whether a material list has been set.
bool CModeleDiffusionMultiple::Initialiser() {
    ReinitialiserEtat(1e-6, 1e-5);
    return listeMateriaux != nullptr;
}

bool CModeleDiffusionMultiple::EstApplicable(const CParticule* p) const {
    return p && p->GetCharge() != 0.0;
}

// constantesUrban_ is stored before the grids are filled, so the table members are attached here
// on each call.
CParametresUrban CModeleDiffusionMultiple::ParametresUrban() const {
    CParametresUrban u = constantesUrban_;
    u.Zgrille = Zgrille;
    u.Tgrille = Tgrille;
    u.celectron = celectron;
    u.cpositron = cpositron;
    u.sigmaH = sigmaH;
    u.pente = pente;
    return u;
}

double CModeleDiffusionMultiple::SectionEfficaceAtomique(const CParticule* p, const CElement& e,
                                                         double E) const {
    if (!EstApplicable(p)) return -1.0;
    if (!(e.numeroAtomique > 0) || !(E > 0)) return 0.0;
    return SectionTransportUrban(ParametresUrban(), p->GetCharge(), p->GetMasse(),
                                 EstElectronOuPositron(p), e.numeroAtomique, E);
}

const CParametresUrban& CModeleDiffusionMultiple::ParametresSection() const {
    return sections_.Parametres(Zgrille, [this] { return ParametresUrban(); });
}

// Requires derniere_ to describe the current particle and material with constants for each
// element, and E > 0. Energy and sum are renewed together, so a repeat at the same E is answered
// at once.
double CModeleDiffusionMultiple::SommeGardee(double E) const {
    DerniereSection& d = derniere_;
    const CParametresUrban& u = ParametresSection();
    const CEnergieUrban energie = EnergieUrban(u, d.M, d.electron, E);
    const double s = sections_.Somme(energie, d.q, d.Z, d.atomes, d.n);
    d.E = E;
    d.s = s;
    return s;
}

// Macroscopic transport cross section per metre: the sum over the elements of atoms per volume
// times atomic section; -1 for a neutral or null particle, 0 without a material. Though const, it
// rewrites derniere_, so two threads must not share an instance.
double CModeleDiffusionMultiple::SectionEfficaceMateriau(const CParticule* p, CMateriau* m,
                                                         double E) const {
    if (!EstApplicable(p)) return -1.0;
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    const size_t n = std::min(m->elements.size(), m->atomesParVolume.size());
    const double q = p->GetCharge(), M = p->GetMasse();
    const bool electron = EstElectronOuPositron(p);
    // The last sum again when everything it was made from is the same; the constants of its
    // elements when only the energy changed.
    DerniereSection& d = derniere_;
    // The match goes by atomic number and density, not by the material's address: a material
    // edited in place is noticed, and two materials of the same composition share the entry.
    bool memeMateriau = n > 0 && d.n == n && d.q == q && d.M == M && d.electron == electron;
    for (size_t i = 0; memeMateriau && i < n; ++i)
        memeMateriau = m->elements[i] && m->elements[i]->numeroAtomique == d.Z[i] &&
                       m->atomesParVolume[i] == d.atomes[i];
    if (memeMateriau) {
        if (d.E == E) return d.s;
        if (d.constantes && E > 0) return SommeGardee(E);
    }

    const CParametresUrban& u = ParametresSection();
    // The energy part once for all the elements.
    const bool positive = E > 0;
    const CEnergieUrban energie = positive ? EnergieUrban(u, M, electron, E) : CEnergieUrban{};
    double s = 0.0;
    bool gardee = n <= DerniereSection::kElementsMax;
    d.constantes = true;  // unless an element has none
    for (size_t i = 0; i < n; ++i) {
        const CElement* e = m->elements[i];
        if (!e) {
            // A missing element adds nothing to the sum, but the result is then not kept, as the
            // entry could not describe it.
            gardee = false;
            continue;
        }
        const double Z = e->numeroAtomique;
        double section = 0.0;
        const CSectionsElementsUrban::Element* c = nullptr;
        if (Z > 0 && positive) {
            c = sections_.De(Z);
            section =
                c ? sections_.Section(energie, q, *c) : SectionTransportUrban(u, energie, q, Z);
        }
        s += m->atomesParVolume[i] * section;
        if (gardee) {
            d.Z[i] = Z;
            d.atomes[i] = m->atomesParVolume[i];
            // Without constants for one element, or with E <= 0, the entry can still answer for
            // the same energy, but another energy takes the full computation.
            if (!c) d.constantes = false;
        }
    }
    // The loop has already overwritten parts of the entry, so it is invalid until all its fields
    // are written; n = 0 matches no material.
    d.n = 0;
    if (gardee && n > 0) {
        d.n = n;
        d.E = E;
        d.q = q;
        d.M = M;
        d.electron = electron;
        d.s = s;
    }
    return s;
}

double CModeleDiffusionMultiple::SectionEfficaceVolumique(const CParticule* p, CMateriau* m,
                                                          double E) const {
    return SectionEfficaceMateriau(p, m, E);
}

double CModeleDiffusionMultiple::LibreParcoursTransport(const CParticule* p, CMateriau* m,
                                                        double E) const {
    if (!EstApplicable(p)) return -1.0;
    const double s = SectionEfficaceMateriau(p, m, E);
    // From per metre to millimetres: 50 per metre gives 20 mm. A zero section gives a length so
    // large that it does not limit anything.
    return s > 0 ? 1000.0 / s : 1e33;
}

// Tables are built for electrons and positrons when a material list is set; otherwise they stay
// empty and LibreParcoursPas computes directly. A table's position equals the material's index in
// the list, and a null material leaves an unused place that keeps this correspondence. The
// particle code is recorded last and makes the tables valid for this one particle.
void CModeleDiffusionMultiple::ConstruireTablesSection(const CParticule* p, double emin,
                                                       double emax) {
    OublierTablesSection();
    if (!EstApplicable(p) || !EstElectronOuPositron(p) || !listeMateriaux) return;
    const int n = listeMateriaux->GetTaille();
    tablesSection_.resize(static_cast<size_t>(std::max(n, 0)));
    // Below T_L the correction factor is linear in beta^2 between the energy grid's points: the
    // cross section bends there, and changes its form at T_L.
    std::vector<double> ruptures(Tgrille, Tgrille + 22);
    ruptures.push_back(TL);
    for (int i = 0; i < n; ++i) {
        SectionMateriau& t = tablesSection_[static_cast<size_t>(i)];
        CMateriau* m = listeMateriaux->GetMateriau(i);
        if (!m) continue;
        t.materiau = m;
        const auto section = [&](double E) {
            const double s = SectionEfficaceMateriau(p, m, E);
            return s > 0 ? s : 0.0;
        };
        t.table.Construire(emin, emax, kBitsSection, section, ruptures);
    }
    codeSection_ = p->GetCodePDG();
}

void CModeleDiffusionMultiple::OublierTablesSection() {
    tablesSection_.clear();
    codeSection_ = 0;
}

double CModeleDiffusionMultiple::LibreParcoursPas(const CMobile& mobile, double E) const {
    const CParticule* p = mobile.particule;
    const int i = mobile.indiceMateriau;
    if (p && i >= 0 && static_cast<size_t>(i) < tablesSection_.size() &&
        p->GetCodePDG() == codeSection_) {
        const SectionMateriau& t = tablesSection_[static_cast<size_t>(i)];
        double s;
        // The index alone is not trusted: the table must have been built for this very material. A
        // mismatch, or an energy the table does not answer, falls through to the direct
        // computation.
        if (t.materiau == mobile.materiau && t.table.Valeur(E, s)) return s > 0 ? 1000.0 / s : 1e33;
    }
    return LibreParcoursTransport(p, mobile.materiau, E);
}

// The hadron source takes precedence when set. 0 means that no range is known, which LimiterPas
// turns into a range that does not limit.
double CModeleDiffusionMultiple::Parcours(double E, int indice) const {
    const VTablesParcours* source = sourceParcoursHadron ? sourceParcoursHadron : sourceParcours;
    if (!source || !tablesIonisationConstruites) return 0.0;
    return source->GetParcours(E, indice);
}

double CModeleDiffusionMultiple::TirerLimite(double tlim, double tmin) {
    if (!(tlim > tmin)) return tmin;
    for (int i = 0; i < kTiragesLimite; ++i) {
        const double temp = tlim + 0.3 * tlim * CLHEP::RandGaussQ::shoot(GetGenerateurThread());
        if (temp >= tmin && temp <= 2.0 * tlim - tmin) return temp;
    }
    return tlim;
}

// Answers the step allowed to scattering, at most t. On a first step it fixes parcoursInitial,
// facteur and tmin; later steps in the volume reuse them, so the limit does not shrink as the
// particle slows down. Inapplicable input returns before R and lambda0 are renewed.
double CModeleDiffusionMultiple::LimiterPas(const CMobile& mobile, double t) {
    limiteGeometrique = mobile.distanceFrontiere;
    longueurDansVolume = mobile.longueurVolume;
    const CParticule* p = mobile.particule;
    if (!EstApplicable(p) || !mobile.materiau || !(t > 0)) return t;
    const double E = mobile.energieCinetique;
    const int indice = mobile.indiceMateriau;
    // Without a range source the range does not limit the step (a zero range would stop it).
    R = Parcours(E, indice);
    if (!(R > 0)) R = 1e30;
    lambda0 = LibreParcoursPas(mobile, E);
    const bool premier = PremierPas(mobile);
    const VTablesParcours* source = sourceParcoursHadron ? sourceParcoursHadron : sourceParcours;

    if (!mobile.adjoint || !source || !tablesIonisationConstruites) {
        t = std::min(t, R);
        if (t < tfix) return t;
        if (premier) {
            parcoursInitial = std::max(R, lambda0);
            facteur = facteurParcours;
            // Weak scattering allows longer steps: lambda0 = 5 mm multiplies the factor by 2, from
            // 0.04 to 0.08. At 1 mm the multiplier is 1, so the change is continuous.
            if (lambda0 > 1.0) facteur *= 0.75 + 0.25 * lambda0;
            // Smallest useful step, from the mean free path and the energy: lambda0 = 1 mm at 1
            // MeV gives 1e-3 / 11 = 9.1e-5 mm, and tmin is ten times that, but at least tfix.
            smin = E > 0 ? 1e-3 * lambda0 / (E * (E + 10.0)) : tfix;
            tmin = std::max(10.0 * smin, tfix);
        }
        tlim = std::max(facteur * parcoursInitial, tmin);
        if (premier) return std::min(t, TirerLimite(tlim, tmin));
        return std::min(t, tlim);
    }

    // Energy gained along the step (adjoint electrons): the limit from the energy at the far
    // end of the geometric limit.
    if (premier) {
        parcoursInitial = R + limiteGeometrique;
        facteur = facteurParcours;
        const double e2 = source->GetEnergieDuParcours(parcoursInitial, indice);
        const double l2 = e2 > 0 ? LibreParcoursPas(mobile, e2) : lambda0;
        parcoursInitial = std::max(parcoursInitial, l2);
        if (l2 > 1.0) facteur *= 0.75 + 0.25 * l2;
        smin = e2 > 0 ? 1e-3 * l2 / (e2 * (e2 + 10.0)) : tfix;
        tmin = std::max(10.0 * smin, tfix);
    }
    tlim = std::max(facteur * parcoursInitial, tmin);
    if (premier) t = std::min(t, TirerLimite(tlim, tmin));
    t = std::min(t, tlim);
    // From here R and lambda0 belong to the far end of the proposed step, where the energy is
    // higher. The chord computation and Diffuser count on this, so a caller must not take R for
    // the range at the start.
    R += t;
    const double e = source->GetEnergieDuParcours(R, indice);
    if (e > 0) lambda0 = LibreParcoursPas(mobile, e);
    return t;
}

// Mean projection of the true path t on the initial direction. t is a reference and may be cut to
// the range. The par values and gainCroissant are reset first, as CalculerLongueurVraie reads them
// to choose the inverse.
double CModeleDiffusionMultiple::CalculerLongueurGeometrique(const CMobile& mobile, double& t) {
    lambdaEff = lambda0;
    par1 = -1;
    par2 = par3 = 0;
    gainCroissant = false;
    const CParticule* p = mobile.particule;
    if (!(t >= tfix) || !EstApplicable(p) || !mobile.materiau) return t;
    const VTablesParcours* source = sourceParcoursHadron ? sourceParcoursHadron : sourceParcours;
    const bool gain = mobile.adjoint && source && tablesIonisationConstruites;
    if (gain) return LongueurGeometriqueGain(mobile, t);
    const double E = mobile.energieCinetique;
    const double E0 = gain ? source->GetEnergieDuParcours(R, mobile.indiceMateriau) : E;
    if (!gain && R < 1e30) t = std::min(t, R);
    const double tau = t / lambda0;
    if (tau <= tauPetit) return std::min(t, lambda0);
    // Over less than 5 % of the range lambda is taken as constant: z = lambda (1 - e^-tau), so
    // lambda = 10 and t = 1 give 0.952. The series replaces it for tiny tau, where the subtraction
    // would lose digits.
    if (t < fractionParcours * R)
        return tau < tauLimite ? t * (1.0 - tau / 2.0) : lambda0 * (1.0 - std::exp(-tau));
    if (E0 < p->GetMasse() || t == R) {
        // Below the rest energy, or for a step to the end of the range, lambda is taken
        // proportional to the remaining range. With R = 2 and lambda0 = 1, par1 = 0.5 and par3 =
        // 3, so the full range has a mean chord of 1 / 1.5 = 0.667.
        par1 = 1.0 / R;
        par2 = 1.0 / (par1 * lambda0);
        par3 = 1.0 + par2;
        if (t < R) return (1.0 - std::pow(1.0 - t / R, par3)) / (par3 * par1);
        return 1.0 / (par3 * par1);
    }
    double E1 = gain ? E
                     : (source && tablesIonisationConstruites
                            ? source->GetEnergieDuParcours(R - t, mobile.indiceMateriau)
                            : E);
    if (E1 < 1e-9) E1 = 1e-4;
    const double lambda1 = LibreParcoursPas(mobile, E1);
    // A mean free path that does not change along the step: the constant form.
    if (!(std::fabs(lambda0 - lambda1) > 1e-12 * lambda0)) return lambda0 * (1.0 - std::exp(-tau));
    // lambda falls linearly from lambda0 to lambda1. With lambda0 = 10, lambda1 = 8 and t = 2:
    // par1 = 0.1, par2 = 1, par3 = 2, and the chord is (1 - 0.64) / 0.2 = 1.8.
    par1 = (lambda0 - lambda1) / (lambda0 * t);
    par2 = 1.0 / (par1 * lambda0);
    par3 = 1.0 + par2;
    return std::min(lambda0, (1.0 - std::pow(lambda1 / lambda0, par3)) / (par3 * par1));
}

// The mean chord of a step along the direction at its start is the integral over the path of
// exp(-integral of ds / lambda), lambda taken linear in the path: lambda(s) = lambda(0) (1 - par1 s).
// An adjoint electron runs a forward electron's path backwards: its direction at the start is
// the forward electron's at the end, so the mean free path grows along the step, from its value
// at the energy the step starts with to its value at the energy gained (par1 < 0); the forward
// form, with the ends exchanged, would give chords too long for their true length.
double CModeleDiffusionMultiple::LongueurGeometriqueGain(const CMobile& mobile, double t) {
    lambdaDebut = LibreParcoursPas(mobile, mobile.energieCinetique);
    if (!(lambdaDebut > 0)) lambdaDebut = lambda0;
    const double tau = t / lambdaDebut;
    if (tau <= tauPetit) return std::min(t, lambdaDebut);
    // Set before the choice of form, so that the constant form below is inverted with lambdaDebut
    // too. There par2 keeps its 0, which LongueurVraieGain recognises.
    gainCroissant = true;
    const double croissance = (lambda0 - lambdaDebut) / lambdaDebut;
    if (!(std::fabs(croissance) > 1e-6))
        return tau < tauLimite ? t * (1.0 - tau / 2.0) : -lambdaDebut * std::expm1(-tau);
    par1 = -croissance / t;
    par2 = 1.0 / (par1 * lambdaDebut);
    par3 = 1.0 + par2;
    const double x = std::log1p(croissance);  // ln(lambda(t) / lambda(0))
    // At par3 = 0 the general form becomes 0 / 0 and its limit is a logarithm. lambda growing from
    // 10 to 12 over t = 2 is such a case: par1 = -0.1, par2 = -1, and z = ln(1.2) / 0.1 = 1.823.
    if (std::fabs(par3) < 1e-12) return -x / par1;
    return std::min(t, -std::expm1(par3 * x) / (par3 * par1));
}

// Inverse of LongueurGeometriqueGain, with a branch for each of its forms. Example: lambda from 10
// to 11 over 2 gives par1 = -0.05, par3 = -1 and z = 1.818; here 1 - par1 par3 z = 0.909, and the
// path comes back as 2. T replaces a path that has no finite inverse.
double CModeleDiffusionMultiple::LongueurVraieGain(double T, double z) const {
    if (!(z > tauPetit * lambdaDebut)) return z;
    double t;
    if (par2 == 0) {
        const double r = 1.0 - z / lambdaDebut;
        t = r > 0 ? -lambdaDebut * std::log(r) : T;
    } else if (std::fabs(par3) < 1e-12) {
        t = -std::expm1(-par1 * z) / par1;
    } else if (par1 * par3 * z < 1.0) {
        t = -std::expm1(std::log1p(-par1 * par3 * z) / par3) / par1;
    } else {
        t = T;  // beyond the longest chord the growing mean free path allows
    }
    // A path cannot be shorter than its chord; this removes rounding that would say otherwise.
    return std::max(t, z);
}

double CModeleDiffusionMultiple::CalculerLongueurVraie(const CMobile& mobile, double T, double G,
                                                       double z) {
    // The comparison is meant to be exact: when z is still the chord G computed for T, the step
    // was not shortened, and inverting would only add rounding error.
    if (z == G) return T;
    if (z < tfix2 || !EstApplicable(mobile.particule)) return z;
    if (gainCroissant) return LongueurVraieGain(T, z);
    double t = z;
    if (z > tauPetit * lambda0) {
        if (par1 < 0) {
            const double r = 1.0 - z / lambda0;
            t = r > 0 ? -lambda0 * std::log(r) : T;
        } else if (par1 * par3 * z < 1.0 - 1e-12) {
            // Inverse of the linear form: z = 1.8 with par1 = 0.1 and par3 = 2 gives 1 - 0.36 =
            // 0.64, its root 0.8, and t = 2. Beyond the longest chord the logarithm has no
            // argument, and the whole range is taken instead.
            t = (1.0 - std::exp(std::log(1.0 - par1 * par3 * z) / par3)) / par1;
        } else {
            t = Parcours(mobile.energieCinetique, mobile.indiceMateriau);
            if (!(t > 0)) t = T;
        }
    }
    return std::max(t, z);
}

// Mixture of a density in (1 + cos)^a and an isotropic part. The exponent a is solved from both
// moments, m1 = <cos> and m2 = <cos^2>. The first part has mean a / (a + 2), so drawing it with
// probability (a + 2) m1 / a makes the overall mean m1.
double CModeleDiffusionMultiple::TirerCosinusSimple(double m1, double m2) const {
    const double a = (2.0 * m1 + 9.0 * m2 - 3.0) / (2.0 * m1 - 3.0 * m2 + 1.0);
    CMoteurJames* g = GetGenerateurThread();
    if (TirageUniforme(g) < (a + 2.0) * m1 / a)
        return 2.0 * std::pow(TirageUniforme(g), 1.0 / (a + 1.0)) - 1.0;
    return 2.0 * TirageUniforme(g) - 1.0;
}

inline const CModeleDiffusionMultiple::ConstantesAngle& CModeleDiffusionMultiple::ConstantesAngleDe(
    const CMateriau& m, int i) {
    // The two densities identify the material, since the constants depend on nothing else.
    if (m.electronsParVolume == angle_.electrons && m.totalAtomesParVolume == angle_.atomes)
        return angle_;
    return ChangerConstantesAngle(m, i);
}

// Keeps one set of constants per listed material and recomputes a set whose densities have
// changed. A material outside the list is computed straight into angle_. The reference returned is
// to angle_, so the next change of material overwrites what it shows.
const CModeleDiffusionMultiple::ConstantesAngle& CModeleDiffusionMultiple::ChangerConstantesAngle(
    const CMateriau& m, int i) {
    if (i >= 0 && listeMateriaux && i < listeMateriaux->GetTaille() &&
        anglesMateriaux_.size() < static_cast<size_t>(listeMateriaux->GetTaille()))
        anglesMateriaux_.resize(static_cast<size_t>(listeMateriaux->GetTaille()));
    if (i < 0 || static_cast<size_t>(i) >= anglesMateriaux_.size()) {
        FaireConstantesAngle(m, angle_);
        return angle_;
    }
    ConstantesAngle& a = anglesMateriaux_[static_cast<size_t>(i)];
    if (m.electronsParVolume != a.electrons || m.totalAtomesParVolume != a.atomes)
        FaireConstantesAngle(m, a);
    angle_ = a;
    return angle_;
}

// Needs atoms in the material, which TirerCosinusTheta checks before asking. Zeff is the mean
// number of electrons per atom: 10 / 3 for water.
void CModeleDiffusionMultiple::FaireConstantesAngle(const CMateriau& m, ConstantesAngle& a) {
    a.electrons = m.electronsParVolume;
    a.atomes = m.totalAtomesParVolume;
    const double Zeff = a.electrons / a.atomes;
    const double Z13 = std::cbrt(Zeff);
    a.c1 = 2.3785 - 0.41981 * Z13 + 0.0631 * Z13 * Z13;
    a.c2 = 0.47526 + 1.7694 * Z13 - 0.33885 * Z13 * Z13;
    a.c3 = 0.23683 - 1.8111 * Z13 + 0.32774 * Z13 * Z13;
    a.c4 = 0.017888 + 0.019659 * Z13 - 0.0026664 * Z13 * Z13;
    a.k = 0.990395 - 0.168386 * std::pow(Zeff, 1.0 / 6.0) + 0.093286 * Z13;
    a.terme0 = 1.0 - 0.08778 / Zeff;
    a.pente = 0.04078 + 1.7315e-4 * Zeff;
}

// Cosine of the deflection over the true path t. E1 is the energy at the low end, while the
// mobile's energy and lambda0 must both belong to the high end; Diffuser arranges this. 1 means no
// deflection and is also the answer for inapplicable input. tauCourant and lambdaEff are left for
// TirerDeplacement and the tail parameter.
double CModeleDiffusionMultiple::TirerCosinusTheta(const CMobile& mobile, double t, double E1) {
    const CParticule* p = mobile.particule;
    CMateriau* m = mobile.materiau;
    if (!EstApplicable(p) || !m || !(t > 0)) return 1.0;
    m->CalculerGrandeurs();
    if (!(m->totalAtomesParVolume > 0) || !(m->electronsParVolume > 0)) return 1.0;
    const double E0 = mobile.energieCinetique;
    const ConstantesAngle& z = ConstantesAngleDe(*m, mobile.indiceMateriau);
    const double c1 = z.c1, c2 = z.c2, c3 = z.c3, c4 = z.c4;

    double tau = t / lambda0;
    const double lambda1 = LibreParcoursPas(mobile, E1);
    // Number of mean free paths when lambda varies linearly by more than 1 %: the integral of ds /
    // lambda. From 10 to 8 over t = 2 it is ln(1.25) = 0.223, against 0.2 with lambda0 alone.
    if (std::fabs(lambda1 / lambda0 - 1.0) > 0.01 && lambda1 > 0)
        tau = t * std::log(lambda0 / lambda1) / (lambda0 - lambda1);
    tauCourant = tau;
    lambdaEff = t / tau;
    const double X0 = m->longueurRadiation;

    // After this many mean free paths the direction is forgotten: e^-8 is 0.0003, so the cosine is
    // drawn uniformly.
    if (tau >= tauGrand) return 2.0 * TirageUniforme() - 1.0;
    if (tau < tauPetit) return 1.0;
    const bool petitTau = tau < 0.01;
    const double m1 = petitTau ? 1.0 - tau * (1.0 - tau / 2.0) : std::exp(-tau);
    // The second moment only for the simple form, which the mixture's steps seldom fall back to.
    auto simple = [&] {
        const double m2 = petitTau ? 1.0 - tau * (5.0 - 6.25 * tau) / 3.0
                                   : (1.0 + 2.0 * std::exp(-2.5 * tau)) / 3.0;
        return TirerCosinusSimple(m1, m2);
    };
    if (1.0 - E1 / E0 > 0.5 || !(X0 > 0) || !(E1 > 0)) return simple();

    const double M = p->GetMasse();
    // 1 / (beta c p) as a geometric mean of the step's two ends, each being (E + M) / (E (E +
    // 2M)).
    const double invBcp =
        std::sqrt((E0 + M) * (E1 + M) / (E0 * (E0 + 2.0 * M) * E1 * (E1 + 2.0 * M)));
    const double k = z.k;
    auto theta0De = [&](double L) {
        const double y = L / X0;
        return 13.6 * std::fabs(p->GetCharge()) * std::sqrt(y) * invBcp * k *
               (z.terme0 + z.pente * std::log(y));
    };
    bool tresPetit = false;
    double theta0 = 0.0;
    if (t > tmin) {
        theta0 = theta0De(t);
    } else if (t / tmin > TirageUniforme()) {
        theta0 = theta0De(tmin);
        tresPetit = true;
    }
    if (theta0 * theta0 < tauPetit) return 1.0;
    if (theta0 > constantes.pi / 6.0) return simple();

    // x = 4 sin^2(theta0 / 2), the scale of 1 - cos; the series serves small angles.
    const double x = theta0 * theta0 <= 0.01 ? theta0 * theta0 * (1.0 - theta0 * theta0 / 12.0)
                                             : std::pow(2.0 * std::sin(theta0 / 2.0), 2);
    const double v = tresPetit ? std::pow(tmin / lambda0, 1.0 / 6.0) : std::pow(tau, 1.0 / 6.0);
    const double xi = std::max(c1 + v * (c2 + c3 * v) + c4 * std::log(lambdaEff / X0), 1.9);
    // c may not equal 2, as q2 divides by c - 2; values close to 2 or 3 are moved slightly off.
    // The floor of 1.9 on xi also keeps c - 1 positive.
    double c = xi;
    if (std::fabs(xi - 3.0) < 0.001) c = 3.001;
    else if (std::fabs(xi - 2.0) < 0.001) c = 2.001;

    // The central part is exponential in (1 - cos) / x and ends at xi; q1 is its mean cosine. When
    // 0.999 m1 is at least q1, the centre alone already scatters as much as the mixture should,
    // leaving no room for a tail.
    const double a1 = std::exp(-xi), a2 = 1.0 - a1;
    const double q1 = 1.0 - (1.0 - (1.0 + xi) * a1) * x / a2;
    if (0.999 * m1 >= q1) return simple();
    const double cm1 = c - 1.0;
    const double bx = c * x, b1 = 2.0 + (c - xi) * x;
    // The tail follows a power law from 1 - xi x down to -1, with mean cosine q2. P is the weight
    // of the centre for which the two densities meet without a jump at the junction: P a1 / a2 =
    // (1 - P) w2.
    const double d = std::pow(bx / b1, cm1);
    const double q2 = (1.0 - xi * x + d - (bx - d * b1) / (c - 2.0)) / (1.0 - d);
    const double w2 = cm1 / (c * (1.0 - d));
    const double P = w2 / (a1 / a2 + w2);
    // Q > 1: the mixture scatters a little more than exp(-tau) and is taken as it is; its
    // central part and single-scattering tail are what the model's parameters were fitted with.
    const double Q = m1 / (P * q1 + (1.0 - P) * q2);
    // Two draws at least from here: the thread's engine once for them.
    CMoteurJames* g = GetGenerateurThread();
    // An isotropic share 1 - Q has mean cosine 0, which brings the overall mean down to m1.
    if (TirageUniforme(g) >= Q) return 2.0 * TirageUniforme(g) - 1.0;
    // Inverts the truncated exponential: a deviate of 0 gives 1 - xi x, the junction with the
    // tail, and 1 gives cosine 1.
    if (TirageUniforme(g) < P) return 1.0 + std::log(a1 + TirageUniforme(g) * a2) * x;
    double var = (1.0 - d) * TirageUniforme(g);
    // Close to backward scattering the general formula subtracts nearly equal numbers. The
    // expansion about var = 0 starts exactly at -1.
    if (var < 0.01 * d) {
        var /= d * cm1;
        return -1.0 + var * (1.0 - 0.5 * var * c) * (2.0 + (c - xi) * x);
    }
    return 1.0 + x * (c - xi - c * std::pow(var + d, -1.0 / cm1));
}

// Radius of the lateral displacement, at most sqrt(t^2 - z^2): the end of a path of length t
// cannot lie further than t from its start. t = 5 and z = 4 allow up to 3. The first step in a
// volume gets none.
double CModeleDiffusionMultiple::TirerDeplacement(double z, double t) const {
    if (tauCourant < tauPetit || premierPasDansVolume || !(t > z)) return 0.0;
    return std::cbrt(TirageUniforme()) * std::sqrt((t - z) * (t + z));
}

double CModeleDiffusionMultiple::TirerAzimutDeplacement(double phi) {
    // The displacement leans towards the deflection, and spreads around it as single-scattering
    // histories show: exponentially in the angle between them, whatever the step.
    constexpr double beta = 2.160;
    static const double queue = 1.0 - std::exp(-beta * M_PI);
    CMoteurJames* g = GetGenerateurThread();
    // Exponential truncated to half a turn: scaling the deviate by queue makes 1 correspond to an
    // angle of pi. The second draw picks the side.
    const double v = -std::log(1.0 - TirageUniforme(g) * queue) / beta;
    return TirageUniforme(g) < 0.5 ? phi + v : phi - v;
}

namespace {

// The component a boundary belongs to: an element stands for its main child.
CComposant* Principal(CComposant* c) {
    if (c && c->type == CComposant::Element && c->indexEnfantPrincipal >= 0)
        if (CComposant* enfant = c->GetEnfant(c->indexEnfantPrincipal)) return enfant;
    return c;
}

constexpr int kSortie = -1000, kEntree = 1000;
constexpr double kAuDela = 1e-6;  // hits nearer than this to a point are on it (the grid's rule)

}  // namespace

// Looks along the step's chord for a boundary and tells whether the proposed end agrees with the
// mobile's boundary state; false refuses the step. Without a geometry each step is accepted. It
// can change the mobile: a boundary nearer than the end turns the process into
// PROCESSUS_TRANSPORT, which Diffuser then uses to stop on it.
bool CModeleDiffusionMultiple::TesterFinDeplacement(VGeometrieDiffusion* geometrie,
                                                    CIntersectionDiffusion& intersection,
                                                    CMobile& mobile, double longueur,
                                                    const ReglesFinDeplacement& regles) {
    intersection = CIntersectionDiffusion();
    if (!geometrie) return true;
    Vecteur corde = mobile.directionRecherche;
    if (!(corde.Norme() > 0)) corde = mobile.direction;
    if (!geometrie->ChercherFrontiere(mobile, mobile.position, corde, longueur + kAuDela,
                                      intersection))
        return false;
    // The main child replaces the element in the intersection as well, so Diffuser stores that
    // component in the mobile.
    CComposant* c = intersection.composant = Principal(intersection.composant);
    CComposant* derniere = nullptr;
    int cote = 0;
    if (!geometrie->DerniereTraversee(derniere, cote)) derniere = nullptr;
    derniere = Principal(derniere);
    const int numero = mobile.materiau ? mobile.materiau->numero : -1;
    // A particle that was leaving must next meet a component of its own material. The side and
    // component of the last crossing are checked too, under one of two rules chosen by the caller:
    // compare materials with the world's, or compare with the mobile's component.
    if (mobile.codeFrontiere == kSortie) {
        if (c && c->GetMateriau() != numero) return false;
        if (derniere && cote == kSortie) {
            if (regles.sortieHorsMonde ? derniere->GetMateriau() != regles.numeroMateriauMonde
                                       : derniere == mobile.composant)
                return false;
        }
    } else {
        if (c && intersection.code == kSortie) return false;
        if (derniere && cote == kEntree && derniere->GetMateriau() != numero) return false;
        if (derniere && cote == kSortie && numero != regles.numeroMateriauMonde) return false;
    }
    // A transport step has to reach its boundary, within the tolerance. If none is found, it is
    // accepted when the mobile has no boundary code.
    if (mobile.processus == PROCESSUS_TRANSPORT) {
        if (c) return longueur + regles.tolerance >= intersection.distance;
        return mobile.codeFrontiere == 0;
    }
    if (c && longueur > intersection.distance) mobile.processus = PROCESSUS_TRANSPORT;
    return true;
}

// Variant with the default rules: material 0 of the list is taken as the world. The point is not
// used, since the search starts from the mobile's position and direction.
bool CModeleDiffusionMultiple::TesterFinDeplacement(VGeometrieDiffusion* geometrie,
                                                    CIntersectionDiffusion& intersection,
                                                    CMobile& mobile, const CDPoint&,
                                                    double longueur) {
    ReglesFinDeplacement regles;
    regles.sortieHorsMonde = true;
    if (listeMateriaux && listeMateriaux->GetTaille() > 0)
        if (const CMateriau* monde = listeMateriaux->GetMateriau(0))
            regles.numeroMateriauMonde = monde->numero;
    return TesterFinDeplacement(geometrie, intersection, mobile, longueur, regles);
}

// Distance from P, along u or against it, to the nearest face that changes the medium, at most r.
// It is 0 when a search fails or reports a crossing at P itself, which makes the caller drop the
// displacement.
double CModeleDiffusionMultiple::DistanceLaterale(VGeometrieDiffusion* geometrie,
                                                  const CMobile& mobile, const CDPoint& P,
                                                  const Vecteur& u, double r) {
    // Free around the point: both searches below would meet nothing.
    if (!geometrie || geometrie->Libre(P, r)) return r;
    const int numero = mobile.materiau ? mobile.materiau->numero : -1;
    double d = r;
    const Vecteur sens[2] = {u, u * -1.0};
    for (const Vecteur& v : sens) {
        CIntersectionDiffusion intersection;
        if (!geometrie->ChercherFrontiere(mobile, P, v, r, intersection)) return 0.0;
        CComposant* surface = nullptr;
        int cote = 0;
        if (geometrie->DerniereTraversee(surface, cote)) return 0.0;
        if (!intersection.composant) continue;
        // A face into the same medium bounds nothing (touching plates of one material): entered,
        // the component beyond is of the particle's material; left, the point just past the face
        // lies in a component of that material, which the search from it leaves.
        if (intersection.code == kEntree) {
            if (Principal(intersection.composant)->GetMateriau() == numero) continue;
        } else {
            // Two tolerances past the face, so that the second search does not find the same face
            // again.
            const double s = intersection.distance + 2 * kAuDela;
            const CDPoint Q(P.x + s * v.x, P.y + s * v.y, P.z + s * v.z);
            CIntersectionDiffusion suivante;
            if (geometrie->ChercherFrontiere(mobile, Q, v, 1e30, suivante) && suivante.composant &&
                suivante.code == kSortie && Principal(suivante.composant)->GetMateriau() == numero)
                continue;
        }
        d = std::min(d, intersection.distance);
    }
    return d;
}

// Length of the displacement that keeps the end inside the volume. The search goes slightly beyond
// r to notice a face exactly at the end. With r = 0.5 and a face at 0.2 the answer is 0.198: the 1
// % margin keeps the point off the surface. A face within 1e-6 cancels the displacement.
double CModeleDiffusionMultiple::LimiterDeplacement(VGeometrieDiffusion* geometrie,
                                                    const CMobile& mobile, const CDPoint& P,
                                                    const Vecteur& deplacement) {
    const double r = deplacement.Norme();
    if (!(r > 0)) return 0.0;
    const double s = DistanceLaterale(geometrie, mobile, P, deplacement / r, r + kAuDela);
    if (s > r) return r;
    return s > kAuDela ? 0.99 * s : 0.0;
}

// Ends a step along which energy is gained: gives the point P, the direction d and the chord z,
// and can change the mobile's component, boundary flag, process and search directions. The
// mobile's position is left to the caller. False means that the end was refused; z is then 0 and d
// the initial direction.
bool CModeleDiffusionMultiple::Diffuser(VGeometrieDiffusion* geometrie, CMobile& mobile, double t,
                                        double& z, CDPoint& P, Vecteur& d) {
    const CParticule* p = mobile.particule;
    CMateriau* m = mobile.materiau;
    if (!EstApplicable(p) || !m) return false;
    const Vecteur d0 = mobile.direction;
    P = CDPoint(mobile.position.x + d0.x * z, mobile.position.y + d0.y * z,
                mobile.position.z + d0.z * z);
    mobile.directionRecherche = mobile.directionCorde = d0;
    const VTablesParcours* source = sourceParcoursHadron ? sourceParcoursHadron : sourceParcours;
    // Near vacuum, no previous process or no range source: the step goes straight, and the end
    // test is skipped as well.
    if (!(m->densite > 1e-15) || mobile.processusPrecedent == PROCESSUS_AUCUN || !source) {
        d = d0;
        return true;
    }
    const double E = mobile.energieCinetique;
    const int indice = mobile.indiceMateriau;
    // R is the range at the end of the proposed step; the energy gained over t runs from the
    // range at the start.
    const double debut = source->GetParcours(E, indice);
    // Energy at the far end of the step. Up to 5 % of the range the stopping power at the start is
    // enough; beyond that the range is extended by t and converted back to an energy.
    const double e = t > fractionParcours * debut ? source->GetEnergieDuParcours(debut + t, indice)
                                                  : E + source->GetPouvoirArret(E, indice) * t;
    if (!(e >= 1e-3) || !(t >= tfix) || !(lambda0 <= t / tauPetit) || mobile.premierPas != 0) {
        d = d0;
        return true;
    }
    // The angle reads the mean free path at the energy the step ends with, not at the end of a
    // longer proposed step.
    if (std::fabs(debut + t - R) > 1e-9 * R) {
        const double l = LibreParcoursPas(mobile, e);
        if (l > 0) lambda0 = l;
    }
    // The mobile carries the higher, far-end energy during this call, because the sampler takes
    // its high end from the mobile and E as the low end. The energy must be restored straight
    // after, as the step's gain is not applied here.
    mobile.energieCinetique = e;
    const double cost = std::max(-1.0, std::min(1.0, TirerCosinusTheta(mobile, t, E)));
    mobile.energieCinetique = E;
    const double sint = std::sqrt((1.0 - cost) * (1.0 + cost));
    const double phi = constantes.deuxPi * TirageUniforme();
    d = Vecteur(sint * std::cos(phi), sint * std::sin(phi), cost);
    d.RotationUz(d0);
    d.Normaliser();

    const double r = TirerDeplacement(z, t);
    if (r > 0) {
        // Drawn about the azimuth of the deflection, so displacement and new direction are
        // correlated. Both are built in the frame of d0 and rotated with it.
        const double psi = TirerAzimutDeplacement(phi);
        Vecteur deplacement(r * std::cos(psi), r * std::sin(psi), 0.0);
        deplacement.RotationUz(d0);
        // Within the volume only, as for the forward electrons.
        deplacement = deplacement * (LimiterDeplacement(geometrie, mobile, P, deplacement) / r);
        Vecteur corde(P.x + deplacement.x - mobile.position.x,
                      P.y + deplacement.y - mobile.position.y,
                      P.z + deplacement.z - mobile.position.z);
        const double longueurCorde = corde.Norme();
        if (longueurCorde > 0) {
            // The step leads to the displaced end: its chord is longer than z.
            corde.Normaliser();
            // The search has to follow the chord to the displaced end, not the initial direction,
            // or the boundary test below would examine another segment.
            mobile.directionRecherche = mobile.directionCorde = corde;
            P = CDPoint(mobile.position.x + longueurCorde * corde.x,
                        mobile.position.y + longueurCorde * corde.y,
                        mobile.position.z + longueurCorde * corde.z);
            z = longueurCorde;
        }
    }

    CIntersectionDiffusion intersection;
    if (!TesterFinDeplacement(geometrie, intersection, mobile, P, z)) {
        // A refused step leaves no trace of the displacement in the search directions.
        mobile.directionRecherche = mobile.directionCorde = d0;
        d = d0;
        z = 0.0;
        return false;
    }
    if (intersection.composant) {
        mobile.composant = intersection.composant;
        // The step is cut at the boundary. The flag makes the next LimiterPas treat its step as a
        // first one and draw a new limit.
        if (mobile.processus == PROCESSUS_TRANSPORT || z >= intersection.distance) {
            z = intersection.distance;
            mobile.surFrontiere = 1;
        }
    }
    return true;
}
