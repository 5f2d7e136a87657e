// Primitive solids checked against the geometry kernel's own volume, centre of mass and
// bounding box on the same shapes, and against the analytic volumes.

#include <cmath>
#include <functional>
#include <string>

#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "foundation/FormesPrimitives.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

double Volume(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p, 1e-9);  // adaptive: exact enough for converted surfaces
    return p.Mass();
}

gp_Pnt Centre(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p, 1e-9);
    return p.CentreOfMass();
}

struct Boite {
    double x0, y0, z0, x1, y1, z1;
};

Boite Bornes(const TopoDS_Shape& s) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, Standard_False, Standard_False);
    Boite r{};
    b.Get(r.x0, r.y0, r.z0, r.x1, r.y1, r.z1);
    return r;
}

double VolumeTronc(double r1, double r2, double h) {
    return kPi * h / 3 * (r1 * r1 + r1 * r2 + r2 * r2);
}

struct CasVolume {
    const char* nom;
    std::function<TopoDS_Shape()> forme;
    double volume;
};

}  // namespace

TEST(FormesPrimitives, VolumesOfFullAndHollowSolidsMatchAnalyticValues) {
    const double eCone = 1.0 / std::cos(std::atan2(5.0, 20.0));     // R1 10, R2 5, H 20, wall 1
    const double ePointe = 1.0 / std::cos(std::atan2(10.0, 20.0));  // R1 10, R2 0, H 20, wall 1
    const double aPointe = 10.0 - ePointe, hPointe = aPointe * 20.0 / 10.0;
    const CasVolume cas[] = {
        {"box", [] { return FormeBoite(10, 20, 30, 0); }, 6000},
        {"hollow box", [] { return FormeBoite(10, 20, 30, 2); }, 6000 - 6 * 16 * 26},
        {"box whose inner size is 0", [] { return FormeBoite(10, 20, 30, 5); }, 6000},
        {"plane", [] { return FormePlan(10, 20, 2); }, 400},
        {"cylinder X", [] { return FormeCylindre(513, 10, 40, 0, 0, 0); }, kPi * 100 * 40},
        {"tube Z", [] { return FormeCylindre(515, 10, 40, 0, 0, 2); }, kPi * (100 - 64) * 40},
        {"portion 30-90", [] { return FormeCylindre(1283, 10, 40, 30, 90, 0); },
         kPi * 100 * 40 / 6},
        {"portion 90-30", [] { return FormeCylindre(1283, 10, 40, 90, 30, 0); },
         kPi * 100 * 40 * 300 / 360},
        {"portion 0-360 is full", [] { return FormeCylindre(1283, 10, 40, 0, 360, 0); },
         kPi * 100 * 40},
        {"hollow portion X", [] { return FormeCylindre(1281, 10, 40, 0, 90, 3); },
         kPi * (100 - 49) * 40 / 4},
        {"cone", [] { return FormeCone(771, 5, 10, 20, 0, 0, 0, 0, 0); }, VolumeTronc(5, 10, 20)},
        {"hollow truncated cone", [] { return FormeCone(769, 10, 5, 20, 1, 0, 0, 0, 0); },
         VolumeTronc(10, 5, 20) - VolumeTronc(10 - eCone, 5 - eCone, 20)},
        {"hollow pointed cone", [] { return FormeCone(770, 10, 0, 20, 1, 0, 0, 0, 0); },
         VolumeTronc(10, 0, 20) - VolumeTronc(aPointe, 0, hPointe)},
        {"cone bored by inner radii 5 and 5",
         [] { return FormeCone(771, 10, 8, 20, 0, 5, 5, 0, 0); },
         VolumeTronc(10, 8, 20) - kPi * 25 * 20},
        {"cone of equal radii is a cylinder",
         [] { return FormeCone(771, 10, 10, 20, 0, 0, 0, 0, 0); }, kPi * 100 * 20},
        {"cone of radii 10 and 10.0005",
         [] { return FormeCone(771, 10, 10.0005, 20, 0, 0, 0, 0, 0); }, kPi * 100 * 20},
        {"hollow cone of equal radii", [] { return FormeCone(771, 10, 10, 20, 2, 0, 0, 0, 0); },
         kPi * (100 - 64) * 20},
        {"cone sector", [] { return FormeCone(771, 10, 5, 20, 0, 0, 0, kPi / 2, 0); },
         VolumeTronc(10, 5, 20) / 4},
        {"sphere", [] { return FormeSphere(10, 0, 6.2831854820251465, 0, false); },
         4.0 / 3 * kPi * 1000},
        {"spherical shell", [] { return FormeSphere(10, 1, 6.2831854820251465, 0, false); },
         4.0 / 3 * kPi * (1000 - 729)},
        {"hemispherical bowl", [] { return FormeSphere(10, 1, 6.2831854820251465, 0, true); },
         2.0 / 3 * kPi * (1000 - 729)},
        {"sphere sector", [] { return FormeSphere(10, 0, kPi / 2, 0, false); },
         4.0 / 3 * kPi * 1000 / 4},
        {"prism",
         [] {
             return FormePrisme(1539, 5, 0, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {}, {}, {});
         },
         250},
        {"hollow prism",
         [] {
             return FormePrisme(1539, 5, 1, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {1, 1, 0}, {6, 1, 0},
                                {1, 6, 0});
         },
         250 - 62.5},
    };
    for (const CasVolume& c : cas) {
        SCOPED_TRACE(c.nom);
        const TopoDS_Shape s = c.forme();
        ASSERT_FALSE(s.IsNull());
        EXPECT_TRUE(BRepCheck_Analyzer(s).IsValid());
        EXPECT_NEAR(Volume(s), c.volume, 1e-6 * c.volume);
    }
}

