#pragma once
// The class library's file dialogs (open, save). The GUI installs the handler that shows them;
// without one, or while a test has queued answers, a dialog answers the next queued path ("" is
// a cancel), else "" (cancelled). Every request is recorded for tests. Main thread only.

#include <functional>
#include <string>
#include <vector>

struct DemandeFichier {
    bool enregistrer = false;          // save dialog, else open dialog
    bool confirmerEcrasement = false;  // a save asks before replacing an existing file
    bool fichierExistant = false;      // an open accepts only an existing file
    bool multiple = false;             // an open of several files (ChoisirFichiers)
    std::string titre;
    // The class library's filter: pairs "text|patterns" separated by '|', ended by "||".
    std::string filtre;
    std::string extensionDefaut;  // without the dot ("step"); "*.3ds" is taken as "3ds"
    std::string cheminInitial;    // initial file name (and folder)
};

using GestionnaireDialogueFichier = std::function<std::string(const DemandeFichier&)>;

// The full path chosen, "" when the user cancelled.
std::string ChoisirFichier(const DemandeFichier& demande);
// Several files (an open with multiple selection, the demand's flag set here): the paths in the
// dialog's order, none when cancelled. A handler or a queued answer gives them one per line.
std::vector<std::string> ChoisirFichiers(DemandeFichier demande);
// Installs the GUI's handler (an empty function restores the headless default).
void InstallerDialogueFichier(GestionnaireDialogueFichier gestionnaire);
bool DialogueFichierInstalle();

// The filter without its closing "||" and empty patterns, for toolkits that take "text|patterns".
std::string FiltreSansFin(const std::string& filtre);

struct FileReponsesFichierTest {
    static void Ajouter(const std::string& chemin);  // the next dialog answers this
    static std::vector<DemandeFichier> Demandes();   // dialogs asked, in order
    static void Vider();
};
