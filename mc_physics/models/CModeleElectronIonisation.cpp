/*
 * Computes how electrons and positrons lose energy to atomic electrons, as a continuous loss below
 * a cut and as single knock-on collisions above it. SectionEfficaceParElectron is the base of the
 * discrete part: the per-volume sections scale it by the electron density, and
 * SectionEfficaceDifferentielle differentiates the result numerically. Interagir draws one
 * collision by calling TirerEnergieDelta, then TirerDirectionDelta, and deduces the outgoing
 * primary from conservation of momentum. ConstruireTablesAdjointes integrates the differential
 * section into cumulative tables, which it keeps in the object together with their energy grid.
 */
#include "mc_physics/models/CModeleElectronIonisation.h"

#include <algorithm>
#include <cmath>

#include "mc_base/CMobile.h"
#include "mc_base/CodesProcessus.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"

CModeleElectronIonisation::CModeleElectronIonisation()
    : tableParticules(nullptr),
      listeMateriaux(nullptr),
      deuxLn10(2.0 * std::log(10.0)),
      tablesProjectileDiffuse(false),
      tablesSecondaireProduit(false) {}

// Codes 11 and -11 are the electron and the positron in PDG numbering. A null pointer gives false,
// so callers may dereference p once this test has passed.
bool CModeleElectronIonisation::EstElectronOuPositron(const CParticule* p) {
    return p && (p->GetCodePDG() == 11 || p->GetCodePDG() == -11);
}

// Tests without preparing anything: the answer stays false until both pointers, null after
// construction, have been filled in.
bool CModeleElectronIonisation::Initialiser(const CParticule* p) {
    return EstElectronOuPositron(p) && tableParticules && listeMateriaux;
}

// The two electrons that leave a collision cannot be told apart, so the less energetic one counts
// as the knock-on and takes at most half of T. A positron can hand over everything. At T = 10 the
// limit is 5 for an electron and 10 for a positron.
double CModeleElectronIonisation::EnergieMaxTransferee(const CParticule* p, double T) const {
    return (p && p->GetCodePDG() == 11) ? 0.5 * T : T;
}

// Returns -1 for an unsupported particle, and 0 for a null material, an energy that is not
// positive or a material without density or excitation energy. The formula is evaluated at t,
// which is never below th; the result is then carried to the real T by a separate factor.
double CModeleElectronIonisation::PerteEnergieRestreinte(const CParticule* p, CMateriau* m,
                                                         double T, double coupure) const {
    if (!EstElectronOuPositron(p)) return -1.0;
    if (!m || !(T > 0)) return 0.0;
    m->CalculerGrandeurs();
    const double mc2 = constantes.masseElectronMeV;
    const double ne = m->electronsParVolume;
    if (!(ne > 0) || !(m->totalAtomesParVolume > 0)) return 0.0;
    const double zeff = ne / m->totalAtomesParVolume;
    const double I = m->parametresIonisation.energieExcitationMoyenne;
    if (!(I > 0)) return 0.0;
    // The formula does not hold for slow particles, so its lower limit grows with the mean number
    // of electrons per atom: zeff = 16 gives 0.25 * 4 * 0.001 = 0.001 MeV.
    const double th = 0.25 * std::sqrt(zeff) * 0.001;
    const double t = std::max(T, th);
    const double tau = t / mc2, gamma = tau + 1.0, bg2 = tau * (tau + 2.0),
                 beta2 = bg2 / (gamma * gamma);
    const bool electron = p->GetCodePDG() == 11;
    const double tmax = electron ? 0.5 * t : t;
    // A cut above the largest possible transfer is lowered to it, and the result is then the total
    // loss. For an electron d is thus at most tau / 2, which keeps tau - d and 1 - d / tau
    // positive.
    const double d = std::min(coupure, tmax) / mc2;
    const double eexc = I / mc2;
    double L;
    if (electron) {
        L = std::log(2.0 * (tau + 2.0) / (eexc * eexc)) - 1.0 - beta2 + std::log((tau - d) * d) +
            tau / (tau - d) +
            (0.5 * d * d + (2.0 * tau + 1.0) * std::log(1.0 - d / tau)) / (gamma * gamma);
    } else {
        const double y = 1.0 / (gamma + 1.0);
        const double d2 = d * d / 2.0, d3 = d2 * d / 1.5, d4 = d3 * d * 0.75;
        L = std::log(2.0 * (tau + 2.0) / (eexc * eexc)) + std::log(tau * d) -
            beta2 * (tau + 2.0 * d - y * (3.0 * d2 + y * (d - d3 + y * (d2 - tau * d3 + d4)))) /
                tau;
    }
    // The argument is log10(beta * gamma). As bg2 is the square of that product, its natural
    // logarithm is divided by 2 ln 10: bg2 = 100 gives 1.
    L -= m->parametresIonisation.CorrectionDensite(std::log(bg2) / deuxLn10);
    double S = constantes.deuxPiMec2Re2 * ne / beta2 * L;
    // The negated comparison turns a NaN into 0 as well as a negative loss.
    if (!(S > 0)) S = 0.0;
    if (T < th) {
        // Both branches meet: at x = 0.25 the first multiplies by 1 / 0.5 = 2 and the second by
        // 1.4 * 0.5 / 0.35 = 2. At x = 1 the factor is 1, so the loss is also continuous at th,
        // and it falls to 0 with T.
        const double x = T / th;
        if (x > 0.25) S /= std::sqrt(x);
        else S *= 1.4 * std::sqrt(x) / (x + 0.1);
    }
    return S / 1000.0;
}

