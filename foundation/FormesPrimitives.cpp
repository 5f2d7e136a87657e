/*
 * Builds boxes, plates, cylinders, cones, spheres and prisms as OCCT solids, and places a finished
 * shape by a matrix. The kernel makes its cylinders and cones from z = 0 up the Z axis, so those
 * builders make the outer solid, cut the inner one while both still share that frame, centre the
 * result, then turn it onto the axis of its kind. Small helpers do the kernel steps and throw
 * Standard_Failure when one fails. They rely on running inside Protege, which turns that failure
 * into a null shape.
 */
#include "foundation/FormesPrimitives.h"

#include "cad/FormeNoyauOCCT.h"

#include <cmath>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <Standard_Failure.hxx>
#include <gce_MakeRotation.hxx>
#include <gce_MakeTranslation.hxx>
#include <gp.hxx>
#include <gp_GTrsf.hxx>

#include "foundation/CMatrice.h"

namespace {

constexpr double kPi = 3.14159265359;
constexpr double kDemiPi = 1.570796326795;
// FormeSphere takes a sweep within 0.001 of this value as the whole sphere and then ignores the
// start angle.
constexpr double kDeuxPiSphere = 6.28318530718;
// Two pi rounded to single precision, slightly above the double value; FormeCone treats a sweep at
// or above it as a full turn.
constexpr double kDeuxPiSimple = 6.2831854820251465;

// Runs a build; any kernel failure becomes the null shape.
template <class F>
TopoDS_Shape Protege(F&& construire) {
    try {
        return construire();
    } catch (const Standard_Failure&) {
        return TopoDS_Shape();
    }
}

// The shape of a kernel algorithm, or a kernel failure when it did not complete.
template <class Algo>
TopoDS_Shape Resultat(Algo& algo) {
    TopoDS_Shape s = algo.Shape();  // builds a lazy algorithm; throws when it cannot
    if (!algo.IsDone()) throw Standard_Failure("geometry kernel operation failed");
    if (s.IsNull()) throw Standard_Failure("geometry kernel gave no shape");
    return s;
}

TopoDS_Shape Transformer(const TopoDS_Shape& s, const gp_Trsf& t) {
    // Without a copy, a rigid motion keeps the geometry of s and only gives it a new location.
    BRepBuilderAPI_Transform tr(s, t, Standard_False);
    return Resultat(tr);
}

TopoDS_Shape Deplacer(const TopoDS_Shape& s, double dx, double dy, double dz) {
    return Transformer(s, gce_MakeTranslation(gp_Vec(dx, dy, dz)).Value());
}

TopoDS_Shape Tourner(const TopoDS_Shape& s, const gp_Ax1& axe, double angle) {
    return Transformer(s, gce_MakeRotation(axe, angle).Value());
}

// A cut by B.
TopoDS_Shape Couper(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    // The constructor already runs the cut, so its errors can be read before the shape is asked
    // for.
    BRepAlgoAPI_Cut cut(a, b);
    if (cut.HasErrors()) throw Standard_Failure("Boolean cut failed");
    return Resultat(cut);
}

TopoDS_Shape Boite(double lx, double ly, double lz) {
    BRepPrimAPI_MakeBox mk(lx, ly, lz);
    return Resultat(mk);
}

// An angle of 0 or less means the full turn; Cone follows the same rule.
TopoDS_Shape Cylindre(double r, double h, double angle) {
    if (angle > 0.0) {
        BRepPrimAPI_MakeCylinder mk(r, h, angle);
        return Resultat(mk);
    }
    BRepPrimAPI_MakeCylinder mk(r, h);
    return Resultat(mk);
}

TopoDS_Shape Cone(double r1, double r2, double h, double angle) {
    if (angle > 0.0) {
        BRepPrimAPI_MakeCone mk(r1, r2, h, angle);
        return Resultat(mk);
    }
    BRepPrimAPI_MakeCone mk(r1, r2, h);
    return Resultat(mk);
}

// Cylinders and cones: the turn that lays the kernel's Z axis along the kind's axis.
TopoDS_Shape TournerSelonAxe(const TopoDS_Shape& s, int axe) {
    // A quarter turn about +Y sends +Z to +X, and one about -X sends +Z to +Y, so the base at low
    // z becomes the low end of the new axis.
    switch (axe) {
        case 0: return Tourner(s, gp::OY(), kDemiPi);
        case 1: return Tourner(s, gp::OX(), -kDemiPi);
        default: return s;
    }
}

}  // namespace

