/*
 * Simulates Compton scattering of photons, from the interaction probability to the outgoing
 * photon, the recoil electron and the vacancy left in the atom. Initialiser must succeed first,
 * since it loads the section tables and prepares the relaxation data. Interagir calls
 * TirerDiffusion, which picks an element with ChoisirIndiceElement and treats the electron as free
 * above ENERGIE_KLEIN_NISHINA or as bound to a subshell below it; a vacancy is then passed to
 * desexcitation. The adjoint tables rest on a separate path, the parametrised Klein-Nishina
 * section, and don't use the loaded tables.
 */
#include "mc_physics/models/CModelePhotonDiffusionCompton.h"

#include <algorithm>
#include <cmath>

#include "foundation/CConfig.h"
#include "mc_base/CodesProcessus.h"
#include "mc_physics/tables/LectureSectionsPhotons.h"
#include "mc_physics/models/Secondaire.h"
#include "mc_physics/models/SommesElements.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"

namespace {

const double BARN = 1e-28;  // m2
// The same area as BARN, in mm2. BARN scales the loaded tables and this one the Klein-Nishina
// parametrisation.
const double BARN_MM2 = 1e-22;
// Ceiling on the draws of each rejection loop in TirerDiffusion, which returns false beyond it
// instead of running on.
const int ESSAIS_MAX = 100000;

bool EstPhoton(const CParticule* p) { return p && p->GetCodePDG() == 22; }

int IndiceTable(double Z) {
    if (Z < 0.9999) return -1;
    return std::min(static_cast<int>(Z + 1e-6),
                    static_cast<int>(CModelePhotonDiffusionCompton::Z_MAX)) -
           1;
}

// Polar and azimuthal angles are relative to axe: the vector is built around z, then turned.
Vecteur DirectionTournee(double sinT, double cosT, double phi, const Vecteur& axe) {
    Vecteur d(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    d.RotationUz(axe);
    d.Normaliser();
    return d;
}

}  // namespace

CModelePhotonDiffusionCompton::CModelePhotonDiffusionCompton()
    : mc2_(constantes.masseElectronMeV) {}

bool CModelePhotonDiffusionCompton::Initialiser(const CParticule* p) {
    if (!EstPhoton(p) || !listeMateriaux) return false;
    const std::string bdd = CConfig().dossierInstallation + "Bdd_nuc/";
    const std::string dossier = dossierDonnees.empty() ? bdd + "Com_Effect/CS/" : dossierDonnees;
    if (!couches.hartreeInitialise) {
        // Without Compton profiles no photon below 5 MeV could scatter.
        erreur_ = Texte(34005) + " " + couches.dossierDonnees + "hartreeFunction.dat";
        tables.clear();
        return false;
    }
    // The files are read into a local vector that replaces tables only when all are in. An
    // unreadable file empties tables instead, and every section then comes out as 0.
    std::vector<CDataSet> lues(Z_MAX);
    for (int Z = 1; Z <= Z_MAX; ++Z) {
        std::vector<CDataSet> t;
        if (!LireSectionsPhotons(dossier + "ce-cs-" + std::to_string(Z) + ".dat",
                                 FormatSectionsPhotons::Points, t, erreur_)) {
            tables.clear();
            return false;
        }
        lues[Z - 1] = t.front();
    }
    tables = std::move(lues);
    if (!desexcitation.PreparerModele(tableParticules, fluorescence, auger,
                                      dossierRelaxation.empty() ? bdd : dossierRelaxation, couches,
                                      indicesRelaxation_)) {
        erreur_ = desexcitation.GetErreur();
        return false;
    }
    erreur_.clear();
    return true;
}

double CModelePhotonDiffusionCompton::SectionEfficaceParAtome(int Z, double E) const {
    const int i = IndiceTable(Z);
    if (i < 0 || static_cast<std::size_t>(i) >= tables.size() || tables[i].Dimension() == 0)
        return 0.0;
    // Interpolation can dip below zero; a negative section would spoil the sums used to pick an
    // element.
    return BARN * std::max(tables[i].Y(E, CDataSet::INTERPOLATION_LOGARITHMIQUE), 0.0);
}

double CModelePhotonDiffusionCompton::SectionEfficaceParVolume(const CParticule* p, CMateriau* m,
                                                               double E) {
    if (!EstPhoton(p)) return -1.0;
    return SommerParElement(m, sommes, [&](const CElement* e) {
        return SectionEfficaceParAtome(static_cast<int>(e->numeroAtomique + 1e-6), E);
    });
}

double CModelePhotonDiffusionCompton::SectionEfficace(const CParticule* p, CMateriau* m, double E) {
    if (!EstPhoton(p)) return -1.0;
    return SectionEfficaceParVolume(p, m, E);
}

// Dereferences tableParticules, which ChoisirElement and TirerDiffusion both test beforehand.
int CModelePhotonDiffusionCompton::ChoisirIndiceElement(CMateriau* m, double E) {
    return ChoisirParSommes(
        m, sommes, [&] { return SectionEfficaceParVolume(&tableParticules->photon, m, E); });
}

const CElement* CModelePhotonDiffusionCompton::ChoisirElement(const CParticule* p, CMateriau* m,
                                                              double E) {
    if (!EstPhoton(p) || !tableParticules) return nullptr;
    const int i = ChoisirIndiceElement(m, E);
    return i < 0 ? nullptr : m->GetElement(i);
}

// Fit whose four coefficients are polynomials in Z, evaluated at X, the photon energy in units of
// the electron mass. It applies from T0 upwards; below, the value at T0 is extrapolated. Returns 0
// under 0.001 MeV or for Z below 1.
double CModelePhotonDiffusionCompton::SectionKleinNishinaAtome(double Z, double E) const {
    if (E < 0.001 || Z < 0.9999) return 0.0;
    static const double d[4] = {0.27965, -0.183, 6.7527, -19.798};
    static const double e[4] = {1.9756e-5, -0.010205, -0.073913, 0.027079};
    static const double f[4] = {-3.9178e-7, 6.8241e-5, 6.048e-5, 3.0274e-4};
    double p[4];
    for (int k = 0; k < 4; ++k) p[k] = Z * (d[k] + e[k] * Z + f[k] * Z * Z) * BARN_MM2;
    const double T0 = Z < 1.5 ? 0.040 : 0.015;
    auto sigma = [&](double X) {
        return p[0] * std::log(1 + 2 * X) / X +
               (p[1] + p[2] * X + p[3] * X * X) / (1 + 20 * X + 230 * X * X + 440 * X * X * X);
    };
    const double X = std::max(E, T0) / mc2_;
    double s = sigma(X);
    if (E < T0) {
        const double X1 = (T0 + 0.001) / mc2_;
        // c1 is the logarithmic slope of the fit at T0, measured over a step of 0.001 MeV. With y
        // = 0 at E = T0 the factor is 1, so value and slope both continue without a break. c2
        // bends the curve further down: 0.15 for hydrogen, 0.375 - 0.0556 * ln 8 = 0.259 for Z =
        // 8.
        const double c1 = -T0 * (sigma(X1) - s) / (s * 0.001);
        const double c2 = Z <= 1.5 ? 0.15 : 0.375 - 0.0556 * std::log(Z);
        const double y = std::log(E / T0);
        s *= std::exp(-y * (c1 + c2 * y));
    }
    return s;
}

double CModelePhotonDiffusionCompton::SectionEfficaceKleinNishina(const CParticule* p, CMateriau* m,
                                                                  double E) const {
    if (!EstPhoton(p)) return -1.0;
    if (!m || E < 0.001) return 0.0;
    m->CalculerGrandeurs();
    double somme = 0.0;
    for (int i = 0; i < m->GetNombreElements(); ++i) {
        const CElement* e = m->GetElement(i);
        if (e && static_cast<std::size_t>(i) < m->atomesParVolume.size())
            somme += m->atomesParVolume[i] * SectionKleinNishinaAtome(e->numeroAtomique, E);
    }
    return somme;
}

// Klein-Nishina section for a photon of energy E0 to leave with E1, per unit of E1 and averaged
// over the atoms. K is the integral of the angular shape, so integrating the result over E1 gives
// back the parametrised section divided by N.
double CModelePhotonDiffusionCompton::SectionEfficaceDifferentielle(const CParticule* p,
                                                                    CMateriau* m, double E0,
                                                                    double E1) const {
    if (!EstPhoton(p)) return -1.0;
    if (!m || E0 <= 0 || E1 <= 0) return 0.0;
    const double k = E0 / mc2_;
    // Limits set by the kinematics: E1 = E0 is no deflection and E0 / (1 + 2 k) is backscatter.
    // With k = 1 the photon keeps between a third of E0 and all of it.
    if (E1 > E0 || E1 < E0 / (1 + 2 * k)) return 0.0;
    const double K = ((1 - 2 * (k + 1) / (k * k)) * std::log(1 + 2 * k) +
                      0.5 * (1 - 1 / ((1 + 2 * k) * (1 + 2 * k))) + 4 / k) /
                     k;
    const double eps = E1 / E0;
    // Cosine of the scattering angle. For k = 1 it is 1 + 1 - 1 = 1 at E1 = E0, and 1 + 1 - 3 = -1
    // at E1 = E0 / 3.
    const double c = 1 / k + 1 - mc2_ / E1;
    m->CalculerGrandeurs();
    const double N = m->totalAtomesParVolume;
    if (!(N > 0) || !(K > 0)) return 0.0;
    return SectionEfficaceKleinNishina(p, m, E0) / (K * N) * (1 / eps + eps + c * c - 1) / (k * E0);
}

void CModelePhotonDiffusionCompton::ConstruireTableProjectileDiffuse(
    CTableMC& table, const CParticule* p, CMateriau* m, double Ea, double emin, double emax) const {
    table.RemiseAZero();
    double Em = emax;
    // Highest energy from which a photon can come down to Ea in one scattering. For Ea = mc2 / 4
    // the difference is 2 / mc2, so Em = mc2 / 2. From Ea = mc2 / 2 on it is no longer positive,
    // and only emax limits the primary.
    const double inverse = 1 / Ea - 2 / mc2_;
    if (inverse > 0) Em = std::min(emax, 1 / inverse);
    const double dEmax = Em - Ea;
    if (!(emin > 0) || !(emin < 0.99999999999 * dEmax)) return;
    const int n = std::max(static_cast<int>(80 * std::log10(dEmax / emin)), 5);
    const double f = std::pow(dEmax / emin, 1.0 / n);
    double S = 0.0, dE1 = emin, dE2 = 0.0;
    do {
        dE2 = f * dE1;
        const double bas = Ea + dE1;
        const double h = (Em - bas) / 5;
        CDataSet integrant;
        for (int k = 1; k <= 5; ++k)
            integrant.InsererValeurs(bas + k * h,
                                     SectionEfficaceDifferentielle(p, m, bas + k * h, Ea));
        S += std::max(integrant.IntegraleSimpson(), 0.0);
        table.AjouterPoint(std::min(dEmax, dE2), S);
        dE1 = dE2;
    } while (dE2 < 0.99999999999 * dEmax);
}

// Clears the earlier results before testing the arguments, so an invalid call leaves empty tables
// rather than old ones.
void CModelePhotonDiffusionCompton::ConstruireTablesAdjointes(const CParticule* p, CMateriau* m,
                                                              double emin, double emax) {
    totalAdjoint.RemiseAZero();
    tablesAdjointes.Vider();
    energiesAdjointes.clear();
    if (!EstPhoton(p) || !m || !(emin > 0) || !(emax > emin)) return;
    const int n = 10 * static_cast<int>(std::log10(emax) - std::log10(emin));
    const double a = std::log10(1.01 * emin), b = std::log10(0.9 * emax);
    totalAdjoint.SetMateriau(m, listeMateriaux ? listeMateriaux->IndiceDe(m) : -1);
    for (int i = 0; i <= n; ++i) {
        // The energies run evenly in logarithm from 1.01 emin to 0.9 emax. A span under one decade
        // gives n = 0 and a single energy, which the test keeps from dividing by 0.
        const double Ea = std::pow(10.0, n > 0 ? a + (b - a) * i / n : a);
        CTableMC t;
        ConstruireTableProjectileDiffuse(t, p, m, Ea, emin, emax);
        // An energy without a table is left out of all three containers at once, so a given index
        // refers to the same energy in each.
        if (t.GetDimension() < 1) continue;
        totalAdjoint.AjouterPoint(Ea, t.GetValeur(t.GetDimension() - 1));
        tablesAdjointes.Ajouter(t);
        energiesAdjointes.push_back(Ea);
    }
}

// Energies and directions are written only on success. A subshell of -1 tells the caller that the
// electron was treated as free and no vacancy remains.
bool CModelePhotonDiffusionCompton::TirerDiffusion(const CMobile& photon, double& Ep, double& Te,
                                                   Vecteur& dPhoton, Vecteur& dElectron, int& Z,
                                                   int& sousCouche) {
    Z = 0;
    sousCouche = -1;
    const double E0 = photon.energieCinetique;
    CMateriau* m = photon.materiau;
    if (!tableParticules || !m || !(E0 > 0)) return false;
    const int ie = ChoisirIndiceElement(m, E0);
    if (ie < 0) return false;
    const CElement* element = m->GetElement(ie);
    const double k = E0 / mc2_;
    double cosT = 1.0, sinT = 0.0, eps = 1.0, U = 0.0;
    if (E0 > ENERGIE_KLEIN_NISHINA) {
        // eps, the fraction of energy kept, lies between eps0 (backscatter) and 1. Its law is
        // split into a 1 / eps part of weight a1 and an eps part of weight a2 - a1. For k = 10, a1
        // = 3.04 and a2 = 3.54, so the first is drawn 86 % of the time.
        const double eps0 = 1 / (1 + 2 * k);
        const double a1 = std::log(1 + 2 * k);
        const double a2 = a1 + (1 - eps0 * eps0) / 2;
        double c = 0, s2 = 0, eps2 = 0;
        int essais = 0;
        do {
            if (++essais > ESSAIS_MAX) return false;
            if (a1 / a2 > TirageUniforme()) {
                eps = std::exp(-a1 * TirageUniforme());
                eps2 = eps * eps;
            } else {
                eps2 = eps0 * eps0 + (1 - eps0 * eps0) * TirageUniforme();
                eps = std::sqrt(eps2);
            }
            // c is 1 - cos of the angle, from 0 at eps = 1 to 2 at eps0, so s2 = c * (2 - c) is
            // the squared sine. The loop's test rejects draws by the remaining angular factor.
            c = (1 - eps) / (eps * k);
            s2 = c * (2 - c);
        } while (TirageUniforme() > 1 - eps * s2 / (1 + eps2));
        cosT = 1 - c;
        sinT = std::sqrt(std::max(s2, 0.0));
    } else {
        Z = element ? static_cast<int>(element->numeroAtomique + 1e-6) : 0;
        const int n = couches.GetNbSousCouches(Z);
        if (n <= 0) return false;
        const double alpha = constantes.constanteStructureFine;
        const double tauMin = 1 / (1 + 2 * k);
        const double a1 = std::log(1 + 2 * k);
        const double a2 = a1 + 2 * k * (1 + k) / ((1 + 2 * k) * (1 + 2 * k));
        const double ek1 = k * k - 2 * k - 2, ek2 = 1 + 2 * k, eks = k * k;
        std::vector<double> Ui(n), fi(n), Ji(n), ni(n), cumul(n);
        for (int i = 0; i < n; ++i) {
            Ui[i] = couches.GetEnergieLiaison(Z, i);
            fi[i] = couches.GetNbElectrons(Z, i);
            Ji[i] = couches.GetFonctionHartree(Z, i) / alpha;
        }
        // Share of subshell i's electrons whose momentum allows a scattering with 1 - cos = c,
        // once the binding energy is paid. It lies between 0 and 1, and both forms give 0.5 at pz
        // = 0, where r * r = 0.5.
        auto nFonction = [&](int i, double c) {
            const double A = E0 * (E0 - Ui[i]) * c;
            const double pz =
                Ji[i] * (A - mc2_ * Ui[i]) / (mc2_ * std::sqrt(2 * A + Ui[i] * Ui[i]));
            const double r = std::sqrt(0.5) + std::sqrt(2.0) * std::fabs(pz);
            const double v = 0.5 * std::exp(0.5 - r * r);
            return pz > 0 ? 1 - v : v;
        };
        // The allowed momentum grows with c, so backscatter, c = 2, makes each share as large as
        // it can be. Smax therefore bounds S at every angle. Subshells bound more tightly than E0
        // take no part.
        double Smax = 0.0;
        for (int i = 0; i < n; ++i)
            if (E0 > Ui[i] && Ji[i] > 0) Smax += fi[i] * nFonction(i, 2.0);
        if (!(Smax > 0)) return false;
        double tau = 1, c = 0, S = 0;
        for (int essai = 0;; ++essai) {
            if (essai >= ESSAIS_MAX) return false;
            if (TirageUniforme() * a2 < a1) tau = std::pow(tauMin, TirageUniforme());
            else tau = std::sqrt(1 + TirageUniforme() * (tauMin * tauMin - 1));
            c = (1 - tau) / (k * tau);
            S = 0;
            for (int i = 0; i < n; ++i) {
                if (E0 > Ui[i] && Ji[i] > 0) {
                    ni[i] = nFonction(i, c);
                    S += fi[i] * ni[i];
                    cumul[i] = S;
                } else {
                    ni[i] = 0;
                    // Keeps a closed subshell from being chosen below. If the running sum is 3, it
                    // gets 2.999999, and a draw under that has already stopped at an earlier
                    // subshell; a closed one in first place gets a negative value.
                    cumul[i] = S - 1e-6;
                }
            }
            if (TirageUniforme() * Smax <=
                S * (1 + tau * (ek1 + tau * (ek2 + tau * eks))) / (eks * tau * (1 + tau * tau)))
                break;
        }
        cosT = 1 - c;
        double pz = 0;
        int active = n - 1;
        // With the angle fixed, draws the subshell in proportion to its electrons times their
        // share, then the electron's momentum pz by inverting the profile of nFonction. A is
        // limited to ni[active], so no momentum beyond the allowed one comes out.
        for (int essai = 0;; ++essai) {
            if (essai >= ESSAIS_MAX) return false;
            const double u = TirageUniforme() * S;
            active = n - 1;
            for (int i = 0; i < n; ++i)
                if (cumul[i] > u) {
                    active = i;
                    break;
                }
            const double A = TirageUniforme() * ni[active];
            const double J = Ji[active];
            if (!(J > 0)) continue;
            if (A < 0.5)
                pz = (std::sqrt(0.5) - std::sqrt(0.5 - std::log(2 * A))) / (std::sqrt(2.0) * J);
            else
                pz = (std::sqrt(0.5 - std::log(2 - 2 * A)) - std::sqrt(0.5)) / (std::sqrt(2.0) * J);
            // Momenta are in units of mc. A draw of A = 0 would give minus infinity and is redrawn
            // here too.
            if (pz < -1) continue;
            const double q = 1 + tau * (tau - 2 * cosT);
            if (q < 0) return false;
            const double af = std::sqrt(q) * (1 + tau * (tau - cosT) / q);
            // pz is clamped to 0.2 either way in F, so Fmax is the largest value F can take.
            const double Fmax = 1 + 0.2 * std::fabs(af);
            const double F = 1 + af * std::min(std::max(pz, -0.2), 0.2);
            if (TirageUniforme() * Fmax <= F) break;
        }
        // Energy of the photon after the electron's own motion is counted. With pz = 0, b1 = b2 =
        // 1 and D = 0, so eps = tau, the value for an electron at rest; a positive pz selects the
        // upper root and a negative one the lower.
        const double b1 = 1 - pz * pz * tau * cosT;
        const double b2 = 1 - pz * pz * tau * tau;
        const double D = std::fabs(b1 * b1 - (1 - pz * pz) * b2);
        eps = pz > 0 ? tau / b2 * (b1 + std::sqrt(D)) : tau / b2 * (b1 - std::sqrt(D));
        sinT = std::sqrt(std::max(0.0, 1 - cosT * cosT));
        sousCouche = active;
        U = Ui[active];
    }
    const double phi = constantes.deuxPi * TirageUniforme();
    dPhoton = DirectionTournee(sinT, cosT, phi, photon.direction);
    Ep = eps * E0;
    // The binding energy is paid before the electron gets anything. U is 0 in the free case, and
    // the floor covers a loss smaller than U.
    Te = std::max(E0 - Ep - U, 0.0);
    // Squared momentum transferred, which sets the electron's angle. When it is nearly null the
    // quotient is meaningless, and the electron goes straight ahead.
    const double Q2 = Ep * Ep - 2 * E0 * Ep * cosT + E0 * E0;
    const double cosE =
        Q2 > 1e-12 ? std::min(1.0, std::max(-1.0, (E0 - Ep * cosT) / std::sqrt(Q2))) : 1.0;
    const double sinE = std::sqrt(std::max(0.0, 1 - cosE * cosE));
    dElectron = photon.direction;
    // The half turn in azimuth puts the electron opposite the photon, in the same plane.
    if (Te > 1e-15) dElectron = DirectionTournee(sinE, cosE, phi + constantes.pi, photon.direction);
    return true;
}

bool CModelePhotonDiffusionCompton::Interagir(const CMobile& photon, double& energie,
                                              Vecteur& direction, CMobile& secondaire,
                                              CPileSecondaires& pile, double& depot) {
    // These defaults stand whenever false is returned: the photon goes on unchanged. A null
    // secondary particle means that no electron was emitted, which can also happen on success.
    energie = photon.energieCinetique;
    direction = photon.direction;
    depot = 0.0;
    secondaire.particule = nullptr;
    double Ep = 0, Te = 0;
    Vecteur dP, dE;
    int Z = 0, sc = -1;
    if (!EstPhoton(photon.particule) || !TirerDiffusion(photon, Ep, Te, dP, dE, Z, sc))
        return false;
    // The momentum of a bound electron can leave the photon with as much energy as before or more;
    // such a draw counts as no interaction.
    if (!(photon.energieCinetique - Ep > 1e-15)) return false;
    energie = Ep;
    direction = dP;
    // At or below the floor the photon ends here and its energy is deposited on the spot.
    if (Ep <= energiePlancher) {
        depot += Ep;
        energie = 0.0;
    }
    if (Te > 1e-15) {
        secondaire = CreerSecondaire(photon, &tableParticules->electron, PROCESSUS_COMPTON, Te, dE);
    }
    if (sc >= 0) {
        // What the photon and electron have not taken, rather than the binding energy itself. With
        // E0 = 0.1, Ep = 0.09 and U = 0.02, Te is 0 and only 0.01 is available; using U would
        // create energy.
        const double disponible = photon.energieCinetique - Ep - Te;
        static const std::vector<int> aucun;
        const auto& indices = Z >= 0 && static_cast<std::size_t>(Z) < indicesRelaxation_.size()
                                  ? indicesRelaxation_[Z]
                                  : aucun;
        depot += desexcitation.RelaxerVacance(photon, Z, sc, indices, disponible, pile);
    }
    return true;
}