// Closed-form integral over transfers from coupure to tm, with xmin and xmax as those limits in
// fractions of T.
double CModeleElectronIonisation::SectionEfficaceParElectron(const CParticule* p, double T,
                                                             double coupure,
                                                             double tmaxDonne) const {
    if (!EstElectronOuPositron(p)) return -1.0;
    const double tm = std::min(EnergieMaxTransferee(p, T), tmaxDonne);
    // A cut at or above the largest transfer leaves nothing to integrate. Passing this test also
    // proves T > 0, since 0 < coupure < tm <= T, so the divisions by T below are defined. For an
    // electron xmax is at most 0.5, which keeps 1 - xmax away from 0.
    if (!(coupure < tm) || !(coupure > 0)) return 0.0;
    const double mc2 = constantes.masseElectronMeV;
    const double xmin = coupure / T, xmax = tm / T;
    const double gamma = T / mc2 + 1.0, beta2 = (gamma * gamma - 1.0) / (gamma * gamma);
    double h;
    if (p->GetCodePDG() == 11) {
        const double gg = (2.0 * gamma - 1.0) / (gamma * gamma);
        h = ((xmax - xmin) *
                 (1.0 / (xmin * xmax) + 1.0 - gg + 1.0 / ((1.0 - xmin) * (1.0 - xmax))) -
             gg * std::log(xmax * (1.0 - xmin) / (xmin * (1.0 - xmax)))) /
            beta2;
    } else {
        const double y = 1.0 / (gamma + 1.0), y12 = 1.0 - 2.0 * y;
        h = (xmax - xmin) * (1.0 / (beta2 * xmin * xmax) + (y * y + 3.0) * y12 -
                             (y12 * y12 * y12 + y12 * y12) * (xmin + xmax) / 2.0 +
                             y12 * y12 * y12 * (xmin * xmin + xmin * xmax + xmax * xmax) / 3.0) -
            (2.0 - y * y) * std::log(xmax / xmin);
    }
    return constantes.deuxPiMec2Re2 * h / T;
}

double CModeleElectronIonisation::SectionEfficaceParVolume(const CParticule* p, CMateriau* m,
                                                           double T, double coupure,
                                                           double tmax) const {
    // This test has to precede the product: the -1 that marks an unsupported particle would
    // otherwise be multiplied by the electron density and no longer be recognisable.
    if (!EstElectronOuPositron(p)) return -1.0;
    if (!m) return 0.0;
    m->CalculerGrandeurs();
    return SectionEfficaceParElectron(p, T, coupure, tmax) * m->electronsParVolume;
}

double CModeleElectronIonisation::SectionEfficace(const CParticule* p, CMateriau* m, double T,
                                                  double coupure, double tmax) const {
    if (!EstElectronOuPositron(p)) return -1.0;
    return SectionEfficaceParVolume(p, m, T, coupure, tmax);
}

