/*
 * Limits the steps of charged hadrons undergoing multiple scattering and converts between the path
 * really travelled and the straight distance covered. SectionEfficaceParVolume sums the elements'
 * sections, and LibreParcoursTransport inverts that sum into a length. LimiterPas stores the range
 * and this length for the step; CalculerLongueurGeometrique then uses them and leaves in par1,
 * par2 and par3 the law it applied, which CalculerLongueurVraie inverts. The three must therefore
 * run in that order for each step, and a new track starts with Reinitialiser.
 */
#include "mc_physics/models/CModeleHadronDiffusionMultiple.h"

#include <algorithm>
#include <cmath>

#include "mc_physics/models/SectionTransportUrban.h"
#include "mc_physics/tables/VTablesParcours.h"
#include "mc_base/CMobile.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"

CModeleHadronDiffusionMultiple::CModeleHadronDiffusionMultiple()
    : listeMateriaux(nullptr), tablesParcoursDisponibles(false), tablesParcours(nullptr) {
    urbain_ = ConstantesUrban(constantes);
    const CParametresUrban& u = urbain_;
    mc2 = u.masseElectron;
    sigmaf = u.kSigma;
    epsmin = u.epsMin;
    epsmax = u.epsMax;
    epsfacteur = u.kEpsilon;
    Tlim = u.TL;
    beta2lim = u.beta2L;
    bg2lim = u.gamma2L;
    RemplirTablesCorrection();
    tmin0 = 1e-6;
    tausmall = 1e-20;
    taulim = 1e-6;
    Reinitialiser();
}

// A raised premierPasDansMateriau makes the next LimiterPas compute tlimit afresh. LimiterPas does
// not lower the flag itself, so its caller decides when the limit is kept. A negative par1 means
// that no power law was used.
void CModeleHadronDiffusionMultiple::Reinitialiser() {
    lambda0 = 1e30;
    premierPasDansMateriau = 1;
    nombrePasDansMateriau = 0;
    tlimitmin = 1e-5;
    tlimit = 1e30;
    distanceFrontiere = 1e30;
    parcours = 0;
    par1 = -1;
    par2 = par3 = 0;
}

void CModeleHadronDiffusionMultiple::RemplirTablesCorrection() {
    RemplirDonneesUrban(Zdat, Tdat, celectron, cpositron, sig0, hecorr);
}

void CModeleHadronDiffusionMultiple::SetTablesParcours(const VTablesParcours* tables) {
    tablesParcours = tables;
    tablesParcoursDisponibles = tables != nullptr;
}

bool CModeleHadronDiffusionMultiple::EstApplicable(const CParticule* p) const {
    return p && p->GetCharge() != 0.0 && listeMateriaux && tablesParcoursDisponibles &&
           tablesParcours;
}

CParametresUrban CModeleHadronDiffusionMultiple::Parametres() const {
    CParametresUrban u = urbain_;
    u.Zgrille = Zdat;
    u.Tgrille = Tdat;
    u.celectron = celectron;
    u.cpositron = cpositron;
    u.sigmaH = sig0;
    u.pente = hecorr;
    return u;
}

const CParametresUrban& CModeleHadronDiffusionMultiple::ParametresSection() const {
    return sections_.Parametres(Zdat, [this] { return Parametres(); });
}

double CModeleHadronDiffusionMultiple::SectionEfficaceParAtome(const CParticule* p,
                                                               const CElement& e, double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    return SectionTransportUrban(Parametres(), p->GetCharge(), p->GetMasse(), false,
                                 e.numeroAtomique, T);
}

double CModeleHadronDiffusionMultiple::SectionEfficaceParVolume(const CParticule* p, CMateriau* m,
                                                                double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    const CParametresUrban& u = ParametresSection();
    const double q = p->GetCharge();
    // The velocity mapping and the energy grid's interval once for all the elements.
    const CEnergieUrban energie = EnergieUrban(u, p->GetMasse(), false, T);
    double s = 0.0;
    // The shorter list sets the bound, so an element without a density is ignored rather than read
    // past the end.
    const size_t n = std::min(m->elements.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        const CElement* e = m->elements[i];
        if (!e) continue;
        s += m->atomesParVolume[i] * sections_.Section(energie, q, e->numeroAtomique);
    }
    return s;
}

double CModeleHadronDiffusionMultiple::SectionEfficace(const CParticule* p, CMateriau* m,
                                                       double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    return SectionEfficaceParVolume(p, m, T);
}

double CModeleHadronDiffusionMultiple::LibreParcoursTransport(const CParticule* p, CMateriau* m,
                                                              double T) const {
    if (!p || p->GetCharge() == 0.0) return -1.0;
    double s = SectionEfficaceParVolume(p, m, T);
    // A null section, such as that of a missing material, would divide by zero; the floor turns it
    // into a free path of 1e18 mm. Otherwise the factor 1000 converts metres to mm: 50 per metre
    // gives 20 mm.
    if (!(s > 0)) s = 1e-15;
    return 1000.0 / s;
}

