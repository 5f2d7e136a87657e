#pragma once
// Cylinder intersector (kinds 513, 514, 515: axis X, Y, Z). The unit cylinder x^2 + z^2 <= 1,
// |y| <= 1 is turned onto the kind's axis and scaled by (R, H/2, R); the cavity of a hollow
// cylinder has radius R - t and the full height (the material is a tube open at both ends).
// Surface codes: 20 the lateral surface, 21 an end disc. Arguments and results as for the box
// (CRayTracingBoite.h).

#include "foundation/CMatrice.h"
#include "ray_query/RepereForme.h"
#include "ray_query/CIntersection.h"

class CComposant;

class CRayTracingCylindre {
public:
    SourceRepere repere;  // the local frame of the next call (computed by default)

    CRayTracingCylindre() = default;
    CRayTracingCylindre(const CRayTracingCylindre&) = default;
    CRayTracingCylindre& operator=(const CRayTracingCylindre&) = default;
    virtual ~CRayTracingCylindre() = default;

    void IntersecterX(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                      const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterY(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                      const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterZ(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                      const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCaviteX(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                            const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCaviteY(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                            const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCaviteZ(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                            const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);

    // A cylinder of radius r and height h along axis 0 (X), 1 (Y) or 2 (Z), centred on the
    // placement's origin.
    void IntersecterAxe(int axe, double r, double h, const CMatrice& placement,
                        const CDPoint& origine, const CDPoint& loin, int& nombre, CIntersection& h1,
                        CIntersection& h2);
    // The rotation taking local Y onto the axis.
    static CMatrice RotationAxe(int axe);

private:
    CMatrice versLocal_;
};
