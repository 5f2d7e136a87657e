/*
 * Computes bremsstrahlung of electrons and positrons from tabulated cross sections: radiative
 * energy loss below a photon cut, emission probability above it, and the sampled photon with the
 * recoiling electron. Initialiser loads one table per element and must run first, since an empty
 * slot reads as 0. The calculations then follow one path: PreparerMateriau stores the energy and
 * density terms, DefinirElementCourant selects the element, and S turns the table value into the
 * integrand. These steps and the running sums in sommesElements are shared mutable state, so a
 * call overwrites what the previous one left. The adjoint tables are built last, by differencing
 * the same forward cross section and integrating it slice by slice.
 */
#include "mc_physics/models/CModeleElectronBremsstrahlungSelzerBerger.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "foundation/CConfig.h"
#include "foundation/CDataSet.h"
#include "mc_base/CodesProcessus.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CListeMateriaux.h"
#include "model/CMateriau.h"
#include "physics_data/CElement.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"

namespace {

// Quadrature nodes on 0..1, symmetric about 0.5 (0.0199 + 0.9801 = 1). The weights below sum to 1,
// so a weighted sum is a mean over the slice and the integrals only multiply it by the slice
// width.
const double ABSCISSES[8] = {0.0199, 0.1017, 0.2372, 0.4083, 0.5917, 0.7628, 0.8983, 0.9801};
const double POIDS[8] = {0.0506, 0.1112, 0.1569, 0.1813, 0.1813, 0.1569, 0.1112, 0.0506};
const double PLANCHER_EXPOSANT = -12.0;
const double ENERGIE_MIN_PHOTON = 0.001;
// MeV per joule times mm per metre: turns a product in J m into MeV mm.
const double JM_VERS_MEV_MM = 6241509647120.417 * 1000.0;

bool EstElectronOuPositron(const CParticule* p) {
    return p && (p->GetCodePDG() == 11 || p->GetCodePDG() == -11);
}

// Checks the layout "count nx ny x[nx] y[ny] z[ny][nx]"; the reason of a refusal, else "".
std::string VerifierTable(std::istream& f) {
    // The count is read only to step over it; nx and ny alone decide how many values are required.
    long compte;
    long nx, ny;
    if (!(f >> compte >> nx >> ny)) return "header cut short";
    if (nx <= 0 || ny <= 0 || nx > 100000 || ny > 100000) return "grid sizes out of range";
    std::vector<double> v;
    double a;
    while (f >> a) v.push_back(a);
    if (!f.eof()) return "non-numeric value";
    // For nx = 2 and ny = 3 at least 2 + 3 + 6 = 11 values are needed. Extra values at the end are
    // accepted.
    if (v.size() < static_cast<std::size_t>(nx + ny + nx * ny)) return "truncated file";
    for (double w : v)
        if (!std::isfinite(w)) return "non-finite value";
    for (long i = 0; i < nx; ++i) {
        if (v[i] < 0 || v[i] > 1) return "x outside 0..1";
        if (i > 0 && !(v[i] > v[i - 1])) return "x not ascending";
    }
    for (long j = 1; j < ny; ++j)
        if (!(v[nx + j] > v[nx + j - 1])) return "y not ascending";
    for (long k = nx + ny; k < nx + ny + nx * ny; ++k)
        if (v[k] < 0) return "negative cross section";
    return "";
}

}  // namespace

// Lengths are converted from m to mm here, so B_ is in mm2 and migdal_ in mm3. Multiplied by
// electrons per mm3, migdal_ gives a number without unit.
CModeleElectronBremsstrahlungSelzerBerger::CModeleElectronBremsstrahlungSelzerBerger() {
    mc2_ = constantes.masseElectronMeV;
    const double re = constantes.rayonClassiqueElectron * 1000.0;
    const double alpha = constantes.constanteStructureFine;
    B_ = 16.0 / 3.0 * alpha * re * re;
    const double hbarc = constantes.hbarC * JM_VERS_MEV_MM;
    migdal_ = 4.0 * constantes.pi * re * (hbarc / mc2_) * (hbarc / mc2_);
}