double CModeleHadronDiffusionMultiple::LimiterPas(const CMobile& mobile, double t0) {
    distanceFrontiere = mobile.distanceFrontiere;
    const CParticule* p = mobile.particule;
    if (!p || p->GetCharge() == 0.0 || !mobile.materiau) return t0;
    const double T = mobile.energieCinetique;
    parcours = (tablesParcoursDisponibles && tablesParcours)
                   ? tablesParcours->GetParcours(T, mobile.indiceMateriau)
                   : 0.0;
    const double t = std::min(t0, parcours);
    lambda0 = LibreParcoursTransport(p, mobile.materiau, T);
    // The limit is set on entering a material and reused by later steps. The fraction is 0.04 up
    // to lambda0 = 1 mm and grows from there: lambda0 = 5 gives 0.04 * (0.75 + 1.25) = 0.08, and
    // with a range of 10 mm tlimit = 0.8 mm.
    if (premierPasDansMateriau) {
        double fr = 0.04;
        if (lambda0 > 1.0) fr = 0.04 * (0.75 + 0.25 * lambda0 / 1.0);
        tlimit = std::max(parcours, lambda0) * fr;
        tlimitmin = std::max(1e-6, lambda0 / 25.0);
        tlimit = std::max(tlimit, tlimitmin);
    }
    // Adjoint particles may take longer steps far from a boundary: at 200 mm the limit is at least
    // 2 mm. The raised value stays in tlimit for the following steps.
    if (mobile.adjoint && 0.01 * distanceFrontiere > tlimit) tlimit = 0.01 * distanceFrontiere;
    return std::min(t, tlimit);
}

// Shortens t to the range if needed, so the caller must read it back. The result never exceeds
// lambda0.
double CModeleHadronDiffusionMultiple::CalculerLongueurGeometrique(const CMobile& mobile,
                                                                   double& t) {
    par1 = -1;
    par2 = par3 = 0;
    const CParticule* p = mobile.particule;
    if (t < tmin0 || !p || p->GetCharge() == 0.0 || !mobile.materiau) return t;
    t = std::min(t, parcours);
    const double tau = t / lambda0;
    double z;
    if (tau <= tausmall) {
        z = std::min(t, lambda0);
    } else if (t < 0.05 * parcours) {
        // Over a step under 5 % of the range lambda0 is taken as constant. For tau below taulim
        // the series replaces 1 - exp(-tau), which would lose its digits by cancellation. With
        // lambda0 = 10 and t = 1, z = 0.952.
        z = tau < taulim ? t * (1.0 - tau / 2.0) : lambda0 * (1.0 - std::exp(-tau));
    } else if (mobile.energieCinetique < p->GetMasse()) {
        // Below its rest mass the particle's free path is taken to shrink linearly to 0 at the end
        // of the range. With parcours = 10, lambda0 = 5 and t = 5, par1 = 0.1, par3 = 3 and z = (1
        // - 0.125) / 0.3 = 2.92.
        par1 = 1.0 / parcours;
        par2 = 1.0 / (par1 * lambda0);
        par3 = 1.0 + par2;
        z = t < parcours ? (1.0 - std::pow(1.0 - t / parcours, par3)) / (par1 * par3)
                         : 1.0 / (par1 * par3);
    } else {
        // Faster particles get the slope from the free path at the end of the step, where the
        // energy is the one whose range is parcours - t. The floor on T1 avoids a section at zero
        // energy.
        double T1 = tablesParcours
                        ? tablesParcours->GetEnergieDuParcours(parcours - t, mobile.indiceMateriau)
                        : 0.0;
        if (T1 < 1e-9) T1 = 1e-4;
        const double lambda1 = LibreParcoursTransport(p, mobile.materiau, T1);
        par1 = (lambda0 - lambda1) / (lambda0 * t);
        par2 = 1.0 / (par1 * lambda0);
        par3 = 1.0 + par2;
        z = (1.0 - std::pow(lambda1 / lambda0, par3)) / (par1 * par3);
    }
    return std::min(z, lambda0);
}

double CModeleHadronDiffusionMultiple::CalculerLongueurVraie(const CMobile&, double t, double z,
                                                             double g) {
    // The step was not shortened, so the true length is already known and no inversion can blur
    // it.
    if (std::fabs(g - z) < 1e-15 && t <= parcours) return t;
    if (g < tmin0) return g;
    // A step cut short by a boundary is converted back whenever it is shorter than z: the
    // inverse of the geometric-length formula of the same step.
    double tl = g;
    if (g > tausmall * lambda0) {
        if (par1 < 0) {
            // Inverse of the exponential law. From g = lambda0 on the logarithm has no value, and
            // the proposed t is kept.
            const double r = 1.0 - g / lambda0;
            tl = r > 0 ? -lambda0 * std::log(r) : t;
        } else if (par1 * par3 * g < 1.0) {
            // Inverse of the power law: par1 = 0.1, par3 = 3 and g = 2.92 lead back to t = 5. Once
            // the product reaches 1, g is beyond what the law can cover, and the whole range is
            // returned.
            tl = (1.0 - std::pow(1.0 - par1 * par3 * g, 1.0 / par3)) / par1;
        } else {
            tl = parcours;
        }
    }
    // A path can't be shorter than the straight distance between its ends.
    return std::max(tl, g);
}
