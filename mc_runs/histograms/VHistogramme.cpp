/*
 * Builds group layouts, look-ups and text tables on the storage operations that derived classes
 * supply. Each layout empties the histogram first, checks its arguments, then lays edges from left
 * to right through AjouterGroupe, which drops any edge that does not rise above the last one. A
 * refused layout therefore leaves no groups, and an accepted one ends with RemiseAZero. The table
 * writers only read the histogram and ask the virtual AvecErreurs and ErreurGroupe whether to
 * print an error column.
 */
#include "mc_runs/histograms/VHistogramme.h"

#include "foundation/CDataSet.h"
#include "foundation/CFichAsc.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Outer edge of the open groups at both ends: finite, so widths and centres remain finite numbers.
constexpr double kInfini = 1e99;
// Lower outer edge of the logarithmic layouts, kept above 0 so that its logarithm exists.
constexpr double kZeroLog = 1e-99;
constexpr double kEnergieBasse = 0.001;  // MeV: 1 keV
constexpr double kEnergieFinLayout = 1e9;
constexpr int kGroupesParDecade = 20;

// At least 1, so the step computations never divide by 0, and at most the cap: 2000000000 becomes
// 100000.
int BornerNombre(int n) {
    return std::clamp(n, 1, static_cast<int>(VHistogramme::NOMBRE_GROUPES_MAX));
}

// Integer part of 20 decades-worth between a and b, at least 1 (a hair of tolerance so that a
// whole number of decades is not lost to rounding).
int GroupesEntre(double a, double b) {
    // Both ends must be above 0: from 0.001 to 0.01 is one decade, so 20 groups.
    const double k = kGroupesParDecade * (std::log10(b) - std::log10(a));
    if (!(k >= 1.0)) return 1;
    return BornerNombre(static_cast<int>(std::floor(k + 1e-9)));
}

void Ecrire(CFichAsc& fichier, const std::string& texte) { fichier.EcrireTexte(texte); }

}  // namespace

// Case-sensitive prefix test; a name shorter than six characters simply does not match.
bool NomNombre(const std::string& nomY) { return nomY.compare(0, 6, "Number") == 0; }

double VHistogramme::GetLargeurGroupe(int groupe) const {
    const int n = Dimension();
    if (n == 0) return -1.0;
    groupe = groupe < 0 ? 0 : (groupe > n ? n - 1 : groupe);
    return GetXMax(groupe) - GetXMin(groupe);
}

int VHistogramme::GetGroupe(double x) const {
    const int n = Dimension();
    if (n == 0) return -1;
    const auto contient = [&](int i) { return GetXMin(i) <= x && x <= GetXMax(i); };
    // Inner groups are tried first and the two ends last. With edges -1e99, 0, 2, 4 the value 0
    // lies in groups 0 and 1 and gets 1, while 2 is found in group 1 before group 2 is reached.
    // NaN fails every comparison and gives -1.
    for (int i = 1; i < n - 1; ++i)
        if (contient(i)) return i;
    if (contient(0)) return 0;
    if (contient(n - 1)) return n - 1;
    return -1;
}

double VHistogramme::GetCentreLin(int groupe) const {
    const int n = Dimension();
    if (n == 0) return -1.0;
    groupe = groupe < 0 ? 0 : (groupe > n ? n - 1 : groupe);
    return (GetXMax(groupe) + GetXMin(groupe)) / 2.0;
}

double VHistogramme::GetCentreLog(int groupe) const {
    const int n = Dimension();
    if (n == 0) return -1.0;
    groupe = groupe < 0 ? 0 : (groupe > n ? n - 1 : groupe);
    // The logarithm needs a positive edge, so a lower edge at or below 0 is replaced by a tiny
    // value. The result is the geometric mean: 1 to 100 gives 10.
    const double bas = GetXMin(groupe) > 0.0 ? GetXMin(groupe) : 1e-30;
    return std::pow(10.0, (std::log10(GetXMax(groupe)) + std::log10(bas)) / 2.0);
}

double VHistogramme::Somme() const {
    double somme = 0.0;
    // Adds plain contents, without weighting them by the group widths.
    for (int i = 0; i < Dimension(); ++i) somme += GetData(i);
    return somme;
}

double VHistogramme::DerniereBorne() const {
    const int n = Dimension();
    return n == 0 ? -std::numeric_limits<double>::infinity() : GetXMax(n - 1);
}

void VHistogramme::AjouterGroupe(double bas, double haut) {
    if (Dimension() == 0) {
        if (bas < haut) InsertionGroupe(bas, haut, 0.0);
    } else if (haut > DerniereBorne()) {
        InsertionGroupe(bas, haut, 0.0);
    }
}