// Draws a transfer by rejection: x follows 1 / x^2 between xmin and xmax, and f corrects that
// shape to the full differential section. Returns 0 when the cut leaves no room for a transfer.
double CModeleElectronIonisation::TirerEnergieDelta(const CMobile& mobile, CMateriau* m,
                                                    double coupure, double tmaxDonne) const {
    const CParticule* p = mobile.particule;
    const double T = mobile.energieCinetique;
    const double tm = std::min(EnergieMaxTransferee(p, T), tmaxDonne);
    if (!(coupure < tm) || !(coupure > 0)) return 0.0;
    const double mc2 = constantes.masseElectronMeV;
    const double xmin = coupure / T, xmax = tm / T;
    const double gamma = (T + mc2) / mc2, beta2 = 1.0 - 1.0 / (gamma * gamma);
    // Anything but an electron takes the positron branch here; Interagir filters the particle
    // before it calls.
    const bool electron = p && p->GetCodePDG() == 11;
    double x, f, gmax;
    if (electron) {
        const double gg = (2.0 * gamma - 1.0) / (gamma * gamma);
        auto fe = [gg](double v) {
            return 1.0 - gg * v +
                   v * v * (1.0 - gg + (1.0 - gg * (1.0 - v)) / ((1.0 - v) * (1.0 - v)));
        };
        gmax = fe(xmax);
        do {
            const double u1 = TirageUniforme(), u2 = TirageUniforme();
            // Inverse of the cumulative 1 / x^2 law: u1 = 0 gives xmax and u1 = 1 gives xmin. With
            // xmin = 0.1, xmax = 0.5 and u1 = 0.5, x = 0.05 / 0.3 = 0.167, so small transfers
            // dominate.
            x = xmin * xmax / (xmin * (1.0 - u1) + xmax * u1);
            f = fe(x);
            if (u2 * gmax <= f) break;
        } while (true);
    } else {
        const double y = 1.0 / (1.0 + gamma), y12 = 1.0 - 2.0 * y;
        const double b1 = 2.0 - y * y, b2 = y12 * (3.0 + y * y), b4 = y12 * y12 * y12,
                     b3 = b4 + y12 * y12;
        // The coefficients b1 to b4 are not negative, as y is at most 0.5. Taking the added terms
        // at xmax and the subtracted ones at xmin therefore gives a bound that f cannot exceed in
        // the interval. A change to f must be carried into this bound too.
        gmax =
            1.0 + (std::pow(xmax, 4) * b4 - std::pow(xmin, 3) * b3 + xmax * xmax * b2 - xmin * b1) *
                      beta2;
        do {
            const double u1 = TirageUniforme(), u2 = TirageUniforme();
            x = xmin * xmax / (xmin * (1.0 - u1) + xmax * u1);
            const double x2 = x * x;
            f = 1.0 + (x2 * x2 * b4 - x2 * x * b3 + x2 * b2 - x * b1) * beta2;
            if (u2 * gmax <= f) break;
        } while (true);
    }
    return x * T;
}

// Angle fixed by the kinematics of a collision with an electron at rest, and azimuth drawn
// uniformly. The vector is built around the z axis and then turned to the mobile's direction. Both
// delta and the momentum must be positive, because they divide.
Vecteur CModeleElectronIonisation::TirerDirectionDelta(const CMobile& mobile, double delta) const {
    const double mc2 = constantes.masseElectronMeV;
    const double E = mobile.energieCinetique + mc2;
    const double P = mobile.GetImpulsion();
    double cost = delta * (E + mc2) / (std::sqrt(delta * (delta + 2.0 * mc2)) * P);
    // A positron that gives away all its energy has a cosine of exactly 1, which rounding can push
    // slightly higher and make s2 negative.
    if (cost > 1.0) cost = 1.0;
    const double s2 = 1.0 - cost * cost;
    const double sint = s2 > 0 ? std::sqrt(s2) : 0.0;
    const double phi = constantes.deuxPi * TirageUniforme();
    Vecteur d(sint * std::cos(phi), sint * std::sin(phi), cost);
    d.RotationUz(mobile.direction);
    d.Normaliser();
    return d;
}

