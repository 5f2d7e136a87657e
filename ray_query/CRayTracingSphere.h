#pragma once
// Sphere intersector: |p|^2 <= 1 placed by placement x scale(R); the cavity of a hollow sphere
// has radius R - t. Surface code 0 on the outer surface, 1 on the cavity's. Arguments and
// results as for the box (CRayTracingBoite.h).

#include "foundation/CMatrice.h"
#include "ray_query/FormePrimitive.h"
#include "ray_query/RepereForme.h"
#include "ray_query/CIntersection.h"

class CComposant;

class CRayTracingSphere {
public:
    SourceRepere repere;  // the local frame of the next call (computed by default)

    CRayTracingSphere() = default;
    CRayTracingSphere(const CRayTracingSphere&) = default;
    CRayTracingSphere& operator=(const CRayTracingSphere&) = default;
    virtual ~CRayTracingSphere() = default;

    void Intersecter(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                     const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void Intersecter(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                     const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCavite(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                           const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2);
    void IntersecterCavite(const FormePrimitive& c, const CMatrice& placement,
                           const CDPoint& origine, const CDPoint& loin, int& nombre,
                           CIntersection& h1, CIntersection& h2);
    void IntersecterRayon(double rayon, int32_t surface, const CMatrice& placement,
                          const CDPoint& origine, const CDPoint& loin, int& nombre,
                          CIntersection& h1, CIntersection& h2);

private:
    CMatrice versLocal_;
};