CFormeNoyau FormeBoite(double lx, double ly, double lz, double paroi) {
    return Protege([&] {
        TopoDS_Shape boite = Deplacer(Boite(lx, ly, lz), -lx / 2, -ly / 2, -lz / 2);
        if (paroi > 0.0) {
            const double ix = lx - 2 * paroi, iy = ly - 2 * paroi, iz = lz - 2 * paroi;
            // The zero test comes before the negative one: with lx = 10, a wall of 5 gives ix = 0
            // and the solid box, even if another inner size is negative. A wall of 6 on a 10 mm
            // cube gives -2 and a null shape.
            if (ix == 0.0 || iy == 0.0 || iz == 0.0) return boite;
            if (ix < 0.0 || iy < 0.0 || iz < 0.0)
                throw Standard_Failure("wall thicker than half the box");
            boite = Couper(boite, Deplacer(Boite(ix, iy, iz), -ix / 2, -iy / 2, -iz / 2));
        }
        return boite;
    });
}

CFormeNoyau FormePlan(double lx, double ly, double epaisseur) {
    return Protege([&] { return Deplacer(Boite(lx, ly, epaisseur), -lx / 2, -ly / 2, 0.0); });
}

CFormeNoyau FormeCylindre(int type, double rayon, double hauteur, double angleDebut,
                          double angleFin, double paroi) {
    return Protege([&] {
        double a2 = angleFin;
        double portion = 0.0;  // radians; 0 for the full cylinder
        // A whole number of turns between the angles, 0 included, leaves portion at 0 and so gives
        // the full cylinder. Otherwise the end angle is raised past the start: 350 to 10 becomes
        // 350 to 370, a portion of 20 degrees.
        const double q = std::fabs(angleFin - angleDebut) / 360.0;
        if (q - std::floor(q) != 0.0) {
            while (angleDebut > a2) a2 += 360.0;
            const double ouverture = a2 - angleDebut;
            if (ouverture < 360.0) portion = ouverture * kPi / 180.0;
        }
        TopoDS_Shape s = Cylindre(rayon, hauteur, portion);
        // The bore has the same height and sector as the outer solid and is cut before centring,
        // while both start at z = 0; this leaves the ends open.
        if (paroi > 0.0) s = Couper(s, Cylindre(rayon - paroi, hauteur, portion));
        s = Deplacer(s, 0.0, 0.0, -hauteur / 2);
        const double debut = angleDebut * kPi / 180.0;
        switch (type) {
            case 513: return Tourner(s, gp::OY(), kDemiPi);
            case 514: return Tourner(s, gp::OX(), -kDemiPi);
            // The first turn lays the sector's starting edge on -Z, so the extra quarter turn
            // about X brings it to +Y for a start angle of 0. The sector then opens towards +Z.
            case 1281:
                s = Tourner(s, gp::OY(), kDemiPi);
                return Tourner(s, gp::OX(), debut + kDemiPi);
            // These turns send the axis to -Y, then to +Y, with the starting edge on -X. The last
            // one brings that edge to +Z for a start angle of 0, opening towards +X.
            case 1282:
                s = Tourner(s, gp::OX(), kDemiPi);
                s = Tourner(s, gp::OZ(), kPi);
                return Tourner(s, gp::OY(), debut + kDemiPi);
            case 1283: return angleDebut != 0.0 ? Tourner(s, gp::OZ(), debut) : s;
            default: return s;
        }
    });
}

