#pragma once
// Fresh temporary folders for the platform tests, below $VOSTREL_TEST_TMP (given by CTest) or /tmp.

#include "platform/Fichiers.h"

#include <cstdlib>
#include <string>
#include <unistd.h>

inline std::string DossierTestFrais(const std::string& nom) {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    std::string racine = (base && *base) ? base : "/tmp";
    CreerDossiers(racine);
    std::string modele = racine + "/" + nom + "-XXXXXX";
    if (!mkdtemp(&modele[0])) return std::string();
    return modele + "/";
}