void VHistogramme::AjouterGroupesLin(double a, double b, int n) {
    n = BornerNombre(n);
    const double pas = (b - a) / n;
    // Each edge is computed from a, so rounding does not build up, and the last one is b itself,
    // so the next group continues exactly from there. 0 to 10 in 5 gives 2, 4, 6, 8, 10.
    for (int k = 1; k <= n; ++k) AjouterGroupe(a, k == n ? b : a + k * pas);
}

void VHistogramme::AjouterGroupesLog(double a, double b, int n) {
    // Without two positive ends there is no logarithmic step, so the range becomes a single group.
    if (!(a > 0.0) || !(b > 0.0)) {
        AjouterGroupe(a, b);
        return;
    }
    n = BornerNombre(n);
    const double pas = (std::log(b) - std::log(a)) / n;
    // 1 to 100 in 2 has a step of ln 10 and gives the edges 10 and 100.
    for (int k = 1; k <= n; ++k) AjouterGroupe(a, k == n ? b : std::exp(std::log(a) + k * pas));
}

bool VHistogramme::InitialisationGroupesLin(double xmin, double xmax, int n) {
    Vider();
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !(xmax > xmin)) return false;
    // The open groups at both ends come on top of n: 0 to 10 in 5 makes 7 groups.
    AjouterGroupe(-kInfini, xmin);
    AjouterGroupesLin(xmin, xmax, n);
    AjouterGroupe(xmax, kInfini);
    RemiseAZero();
    return true;
}

bool VHistogramme::InitialisationGroupesLog(double xmin, double xmax, int n) {
    Vider();
    if (!std::isfinite(xmin) || !std::isfinite(xmax) || !(xmin > 0.0) || !(xmax > xmin))
        return false;
    // When xmin is not above 1e-99 this adds nothing and the first logarithmic group opens the
    // histogram at xmin.
    AjouterGroupe(kZeroLog, xmin);
    AjouterGroupesLog(xmin, xmax, n);
    AjouterGroupe(xmax, kInfini);
    RemiseAZero();
    return true;
}

bool VHistogramme::InitialisationGroupes(const CDataSet& points) {
    Vider();
    const int m = points.Dimension();
    if (m < 1) return false;
    AjouterGroupe(-kInfini, points.GetX(0));
    // The second point does not become an edge, since the group for k = 1 starts at the last edge,
    // the first point. Points 1, 2, 4, 8 give the edges 1, 4, 8 between the open ends.
    for (int k = 1; k + 1 < m; ++k) AjouterGroupe(points.GetX(k), points.GetX(k + 1));
    AjouterGroupe(points.GetX(m - 1), kInfini);
    RemiseAZero();
    return true;
}

bool VHistogramme::InitialisationGroupesDataSetLin(double xmin, double xmax,
                                                   const CDataSet& donnees, int n) {
    Vider();
    CDataSet points(donnees);
    const int m = points.Dimension();
    if (m < 2 || !std::isfinite(xmin) || !std::isfinite(xmax) || !(xmax > xmin)) return false;
    const double premier = points.GetX(0), dernier = points.GetX(m - 1);
    AjouterGroupe(-kInfini, xmin);
    int debut;
    // The relative margin keeps a rounding difference between xmin and the first point from being
    // split into n tiny groups.
    if (xmin < premier - xmin / 1e10) {
        AjouterGroupesLin(xmin, premier, n);
        debut = 0;
    } else {
        debut = points.GetRangSuperieur(xmin);
    }
    int fin = m - 2;
    if (xmax <= dernier) {
        const int rang = points.GetRangInferieur(xmax);
        // Without a lower rank, the last pair is still used when xmax is the last point; otherwise
        // -1 leaves the loop below without a pair.
        fin = rang >= 0 ? rang : (xmax == dernier ? m - 2 : -1);
    }
    if (debut >= 0)
        for (int k = debut; k <= fin && k + 1 < m; ++k)
            AjouterGroupe(points.GetX(k), points.GetX(k + 1));
    // Beyond the last point the range is filled evenly. Points 1, 2, 4, 8 over 0 to 12 with n = 2
    // give 0, 0.5, 1, 2, 4, 8, 10, 12.
    if (xmax > dernier) AjouterGroupesLin(dernier, xmax, n);
    AjouterGroupe(xmax, kInfini);
    RemiseAZero();
    return true;
}

