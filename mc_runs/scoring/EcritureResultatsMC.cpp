/*
 * Formats the common parts of the results files and writes them as plain text to an open CFichAsc.
 * EnTete sends its lines through Ecrire, which uses the stream directly, so the file must be open
 * before either is called.
 */
#include "mc_runs/scoring/EcritureResultatsMC.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "foundation/CConfig.h"
#include "foundation/CFichAsc.h"
#include "mc_runs/scoring/CTraitementResultats.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace resultats_mc {

const char* const kSeparateur =
    "#O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-O-"
    "O\n";

void Ecrire(CFichAsc& f, const std::string& t) { std::fputs(t.c_str(), f.fichier); }

std::string Pad(const std::string& t, int largeur, bool droite) {
    // A text already as wide as the field is returned whole, never cut, so a long one shifts the
    // columns after it. Pad("ab", 5, true) gives three blanks, then "ab".
    if (static_cast<int>(t.size()) >= largeur) return t;
    const std::string blancs(static_cast<size_t>(largeur) - t.size(), ' ');
    return droite ? blancs + t : t + blancs;
}

std::string NomVolume(const std::string& nom) {
    std::string r = nom;
    // Keeps a name with blanks in one column for readers that split on spaces.
    std::replace(r.begin(), r.end(), ' ', '_');
    return NomSurUneLigne(r);
}

void EnTete(CFichAsc& f, const std::string& methode) {
    const std::string ligne = "# " + std::string(66, '=') + "\n";
    Ecrire(f, ligne);
    Ecrire(f, "# " + TexteMajuscules(Texte(4)) + " - " + methode + " MONTE-CARLO - " +
                  CConfig().version + "\n");
    Ecrire(f, "# \n");
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    char date[64];
    std::strftime(date, sizeof date, "\t\t\t %Y/%m/%d\t%H:%M:%S\n", &local);
    Ecrire(f, std::string("# DOSE CALCULATION RESULTS") + date);
    Ecrire(f, ligne);
}

}  // namespace resultats_mc
