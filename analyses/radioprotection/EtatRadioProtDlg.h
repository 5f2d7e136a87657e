#pragma once
// What the radiation-protection dialogs decide without a window: which buttons each state of
// the study dialog enables, and the values the parameters dialog accepts.

#include <map>
#include <string>

enum class EtapeRadioProt {
    OuvertAvecSource,  // opened on a model with a source
    OuvertSansSource,  // opened without one
    EnCours,           // a run is on
    Arrete,            // the run was stopped (or the study reset)
    Resultats,         // after a complete run or a load
};

// Buttons the states switch: 3423 source, 3428 display, 3435 stop, 3439 save, 3447 export,
// 3448 parameters, 3449 run, 3450 load.
constexpr int kBoutonsRadioProt[] = {3423, 3428, 3435, 3439, 3447, 3448, 3449, 3450};

// Enabled state of every switched button. Outside a run the source-chosen flag decides Run and
// Load.
std::map<int, bool> BoutonsRadioProt(EtapeRadioProt etape, bool sourceChoisie);

// A finite number above 0 written as the whole text (blanks around allowed).
bool LireValeurStrictementPositive(const std::string& texte, double& valeur);

// Ray density and maximum scattering order as the run takes them: the texts' integers (0 when
// not a number); an order above 3 or below 0 becomes 3.
int LireDensite(const std::string& texte);
unsigned LireOrdre(const std::string& texte);
