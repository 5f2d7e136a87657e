/*
 * Reads a spectrum of flux against energy from a text file, brings it to MeV and cm², and prepares
 * the tables drawn from it. LireFichier picks the reader for the current format; the reader checks
 * the file, fills brute_ and hands over to PostTraitement. From there the order matters: the
 * energy bounds come from brute_, the refined grid groupes_ needs the bounds, and the total, the
 * cumulative table and the integrals per step need the grid. ValeurFlux interpolates in brute_
 * directly, not in the grid.
 */
#include "mc_base/FluxEnergie.h"

#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int kLongueurLigne = 1024;  // line buffer of the readers, end byte included
// Fluxes below the floor of their format are raised to it in PostTraitement, in the file's own
// unit, so that their logarithm exists.
constexpr double kPlancherDeuxColonnes = 1e-30;
constexpr double kPlancherTableau = 1e-10;
// Absolute, and applied before the conversion to MeV: in a file in GeV it merges energies less
// than 1 keV apart, in a file in MeV less than 1 eV.
constexpr double kToleranceDoublon = 1e-6;  // same energy, same flux (format 300)

// Strings of the language library.
constexpr unsigned kQuestionTableau = 34127;
constexpr unsigned kQuestionDeuxColonnes = 34128;
constexpr unsigned kListesInegales = 61200;

// A numeric word as the C runtime's atof reads it; "" reads 0.
double ValeurMot(const std::string& mot) { return TexteEnDouble(mot.c_str(), nullptr); }

// Words of a table line: tab, line ends and NUL are blanks, a decimal comma is a point.
std::vector<std::string> MotsLigneTableau(std::string ligne) {
    // A comma therefore cannot separate two values: "1,5 2" gives the words 1.5 and 2.
    for (char& c : ligne) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '\0') c = ' ';
        else if (c == ',') c = '.';
    }
    return DecouperEnMots(ligne, " ");
}

// Waits for the user's answer, so a check that calls it can hold up the reading of a file.
bool DemanderOuiNon(unsigned texte) {
    return BoiteMessage(Texte(texte), MB_YESNO, MB_ICONEXCLAMATION) == IDYES;
}

// Points of [debut, fin] split into n steps, from index premier to dernier inclusive, on the
// decimal logarithms when logarithmique; the ends are taken exactly.
void AjouterPoints(CDataSet& groupes, const CDataSet& brute, double debut, double fin, int n,
                   int premier, int dernier, bool logarithmique, int interpolation) {
    // From 1 to 100 with n = 2 on the logarithms, l0 is 0 and h is 1, which gives 1, 10 and 100.
    // Both ends must be positive in that case.
    const double l0 = logarithmique ? std::log10(debut) : debut;
    const double h = ((logarithmique ? std::log10(fin) : fin) - l0) / n;
    for (int i = premier; i <= dernier; ++i) {
        double x;
        // 10 to the power log10(x) may differ from x in the last bits; CalculerIntegrales compares
        // the first grid energy with energieMin_ by equality and relies on the exact end.
        if (i == 0) x = debut;
        else if (i == n) x = fin;
        else x = logarithmique ? std::pow(10.0, l0 + i * h) : l0 + i * h;
        groupes.InsererValeurs(x, brute.Y(x, interpolation));
    }
}

}  // namespace

CSpectreEnergie::CSpectreEnergie() { RemiseAZero(); }

CSpectreEnergie::~CSpectreEnergie() = default;

// Reading a file empties brute_ but leaves the format, units and scale factor alone, so these are
// set after this call and before LireFichier.
void CSpectreEnergie::RemiseAZero() {
    particule_ = 0;
    brute_.Vider();
    groupes_.Vider();
    cumulee_.Vider();
    integralesGroupes_.Vider();
    formatFichier_ = FORMAT_DEUX_COLONNES;
    typeSpectre_ = SPECTRE_DIFFERENTIEL;
    uniteEnergie_ = UNITE_MEV;
    uniteFlux_ = UNITE_FLUX_CM2_MEV;
    facteurEchelle_ = 1.0;
    energieMin_ = energieMax_ = 0.0;
    fluxMin_ = fluxMax_ = 0.0;
    total_ = 0.0;
}

