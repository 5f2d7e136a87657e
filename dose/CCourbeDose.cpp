// Dose-depth curve and the readers of its five file formats.
//
// Column files (300, 301) are read line by line after normalisation: tabs and line ends become
// blanks, a decimal comma a point, runs of blanks one blank, no blank at either end. A line
// that is empty or starts with '!', '#', '%' or 'c' is a comment; a line whose first word is not
// a number is a title and is skipped; a line that starts with a number must give a readable
// dose, or the file is refused.
//
// Line files (302 to 304) are lists of numbers written a fixed count per line; each list is a
// block. A block ends at an empty line, at a line holding a word that is not a number, or at a
// line whose count of numbers differs from the line before (that line's numbers included).
// Lines whose first word is not a number are titles. A file with no block end at all is split
// into two halves: thicknesses, then doses. Thickness multipliers sit in the text lines as the
// first of four words quoted between apostrophes, before the first '/'.
#include "dose/CCourbeDose.h"

#include "foundation/CChaine.h"
#include "foundation/CFichAsc.h"
#include "mc_physics/tables/RechercheGrille.h"
#include "mc_base/FluxEnergie.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr int kLongueurLigne = 1024;    // line buffer of the readers, end byte included
constexpr double kEpaisseurMin = 1e-6;  // mm, floor of a thickness before the curve
constexpr double kCoincidence = 1e-6;   // mm, two points at one thickness
constexpr double kMilsEnMm = 0.0254;
constexpr double kGrayEnRad = 100.0;

// Strings of the language library.
constexpr unsigned kPasKarvi = 34898;
constexpr unsigned kDoseIllisible = 61300;
constexpr unsigned kCourbeInutilisable = 61301;
constexpr unsigned kBlocsIncomplets = 61302;
constexpr unsigned kTypeInconnu = 61303;
constexpr unsigned kMultiplicateursManquants = 61304;
constexpr unsigned kDoseNonPositive = 61305;
constexpr unsigned kDoseMontante = 61306;
constexpr unsigned kPointsNonEstimes = 61307;
constexpr unsigned kDoublons = 61308;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The library's text with "%s" replaced by the file name and "%d" by a number.
void Signaler(unsigned numero, const std::string& nomFichier, long nombre = 0) {
    std::string texte = Texte(numero);
    TexteRemplacer(texte, "%d", std::to_string(nombre));
    TexteRemplacer(texte, "%s", nomFichier);
    BoiteMessage(texte, MB_OK, MB_ICONEXCLAMATION);
}

// A leading byte-order mark dropped, tabs and line ends to blanks, commas to points, blank runs collapsed, ends trimmed.
std::string Normaliser(std::string ligne) {
    if (ligne.compare(0, 3, "\xEF\xBB\xBF") == 0)
        ligne.erase(0, 3);  // byte-order mark of a file saved as UTF-8
    for (char& c : ligne) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
        else if (c == ',') c = '.';
    }
    SupprimerBlanc(ligne, ' ');
    return ligne;
}

// A word of a line file: only "0123456789.-+eE", and the whole word a finite number.
bool LireMotNumerique(const std::string& mot, double& valeur) {
    return EstNumerique(mot) && LireDouble(mot, valeur);
}

// A comment "# <thickness> not estimated ...": the thickness, in the file's unit.
bool LireNonEstimee(const std::string& ligne, double& epaisseur) {
    if (ligne.empty() || ligne[0] != '#') return false;
    const std::vector<std::string> mots = DecouperEnMots(ligne.substr(1), " ");
    if (mots.size() < 3 || mots[1] != "not" || mots[2].compare(0, 9, "estimated") != 0)
        return false;
    double t = 0.0;
    if (!LireMotNumerique(mots[0], t) || !(t >= 0.0)) return false;
    epaisseur = t;
    return true;
}

bool EstCommentaire(const std::string& ligne, const char* marques) {
    return ligne.empty() || std::string(marques).find(ligne[0]) != std::string::npos;
}