int CModeleElectronBremsstrahlungSelzerBerger::IndiceZ(double Z) {
    // Written as a negated comparison so that NaN also lands in slot 1 and never reaches the
    // integer cast. Examples: 0.5 gives 1, 92.7 gives 92, 118 gives 100.
    if (!(Z >= 1.0)) return 1;
    if (Z >= Z_MAX) return Z_MAX;
    return static_cast<int>(Z);
}

bool CModeleElectronBremsstrahlungSelzerBerger::Initialiser(const CParticule* p) {
    return Initialiser(p, dossierTables.empty() ? CConfig().dossierInstallation + "Bdd_nuc/Brem_SB"
                                                : dossierTables);
}

// Reads the file twice: one pass checks every value, a second stream then fills the table. On
// failure the slot stays null, so a later Initialiser tries that element again.
bool CModeleElectronBremsstrahlungSelzerBerger::LireTable(int Z, const std::string& chemin) {
    std::ifstream f(chemin);
    if (!f) {
        erreurs_.push_back(Texte(34005) + " " + chemin);
        return false;
    }
    const std::string raison = VerifierTable(f);
    if (!raison.empty()) {
        erreurs_.push_back(Texte(34005) + " " + chemin + ": " + raison);
        return false;
    }
    std::ifstream g(chemin);
    auto table = std::make_unique<CDataSet2D>();
    if (!table->Lire(g)) {
        erreurs_.push_back(Texte(34005) + " " + chemin + ": unreadable table");
        return false;
    }
    // The grid ends at 1 GeV: the majorant at ln(1e4) reads the clamped 1 GeV row.
    majorants_[Z] = table->Interpoler(0.97, 4.0 * std::log(10.0));
    // Must come after the majorant is computed: the move leaves the local pointer null.
    tables_[Z] = std::move(table);
    return true;
}

// Adds to the tables already held and never reloads a filled slot, even when the folder differs.
// Without a material list nothing is loaded and the result is still true.
bool CModeleElectronBremsstrahlungSelzerBerger::Initialiser(const CParticule* p,
                                                            const std::string& dossier) {
    particule_ = p;
    masse_ = p ? p->GetMasse() : mc2_;
    Z_ = 0;
    erreurs_.clear();
    if (!listeMateriaux) return true;
    bool ok = true;
    // Slots already tried in this call. A failed load leaves its slot null, so without this mark
    // the same file would be read and reported again for every material containing the element.
    std::vector<bool> vus(Z_MAX + 1, false);
    for (auto& m : listeMateriaux->materiaux)
        for (const CElement* e : m.elements) {
            if (!e) continue;
            const int Z = IndiceZ(e->numeroAtomique);
            if (tables_[Z] || vus[Z]) continue;
            vus[Z] = true;
            if (!LireTable(Z, dossier + "/br" + std::to_string(Z))) ok = false;
        }
    return ok;
}

void CModeleElectronBremsstrahlungSelzerBerger::DefinirElementCourant(const CElement* e) {
    Z_ = e ? IndiceZ(e->numeroAtomique) : 0;
}

double CModeleElectronBremsstrahlungSelzerBerger::ValeurTable(int Z, double x, double y) const {
    const auto& t = tables_[IndiceZ(Z)];
    return t ? t->Interpoler(x, y) : 0.0;
}

// Must precede any use of S or of the two integrals. The 1e-9 turns electrons per m3 into
// electrons per mm3; D_ is then an energy squared, comparable with k squared.
void CModeleElectronBremsstrahlungSelzerBerger::PreparerMateriau(CMateriau* m, double T) {
    facteurDensite_ = m->densiteElectronique * 1e-9 * migdal_;
    T_ = T;
    E_ = T + masse_;
    D_ = facteurDensite_ * E_ * E_;
}

