// The validation bench: one run builds the reference models into the tests folder, lists every
// model there, runs both sector methods on each and compares their sector files with stored
// references, exports each model to GDML and writes the Geant4 projects of "TestG4.ray", and
// writes every step into a dated report. It drives the document and the frame as a user would,
// on the user-interface thread, the frame's busy gate held meanwhile.
//
// The verdict: the run failed when a report line begins with "Echec", a reference model was not
// built or saved, a listed model did not open in a stage, no model was found, or the run was
// stopped. "AutoTests OK" closes only a run where nothing failed.
//
// The text and folder functions below need no window (analyses/validation/); the stages, which
// drive the frame, are defined in analyses/validation/ui/.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analyses/validation/CRapportTests.h"

class CCourbeDoseDlg;
class CComposant;
class CDetecteurs;
class CListeMateriaux;
class CMainFrame;
class COrvaneDoc;

// The bench's settings: its root folder, and the reduced size of ./test.sh.
struct ReglagesBanc {
    std::string racine;  // no trailing separator
    bool reduit = false;
    int nTheta = 200, nPhi = 200;
    int attenteSecondes = 1;
    // The Monte Carlo histories are divided by this (the reduced size).
    int64_t diviseurHistoires = 1;
    // A Monte Carlo run longer than this is stopped and fails.
    int limiteCalculSecondes = 3600;
    // The Monte Carlo stages are run.
    bool monteCarlo = true;
    // The installation's "Validations/" folder whose inputs (AutoTests/, ResultatsDeReference/)
    // the bench copies into a default root where they are missing; empty when the root was given.
    std::string entrees;
    // The root: $VOSTREL_RACINE_BANC, else the settings value "Racine banc validation", else the
    // user's state folder (the installation may be read-only), whose inputs then come from the
    // installation's "Validations/" (entrees). The reduced size when $VOSTREL_BANC_REDUIT is set and not "0".
    // $VOSTREL_BANC_LIMITE_MC (seconds) sets the run limit; $VOSTREL_BANC_SANS_MC set and not
    // "0" leaves the Monte Carlo stages out.
    static ReglagesBanc Lire();
    // The reduced size of ./test.sh: 10 x 20 directions, no wait, a hundredth of the Monte
    // Carlo histories and a run limit of 120 s.
    void Reduire();
};

// What one Monte Carlo comparison went through, section by section.
struct BilanComparaisonMC {
    bool dureeLue = false, missionLue = false;
    int lignesResume = 0;  // summary rows compared
    int volumes = 0;       // volume (or detector) blocks compared to their end
    int tables = 0;        // tables whose totals were compared
    int lignesTables = 0;  // table rows compared
    int constats = 0;      // findings written (failures and warnings)
    int echecs = 0;        // counted findings
};

// The histories of a forward validation run: k leaves (capped at 100, 0 below 10) give
// 300000 x (2.5 - k / 50) truncated; a model at an odd index runs one eightieth of it.
int64_t HistoiresBancDirect(int feuilles, int indice);
// Histories per batch: 0.0005 N (at least 10), raised until it divides N.
int64_t HistoiresParLotBanc(int64_t N);
// The adjoint histories per marked node: 10000 / c; 0 when no node is marked.
int64_t HistoiresBancAdjoint(int marques);
// The source of a forward validation run, from the model's index and whether it has a
// candidate volume: a volume source at even indices, a surface source at odd ones, else the
// sphere around the model with four times the histories; the warnings in the order written.
struct SourceBanc {
    enum Genre { VOLUME, SURFACE, SPHERE } genre = SPHERE;
    int64_t histoires = 0;
    std::vector<std::string> avertissements;
};
SourceBanc ChoisirSourceBanc(int indice, bool candidat, int64_t histoires);
// Histories per second; -1 (no figure) without a positive, finite duration.
double FigurePerformance(int64_t histoires, double duree);
// A model name as a summary column: ";" written "_", and a leading "=", "+", "-" or "@"
// behind a "'" so that a spreadsheet reads no formula.
std::string ColonnePerformance(const std::string& nom);

