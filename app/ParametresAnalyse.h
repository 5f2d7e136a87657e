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
    std::string chaine;             // the text
    std::vector<uint8_t> octets;    // the raw value, little-endian
};
// The 44 Geant4 export values in their order, with their defaults for the project name.
std::vector<ValeurRegistreDefaut> ValeursGeant4Defaut(const std::string& nomProjet);
// Location of the GDML schema written as "G4 Installation GDML".
extern const char* const SCHEMA_GDML_DEFAUT;

// Dose-curve choice, sector-analysis grid and displacement damage.
struct ParametresRayTracing {
    int32_t typeCourbe = 201;          // 201 solid sphere, 202 shell sphere, 203 double slab
    int32_t formatCourbe = 300;        // 300 to 304
    int32_t uniteDose = 100;           // rad
    int32_t uniteEpaisseur = 102;      // g/cm2 of aluminium
    bool courbeElectron = false, courbePhoton = false, courbeProton = false;
    std::string fichierElectron = "./DoseElectron.dat";
    std::string fichierPhoton = "./DosePhoton.dat";
    std::string fichierProton = "./DoseProton.dat";
    int32_t nTheta = 30;               // polar bins
    int32_t nPhi = 60;                 // azimuthal bins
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
    int32_t detecteur = 1;             // numbered from 1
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

struct ParametresNovice {
    int32_t mode = 100;
    int32_t mode2 = 200;
    std::array<std::string, 4> textes;
    int32_t typeCourbe = 201;
    std::array<int32_t, 2> entiers{{60, 30}};
    std::array<bool, 3> drapeaux{{false, false, false}};
    std::array<std::string, 3> textes2;
    std::array<bool, 3> drapeaux2{{true, false, false}};
    std::array<std::string, 2> textes3;
    int32_t code = 110;
    int32_t typeCourbe2 = 202;
    std::array<int32_t, 3> entiers3{{1, 2000, 128}};
    bool drapeau = false;
    std::string fichierReponse = "C:/Novice/utiles/response.dat";
};
