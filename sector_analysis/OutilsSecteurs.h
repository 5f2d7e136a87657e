#pragma once
// What the two sector-analysis engines share: the check of a run's parameters, the walk over
// detectors and directions with its progress, remaining time and stop, the mean doses of a
// detector, the result text, and the pieces of the result files (atomic text files with CR-LF
// line ends, number fields, the name column, the dose-unit ladder, the curve header lines and
// the sector blocks).

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/CPoolFils.h"
#include "platform/Fichiers.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "foundation/CDVecteur.h"
#include "ray_query/CListeIntersections.h"
#include "sector_analysis/ParametresSecteurs.h"

// --- Text result file --------------------------------------------------------------------------

// A result file written under a temporary name beside its target: Valider renames it into
// place, Abandonner (or destruction without Valider) removes it, so a run that stops or fails
// leaves the previous results whole. Every '\n' written reaches the disk as CR-LF.
class CFichierResultat {
public:
    CFichierResultat() = default;
    ~CFichierResultat();
    CFichierResultat(const CFichierResultat&) = delete;
    CFichierResultat& operator=(const CFichierResultat&) = delete;
    // False, after a message box (string 34005, a blank and the path) when message is set, when
    // the file cannot be created.
    bool Ouvrir(const std::string& chemin, bool message);
    bool EstOuvert() const { return ecriture_ != nullptr; }
    void Ecrire(const std::string& texte);
    // Text whose line ends are CR-LF already, written as it stands.
    void EcrireCRLF(const std::string& texte);
    // printf-style, exponents of %e with three digits.
    void Ecriref(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Once at least seuil bytes were written since the last time, puts what was written on the
    // disk (data and device cache) on a thread of its own while writing goes on, so that Valider,
    // which waits until the file is on the disk, has only the rest to wait for. Skipped while the
    // previous one runs.
    void AmorcerEcriture(size_t seuil);
    // True when the target now holds what was written (a failed sync of AmorcerEcriture included).
    bool Valider();
    void Abandonner();

private:
    // Waits for the sync of AmorcerEcriture, if one runs.
    void AttendreDisque();

    static constexpr size_t kTampon = size_t{1} << 16;
    std::unique_ptr<char[]> tampon_;  // the file's stdio buffer; outlives every file it served
    std::unique_ptr<EcritureAtomique> ecriture_;
    bool echec_ = false;
    size_t nonAmorces_ = 0;  // bytes written since the last sync
    CGroupeTaches disque_;   // the sync in progress
    std::atomic<bool> disqueOccupe_{false}, echecDisque_{false};
};

// The three result files of a run: the dose table and the two sector files (g/cm2, mm).
struct CFichiersSecteurs {
    CFichierResultat dose, secteur, secteurMM;
    // Opens the dose file, lets enTeteDose write into it, then opens each sector file with its
    // header; on a failure the files opened are dropped and the answer is false.
    bool Ouvrir(const ParametresSecteurs& p, bool cheminMinimum,
                const std::function<void(CFichierResultat&)>& enTeteDose = {});
    // One detector's block in both sector files; the lines of a large block are formatted by
    // Repartir.
    void EcrireBlocs(const ParametresSecteurs& p, int numero, const DetecteurSecteur& d,
                     const CDVecteur& valeurs, double densiteReference);
    // Renames the open files into place; false when one could not be.
    bool Valider();
    void Abandonner();
    bool CheminMinimum() const { return cheminMinimum_; }

private:
    bool cheminMinimum_ = false;
    PhasesParcours* phases_ = nullptr;
    std::vector<std::string> textes_;  // the lines of a batch of bins, kept from block to block
};

class CParcoursSecteurs;

// Detectors a parallel walk holds at once: being measured, or measured and waiting for their
// finishing.
constexpr int kDetecteursEnCours = 3;

// The finishing of a parallel run's detectors row by row, as their rays come. Each polar row's
// doses are looked up and its lines of both sector files formatted by the thread that hands it
// over (CParcoursSecteurs::finLigne); the rows are written in order (detector, then row, each
// block's header first) as soon as the next one is ready, each file by one thread at a time,
// with the disk's sync started as they go. A detector's finishing then has only its remaining
// rows to write and its doses to sum, in ray order, so the files and means are those of a
// detector finished whole. The texts of three detectors are held, so large grids are finished
// whole instead.
class CFinitionLignes {
public:
    // fichiers null: doses only. Detector i of the run is NumerosTraites(p)[i]; inactive unless
    // actif (a run with further measurers) and the grid is small enough.
    CFinitionLignes(const ParametresSecteurs& p, CFichiersSecteurs* fichiers,
                    double densiteReference, bool actif);
    bool Actif() const { return actif_; }
    // When active, the walk hands its rows to this finishing.
    void Brancher(CParcoursSecteurs& parcours);
    // Row j (from 0) of detector i: its nPhi thicknesses. Any thread, rows in any order.
    void Ligne(int i, int32_t j, const double* epaisseurs);
    // The next detector's finishing (detectors in order, one at a time), with all its
    // thicknesses: any row that did not come handed over from them, its remaining rows written,
    // then the means of CalculerDoses and its out-of-range reports added. False, with nothing
    // done, when inactive: the caller finishes it whole.
    bool Finir(const CDVecteur& epaisseurs, double doses[3], bool& horsCourbe, int& nbHorsCourbe);

private:
    static constexpr int kDetecteurs = kDetecteursEnCours;
    struct Rangee {
        std::string textes[2];         // g/cm2 and mm lines (the block's header before row 0)
        std::atomic<int32_t> pret{0};  // i + 1 once row j of detector i is formatted
        bool hors = false;
        int nbHors = 0;
    };
    struct Fichier {
        std::mutex verrou;
        std::atomic<int64_t> position{0};  // next row to write, i * nTheta + j
    };
    Rangee& RangeeDe(int i, int32_t j) {
        return rangees_[static_cast<size_t>(i % kDetecteurs) * static_cast<size_t>(nTheta_) +
                        static_cast<size_t>(j)];
    }
    bool Prete(int64_t position);
    // Writes the rows of file f that are ready, in order; attendre: waits for the file's turn
    // instead of leaving the rows to the thread that has it.
    void Ecrire(int f, bool attendre);