class CTestsAutomatiques {
public:
    // The folders from the settings, the older reports archived and the report opened. horloge
    // gives the UTC time that names the report (tests inject it).
    explicit CTestsAutomatiques(const ReglagesBanc& reglages,
                                std::function<std::tm()> horloge = {});
    ~CTestsAutomatiques();
    CTestsAutomatiques(const CTestsAutomatiques&) = delete;
    CTestsAutomatiques& operator=(const CTestsAutomatiques&) = delete;

    // Runs every stage; true when nothing failed.
    bool Executer();

    COrvaneDoc* document = nullptr;
    CMainFrame* cadre = nullptr;

    const std::string& DossierTests() const { return dossierTests; }
    const std::string& DossierValidations() const { return dossierValidations; }
    const std::vector<std::string>& Modeles() const { return modeles; }
    CRapportTests& Rapport() { return *rapport; }
    int NombreEchecs() const { return nbEchecs + rapport->NombreEchecs(); }
    // A stop asked (the main window closing): the run ends after the current model.
    void DemanderArret() { arretDemande = true; }
    bool ArretDemande() const { return arretDemande; }
    // The run in progress, null when none.
    static CTestsAutomatiques* Courant();

    // --- Model list --------------------------------------------------------------------------
    // Writes the list file and fills the model list from the walk of the tests folder.
    void CreerListeModeles();
    // Walks dossierTests + sub: names in byte order at each level, folders entered below depth
    // 15, files with the extension "ray" (exactly) added and written to the list file.
    void ParcourirDossier(const std::string& sub, int profondeur, std::FILE* liste);
    // Adds rel unless an entry has the same folder and file name; true when added.
    bool AjouterModele(const std::string& rel);

    // --- Monte Carlo results ---------------------------------------------------------------
    // Compares <tests>/mtc/<stem>.dat with <reference>/mtc/<stem>.dat, the stem taken from the
    // run's results path. Failures count into the stage's counter; the calculated duration (s)
    // goes to duree when read. False when a file did not open or the files stopped matching.
    bool ComparerMonteCarloDirect(const std::string& resultats, double& duree);
    bool ComparerMonteCarloAdjoint(const std::string& resultats, double& duree);
    int NombreErreursDirect() const { return nbErreursDirect; }
    int NombreErreursAdjoint() const { return nbErreursAdjoint; }
    const BilanComparaisonMC& DernierBilan() const { return dernierBilan; }
    // Adds one dated row (UTC, from the clock given at construction) of the figures to the
    // summary file: a column per model, new models appended, older rows kept. Written to a
    // temporary beside it and renamed over it.
    void EcrirePerformances(const std::map<std::string, float>& figures, const std::string& chemin);

    // --- Text and path functions ---------------------------------------------------------------
    // The text after the last "."; empty without one or when it is the first character.
    static std::string GetExtension(const std::string& chemin);
    // The text after the last "/", without its extension (a "." at index 1 or more).
    static std::string GetNomSansExtension(const std::string& chemin);
    // The text before the last "/", every "\" turned into "/".
    static std::string GetDossier(const std::string& chemin);
    // The report's file name for a UTC time: "AutoTestsLog_%d.%.2d.%.2d_%.2d.%.2d.txt".
    static std::string NomRapport(const std::tm& utc);
    // That name in the folder, with "_2", "_3", ... before ".txt" when it is taken.
    static std::string CheminRapportLibre(const std::string& dossier, const std::tm& utc);
    // Moves every "AutoTestsLog_*.txt" of the folder into its "ArchivesRapports/" (a name taken
    // there stays behind); the number moved.
    static int ArchiverRapports(const std::string& dossierValidations);
    // Copies every file of the source tree that the target tree lacks (a file there is kept);
    // the paths of the files that could not be copied.
    static std::vector<std::string> CopierManquants(const std::string& source,
                                                    const std::string& cible);

private:
    // --- Stages (ui/) ----------------------------------------------------------------------------
    void Banniere(const std::string& titre);
    void Echec(const std::string& texte);
    bool OuvrirModele(const std::string& chemin);
    bool PrendreMateriaux();
    bool PrendreModele();
    bool SelectionnerTousDetecteurs();
    bool PreparerCourbes();
    bool PreparerCourbesRayTracing();
    bool PreparerCourbesCheminMinimum();
    bool RechargerCourbes(int typeCourbe);
    void Attendre(int secondes);
    double CalculerRayonModele();
    void NouveauModeleVide();

