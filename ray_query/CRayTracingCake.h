#pragma once
// Cylinder-portion ("cake") intersector, kinds 1281, 1282, 1283 (axis X, Y, Z), and the flat
// rectangle intersector.
//
// A cake is the sector 0 <= theta <= s of the cylinder of radius R and height H about its axis,
// from the start angle a0 to the end angle a1 (sweep s = a1 - a0 brought into (0, 360]); with a
// wall t > 0 the points nearer the axis than R - t are removed. In its unit frame
// (placement x A x Rz(a0) x scale(R, R, H/2)) it is r in [rho, 1], |z| <= 1, theta in [0, s]
// with rho = (R - t) / R. Angle 0 points along +Y (X axis), +Z (Y axis) or +X (Z axis), and
// angles grow counter-clockwise about the axis.
//
// A cake may be concave, so a ray may cross it several times (three pieces, six hits, when an
// annular sector's gap is narrow): the hits fill a list, ordered along the ray with entries and exits
// alternating. Surface codes: 30 the outer curved surface, 31 the flat ends, 32 the inner curved
// surface, -1 the radial faces.

#include "foundation/CMatrice.h"
#include "ray_query/FormePrimitive.h"
#include "ray_query/RepereForme.h"
#include "ray_query/CIntersection.h"

class CComposant;

class CRayTracingSurface {
public:
    CRayTracingSurface() = default;
    virtual ~CRayTracingSurface() = default;

    // The rectangle: the image by m of the square |x| <= 1, |y| <= 1 of the plane z = 0; its
    // normal is the image of +z. False when m is singular.
    bool SetRepere(const CMatrice& m);
    // 0 or 1 hit, side -1000 x the sign of the local direction's z; no surface code.
    void Intersecter(const CDPoint& origine, const CDPoint& loin, int& nombre, CIntersection& h);

private:
    CMatrice versMonde_;
    CMatrice versLocal_;
    bool valide_ = true;
};

class CRayTracingCake {
public:
    SourceRepere repere;  // the local frame of the next call (computed by default)
    static constexpr int kImpactsMax = 8;

    CRayTracingCake() = default;
    CRayTracingCake(const CRayTracingCake&) = default;
    CRayTracingCake& operator=(const CRayTracingCake&) = default;
    virtual ~CRayTracingCake() = default;

    // Fills liste[0 .. nombre - 1] (at most capacite records, up to kImpactsMax) in world
    // coordinates, ordered along the ray.
    void IntersecterX(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                      const CDPoint& loin, int& nombre, CIntersection* liste, int capacite = 4);
    void IntersecterY(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                      const CDPoint& loin, int& nombre, CIntersection* liste, int capacite = 4);
    void IntersecterZ(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                      const CDPoint& loin, int& nombre, CIntersection* liste, int capacite = 4);
    void Intersecter(const CComposant& c, const CMatrice& placement, const CDPoint& origine,
                     const CDPoint& loin, int& nombre, CIntersection* liste, int capacite);
    void Intersecter(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                     const CDPoint& loin, int& nombre, CIntersection* liste, int capacite);

    // Reduces an ordered hit list (every hit of one cake) to the family's records, pairing the
    // hits by their sides: an entry and the exit after it bound a piece of material, a first
    // exit closes the piece holding the origin. The records keep the total length crossed: from
    // the first entry (h1, 2 records) or from the origin (1 record, an exit), the exit h moved
    // along the ray to that length. No record when no material is crossed.
    static void CondenserImpacts(const CIntersection* liste, int& nombre, const CDPoint& origine,
                                 CIntersection& h1, CIntersection& h2);

    // Sweep in degrees in (0, 360] of a start and an end angle.
    static double Balayage(double debut, double fin);

private:
    CMatrice versLocal_;
};