// Photon energy times the cross section per unit k, divided by Z squared and by B_: a number
// without unit. It relies on T_, E_ and Z_ set beforehand.
double CModeleElectronBremsstrahlungSelzerBerger::S(double k) const {
    if (k < 0 || T_ <= 0) return 0.0;
    // This is 1 / beta squared of the incoming particle; it removes the beta squared contained in
    // the table values.
    const double b = E_ * E_ / (T_ * (T_ + 2.0 * masse_));
    double s = ValeurTable(Z_, k / T_, std::log(T_)) * b * 1e-25 / B_;
    // Any particle other than the electron gets the positron factor. The particle is slower after
    // emission, so inv2 exceeds inv1, z is negative and the factor stays below 1, falling to 0 as
    // the photon takes all the energy.
    if (particule_ && particule_->GetCodePDG() != 11) {
        const double T2 = T_ - k;
        if (T2 <= 0) return 0.0;
        const double inv1 = std::sqrt(b);
        const double inv2 = (T2 + masse_) / std::sqrt(T2 * (T2 + 2.0 * masse_));
        const double z = constantes.deuxPi * constantes.constanteStructureFine * Z_ * (inv1 - inv2);
        s = z < PLANCHER_EXPOSANT ? 0.0 : s * std::exp(z);
    }
    return s;
}

// Integrates S over ln k from the cut c to T_, which absorbs the 1/k of the spectrum. The divisor
// 1 + D_ / k squared is the density suppression of soft photons: it halves the integrand where k
// squared equals D_.
double CModeleElectronBremsstrahlungSelzerBerger::SectionAtomiqueReduite(double c) const {
    const double p = std::log(c / E_), q = std::log(T_ / E_);
    // The cast truncates toward zero, so slices are added as the range widens: T_ / c = 1000 gives
    // 0.45 * 6.91 = 3.1, hence 4 + 3 = 7 slices. Callers ensure 0 < c < T_, which keeps n at 4 or
    // more.
    const int n = 4 - static_cast<int>(-0.45 * (q - p));
    if (n < 1) return 0.0;
    const double delta = (q - p) / n;
    double somme = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < 8; ++i) {
            const double k = std::exp(p + j * delta + ABSCISSES[i] * delta) * E_;
            somme += POIDS[i] * S(k) / (1.0 + D_ / (k * k));
        }
    return delta * somme;
}

// Energy carried away by photons from 0 to c. The factor k cancels the 1/k of the spectrum, so the
// integral runs linearly in k.
double CModeleElectronBremsstrahlungSelzerBerger::PerteRadiativeAtomique(double c) const {
    const double f = c / E_;
    // Keeps each slice narrower than a twentieth of E_: c / E_ = 0.5 gives 13 slices. The nodes
    // lie strictly inside a slice, so k is never 0 in the division below.
    const int n = 3 + static_cast<int>(20.0 * f);
    const double delta = f / n;
    double somme = 0;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < 8; ++i) {
            const double k = (j * delta + ABSCISSES[i] * delta) * E_;
            somme += POIDS[i] * S(k) / (1.0 + D_ / (k * k));
        }
    return delta * E_ * somme;
}

double CModeleElectronBremsstrahlungSelzerBerger::CalculerDEDX(const CParticule* p, CMateriau* m,
                                                               double T, double coupure) {
    if (!m || T < energieMin) return 0.0;
    const double c = std::min(coupure, T);
    if (c <= 0) return 0.0;
    // The comma joins both assignments under the if: a null p keeps the previous particle together
    // with its mass.
    if (p) particule_ = p, masse_ = p->GetMasse();
    PreparerMateriau(m, T);
    double somme = 0;
    for (int i = 0; i < m->GetNombreElements(); ++i) {
        if (!m->elements[i] || i >= static_cast<int>(m->atomesParVolume.size())) continue;
        DefinirElementCourant(m->elements[i]);
        const double Z = m->elements[i]->numeroAtomique;
        // Z squared uses the element's own number, while the table comes from its truncated and
        // clamped slot. With atoms per mm3 and B_ in mm2 the result is in MeV per mm.
        somme += Z * Z * PerteRadiativeAtomique(c) * m->atomesParVolume[i] * 1e-9;
    }
    return B_ * somme;
}