bool Contient(const std::string& ligne, const char* mot) {
    return ligne.find(mot) != std::string::npos;
}

// The leading numeric part of a word, as the C runtime's atof reads it; false when the word
// has none or it is not a finite number (a title word, "nan", "inf").
bool LireDebutNombre(const std::string& mot, double& valeur) {
    const char* debut = mot.c_str();
    char* fin = nullptr;
    const double v = TexteEnDouble(debut, &fin);
    if (fin == debut || !std::isfinite(v)) return false;
    valeur = v;
    return true;
}

// Dose block of a curve kind in a line-format group: 3 solid sphere, 2 shell, 1 double slab.
int BlocDose(int typeCourbe) {
    switch (typeCourbe) {
        case CCourbeDose::SPHERE_PLEINE: return 3;
        case CCourbeDose::SPHERE_CREUSE: return 2;
        case CCourbeDose::DOUBLE_PLAQUE: return 1;
        default: return -1;
    }
}

bool ValeursPositives(const std::vector<double>& valeurs) {
    return std::all_of(valeurs.begin(), valeurs.end(),
                       [](double v) { return std::isfinite(v) && v >= 0.0; });
}

std::vector<double> Multiplier(std::vector<double> valeurs, double facteur) {
    for (double& v : valeurs) v *= facteur;
    return valeurs;
}

}  // namespace

CCourbeDose::CCourbeDose()
    : facteurEpaisseur_(kFacteurEpaisseur),
      uniteEpaisseur_(UNITE_G_CM2_AL),
      uniteDose_(UNITE_RAD) {}

CCourbeDose::CCourbeDose(const CCourbeDose& autre)
    : epaisseurs_(autre.epaisseurs_),
      doses_(autre.doses_),
      nonEstimees_(autre.nonEstimees_),
      facteurEpaisseur_(kFacteurEpaisseur),
      uniteEpaisseur_(UNITE_G_CM2_AL),
      uniteDose_(UNITE_RAD) {}

CCourbeDose& CCourbeDose::operator=(const CCourbeDose& autre) {
    epaisseurs_ = autre.epaisseurs_;
    doses_ = autre.doses_;
    nonEstimees_ = autre.nonEstimees_;
    uniteEpaisseur_ = UNITE_G_CM2_AL;
    uniteDose_ = UNITE_RAD;
    return *this;
}

CCourbeDose::~CCourbeDose() = default;

void CCourbeDose::Reinitialiser() {
    epaisseurs_.clear();
    doses_.clear();
    nonEstimees_.clear();
    uniteEpaisseur_ = UNITE_G_CM2_AL;
    uniteDose_ = UNITE_RAD;
}

double CCourbeDose::InterpolerLogLin(double x1, double x2, double y1, double y2, double x) {
    return InterpolerLinLog(x1, x2, y1, y2, x, true);
}

double CCourbeDose::GetDose(double t, bool& horsCourbe, int& nbHorsCourbe) const {
    const std::vector<double>& T = epaisseurs_;
    const std::vector<double>& D = doses_;
    const std::size_t n = T.size();
    if (n == 0) return 0.0;
    auto hors = [&](double dose) {
        horsCourbe = true;
        ++nbHorsCourbe;
        return dose;
    };
    if (n == 1) return hors(D[0]);
    // An end interval extrapolates only when it falls with both doses above zero; otherwise
    // the end dose holds.
    const auto tombe = [](double d1, double d2) { return d1 > 0.0 && d2 > 0.0 && d2 <= d1; };
    if (t <= T[0])
        return hors(tombe(D[0], D[1])
                        ? InterpolerLogLin(T[0], T[1], D[0], D[1], std::max(t, kEpaisseurMin))
                        : D[0]);
    if (t >= T[n - 1])
        return hors(tombe(D[n - 2], D[n - 1])
                        ? InterpolerLogLin(T[n - 2], T[n - 1], D[n - 2], D[n - 1], t)
                        : D[n - 1]);
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (T[i] <= t && t < T[i + 1]) return DoseIntervalle(T[i], T[i + 1], D[i], D[i + 1], t);
    return hors(kNaN);
}

