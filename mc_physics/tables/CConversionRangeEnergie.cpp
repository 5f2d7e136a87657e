/*
 * Converts a cut, given as a length in a material, into the kinetic energy of a particle with that
 * range. EnergieDepuisRange drives it: ConstruireTablesPertes fills one loss table per element on
 * first use, PerteMateriau sums them weighted by atom density, a range table is derived from the
 * sum, and ConvertirRangeEnEnergie searches that table for the cut. The electron and positron
 * classes bring their own loss formulas, while the gamma class has an absorption cross section.
 * PerteMateriau reads the shared element tables, so they must be filled before a range table is
 * built.
 */
#include "mc_physics/tables/CConversionRangeEnergie.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "model/CMateriau.h"
#include "physics_data/CParticule.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

double Puissance(double z, double p) { return std::exp(p * std::log(z)); }

// Squared speed in units of c for a kinetic energy of t rest masses: t = 1 gives 3 / 4. Callers
// divide by it, so t must be above 0.
double Beta2(double t) { return t * (t + 2.0) / ((t + 1.0) * (t + 1.0)); }

// Bremsstrahlung term of the electron and positron losses above 10 keV.
double TermeRayonnement(double k, double Z, double E, double tau) {
    // The logarithmic factor is 1 at 1000 MeV, about 0.17 at 0.01 MeV and negative below roughly
    // 0.001 MeV, so the term must not be carried far below the 10 keV join.
    return k * 0.1 * Z * (Z + 1.0) * (0.02 - 5.7e-5 * Z) * (1.0 + 0.072 * std::log(E / 1000.0)) *
           tau / Beta2(tau);
}

}  // namespace

CConversionRangeEnergie::CConversionRangeEnergie()
    : TotBin(200),
      nombreElements(0),
      tableElements(nullptr),
      particule(nullptr),
      constructionsTablesPertes(0),
      echecSignale_(false) {}

// Gives ECHEC for a cut that is not positive and finite, a null material or element tables that
// cannot be built, 0 for a density that is not positive, and otherwise at least EMIN. tableRange
// is overwritten by each conversion that passes these checks.
double CConversionRangeEnergie::EnergieDepuisRange(double coupure, CMateriau* materiau) {
    if (!(coupure > 0.0) || !std::isfinite(coupure) || !materiau) return ECHEC;
    if (tablesPertes.empty() && !ConstruireTablesPertes()) return ECHEC;
    const double rho = materiau->densite;
    if (!(rho > 0.0)) return 0.0;
    materiau->CalculerGrandeurs();
    const double masse = particule ? particule->GetMasse() : constantes.masseElectronMeV;
    ConstruireTableRange(materiau, EMAX, masse, &tableRange);
    double e = ConvertirRangeEnEnergie(tableRange, coupure);
    const int code = particule ? particule->GetCodePDG() : 0;
    // Lowers small electron and positron energies, more so for thin cuts: rho * coupure = 0.1
    // divides e by 1.25, and 0.025 halves it. The result can fall under EMIN, hence the floor
    // applied afterwards.
    if ((code == 11 || code == -11) && e < 0.03) e /= 1.0 + 0.025 / (rho * coupure);
    return e < EMIN ? EMIN : e;
}

bool CConversionRangeEnergie::ConstruireTablesPertes() {
    if (nombreElements <= 0 || !tableElements) {
        if (!echecSignale_) {
            echecSignale_ = true;
            BoiteMessage(Texte(34142), MB_OK, MB_ICONERROR);
        }
        return false;
    }
    CTableMC scratch;
    scratch.InitialiserGrilleLog(TotBin, EMIN, EMAX);
    tablesPertes.clear();
    tablesPertes.reserve(static_cast<size_t>(nombreElements));
    for (int k = 0; k < nombreElements; ++k) {
        scratch.RemiseAZeroValeurs();
        // Table k belongs to Z = k + 1; PerteMateriau relies on this order when it reads index z -
        // 1.
        const double Z = k + 1;
        for (int i = 0; i < scratch.GetDimension(); ++i)
            scratch.SetValeur(i, CalculerPerte(Z, scratch.GetEnergie(i)));
        tablesPertes.push_back(scratch);
    }
    ++constructionsTablesPertes;
    return true;
}

double CConversionRangeEnergie::CalculerPerte(double Z, double E) { return PerteHadron(Z, E); }

