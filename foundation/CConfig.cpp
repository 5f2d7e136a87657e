/*
 * Gathers the program's identity in the constructor: accepted names built from one product string,
 * the installation folder and the running executable's name. The name check upper-cases the file
 * name of the given path to match that list.
 */
#include "foundation/CConfig.h"

#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

#include <unistd.h>

#include <climits>

namespace {

std::string CheminExecutable() {
    char chemin[PATH_MAX];
    // readlink adds no terminating zero, so its return value sets the string's length; a failure
    // gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0) return std::string();
    return std::string(chemin, static_cast<std::size_t>(n));
}

}  // namespace

CConfig::CConfig() : version("3.4.4.0"), valide(false) {
    std::string produit = "Vostrel";
    ChargerTexte(4, produit);
    produit = TexteMajuscules(produit);
    for (const char* suffixe : {"", "PERSO", "EBUG", "DEBUG", "EBUGPERSO", "DEBUGPERSO"})
        nomsAcceptes.push_back(produit + suffixe);
    ChargerTexte(34905, annee);
    annee += " 2015";
    dossierInstallation = DossierInstallation();
    nomExecutable = TexteMajuscules(NomDe(CheminExecutable()));
    valide = !dossierInstallation.empty();
}

bool CConfig::NomAccepte(const std::string& cheminProgramme) const {
    const std::string nom = TexteMajuscules(NomDe(cheminProgramme));
    for (const std::string& n : nomsAcceptes)
        if (nom == n) return true;
    return false;
}
