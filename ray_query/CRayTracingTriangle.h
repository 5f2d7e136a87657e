#pragma once
// Triangular-prism intersector, kinds 1537, 1538, 1539: the triangle c0 c1 c2 of the section
// (axis coordinate 0) extruded over the length L along +X, +Y or +Z. A hollow prism's cavity is
// the inner triangle extruded over the same length (an open triangular tube). The prism is the
// intersection of five half-spaces (two end planes, three side planes), clipped in the
// component's frame. Hits carry no surface code (-1). Arguments and results as for the box
// (CRayTracingBoite.h).

#include <vector>

#include "foundation/CMatrice.h"
#include "ray_query/FormePrimitive.h"
#include "ray_query/RepereForme.h"
#include "ray_query/CIntersection.h"

class CComposant;

class CRayTracingTriangle {
public:
    SourceRepere repere;  // the local frame of the next call (computed by default)

    CRayTracingTriangle() = default;
    CRayTracingTriangle(const CRayTracingTriangle&) = default;
    CRayTracingTriangle& operator=(const CRayTracingTriangle&) = default;
    virtual ~CRayTracingTriangle() = default;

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
    // The prism of the given section corners along axis 0, 1 or 2.
    void IntersecterPrisme(int axe, const std::vector<CDPoint>& coins, double longueur,
                           const CMatrice& placement, const CDPoint& origine, const CDPoint& loin,
                           int& nombre, CIntersection& h1, CIntersection& h2);
    // plans: the section's side planes when already taken (Plans of the same corners and axis).
    void IntersecterPrisme(int axe, const CDPoint* coins, size_t nombreCoins, double longueur,
                           const CMatrice& placement, const CDPoint& origine, const CDPoint& loin,
                           int& nombre, CIntersection& h1, CIntersection& h2,
                           const PlansPrisme* plans = nullptr);
    // The side planes of the section of three corners along axis 0, 1 or 2.
    static PlansPrisme Plans(int axe, const CDPoint* coins);

private:
    CMatrice versLocal_;
};
