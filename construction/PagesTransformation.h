// What the transformation bar's four pages do, without windows: their parameters and capture
// states, the captures from the selected control items, the record each page builds in model
// space, and applying it for good to the selected control items or to a component (expressed in
// the component's own frame), or to a copy placed under a target group.
#pragma once

#include <string>

#include "foundation/CDPoint.h"
#include "foundation/CTransformation.h"

class CAction;
class CComposant;
class CListPointControle;
class CMatrice;
class VArbreModele;

// Messages of the pages (language numbers).
constexpr unsigned kTexteDirectionNulle = 34355;   // defining vector of length 1e-6 or less
constexpr unsigned kTexteSansCible = 34356;        // no component to transform or no target
constexpr unsigned kTexteRepereSingulier = 88000;  // the component's placement cannot be inverted
constexpr unsigned kTexteAngleIndefini = 88001;    // the angle's selection gives no direction
constexpr unsigned kTexteCopieRefusee = 88002;     // the copy found no place under the target

// What a capture did with the selection.
enum class Capture { Rien, Lue, Refusee };

// Translation (tab 0, mode 10): state 1 waits for two points.
struct ParametresTranslation {
    CDPoint origine, fin, vecteur;
    int etat = 1;
    // pique receives the first point (the document's picked point), when not null.
    Capture LirePoints(CListPointControle& liste, CDPoint* pique = nullptr);
    void Inverser();
    void Reinitialiser() { *this = ParametresTranslation(); }
    // A typed component (0 x, 1 y, 2 z): the vector takes it and the end follows the origin.
    void Saisir(int i, double valeur);
    CTransformation Enregistrement() const;
};

// Rotation (tab 1, mode 11): state 1 waits for the axis, 2 the centre, 3 the angle.
struct ParametresRotation {
    CDPoint centre, axe;
    double angle = 0;
    int etat = 1;
    Capture LirePoints(CListPointControle& liste);
    void Inverser();
    void Reinitialiser() { *this = ParametresRotation(); }
    CTransformation Enregistrement() const;
};

// Point symmetry (tab 2, mode 12): state 1 waits for the centre.
struct ParametresSymetrie {
    CDPoint centre;
    int etat = 1;
    Capture LirePoints(CListPointControle& liste);
    void Reinitialiser() { *this = ParametresSymetrie(); }
    CTransformation Enregistrement() const;
};

// Plane reflection (tab 3, mode 13): state 1 waits for the normal, 2 the plane point. The two
// points that defined the normal are kept for the preview's drawing.
struct ParametresReflexion {
    CDPoint normale, premier, second, pointPlan;
    int etat = 1;
    Capture LirePoints(CListPointControle& liste);
    void Inverser();
    void Reinitialiser() { *this = ParametresReflexion(); }
    // A typed normal component: the second point follows the first.
    void SaisirNormale(int i, double valeur);
    CTransformation Enregistrement() const;
};

// The angle in degrees (0 to 180) between a - b and d - c; false when either direction has a
// length of 1e-6 or less.
bool AngleEntre(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d,
                double& degres);

// The record's defining direction is long enough (translation vector, rotation axis, reflection
// normal; a point symmetry always passes).
bool DirectionValide(const CTransformation& t);

// The selected points, segment ends and face corners transformed by m and added for good; with
// copie clear the originals go (points no longer shown, segments and faces deleted). Then
// everything is deselected.
void TransformerSelection(CListPointControle& liste, const CMatrice& m, bool copie);

// True when something is selected in the store.
bool SelectionNonVide(const CListPointControle& liste);

// The model-space record t expressed in the frame in which a record appended to g's list acts.
// Vectors (translation, axis, normal) and points (centre, plane point) are carried by the
// inverse of g's full placement; a rotation's angle changes sign when that placement reverses
// orientation. False for a placement that cannot be inverted.
bool ExprimerDansRepere(const CComposant& g, const CTransformation& t, CTransformation& local);

// Appends the record to g's list, simplifies it (no recursion) and marks a leaf's parent element
// for re-meshing. False, nothing changed, when g's placement cannot be inverted.
bool TransformerComposant(CComposant& g, const CTransformation& modele);

// True when c is the root or one of its descendants.
bool DansArbre(const CComposant* racine, const CComposant* c);

// Copies `selection` with the placement that keeps it in place once it hangs under `cible`, and
// inserts it there (creating the missing levels). Answers the topmost node inserted (the copy or
// a group made around it) and gives the copy itself, or null when the hierarchy refuses it or a
// scaling on the way cannot be inverted: nothing is inserted, the copy is deleted and erreur
// holds the message number.
CComposant* CopierSousCible(CComposant& selection, CComposant& cible, VArbreModele* arbre,
                            unsigned& erreur, CComposant** copieInseree = nullptr);
