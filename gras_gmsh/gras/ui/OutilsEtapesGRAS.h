// What the GRAS wizard's step dialogs share: the back, next and cancel row, and the unit lists.
#pragma once

#include "controls/ui/CButtonVE.h"

class wxChoice;
class wxDialog;
class wxSizer;

// Creates back, next (the default) and cancel (control 2) and answers their row.
wxSizer* BoutonsEtapeGRAS(wxDialog* dialogue, CButtonVE_Image& precedent, int idPrecedent, CButtonVE_Image& suivant,
                          int idSuivant, CButtonVE_Image& annuler);
// Fills a list with the length (or energy) units of the project's tables and selects one (none
// when outside the list).
void RemplirUnitesGRAS(wxChoice* liste, bool longueur, int selection);