double CCourbeDose::DoseIntervalle(double t1, double t2, double d1, double d2, double t) {
    if (d1 > 0.0 && d2 > 0.0) return InterpolerLogLin(t1, t2, d1, d2, t);
    // A floor in logarithms would climb from a small dose towards it: linear never passes an end.
    if (t2 == t1) return d1;
    return d1 + (d2 - d1) * (t - t1) / (t2 - t1);
}

double CCourbeDose::GetEpaisseur(double d) const {
    const std::vector<double>& T = epaisseurs_;
    const std::vector<double>& D = doses_;
    const std::size_t n = T.size();
    if (d == 0.0 || n == 0) return 0.0;
    if (n == 1) return T[0];
    if (d > D[0]) return InterpolerLogLin(D[0], D[1], T[0], T[1], d);
    if (d <= D[n - 1]) return InterpolerLogLin(D[n - 2], D[n - 1], T[n - 2], T[n - 1], d);
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (D[i] >= d && d > D[i + 1]) return InterpolerLogLin(D[i], D[i + 1], T[i], T[i + 1], d);
    return kNaN;
}

bool CCourbeDose::AjouterCourbe(const std::vector<double>& E, const std::vector<double>& P) {
    if (E.size() != P.size()) return false;
    if (epaisseurs_.empty()) {
        epaisseurs_ = E;
        doses_ = P;
        return true;
    }
    const std::vector<double>& T = epaisseurs_;
    const std::vector<double>& D = doses_;
    const int n = static_cast<int>(T.size());
    CCourbeDose partielle;
    partielle.epaisseurs_ = E;
    partielle.doses_ = P;
    partielle.Trier();
    std::vector<double> T2 = T, D2 = D;
    std::vector<bool> sommee(n, false);  // points of this curve that a partial point met
    for (std::size_t i = 0; i < E.size(); ++i) {
        const int b = n == 1 ? 0 : ChercherIntervalleGrille(T, E[i], GRILLE_BISSECTION);
        if (std::fabs(E[i] - T[b]) < kCoincidence) {
            D2[b] += P[i];
            sommee[b] = true;
        } else if (b + 1 < n && std::fabs(E[i] - T[b + 1]) < kCoincidence) {
            D2[b + 1] += P[i];
            sommee[b + 1] = true;
        } else {
            T2.push_back(E[i]);
            double ici = D[0];
            if (n > 1) {
                bool h = false;
                int nb = 0;
                ici = GetDose(E[i], h, nb);
            }
            D2.push_back(ici + P[i]);
        }
    }
    // This curve's own thicknesses take the partial curve's dose there too, so that the sum
    // holds at every point when the two grids differ.
    bool hors = false;
    int nbHors = 0;
    for (int j = 0; j < n; ++j)
        if (!sommee[j]) D2[j] += partielle.GetDose(T[j], hors, nbHors);
    epaisseurs_ = std::move(T2);
    doses_ = std::move(D2);
    Trier();
    return true;
}

void CCourbeDose::Trier() {
    const std::size_t n = std::min(epaisseurs_.size(), doses_.size());
    std::vector<std::pair<double, double>> points(n);
    for (std::size_t i = 0; i < n; ++i) points[i] = {epaisseurs_[i], doses_[i]};
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < n; ++i) {
        epaisseurs_[i] = points[i].first;
        doses_[i] = points[i].second;
    }
}

bool CCourbeDose::EstValide() const {
    if (epaisseurs_.size() < 2 || epaisseurs_.size() != doses_.size()) return false;
    if (!ValeursPositives(epaisseurs_) || !ValeursPositives(doses_)) return false;
    return std::is_sorted(epaisseurs_.begin(), epaisseurs_.end());
}

