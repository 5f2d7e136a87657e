// The nine modes of the import and export dialog: their commands, journal codes, titles, file
// dialogs and messages, and the rules of the dialog that need no window (the proposed path, the
// closing steps of the progress bar, the view range after the dialog).
#pragma once

#include <string>

#include "platform/DialogueFichier.h"

class CComposant;

enum ModeEchange {
    MODE_STEP = 1,
    MODE_IGES = 2,
    MODE_VRML = 3,
    MODE_GDML_EXPORT = 4,
    MODE_3DS = 5,
    MODE_STEP_SPE = 6,
    MODE_STEP_XCAF = 7,
    MODE_IGES_XCAF = 8,
    MODE_GDML_IMPORT = 9,
};

struct DescriptionMode {
    int mode;
    int commande;
    int journal;
    unsigned titre;
    const char* extension;  // with its dot
    int dialogue;           // D1 .. D9 of the browse button
    unsigned succes;        // status line on success, 0 none
    unsigned echec;         // message on failure, 0 none
    bool import;            // reads a file into the model (no question before replacing)
};

// The mode's description; null outside 1 .. 9.
const DescriptionMode* DescriptionDuMode(int mode);
// The mode that a command opens; 0 for another command.
int ModeDeCommande(int commande);

// The model's path without a ".ray" extension (any case); the whole path when it has another
// one; text 34830 when the model has no path.
std::string NomDeBase(const std::string& cheminModele);
// The base name followed by the mode's extension; "" outside 1 .. 9.
std::string CheminPropose(const std::string& cheminModele, int mode);
// Why a typed path cannot be used: a file to read that does not exist, or a file to write
// whose folder does not exist or cannot be written (the message names the path); "" when it
// can be used.
std::string RefusChemin(const std::string& chemin, bool lecture);
// The file an export of the mode to chemin writes: the main file in "GDML_<name>/" for the
// GDML export, chemin itself for the others; "" for an import or a mode outside 1 .. 9.
std::string FichierEcrit(int mode, const std::string& chemin);
// The browse dialog of the mode, starting from the current path.
DemandeFichier DialogueDuMode(int mode, const std::string& cheminCourant);

constexpr int kBarreMax = 50;
constexpr int kBarreDepart = 5;
constexpr int kBarrePas = 2;
// Steps of 2 that bring a bar left below 48 to 48 or 49 of 50; 0 from 48 on.
int PasDeCloture(int position);

// The view range after the dialog: 1.5 x the larger norm of the root's box corners, 1500 when
// both corners are at the origin.
double RegionVueApresEchange(const CComposant& racine);
// The view range of a model at the origin (or without any solid).
constexpr double kRegionVueModeleVide = 1500.0;
