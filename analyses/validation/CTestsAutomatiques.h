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
    std::string racine;    // no trailing separator
    bool reduit = false;
    int nTheta = 200, nPhi = 200;
    int attenteSecondes = 1;
    // The root: $VOSTREL_RACINE_BANC, else the settings value "Racine banc validation", else the
    // installation folder. The reduced size when $VOSTREL_BANC_REDUIT is set and not "0".
    static ReglagesBanc Lire();
};

class CTestsAutomatiques {
public:
    // The folders from the settings, the older reports archived and the report opened. horloge
    // gives the UTC time that names the report (tests inject it).
    explicit CTestsAutomatiques(const ReglagesBanc& reglages, std::function<std::tm()> horloge = {});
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
    // A stage that opens every listed model: the model that did not open is a failure.
    void PourChaqueModele(const std::function<void(const std::string& rel, const std::string& chemin)>& action,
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
// Seconds in the unit of a duration text ("s" 1, "mn" 60, "h" 3600, anything else 1), leading
// blanks and tabs skipped.
int FacteurDuree(const std::string& texte);
// GetNomSansExtension after every "\" has become "/".
std::string NomSansExtension(const std::string& chemin);

// Registers the bench with the start-up (command 32927 and "-autotests").
void EnregistrerBancValidation();
