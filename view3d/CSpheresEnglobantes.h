#pragma once
// Bounding spheres of the groups, shown by a view option: around each element the sphere of its
// main solid, around each region and structure a sphere enclosing its children's spheres.
//
// A sphere of centre c and radius r is stored in the component's sphere fields as the corners
// c - (0, 0, r) and c + (0, 0, r); the reset value (0, 0, -1e30), (0, 0, 1e30) is a sphere that
// is never drawn. The spheres have fields of their own: computing them never touches the world
// boxes or any other data of the model.

#include "foundation/CDPoint.h"

class CComposant;

class CSpheresEnglobantes {
public:
    CComposant* racine = nullptr;  // not owned; the root of the placements
    double facteurAgrandissement = 1.001;

    CSpheresEnglobantes() = default;
    virtual ~CSpheresEnglobantes() = default;

    // Writes the reset value into the sphere fields of the node and of everything below it.
    void ParcourirArbre(CComposant* noeud);
    // Spheres of every group below the root; false, with nothing done, for a null or detector root.
    bool CalculerSphere(CComposant* racine);

    void SpheresElements(CComposant* noeud);
    void SpheresRegions(CComposant* noeud);
    void SpheresStructures(CComposant* noeud);
    // The sphere of one primitive placed in the world (stored in its fields too).
    void SphereComposant(CComposant* composant, double& rayon, CDPoint& centre);
    // The sphere of a region or structure from its children's; radius 1e30 for another node or an
    // empty group (centre untouched).
    void SphereGroupe(CComposant* groupe, double& rayon, CDPoint& centre);

    // The element's main solid as the sphere scan finds it: the index of its only child of
    // positive density; -1 when none, -2 when it holds only detectors (or nothing), -3 when a
    // second child of positive density ends the scan. The model's own main-child index is left
    // as the model's analysis set it.
    static int EnfantPrincipal(const CComposant& element);

    // A component's stored sphere.
    static CDPoint Centre(const CComposant& c);
    static double Rayon(const CComposant& c);
    static void Stocker(CComposant& c, const CDPoint& centre, double rayon);
};