bool VHistogramme::InitialisationGroupesDataSetLog(double xmin, double xmax,
                                                   const CDataSet& donnees, int n) {
    Vider();
    CDataSet points(donnees);
    const int m = points.Dimension();
    if (m < 2 || !std::isfinite(xmin) || !std::isfinite(xmax) || !(xmin > 0.0) || !(xmax > xmin))
        return false;
    const double premier = points.GetX(0), dernier = points.GetX(m - 1);
    // Margin relative to xmin, used at both ends so that a range that meets the points within
    // rounding gets no sliver groups.
    const double eps = xmin / 1e9;
    AjouterGroupe(kZeroLog, xmin);
    int debut;
    if (xmin + eps < premier) {
        // The first point is above xmin here, hence positive, as the logarithmic step requires.
        AjouterGroupesLog(xmin, premier, n);
        debut = 0;
    } else {
        debut = xmin == premier ? 0 : points.GetRangSuperieur(xmin);
    }
    const int fin = dernier > xmax ? points.GetRangInferieur(xmax) : m - 2;
    if (debut >= 0)
        for (int k = debut; k <= fin && k + 1 < m; ++k)
            AjouterGroupe(points.GetX(k), points.GetX(k + 1));
    if (xmax > dernier + eps) AjouterGroupesLog(dernier, xmax, n);
    AjouterGroupe(xmax, kInfini);
    RemiseAZero();
    return true;
}

bool VHistogramme::InitialisationGroupesEnergie(const CDataSet& energies, double emax) {
    Vider();
    const int m = energies.Dimension();
    if (m == 0 || !(emax > 0.0)) return false;
    // Step in natural logarithm of one twentieth of a decade, about 0.115.
    const double d = std::log(10.0) / kGroupesParDecade;
    // Kept when no point exceeds 1 keV: the loop over pairs then does nothing and the layout
    // starts at the last point.
    int debut = m - 1;
    if (energies.GetX(0) > kEnergieBasse) {
        const double x0 = energies.GetX(0);
        AjouterGroupesLog(kEnergieBasse, x0, GroupesEntre(kEnergieBasse, x0));
        debut = 0;
    } else {
        // The last point at or below 1 keV that a point above it follows.
        for (int i = 0; i + 1 < m; ++i)
            if (energies.GetX(i + 1) > kEnergieBasse) {
                debut = i;
                break;
            }
    }
    for (int k = debut; k + 1 < m; ++k) {
        const double a = energies.GetX(k), b = energies.GetX(k + 1);
        if (!(b > a)) continue;  // a repeated energy (an absorption edge) makes no group
        if (a > 0.0) {
            const double la = std::log(a), lb = std::log(b);
            // Steps restart at every point, so each distinct point is an edge and the last group
            // before it may be narrower. From 0.002 to 1 there are 53 inner steps, then the group
            // closing at 1.
            for (int j = 1; la + j * d < lb && j < NOMBRE_GROUPES_MAX; ++j) {
                AjouterGroupe(a, std::exp(la + j * d));
                // Once a pair reaches this limit, the layout ends after its first group and is not
                // extended to emax.
                if (b >= kEnergieFinLayout) {
                    RemiseAZero();
                    return true;
                }
            }
        }
        AjouterGroupe(a, b);
        if (b >= kEnergieFinLayout) {
            RemiseAZero();
            return true;
        }
    }
    const double b = energies.GetX(m - 1);
    // emax only extends the layout past the last point. GroupesEntre takes log10 of b, so a last
    // point at or below 0 asks for one group instead.
    if (b < emax) AjouterGroupesLog(b, emax, b > 0.0 ? GroupesEntre(b, emax) : 1);
    RemiseAZero();
    return true;
}

void VHistogramme::EcrireHistogramme(CFichAsc& fichier) const {
    Ecrire(fichier, Format("# %7s %14s %14s %14s \n", "Gr", "x1", "x2", " y"));
    // Rows are numbered from 1, while the group indexes of the class start at 0.
    for (int i = 0; i < Dimension(); ++i)
        Ecrire(fichier,
               Format("  %7d %14.5e %14.5e %14.5e\n", i + 1, GetXMin(i), GetXMax(i), GetData(i)));
    // The width 39 is that of the group and edge columns (9 + 15 + 15), so the sum falls under the
    // values.
    Ecrire(fichier, Format("%39s %14.5e\n", "- Sum = ", Somme()));
    Ecrire(fichier, "#\n");
}