// Multiplier from the coded unit to MeV: 10 keV becomes 10 x 1e-3 = 0.01 MeV. An unlisted code
// counts as MeV.
double CSpectreEnergie::FacteurUniteEnergie(int code) {
    switch (code) {
        case UNITE_EV: return 1e-6;
        case UNITE_KEV: return 1e-3;
        case UNITE_MEV: return 1.0;
        case UNITE_GEV: return 1000.0;
        default: return 1.0;
    }
}

// Multiplier to per cm² per MeV, or to per cm² for the integral codes. The energy part is the
// inverse of the one for energies, since the unit divides: 5 per m² per keV is 5 x 1e-4 x 1000 =
// 0.5 per cm² per MeV.
double CSpectreEnergie::FacteurUniteFlux(int code) {
    switch (code) {
        case 0: return 1e-4;         // per m², integral
        case 1: return 1e-4 * 1e6;   // per m² per eV
        case 2: return 1e-4 * 1000;  // per m² per keV
        case 3: return 1e-4;         // per m² per MeV
        case 4: return 1e-4 * 1e-3;  // per m² per GeV
        case 5: return 1.0;          // per cm², integral
        case 6: return 1e6;          // per cm² per eV
        case 7: return 1000.0;       // per cm² per keV
        case 8: return 1.0;          // per cm² per MeV
        case 9: return 1e-3;         // per cm² per GeV
        default: return 1.0;
    }
}

// Must agree with the table of FacteurUniteFlux: a code marked integral there and missing here
// would skip the differentiation.
bool CSpectreEnergie::UniteFluxIntegrale(int code) { return code == 0 || code == 5; }

void CSpectreEnergie::TrierCroissant() {
    if (brute_.Dimension() >= 2) brute_.TrierCroissant();
}

void CSpectreEnergie::MettreAJourBornesEnergie() {
    if (brute_.Dimension() == 0) {
        energieMin_ = energieMax_ = 0.0;
        return;
    }
    energieMin_ = brute_.GetXmin();
    energieMax_ = brute_.GetXmax();
}

void CSpectreEnergie::MettreAJourBornesFlux() {
    if (brute_.Dimension() == 0) {
        fluxMin_ = fluxMax_ = 0.0;
        return;
    }
    fluxMin_ = brute_.GetYmin();
    fluxMax_ = brute_.GetYmax();
}

// Rebuilds what depends on brute_ after it has changed; mode is the number of steps into which
// each raw interval is cut.
void CSpectreEnergie::Initialisation(int mode) {
    TrierCroissant();
    MettreAJourBornesEnergie();
    MettreAJourBornesFlux();
    Reechantillonner(mode);
    CalculerIntegrales();
}

void CSpectreEnergie::Reechantillonner(int mode) {
    if (brute_.Dimension() < 2) return;
    // The plain copy is the fallback: Subdiviser returns before emptying groupes_ when n is below
    // 2, when the bounds are equal, or when a bound on the logarithmic scale is not positive.
    groupes_ = brute_;
    // This choice concerns how the flux is interpolated; the spacing of the energies is
    // logarithmic in both cases.
    const int interpolation = brute_.TestPourLogarithme() ? CDataSet::INTERPOLATION_LOGARITHMIQUE
                                                          : CDataSet::INTERPOLATION_LINEAIRE;
    Subdiviser(energieMin_, energieMax_, mode, ESPACEMENT_LOGARITHMIQUE, interpolation);
}

