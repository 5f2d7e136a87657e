// The rules of the forward Monte Carlo run dialog and of its option, cut, flux and source dialogs,
// kept apart from the windows: the run settings and their checks, how counts and numbers are read
// from the edits, the sharing of batches among threads, the energy-list file and its bin edges,
// the points of an energy band, the source kind chosen by the source bytes, the representative
// energy of a spectrum, the descriptions of the source and of the flux written in the results
// file, the results and energy-list paths, and the conversions and bounds of the flux and cut
// dialogs. Energies are in MeV, lengths in mm, durations of the flux dialog in years.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

class CComposant;
class CMCFluxDefinition;
class CSource;
class CSpectreEnergie;

// Where the primaries start. Kind bytes, in order: disc, surface, position mode, sphere surface,
// component surface, component volume, flux definition. Direction bytes: fixed direction,
// emission cone, two bytes cleared by the source dialog.
struct SourceCalculDirect {
    enum {
        DISQUE,
        SURFACE,
        MODE_POSITION,
        SURFACE_SPHERE,
        SURFACE_COMPOSANT,
        VOLUME_COMPOSANT,
        DEFINITION_FLUX
    };
    CDPoint position;
    std::array<bool, 7> types{{true, false, false, false, false, false, false}};
    double diametre = 0.1;  // mm (the source dialog edits half of it)
    double taille2 = 0.1;
    int32_t type = 0;  // source dialog kind: 0 disc, 1 surface, 2 volume, 3 flux definition
    int32_t mode = 0;  // source dialog mode: -1 none, 0 position, 1 sphere, 2 element
    std::array<bool, 4> directions{{true, false, false, false}};
    Vecteur direction{0.0, 0.0, -1.0};
    double angle = 0.0;               // full opening angle of the cone, degrees
    CComposant* composant = nullptr;  // not owned
};

// Every setting of a forward run, with the dialog's defaults.
struct ReglagesCalculDirect {
    int32_t modeArret = 1;  // 1 by number of histories, 0 by time
    int64_t totalHistoires = 1000;
    int64_t nombreLots = 100;
    double dureeMinutes = 5.0;
    int32_t nombreThreads = 1;
    std::array<bool, 3> choixFlux{{false, false, false}};  // electrons, photons, protons
    SourceCalculDirect source;
    bool traces = false;  // record the tracks (one thread)
    bool listes = false;  // step listing of the run trace (one thread)
    bool optionElements = false;
    bool sousOption = false;
    bool optionStockee = false;
    std::array<bool, 2> optionsMoteur{{false, false}};
    int32_t typeCoupure = 2;  // 1 energies in keV, 2 ranges in micrometres
    std::array<double, 4> coupures{{10.0, 10.0, 10.0, 10.0}};  // electron, photon, proton, positron
    std::array<bool, 8> processus{{true, true, true, true, true, true, true, true}};
    bool utiliserListeEnergies = false;
    std::string fichierEnergies;
    std::string fichierResultats;
};

// The largest thread count a run may use: the size of the per-thread random engines when they
// exist (a previous run does not lower it), else the processors the parallel runtime offers.
int NombreMaxThreads();

// Brings settings read from a model file back into their ranges: a thread count outside
// 1..maximum, counts below 1, a non-finite or non-positive time limit, an unknown cut kind,
// non-finite or non-positive cuts, a non-finite source value or a results path naming a folder
// take their defaults. Answers the numbers of the texts naming what was reset (none: valid).
// The thread count is then forced to 1 when the track or the list flag is set.
std::vector<unsigned> ValiderReglages(ReglagesCalculDirect& r, int maxThreads);

// --- Numbers typed in the edits -------------------------------------------------------------

// A whole count that fits a 64-bit integer, written as an integer or as a real with an exact
// integer value ("1e6"); false for anything else, the target unchanged.
bool LireCompteSaisi(const std::string& texte, int64_t& valeur);
// Counts are shown exactly.
std::string FormaterCompte(int64_t n);

// --- Run preparation ------------------------------------------------------------------------

// Whether T histories in B batches can be shared among N threads: at once when N divides B, B
// divides T and B >= N; else when a T' from the next multiple of N above T (below 115 % of T)
// and a B' from the next multiple of N above B (up to the first at or above 150 % of B), both
// stepping by N, give B' dividing T'. The run itself keeps T and B.
bool ThreadsCompatibles(int64_t T, int64_t B, int N);

// Lines of an energy list that hold something other than one finite number: how many, and the
// numbers (from 1) of the first kPremieres of them.
struct LignesIllisibles {
    static constexpr size_t kPremieres = 5;
    int64_t nombre = 0;
    std::vector<int64_t> premieres;
};
// Reads an energy list (MeV), one number per line; blank lines are skipped, and so are the
// lines that are not a finite number, counted in illisibles when given. False, the list
// emptied, when the file cannot be read or holds no number.
bool LireListeEnergies(const std::string& chemin, std::vector<double>& energies,
                       LignesIllisibles* illisibles = nullptr);
// The warning for the lines skipped, naming the file; empty when none was.
std::string AvertissementListeEnergies(const std::string& chemin,
                                       const LignesIllisibles& illisibles);
// Bin edges of a sensitive volume from an energy list: energies inside [0.001, 1000] MeV kept,
// those outside brought to the bound (once in a row), sorted ascending, equal edges (within
// 1e-10) merged.
std::vector<double> BornesEnergies(const std::vector<double>& energies);

// The 21 points (energy MeV, value) of an energy band E1..E2 of flux F over an exposure time
// (s): logarithmic spacing for electrons (PDG 11), linear for photons and protons.
std::vector<std::pair<double, double>> PointsBande(int codeParticule, double E1, double E2,
                                                   double F, double exposition);