namespace {

void EnTetes(CFichAsc& fichier, bool erreurs, bool espaceFinal, const std::string& nomX,
             const std::string& uniteX, const std::string& nomY, const std::string& uniteY) {
    if (erreurs) {
        Ecrire(fichier, Format("# %7s %14s %14s %14s %10s\n", "Gr", nomX.c_str(), nomX.c_str(),
                               nomY.c_str(), "Error"));
        Ecrire(fichier, Format("# %7s %14s %14s %14s %10s\n", "#", uniteX.c_str(), uniteX.c_str(),
                               uniteY.c_str(), "%"));
    } else {
        const char* format = espaceFinal ? "# %7s %14s %14s %14s \n" : "# %7s %14s %14s %14s\n";
        Ecrire(fichier, Format(format, "Gr", nomX.c_str(), nomX.c_str(), nomY.c_str()));
        Ecrire(fichier, Format(format, "#", uniteX.c_str(), uniteX.c_str(), uniteY.c_str()));
    }
}

// A row: group, edges, value with its format, then the error column when kept.
std::string Ligne(int g, double bas, double haut, double valeur, bool entier, double erreur) {
    std::string ligne = Format(entier ? "  %7d %14.5e %14.5e %14.0f" : "  %7d %14.5e %14.5e %14.5e",
                               g, bas, haut, valeur);
    // A negative error means the class keeps none, and the column is left out.
    if (erreur >= 0.0) ligne += Format(" %9.2f%%", erreur);
    return ligne + "\n";
}

}  // namespace

void VHistogramme::EcrireHistogramme(CFichAsc& fichier, const std::string& nomX,
                                     const std::string& uniteX, const std::string& nomY,
                                     const std::string& uniteY, double facteur) const {
    const bool nombre = NomNombre(nomY);
    EnTetes(fichier, AvecErreurs(), true, nomX, uniteX, nomY, uniteY);
    for (int i = 0; i < Dimension(); ++i)
        Ecrire(fichier,
               Ligne(i + 1, GetXMin(i), GetXMax(i), GetData(i) * facteur, nombre, ErreurGroupe(i)));
    // Only counts get a sum line; for other quantities the table ends after the rows.
    if (nombre)
        Ecrire(fichier, Format("%39s %14.0f %s\n", "- Sum = ", Somme() * facteur, uniteY.c_str()));
    Ecrire(fichier, "#\n");
}

void VHistogramme::EcrireHistogrammeParUnite(CFichAsc& fichier, const std::string& nomX,
                                             const std::string& uniteX, const std::string& nomY,
                                             const std::string& uniteY, double facteur) const {
    const bool nombre = NomNombre(nomY);
    EnTetes(fichier, AvecErreurs(), true, nomX, uniteX, nomY, uniteY);
    for (int i = 0; i < Dimension(); ++i) {
        double valeur = GetData(i) * facteur;
        // Counts stay as they are; other quantities are divided by the width: content 5, factor 2,
        // group 1 to 3 gives 10 / 2 = 5.
        if (!nombre) {
            const double largeur = GetXMax(i) - GetXMin(i);
            valeur = largeur > 0.0 ? valeur / largeur : 0.0;  // never divide by a zero width
        }
        Ecrire(fichier, Ligne(i + 1, GetXMin(i), GetXMax(i), valeur, nombre, ErreurGroupe(i)));
    }
    if (nombre && AvecErreurs())
        Ecrire(fichier, Format("%39s %14.0f %s\n", "- Sum = ", Somme() * facteur, uniteY.c_str()));
    Ecrire(fichier, "#\n");
}

void VHistogramme::EcrireHistogrammeIntegre(CFichAsc& fichier, const std::string& nomX,
                                            const std::string& uniteX, const std::string& nomY,
                                            const std::string& uniteY, double facteur) const {
    double somme = 0.0;
    // Four empty labels select a bare table with no heading and no error column, even in a class
    // that keeps errors.
    if (nomX.empty() && uniteX.empty() && nomY.empty() && uniteY.empty()) {
        for (int i = 0; i < Dimension(); ++i) {
            const double valeur = GetData(i) * facteur * (GetXMax(i) - GetXMin(i));
            somme += valeur;
            Ecrire(fichier,
                   Format("%7d %14.5e %14.5e %16.3e\n", i + 1, GetXMin(i), GetXMax(i), valeur));
        }
        Ecrire(fichier, Format("- Sum = %.3e 100.\n", somme));
        return;
    }
    EnTetes(fichier, AvecErreurs(), false, nomX, uniteX, nomY, uniteY);
    for (int i = 0; i < Dimension(); ++i) {
        // The content is taken as a value per unit of x: content 5, factor 2, width 2 gives 20.
        const double valeur = GetData(i) * facteur * (GetXMax(i) - GetXMin(i));
        somme += valeur;
        Ecrire(fichier, Ligne(i + 1, GetXMin(i), GetXMax(i), valeur, false, ErreurGroupe(i)));
    }
    Ecrire(fichier, Format(AvecErreurs() ? "%39s %16.3e %s\n" : "%39s %14.5e %s\n",
                           "- Sum = ", somme, uniteY.c_str()));
    Ecrire(fichier, "#\n");
}