double CConversionRangeEnergie::PerteHadron(double Z, double E) const {
    const double z = particule ? particule->GetCharge() : 1.0;
    if (z * z < 0.1) return 0.0;
    const double M = particule ? particule->GetMasse() : constantes.masseProtonMeV;
    const double Mp = constantes.masseProtonMeV, me = constantes.masseElectronMeV;
    const double tau = E / M;
    const double z13 = Puissance(Z, 1.0 / 3.0);
    // Limits in kinetic energy over mass, so a heavier particle changes branch at the same speed
    // as a proton: at 2 MeV for taul and, with Z = 8, at 0.2 MeV for tau0. The low branch peaks at
    // taum, 0.07 MeV there.
    const double tau0 = 0.1 * z13 / Mp, taum = 0.035 * z13 / Mp, taul = 2.0 / Mp;
    const double I = 1.6e-5 * Puissance(Z, 0.9);
    const double k2 = 2.0 * K();
    // ca makes the middle branch equal the logarithmic formula at taul, and cb makes the low
    // branch equal the middle one at tau0. Changing a limit or a branch without its constant puts
    // a jump in the loss.
    const double ca = (std::log(2.0 * me * taul * (taul + 2.0) / I) * (taul + 1.0) * (taul + 1.0) /
                           ((taul + 2.0) * taul) -
                       1.0) *
                      k2 * Z * std::sqrt(taul);
    const double cb = ca / ((1.0 - 0.5 * std::sqrt(tau0 / taum)) * tau0);
    const double cc = -0.5 / std::sqrt(taum);
    double perte;
    if (tau <= tau0) perte = (std::sqrt(tau) + cc * tau) * cb;
    else if (tau <= taul) perte = ca / std::sqrt(tau);
    else
        perte = (std::log(2.0 * me * tau * (tau + 2.0) / I) * (tau + 1.0) * (tau + 1.0) /
                     ((tau + 2.0) * tau) -
                 1.0) *
                k2 * Z;
    return z * z * perte;
}

double CConversionRangeEnEnergiePourElectron::CalculerPerte(double Z, double E) {
    const double M = particule ? particule->GetMasse() : constantes.masseElectronMeV;
    const double tau = E / M, taul = 0.01 / M;
    const double lnI = std::log(1.6e-5 * Puissance(Z, 0.9) / M);
    const double k = K();
    auto C = [&](double t) {
        const double b2 = Beta2(t);
        const double F =
            std::log(t * t / 2.0) + 1.0 - b2 +
            ((2.0 * t + 1.0) * std::log(0.5) + 0.5 + 0.25 * t * t) / ((t + 1.0) * (t + 1.0));
        return (std::log(2.0 * t + 4.0) - 2.0 * lnI + F) / b2 * k * Z;
    };
    // Under 10 keV the collision loss at the join is scaled by 1 / sqrt(tau), so 2.5 keV gives
    // twice the 10 keV value. ConstruireTableRangeCharge assumes the same law.
    if (tau < taul) return C(taul) * std::sqrt(taul) / std::sqrt(tau);
    return C(tau) + TermeRayonnement(k, Z, E, tau);
}

double CConversionRangeEnEnergiePourPositron::CalculerPerte(double Z, double E) {
    const double M = particule ? particule->GetMasse() : constantes.masseElectronMeV;
    const double tau = E / M, taul = 0.01 / M;
    const double lnI = std::log(1.6e-5 * Puissance(Z, 0.9) / M);
    const double k = K();
    auto C = [&](double t) {
        const double b2 = Beta2(t);
        // F is the one part that differs from the electron's loss; a change to the rest belongs in
        // both methods.
        const double F =
            2.0 * std::log(t) - (6.0 * t + 1.5 * t * t - t * (1.0 - t * t / 3.0) / (t + 2.0) -
                                 (0.5 - t * t / 12.0) * t * t / ((t + 2.0) * (t + 2.0))) /
                                    ((t + 1.0) * (t + 1.0));
        return (std::log(2.0 * t + 4.0) - 2.0 * lnI + F) / b2 * k * Z;
    };
    if (tau < taul) return C(taul) * std::sqrt(taul) / std::sqrt(tau);
    return C(tau) + TermeRayonnement(k, Z, E, tau);
}

double CConversionRangeEnergie::PerteMateriau(CMateriau* m, double E) const {
    double somme = 0.0;
    if (!m) return 0.0;
    // Stops at the shorter list; an atomic number without a table is skipped below and adds
    // nothing to the loss.
    const size_t n = std::min(m->listeZ.size(), m->atomesParVolume.size());
    for (size_t i = 0; i < n; ++i) {
        const int z = m->listeZ[i];
        if (z < 1 || z > static_cast<int>(tablesPertes.size())) continue;
        bool hors = false;
        somme +=
            m->atomesParVolume[i] / 1e9 * tablesPertes[static_cast<size_t>(z - 1)].Valeur(E, hors);
    }
    return somme;
}

// Trapezoidal rule for the range, the integral of dE / loss, taken in u = ln(tau), where dE =
// masse * tau * du. A negative nbin means TotBin steps; 0 returns before the division by nbin.
double CConversionRangeEnergie::IntegrerRangeLog(CMateriau* m, double ua, double ub, int nbin,
                                                 double masse) {
    if (nbin < 0) nbin = TotBin;
    if (nbin == 0) return 0.0;
    const double delta = (ub - ua) / nbin;
    double s = 0.0;
    for (int i = 0; i <= nbin; ++i) {
        const double tau = std::exp(ua + i * delta);
        const double w = (i == 0 || i == nbin) ? 0.5 : 1.0;
        s += w * tau / PerteMateriau(m, masse * tau);
    }
    return delta * masse * s;
}