// The CSource kind of the source bytes, tested in order: disc 102, sphere surface 104, component
// surface 105, component volume 106, else the sphere around the model 101.
int TypeSourceCalcul(const SourceCalculDirect& s);

// The spectrum of an energy band: the 21 points of PointsBande over the exposure of the mission
// (years x 365.25 x 86400 s), initialised in mode 2.
void SpectreBande(CSpectreEnergie& spectre, int codeParticule, double E1, double E2, double F,
                  double dureeAnnees);

// A single-energy flux makes the source weighted: every history carries the fluence of the
// mission over T histories.
struct PonderationSource {
    bool pondere = false;
    double energie = 1.0;        // MeV
    double poidsHistoire = 1.0;  // particles per cm² per history
};
// Sets the run's source from the settings, in the order of TypeSourceCalcul: a disc, a sphere
// surface, an element's surface or volume, else the sphere around the model. A single-energy
// flux definition gives the weighted form, any other the spectrum form. False when the source
// cannot be drawn from (CSource's own checks).
bool DefinirSourceCalculDirect(CSource& source, const SourceCalculDirect& s,
                               const CMCFluxDefinition* flux, int64_t T, double dureeAnnees,
                               const CDPoint& centreModele, double rayonModele,
                               const CSpectreEnergie& spectre, PonderationSource& ponderation);

// Representative energy of a spectrum given by its group table (energies x, values y): the
// middle of the bin i maximising y_i (x_{i+1}^2 - x_i^2) / 2, the first maximum winning and bin
// 0 when all are 0; with a single point, that point; without any, the lower bound.
double EnergieRepresentative(const std::vector<double>& x, const std::vector<double>& y,
                             double borneBasse);

// The flux description: compact for the dialog, aligned (labels on 20 characters) for the
// results file. A null or unset definition gives text 34165 and ".".
std::string DecrireFlux(const CMCFluxDefinition* flux, bool compact);
// The source description of the results file (aligned form).
std::string DecrireSource(const SourceCalculDirect& s);

// --- Paths ----------------------------------------------------------------------------------

// A path stored by this system or another one: backslashes become slashes.
std::string CheminPortable(const std::string& chemin);
// The results path: the stored one when its folder exists and it does not name a folder, else
// <model folder>/<model name>_<defaut>, or <defaut> alone for a model without folder.
std::string CheminResultats(const std::string& stocke, const std::string& dossierModele,
                            const std::string& nomModele,
                            const std::string& defaut = "ResuFMC.dat");
// The energy-list path: the stored one when its folder exists, else the model folder with the
// stored file name, or <model folder>/<model name>_Spec.dat when none is stored.
std::string CheminListeEnergies(const std::string& stocke, const std::string& dossierModele,
                                const std::string& nomModele);
// Whether the results can be written there without touching the file: its folder exists and is
// writable, and the path is absent or a writable regular file.
bool FichierResultatsEcrivable(const std::string& chemin);

// --- Source dialog --------------------------------------------------------------------------

// Whether an element can serve as a volume or surface source: positive density, and not holding
// exactly one child that is a cone (kinds 769 to 771) or a triangular prism (1537 to 1539).
bool EstVolumeCandidat(const CComposant* c);
// Whether the component is the root or lies below it.
bool DansSousArbre(const CComposant* c, const CComposant* racine);
// Appends the candidate elements below the node, depth first, without going below elements.
void CollecterVolumesCandidats(std::vector<CComposant*>& liste, CComposant* noeud);

// What the source dialog holds when the user confirms. ValiderSource sets the kind bytes and
// clears the last two direction bytes, answers 0 and normalises the direction when accepted,
// else the number of the message to show (36168, 34094, 36059, 34095; the radius is raised to
// 1e-15 in the last case).
struct SaisieSource {
    SourceCalculDirect source;  // position, bytes, direction, angle, component, kind and mode
    double rayon = 0.05;        // half the diameter
};
unsigned ValiderSource(SaisieSource& s);

// --- Flux dialog ----------------------------------------------------------------------------

// Energy units of the flux dialog: 0 eV, 1 keV, 2 MeV, 3 GeV, 4 TeV, 5 PeV, 6 J. Another
// index leaves the value unchanged. Both directions use the same joule constant.
double EnergieEnMeV(double valeur, int unite);
double EnergieDepuisMeV(double valeurMeV, int unite);
// Allowed energies of a particle code of the flux definition (0, 1: 0.001 to 1000 MeV; 2: 0.001
// to 1e6 MeV); false for another particle (no check).
bool BornesEnergieParticule(int particule, double& basse, double& haute);
// Brings the energies (MeV) of a definition within the particle's bounds.
void BornerEnergies(CMCFluxDefinition& d);
// Checks a definition whose energies are in MeV: "" when accepted, else the message.
std::string VerifierBornesFlux(const CMCFluxDefinition& d);
// A duration in years shown in the largest unit (0 years .. 4 seconds) in which it is at least 1.
void NormaliserDuree(double annees, double& valeur, int& unite);
double DureeEnAnnees(double valeur, int unite);

// --- Production-cut dialog ------------------------------------------------------------------

// Unit mode 0: keV, bounds 1..100; mode 1: micrometres, bounds 1..10000.
double CoupureMax(int modeUnite);
double CoupureBornee(double valeur, int modeUnite);
double CoupureDepuisCurseur(int position, int modeUnite);
int CurseurDepuisCoupure(double valeur, int modeUnite);
// A bound label as a whole number with its unit ("10000 µm", "100 keV").
std::string TexteBorneCoupure(double borne, int modeUnite);

// --- Options dialog -------------------------------------------------------------------------

inline bool NombreThreadsValide(long long n, int maxThreads) { return n > 0 && n <= maxThreads; }