// Cuts each raw interval inside [a, b] into n steps and keeps the raw energies as grid points.
// With raw energies 1, 10, 100, the bounds 1 and 100 and n = 2, the grid is 1, 3.16, 10, 31.6,
// 100. brute_ must be in ascending order for the binary searches.
void CSpectreEnergie::Subdiviser(double a, double b, int n, int espacement, int interpolation) {
    if (n < 2 || a == b) return;
    if (a > b) std::swap(a, b);
    const bool logarithmique = espacement == ESPACEMENT_LOGARITHMIQUE;
    if (logarithmique && (a <= 0.0 || b <= 0.0)) return;
    groupes_.Vider();
    const int m = brute_.Dimension();
    if (m == 0) return;
    const std::vector<double>& X = brute_.GetTabX();
    const auto debutX = X.begin(), finX = X.begin() + m;
    // s is the first raw point that ends a piece begun at a, t the last raw point not above b. For
    // raw energies 1, 10, 100 with a = 2 and b = 50, both are 1: the pieces are 2 to 10 and 10 to
    // 50.
    int s, t;
    if (a <= X[0]) s = 0;
    else if (a >= X[m - 1]) return;
    else s = static_cast<int>(std::upper_bound(debutX, finX, a) - debutX);
    if (b >= X[m - 1]) t = m - 1;
    else if (b <= X[0]) return;
    else t = static_cast<int>(std::upper_bound(debutX, finX, b) - debutX) - 1;

    // With raw energies 1 and 10, a = 2 and b = 5 give s = 1 and t = 0.
    if (s > t) {
        // a and b inside one raw interval: that piece alone.
        AjouterPoints(groupes_, brute_, a, b, n, 0, n, logarithmique, interpolation);
        return;
    }
    // The piece stops at n - 1 because the next one starts with X[s]; taking both would put that
    // energy in the grid twice.
    if (a != X[s])
        AjouterPoints(groupes_, brute_, a, X[s], n, 0, n - 1, logarithmique, interpolation);
    for (int k = s; k < t; ++k)
        if (X[k + 1] != X[k])
            AjouterPoints(groupes_, brute_, X[k], X[k + 1], n, 0, n - 1, logarithmique,
                          interpolation);
    // Closes the grid at b: the raw flux is taken as it is when b is a raw energy, otherwise a
    // last piece runs up to b with both its ends.
    if (X[t] == b) groupes_.InsererValeurs(b, brute_.GetY(t));
    else AjouterPoints(groupes_, brute_, X[t], b, n, 0, n, logarithmique, interpolation);
}

void CSpectreEnergie::CalculerIntegrales() {
    constexpr int loi = CDataSet::INTERPOLATION_LOGARITHMIQUE;
    total_ = groupes_.IntegraleEntreDeuxBornes(energieMin_, energieMax_, loi);
    cumulee_.Vider();
    integralesGroupes_.Vider();
    const int g = groupes_.Dimension();
    // The one-pass sum starts at the first grid point, so it equals the integral from energieMin_
    // only when the two coincide and the energies ascend. Otherwise each integral is computed on
    // its own.
    if (g > 0 && groupes_.GetX(0) == energieMin_ &&
        groupes_.GetOrdre() == CDataSet::ORDRE_CROISSANT) {
        // Groups from the lowest energy upwards: the integral up to point j is Simpson's sum
        // of the pairs of steps before it, a last odd step by the trapezium, as the integral
        // between two bounds gives it, in one pass.
        const double* x = groupes_.GetTabX().data();
        const double* y = groupes_.GetTabY().data();
        double paires = 0.0;
        for (int j = 0; j < g && x[j] <= energieMax_; ++j) {
            double integrale = 0.0;
            // Only an even j adds to paires. At j = 3 the result is the pair 0-2 plus a trapezium
            // over 2-3; at j = 4 that trapezium is dropped and Simpson's rule over 2-4 joins the
            // running sum.
            if (j > 0 && j % 2 == 0)
                integrale = paires += IntegraleSimpsonTableaux(x + j - 2, y + j - 2, 3);
            else if (j > 0) integrale = paires + IntegraleSimpsonTableaux(x + j - 1, y + j - 1, 2);
            cumulee_.InsererValeurs(x[j], integrale);
        }
    } else {
        for (int i = 0; i < g; ++i) {
            const double e = groupes_.GetX(i);
            if (e >= energieMin_ && e <= energieMax_)
                cumulee_.InsererValeurs(e, groupes_.IntegraleEntreDeuxBornes(energieMin_, e, loi));
        }
    }
    // The integral of a step is filed under its lower energy, so g grid points give g - 1 entries.
    for (int i = 0; i + 1 < g; ++i)
        integralesGroupes_.InsererValeurs(
            groupes_.GetX(i),
            groupes_.IntegraleEntreDeuxBornes(groupes_.GetX(i), groupes_.GetX(i + 1), loi));
}

