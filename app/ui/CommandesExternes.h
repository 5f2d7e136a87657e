// Commands whose handlers live in the window libraries above the frame's (construction, model
// tools, exchange, analyses...). Each such library offers one function that registers its
// handlers here; the program (and a test that drives those commands) calls it before the
// frame is built, and the frame adds every registered handler to its command table. A command
// registered here is enabled like any other handled command unless its update handler says
// otherwise.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CMainFrame;
class VPagesPoints;
class wxTopLevelWindow;
class wxUpdateUIEvent;
struct OptionsImportConvertisseur;

struct CommandeExterne {
    std::function<void(CMainFrame&)> action;
    std::function<void(CMainFrame&, wxUpdateUIEvent&)> miseAJour;  // may be empty
};

// Registers (or replaces) the handler of a command number.
void EnregistrerCommandeExterne(int commande, std::function<void(CMainFrame&)> action,
                                std::function<void(CMainFrame&, wxUpdateUIEvent&)> miseAJour = {});
// Every registered handler, by command number.
const std::map<int, CommandeExterne>& CommandesExternes();

// Closes a library's modeless dialogs when the document's model is replaced (File New, Open);
// the frame runs every one registered.
void EnregistrerFermetureNonModale(std::function<void(CMainFrame&)> fermer);
const std::vector<std::function<void(CMainFrame&)>>& FermeturesNonModales();

// A library's modeless dialog, known to the frame by the command that opens it: the frame
// checks that command while the dialog is open, closes it when the model is replaced (New,
// Open) unless it is kept, never while its run is active, and refuses to replace the model
// while a run is active.
struct DialogueNonModalExterne {
    std::function<wxTopLevelWindow*()> ouvert;      // the open dialog, null when none
    std::function<bool()> enCours;                  // its run is active (may be empty)
    std::function<void(wxTopLevelWindow&)> fermer;  // may be empty: the window is destroyed
    bool garderSurNouveau = false;                  // stays open when the model is replaced
};
void EnregistrerDialogueNonModal(int commande, DialogueNonModalExterne dialogue);
const std::map<int, DialogueNonModalExterne>& DialoguesNonModauxExternes();

// The pages of the four point-tool palettes, offered by the construction tools: the frame makes
// them once its bars exist (its palette commands and the working-mode combo stay disabled while
// none is registered).
using FabriquePagesPoints = std::function<std::unique_ptr<VPagesPoints>(CMainFrame&)>;
void EnregistrerPagesPoints(FabriquePagesPoints fabrique);
const FabriquePagesPoints& PagesPointsEnregistrees();

// The property sheet of the standard CAD import (commands 32873 and 32874), offered by the
// exchange library: false when cancelled. Unset, the commands ask for the files alone.
using FeuilleImportCao =
    std::function<bool(CMainFrame&, int type, OptionsImportConvertisseur& options)>;
void EnregistrerFeuilleImportCao(FeuilleImportCao feuille);
const FeuilleImportCao& FeuilleImportCaoEnregistree();