// Returns the cross section in 1/m and leaves in sommesElements the running sum up to each
// element, which ChoisirElement reads. The last argument has no effect.
double CModeleElectronBremsstrahlungSelzerBerger::SectionEfficaceParVolume(const CParticule* p,
                                                                           CMateriau* m, double T,
                                                                           double coupure, double) {
    if (!m) return 0.0;
    if (p) particule_ = p, masse_ = p->GetMasse();
    if (m->atomesParVolume.size() < m->elements.size()) m->CalculerGrandeurs();
    PreparerMateriau(m, T);
    const int n = m->GetNombreElements();
    // The vector only grows, so after a material with more elements the entries from n onward are
    // stale; read only the first n.
    if (static_cast<int>(sommesElements.size()) < n) sommesElements.resize(n);
    double somme = 0;
    for (int i = 0; i < n; ++i) {
        double sigma = 0;
        if (m->elements[i] && i < static_cast<int>(m->atomesParVolume.size()) && coupure > 0 &&
            coupure < T) {
            DefinirElementCourant(m->elements[i]);
            const double Z = m->elements[i]->numeroAtomique;
            sigma = Z * Z * B_ * 1e-6 * SectionAtomiqueReduite(coupure);
            somme += m->atomesParVolume[i] * sigma;
        }
        // Stored for skipped elements too: they repeat the previous sum, which keeps the sequence
        // non-decreasing and gives them no share in the draw.
        sommesElements[i] = somme;
    }
    return somme;
}

double CModeleElectronBremsstrahlungSelzerBerger::SectionEfficaceElectron(const CParticule* p,
                                                                          CMateriau* m, double T,
                                                                          double coupure,
                                                                          double emax) {
    if (!EstElectronOuPositron(p)) return -1.0;
    return SectionEfficaceParVolume(p, m, T, coupure, emax);
}

// Cross section per unit photon energy, as the difference of two integrals whose cuts lie 0.1 %
// apart. k must be above 0. Afterwards sommesElements holds the sums for the second cut, 1.001 k.
double CModeleElectronBremsstrahlungSelzerBerger::DeriveeSectionEfficace(
    const CParticule* p, CMateriau* m, double T, double k, double, double emax, bool fenetre) {
    if (!EstElectronOuPositron(p)) return -1.0;
    // The window keeps only primaries that retain more than half their energy: T = 10 with k = 5
    // gives 0, with k = 4 it is computed.
    if (fenetre && (T <= 2.0 * k || T > emax)) return 0.0;
    const double s1 = SectionEfficaceParVolume(p, m, T, k, emax);
    const double s2 = SectionEfficaceParVolume(p, m, T, 1.001 * k, emax);
    return (s1 - s2) / (0.001 * k);
}

// Draws an element in proportion to its share of the cross section at T_, which PreparerMateriau
// must have set. With running sums 1, 4, 6 and a draw of 0.5, r = 3 selects index 1. An empty
// material gives -1, so callers exclude it first.
int CModeleElectronBremsstrahlungSelzerBerger::ChoisirElement(CMateriau* m, double coupure,
                                                              double emax) {
    const int n = m->GetNombreElements();
    if (n <= 1) return n - 1;
    const double r = TirageUniforme() * SectionEfficaceParVolume(particule_, m, T_, coupure, emax);
    for (int i = 0; i < n - 1; ++i)
        if (sommesElements[i] >= r) return i;
    return n - 1;
}

