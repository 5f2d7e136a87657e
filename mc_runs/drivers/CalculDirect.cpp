/*
 * Checks, converts and describes the settings of a direct calculation, and sets up its particle
 * source from them. ValiderReglages repairs stored settings in place and returns the numbers of
 * the texts to show, whereas ValiderSource checks a source entry and returns the number of one
 * text, or 0. ValiderSource also sets the type flags that TypeSourceCalcul and DecrireSource read,
 * so it has to run before them and before DefinirSourceCalculDirect. The functions keep no state
 * between calls: results go back through return values and reference arguments. The remaining
 * helpers deal with energy lists, paths, candidate volumes, units and cut sliders.
 */
#include "mc_runs/drivers/CalculDirect.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <omp.h>
#include <unistd.h>

#include "mc_base/CMCFluxDefinition.h"
#include "mc_runs/sources/CSource.h"
#include "mc_base/FluxEnergie.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/MessagesComposant.h"
#include "platform/LectureSure.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

// Texts of the language library.
constexpr unsigned kFluxNonDefini = 34165, kFluxFichier = 34164, kFichier = 34058;
constexpr unsigned kEnergieUnique = 34120, kBande = 34121, kEnergie = 34160, kEnergieMin = 34161,
                   kEnergieMax = 34162, kFlux = 34163;
constexpr unsigned kDisque = 34098, kDefinitionFlux = 34099, kPositionRayon = 34100,
                   kElementModele = 34101, kSurfaceSphere = 34338, kRayon = 34014, kNom = 34032,
                   kMode = 36060, kDirection = 36061;
constexpr unsigned kNoteThreads = 82521, kNoteTypeCoupure = 82522, kNoteCoupures = 82523,
                   kNoteResultats = 82524, kNoteComptes = 82525, kNoteDuree = 82526,
                   kNoteSource = 82527;

constexpr double kMeVParJoule = 1.0 / 1.602176634e-13;
// Smallest direction component and smallest radius that ValiderSource accepts.
constexpr double kEpsilon = 1e-15;

// isfinite is false for NaN as well as for both infinities, so one bad coordinate is enough to
// refuse the point.
bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool Fini(const Vecteur& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Both separators are looked for, so a path stored with backslashes is cut too: "a\b/c.dat" gives
// "c.dat". A path ending in a separator gives an empty name.
std::string NomSansDossier(const std::string& chemin) {
    const size_t p = chemin.find_last_of("/\\");
    return p == std::string::npos ? chemin : chemin.substr(p + 1);
}

}  // namespace

// The number of per-thread generators comes first when it is known; the processor count stands in
// for it only when it is not positive.
int NombreMaxThreads() {
    const int n = GetNombreGenerateursThreads();
    if (n > 0) return n;
    return std::max(1, omp_get_num_procs());
}