CFormeNoyau FormeCone(int type, double r1, double r2, double hauteur, double paroi, double rInt1,
                      double rInt2, double secteur, double angleDebut) {
    return Protege([&] {
        const int axe = (type - 769) % 3;  // 0: X, 1: Y, 2: Z
        const bool estSecteur = secteur > 0.0 && secteur < kDeuxPiSimple;
        const bool renverse = r2 > r1;
        // The larger radius goes to the base, with the inner radii swapped alike, so the wall
        // formulas below need only the case R1 > R2. The half turn about X near the end puts the
        // radii back at their own ends.
        double R1 = r1, R2 = r2, i1 = rInt1, i2 = rInt2;
        if (renverse) {
            std::swap(R1, R2);
            std::swap(i1, i2);
        }
        TopoDS_Shape s;
        // The kernel refuses a cone of equal radii, so a difference up to 0.001 is built as a
        // cylinder.
        if (std::fabs(R1 - R2) > 0.001) {
            s = Cone(R1, R2, hauteur, estSecteur ? secteur : 0.0);
            if (estSecteur) s = Tourner(s, gp::OZ(), angleDebut);
            if (paroi > 0.0 || i1 > 0.0 || i2 > 0.0) {
                TopoDS_Shape interieur;
                // Given inner radii take precedence over paroi. The inner solid is a full turn
                // even for a sector, so it needs no start angle.
                if (i1 > 0.0 || i2 > 0.0) {
                    interieur = std::fabs(i1 - i2) > 0.001 ? Cone(i1, i2, hauteur, 0.0)
                                                           : Cylindre(i1, hauteur, 0.0);
                } else {
                    const double d = R2 == 0.0 ? R1 : R1 - R2;
                    // Converts the wall's normal thickness to a horizontal one. For R1 = 40, R2 =
                    // 10, height 40 and a wall of 4, the cosine is 40/50, so e = 5 and the inner
                    // radii are 35 and 5.
                    const double e = paroi / std::cos(std::atan2(d, hauteur));
                    const double a = R1 - e;
                    double b = R2 == 0.0 ? 0.0 : R2 - e;
                    double h = R2 == 0.0 ? a * hauteur / R1 : hauteur;
                    // The inner cone closes below the top, so it becomes a pointed one of reduced
                    // height. With R1 = 33, R2 = 3, height 40 and e = 5, b = -2 becomes 0 and h =
                    // 28 / 30 * 40, about 37.3.
                    if (b < 0.0) {
                        b = 0.0;
                        if (R2 != 0.0) h = a / (R1 - R2) * hauteur;
                    }
                    interieur = std::fabs(a - b) > 0.001 ? Cone(a, b, h, 0.0)
                                                         : Cylindre(R1 - paroi, h, 0.0);
                }
                s = Couper(s, interieur);
            }
            s = Deplacer(s, 0.0, 0.0, -hauteur / 2);
            // Done after centring, so that the half turn swaps the ends without moving the solid
            // off the origin.
            if (renverse) s = Tourner(s, gp::OX(), kPi);
            return TournerSelonAxe(s, axe);
        }
        if (estSecteur) {
            // Equal radii: the cylinder sector, hollowed, centred and laid on its axis like every cone.
            s = Tourner(Cylindre(r1, hauteur, secteur), gp::OZ(), angleDebut);
            if (paroi > 0.0)
                s = Couper(s,
                           Tourner(Cylindre(r1 - paroi, hauteur, secteur), gp::OZ(), angleDebut));
            return TournerSelonAxe(Deplacer(s, 0.0, 0.0, -hauteur / 2), axe);
        }
        // Kinds 769..771 map to the cylinder kinds 513..515, and equal angles ask for a full turn.
        // FormeCylindre centres and turns the solid itself; if it fails, its null shape is passed
        // on.
        return FormeCylindre(type - 256, r1, hauteur, 0.0, 0.0, paroi).Forme();
    });
}

CFormeNoyau FormeSphere(double rayon, double paroi, double balayage, double angleDebut,
                        bool inferieure) {
    return Protege([&] {
        TopoDS_Shape s;
        if (std::fabs(balayage - kDeuxPiSphere) < 0.001) {
            BRepPrimAPI_MakeSphere mk(rayon);
            s = Resultat(mk);
        } else {
            BRepPrimAPI_MakeSphere mk(rayon, balayage);
            s = Tourner(Resultat(mk), gp::OZ(), angleDebut);
        }
        // The removed box spans the sphere in x and y and starts at z = 0, so just the upper half
        // goes.
        if (inferieure)
            s = Couper(s, Deplacer(Boite(2 * rayon, 2 * rayon, 2 * rayon), -rayon, -rayon, 0.0));
        if (paroi > 0.0 && rayon > paroi) {
            BRepPrimAPI_MakeSphere mk(rayon - paroi);
            s = Couper(s, Resultat(mk));
        }
        return s;
    });
}

