// Start-up steps of the application that need no window: the write test of the installation
// folder, the reading of the command line, the registry of the validation tests, and the
// out-of-memory handler.
#pragma once

#include <functional>
#include <string>
#include <vector>

class COrvaneDoc;
class CMainFrame;

// The write test of the folder the program writes at run time (the user's state folder, the
// installation staying read-only): creates the folder when missing, then creates and deletes
// "WrittingTest.out" in it. On failure shows message 6 naming the folder (plain box) and answers
// false.
bool TesterEcritureInstallation(const std::string& dossier);

enum class ActionDemarrage {
    Aucune,             // empty command line
    TestsAutomatiques,  // exactly "-autotests"
    OuvrirModele,       // any other text: a model path
};
// The raw command line after the program name: the arguments joined by single blanks.
std::string TexteLigneCommande(const std::vector<std::string>& arguments);
// What the start-up does with the command line; for a model, the path without the double
// quotes that surround it.
ActionDemarrage AnalyserLigneCommande(const std::string& texte, std::string& chemin);

// The validation bench, run with the document and the frame (which may be null); true when
// every test of it passed.
using LanceurTestsValidation = std::function<bool(COrvaneDoc& document, CMainFrame* frame)>;
// Registers the bench (its subsystem does so at start-up); replaces an earlier one.
void EnregistrerTestsValidation(LanceurTestsValidation lanceur);
// Runs the registered bench to its end; false (nothing run) when none is registered. *reussis
// (when given) tells whether every test passed (true when none ran).
bool ExecuterTestsValidation(COrvaneDoc& document, CMainFrame* frame, bool* reussis = nullptr);

// Out of memory: the handler of failed allocations of the user-interface thread shows
// message 36169 (error icon) and asks the main window to close, once, so that the allocation
// is tried again after the close has freed the model; a second failure, an allocation of
// another thread, or no main window (fermer answers false) raises std::bad_alloc.
void InstallerGestionManqueMemoire(std::function<bool()> fermerFenetrePrincipale);
void GestionManqueMemoire();
