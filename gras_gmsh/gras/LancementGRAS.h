// Running GRAS on a macro: the summary read back from a macro's header and commands, the
// launcher of a GRAS installation, and its start with an argument vector (no shell).
#pragma once

#include <string>
#include <vector>

class CProjetGRAS;

struct ResumeMacroGRAS {
    bool lu = false;  // the macro could be opened
    std::string geometrie = "GDML";
    std::string genre;  // kind text of the header
    std::string texte;  // the summary as the run dialog shows it
};

// Reads the macro back into the project (name, kind, GDML file) and builds the summary.
// Nothing changes when the file cannot be opened.
ResumeMacroGRAS LireResumeMacro(CProjetGRAS& projet, const std::string& macro);
// The summary of a project whose macro is not read (kind and geometry of the project).
std::string ResumeProjet(const CProjetGRAS& projet, const std::string& geometrie);
// The word of a geometry type ("GDML", "MULASSIS", "ESABASE", "GEMAT").
std::string MotGeometrie(int type);

// The launcher paths tried in a GRAS folder, in order.
std::vector<std::string> LanceursGRAS(const std::string& dossier);

// The first executable launcher of the folder, or "" when GRAS is not installed there.
std::string LanceurGRAS(const std::string& dossier);
// A line that says whether GRAS can be started from the folder (none set, missing, no launcher).
std::string EtatInstallationGRAS(const std::string& dossier);

// Starts GRAS on the macro without waiting. With a non-empty output path, GRAS's standard
// output and error go to that file. False with a message to show in *message.
bool LancerGRAS(const std::string& dossierGRAS, const std::string& macro, const std::string& sortie,
                std::string* message, int* pid = nullptr);
