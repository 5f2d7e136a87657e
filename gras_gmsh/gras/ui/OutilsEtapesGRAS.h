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

class CProjetGRAS;
// The world box of a listed model volume (exported model only): its centre and half its
// diagonal. False, with a zero centre and radius, when the index names no model node.
bool BoiteVolumeGRAS(const CProjetGRAS& projet, int index, double centre[3], double& rayon);
