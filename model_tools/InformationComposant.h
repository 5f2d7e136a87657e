#pragma once
// What the component information dialog tells, without its window: the text about a component
// (kind, name, parents, material, wall, dimensions, position, volume; the box of a group), its
// world matrix and position, the single shielding ray traced from a detector, and the name of
// a detector put on a solid.

#include <string>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"

class COrvaneDoc;
class CComposant;

struct CInformationsComposant {
    std::string texte;
    CMatrice matrice;  // world matrix of the component
    CDPoint position;  // its reference point in the world (a detector's position)
};

// The information text of the node; clears the document's drawn ray.
CInformationsComposant RemplirInformations(COrvaneDoc& document, CComposant* noeud);
// The kind's name in the text (a blank for CAD solids and unknown kinds).
std::string NomDuType(int type);

// The ray of one direction (theta from +Z, phi from +X, degrees) from a detector at the world
// position: thickness met (mm of aluminium equivalent) and the end point 1e6 mm away; the
// document's drawn ray is set.
struct CRayonTrace {
    double epaisseur = 0;
    CDPoint debut, fin;
};
CRayonTrace TracerRayon(COrvaneDoc& document, CComposant* detecteur, const CDPoint& position,
                        double theta, double phi);
// The message telling the traced ray.
std::string TexteRayon(const CRayonTrace& r, double theta, double phi);
// The world-matrix box text: the name, then the 16 values row by row.
std::string TexteMatrice(const std::string& nom, const CMatrice& m);

// Name of a detector put on the solid: the default detector name, with "_" and the name of the
// first group among the candidates that is not named by its kind's default (structure holding one
// region and region holding one element: region, structure, element; one region, several
// elements: element; several regions, one element: region, element; else element).
std::string NomDetecteurSurSolide(const CComposant& solide);