// Returns false when no collision is possible, with energy and direction equal to those of the
// mobile and the secondary untouched. On success the secondary inherits place, material and weight
// from the mobile, one generation further on.
bool CModeleElectronIonisation::Interagir(const CMobile& mobile, double coupure, double tmaxDonne,
                                          double& energie, Vecteur& direction,
                                          CMobile& secondaire) const {
    energie = mobile.energieCinetique;
    direction = mobile.direction;
    const CParticule* p = mobile.particule;
    if (!EstElectronOuPositron(p) || !mobile.materiau) return false;
    const double T = mobile.energieCinetique;
    if (!(coupure < std::min(EnergieMaxTransferee(p, T), tmaxDonne))) return false;
    secondaire.particule = tableParticules ? &tableParticules->electron : nullptr;
    secondaire.processus = PROCESSUS_IONISATION_ELECTRON;
    secondaire.codeOrigine = PROCESSUS_IONISATION_ELECTRON;
    secondaire.position = mobile.position;
    secondaire.energieCinetique = 0;
    secondaire.direction = mobile.direction;
    secondaire.composant = mobile.composant;
    secondaire.materiau = mobile.materiau;
    secondaire.indiceMateriau = mobile.indiceMateriau;
    secondaire.poids = mobile.poids;
    secondaire.dansVolumeSensible = mobile.dansVolumeSensible;
    secondaire.adjoint = mobile.adjoint;
    secondaire.generation = mobile.generation + 1;

    const double delta = TirerEnergieDelta(mobile, mobile.materiau, coupure, tmaxDonne);
    const Vecteur dd = TirerDirectionDelta(mobile, delta);
    energie = T - delta;
    // Below 0.001 MeV the primary keeps its old direction. The momentum left can be close to zero
    // there, and normalising it would yield a direction made of rounding errors.
    if (energie >= 0.001) {
        const double mc2 = constantes.masseElectronMeV;
        const double P = mobile.GetImpulsion();
        const double pd = std::sqrt(delta * (delta + 2.0 * mc2));
        // Conservation of momentum with a target at rest: what the knock-on electron carries away
        // is subtracted from the incoming vector.
        Vecteur d = mobile.direction * P - dd * pd;
        d.Normaliser();
        direction = d;
    }
    secondaire.energieCinetique = delta;
    secondaire.energieInitiale = delta;
    secondaire.direction = dd;
    secondaire.directionInitiale = dd;
    return true;
}

// Section per unit of transferred energy at transfer T for a primary of energy E, taken as the
// difference between the integrals above T and above 1.001 T. An unsupported particle gives -1
// twice, hence 0.
double CModeleElectronIonisation::SectionEfficaceDifferentielle(const CParticule* p, CMateriau* m,
                                                                double E, double T,
                                                                double emax) const {
    // At E = 2 T an electron reaches its transfer limit of E / 2, so the section vanishes from
    // there on. The same limit is applied to positrons.
    if (!(E > 2.0 * T) || !(E <= emax)) return 0.0;
    return (SectionEfficaceParVolume(p, m, E, T, emax) -
            SectionEfficaceParVolume(p, m, E, 1.001 * T, emax)) /
           (0.001 * T);
}

void CModeleElectronIonisation::Lier(CTableMC& table, CMateriau* m) const {
    table.SetMateriau(m, listeMateriaux ? listeMateriaux->IndiceDe(m) : -1);
}

// For each energy of the grid, the total is the last value of the cumulative table built there.
// The two flags choose which families are built and are false after construction, so they must be
// set before the call. An empty table is stored too, with a total of 0, which keeps table i
// matched to energy i.
void CModeleElectronIonisation::ConstruireTablesAdjointes(const CParticule* p, CMateriau* m,
                                                          double emin, double emax,
                                                          double coupure) {
    // The cast drops the fraction of a decade before the product: from 0.01 to 5 there are 2.7
    // decades, so n = 20. Less than one decade gives 0.
    const int n = 10 * static_cast<int>(std::log10(emax) - std::log10(emin));
    totalSecondaireProduit.InitialiserGrilleLog(n, 1.01 * emin, 0.9 * emax);
    totalProjectileDiffuse.InitialiserGrilleLog(n, 1.01 * emin, 0.9 * emax);
    Lier(totalSecondaireProduit, m);
    Lier(totalProjectileDiffuse, m);
    tablesSecondaire.Vider();
    tablesProjectile.Vider();
    energiesAdjointes.clear();
    for (int i = 0; i < totalSecondaireProduit.GetDimension(); ++i) {
        const double ea = totalSecondaireProduit.GetEnergie(i);
        if (tablesSecondaireProduit) {
            CTableMC t;
            ConstruireTableSecondaireProduit(t, p, m, ea, emin, emax);
            tablesSecondaire.Ajouter(t);
            totalSecondaireProduit.SetValeur(
                i, t.GetDimension() > 0 ? t.GetValeur(t.GetDimension() - 1) : 0.0);
        }
        if (tablesProjectileDiffuse) {
            CTableMC t;
            ConstruireTableProjectileDiffuse(t, p, m, ea, std::max(emin, coupure), emax);
            tablesProjectile.Ajouter(t);
            totalProjectileDiffuse.SetValeur(
                i, t.GetDimension() > 0 ? t.GetValeur(t.GetDimension() - 1) : 0.0);
        }
        energiesAdjointes.push_back(ea);
    }
}