bool CSpectreEnergie::LireFichier(const std::string& nomFichier) {
    if (formatFichier_ == FORMAT_DEUX_COLONNES)
        return LireFormatDeuxColonnes(nomFichier, uniteEnergie_, uniteFlux_);
    if (formatFichier_ == FORMAT_TABLEAU)
        return LireFormatTableau(nomFichier, uniteEnergie_, uniteFlux_);
    return false;
}

// The check opens and closes the file through a reader of its own before this one opens it. brute_
// is emptied only after both succeed, so a refusal at this stage keeps the previous table.
bool CSpectreEnergie::OuvrirFichierVerifie(CFichAsc& fichier, int format) {
    if (!VerifierFichier(fichier.Nom(), format) || !fichier.OuvrirLecture(true)) return false;
    brute_.Vider();
    return true;
}

bool CSpectreEnergie::LireFormatDeuxColonnes(const std::string& nomFichier, int uniteEnergie,
                                             int uniteFlux) {
    CFichAsc fichier(nomFichier);
    if (!OuvrirFichierVerifie(fichier, FORMAT_DEUX_COLONNES)) return false;
    std::string ligne, mot1, mot2;
    std::map<double, int> lues;  // energy read -> its index in brute_
    while (fichier.LireLigne(ligne, kLongueurLigne) > 0) {
        RemplacerCaractere(ligne, '\t', ' ');
        SupprimerBlanc(ligne, ' ');
        if (ligne.size() <= 3) continue;
        // A heading that starts with none of these marks goes on to the number test below and
        // makes the whole file refused.
        const char c = ligne[0];
        if (c == 'c' || c == '!' || c == '#' || c == '%' || c == '\n' || c == '\r' || c == '\0')
            continue;
        ExtraireMot(ligne, ' ', 1, mot1);
        ExtraireMot(ligne, ' ', 2, mot2);
        const double e = ValeurMot(mot1);
        const double f = ValeurMot(mot2);
        // The comparisons are written as negations so that NaN is refused as well. A zero flux is
        // accepted and raised to the floor later, whereas a zero energy has no place on the
        // logarithmic grid.
        bool refuse = !EstNumerique(mot1) || !EstNumerique(mot2) || !(e > 0.0) || !(f >= 0.0) ||
                      !std::isfinite(e) || !std::isfinite(f);
        // A point within the tolerance of an earlier energy repeats it (the earliest such
        // point answers); the energies read are kept sorted, so the search is logarithmic.
        bool doublon = false;
        if (!refuse) {
            int premier = -1;
            // The window is twice the tolerance so that rounding of its ends loses no candidate;
            // the strict test on the difference decides.
            for (auto it = lues.lower_bound(e - 2 * kToleranceDoublon);
                 it != lues.end() && it->first < e + 2 * kToleranceDoublon; ++it)
                if (std::fabs(it->first - e) < kToleranceDoublon &&
                    (premier < 0 || it->second < premier))
                    premier = it->second;
            if (premier >= 0) {
                doublon = true;
                // A repeated energy with the same flux is dropped, with another flux it
                // contradicts the first: "1.0 5" twice is read once, "1.0 5" followed by "1.0 6"
                // refuses the file.
                refuse = std::fabs(brute_.GetY(premier) - f) > kToleranceDoublon;
            }
        }
        if (refuse) {
            brute_.Vider();
            fichier.Fermer();
            return false;
        }
        if (!doublon) {
            // The index is taken before the insertion, when the dimension is still the position
            // the new point will get.
            lues.emplace(e, brute_.Dimension());
            brute_.InsererValeurs(e, f);
        }
    }
    fichier.Fermer();
    const int n = brute_.Dimension();
    if (n == 0) return false;
    const double facteur = FacteurUniteEnergie(uniteEnergie);
    // The conversion waits for the end of the reading because the keys of lues and the tolerance
    // are in the file's unit.
    for (int i = 0; i < n; ++i) brute_.SetX(i, brute_.GetX(i) * facteur);
    return PostTraitement(kPlancherDeuxColonnes, uniteFlux);
}