    const ParametresSecteurs& p_;
    CFichiersSecteurs* fichiers_;
    double facteurs_[2] = {0.27, 1.0};
    bool actif_ = false;
    int32_t nTheta_ = 0, nPhi_ = 0;
    std::vector<int32_t> numeros_;
    const VCourbeSecteur* courbes_[3] = {nullptr, nullptr, nullptr};
    std::vector<double> doses_[3];       // per curve, kDetecteurs x rays
    std::unique_ptr<Rangee[]> rangees_;  // kDetecteurs x nTheta
    std::atomic<int32_t> lignesVenues_[kDetecteurs];
    Fichier ecriture_[2];
    int suivant_ = 0;  // next detector to finish
};

// --- Work spread over a walk's threads -------------------------------------------------------

// Runs items 0 to nombre - 1 of a job on the calling thread and on whatever threads help it;
// returns once every item is done, throwing again the first exception of one.
class VRepartiteur {
public:
    virtual ~VRepartiteur() = default;
    virtual void Repartir(int64_t nombre, const std::function<void(int64_t)>& corps) = 0;
};
// Makes a spreader the calling thread's for the guard's life (a walk's threads lend themselves to
// the detector being finished).
class RepartiteurActif {
public:
    explicit RepartiteurActif(VRepartiteur* r);
    ~RepartiteurActif();
    RepartiteurActif(const RepartiteurActif&) = delete;
    RepartiteurActif& operator=(const RepartiteurActif&) = delete;

private:
    VRepartiteur* avant_;
};
// The items through the calling thread's spreader, else one after the other here. Items must not
// depend on one another's order.
void Repartir(int64_t nombre, const std::function<void(int64_t)>& corps);

// Calls faire(0) to faire(nombre - 1) each on a thread of its own (one after the other here when
// a thread cannot be started) and returns once every call is done, throwing again the first
// exception of one. For a run's workers, which copy the engine's boxes and hierarchy side by side.
void FaireEnParallele(int nombre, const std::function<void(int)>& faire);

// --- Texts -------------------------------------------------------------------------------------

// A name made safe for one field of a result file: control characters become blanks, '"'
// becomes '\'' and '|' becomes '/'.
std::string NomPourFichier(const std::string& nom);
// Characters (code points) of a UTF-8 text.
int LongueurCaracteres(const std::string& texte);
// The name column of the dose tables: spacer around "Name" in the heading, and width W.
struct ColonneNoms {
    std::string espace = " ";
    int largeur = 0;
};
ColonneNoms CalculerColonneNoms(const std::vector<std::string>& noms);
// " name" and its filling blanks up to the width, then "|".
std::string CelluleNom(const std::string& nom, int largeur);
// " 0000%1d |" ... " %5d |" by the size of n (" %d |" from 100000 on).
std::string ChampNumeroTableau(int n);
// The detector number after "# DETECTOR " ("0000%1d" ... " %5d"; the minimum-path files write
// "0%4d" and "%5d" for the two largest ranges); "%d" from 100000 on.
std::string NumeroBlocSecteur(int n, bool cheminMinimum);
// "\t\t\t %Y/%m/%d\t%H:%M:%S\n" of the local time now.
std::string TexteDate();
// The path itself when at most maximum characters long, else its head, "...", a separator and
// its tail.
std::string RaccourcirChemin(const std::string& chemin, int maximum);
// Dose-unit ladder on the largest total dose m (rad): label and the factor applied.
struct UniteDose {
    std::string libelle;
    double facteur = 1.0;
};
UniteDose ChoisirUniteDose(double m);

// Head of a dose file: separator, product and "TID" lines, the results line with the date, the
// dose unit, the method, the visible-part warning, separator.
void EcrireEnTeteDose(CFichierResultat& f, const ParametresSecteurs& p, const std::string& titre,
                      const std::string& unite, const std::string& methode);
// Which partial doses get their own column: the three flags with format 304 only.
void ColonnesPartielles(const ParametresSecteurs& p, bool colonnes[3]);
// The two heading lines of a dose table: the caption line and the unit line, each with the
// name cell between its spacers and the partial columns' texts appended.
void EcrireTitresTableau(CFichierResultat& f, const ParametresSecteurs& p,
                         const ColonneNoms& colonne, const std::string& titre,
                         const char* const titresPartiels[3], const std::string& unite,
                         const std::string& unitePartielle);

// The curve-kind line and "#", then, for a run with a dialog, the format line with its units and
// the curve files in use, and "#", "#".
void EcrireEnTeteCourbes(CFichierResultat& f, const ParametresSecteurs& p, bool avecDialogue);
// Header of a sector file (slant path or minimum path), in mm or g/cm2.
void EcrireEnTeteSecteur(CFichierResultat& f, bool millimetres, bool cheminMinimum);
// " %13.6f" of the value appended to the line, without a format call: the same digits (the exact
// value rounded to nearest, ties to the even digit).
void AjouterValeurSecteur(std::string& ligne, double v);
// Room for the lines of that many polar bins of nPhi values.
size_t TailleLignesSecteur(int32_t lignes, int32_t nPhi);
// The three head lines of a detector's block (CR-LF ends).
std::string EnTeteBlocSecteur(int numero, const DetecteurSecteur& d, int32_t nTheta, int32_t nPhi,
                              bool cheminMinimum);
// The lines of polar bins j0 to j1 - 1 (from 0) of a block, CR-LF ends, the thicknesses times
// facteur, appended to texte.
void AjouterLignesSecteur(std::string& texte, const CDVecteur& epaisseurs, int32_t j0, int32_t j1,
                          int32_t nTheta, int32_t nPhi, double facteur);
// The same from the thicknesses at epaisseurs[0] to epaisseurs[n - 1].
void AjouterLignesSecteur(std::string& texte, const double* epaisseurs, int64_t n, int32_t j0,
                          int32_t j1, int32_t nTheta, int32_t nPhi, double facteur);
// One detector's block: thicknesses in mm of aluminium, written as they are or in g/cm2
// (x densiteReference / 10).
void EcrireBlocSecteur(CFichierResultat& f, int numero, const DetecteurSecteur& d,
                       const CDVecteur& epaisseurs, int32_t nTheta, int32_t nPhi, bool millimetres,
                       bool cheminMinimum, double densiteReference = 2.7);

// --- Runs --------------------------------------------------------------------------------------

// Raises Ntheta and Nphi to 2, then checks what a run needs: a model root that is not a
// detector, a detector list whose selected numbers all exist, the curves that the flags use,
// and a grid within its bounds. "" when the run can go; otherwise the message.
// codeAbsent is the string of a selected number that has no detector.
std::string VerifierParametres(ParametresSecteurs& p, unsigned codeAbsent);
// The message for a typed bin count below 2 in the field of that label ("" within bounds): a
// dialog refuses to run rather than raise it.
std::string VerifierIntervallesSaisis(const std::string& champ, int32_t n);
// The start of a run: with a dialog, the stop flag and the progress bar cleared and "2" shown in
// the grid edits that are raised; then VerifierParametres.
std::string DebuterCalcul(ParametresSecteurs& p, VDialogueSecteurs* dialogue, unsigned codeAbsent);
// The end of the walk: a stopped run hides the remaining-time controls; the run-active flag
// is cleared.
void FinirCalcul(VDialogueSecteurs* dialogue, bool complet);
// Threads a run measures with: the parameters' count (0: one per processor the program may use),
// at most one per ray of a detector and at most 256.
int NombreFilsCalcul(const ParametresSecteurs& p);
// The rays of one detector, nTheta x nPhi (0 for a grid without rays, at most INT_MAX).
int RayonsParDetecteur(const ParametresSecteurs& p);
// Numbers (1-based) of the detectors a run processes, in order.
std::vector<int32_t> NumerosTraites(const ParametresSecteurs& p);
// The detector's position with each coordinate rounded to 1e-5 mm.
CDPoint ArrondirPosition(const CDPoint& p, double pas = 1e-5);
// P + 1e30 (sin θ cos φ, sin θ sin φ, cos θ), coordinates below 1e-6 in magnitude made 0.
CDPoint PointLointain(const CDPoint& p, double cosTheta, double phi);
// The directions of a run's grid, their sines and cosines taken once: polar bin j at
// cos θ = 1 - (j + 1/2) 2 / nTheta, azimuth m at φ = (m + 1/2) 2π / nPhi.
class GrilleDirections {
public:
    GrilleDirections(int32_t nTheta, int32_t nPhi);
    // PointLointain(p, cos θ_j, φ_m), the same bits.
    CDPoint PointLointain(const CDPoint& p, int32_t j, int32_t m) const;

private:
    std::vector<double> cosTheta_, sinTheta_, cosPhi_, sinPhi_;
};
// Means of the dose curves over a detector's rays: first (electron curve with format 304,
// total curve otherwise), photon, proton; out-of-range reports accumulated. The doses of a
// large detector are looked up by Repartir and summed in ray order, so the means are the same
// bits.
void CalculerDoses(const ParametresSecteurs& p, const CDVecteur& epaisseurs, double doses[3],
                   bool& horsCourbe, int& nbHorsCourbe);
// The curves CalculerDoses averages (first, photon, proton; null when not used).
void CourbesDoses(const ParametresSecteurs& p, const VCourbeSecteur* courbes[3]);
// The message of a completed run (strings 34262 to 34266, 34270).
std::string TexteResultat(bool horsCourbe, int nbHorsCourbe, long long anomalies);

// Binds the boxes to the document and the root (octree depth 10 with the refinement, else 1).
bool LierBoites(CBoitesEnglobantes& boites, const ParametresSecteurs& p);
// Binds and computes the world boxes with the CAD meshes prepared in world coordinates; with a
// dialog its status line says so meanwhile and a failed box shows string 34269. False without a
// document or when the computation throws.
bool PreparerBoites(CBoitesEnglobantes& boites, const ParametresSecteurs& p,
                    VDialogueSecteurs* dialogue);
// The same, and when it fails, once more after clearing the boxes with the refinement off.
void PreparerBoitesAvecReprise(CBoitesEnglobantes& boites, ParametresSecteurs& p,
                               VDialogueSecteurs* dialogue);
// Whether the visible-part option leaves the component out (hidden, or another material under
// the single-material filter).
bool HorsPartieVisible(const ParametresSecteurs& p, const CComposant& c);
// The hierarchy a run's rays find their elements through: the boxes' one over the model root
// when it holds and the run takes the whole model (the visible-part option walks the tree, which
// leaves hidden groups out whole); else null.
const CBvhBoites* HierarchieSecteurs(const ParametresSecteurs& p, const CBoitesEnglobantes& boites);
// How a sector walk reaches each element of the hierarchy: 0 never (a plain group above it, which
// the walks other than the minimum path's direct one do not enter), 1 whenever the hierarchy
// answers it, 2 when every box on its way from the root meets the ray as well (a box that the
// hierarchy does not know, which the walk tests as it stands).
std::vector<uint8_t> AccesElements(const CBvhBoites& h, bool entrerGroupes);
// Whether the walk measures an element the hierarchy answered, given its access.
bool ElementAtteint(const CBoitesEnglobantes& boites, const CComposant& e, const CComposant* racine,
                    uint8_t acces);
// Merges into liste the crossings of every element of the subtree whose box the ray meets
// (elements without a main child skipped); element and fusion are scratch lists.
class CTireRayon;
void FusionnerElements(const ParametresSecteurs& p, const CBoitesEnglobantes& boites,
                       CComposant* noeud, const CDPoint& origine, const CDPoint& loin,
                       CTireRayon& tireur, CListeIntersections& liste, CListeIntersections& element,
                       CListeIntersections& fusion);
// The same over the model root, through the hierarchy when it holds (acces from AccesElements
// with entrerGroupes false); candidats is scratch.
void FusionnerElementsModele(const ParametresSecteurs& p, const CBoitesEnglobantes& boites,
                             const CDPoint& origine, const CDPoint& loin, CTireRayon& tireur,
                             CListeIntersections& liste, CListeIntersections& element,
                             CListeIntersections& fusion, const std::vector<uint8_t>& acces,
                             std::vector<int32_t>& candidats);

// The walk of a run: detector after detector, polar bin after polar bin, azimuth after azimuth.
// With a dialog it shows the detector, the percentages and the remaining time and stops on
// request (after a message box, string 34260).
//
// With further measurers, the rays of every detector are spread over that many more threads, in
// blocks of neighbouring directions handed out in order across detectors (a thread that ends
// detector i goes on with detector i + 1): every measurer is called from one thread only and each
// thickness lands at its ray's index, so the results are those of a one-thread walk. Without a
// dialog the calling thread measures too; with one it only follows the run (progress, pump, stop)
// every 20 ms. A detector's results (finDetecteur) are finished, one at a time and in order, by
// the thread that is free when its last ray is measured, while the other threads go on with the
// next detectors' rays and take the items of its Repartir calls first: finDetecteur must not
// touch windows or what the measurers use.
class CParcoursSecteurs {
public:
    using Mesureur = std::function<double(const CDPoint& P, const CDPoint& F)>;
    // Thickness of one ray from P towards the far point F.
    Mesureur mesurer;
    // Measurers of the other threads (empty: one thread, which pumps messages every 10 rays).
    std::vector<Mesureur> mesureursSupplementaires;
    // After each detector's rays: its number, its record and its thicknesses.
    std::function<void(int numero, const DetecteurSecteur& d, const CDVecteur& epaisseurs)>
        finDetecteur;
    // With further measurers: row j (from 0) of the i-th detector processed (from 0), its nPhi
    // thicknesses, from the thread that measured the last of them, before that detector's
    // finDetecteur; rows in any order and from any thread.
    std::function<void(int i, int32_t j, const double* epaisseurs)> finLigne;

    CParcoursSecteurs(const ParametresSecteurs& p, VDialogueSecteurs* dialogue)
        : p_(p), dialogue_(dialogue) {}
    // False when stopped; the progress bar is then at 0. A measurer's exception ends the walk and
    // is thrown again here once every thread has stopped.
    bool Executer();
    // Ray time plus other time, for the end of the run.
    double GetDureeTotale() const { return tempsRayons_ + tempsAutre_; }

private:
    void ActualiserTemps(int finis, int64_t faits, int64_t total, int n);
    // Every detector's rays on every measurer; false when stopped.
    bool ExecuterEnParallele(const std::vector<int32_t>& numeros);
    void MontrerDetecteur(int numero, const DetecteurSecteur& d);
    bool Arreter();

    const ParametresSecteurs& p_;
    VDialogueSecteurs* dialogue_;
    CDVecteur epaisseurs_;
    double tempsRayons_ = 0, tempsAutre_ = 0;
    double dernierAffiche_ = std::numeric_limits<double>::max();
    double positionActualisation_ = 0;
};