// Each group of settings is checked apart and adds at most one note, so an empty result means that
// no group was replaced. Defaults are taken from a freshly built ReglagesCalculDirect.
std::vector<unsigned> ValiderReglages(ReglagesCalculDirect& r, int maxThreads) {
    const ReglagesCalculDirect d;
    std::vector<unsigned> notes;
    // A thread count out of range, even 0 or a negative one, becomes the maximum and not 1.
    if (r.nombreThreads < 1 || r.nombreThreads > maxThreads) {
        r.nombreThreads = maxThreads;
        notes.push_back(kNoteThreads);
    }
    // Histories, batches and stop mode are replaced together: one bad value resets all three, so a
    // default is not mixed with a stored count.
    if (r.totalHistoires < 1 || r.nombreLots < 1 || (r.modeArret != 0 && r.modeArret != 1)) {
        r.totalHistoires = d.totalHistoires;
        r.nombreLots = d.nombreLots;
        r.modeArret = d.modeArret;
        notes.push_back(kNoteComptes);
    }
    if (!std::isfinite(r.dureeMinutes) || r.dureeMinutes <= 0.0) {
        r.dureeMinutes = d.dureeMinutes;
        notes.push_back(kNoteDuree);
    }
    // An unknown cut type takes its cut values down with it. With a known type, one cut that is
    // not finite or not positive resets the whole set of cuts while the type is kept.
    if (r.typeCoupure != 1 && r.typeCoupure != 2) {
        r.typeCoupure = d.typeCoupure;
        r.coupures = d.coupures;
        notes.push_back(kNoteTypeCoupure);
    } else if (std::any_of(r.coupures.begin(), r.coupures.end(),
                           [](double c) { return !std::isfinite(c) || c <= 0.0; })) {
        r.coupures = d.coupures;
        notes.push_back(kNoteCoupures);
    }
    SourceCalculDirect& s = r.source;
    if (!Fini(s.position) || !Fini(s.direction) || !std::isfinite(s.diametre) ||
        !std::isfinite(s.taille2) || !std::isfinite(s.angle) || s.type < 0 || s.type > 3 ||
        s.mode < -1 || s.mode > 2) {
        // The component pointer is put aside before the reset and put back after it, so the
        // selected component outlives a bad number in the other fields.
        CComposant* composant = s.composant;
        s = SourceCalculDirect();
        s.composant = composant;
        notes.push_back(kNoteSource);
    }
    // A folder cannot serve as the results file, so the name is emptied. The stored path goes
    // through CheminPortable first, for its backslashes.
    if (!r.fichierResultats.empty() && DossierExiste(CheminPortable(r.fichierResultats))) {
        r.fichierResultats.clear();
        notes.push_back(kNoteResultats);
    }
    // Traces and lists force a single thread without a note. This stays after the thread check,
    // which could otherwise set the count back to the maximum.
    if (r.traces || r.listes) r.nombreThreads = 1;
    return notes;
}

// Reads a plain integer first, so large counts keep all their digits, then a decimal or exponent
// form: "1e6" gives 1000000, "1.5" is refused. valeur is left untouched on failure.
bool LireCompteSaisi(const std::string& texte, int64_t& valeur) {
    long long n = 0;
    if (LireEntier64(texte, n)) {
        valeur = n;
        return true;
    }
    double v = 0.0;
    // The limit is 2^63, which a double holds exactly: the lower bound is allowed and the upper
    // one is not, since casting 2^63 to int64_t would overflow. NaN fails the comparison with its
    // floor, and infinities fail the bounds.
    if (!LireDouble(texte, v) || v != std::floor(v) || v < -9.2233720368547758e18 ||
        v >= 9.2233720368547758e18)
        return false;
    valeur = static_cast<int64_t>(v);
    return true;
}

std::string FormaterCompte(int64_t n) { return Format("%lld", static_cast<long long>(n)); }

// Tells whether T histories in B batches suit N threads, either as they are or after a small rise
// of both. As they are, B must be a multiple of N and T a multiple of B.
bool ThreadsCompatibles(int64_t T, int64_t B, int N) {
    if (T < 1 || B < 1 || N < 1) return false;
    if (B % N == 0 && T % B == 0 && B >= N) return true;
    const auto pourcent = [](int64_t a, int64_t b) {
        return static_cast<double>(a) / static_cast<double>(b) * 100.0;
    };
    // First multiple of N strictly above T; when T is already a multiple, this is T + N. With T =
    // 1000, B = 10, N = 4, t0 is 1004 and b0 is 12. 1004 divides by neither 12 nor 16, but 1008 =
    // 84 x 12, so the answer is true.
    const int64_t t0 = T + N - T % N;
    // The rise of T must stay under 15 per cent. T = 20 with N = 8 already gives 24, or 120 per
    // cent, and is refused when the counts do not fit as they are.
    if (pourcent(t0, T) >= 115.0) return false;
    const int64_t b0 = B + N - B % N;
    for (int64_t t = t0; pourcent(t, T) < 115.0; t += N) {
        for (int64_t b = b0;; b += N) {
            if (t % b == 0) return true;
            // The limit is tested after the division, so the first b at or above 150 per cent of B
            // is still tried. At least one batch count is thus tested for each t, even when N is
            // much larger than B.
            if (pourcent(b, B) >= 150.0) break;
        }
    }
    return false;
}