// Draws k uniformly in ln(k squared + D_), which already reproduces both the 1/k spectrum and the
// density suppression. The rejection then has to follow only the table value and, for positrons,
// their factor; beta squared is the same for every k and drops out.
double CModeleElectronBremsstrahlungSelzerBerger::TirerEnergiePhoton(double T, CMateriau* m,
                                                                     double coupure, double emax) {
    const double c = std::min(coupure, T);
    if (c >= emax || !m || m->GetNombreElements() == 0) return 0.0;
    PreparerMateriau(m, T);
    const int i = ChoisirElement(m, coupure, emax);
    DefinirElementCourant(m->elements[i]);
    PreparerMateriau(m, T);
    const int Z = Z_;
    const double xmin = std::log(c * c + D_), xmax = std::log(emax * emax + D_);
    const double y = std::log(T), x0 = c / T;
    const bool electron = particule_ && particule_->GetCodePDG() == 11;
    // The bound starts from the table value at the cut, raised by 2 %. For electrons above 300 MeV
    // or below 0.01 MeV the value near the upper end is considered too, as the curve may be higher
    // there.
    double M = 1.02 * ValeurTable(Z, x0, y);
    if (electron && x0 < 0.97 && (T > 300 || T < 0.01))
        M = std::max(M, std::min(majorants_[Z], 1.1 * ValeurTable(Z, 0.97, y)));
    if (x0 < 0.05) M *= 1.2;
    ++echantillons;
    // Also catches NaN. The sample counts as failed although no trial was drawn.
    if (!(M > 0)) {
        ++echantillonsEchoues;
        return 0.0;
    }
    const double T1 = T - c;
    for (int essai = 0; essai < ESSAIS_MAX; ++essai) {
        ++essais;
        const double k =
            std::sqrt(std::max(0.0, std::exp(xmin + TirageUniforme() * (xmax - xmin)) - D_));
        double v = ValeurTable(Z, k / T, y);
        if (!electron) {
            const double T2 = T - k;
            if (T2 <= 0 || T1 <= 0) {
                v = 0;
            } else {
                // The factor is taken relative to the speed left after a photon at the cut, not
                // the incoming speed as in S. The two differ by a constant, which leaves the shape
                // unchanged, and this one is 1 at k = c and lower above, so v is not pushed over
                // M.
                const double inv1 = (T1 + masse_) / std::sqrt(T1 * (T1 + 2.0 * masse_));
                const double inv2 = (T2 + masse_) / std::sqrt(T2 * (T2 + 2.0 * masse_));
                const double z =
                    constantes.deuxPi * constantes.constanteStructureFine * Z_ * (inv1 - inv2);
                v = z < PLANCHER_EXPOSANT ? 0.0 : v * std::exp(z);
            }
        }
        // An excess is only counted. Such a k is accepted like one at the bound, so the spectrum
        // is slightly too low there.
        if (v > M) ++violationsMajorant;
        if (TirageUniforme() * M <= v) return k;
    }
    ++echantillonsEchoues;
    return 0.0;
}

Vecteur CModeleElectronBremsstrahlungSelzerBerger::TirerDirectionPhoton(const CMobile& mobile) {
    return TirerDirectionDipolaire(mobile.energieCinetique, mobile.direction);
}

// Draws the angle from a 1 + cos squared law in the electron's rest frame, then carries it to the
// laboratory frame and rotates it around the given direction.
Vecteur CModeleElectronBremsstrahlungSelzerBerger::TirerDirectionDipolaire(
    double T, const Vecteur& direction) {
    // Inverting the cumulative law means solving cosT cubed + 3 cosT = -c. With A as below, A -
    // 1/A is its real root: a draw of 0.5 gives c = 0, A = -1 and cosT = 0; a draw of 1 gives c =
    // -4, A = 1.618 and cosT = 1.
    const double c = 4.0 - 8.0 * TirageUniforme();
    const double s = c < 0 ? -1.0 : 1.0;
    // Working on the absolute value keeps d at 1 or more, so A is never 0 and the sum loses no
    // digits.
    const double a = c < 0 ? -c : c;
    const double d = (std::sqrt(a * a + 4.0) + a) / 2.0;
    const double A = -s * std::cbrt(d);
    double cosT = A - 1.0 / A;
    const double tau = T / mc2_;
    const double beta = std::sqrt(tau * (tau + 2.0)) / (tau + 1.0);
    // Change of frame at speed beta: the higher the energy, the more the photons gather forward.
    cosT = (cosT + beta) / (1.0 + beta * cosT);
    const double sinT = std::sqrt(std::max(0.0, (1.0 - cosT) * (1.0 + cosT)));
    const double phi = constantes.deuxPi * TirageUniforme();
    Vecteur n(sinT * std::cos(phi), sinT * std::sin(phi), cosT);
    n.RotationUz(direction);
    return n;
}

