// Identity and installation record of the program, built as a short-lived local object
// wherever a path in the installation folder or the version is needed.
#pragma once

#include <string>
#include <vector>

class CConfig {
public:
    CConfig();
    virtual ~CConfig() = default;

    // Executable names the program answers to, upper case.
    std::vector<std::string> nomsAcceptes;
    // Folder of the running program with its trailing '/'; data file names are appended to it
    // ("MaterialTab.dat", "Bdd_nuc/").
    std::string dossierInstallation;
    // Name of the running executable, upper case.
    std::string nomExecutable;
    std::string version;
    // String 34905, a blank and the year.
    std::string annee;
    bool valide;

    // Whether the program file of this path (the first word of the command line) has one of
    // the accepted names, letter case aside.
    bool NomAccepte(const std::string& cheminProgramme) const;
};