// One energy per line. The list is emptied first, so a refused file leaves it empty, and a file
// without a single readable energy also answers false. illisibles is filled once the file has been
// read, even if the answer is then false.
bool LireListeEnergies(const std::string& chemin, std::vector<double>& energies,
                       LignesIllisibles* illisibles) {
    energies.clear();
    LignesIllisibles comptees;
    // Read whole through the guard: a folder, a device or a pipe is refused before a byte is read.
    std::string contenu, erreur;
    if (!LireFichierSur(chemin, contenu, erreur)) return false;
    std::istringstream f(contenu);
    std::string ligne;
    // Lines are numbered from 1 and blank ones count too, so the numbers match those of a text
    // editor. Blank lines are not reported as unreadable.
    for (int64_t numero = 1; std::getline(f, ligne); ++numero) {
        const std::string texte = TexteSupprimerEspaces(ligne);
        double e = 0.0;
        if (LireDouble(texte, e)) energies.push_back(e);
        else if (texte.find_first_not_of(" \t\r") != std::string::npos) {
            ++comptees.nombre;
            // The total goes on growing, but only the first kPremieres line numbers are kept,
            // which bounds the length of the warning.
            if (comptees.premieres.size() < LignesIllisibles::kPremieres)
                comptees.premieres.push_back(numero);
        }
    }
    if (illisibles) *illisibles = comptees;
    return !energies.empty();
}

std::string AvertissementListeEnergies(const std::string& chemin,
                                       const LignesIllisibles& illisibles) {
    if (illisibles.nombre == 0) return std::string();
    std::string lignes;
    for (const int64_t n : illisibles.premieres)
        lignes += (lignes.empty() ? "" : ", ") + std::to_string(n);
    // The dots show that more lines were unreadable than the numbers listed.
    if (illisibles.nombre > static_cast<int64_t>(illisibles.premieres.size())) lignes += ", ...";
    return RemplirTexte(Texte(34176), {chemin, std::to_string(illisibles.nombre), lignes});
}

// Turns a list of energies into sorted, distinct bin bounds between 0.001 and 1000. For example
// {0.5, 2000, 0.0005, 0.5} becomes {0.001, 0.5, 1000}: outside values move to the nearest limit
// and the repeated 0.5 is merged.
std::vector<double> BornesEnergies(const std::vector<double>& energies) {
    std::vector<double> bornes;
    for (double e : energies) {
        if (e >= 0.001 && e <= 1000.0) {
            bornes.push_back(e);
            continue;
        }
        const double b = e < 0.001 ? 0.001 : 1000.0;
        // Skips a limit that repeats the previous bound; repeats further apart are merged after
        // the sort.
        if (bornes.empty() || bornes.back() != b) bornes.push_back(b);
    }
    // Sorted before merging, so that no bin of zero width is left.
    std::sort(bornes.begin(), bornes.end());
    // unique compares neighbours only, hence the sort before it. Bounds within 1e-10 of each other
    // count as one.
    bornes.erase(std::unique(bornes.begin(), bornes.end(),
                             [](double a, double b) { return std::fabs(a - b) <= 1e-10; }),
                 bornes.end());
    return bornes;
}

// Gives 21 points, both ends included, all with the same value F * exposition: the band is flat
// and only the spacing depends on the particle.
std::vector<std::pair<double, double>> PointsBande(int codeParticule, double E1, double E2,
                                                   double F, double exposition) {
    std::vector<std::pair<double, double>> points;
    const double valeur = F * exposition;
    // Ratio between neighbouring points for even spacing in logarithm, which needs E1 and E2 above
    // 0. From 0.01 to 1, r is about 1.259 and point 10 falls at 0.1; the linear spacing would put
    // it at 0.505.
    const double r = std::pow(10.0, (std::log10(E2) - std::log10(E1)) / 20.0);
    for (int k = 0; k <= 20; ++k) {
        const double e = codeParticule == 11 ? E1 * std::pow(r, k) : E1 + k * (E2 - E1) / 20.0;
        points.emplace_back(e, valeur);
    }
    return points;
}

// The order of the tests decides when several flags are set: a disc wins over a surface, and a
// surface with a mode over a volume. A surface with neither mode flag falls through to 101, like a
// source given by its flux.
int TypeSourceCalcul(const SourceCalculDirect& s) {
    using S = SourceCalculDirect;
    if (s.types[S::DISQUE]) return 102;
    if (s.types[S::SURFACE] && s.types[S::SURFACE_SPHERE]) return 104;
    if (s.types[S::SURFACE] && s.types[S::SURFACE_COMPOSANT]) return 105;
    if (s.types[S::VOLUME_COMPOSANT]) return 106;
    return 101;
}

