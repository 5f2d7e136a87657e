// The logic of the NOVICE run dialog, without a window: the file fields and their validity, the
// computation type and detector mode with the controls each enables, the detector list and its
// choice, and the writing back of every choice to the document's NOVICE parameters. The dialog
// binds its controls to one object and applies Activation() after each change.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "novice/CCalculNovice.h"

class CComposant;
struct ParametresNovice;

// The file fields of the dialog.
enum ChampNovice { CHAMP_GEOMETRIE, CHAMP_MATERIAUX, CHAMP_DETECTEURS };

class CDialogueNovice {
public:
    // The settings loaded (defaults, store, document), the detector list made again from the
    // model (a recorded choice is kept when its numbers still exist), and, when the decks were
    // written, the three files put into their fields.
    void Ouvrir(ParametresNovice& document, CComposant* racine,
                std::vector<int32_t>* selectionDocument, bool decksEcrits,
                const std::string& geometrie, const std::string& materiaux,
                const std::string& detecteurs);

    // A file named in a field (choisi: by the chooser, whose length rule counts the title);
    // 0, or the message shown (34653, 34654, 85507). The field is valid when its name passes
    // and the file can be read.
    int SetFichier(ChampNovice champ, const std::string& chemin, bool choisi);
    // Spectrum i (0 to 2) and flux i (0 electron, 1 proton): the same, with their own rules.
    int SetSpectre(int i, const std::string& chemin);
    int SetFlux(int i, const std::string& chemin, bool choisi);
    void SetSpectreUtilise(int i, bool utilise);
    void SetFluxUtilise(int i, bool utilise);
    // Detectors of a detector file chosen at the opening (when it holds any, they replace the list).
    void LireDetecteursFichier();

    // Computation type from the radios (100, 110, 120, 130) or the adjoint kind (111, 112).
    void SetType(int type);
    void SetMode(int mode);
    // After the detector choice: the numbers (1-based) that were checked.
    void SetSelection(const std::vector<int32_t>& numeros);
    // 34168, ": ", then "%3d" and ", %3d" of the chosen numbers.
    std::string TexteSelection() const;
    // Sub-dialog results written back: sigma (texts to integers), adjoint (kind refines the type).
    void SigmaFerme();
    void AdjointFerme();

    // Enabled state of each control by its number.
    std::map<int, bool> Activation() const;
    bool EstPret() const { return calcul.EstPret(); }
    bool Adjoint() const;

    CCalculNovice calcul;
    ParametresNovice* document = nullptr;
    std::vector<int32_t>* selectionDocument = nullptr;
    bool decksEcrits = false;
    bool enCours = false;  // a run is going on

private:
    void Ecrire();
};
