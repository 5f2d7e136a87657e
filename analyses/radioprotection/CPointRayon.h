#pragma once
// A node of a radiation-protection ray: where it lies, the normal of the face hit (its face key;
// zero for an emission point) and the component hit (the source box for an emission point).

#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

class CComposant;

class CPointRayon {
public:
    CDPoint point;
    Vecteur normale;
    CComposant* composant = nullptr;  // not owned

    CPointRayon() = default;
    CPointRayon(const CDPoint& p, const Vecteur& n, CComposant* c)
        : point(p), normale(n), composant(c) {}
};

// Emission point, primary hit, then the hits after one, two and three scatterings.
using CheminRayon = std::vector<CPointRayon*>;
// Nodes of one face; once built, a closed convex polygon (first node repeated last).
using ContourRayon = std::vector<CPointRayon*>;
