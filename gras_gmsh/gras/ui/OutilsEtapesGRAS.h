// What the GRAS wizard's step dialogs share: the back, next and cancel row, and the unit lists.
#pragma once

#include <functional>

#include "controls/ui/CButtonVE.h"

class wxChoice;
class wxDialog;
class wxSizer;

// Creates back, next (the default) and cancel (control 2) and answers their row.
wxSizer* BoutonsEtapeGRAS(wxDialog* dialogue, CButtonVE_Image& precedent, int idPrecedent,
                          CButtonVE_Image& suivant, int idSuivant, CButtonVE_Image& annuler);
// Next ends the dialog with 1 and back with 0, each once enregistrer() accepts; cancel and the
// close box end it with 2.
void LierBoutonsEtapeGRAS(wxDialog* dialogue, CButtonVE_Image& precedent, CButtonVE_Image& suivant,
                          CButtonVE_Image& annuler, std::function<bool()> enregistrer);
// Fills a list with the length (or energy) units of the project's tables and selects one (none
// when outside the list).
void RemplirUnitesGRAS(wxChoice* liste, bool longueur, int selection);

class CProjetGRAS;
// The world box of a listed model volume (exported model only): its centre and half its
// diagonal. False, with a zero centre and radius, when the index names no model node.
bool BoiteVolumeGRAS(const CProjetGRAS& projet, int index, double centre[3], double& rayon);