void SpectreBande(CSpectreEnergie& spectre, int codeParticule, double E1, double E2, double F,
                  double dureeAnnees) {
    // Years to seconds, with 365.25 days to the year: 1 year gives 31557600 s.
    const double exposition = dureeAnnees * 365.25 * 86400.0;
    spectre.RemiseAZero();
    spectre.SetParticule(codeParticule);
    spectre.SetFacteurEchelle(exposition);
    for (const auto& p : PointsBande(codeParticule, E1, E2, F, exposition))
        spectre.GetTableBrute().InsererValeurs(p.first, p.second);
    spectre.Initialisation(2);
}

// Two ways to feed the source: a confirmed predefined flux of index 0 gives a single energy with a
// weight per history, anything else gives the spectrum. p is reset on each call, so the weighting
// of an earlier source does not linger. The answer is that of the source's own definition call.
bool DefinirSourceCalculDirect(CSource& source, const SourceCalculDirect& s,
                               const CMCFluxDefinition* flux, int64_t T, double dureeAnnees,
                               const CDPoint& centreModele, double rayonModele,
                               const CSpectreEnergie& spectre, PonderationSource& p) {
    source.Initialisation();
    p = PonderationSource();
    if (flux != nullptr && flux->confirme && flux->predefini && flux->indexPredefini == 0 &&
        T > 0) {
        // The weight shares the whole fluence among the T histories, hence the T > 0 condition. 1
        // year at a flux of 1e6 with T = 1e6 gives 3.15576e7 per history.
        p.pondere = true;
        p.energie = flux->energieMin;
        p.poidsHistoire =
            dureeAnnees * flux->facteurEchelle * 365.25 * 24.0 * 3600.0 / static_cast<double>(T);
    }
    // The calls below get a local copy, so p.poidsHistoire keeps the value computed above whatever
    // they do with theirs.
    double poids = p.poidsHistoire;
    switch (TypeSourceCalcul(s)) {
        case 102:
            return p.pondere ? source.DefinirSourceDisque(s.position, s.diametre, s.direction,
                                                          s.angle, p.energie, poids)
                             : source.DefinirSourceDisque(s.position, s.diametre, s.direction,
                                                          s.angle, spectre);
        // The sphere is given half the diameter, where the disc above is given the diameter
        // itself.
        case 104:
            return p.pondere
                       ? source.DefinirSourceSphereEmissive(s.diametre * 0.5, s.position, p.energie,
                                                            poids)
                       : source.DefinirSourceSphereEmissive(s.diametre * 0.5, s.position, spectre);
        case 105:
            return p.pondere ? source.DefinirSourceSurfacique(s.composant, p.energie, poids)
                             : source.DefinirSourceSurfacique(s.composant, spectre);
        case 106:
            return p.pondere ? source.DefinirSourceVolumique(s.composant, p.energie, poids)
                             : source.DefinirSourceVolumique(s.composant, spectre);
        default:
            // This sphere uses the model's centre and radius; the position and diameter of s play
            // no part.
            return p.pondere
                       ? source.DefinirSourceSphere(rayonModele, centreModele, p.energie, poids)
                       : source.DefinirSourceSphere(rayonModele, centreModele, spectre);
    }
}

// Returns the middle of the interval that carries the most energy, taking y[i] as constant from
// x[i] to x[i + 1]; the last y is not weighed. With x = {1, 2, 4} and y = {3, 1, 0} the weights
// are 4.5 and 6, so the answer is 3. Without points it is borneBasse, with a single one that
// point.
double EnergieRepresentative(const std::vector<double>& x, const std::vector<double>& y,
                             double borneBasse) {
    const size_t n = std::min(x.size(), y.size());
    if (n == 0) return borneBasse;
    if (n == 1) return x[0];
    size_t meilleur = 0;
    double maximum = -std::numeric_limits<double>::infinity();
    for (size_t i = 0; i + 1 < n; ++i) {
        const double poids = y[i] * (x[i + 1] - x[i]) * (x[i + 1] + x[i]) / 2.0;
        // The strict comparison keeps the first of equal intervals.
        if (poids > maximum) {
            maximum = poids;
            meilleur = i;
        }
    }
    if (maximum <= 0.0 &&
        std::all_of(y.begin(), y.begin() + static_cast<long>(n), [](double v) { return v == 0.0; }))
        meilleur = 0;
    return (x[meilleur] + x[meilleur + 1]) / 2.0;
}

