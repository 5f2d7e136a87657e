#pragma once
// The geometry that the drawings of the components compute before they call OpenGL: the cavity
// of a hollow cone, the angles of a cylinder portion, the frame turns that put a quadric's +Z on
// the component's axis, and the named edges that the point tools pick. Kept apart from the
// drawing so that it is checked without a display, and so that the decoding of a picked edge
// name enumerates exactly the edges that were drawn.

#include <cstdint>
#include <functional>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/CFPoint.h"

class CComposant;
class CMaillage;

// Cavity of a hollow cone from z = 0 (radius r1) to z = h (radius r2). With α = atan2(h, r1 - r2)
// the wall measured across the axis is d = t / sin α. The inner surface runs from z0 to z0 + k,
// from radius g to radius f; a radius that would be d or less closes on an apex.
struct CaviteCone {
    bool plein = true;  // no cavity: t <= 0, or the larger radius is at most d
    double alpha = 0;   // radians
    double d = 0;
    double g = 0, f = 0, k = 0, z0 = 0;
};
CaviteCone CalculerCaviteCone(double r1, double r2, double h, double t);

// Angles of a cylinder portion (degrees): a = start, b = end raised by whole turns until it is
// not below a, sweep s = b - a. tourComplet when |end - start| / 360 is a whole number (0 too):
// the portion is then a whole cylinder.
struct AnglesPortion {
    bool tourComplet = false;
    double a = 0, b = 0, s = 0;
};
AnglesPortion CalculerAnglesPortion(double debut, double fin);

// The bottom disk of a cylinder with an odd slice count is turned by 360 / (2 x slices) degrees
// about Z so that its rim meets the side; 0 for an even count.
double AngleDisqueBas(int tranches);

// A rotation of the current frame by an angle (degrees) about an axis.
struct RotationRepere {
    double angle;
    double ax, ay, az;
};
// The turns that bring a quadric's +Z (or the portion drawing's own frame) onto the axis of the
// kind, applied in order, each on the right of the current matrix. Empty for kinds along Z and
// kinds without an axis.
std::vector<RotationRepere> OrientationAxe(int32_t kind);

// One edge drawn under a selection name of its own.
struct AreteNommee {
    int32_t nom;
    CDPoint a, b;
};

// Edges of a box (names 1-12, and 13-24 for a cavity of wall t > 0) or a plate (1-12), in the
// frame where the solid runs from 0 to lx, ly and e.
std::vector<AreteNommee> AretesBoite(double lx, double ly, double e, double t, bool cavite);
// Edges of a prism: the corners a, b, c moved by the depth along the axis coordinate
// (0 x, 1 y, 2 z); names 1-9, then 10-18 for the inner triangle when it is given.
std::vector<AreteNommee> AretesPrisme(const std::vector<CDPoint>& coins,
                                      const std::vector<CDPoint>& interieur, double profondeur,
                                      int axe);
// The box or prism edges of a component by its kind (empty for other kinds).
std::vector<AreteNommee> AretesComposant(const CComposant& c);

// Named segments of a mesh, names from 1 in drawing order. Curved: the three sides (T0 T1),
// (T0 T2), (T1 T2) of every triangle of every face, in order; otherwise every segment of every
// edge polyline. Indices outside the vertex list give no segment but keep their names.
struct SegmentNomme {
    int32_t nom;
    CFPoint a, b;
};
std::vector<SegmentNomme> SegmentsMaillage(const CMaillage& maillage, bool courbe);

// The turn that takes +Z onto the direction p2 - p1: an angle (degrees) about an axis; the
// angle is 0 for +Z and 180 about X for -Z.
RotationRepere RotationSegment(const CFPoint& p1, const CFPoint& p2);

// Whether the kind is drawn by a quadric surface (cylinder, cone, sphere, portion): the mesh of
// an element whose main solid is one of them has no useful edge polylines.
bool EstKindCourbe(int32_t kind);
// The child that decides an element's look: its main child, else its first; null when none.
const CComposant* EnfantReference(const CComposant& element);
// The material that the drawings compare with the one-material filter: a leaf's own; an
// element's reference child's; -1 for other groups.
int32_t MateriauAffiche(const CComposant& c);

// Rebuilds an element's Boolean mesh before it is drawn (mesh state 2 on success, 3 on failure);
// CComposant::ConstruireMaillageElement by default. When it is emptied, or fails, the element's
// mesh state becomes 3 and it is drawn child by child.
std::function<bool(CComposant&)>& ConstructeurMaillageElement();
