// One NOVICE run, prepared and launched: the run deck (NOVICE's input cards), the picture title
// file, the x-ray detector file, the batch file of a Windows NOVICE installation, and the launch
// itself. On this system the launch does the batch file's steps: it copies the inputs into the
// NOVICE folder, starts NOVICE there with an argument vector (through /bin/sh sourcing
// "onet.sh" when the folder holds one), waits while the window is pumped, and copies the
// results back under the batch file's names. The run dialog holds one object and implements
// VFenetreNovice; headless, the default interface answers "no selection" and opens nothing.
#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "novice/ParametresCalculNovice.h"

// What the post-processing is opened on after a run.
struct DemandePostTraitementNovice {
    int typeCalcul = NOVICE_SIGMA;
    int geometrieSigma = 201;
    bool fluxProton = false, fluxElectron = false;
    int partieElectron = 202;
    std::string dossierResultats;  // with its trailing '/'; empty for x-ray and picture runs
    std::string fichierResultats;
};

// The window side of a run.
class VFenetreNovice {
public:
    virtual ~VFenetreNovice() = default;
    // The detector choice when none is recorded: fills p.selection and p.choixFait; false when
    // nothing was chosen.
    virtual bool ChoisirDetecteurs(ParametresCalculNovice& p) {
        (void)p;
        return false;
    }
    // A NOVICE run begins (" - busy" in the title) or ends.
    virtual void Occupe(bool occupe) { (void)occupe; }
    // The detector being run in one-run-per-detector mode, 0 at the end.
    virtual void DetecteurEnCours(int numero) { (void)numero; }
    // The run button's state.
    virtual void LancementPossible(bool possible) { (void)possible; }
    // Called about every 50 ms while NOVICE runs, so that the window repaints and Stop works.
    virtual void PomperMessages() {}
    virtual void OuvrirPostTraitement(const DemandePostTraitementNovice& demande) { (void)demande; }
    // The picture of a picture run, when the post-processing box is set.
    virtual void OuvrirImage(const std::string& chemin) { (void)chemin; }
};

// Which inputs are usable, as the run dialog checks them when they are named.
struct ValiditeNovice {
    bool geometrie = false, materiaux = false, detecteurs = false;
    std::array<bool, 3> spectres{{false, false, false}};
    std::array<bool, 2> flux{{false, false}};  // electron, proton
    // Set false by the deck writer when it found no spectrum, no flux or no detector choice.
    bool spectresPrets = true, fluxPrets = true;
};

class CCalculNovice {
public:
    CCalculNovice() = default;
    explicit CCalculNovice(VFenetreNovice* fenetre) : fenetre_(fenetre) {}

    void SetFenetre(VFenetreNovice* fenetre) { fenetre_ = fenetre; }
    // Loading at the opening: defaults, the executable from "Executable Novice", the stored
    // settings, then the document's parameters (avecDetecteurs: the model has detectors).
    void Charger(const ParametresNovice& document, bool avecDetecteurs);
    // The run identity from the three files (model = geometry's base name).
    void SetFichiers(const std::string& geometrie, const std::string& materiaux,
                     const std::string& detecteurs);
    // Each input's validity from what exists and can be read (and what is used).
    void VerifierFichiers();
    bool EstPret() const;

    // "04505" for azimuth 45 and polar angle 5; 0 when built, else the message refusing it
    // (34658 azimuth, 34659 polar angle).
    static int TexteDossierAngles(int azimut, int polaire, std::string& texte);
    // The results folder of the type below the work folder ("Sigma", "Adjoint", "DoseCurve",
    // "xray/<angles>", "Visual").
    std::string DossierResultats() const;
    std::string CheminDeck() const;
    std::string CheminBatch() const;
    // The result names of the batch file for detector n (0 in one-run mode).
    std::string NomEfkout(int n) const;
    std::string NomSecteurs(int n) const;

    // The card texts, then the files (false after the message 34005 with the path).
    std::string TexteDetecteurs(int n) const;
    std::string TexteDeck(int n);
    bool EcrireFichierExecution(int n);
    std::string TexteTitre() const;
    bool EcrireFichierTitre();
    std::string TexteBatch(int n) const;
    bool EcrireFichierBatch(int n);

    // 0 when every name that goes into a NOVICE card, every number typed for it, and every
    // count is acceptable; else a message was shown and its number is returned.
    int VerifierEntrees() const;

    // Button 1374: readiness check (34657), then the preparation.
    void OnPreparerCalcul();
    // Folders, x-ray detector file, title, deck and batch for detector 0; false when a step
    // failed (after its message), and then nothing after it was written.
    bool PreparerCalcul();
    // Button 1376: one run, or one run per detector.
    void OnLancerCalcul();
    // One NOVICE run for detector n: the settings stored, the inputs copied, NOVICE run and the
    // results copied back; false (after the message) when something failed or Stop was asked.
    bool LancerNovice(int n);
    // Asks the running NOVICE to end (SIGTERM, then SIGKILL) and the sequence to stop.
    void Arreter() { arret_ = true; }
    bool ArretDemande() const { return arret_; }

    // The files NOVICE is given in its folder (source path, name there) and the results copied
    // back (name in the NOVICE folder, target path), for detector n.
    std::vector<std::pair<std::string, std::string>> Entrees() const;
    std::vector<std::pair<std::string, std::string>> Resultats(int n) const;

    ParametresCalculNovice p;
    ValiditeNovice validite;
    bool nonPret = true;  // outcome of the last preparation

private:
    bool AngleDossier();
    bool EcrireDetecteurXray();
    bool Executer();
    std::string Chemin(const std::string& relatif) const;

    VFenetreNovice defaut_;
    VFenetreNovice* fenetre_ = nullptr;
    VFenetreNovice& Fenetre() { return fenetre_ ? *fenetre_ : defaut_; }
    std::atomic<bool> arret_{false};
};

// Copies a file through the file layer (temporary beside the target, then renamed).
bool CopierFichierNovice(const std::string& source, const std::string& cible);
// The file name after the last '/' or '\'.
std::string NomSeulNovice(const std::string& chemin);
// A name that may go into a NOVICE card: not empty, and no quote, '/', '\', blank or line end.
bool NomCarteNoviceAccepte(const std::string& nom);
// True when the whole text is one finite number.
bool TexteNombreFini(const std::string& texte);