TEST(FormesPrimitives, SolidsLieWhereTheirKindPutsThem) {
    const Boite boite = Bornes(FormeBoite(10, 20, 30, 0));
    EXPECT_NEAR(boite.x0, -5, 1e-7);
    EXPECT_NEAR(boite.y1, 10, 1e-7);
    EXPECT_NEAR(boite.z0, -15, 1e-7);

    const Boite cylY = Bornes(FormeCylindre(514, 10, 40, 0, 0, 0));
    EXPECT_NEAR(cylY.y0, -20, 1e-6);
    EXPECT_NEAR(cylY.y1, 20, 1e-6);
    EXPECT_NEAR(cylY.x1, 10, 1e-6);

    const Boite plan = Bornes(FormePlan(10, 20, 2));
    EXPECT_NEAR(plan.z0, 0, 1e-7);
    EXPECT_NEAR(plan.z1, 2, 1e-7);

    // The first radius ends at the low end of the axis whichever is larger.
    EXPECT_GT(Centre(FormeCone(771, 5, 10, 20, 0, 0, 0, 0, 0)).Z(), 0.5);
    EXPECT_LT(Centre(FormeCone(771, 10, 5, 20, 0, 0, 0, 0, 0)).Z(), -0.5);
    EXPECT_GT(Centre(FormeCone(769, 5, 10, 20, 0, 0, 0, 0, 0)).X(), 0.5);
    EXPECT_GT(Centre(FormeCone(770, 5, 10, 20, 0, 0, 0, 0, 0)).Y(), 0.5);
    const Boite coneZ = Bornes(FormeCone(771, 5, 10, 20, 0, 0, 0, 0, 0));
    EXPECT_NEAR(coneZ.z0, -10, 1e-6);
    EXPECT_NEAR(coneZ.z1, 10, 1e-6);

    // Hemispherical bowl below the XY plane.
    const TopoDS_Shape bol = FormeSphere(10, 1, 6.2831854820251465, 0, true);
    EXPECT_NEAR(Bornes(bol).z1, 0, 1e-6);
    EXPECT_LT(Centre(bol).Z(), -1);
}

TEST(FormesPrimitives, CylinderPortionsStartAtTheirAngleAboutTheirAxis) {
    struct Cas {
        int type;
        double a1, a2;
        double milieu;  // degrees of the portion's middle
    };
    // About Z from +X towards +Y; about X from +Y towards +Z; about Y from +Z towards +X.
    const Cas cas[] = {
        {1283, 30, 90, 60}, {1283, 90, 30, 240}, {1281, 30, 90, 60}, {1282, 30, 90, 60}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.type * 1000 + c.a1);
        const gp_Pnt g = Centre(FormeCylindre(c.type, 10, 40, c.a1, c.a2, 0));
        double u = 0, v = 0, axe = 0;
        if (c.type == 1283) u = g.X(), v = g.Y(), axe = g.Z();
        if (c.type == 1281) u = g.Y(), v = g.Z(), axe = g.X();
        if (c.type == 1282) u = g.Z(), v = g.X(), axe = g.Y();
        EXPECT_NEAR(std::atan2(v, u) * 180 / kPi, c.milieu > 180 ? c.milieu - 360 : c.milieu, 1e-6);
        EXPECT_NEAR(axe, 0, 1e-6);
    }
}

TEST(FormesPrimitives, KernelRefusalsGiveANullShape) {
    EXPECT_TRUE(FormeBoite(10, 10, 10, 6).IsNull());             // negative inner size
    EXPECT_TRUE(FormeCylindre(515, 10, 40, 0, 0, 12).IsNull());  // inner radius below 0
    EXPECT_TRUE(FormeSphere(-1, 0, 6.2831854820251465, 0, false).IsNull());
    EXPECT_TRUE(FormePrisme(1539, 5, 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {}, {}, {}).IsNull());
    EXPECT_TRUE(AppliquerMatrice(TopoDS_Shape(), CMatrice()).IsNull());
}

TEST(FormesPrimitives, MatricesMoveTurnMirrorAndScaleShapes) {
    const TopoDS_Shape cone = FormeCone(771, 10, 5, 20, 0, 0, 0, 0, 0);
    const double v0 = Volume(cone);
    const gp_Pnt g0 = Centre(cone);
    struct Cas {
        const char* nom;
        CTransformation t;
        double facteurVolume;
        gp_Pnt centre;
    };
    const Cas cas[] = {
        {"translation", CTransformation(4097, 10, -2, 3, 0, 0, 0, 0), 1,
         gp_Pnt(10, -2, 3 + g0.Z())},
        {"rotation about X", CTransformation(4098, 1, 0, 0, 0, 0, 0, 90), 1, gp_Pnt(0, -g0.Z(), 0)},
        {"reflection", CTransformation(4099, 0, 0, 1, 0, 0, 5, 0), 1, gp_Pnt(0, 0, 10 - g0.Z())},
        {"uniform scaling", CTransformation(4101, 2, 2, 2, 0, 0, 0, 0), 8,
         gp_Pnt(0, 0, 2 * g0.Z())},
        {"unequal scaling", CTransformation(4101, 2, 1, 3, 0, 0, 0, 0), 6,
         gp_Pnt(0, 0, 3 * g0.Z())},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const TopoDS_Shape s = AppliquerMatrice(cone, CMatrice(c.t));
        ASSERT_FALSE(s.IsNull());
        EXPECT_NEAR(Volume(s), v0 * c.facteurVolume, 1e-6 * v0 * c.facteurVolume);
        EXPECT_LT(Centre(s).Distance(c.centre), 1e-6);
    }
}
