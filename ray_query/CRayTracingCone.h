#pragma once
// Truncated-cone intersector (kinds 769, 770, 771: axis X, Y, Z). The first radius R1 lies at
// the negative end of the axis (-H/2), the second R2 at the positive end. The unit cone
// x^2 + z^2 <= y^2 between y = small/big and y = 1 (apex at the local origin, big base at y = 1)
// is placed by placement x axis rotation x translation(0, -apex offset, 0) x scale(big, w, big).
// The cavity's conical surface lies t inside the outer one across the wall; its bases lie in
// the planes of the outer bases, or it closes at an apex inside the solid when the wall meets
// the small base. Equal radii are a cylinder. Every hit has surface code -1.
// Arguments and results as for the box (CRayTracingBoite.h).

#include "foundation/CMatrice.h"
#include "ray_query/FormePrimitive.h"
#include "ray_query/RepereForme.h"
#include "foundation/Vecteur.h"
#include "ray_query/CIntersection.h"
#include "ray_query/CRayTracingCylindre.h"

class CComposant;

class CRayTracingCone {
public:
    SourceRepere repere;  // the local frame of the next call (computed by default)

    CRayTracingCone() = default;
    CRayTracingCone(const CRayTracingCone&) = default;
    CRayTracingCone& operator=(const CRayTracingCone&) = default;
    virtual ~CRayTracingCone() = default;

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
    // Any axis by the component's kind.
    void Intersecter(const CComposant& c, bool cavite, const CMatrice& placement,
                     const CDPoint& origine, const CDPoint& loin, int& nombre, CIntersection& h1,
                     CIntersection& h2);
    void Intersecter(const FormePrimitive& c, bool cavite, const CMatrice& placement,
                     const CDPoint& origine, const CDPoint& loin, int& nombre, CIntersection& h1,
                     CIntersection& h2);

    // Outward unit normal at a world point of the cone placed by its cumulative matrix: the axis
    // direction on a base plane (within 1e-6 mm), else the normal of the conical surface.
    Vecteur Normale(const CComposant& c, const CDPoint& point);
    // The normal of the cavity's surface, pointing from the material into the cavity.
    Vecteur NormaleCavite(const CComposant& c, const CDPoint& point);

private:
    // Sets the frame of the outer or cavity cone; false for a degenerate cone (no hit).
    bool Preparer(const CComposant& c, bool cavite, const CMatrice& placement);
    bool Preparer(const FormePrimitive& c, bool cavite, const CMatrice& placement);
    Vecteur NormaleEnPoint(const CDPoint& point) const;

    CMatrice versLocal_;
    const CMatrice* local_ = nullptr;  // the frame of the last Preparer: versLocal_ or a ready one
    int32_t type_ = 0;
    double pente_ = 0;           // (big - small) / H; 0 for equal radii
    double decalageSommet_ = 0;  // axis distance from the centre to the apex, mm
    double grandRayon_ = 0, petitRayon_ = 0, hauteur_ = 0;
    double rapport_ = 0;        // small / big of the unit cone
    double echelleAxe_ = 0;     // w: the unit cone's height in mm
    bool inverse_ = false;      // R1 < R2
    bool cylindrique_ = false;  // equal radii
    double rayonCylindre_ = 0;
    CMatrice placement_;
    CRayTracingCylindre cylindre_;
};
