/*
 * Answers built-in strings from a switch, and completes numbered language texts by a plain search
 * and splice.
 */
#include "app/TextesProgramme.h"

#include "platform/Ressources.h"

std::string TexteProgramme(unsigned numero) {
    switch (numero) {
        case 3: return "VostrelLangEN.lang";
        case 4: return "Vostrel";
        case 122:
            return "Vostrel\n\nModel\nModel Files (*.ray)\n.ray\nVostrel.Document\nObject subject to rays";
        case 34830: return "VostrelModel";
        case 57344: return "Deveruvuz";
        default: return std::string();
    }
}

std::string RemplacerArgument(const std::string& modele, const std::string& argument) {
    const size_t position = modele.find("%s");
    if (position == std::string::npos) return modele;
    // The + 2 skips "%s" itself, and the inserted argument is not searched again: "Open %s, %s"
    // with "a" gives "Open a, %s".
    return modele.substr(0, position) + argument + modele.substr(position + 2);
}

std::string TexteFormate(unsigned numero, const std::string& argument) {
    return RemplacerArgument(Texte(numero), argument);
}