    void CreerModeles();
    // One reference model: a primitive (two for "/boiteEv.ray"), its detectors and the region's
    // turns, saved under the tests folder. False, with an "Echec" line, when it was not built or
    // not saved.
    bool CreerModele(int indice);
    bool TesterRayTracing(const std::string& chemin, bool minimum);
    bool PostTraiterSecteurs();
    bool AfficherSecteurs(const std::string& rel);
    bool ComparerSecteurs();
    bool TesterGdml(const std::string& m);
    bool TesterGeant4(const std::string& m, bool gdml);
    // One Monte Carlo run of a model through its run dialog, its comparison and its figure
    // (histories per second, left at -1 without one).
    bool TesterMonteCarloDirect(const std::string& chemin, int indice, double& performance);
    bool TesterMonteCarloAdjoint(const std::string& chemin, int indice, double& performance);
    // Both Monte Carlo stages over the model list, with their summaries.
    void EtapesMonteCarlo();
    bool ComparerMonteCarlo(const std::string& resultats, double& duree, bool adjoint);
    // A stage that opens every listed model: the model that did not open is a failure.
    void PourChaqueModele(
        const std::function<void(const std::string& rel, const std::string& chemin)>& action,
        const char* etape);

    ReglagesBanc reglages;
    std::unique_ptr<CCourbeDoseDlg> courbes;
    std::unique_ptr<CRapportTests> rapport;
    std::string dossierTests, dossierReference, dossierValidations;
    int nbModeles = 0;
    std::vector<std::string> modeles;
    // The four sector files of every model run by the ray-tracing stage, by model entry.
    std::map<std::string, std::vector<std::string>> fichiersSecteurs;
    CComposant* racine = nullptr;
    CListeMateriaux* materiaux = nullptr;
    std::unique_ptr<CDetecteurs> detecteurs;
    int nbEchecs = 0;
    int nbErreursDirect = 0, nbErreursAdjoint = 0;
    BilanComparaisonMC dernierBilan;
    std::function<std::tm()> horloge;
    bool premiereBanniere = true;
    bool arretDemande = false;
};

// The maximal runs of characters that are not separators, in order, empty runs omitted.
std::vector<std::string> DecouperChaine(const std::string& texte, const std::string& separateurs);
// Two result lines agree: as many words ("" splits none), each column within the relative
// tolerance |(vb - va) / vb|, exactly for the columns listed in colonnesExactes ("0;3"); a word
// that is not a number reads 0, two zeros agree and only vb at 0 fails.
bool ComparerLignes(const std::string& a, const std::string& b, const std::string& colonnesExactes,
                    double tolerance);
// Electron-volts per unit of an energy unit text, the whole text compared ("meV" to "TeV"); 1
// for any other text.
double FacteurEnergie(const std::string& unite);
// Seconds in the unit of a duration text ("s" 1, "mn" 60, "h" 3600, anything else 1), leading
// blanks and tabs skipped.
int FacteurDuree(const std::string& texte);
// GetNomSansExtension after every "\" has become "/".
std::string NomSansExtension(const std::string& chemin);

// Registers the bench with the start-up (command 32927 and "-autotests").
void EnregistrerBancValidation();