std::string CCourbeDose::FusionnerDoublons() {
    std::string noms;
    std::vector<double> t, d;
    for (std::size_t i = 0; i < epaisseurs_.size();) {
        std::size_t j = i + 1;
        double somme = doses_[i];
        bool differentes = false;
        while (j < epaisseurs_.size() && epaisseurs_[j] - epaisseurs_[i] < kCoincidence) {
            differentes |= doses_[j] != doses_[i];
            somme += doses_[j];
            ++j;
        }
        t.push_back(epaisseurs_[i]);
        d.push_back(somme / static_cast<double>(j - i));
        if (differentes) {
            noms += Format("\n  %g mm :", epaisseurs_[i]);
            for (std::size_t k = i; k < j; ++k) noms += Format(" %g", doses_[k]);
            noms += Format(" rad -> %g rad", d.back());
        }
        i = j;
    }
    epaisseurs_ = std::move(t);
    doses_ = std::move(d);
    return noms;
}

bool CCourbeDose::PointRefuse(const std::string& nomFichier, bool montee,
                              std::string& texte) const {
    for (std::size_t i = 0; i < doses_.size(); ++i) {
        if (!montee && !(doses_[i] > 0.0)) {
            texte = Texte(kDoseNonPositive);
        } else if (montee && i > 0 && doses_[i] > doses_[i - 1]) {
            texte = Texte(kDoseMontante);
            TexteRemplacer(texte, "%p", Format("%g mm, %g rad", epaisseurs_[i - 1], doses_[i - 1]));
        } else {
            continue;
        }
        TexteRemplacer(texte, "%d", std::to_string(i + 1));
        TexteRemplacer(texte, "%t", Format("%g mm, %g rad", epaisseurs_[i], doses_[i]));
        TexteRemplacer(texte, "%s", nomFichier);  // last: a file name may hold a '%'
        return true;
    }
    return false;
}

bool CCourbeDose::Conclure(const std::string& nomFichier) {
    Trier();
    std::sort(nonEstimees_.begin(), nonEstimees_.end());
    // A dose not above zero, then (two doses at one thickness taken as their mean) a dose above
    // a thinner point's, is named with its point.
    const bool finies =
        std::all_of(doses_.begin(), doses_.end(), [](double v) { return std::isfinite(v); });
    if (epaisseurs_.size() >= 2 && epaisseurs_.size() == doses_.size() && finies &&
        ValeursPositives(epaisseurs_)) {
        std::string refus, doublons;
        bool refuse = PointRefuse(nomFichier, false, refus);
        if (!refuse) {
            doublons = FusionnerDoublons();
            refuse = PointRefuse(nomFichier, true, refus);
        }
        if (refuse) {
            BoiteMessage(refus, MB_OK, MB_ICONEXCLAMATION);
            return false;
        }
        if (!doublons.empty()) {
            std::string texte = Texte(kDoublons);
            TexteRemplacer(texte, "%s", nomFichier);
            BoiteMessage(texte + doublons, MB_OK, MB_ICONEXCLAMATION);
        }
    }
    if (!EstValide()) {
        Signaler(kCourbeInutilisable, nomFichier);
        return false;
    }
    if (!nonEstimees_.empty()) {
        std::string liste;
        for (double t : nonEstimees_) liste += Format("%s%g", liste.empty() ? "" : ", ", t);
        std::string texte = Texte(kPointsNonEstimes);
        TexteRemplacer(texte, "%t", liste);
        TexteRemplacer(texte, "%s", nomFichier);
        BoiteMessage(texte, MB_OK, MB_ICONINFORMATION);
    }
    return true;
}

double CCourbeDose::FacteurUniteEpaisseur(int unite) {
    switch (unite) {
        case UNITE_G_CM2_AL: return kFacteurEpaisseur;
        case UNITE_MILS_AL: return kMilsEnMm;
        default: return 1.0;
    }
}

double CCourbeDose::FacteurUniteDose(int unite) { return unite == UNITE_GRAY ? kGrayEnRad : 1.0; }