// The return value says only whether a photon must be tracked. On false, energie and direction may
// still have changed: a photon under ENERGIE_MIN_PHOTON is taken from the electron and its energy
// left in secondaire.
bool CModeleElectronBremsstrahlungSelzerBerger::TirerSecondaires(const CMobile& mobile,
                                                                 double coupure, double emax,
                                                                 double& energie,
                                                                 Vecteur& direction,
                                                                 CMobile& secondaire) {
    const double T = mobile.energieCinetique;
    // The outputs are set to the unchanged electron first, so every early return leaves them
    // valid.
    energie = T;
    direction = mobile.direction;
    if (!EstElectronOuPositron(mobile.particule) || !mobile.materiau) return false;
    particule_ = mobile.particule;
    masse_ = mobile.particule->GetMasse();
    secondaire.particule = tableParticules ? &tableParticules->photon : nullptr;
    secondaire.codeOrigine = PROCESSUS_BREMSSTRAHLUNG;
    secondaire.processus = PROCESSUS_BREMSSTRAHLUNG;
    secondaire.position = mobile.position;
    secondaire.composant = mobile.composant;
    secondaire.materiau = mobile.materiau;
    secondaire.indiceMateriau = mobile.indiceMateriau;
    secondaire.dansVolumeSensible = mobile.dansVolumeSensible;
    secondaire.adjoint = mobile.adjoint;
    secondaire.poids = mobile.poids;
    secondaire.generation = mobile.generation + 1;
    secondaire.energieCinetique = 0;
    secondaire.energieInitiale = 0;
    secondaire.direction = mobile.direction;
    const double e = std::min(T, emax);
    if (coupure >= e) return false;
    const double k = TirerEnergiePhoton(T, mobile.materiau, coupure, e);
    if (k <= 0) return false;  // trials exhausted: no photon, the electron unchanged
    const Vecteur ng = TirerDirectionPhoton(mobile);
    // Momentum of the incoming particle in MeV, the same unit as k, so the two vectors below can
    // be subtracted directly.
    const double p0 = std::sqrt(T * T + 2.0 * masse_ * T);
    energie = T - k;
    if (energie <= 0) {
        energie = 0;
    } else if (energie > ENERGIE_MIN_PHOTON) {
        // The new direction is the initial momentum minus the photon's. At or below 1 keV of
        // remaining energy the old direction is kept.
        Vecteur d = mobile.direction * p0 - ng * k;
        d.Normaliser();
        direction = d;
    }
    if (k < ENERGIE_MIN_PHOTON) {
        secondaire.energieCinetique = k;  // the caller deposits it
        return false;
    }
    secondaire.energieCinetique = k;
    secondaire.energieInitiale = k;
    secondaire.direction = ng;
    return true;
}

namespace {

// Integral over one slice from five equally spaced points covering it, ends included; a
// negative result counts 0.
double IntegraleTranche(const double* x, const double* y) {
    return std::max(0.0, IntegraleSimpsonTableaux(x, y, 5));
}

}  // namespace

void CModeleElectronBremsstrahlungSelzerBerger::PreparerTablesAdjointes(const CParticule* p,
                                                                        CMateriau* m, double L,
                                                                        double U, double coupure) {
    // Ten intervals per whole decade; the cast drops the fraction, so L = 0.001 and U = 50 (4.7
    // decades) give 40.
    const int n = 10 * static_cast<int>(std::log10(U) - std::log10(L));
    if (tablesDiffusion) grilleAdjointe.InitialiserGrilleLog(n, 1.001 * L, 0.9 * U);
    else grilleAdjointe.InitialiserGrilleLog(n, L, 0.9999 * U);
    // Everything is emptied before refilling because table i must belong to energiesAdjointes[i].
    // A table set whose flag is off stays empty.
    tablesPhotonProduit.Vider();
    tablesElectronDiffuse.Vider();
    energiesAdjointes.clear();
    for (int i = 0; i < grilleAdjointe.GetDimension(); ++i) {
        const double a = grilleAdjointe.GetEnergie(i);
        if (tablesProduction) {
            CTableMC t;
            TableCumuleeProduction(t, p, m, a, 0.0, U);
            tablesPhotonProduit.Ajouter(t);
        }
        if (tablesDiffusion) {
            CTableMC t;
            // The photons below the cut are in the continuous gain: the adjoint electron's discrete
            // bremsstrahlung starts where the forward electron's does.
            TableCumuleeDiffusion(t, p, m, a, std::max(L, coupure), U);
            tablesElectronDiffuse.Ajouter(t);
        }
        energiesAdjointes.push_back(a);
    }
}