// Reads a list of all the energies followed by a list of all the fluxes, spread over rows of
// several columns. The values go into one array, and the number of blocks found on the way tells
// where to cut it.
bool CSpectreEnergie::LireFormatTableau(const std::string& nomFichier, int uniteEnergie,
                                        int uniteFlux) {
    CFichAsc fichier(nomFichier);
    if (!OuvrirFichierVerifie(fichier, FORMAT_TABLEAU)) return false;
    std::vector<double> valeurs;
    int colonnesPrecedentes = 0, blocs = 0, depuisChangement = 0;
    std::string ligne;
    while (fichier.LireLigne(ligne, kLongueurLigne) > 0) {
        ligne.erase(std::remove_if(ligne.begin(), ligne.end(),
                                   [](char c) { return c == '\n' || c == '\r'; }),
                    ligne.end());
        const std::vector<std::string> mots = MotsLigneTableau(ligne);
        if (mots.empty()) {
            if (!valeurs.empty() && depuisChangement > 0) ++blocs;
            continue;
        }
        // Text before the first value is a heading and is passed over; text after the values ends
        // the reading.
        if (!EstNumerique(mots[0])) {
            if (valeurs.empty()) continue;
            break;
        }
        int colonnes = 0;
        bool cassee = false;
        for (const std::string& mot : mots) {
            if (!EstNumerique(mot)) {
                cassee = true;
                break;
            }
            valeurs.push_back(ValeurMot(mot));
            ++colonnes;
        }
        depuisChangement += colonnes;
        // A row of another width ends a block. Energies on rows of 3 and 2 values, then fluxes on
        // rows of 3 and 2, give two blocks and 10 values, hence 5 points. Clearing
        // depuisChangement keeps a blank line right after the short row from counting the same end
        // again.
        if (cassee || (colonnesPrecedentes > 0 && colonnesPrecedentes != colonnes)) {
            ++blocs;
            colonnesPrecedentes = 0;
            depuisChangement = 0;
        } else {
            colonnesPrecedentes = colonnes;
        }
    }
    fichier.Fermer();

    // No break was met, as with full rows that follow one another; the array is then halved into
    // energies and fluxes.
    if (blocs == 0) blocs = 2;
    const std::size_t n = valeurs.size();
    if (n == 0 || n % blocs == 1) return false;
    if (blocs == 1) {
        // One block: the values do not tell where the energies end.
        BoiteMessage(Texte(kListesInegales) + "\n" + nomFichier, MB_OK, MB_ICONEXCLAMATION);
        return false;
    }
    const std::size_t longueur = n / blocs;
    if (longueur == 0) return false;
    // Only the first two blocks are used, so a non-finite value in a later one does not matter.
    for (std::size_t i = 0; i < 2 * longueur; ++i)
        if (!std::isfinite(valeurs[i])) return false;
    const double facteur = FacteurUniteEnergie(uniteEnergie);
    brute_.Reserver(static_cast<int>(longueur));
    for (std::size_t i = 0; i < longueur; ++i)
        brute_.InsererValeurs(valeurs[i] * facteur, valeurs[longueur + i]);
    return PostTraitement(kPlancherTableau, uniteFlux);
}