std::string CCourbeDose::NomFormat(int format) {
    switch (format) {
        case FORMAT_COMMUN: return "Common Format (Total dose)";
        case FORMAT_KARVI: return "KARVI Format (Total dose)";
        case FORMAT_LIGNE_TOTAL: return "Line Format (Total dose, one file)";
        case FORMAT_LIGNE_SEPARE: return "Line Format (Separated dose, one file)";
        case FORMAT_LIGNE_TROIS_FICHIERS: return "Line Format (Separated dose, three files)";
        default: return "";
    }
}

template <class Lecteur>
bool CCourbeDose::LireEnGardant(Lecteur lire) {
    std::vector<double> t = epaisseurs_, d = doses_, n = nonEstimees_;
    if (lire()) return true;
    epaisseurs_ = std::move(t);
    doses_ = std::move(d);
    nonEstimees_ = std::move(n);
    return false;
}

bool CCourbeDose::LireDeuxColonnes(const std::string& nomFichier) {
    return LireEnGardant([&] { return LireLignes(nomFichier, false); });
}

bool CCourbeDose::LireFormatKarvi(const std::string& nomFichier) {
    return LireEnGardant([&] { return LireLignes(nomFichier, true); });
}

bool CCourbeDose::LireTableau(const std::string& nomFichier, int typeCourbe) {
    if (!LireEnGardant([&] { return LireTableauTotal(nomFichier, typeCourbe); })) return false;
    uniteEpaisseur_ = UNITE_G_CM2_AL;  // line files give g/cm2 whatever was chosen
    return true;
}

bool CCourbeDose::LireTableauSepare(const std::string& nomFichier, int typeCourbe) {
    if (!LireEnGardant([&] { return LireTableauGroupes(nomFichier, typeCourbe); })) return false;
    uniteEpaisseur_ = UNITE_G_CM2_AL;
    return true;
}

bool CCourbeDose::LireLignes(const std::string& nomFichier, bool karvi) {
    CFichAsc fichier(nomFichier);
    if (!fichier.OuvrirLecture(true)) return false;
    // KARVI files name their unit; common files take the caller's unless they say mm.
    int unite = karvi ? static_cast<int>(UNITE_G_CM2_AL) : uniteEpaisseur_;
    const double facteurDose = FacteurUniteDose(uniteDose_);
    const int colonneDose = karvi ? 9 : 2;
    int lus = 0;
    long numero = 0;  // line of the file; a line longer than the buffer comes in pieces
    bool debutLigne = true;
    bool refus = false;
    std::string brute, mot;
    while (fichier.LireLigne(brute, kLongueurLigne) > 0) {
        const bool premierMorceau = debutLigne;
        if (debutLigne) ++numero;
        debutLigne = brute.back() == '\n';
        const std::string ligne = Normaliser(brute);
        if (karvi) {
            if (numero == 1) continue;
            if (numero == 2 && premierMorceau && !Contient(ligne, "KARVI")) {
                fichier.Fermer();
                BoiteMessage(Texte(kPasKarvi), MB_OK, MB_ICONEXCLAMATION);
                return false;
            }
            if (Contient(ligne, "g/cm\xB2_Al") || Contient(ligne, "g/cm\xC2\xB2_Al"))
                unite = UNITE_G_CM2_AL;
            else if (Contient(ligne, "mm"))  // "mm_Al" and "mm"
                unite = UNITE_MM;
            else if (Contient(ligne, "mils_Al")) unite = UNITE_MILS_AL;
        } else if (Contient(ligne, "millimeter") || Contient(ligne, "MILLIMETER") ||
                   Contient(ligne, "millim\xE8tre") || Contient(ligne, "millim\xC3\xA8tre") ||
                   Contient(ligne, "MILLIMETRE")) {
            unite = UNITE_MM;
        }
        if (lus > 0 && Contient(ligne, "INPUT")) break;
        double sansDose = 0.0;
        if (LireNonEstimee(ligne, sansDose)) {
            nonEstimees_.push_back(sansDose * FacteurUniteEpaisseur(unite));
            continue;
        }
        if (EstCommentaire(ligne, "!#%c")) continue;
        double t = 0.0, d = 0.0;
        ExtraireMot(ligne, ' ', 1, mot);
        if (!LireDebutNombre(mot, t)) continue;  // a title or a column header
        if (ExtraireMot(ligne, ' ', colonneDose, mot)) {
            if (!LireDebutNombre(mot, d)) {
                refus = true;
                break;
            }
        } else if (!karvi) {
            continue;  // a thickness alone gives no point
        }
        epaisseurs_.push_back(t * FacteurUniteEpaisseur(unite));
        doses_.push_back(d * facteurDose);
        ++lus;
    }
    fichier.Fermer();
    if (refus) {
        Signaler(kDoseIllisible, nomFichier, numero);
        return false;
    }
    if (lus < 2) {
        Signaler(kCourbeInutilisable, nomFichier);
        return false;
    }
    if (!Conclure(nomFichier)) return false;
    uniteEpaisseur_ =
        unite;  // what the thicknesses were read in: the file's unit when it names one
    return true;
}

