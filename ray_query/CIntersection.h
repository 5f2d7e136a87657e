#pragma once
// One crossing of a ray with the surface of a component, in world coordinates (millimetres).

#include <cstdint>

#include "foundation/CDPoint.h"
#include "foundation/Vecteur.h"

class CComposant;
class CMateriau;

class CIntersection {
public:
    static constexpr int32_t Entree = 1000;   // the ray enters the solid
    static constexpr int32_t Sortie = -1000;  // the ray leaves it

    CComposant* composant = nullptr;  // not owned
    CDPoint point;
    Vecteur normale;                // outward unit normal of the surface at the point
    int32_t cote = 0;               // Entree, Sortie, or 0 while unset
    int32_t surface = -1;           // which surface of the shape, numbered by its intersector
    double distance = -1.0;         // from the ray's origin
    CMateriau* materiau = nullptr;  // medium attached by shooting or classification; not owned

    // Hits compare by their points (1e-6 per coordinate).
    bool operator==(const CIntersection& o) const { return point == o.point; }
    bool operator!=(const CIntersection& o) const { return point != o.point; }
};