void CConversionRangeEnergie::ConstruireTableRangeCharge(CMateriau* m, double emax, double masse,
                                                         CTableMC* table) {
    const double llim = PerteMateriau(m, 0.01);
    const double taul = 0.01 / masse;
    const double clim = std::sqrt(taul) * llim;
    table->RemiseAZero();
    table->InitialiserGrilleLog(TotBin, EMIN, emax);
    const double lnTaul = std::log(taul), lnTauMax = std::log(emax / masse);
    for (int j = 0; j < table->GetDimension(); ++j) {
        const double tau = table->GetEnergie(j) / masse;
        double r;
        if (tau <= taul) {
            // Below 10 keV the loss is taken as clim / sqrt(tau), whose inverse integrates to this
            // closed form. The other branch adds its value at taul, because its numerical integral
            // starts there.
            r = 2.0 * masse * tau * std::sqrt(tau) / (3.0 * clim);
        } else {
            // Steps grow with the logarithmic distance from 10 keV: about 50 halfway to emax,
            // about 100 at emax, and at least 1 just above taul.
            int nbin = static_cast<int>(100.0 * (std::log(tau) - lnTaul) / (lnTauMax - lnTaul));
            if (nbin < 1) nbin = 1;
            r = IntegrerRangeLog(m, lnTaul, std::log(tau), nbin, masse) +
                2.0 * masse * taul * std::sqrt(taul) / (3.0 * clim);
        }
        table->SetValeur(j, r);
    }
}

// Four energy regions meet at tlow, 0.2 and tmin; for Z = 13 tlow is about 0.026 and tmin about 21
// MeV. The coefficients make neighbours agree: cmin brings the third region to s200 at 0.2, slow
// is the second region's value at tlow, and clow makes the first reach 300 * Z * Z at 0.001, below
// which the energy is held.
double CConversionRangeEnEnergiePourGamma::SectionEfficaceAbsorption(double Z, double E) const {
    const double L = std::log(Z);
    const double tmin = 0.552 + 218.5 / Z + 557.17 / (Z * Z);
    const double tlow = 0.2 * std::exp(-7.355 / std::sqrt(Z));
    const double s200 = (0.2651 - 0.1501 * L + 0.02283 * L * L) * Z * Z;
    const double smin = (0.01239 + 0.005585 * L - 0.000923 * L * L) * std::exp(1.5 * L);
    const double l1 = std::log(tmin / 0.2);
    const double cmin = std::log(s200 / smin) / (l1 * l1);
    const double l2 = std::log(0.2 / tlow);
    const double slow = s200 * std::exp(0.042 * Z * l2 * l2);
    const double clow = std::log(300.0 * Z * Z / slow) / std::log(tlow / 0.001);
    const double chigh = (7.55e-5 - 5.42e-7 * Z) * Z * Z * Z / std::log(100.0 / tmin);
    double b;
    if (E < tlow) {
        const double e = E < 0.001 ? 0.001 : E;
        b = slow * std::exp(clow * std::log(tlow / e));
    } else if (E < 0.2) {
        const double l = std::log(0.2 / E);
        b = s200 * std::exp(0.042 * Z * l * l);
    } else if (E < tmin) {
        const double l = std::log(tmin / E);
        b = smin * std::exp(cmin * l * l);
    } else {
        b = smin + chigh * std::log(E / tmin);
    }
    return b * 1e-22;
}

// Photons have no definite range, so five absorption lengths take its place: exp(-5), about 0.7 %
// of a beam, passes that depth.
void CConversionRangeEnEnergiePourGamma::ConstruireTableLongueurAbsorption(CMateriau* m,
                                                                           double emax,
                                                                           CTableMC* table) {
    table->RemiseAZero();
    table->InitialiserGrilleLog(TotBin, EMIN, emax);
    for (int i = 0; i < table->GetDimension(); ++i)
        table->SetValeur(i, 5.0 / PerteMateriau(m, table->GetEnergie(i)));
}

double CConversionRangeEnergie::ConvertirRangeEnEnergie(const CTableMC& table,
                                                        double coupure) const {
    const double f = std::exp(std::log(EMAX / EMIN) / TotBin);
    double rmax = -1e10, tmax = EMIN;
    double t = EMIN;
    bool hors = false;
    // Finds the highest point of the table. An absorption length can fall again at high energy, so
    // the search below is kept under tmax.
    for (int i = 0; i < TotBin; ++i, t *= f) {
        const double r = table.Valeur(t, hors);
        if (r > rmax) {
            rmax = r;
            tmax = t;
        }
    }
    if (coupure >= rmax) return EMAX;
    if (coupure <= table.Valeur(EMIN, hors)) return EMIN;
    // Bisects through the geometric mean, so in log energy like the table's grid. It stops once
    // the range is within 1 % of the cut, or after 200 passes with the last t3.
    double t1 = EMIN, t2 = tmax, t3 = std::sqrt(t1 * t2);
    for (int pas = 0; pas < 200; ++pas) {
        t3 = std::sqrt(t1 * t2);
        const double r3 = table.Valeur(t3, hors);
        if (std::fabs(1.0 - r3 / coupure) <= 0.01) break;
        if (r3 >= coupure) t2 = t3;
        else t1 = t3;
    }
    return t3;
}