// Common end of both readers: expects brute_ in MeV with fluxes still in the file's unit, and
// leaves the bounds, the grid and the integrals up to date.
bool CSpectreEnergie::PostTraitement(double plancherFlux, int uniteFlux) {
    typeSpectre_ = UniteFluxIntegrale(uniteFlux) ? SPECTRE_INTEGRAL : SPECTRE_DIFFERENTIEL;
    const double facteur = FacteurUniteFlux(uniteFlux);
    const int n = brute_.Dimension();
    // The floor comes before the differentiation, which works on the logarithm of the flux.
    for (int i = 0; i < n; ++i) brute_.SetY(i, std::max(brute_.GetY(i), plancherFlux) * facteur);
    if (typeSpectre_ == SPECTRE_INTEGRAL) DifferentierTableBrute();
    for (int i = 0; i < brute_.Dimension(); ++i) brute_.SetY(i, brute_.GetY(i) * facteurEchelle_);
    TrierCroissant();
    MettreAJourBornesEnergie();
    MettreAJourBornesFlux();
    // Two steps per raw interval make each raw interval one Simpson pair in CalculerIntegrales: 5
    // distinct energies give 9 grid points and 4 pairs.
    Reechantillonner(2);
    CalculerIntegrales();
    // The floor has already lifted the file's own negative values, so one found here comes from
    // the differentiation or the scale factor. The tables stay filled when this answers false.
    for (int i = 0; i < brute_.Dimension(); ++i)
        if (brute_.GetY(i) < 0.0) return false;
    return true;
}

bool CSpectreEnergie::DifferentierTableBrute() {
    if (brute_.Dimension() < 2) return false;
    // The slope of ln F is taken between neighbours in energy: order first, and a repeated
    // energy would give a zero step.
    brute_.TrierCroissant();
    brute_.SupprimerDoublons();
    return brute_.Differentier();
}

// Changes the table as it checks it: brute_ is sorted, loses its repeated energies and is
// differentiated, so this is not a test to repeat at will.
bool CSpectreEnergie::Verifier() { return DifferentierTableBrute(); }

// Judges from the count of leading numbers per row whether the file looks like the chosen format,
// and lets the user decide when it does not. A file without data passes here and is refused by its
// reader.
bool CSpectreEnergie::VerifierFichier(const std::string& nomFichier, int format) {
    CFichAsc fichier(nomFichier);
    if (!fichier.OuvrirLecture(true)) return false;
    int lignesDonnees = 0, somme = 0, comptePrecedent = 0;
    bool incoherent = false;
    std::string ligne;
    while (fichier.LireLigne(ligne, kLongueurLigne) > 0) {
        const std::vector<std::string> mots = MotsLigneTableau(ligne);
        int compte = 0;
        if (!mots.empty() && EstNumerique(mots[0])) {
            ++lignesDonnees;
            while (compte < static_cast<int>(mots.size()) && EstNumerique(mots[compte])) ++compte;
            somme += compte;
        } else if (somme > 0) {
            break;  // text after the data
        }
        // The previous count stays 0 through the heading, so the first data row is never taken for
        // a change of width.
        if (format == FORMAT_DEUX_COLONNES && comptePrecedent != 0 && comptePrecedent != compte) {
            incoherent = true;
            break;
        }
        comptePrecedent = compte;
    }
    fichier.Fermer();
    // The mean tells the layouts apart: plain two-column rows give 2.0, a table with five values
    // per row gives 5.0. Two data rows alone are also doubtful for two columns, as they may be one
    // row of energies above one row of fluxes.
    const double moyenne = lignesDonnees > 0 ? static_cast<double>(somme) / lignesDonnees : 0.0;
    if (format == FORMAT_DEUX_COLONNES && (incoherent || lignesDonnees == 2 || moyenne > 3.0))
        return DemanderOuiNon(kQuestionDeuxColonnes);
    if (format == FORMAT_TABLEAU && moyenne < 3.0 && lignesDonnees > 2)
        return DemanderOuiNon(kQuestionTableau);
    return true;
}

