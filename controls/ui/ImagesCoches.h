// The check-box pictures of the drop-down controls, drawn at start with the native renderer:
// - ImagesCasesArbre: picture 120, five 13 x 13 states: 0 blank, 1 empty box (unchecked),
//   2 ticked box (checked), 3 undetermined box (partly checked), 4 red empty box;
// - ImagesCasesEnTete: picture 119, 16 x 16: 0 blank, 1 empty box, 2 ticked box.
// Each answers false, leaving the list empty, when the pictures cannot be built.
#pragma once

#include <wx/imaglist.h>
#include <wx/window.h>

bool ImagesCasesArbre(wxImageList& liste, wxWindow* fenetre);
bool ImagesCasesEnTete(wxImageList& liste, wxWindow* fenetre);

// Tests: makes the next builds fail, as a renderer without pictures would.
void SimulerEchecImagesCoches(bool echec);
