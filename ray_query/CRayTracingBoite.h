#pragma once
// Box and plate intersector. The box is the image of the cube [-1, 1]^3 by
// placement x scale(Lx/2, Ly/2, Lz/2); its closed cavity lies t inside every face; the plate
// (kind 258) spans x, y centred and z from 0 to its thickness t. Surface codes: 10 a face normal
// to local X, 11 to Y, 12 to Z.
//
// Every entry point: the component, its complete local-to-world placement, the ray's origin and
// a far point (only the direction counts; hits beyond it are found too), then the hit count
// (0, 1 or 2) and two records, the nearer first. One hit means the origin lies inside (side
// -1000); two hits are the entry (+1000) and the exit (-1000). Distances are millimetres along
// the ray; hits lie at or ahead of the origin.

#include "foundation/CMatrice.h"
#include "ray_query/RepereForme.h"
#include "ray_query/CIntersection.h"
#include "ray_query/FormePrimitive.h"

class CComposant;

class CRayTracingBoite {
public:
    SourceRepere repere;  // the local frame of the next call (computed by default)

    CRayTracingBoite() = default;
    CRayTracingBoite(const CRayTracingBoite&) = default;
    CRayTracingBoite& operator=(const CRayTracingBoite&) = default;
    virtual ~CRayTracingBoite() = default;

    void Intersecter(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                     const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCavite(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                           const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterPlan(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                         const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    // The same from a primitive's fields.
    void Intersecter(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                     const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCavite(const FormePrimitive& c, const CMatrice& placement,
                           const CDPoint& origine, const CDPoint& loin, int& nombre,
                           CIntersection& h1, CIntersection& h2);
    void IntersecterPlan(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                         const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    // The axis-parallel world box between two opposite corners.
    void IntersecterBoiteAlignee(const CDPoint& coin1, const CDPoint& coin2, const CDPoint& origine,
                                 const CDPoint& loin, int& nombre, CIntersection& h1,
                                 CIntersection& h2);

    // The cube [-1, 1]^3 placed by m = placement x scale, for half sizes hx, hy, hz (all > 0).
    void IntersecterDemiTailles(const CMatrice& placement, double hx, double hy, double hz,
                                double dz, const CDPoint& origine, const CDPoint& loin, int& nombre,
                                CIntersection& h1, CIntersection& h2);

private:
    CMatrice versLocal_;
};
