// The record of one NOVICE run: computation type, detector mode, input files, the options of
// each computation type and where NOVICE is installed. Filled at the opening of the run dialog
// from the defaults, then the 41 "UsFormat_" settings of the last launch, then the document's
// NOVICE parameters; read by the deck, title and batch writers and by the launch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ParametresNovice;

// Computation types and detector modes.
constexpr int NOVICE_SIGMA = 100;
constexpr int NOVICE_ADJOINT = 110;
constexpr int NOVICE_COURBE_DOSE = 111;
constexpr int NOVICE_COURANT_ADJOINT = 112;
constexpr int NOVICE_XRAY = 120;
constexpr int NOVICE_IMAGE = 130;
constexpr int NOVICE_TOUS_DETECTEURS = 200;
constexpr int NOVICE_UN_PAR_DETECTEUR = 201;

struct ParametresCalculNovice {
    // --- Stored in the settings (in their order there) ---------------------------------------
    std::string version = "1999";
    int32_t geometrieSigma = 201;  // 201 solid sphere, 200 spherical shell
    std::string pasAzimutaux = "60", pasPolaires = "30";
    bool fichierSecteurs = false;  // the sigma batch keeps sector.new
    int32_t partieElectron = 202;  // 200 electrons, 201 bremsstrahlung, 202 both
    int32_t numeroCharge = 1;
    int32_t historiquesElectron = 2000;
    int32_t historiquesProton = 128;
    bool niel = false;
    std::string fichierNiel = "C:\\Novice\\utiles\\response.dat";
    int32_t typeDetecteurXray = 1;    // 0 point, 1 box
    int32_t dependanceAngulaire = 2;  // 2 directional
    std::string fichierSpectreXray;
    std::array<std::string, 3> dimensionsXray{{"0.0002", "0.0002", "0.0002"}};
    std::string azimut = "0", anglePolaire = "0";
    int32_t typeVue = 0;
    bool axes = true;
    std::string fichierDimensions = "visual.dim";
    std::string nomImage = "visual";
    bool fondBlanc = true;
    bool titreAffiche = true;
    std::string peripherique = "257";
    std::array<std::string, 3> cible{{"0.", "0.", "0."}};
    std::array<std::string, 3> camera{{"2500.", "2300.", "1500."}};
    std::string hauteurVue = "3000.", largeurVue = "3000.";
    std::array<std::string, 6> boiteCoupe{{"0.", "2001.", "0.", "2001.", "0.", "2001."}};
    std::string extensionExecution = ".run";

    // --- Held for the run only -----------------------------------------------------------------
    int32_t typeCalcul = NOVICE_IMAGE;
    int32_t modeDetecteurs = NOVICE_TOUS_DETECTEURS;
    int32_t typeAdjoint = NOVICE_ADJOINT;
    int nbPasAzimutaux = 60, nbPasPolaires = 30;
    std::array<bool, 3> spectreUtilise{{false, false, false}};
    std::array<std::string, 3> fichierSpectre;
    bool fluxElectronUtilise = false, fluxProtonUtilise = false;
    std::string fichierFluxElectron, fichierFluxProton;
    bool postTraitement = false;
    std::string dossierAngles;         // x-ray: "04505" for azimuth 45, polar angle 5
    std::string fichierDetecteurXray;  // x-ray: the modified detector file
    std::string dateDebut, dateFin;    // "%d/%m/%Y"
    // The picture viewer of the batch file (a Windows peer's command, never run here); the
    // setting "Novice Picture Viewer" replaces it.
    std::string commandeVisionneuse =
        "\"C:\\Program Files\\Fichiers communs\\Microsoft Shared\\PhotoEd\\photoed.exe\" ";

    std::string executable = "C:\\Novice\\Novice.exe";
    std::string dossierNovice = "C:\\Novice";

    // Run identity: the model is the geometry's base name, the work folder its folder.
    std::string modele, dossierTravail;
    std::string cheminGeometrie, cheminMateriaux, cheminDetecteurs;
    std::string baseGeometrie, baseMateriaux, baseDetecteurs;

    // The run's detectors (names, in model order) and the chosen numbers (1-based).
    std::vector<std::string> detecteurs;
    std::vector<int32_t> selection;
    bool choixFait = false;

    // Written files, per type group.
    std::string deckSigma, deckAdjoint, deckImage, deckXray, fichierTitre;
    std::string batchSigma, batchAdjoint, batchImage, batchXray;

    // The executable and the folder NOVICE runs in (split at the last '/' or '\').
    void SetExecutable(const std::string& chemin);
    // Step counts from their texts (their leading numbers).
    void CalculerPas();
};

// The settings' names, in the order they are read and written.
const std::vector<std::string>& NomsRegistreNovice();

// Reads the record from the application's key. When "UsFormat_Version" is missing or empty the
// current values are written instead and nothing is read. Values of the wrong width, texts over
// 520 bytes and numbers outside the encodings leave their setting unchanged.
void LireRegistreNovice(ParametresCalculNovice& p);
// Writes the 41 values (nothing when the key cannot be opened); false on failure.
bool EcrireRegistreNovice(const ParametresCalculNovice& p);

// The document's parameters taken into the record at the opening: the spectrum and flux files,
// the computation type, and the parameters of that type's group (an adjoint model comes back
// with its stored adjoint kind as type).
void ChargerParametresDocument(ParametresCalculNovice& p, const ParametresNovice& document,
                               bool avecDetecteurs);
// The record's choices written back into the document's parameters (the adjoint kinds are
// kept as 110 in the computation type).
void EnregistrerParametresDocument(const ParametresCalculNovice& p, ParametresNovice& document);

// The text's leading number as C reads it (0 when there is none).
double NombreEnTete(const std::string& texte);