// Here ea is the energy of the knock-on electron, and the integral runs over the primaries able to
// produce it, from 2 ea up to emax. The abscissa is the primary's energy. When 2 ea reaches emax,
// only the first point with value 0 remains.
void CModeleElectronIonisation::ConstruireTableSecondaireProduit(CTableMC& table,
                                                                 const CParticule* p, CMateriau* m,
                                                                 double ea, double emin,
                                                                 double emax) const {
    table.RemiseAZero();
    Lier(table, m);
    double e1 = 2.0 * ea;
    // Puts the end of the first slice on a grid of 80 nodes a decade. For ea = 0.25, 80 *
    // log10(0.5) = -24.08, which leads to 10^(-23 / 80) = 0.516, just above 2 ea = 0.5.
    double e2 = std::pow(10.0, (1.0 - std::trunc(-80.0 * std::log10(2.0 * ea))) / 80.0);
    double f = std::pow(10.0, 0.0125);
    // Close to emax the steps shrink: once emax is less than 10^0.0625 = 1.155 times 2 ea, the
    // ratio becomes the fifth root of what is left.
    if (std::pow(f, 5) > emax / (2.0 * ea)) f = std::pow(emax / (2.0 * ea), 0.2);
    double s = 0.0;
    table.AjouterPoint(2.0 * ea, 0.0);
    if (!(e1 < 0.99999999999 * emax)) return;
    // A grid ratio of 1 or less would never reach emax: the table ends at its first point.
    if (!(f > 1.0)) return;
    do {
        // Stopping just short of emax matters, because e1 + 4 h could round above it and the
        // differential section is 0 there.
        const double haut = std::min(e2, 0.99999999 * emax);
        const double h = (haut - e1) / 4.0;
        CDataSet points;
        for (int k = 0; k <= 4; ++k) {
            const double e = e1 + k * h;
            points.InsererValeurs(e, SectionEfficaceDifferentielle(p, m, e, ea, emax));
        }
        // Numerical noise can make a slice negative; clamping it keeps the cumulative values from
        // decreasing.
        s += std::max(points.IntegraleSimpson(), 0.0);
        table.AjouterPoint(std::min(e2, emax), s);
        e1 = e2;
        e2 = f * e2;
    } while (e1 < 0.99999999999 * emax);
}

// Here ea is the energy the primary keeps, so a transfer de means an incident energy of ea + de.
// The abscissa of the table is the transfer, not the energy. The table stays empty when the range
// of transfers is.
void CModeleElectronIonisation::ConstruireTableProjectileDiffuse(CTableMC& table,
                                                                 const CParticule* p, CMateriau* m,
                                                                 double ea, double emin,
                                                                 double emax) const {
    table.RemiseAZero();
    Lier(table, m);
    // The outgoing primary is the more energetic of the two, so it kept at least half and came
    // from at most 2 ea.
    const double em = std::min(2.0 * ea, emax);
    const double demax = em - ea;
    if (!(demax > emin)) return;
    // About 80 slices a decade and at least 5: transfers from 0.01 to 1 give n = 160 and f =
    // 100^(1 / 160) = 1.029.
    const int n = std::max(static_cast<int>(80.0 * std::log10(demax / emin)), 5);
    const double f = std::pow(demax / emin, 1.0 / n);
    double s = 0.0, de1 = emin, de2;
    if (!(emin < 0.99999999999 * demax)) return;
    // The distribution starts at the lowest transfer with nothing below it.
    table.AjouterPoint(emin, 0.0);
    do {
        de2 = f * de1;
        // The slice of transfers [de1, de2], ends included.
        const double bas = ea + de1, haut = std::min(ea + de2, em);
        const double h = (haut - bas) / 4.0;
        CDataSet points;
        for (int k = 0; k <= 4; ++k) {
            const double e = bas + k * h;
            points.InsererValeurs(e, SectionEfficaceDifferentielle(p, m, e, e - ea, emax));
        }
        s += std::max(points.IntegraleSimpson(), 0.0);
        table.AjouterPoint(std::min(demax, de2), s);
        // After n products by f, de2 may sit a rounding error below demax. The tolerance in the
        // loop's test ends it there, without an extra slice of no width.
        de1 = de2;
    } while (de2 < 0.99999999999 * demax);
}
