// What the detector list dialog shows and does without its window: its lines and count, the
// nearest component of a detector and its new name after its surroundings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/CDPoint.h"

class CComposant;

// "%3d: %s" of the list dialog, and its count text "%d %s(s)".
std::string LigneListeDetecteur(int indice, const std::string& nom);
std::string TexteNombreDetecteurs(int nombre, const std::string& label);

// The leaf (not a detector) whose placed reference point is nearest to the world position,
// searched from the root within 1e6 mm; null when none.
CComposant* ComposantPlusProche(CComposant* racine, const CDPoint& position);
// The name a detector takes after the component found nearest to it: its own name cleaned
// (default name when blank, fields reordered, markers and repeated words removed), then for
// the component's second, third and fourth ancestors in turn " # " and the ancestor's name
// when both names together stay below 100 characters, runs of blanks, tabs and newlines
// collapsed. Without a component the cleaned name alone.
std::string NomSelonVoisinage(CComposant& detecteur, const CComposant* proche);