// A flux that is absent, unconfirmed or without an origin reads as not defined. compact drops the
// padding of the labels to 20 columns and changes nothing else.
std::string DecrireFlux(const CMCFluxDefinition* flux, bool compact) {
    if (flux == nullptr || !flux->confirme || (!flux->predefini && !flux->depuisFichier))
        return Texte(kFluxNonDefini) + ".";
    const char* texte = compact ? "%s : %s\n" : "%-20s : %s\n";
    const char* mev = compact ? "%s : %.2e MeV\n" : "%-20s : %.2e MeV\n";
    if (flux->predefini) {
        std::string t;
        if (flux->indexPredefini == 1) {
            t += Format(texte, "Type", Texte(kBande).c_str());
            t += Format(mev, Texte(kEnergieMin).c_str(), flux->energieMin);
            t += Format(mev, Texte(kEnergieMax).c_str(), flux->energieMax);
            t += Format(compact ? "%s : %.2e /cm2/s/MeV\n" : "%-20s : %.2e /cm2/s/MeV\n",
                        Texte(kFlux).c_str(), flux->facteurEchelle);
        } else {
            // A single energy is held in energieMin, and its flux is shown per cm2 and second,
            // without the "per MeV" of a band.
            t += Format(texte, "Type", Texte(kEnergieUnique).c_str());
            t += Format(mev, Texte(kEnergie).c_str(), flux->energieMin);
            t += Format(compact ? "%s : %.2e /cm2/s\n" : "%-20s : %.2e /cm2/s\n",
                        Texte(kFlux).c_str(), flux->facteurEchelle);
        }
        return t;
    }
    return Format(compact ? "%s\n\n%s : %s\n" : "%s\n\n%-20s : %s\n", Texte(kFluxFichier).c_str(),
                  Texte(kFichier).c_str(), NomSansDossier(flux->nomFichier).c_str());
}

// Tests the type flags in the same order as TypeSourceCalcul, so the text describes the kind of
// source that will be built. The fixed "Type" labels are padded by hand to line up with the
// 20-column ones.
std::string DecrireSource(const SourceCalculDirect& s) {
    using S = SourceCalculDirect;
    const auto ligne = [](const std::string& etiquette, const std::string& valeur) {
        return Format("%-20s : %s\n", etiquette.c_str(), valeur.c_str());
    };
    std::string t;
    if (s.types[S::DISQUE]) {
        t += ligne("Type", Texte(kDisque));
        t += Format("%-20s : %.2e ; %.2e ; %.2e\n", "Position ", s.position.x, s.position.y,
                    s.position.z);
        t += ligne(Texte(kMode), Texte(kPositionRayon));
        t += Format("%-20s : %.2e mm\n", Texte(kRayon).c_str(), s.diametre / 2.0);
        t += Format("%-20s : %.2e ; %.2e ; %.2e\n", Texte(kDirection).c_str(), s.direction.x,
                    s.direction.y, s.direction.z);
        // The angle is shown only when the first direction flag is off.
        if (!s.directions[0]) t += Format("%-20s : %.2e °\n", "Angle", s.angle);
        return t;
    }
    if (s.types[S::SURFACE]) {
        t += "Type                 : Surface\n";
        if (s.types[S::SURFACE_SPHERE]) {
            t += ligne(Texte(kMode), Texte(kSurfaceSphere));
            t += Format("%-20s : %.2e mm; %.2e mm; %.2e mm\n", "Position", s.position.x,
                        s.position.y, s.position.z);
            t += Format("%-20s : %.2e mm\n", Texte(kRayon).c_str(), s.diametre / 2.0);
        } else if (s.types[S::SURFACE_COMPOSANT]) {
            t += ligne(Texte(kMode), Texte(kElementModele));
            t += ligne(Texte(kNom), s.composant ? s.composant->GetChemin(false) : std::string());
        }
        return t;
    }
    if (s.types[S::VOLUME_COMPOSANT]) {
        t += "Type                 : Volume\n";
        t += ligne(Texte(kMode), Texte(kElementModele));
        t += ligne(Texte(kNom), s.composant ? s.composant->GetChemin(false) : std::string());
        return t;
    }
    return Format("Type                 : %s\n", Texte(kDefinitionFlux).c_str());
}

