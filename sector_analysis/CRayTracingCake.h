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
// A cake may be concave, so a ray may cross it up to four times (more through a narrow gap of an
// annular sector): the entry points fill a list, ordered along the ray with entries and exits
// alternating. Surface codes: 30 the outer curved surface, 31 the flat ends, 32 the inner curved
// surface, -1 the radial faces.

#include "foundation/CMatrice.h"
#include "sector_analysis/CIntersection.h"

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
  static constexpr int kImpactsMax = 8;

  CRayTracingCake() = default;
  CRayTracingCake(const CRayTracingCake&) = default;
  CRayTracingCake& operator=(const CRayTracingCake&) = default;
  virtual ~CRayTracingCake() = default;

  // Fills liste[0 .. nombre - 1] (at most capacite records, up to kImpactsMax) in world
  // coordinates, ordered along the ray.
  void IntersecterX(const CComposant& c, const CMatrice& placement, const CDPoint& origine, const CDPoint& loin,
                    int& nombre, CIntersection* liste, int capacite = 4);
  void IntersecterY(const CComposant& c, const CMatrice& placement, const CDPoint& origine, const CDPoint& loin,
                    int& nombre, CIntersection* liste, int capacite = 4);
  void IntersecterZ(const CComposant& c, const CMatrice& placement, const CDPoint& origine, const CDPoint& loin,
                    int& nombre, CIntersection* liste, int capacite = 4);
  void Intersecter(const CComposant& c, const CMatrice& placement, const CDPoint& origine, const CDPoint& loin,
                   int& nombre, CIntersection* liste, int capacite);

  // Reduces 1 to 4 ordered hits to the family's two records, moving a point so that the length
  // crossed inside the material is kept: 3 hits give one record at P0 + (P2 - P1); 4 give P0 and
  // P1 + (P3 - P2).
  static void CondenserImpacts(CIntersection* liste, int& nombre, CIntersection& h1, CIntersection& h2);

  // Sweep in degrees in (0, 360] of a start and an end angle.
  static double Balayage(double debut, double fin);

private:
  CMatrice versMonde_;
  CMatrice versLocal_;
};
