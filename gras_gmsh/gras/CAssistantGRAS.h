// The GRAS wizard's controller: the project it edits, the order of its steps, and the results
// read back from a run (the comma-separated output of the GRAS dose-analysis modules).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "gras_gmsh/gras/CProjetGRAS.h"

class COrvaneDoc;

// The steps of the wizard as the window layer shows them (tests script them).
class CEtapesGRAS {
public:
    enum Etape { Initialisation, Physique, SourceDirecte, SourceAdjointe, Analyse, Generation };
    virtual ~CEtapesGRAS() = default;
    // Shows one step on the project: 1 next, 0 back, any other value ends the wizard.
    // reentree: the initialisation shown again after back from the physics.
    virtual int Montrer(Etape etape, CProjetGRAS& projet, bool reentree) = 0;
    // The run dialog, on a macro just written.
    virtual void LancerExecution(CProjetGRAS& projet) = 0;
};

class CAssistantGRAS {
public:
    COrvaneDoc* m_pDoc = nullptr;
    CProjetGRAS m_Projet;

    // Fills the project from the document, then leads through the steps until one ends the
    // wizard. Next on the generation writes the macro and, when it was written, runs it; the
    // generation step is then shown again.
    void Executer(CEtapesGRAS& etapes);

    // The project's document, schema location, folder, name and GDML path, from the document.
    void PreparerProjet();
    // A model path cut into its folder (no trailing separator) and the project name (the file
    // name without its extension; empty without a dot). Either separator is taken.
    static void DecouperChemin(const std::string& chemin, std::string& dossier, std::string& nom);
    // folder + "/" + name + ".gdml".
    static std::string CheminGDML(const std::string& dossier, const std::string& nom);

    // One entry per module, in file order. A dose whose line is missing or does not hold a
    // number is kept as missing, with an empty unit.
    std::vector<std::string> m_Noms;
    std::vector<int> m_Identifiants;
    std::vector<std::optional<double>> m_Doses;
    std::vector<std::string> m_Unites;

    // Clears the four lists, then reads every dose module of the file. False when the file
    // cannot be opened or ends right after a module marker or a name line.
    bool LireResultatsDose(const std::string& chemin);

    // The comma-separated fields of a line, trimmed; a field holding an apostrophe loses its
    // first and last characters (the quotes around a text).
    static std::vector<std::string> Champs(const std::string& ligne);
};