// Dossier looks for '/' alone, so a stored path must pass through here before its folder is taken.
std::string CheminPortable(const std::string& chemin) {
    std::string c = chemin;
    std::replace(c.begin(), c.end(), '\\', '/');
    return c;
}

namespace {

// The folder part of a path ("" without a separator).
std::string Dossier(const std::string& chemin) {
    const size_t p = chemin.find_last_of('/');
    return p == std::string::npos ? std::string() : chemin.substr(0, p);
}

std::string DansDossierModele(const std::string& dossierModele, const std::string& nomFichier) {
    return dossierModele.empty() ? nomFichier : dossierModele + "/" + nomFichier;
}

}  // namespace

// Keeps the stored path if it names a file, not a folder, and its folder exists or none is given.
// Otherwise the stored name is dropped: with model folder "/m", model "sat" and default "res.txt",
// the result is "/m/sat_res.txt".
std::string CheminResultats(const std::string& stocke, const std::string& dossierModele,
                            const std::string& nomModele, const std::string& defaut) {
    const std::string c = CheminPortable(stocke);
    const std::string dossier = Dossier(c);
    if (!c.empty() && c.back() != '/' && !DossierExiste(c) &&
        (dossier.empty() || DossierExiste(dossier)))
        return c;
    if (dossierModele.empty()) return defaut;
    return dossierModele + "/" + nomModele + "_" + defaut;
}

// Unlike CheminResultats, a path whose folder is gone keeps its file name and moves to the model's
// folder: "D:\old\e.dat" becomes "/m/e.dat". Only an empty path takes a name built from the
// model's.
std::string CheminListeEnergies(const std::string& stocke, const std::string& dossierModele,
                                const std::string& nomModele) {
    const std::string c = CheminPortable(stocke);
    const std::string dossier = Dossier(c);
    if (!c.empty() && (dossier.empty() || DossierExiste(dossier))) return c;
    if (c.empty()) return DansDossierModele(dossierModele, nomModele + "_Spec.dat");
    return DansDossierModele(dossierModele, NomSansDossier(c));
}

// Tests permissions without creating or opening the file, so the answer holds for that moment
// only.
bool FichierResultatsEcrivable(const std::string& chemin) {
    if (chemin.empty() || chemin.back() == '/' || DossierExiste(chemin)) return false;
    std::string dossier = Dossier(chemin);
    if (dossier.empty()) dossier = ".";
    // Adding a file to a folder needs both write and search permission on it. Both are asked for
    // even when the file already exists.
    if (!DossierExiste(dossier) || access(dossier.c_str(), W_OK | X_OK) != 0) return false;
    if (access(chemin.c_str(), F_OK) != 0) return true;
    // Something already has this name: it must be a file according to FichierExiste, and writable.
    return FichierExiste(chemin) && access(chemin.c_str(), W_OK) == 0;
}

// The negated comparison refuses a NaN density as well as zero and negative ones. The child type
// is looked at only when there is exactly one child, and both ends of each type range are
// excluded.
bool EstVolumeCandidat(const CComposant* c) {
    if (c == nullptr || c->type != CComposant::Element || !(c->GetDensite() > 0.0)) return false;
    if (c->NbEnfants() == 1) {
        const int32_t t = c->GetEnfant(0)->type;
        if ((t >= 769 && t <= 771) || (t >= 1537 && t <= 1539)) return false;
    }
    return true;
}

// Climbs the parent links, starting with c itself, so a component counts as part of its own
// subtree. A null c or a null racine gives false.
bool DansSousArbre(const CComposant* c, const CComposant* racine) {
    for (; c != nullptr; c = c->parent)
        if (c == racine) return true;
    return false;
}

