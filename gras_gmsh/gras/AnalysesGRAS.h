// The rules of the GRAS analysis step that need no window: the reset of an edited module, the
// names that may become command paths, the checks before a module is stored, the list actions
// of add, insert and modify, and the unit text of a module.
#pragma once

#include <string>
#include <vector>

#include "gras_gmsh/gras/CProjetGRAS.h"

// The edited module as the list dialog starts it: no name, kind -1, unit 0, histogram "1".
void ReinitialiserAnalyse(CAnalyseGRAS& a);
// A module or typed volume name becomes a word of "/gras/analysis/.../<name>/...": one word
// without blanks, "/", "#", quotes or control characters.
bool NomAnalyseValide(const std::string& nom);
// Why the name cannot be a module's (empty when it can): not one word, or another entry's
// than the one at ignorer.
std::string VerifierNomAnalyse(const std::string& nom, const std::vector<CAnalyseGRAS>& liste,
                               int ignorer);
// Why the module cannot be stored (empty when it can): its name, unique among the others (the
// entry at ignorer excepted), its unit, a NIEL module's curve set, typed volume names.
std::string VerifierAnalyse(const CAnalyseGRAS& a, const std::vector<CAnalyseGRAS>& liste,
                            int ignorer);
// Appends the module without a valid selection; with one, removes the selected entry first when
// modifying, then inserts before the selected position.
void AppliquerAnalyse(std::vector<CAnalyseGRAS>& liste, const CAnalyseGRAS& a, int index,
                      bool modification);
// The module's unit in its kind's table; "e" for a mesh module.
std::string TexteUniteAnalyse(const CAnalyseGRAS& a);
// A chosen histogram path loses a trailing ".csv" (only at its end, after the first character).
std::string SansExtensionCsv(const std::string& chemin);
// A macro path not empty and holding ".g4mac" at no position after the first character gets it.
std::string AvecExtensionMacro(const std::string& chemin);
