#pragma once
// Solids of the model's primitives, built with the geometry kernel in the component's own frame
// (millimetres), hollow when a wall thickness is given, and the placement of a finished shape by
// a 4x4 matrix.
//
// Every builder answers a null shape (IsNull) when the kernel refuses the solid
// (a radius or an inner size it cannot build, a Boolean cut that fails); no kernel exception
// leaves these functions.

#include "cad/CFormeNoyau.h"
#include "foundation/CDPoint.h"

class CMatrice;
class TopoDS_Shape;

// Box Lx x Ly x Lz centred on the origin, edges along the axes. With paroi > 0 a closed shell of
// that wall thickness; the solid box when an inner size is exactly 0.
CFormeNoyau FormeBoite(double lx, double ly, double lz, double paroi);

// Plate: x and y centred on the origin, z from 0 to the thickness.
CFormeNoyau FormePlan(double lx, double ly, double epaisseur);

// Cylinder (kinds 513..515) or cylinder portion (1281..1283) along the axis of its kind, centred
// on the origin; angles in degrees. With paroi > 0 a tube open at both ends.
CFormeNoyau FormeCylindre(int type, double rayon, double hauteur, double angleDebut,
                          double angleFin, double paroi);

// Truncated cone (kinds 769..771) along the axis of its kind, centred on the origin: r1 at the low
// end of the axis, r2 at the high end. Hollow with a conical wall of normal thickness paroi, or
// bored by the given inner radii. Sector and start angles in radians (sector 0: full turn).
CFormeNoyau FormeCone(int type, double r1, double r2, double hauteur, double paroi, double rInt1,
                      double rInt2, double secteur, double angleDebut);

// Sphere centred on the origin, sweep and start angles in radians; the half z <= 0 when
// inferieure; a shell of thickness paroi when 0 < paroi < rayon.
CFormeNoyau FormeSphere(double rayon, double paroi, double balayage, double angleDebut,
                        bool inferieure);

// Triangular prism (kinds 1537..1539) extruded by longueur along X, Y or Z from the triangle
// p1 p2 p3; with paroi > 0 the triangle q1 q2 q3 extruded alike is cut out (an open tube).
CFormeNoyau FormePrisme(int type, double longueur, double paroi, const CDPoint& p1,
                        const CDPoint& p2, const CDPoint& p3, const CDPoint& q1, const CDPoint& q2,
                        const CDPoint& q3);

// The shape moved by the matrix (its three first rows). Rigid motions, reflections and uniform
// scalings move the shape; other affine maps (unequal scale factors) deform its geometry.
CFormeNoyau AppliquerMatrice(const TopoDS_Shape& forme, const CMatrice& matrice);