CCourbeDose::Lecture CCourbeDose::LireBlocs(const std::string& nomFichier,
                                            std::vector<std::vector<double>>& blocs) {
    blocs.clear();
    if (!CSpectreEnergie::VerifierFichier(nomFichier, CSpectreEnergie::FORMAT_TABLEAU))
        return Lecture::Refusee;
    CFichAsc fichier(nomFichier);
    if (!fichier.OuvrirLecture(true)) return Lecture::Refusee;
    std::vector<double> bloc;
    int lignesBloc = 0, comptePrecedent = 0;
    bool lu = false;
    auto fermerBloc = [&]() {
        blocs.push_back(std::move(bloc));
        bloc.clear();
        lignesBloc = 0;
    };
    std::string ligne;
    while (fichier.LireLigne(ligne, kLongueurLigne) > 0) {
        const std::vector<std::string> mots = DecouperEnMots(Normaliser(ligne), " ");
        if (mots.empty()) {
            if (lu && !bloc.empty()) fermerBloc();
            continue;
        }
        double v = 0.0;
        if (!LireMotNumerique(mots[0], v)) continue;  // a title
        int compte = 0;
        bool coupee = false;
        for (const std::string& mot : mots) {
            if (!LireMotNumerique(mot, v)) {
                coupee = true;
                break;
            }
            bloc.push_back(v);
            ++compte;
        }
        lu = true;
        if (coupee || (lignesBloc > 0 && compte != comptePrecedent)) {
            fermerBloc();
        } else {
            comptePrecedent = compte;
            ++lignesBloc;
        }
    }
    fichier.Fermer();
    if (!lu) return Lecture::Vide;
    if (blocs.empty()) {
        const std::size_t moitie = bloc.size() / 2;
        blocs.emplace_back(bloc.begin(), bloc.begin() + moitie);
        blocs.emplace_back(bloc.begin() + moitie, bloc.begin() + 2 * moitie);
    }
    return Lecture::Lue;
}

bool CCourbeDose::LireColonnes(const std::string& nomFichier,
                               std::vector<std::vector<double>>& blocs) {
    return LireBlocs(nomFichier, blocs) == Lecture::Lue;
}

