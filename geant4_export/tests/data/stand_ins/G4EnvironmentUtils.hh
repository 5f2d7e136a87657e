// Stand-in for the toolkit's environment utilities: G4FindDataDir gives the data set's variable,
// else the installation's data folder, here "/stand-in/data". The data sets named (between
// blanks) in G4STAND_SANS_DONNEES are taken as not installed.
#pragma once
#include <cstdlib>
#include <cstring>
#include <string>

inline const char* G4FindDataDir(const char* name) {
    const char* absents = std::getenv("G4STAND_SANS_DONNEES");
    if (absents != nullptr && (" " + std::string(absents) + " ").find(" " + std::string(name) + " ") != std::string::npos)
        return nullptr;
    const char* v = std::getenv(name);
    return v != nullptr ? v : "/stand-in/data";
}
