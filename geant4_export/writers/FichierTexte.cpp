// The generated Fichier (a text file opened by name, read line by line or by column) and Texte
// (word counting and extraction, search, blank clean-up, number tests, exponent formatting) of
// the single-event-effect rate mode. Every buffer is written within the size it is given.
#include "geant4_export/CGeant4.h"
#include "geant4_export/ModelesGeant4.h"

void CGeant4::EcrireFichierHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [](std::string& s) { s += TexteModele("Fichier.hh"); });
}

void CGeant4::EcrireFichierCC(std::string chemin) {
    EcrireSourceAvec(chemin, [](std::string& s) { s += TexteModele("Fichier.cc"); });
}

void CGeant4::EcrireTexteHH(std::string chemin) {
    EcrireEnteteAvec(chemin, [](std::string& s) { s += TexteModele("Texte.hh"); });
}

void CGeant4::EcrireTexteCC(std::string chemin) {
    EcrireSourceAvec(chemin, [](std::string& s) { s += TexteModele("Texte.cc"); });
}