namespace {

TopoDS_Shape PrismeTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c, const gp_Vec& v) {
    BRepBuilderAPI_MakePolygon poly(gp_Pnt(a.x, a.y, a.z), gp_Pnt(b.x, b.y, b.z),
                                    gp_Pnt(c.x, c.y, c.z), Standard_True);
    if (!poly.IsDone()) throw Standard_Failure("degenerate prism triangle");
    BRepBuilderAPI_MakeFace face(poly.Wire());
    if (!face.IsDone()) throw Standard_Failure("prism face failed");
    BRepPrimAPI_MakePrism prisme(face.Face(), v, Standard_False, Standard_True);
    return Resultat(prisme);
}

}  // namespace

CFormeNoyau FormePrisme(int type, double longueur, double paroi, const CDPoint& p1,
                        const CDPoint& p2, const CDPoint& p3, const CDPoint& q1, const CDPoint& q2,
                        const CDPoint& q3) {
    return Protege([&] {
        const gp_Vec v = type == 1537   ? gp_Vec(longueur, 0, 0)
                         : type == 1538 ? gp_Vec(0, longueur, 0)
                                        : gp_Vec(0, 0, longueur);
        TopoDS_Shape s = PrismeTriangle(p1, p2, p3, v);
        // Both triangles are extruded by the same vector, which leaves the tube open at both ends.
        if (paroi > 0.0) s = Couper(s, PrismeTriangle(q1, q2, q3, v));
        return s;
    });
}

CFormeNoyau AppliquerMatrice(const TopoDS_Shape& forme, const CMatrice& m) {
    // A null shape passes through unchanged, so a failed build can be placed without a test.
    if (forme.IsNull()) return forme;
    return Protege([&] {
        // A similarity (rows orthogonal, of one length) is a kernel placement; anything else
        // (unequal scale factors) must deform the geometry, which gp_Trsf would orthogonalise away.
        double lignes[3][4];
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) lignes[i][j] = m(i, j);
        double n2[3];
        for (int i = 0; i < 3; ++i)
            n2[i] = lignes[i][0] * lignes[i][0] + lignes[i][1] * lignes[i][1] +
                    lignes[i][2] * lignes[i][2];
        // Mean squared row length, used to make the tolerances relative to the scale. A uniform
        // scale of 2 gives 4 for each row and passes; factors 1, 1, 2 give 1, 1, 4 with mean 2 and
        // fail. A zero matrix fails at once.
        const double echelle = (n2[0] + n2[1] + n2[2]) / 3.0;
        bool similitude = echelle > 0.0;
        for (int i = 0; i < 3 && similitude; ++i) {
            if (std::fabs(n2[i] - echelle) > 1e-9 * echelle) similitude = false;
            for (int k = i + 1; k < 3; ++k) {
                const double pk = lignes[i][0] * lignes[k][0] + lignes[i][1] * lignes[k][1] +
                                  lignes[i][2] * lignes[k][2];
                if (std::fabs(pk) > 1e-9 * echelle) similitude = false;
            }
        }
        if (similitude) {
            gp_Trsf t;
            t.SetValues(lignes[0][0], lignes[0][1], lignes[0][2], lignes[0][3], lignes[1][0],
                        lignes[1][1], lignes[1][2], lignes[1][3], lignes[2][0], lignes[2][1],
                        lignes[2][2], lignes[2][3]);
            return Transformer(forme, t);
        }
        gp_GTrsf g;
        // The kernel counts rows and columns from 1; column 4 holds the translation.
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) g.SetValue(i + 1, j + 1, lignes[i][j]);
            g.SetValue(i + 1, 4, lignes[i][3]);
        }
        BRepBuilderAPI_GTransform gt(forme, g, Standard_True);
        return Resultat(gt);
    });
}