// Walks the tree in child order and appends, without emptying liste first. The descent stops at an
// element, candidate or not: its children are not visited.
void CollecterVolumesCandidats(std::vector<CComposant*>& liste, CComposant* noeud) {
    if (noeud == nullptr) return;
    if (noeud->type == CComposant::Element) {
        if (EstVolumeCandidat(noeud)) liste.push_back(noeud);
        return;
    }
    for (int i = 0; i < noeud->NbEnfants(); ++i)
        CollecterVolumesCandidats(liste, noeud->GetEnfant(i));
}

// Rebuilds the flags from type and mode, then checks the geometry. An early return leaves them
// partly set and the direction not normalised, so the source is ready for use only when 0 comes
// back.
unsigned ValiderSource(SaisieSource& s) {
    using S = SourceCalculDirect;
    SourceCalculDirect& src = s.source;
    src.types.fill(false);
    src.directions[2] = src.directions[3] = false;
    const bool estElement = src.composant != nullptr && src.composant->type == CComposant::Element;
    switch (src.type) {
        case 1:
            if (!estElement) return 36168;
            src.types[S::SURFACE] = true;
            break;
        case 2:
            if (!estElement) return 36168;
            src.types[S::VOLUME_COMPOSANT] = true;
            break;
        case 3:
            src.types[S::DEFINITION_FLUX] = true;
            // Set before the mode is tested below, so an old mode 1 or 2 cannot add a sphere or
            // component flag to this source.
            src.mode = -1;
            break;
        default:
            src.types[S::DISQUE] = true;
            // A disc needs at least one component of usable size. Negating the whole test also
            // refuses a direction made of NaN.
            if (!(std::fabs(src.direction.x) >= kEpsilon ||
                  std::fabs(src.direction.y) >= kEpsilon || std::fabs(src.direction.z) >= kEpsilon))
                return 34094;
            break;
    }
    if (src.mode == 1) {
        src.types[S::SURFACE_SPHERE] = true;
    } else if (src.mode == 2) {
        src.types[S::SURFACE_COMPOSANT] = true;
        if (src.composant == nullptr) return 36059;
    } else {
        src.types[S::MODE_POSITION] = true;
    }
    // A radius too small or NaN is replaced by the minimum and still reported, so the same entry
    // passes this test on the next call. Mode 2 takes its shape from a component and needs no
    // radius.
    if (src.mode != 2 && !(s.rayon >= kEpsilon)) {
        s.rayon = kEpsilon;
        src.diametre = 2.0 * kEpsilon;
        return 34095;
    }
    const double n =
        std::sqrt(src.direction.x * src.direction.x + src.direction.y * src.direction.y +
                  src.direction.z * src.direction.z);
    // Scales to unit length: (0, 3, 4) becomes (0, 0.6, 0.8). A zero vector, possible for types
    // other than the disc, is left as it is to avoid dividing by zero.
    if (n > 0.0)
        src.direction = Vecteur(src.direction.x / n, src.direction.y / n, src.direction.z / n);
    return 0;
}

// Unit 2 is MeV itself and falls in the default with unknown codes. The codes must match those of
// EnergieDepuisMeV, its inverse: 250 in unit 1 is 0.25 MeV, and back again.
double EnergieEnMeV(double valeur, int unite) {
    switch (unite) {
        case 0: return valeur * 1e-6;
        case 1: return valeur * 0.001;
        case 3: return valeur * 1000.0;
        case 4: return valeur * 1e6;
        case 5: return valeur * 1e9;
        case 6: return valeur * kMeVParJoule;
        default: return valeur;
    }
}

double EnergieDepuisMeV(double valeurMeV, int unite) {
    switch (unite) {
        case 0: return valeurMeV * 1e6;
        case 1: return valeurMeV * 1000.0;
        case 3: return valeurMeV * 0.001;
        case 4: return valeurMeV * 1e-6;
        case 5: return valeurMeV * 1e-9;
        case 6: return valeurMeV / kMeVParJoule;
        default: return valeurMeV;
    }
}

// False means that the particle has no bounds here; basse and haute then keep the caller's values.
bool BornesEnergieParticule(int particule, double& basse, double& haute) {
    if (particule == CMCFluxDefinition::ELECTRONS || particule == CMCFluxDefinition::PHOTONS) {
        basse = 0.001;
        haute = 1000.0;
        return true;
    }
    if (particule == CMCFluxDefinition::PROTONS) {
        basse = 0.001;
        haute = 1e6;
        return true;
    }
    return false;
}