// Integrates over the primary energy a + k, with k from b up to the range end, and stores the sum
// against k. An empty range leaves the table without points.
void CModeleElectronBremsstrahlungSelzerBerger::TableCumuleeDiffusion(CTableMC& table,
                                                                      const CParticule* p,
                                                                      CMateriau* m, double a,
                                                                      double b, double c) {
    table.RemiseAZero();
    // Above 2a the photon would take more than half the primary's energy, which the window of
    // DeriveeSectionEfficace sets to 0.
    const double hi = std::min(c, 2.0 * a);
    const double etendue = hi - a;
    if (!(b > 0) || etendue * 0.99999999999 <= b) return;
    const double f = etendue / b;
    // About 80 logarithmic slices per decade of k, at least 5. With a = 20, b = 0.01 and c = 100,
    // hi is 40, the ratio 2000 and N = 264.
    const int N = std::max(5, static_cast<int>(80.0 * std::log10(f)));
    const double g = std::pow(f, 1.0 / N);
    double somme = 0;
    // The factor just below 1 keeps rounding in the repeated product from adding a sliver of a
    // slice at the end.
    for (double k = b; k < etendue * 0.99999999999;) {
        const double k2 = g * k;
        const double debut = a + k, fin = std::min(hi, a + k2);
        const double h = (fin - debut) / 4.0;
        double x[5], y[5];
        for (int j = 0; j < 5; ++j) {
            x[j] = debut + j * h;
            y[j] = DeriveeSectionEfficace(p, m, x[j], x[j] - a, b, c, true);
        }
        somme += IntegraleTranche(x, y);
        table.AjouterPoint(std::min(etendue, k2), somme);
        k = k2;
    }
}

// Integrates over primary energies from a to b the cross section for emitting a photon of energy
// a, differenced as in DeriveeSectionEfficace but without its window.
void CModeleElectronBremsstrahlungSelzerBerger::TableCumuleeProduction(CTableMC& table,
                                                                       const CParticule* p,
                                                                       CMateriau* m, double a,
                                                                       double, double b) {
    table.RemiseAZero();
    // Places the first slice end on a fixed grid of 80 points per decade, above a: a = 2 gives t =
    // -24 and fin = 10^(25/80) = 2.05.
    const int t = static_cast<int>(-80.0 * std::log10(a));
    double fin = std::pow(10.0, (1.0 - t) / 80.0);
    double g = std::pow(10.0, 0.0125);
    // On a range shorter than five grid steps the step shrinks to the fifth root of b / a.
    if (b / a < std::pow(g, 5)) g = std::pow(b / a, 0.2);
    table.AjouterPoint(a, 0.0);
    // For other particles each ordinate is -1; IntegraleTranche turns such slices into 0, so the
    // table stays flat at 0.
    const bool ee = EstElectronOuPositron(p);
    double somme = 0;
    for (double E = a; E < b * 0.99999999999;) {
        if (fin <= E) fin = g * E;  // the decade grid point at or below a
        const double haut = std::min(fin, 0.99999999 * b);
        const double h = (haut - E) / 4.0;
        double x[5], y[5];
        for (int j = 0; j < 5; ++j) {
            x[j] = E + j * h;
            y[j] = ee ? (SectionEfficaceParVolume(p, m, x[j], a, b) -
                         SectionEfficaceParVolume(p, m, x[j], 1.001 * a, b)) /
                            (0.001 * a)
                      : -1.0;
        }
        somme += IntegraleTranche(x, y);
        table.AjouterPoint(std::min(b, fin), somme);
        E = fin;
        fin = g * fin;
    }
}
