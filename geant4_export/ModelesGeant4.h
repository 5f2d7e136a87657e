#pragma once
// The fixed sources of the generated Geant4 application, kept as real C++ files in
// geant4_export/templates/ and embedded into the program at build time (tools/gen_modeles_geant4.py),
// so that the installed program needs no extra file. A writer fills a template with the model's
// values: each "@Key@" of the text (a key of letters, digits and '_') becomes the value the writer
// gives for that key; an '@' of any other text stays as it is. A section between the whole lines
// "//@if Key" and "//@endif" (with an optional "//@else" line) is kept when the writer sets that
// condition, its "//@else" part otherwise ("//@ifnot Key" the other way round); the marker lines
// themselves are left out.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

struct ModeleEmbarque {
    const char* nom;  // the template's file name
    std::size_t taille;
    const char* texte;
};
extern const ModeleEmbarque kModelesEmbarques[];
extern const std::size_t kNombreModelesEmbarques;

using ValeursModele = std::vector<std::pair<std::string, std::string>>;

// The text of the template named so; throws std::out_of_range for a name not embedded.
const std::string& TexteModele(const std::string& nom);
// The text with its sections chosen by the conditions set, then each "@Key@" of a given key
// replaced by its value, in one pass: a value is never read again for keys or markers. Throws
// std::invalid_argument when a given key does not stand in the text or its markers do not pair.
std::string RemplirTexte(const std::string& texte, const ValeursModele& valeurs,
                         const std::vector<std::string>& conditions = {});
// The template named so, filled.
std::string RemplirModele(const std::string& nom, const ValeursModele& valeurs = {},
                          const std::vector<std::string>& conditions = {});
