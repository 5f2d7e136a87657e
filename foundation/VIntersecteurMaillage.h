#pragma once
// What the foundation asks of a mesh intersector (the sector analysis provides it): the
// crossings of a segment with a CAD-solid record's mesh placed in the world by a matrix.

#include "foundation/CDPoint.h"

class CFormeCAO;
class CMatrice;

class VIntersecteurMaillage {
public:
    virtual ~VIntersecteurMaillage() = default;

    // Collects the crossings of the ray from debut through fin with the mesh; answers the length
    // of the ray inside the mesh (mm). The budget is decremented on entry; -1 without a search
    // when it falls below 0 (a coincidence of crossings may make the search turn the ray).
    virtual double IntersecterMaillageRecursif(const CFormeCAO& forme, const CMatrice& placement,
                                               const CDPoint& debut, const CDPoint& fin,
                                               int& budget) = 0;
    // The plain search over the same mesh, keeping coincident crossings apart.
    virtual double IntersecterMaillage(const CFormeCAO& forme, const CMatrice& placement,
                                       const CDPoint& debut, const CDPoint& fin) = 0;
    // Crossings found by the last search, in the world frame.
    virtual int GetNombre() const = 0;
    virtual CDPoint GetPoint(int index) const = 0;
};