// The lower energy is only raised and the upper one only lowered. For electrons, 0.0001 to 5000
// MeV becomes 0.001 to 1000, but an energieMin of 5000 stays and is left for VerifierBornesFlux to
// refuse.
void BornerEnergies(CMCFluxDefinition& d) {
    double basse = 0.001, haute = 1000.0;
    if (!BornesEnergieParticule(d.particule, basse, haute)) return;
    d.energieMin = std::max(d.energieMin, basse);
    d.energieMax = std::min(d.energieMax, haute);
}

// An empty text means accepted, which includes particles without bounds.
std::string VerifierBornesFlux(const CMCFluxDefinition& d) {
    double basse = 0.0, haute = 0.0;
    if (!BornesEnergieParticule(d.particule, basse, haute)) return std::string();
    // Indexed by the particle code, so a particle added to BornesEnergieParticule needs its entry
    // here too.
    static const unsigned noms[] = {36190, 36192, 36193};
    const std::string debut = Texte(34126) + Texte(noms[d.particule]);
    // Written so that a value that is not a number is refused too.
    if (!(d.energieMin >= basse)) return debut + Texte(34123) + Format(" %.1e MeV.", basse);
    if (d.indexPredefini == 1 && !(d.energieMax <= haute))
        return debut + Texte(34124) + Format(" %.1e MeV.", haute);
    // Outside a band, energieMin is the only energy and is checked against both limits.
    if (d.indexPredefini != 1 && !(d.energieMin <= haute))
        return debut + Texte(34124) + Format(" %.1e MeV.", haute);
    if (d.indexPredefini == 1 && !(d.energieMin < d.energieMax)) return debut + Texte(34125);
    return std::string();
}

// Goes down from years to days, hours, minutes and seconds until the value reaches 1: 0.001 year
// is 0.36525 day, then 8.766 hours, unit 2. Zero and negative durations stay in years, and the
// test on unite keeps the index inside the table.
void NormaliserDuree(double annees, double& valeur, int& unite) {
    static const double facteurs[] = {365.25, 24.0, 60.0, 60.0};
    valeur = annees;
    unite = 0;
    while (valeur < 1.0 && unite < 4 && valeur > 0.0) {
        valeur *= facteurs[unite];
        ++unite;
    }
}

// Inverse of NormaliserDuree with the same unit codes; the divisors are the hours, minutes and
// seconds of a 365.25-day year.
double DureeEnAnnees(double valeur, int unite) {
    switch (unite) {
        case 1: return valeur / 365.25;
        case 2: return valeur / 8766.0;
        case 3: return valeur / 525960.0;
        case 4: return valeur / 3.15576e7;
        default: return valeur;
    }
}

// Upper limit of a cut: 10000 µm in mode 1, 100 keV otherwise. The slider functions divide by this
// limit less 1, so it must stay above 1.
double CoupureMax(int modeUnite) { return modeUnite == 1 ? 10000.0 : 100.0; }

double CoupureBornee(double valeur, int modeUnite) {
    // Tested first because min and max would not reliably bring a NaN into range.
    if (!std::isfinite(valeur)) return 1.0;
    return std::min(std::max(valeur, 1.0), CoupureMax(modeUnite));
}

// Linear from 1 at position 0 to the limit at 100: in mode 1, position 50 gives 5000.5 µm.
double CoupureDepuisCurseur(int position, int modeUnite) {
    return 1.0 + (CoupureMax(modeUnite) - 1.0) * position / 100.0;
}

// The value is clamped first, so the position stays within 0 to 100. The cast drops the fraction:
// 5000 µm computes to 49.995 and gives 49.
int CurseurDepuisCoupure(double valeur, int modeUnite) {
    return static_cast<int>((CoupureBornee(valeur, modeUnite) - 1.0) * 100.0 /
                            (CoupureMax(modeUnite) - 1.0));
}

std::string TexteBorneCoupure(double borne, int modeUnite) {
    return Format(modeUnite == 1 ? "%.0f µm" : "%.0f keV", borne);
}
