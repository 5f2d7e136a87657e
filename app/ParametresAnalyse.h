// Settings of the analysis dialogs that the document keeps with the model, their defaults, and
// the rules that point the result-file names at the current model's folders.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Folder, file name and title of a model path ('/' separated).
struct CheminsModele {
    std::string dossier;     // the path up to its last '/', not included ("" without one)
    std::string nomFichier;  // what follows that '/'
    std::string titre;       // the file name up to its last '.', or the default title when empty
    std::string parent;      // the folder up to its own last '/'
};
CheminsModele DecomposerChemin(const std::string& chemin, const std::string& titreDefaut);

// The sector file of a model: <folder>/ray/<title>_sector.dat when it can be read, else
// <folder>/sigma/<title>_sector.new when that one can, else the first name again (where the
// sector analysis will write it).
std::string ChoisirNomFichierSecteurs(const CheminsModele& modele);

// The Geant4 project name of a path: the file name without its last extension (the whole
// name without a '.'), first character in upper case; "" when the path has no file name.
std::string NomProjetGeant4(const std::string& chemin);

// One settings value as it is written: raw bytes (1, 4 or 8) or text.
struct ValeurRegistreDefaut {
    std::string nom;
    bool texte = false;
    std::string chaine;           // the text
    std::vector<uint8_t> octets;  // the raw value, little-endian
};
// The 44 Geant4 export values in their order, with their defaults for the project name.
std::vector<ValeurRegistreDefaut> ValeursGeant4Defaut(const std::string& nomProjet);
// Location of the GDML schema written as "G4 Installation GDML".
extern const char* const SCHEMA_GDML_DEFAUT;

// The installation's example dose-depth curve (two columns, mm of aluminium and rad), relative
// to the installation folder: a new model's electron curve when it is there.
constexpr const char* COURBE_DOSE_EXEMPLE = "Curves/ExampleDoseElectron.dat";
// Thickness unit of that curve's file: 104, mm of aluminium.
constexpr int32_t UNITE_COURBE_DOSE_EXEMPLE = 104;

// Dose-curve choice, sector-analysis grid and displacement damage.
struct ParametresRayTracing {
    int32_t typeCourbe = 201;      // 201 solid sphere, 202 shell sphere, 203 double slab
    int32_t formatCourbe = 300;    // 300 to 304
    int32_t uniteDose = 100;       // rad
    int32_t uniteEpaisseur = 102;  // g/cm2 of aluminium
    bool courbeElectron = false, courbePhoton = false, courbeProton = false;
    std::string fichierElectron = "./DoseElectron.dat";
    std::string fichierPhoton = "./DosePhoton.dat";
    std::string fichierProton = "./DoseProton.dat";
    int32_t nTheta = 30;  // polar bins
    int32_t nPhi = 60;    // azimuthal bins
    int32_t valeur3 = 100;
    std::array<bool, 4> options{{false, true, false, false}};
    int32_t uniteEnergieDeplacement = 107;  // MeV
    int32_t grandeurDeplacement = 110;
    double facteurDeplacement = 1.0;
    std::string fichierDeplacement = "./DisplacementElectron.dat";
};

struct ParametresMatriceDose {
    std::string fichier = "./dose.mdd";
    int32_t nTheta = 30;
    int32_t nPhi = 60;
};

struct ParametresMonteCarlo {
    std::array<double, 5> valeurs{{0.02, 0.02, 0.02, 0.05, 0.02}};
    std::array<bool, 3> choixSource{{true, false, false}};
    std::array<bool, 2> drapeaux{{false, false}};
};

struct ParametresPostTraitementSecteurs {
    bool afficherCarte = false;
    double minimum = 0.0;
    double maximum = 2.0;
    int32_t detecteur = 1;  // numbered from 1
    std::string fichierSecteurs;
};

struct ParametresSixSecteurs {
    int32_t typeCourbe = 201;
    int32_t formatCourbe = 300;
    std::array<int32_t, 3> entiers{{0, 0, 0}};
    bool drapeau = false;
    std::string fichierDoseElectron, fichierDosePhoton, fichierDoseProton;
    std::string fichierSecteurs;
    std::string fichierDetecteurs;
    std::string fichierResultats;
    std::array<double, 3> doubles{{100.0, 100.0, 100.0}};
    std::array<int32_t, 2> entiers2{{60, 120}};
};

// The document's NOVICE run parameters: what the run dialog shows again when it reopens on the
// same model. Only the computation type (and the four description texts beside it) goes into
// the model file.
struct ParametresNovice {
    int32_t typeCalcul = 100;           // 100 sigma, 110 adjoint, 120 x-ray, 130 picture
    int32_t modeDetecteurs = 200;       // 200 all detectors in one run, 201 one run per detector
    std::array<std::string, 4> textes;  // description block of the model file
    int32_t geometrieSigma = 201;       // 201 solid sphere, 200 spherical shell
    int32_t pasAzimutaux = 60;
    int32_t pasPolaires = 30;
    std::array<bool, 3> spectreUtilise{{false, false, false}};
    std::array<std::string, 3> fichierSpectre;
    bool fichierSecteurs = true;  // the sigma run keeps its sector result
    bool fluxElectronUtilise = false;
    bool fluxProtonUtilise = false;
    std::string fichierFluxElectron, fichierFluxProton;
    int32_t typeAdjoint = 110;     // 110 adjoint, 111 dose curve, 112 with the adjoint current
    int32_t partieElectron = 202;  // 200 electrons, 201 bremsstrahlung, 202 both
    int32_t numeroCharge = 1;
    int32_t historiquesElectron = 2000;
    int32_t historiquesProton = 128;
    bool niel = false;  // a NIEL response file is used
    std::string fichierReponse = "C:/Novice/utiles/response.dat";
    // The three files written by "export and run".
    std::string fichierGeometrie, fichierMateriaux, fichierDetecteurs;
};