bool CCourbeDose::LireMultiplicateurs(const std::string& nomFichier,
                                      std::vector<double>& multiplicateurs) {
    CFichAsc fichier(nomFichier);
    if (!fichier.OuvrirLecture(true)) return false;
    int aSauter = 0;  // lines holding '/' still to pass after a multiplier
    std::string brute;
    while (fichier.LireLigne(brute, kLongueurLigne) > 0) {
        const std::string ligne = Normaliser(brute);
        if (EstCommentaire(ligne, "#%c")) continue;
        if (aSauter > 0) {
            if (Contient(ligne, "/")) --aSauter;
            continue;
        }
        const std::vector<std::string> avantBarre = DecouperEnMots(ligne, "/");
        if (avantBarre.empty()) continue;
        const std::vector<std::string> cites = DecouperEnMots(avantBarre[0], "'");
        if (cites.size() < 2) continue;
        const std::vector<std::string> mots = DecouperEnMots(cites[1], " ");
        double m = 0.0;
        // A multiplier that is not a positive number would fold every thickness onto 0.
        if (mots.size() != 4 || !LireDebutNombre(mots[0], m) || !(m > 0.0)) continue;
        multiplicateurs.push_back(m);
        aSauter = 4;
    }
    fichier.Fermer();
    return true;
}

int CCourbeDose::OuvrirTableau(const std::string& nomFichier, int typeCourbe,
                               std::vector<std::vector<double>>& blocs, std::size_t blocsMin) {
    epaisseurs_.clear();
    doses_.clear();
    nonEstimees_.clear();
    const int indice = BlocDose(typeCourbe);
    if (indice < 0) {
        Signaler(kTypeInconnu, nomFichier, typeCourbe);
        return -1;
    }
    const Lecture lecture = LireBlocs(nomFichier, blocs);
    if (lecture == Lecture::Refusee) return -1;
    if (lecture == Lecture::Vide || blocs.size() < std::max<std::size_t>(blocsMin, indice + 1)) {
        Signaler(kBlocsIncomplets, nomFichier);
        return -1;
    }
    return indice;
}

bool CCourbeDose::LireTableauTotal(const std::string& nomFichier, int typeCourbe) {
    std::vector<std::vector<double>> blocs;
    const int indice = OuvrirTableau(nomFichier, typeCourbe, blocs, 2);
    if (indice < 0) return false;
    if (blocs[0].size() < 2 || blocs[0].size() != blocs[indice].size()) {
        Signaler(kBlocsIncomplets, nomFichier);
        return false;
    }
    std::vector<double> multiplicateurs;
    LireMultiplicateurs(nomFichier, multiplicateurs);
    const double m = multiplicateurs.empty() ? 1.0 : multiplicateurs[0];
    epaisseurs_ = Multiplier(blocs[0], m * facteurEpaisseur_);
    doses_ = blocs[indice];
    return Conclure(nomFichier);
}

bool CCourbeDose::LireTableauGroupes(const std::string& nomFichier, int typeCourbe) {
    std::vector<std::vector<double>> blocs;
    const int decalage = OuvrirTableau(nomFichier, typeCourbe, blocs, 12);
    if (decalage < 0) return false;
    std::vector<double> multiplicateurs;
    if (!LireMultiplicateurs(nomFichier, multiplicateurs) || multiplicateurs.empty()) {
        multiplicateurs.assign(3, 1.0);
    } else if (multiplicateurs.size() < 3) {
        Signaler(kMultiplicateursManquants, nomFichier);
        return false;
    }
    const std::size_t longueur = blocs.size() == 15 ? 5 : 4;
    for (std::size_t g = 0; g < 3; ++g) {
        const std::vector<double>& t = blocs[g * longueur];
        const std::vector<double>& d = blocs[g * longueur + decalage];
        if (t.size() != d.size()) {
            Signaler(kBlocsIncomplets, nomFichier);
            return false;
        }
        // A negative partial dose would hide inside the sum.
        if (!ValeursPositives(t) || !ValeursPositives(d)) {
            Signaler(kCourbeInutilisable, nomFichier);
            return false;
        }
    }
    for (std::size_t g = 0; g < 3; ++g) {
        std::vector<double> t =
            Multiplier(blocs[g * longueur], multiplicateurs[g] * facteurEpaisseur_);
        const std::vector<double>& d = blocs[g * longueur + decalage];
        if (g == 0) {
            epaisseurs_ = std::move(t);
            doses_ = d;
            Trier();
        } else {
            AjouterCourbe(t, d);
        }
    }
    return Conclure(nomFichier);
}