// horsTable is only ever set to true here, so the caller clears it first. With two points or more,
// an energy equal to the first or last one also sets it.
double CSpectreEnergie::ValeurFlux(double energie, bool* horsTable) const {
    const int m = brute_.Dimension();
    if (m == 0) return 0.0;
    const std::vector<double>& X = brute_.GetTabX();
    const std::vector<double>& Y = brute_.GetTabY();
    auto positif = [](double v) { return v > 0.0 ? v : 0.0; };  // NaN and negatives give 0
    if (m == 1) {
        if (horsTable && energie != X[0]) *horsTable = true;
        return positif(Y[0]);
    }
    // Below the table the line through the first two points is prolonged, with the energy held at
    // 1e-8 or more; above it the last two points serve in the same way.
    if (energie <= X[0]) {
        if (horsTable) *horsTable = true;
        return positif(InterpolerLinLog(X[0], X[1], Y[0], Y[1], std::max(energie, 1e-8), true));
    }
    if (energie >= X[m - 1]) {
        if (horsTable) *horsTable = true;
        return positif(InterpolerLinLog(X[m - 2], X[m - 1], Y[m - 2], Y[m - 1], energie, true));
    }
    int i = -1;
    if (brute_.GetOrdre() == CDataSet::ORDRE_CROISSANT) {
        // The last point not above the energy starts the interval: for energies 1, 2, 5 and a
        // request at 2, the interval is 2 to 5. Repeated energies are stepped over, so its width
        // is not zero.
        i = static_cast<int>(std::upper_bound(X.begin(), X.begin() + m, energie) - X.begin()) - 1;
    } else {
        for (int k = 0; k + 1 < m && i < 0; ++k)
            if (X[k] <= energie && energie < X[k + 1]) i = k;
    }
    if (i < 0 || i + 1 >= m) return 0.0;
    return positif(InterpolerLinLog(X[i], X[i + 1], Y[i], Y[i + 1], energie, true));
}

// Linear in x, and in ln y when logarithmique: between (1, 100) and (3, 1), x = 2 gives 10,
// against 50.5 on the linear law. A negative y gives NaN on the logarithmic law, which ValeurFlux
// turns into 0.
double InterpolerLinLog(double x1, double x2, double y1, double y2, double x, bool logarithmique) {
    if (x == x1) return y1;
    if (x == x2) return y2;
    if (x1 == x2) return y1;
    if (y1 == 0.0 && y2 == 0.0) return 0.0;
    // A single zero is replaced so that its logarithm exists: halfway between y = 1 and y = 0 the
    // logarithmic law gives 1e-5.
    constexpr double zero = 1e-10;
    if (x1 == 0.0) x1 = zero;
    if (x2 == 0.0) x2 = zero;
    if (y1 == 0.0) y1 = zero;
    if (y2 == 0.0) y2 = zero;
    // Tested again because the replacement can make the abscissas equal, as with 0 and 1e-10, and
    // the slope would divide by zero.
    if (x1 == x2) return y1;
    if (logarithmique) {
        const double l1 = std::log(y1);
        return std::exp(l1 + (std::log(y2) - l1) / (x2 - x1) * (x - x1));
    }
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

// A run of separators counts as one and those at the ends are ignored, so no word is empty; a text
// of separators alone gives an empty list.
std::vector<std::string> DecouperEnMots(const std::string& texte, const std::string& separateurs) {
    std::vector<std::string> mots;
    std::size_t debut = texte.find_first_not_of(separateurs);
    while (debut != std::string::npos) {
        const std::size_t fin = texte.find_first_of(separateurs, debut);
        mots.push_back(
            texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut));
        debut = fin == std::string::npos ? fin : texte.find_first_not_of(separateurs, fin);
    }
    return mots;
}
