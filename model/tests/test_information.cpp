// Geometric properties and point classification of components, checked against the geometry
// kernel's own measures and solid classifier on the solids the components build.

#include <cmath>
#include <functional>
#include <random>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/tests/OutilsComposants.h"

namespace {

// The arc sine of 1 is half of pi.
const double kPi = 2.0 * std::asin(1.0);
using T = CTransformation;

// Owns the root under which each test hangs its components. Tests that loop over cases clear the
// root's children between cases, after which pointers from the previous case must not be used.
class Information : public ComposantsTest {
protected:
    // structure > region > element > leaf of the kind.
    CComposant* Feuille(int32_t kind) {
        // Each call adds a new region to the root, so two calls give two separate branches;
        // callers climb back with parent for the element and parent->parent for the region. The
        // material number 1 makes the leaf matter, where the tests use 0 for a void.
        CComposant* region = Ajouter(racine_, CComposant::Region, "R");
        CComposant* element = Ajouter(*region, CComposant::Element, "E");
        CComposant* f = Ajouter(*element, kind, "");
        f->materiau = 1;
        f->densite = 2.7;
        return f;
    }
    // A second element of the region holding a sphere.
    CComposant* Sphere(CComposant& region, double rayon, double densite) {
        // The inner call creates the element and the outer one puts the sphere in it, so the
        // element is reached afterwards as the parent of the result.
        CComposant* b =
            Ajouter(*Ajouter(region, CComposant::Element, "E2"), CComposant::Sphere, "");
        b->DefinirSphere(rayon, 0, 1);
        b->materiau = 1;
        b->densite = densite;
        return b;
    }
    CComposant racine_{CComposant::Structure, 0, "S"};
};

// With an adaptive precision: the spline faces of a solid deformed by unequal scale factors
// need it.
double VolumeNoyau(const TopoDS_Shape& s) {
    // The kernel's volume is signed by the orientation of the faces, so a reversed solid would
    // measure negative without the absolute value.
    GProp_GProps p;
    BRepGProp::VolumeProperties(s, p, 1e-9);
    return std::fabs(p.Mass());
}
double SurfaceNoyau(const TopoDS_Shape& s) {
    GProp_GProps p;
    BRepGProp::SurfaceProperties(s, p, 1e-9);
    return std::fabs(p.Mass());
}

// The tolerance is the half-width of the band reported as surface, which lets one function serve
// both as a filter near the faces and as the reference answer. The default branch also takes the
// kernel's unknown state as outside.
int32_t CodeNoyau(BRepClass3d_SolidClassifier& c, const CDPoint& p, double tolerance) {
    c.Perform(gp_Pnt(p.x, p.y, p.z), tolerance);
    switch (c.State()) {
        case TopAbs_IN: return CInformation::PointDedans;
        case TopAbs_ON: return CInformation::PointSurface;
        default: return CInformation::PointDehors;
    }
}

// Random points of the solid's box (enlarged) classified by the component and by the kernel on
// the placed solid; points within `bande` of the surface are left out. Answers the number of
// disagreements, and counts the points inside.
int Desaccords(CInformation& info, CComposant* c, const TopoDS_Shape& solide, int n, double bande,
               int& dedans, unsigned graine = 7) {
    // The bounds come from the placed solid, so the samples follow it wherever the transformations
    // put it.
    Bnd_Box b;
    BRepBndLib::Add(solide, b);
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    // A tenth of the side plus a constant 0.1 is added at both ends, so outside points are drawn
    // on every side even of a thin solid. A side of 20 gives a margin of 2.1 and a sampled width
    // of 24.2.
    const double mx = 0.1 * (x1 - x0) + 0.1, my = 0.1 * (y1 - y0) + 0.1, mz = 0.1 * (z1 - z0) + 0.1;
    // The fixed seed repeats the same points from run to run, so a reported disagreement can be
    // reproduced.
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> ux(x0 - mx, x1 + mx), uy(y0 - my, y1 + my),
        uz(z0 - mz, z1 + mz);
    BRepClass3d_SolidClassifier classe(solide);
    int erreurs = 0;
    // Reset here, so the count covers this call alone and callers may reuse their variable.
    dedans = 0;
    for (int i = 0; i < n; ++i) {
        const CDPoint p(ux(gen), uy(gen), uz(gen));
        // Close to a face the component and the kernel may round differently, so these points are
        // dropped before anything is counted. Fewer than n points may therefore be compared.
        if (CodeNoyau(classe, p, bande) == CInformation::PointSurface) continue;
        // The same point is asked again with a tight tolerance, which gives the reference answer
        // now that the wide band is excluded.
        const int32_t attendu = CodeNoyau(classe, p, 1e-7);
        const int32_t code = info.PositionPoint(c, p);
        // Callers check this count, because a classifier answering outside for everything would
        // agree on a sample that had no inside point.
        if (attendu == CInformation::PointDedans) ++dedans;
        if (code != attendu) {
            ++erreurs;
            ADD_FAILURE() << "(" << p.x << ", " << p.y << ", " << p.z << "): " << code
                          << " instead of " << attendu;
        }
    }
    return erreurs;
}

// A shape as a name for the trace, a function that defines it on an existing component, and the
// error allowed. The solids with flat faces mostly get 1e-9 and the curved ones 1e-6, while the
// plate is given 1.5e-3.
struct CasForme {
    const char* nom;
    std::function<void(CComposant&)> definir;
    double tolerance;  // relative, of volume and surface against the kernel
};

// Built once and shared by the measure test and the point test, so a shape added here is checked
// for both. The walls include ones too thick to leave a cavity, such as 5 and 7 in a box whose
// smallest side is 10.
const std::vector<CasForme>& Formes() {
    static const std::vector<CasForme> cas = {
        {"box", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 0, 1); }, 1e-9},
        {"hollow box", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 1, 1); }, 1e-9},
        {"box of wall half a side", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 5, 1); }, 1e-9},
        {"box of wall beyond half a side", [](CComposant& c) { c.DefinirBoite(10, 20, 30, 7, 1); },
         1e-9},
        {"plate", [](CComposant& c) { c.DefinirPlan(10, 20, 2, 1); }, 1.5e-3},
        {"cylinder Z",
         [](CComposant& c) { c.DefinirCylindre(20, 10, 0, CComposant::CylindreZ, 1); }, 1e-6},
        {"tube X", [](CComposant& c) { c.DefinirCylindre(20, 10, 2, CComposant::CylindreX, 1); },
         1e-6},
        {"tube Y of wall beyond the radius",
         [](CComposant& c) { c.DefinirCylindre(20, 10, 12, CComposant::CylindreY, 1); }, 1e-6},
        {"cone Z", [](CComposant& c) { c.DefinirCone(20, 10, 4, 0, CComposant::ConeZ, 1); }, 1e-6},
        {"hollow cone X", [](CComposant& c) { c.DefinirCone(20, 10, 4, 1, CComposant::ConeX, 1); },
         1e-6},
        {"hollow cone Y widening",
         [](CComposant& c) { c.DefinirCone(20, 3, 10, 1.5, CComposant::ConeY, 1); }, 1e-6},
        {"hollow cone whose bore closes",
         [](CComposant& c) { c.DefinirCone(20, 10, 1, 2, CComposant::ConeZ, 1); }, 1e-6},
        {"hollow pointed cone",
         [](CComposant& c) { c.DefinirCone(15, 8, 0, 1, CComposant::ConeX, 1); }, 1e-6},
        {"sphere", [](CComposant& c) { c.DefinirSphere(10, 0, 1); }, 1e-6},
        {"hollow sphere", [](CComposant& c) { c.DefinirSphere(10, 2, 1); }, 1e-6},
        {"sphere of negative wall", [](CComposant& c) { c.DefinirSphere(10, -1, 1); }, 1e-6},
        {"portion Z 0-90",
         [](CComposant& c) {
             c.DefinirPortionCylindre(20, 10, 0, 90, 0, CComposant::PortionCylindreZ, 1);
         },
         1e-6},
        {"hollow portion X 300-60",
         [](CComposant& c) {
             // The window runs from 300 through 0 to 60, that is 120 degrees, so the start angle
             // may exceed the end angle.
             c.DefinirPortionCylindre(20, 10, 300, 60, 2, CComposant::PortionCylindreX, 1);
         },
         1e-6},
        {"hollow portion Y -30-200",
         [](CComposant& c) {
             // A negative start angle is accepted; this window spans 230 degrees, more than half a
             // turn.
             c.DefinirPortionCylindre(12, 8, -30, 200, 1, CComposant::PortionCylindreY, 1);
         },
         1e-6},
        {"portion 45-45 is a whole cylinder",
         [](CComposant& c) {
             c.DefinirPortionCylindre(20, 10, 45, 45, 0, CComposant::PortionCylindreZ, 1);
         },
         1e-6},
        {"prism Z",
         [](CComposant& c) {
             c.DefinirTriangle(5, CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0), 0,
                               CComposant::PrismeZ, 1);
         },
         1e-9},
        {"hollow prism X",
         [](CComposant& c) {
             // The sides are 12, 12.73 and 9.49 and the area is 54, which gives an inscribed
             // circle of radius 2 x 54 / 34.2, about 3.16. A wall of 1 therefore leaves a cavity.
             c.DefinirTriangle(8, CDPoint(0, 0, 0), CDPoint(0, 12, 0), CDPoint(0, 3, 9), 1,
                               CComposant::PrismeX, 1);
         },
         1e-9},
        {"prism Y of wall beyond its circle",
         [](CComposant& c) {
             // The inscribed circle of this right triangle has a radius of (6 + 6 - 8.49) / 2,
             // about 1.76, so a wall of 4 leaves no room for a cavity.
             c.DefinirTriangle(6, CDPoint(0, 0, 0), CDPoint(6, 0, 0), CDPoint(0, 0, 6), 4,
                               CComposant::PrismeY, 1);
         },
         1e-9},
    };
    return cas;
}

// The records are inserted in the order listed. The flag says whether the placement keeps
// proportions, and only the point test reads it, to choose its number of samples.
struct CasPlacement {
    const char* nom;
    std::vector<T> records;
    bool similitude;
};

const std::vector<CasPlacement>& Placements() {
    static const std::vector<CasPlacement> cas = {
        {"in place", {}, true},
        {"rotated and moved",
         {T(T::Translation, 5, -3, 7, 0, 0, 0, 0), T(T::Rotation, 1, 2, 3, 1, -2, 0.5, 37)},
         true},
        {"reflected and scaled alike",
         {T(T::Reflexion, 1, 1, 0, 2, 0, 0, 0), T(T::Homothetie, 1.5, 1.5, 1.5, 0, 0, 0, 0)},
         true},
        {"scaled unequally",
         {T(T::Rotation, 0, 0, 1, 0, 0, 0, 30), T(T::Homothetie, 1.5, 0.7, 1.2, 0, 0, 0, 0)},
         false},
    };
    return cas;
}

// Volumes and surfaces of every kind, full and hollow, in place and placed, are those the
// kernel measures on the solid the component builds; masses follow the volume.
TEST_F(Information, MeasuresAreThoseOfTheBuiltSolid) {
    CInformation info;
    for (const CasForme& f : Formes()) {
        for (const CasPlacement& p : Placements()) {
            SCOPED_TRACE(std::string(f.nom) + ", " + p.nom);
            // Drops the previous case, so the tree holds a single leaf whose placement comes from
            // this case alone.
            racine_.enfants.clear();
            CComposant* c = Feuille(CComposant::Boite);
            f.definir(*c);
            // Inserting at the current count appends, which keeps the order of the records;
            // reversing a rotation and a translation would place the solid elsewhere.
            for (const T& t : p.records) c->InsererTransformation(c->NbTransformations(), t);
            const TopoDS_Shape s = c->ConstruireForme(true);
            ASSERT_FALSE(s.IsNull());
            const double v = VolumeNoyau(s);
            EXPECT_NEAR(info.Volume(c), v, f.tolerance * v);
            // Mass is volume times density times 1e-6, so the tolerance is scaled by the same
            // factor to stay relative.
            EXPECT_NEAR(info.Masse(c), v * 2.7e-6, f.tolerance * v * 2.7e-6);
            const double a = SurfaceNoyau(s);
            EXPECT_NEAR(info.Surface(c), a, f.tolerance * a);
        }
    }
}

TEST_F(Information, MeasuresOfTheDocumentedCases) {
    CInformation info;
    CComposant* boite = Feuille(CComposant::Boite);
    // The cavity measures 8 x 18 x 28, so the volume is 6000 - 4032 = 1968. The surface counts
    // both skins: 2200 outside plus 1744 inside gives 3944.
    boite->DefinirBoite(10, 20, 30, 1, 1);
    EXPECT_DOUBLE_EQ(info.Volume(boite), 1968);
    EXPECT_DOUBLE_EQ(info.Surface(boite), 3944);
    EXPECT_NEAR(info.Masse(boite), 0.0053136, 1e-15);

    // A void tube is a tube for its surface as for its volume.
    CComposant* tube = Feuille(CComposant::CylindreZ);
    tube->DefinirCylindre(20, 10, 2, CComposant::CylindreZ, 1);
    // Zero density brings the mass to 0 but must leave the volume and surface alone: the surface
    // still adds the outer side, the bore and two end rings of area 36 pi each.
    tube->densite = 0;
    EXPECT_NEAR(info.Volume(tube), 720 * kPi, 1e-9);
    EXPECT_NEAR(info.Surface(tube), 2 * kPi * 10 * 20 + 2 * kPi * 8 * 20 + 2 * kPi * 36, 1e-9);
    EXPECT_EQ(info.Masse(tube), 0);

    CComposant* portion = Feuille(CComposant::PortionCylindreZ);
    // From 300 to 60 the window covers 120 degrees, a third of the full cylinder's volume.
    portion->DefinirPortionCylindre(20, 10, 300, 60, 0, CComposant::PortionCylindreZ, 1);
    EXPECT_NEAR(info.Volume(portion), kPi * 100 * 20 / 3, 1e-9);
    // A null component measures 0 in all three methods instead of failing.
    EXPECT_EQ(info.Volume(nullptr), 0);
    EXPECT_EQ(info.Surface(nullptr), 0);
    EXPECT_EQ(info.Masse(nullptr), 0);
}

// A region answers 0 for its surface, a structure the sum of its children's; a group of mixed
// densities has no mass, an element's mass uses its main child's density.
TEST_F(Information, GroupsSumTheirChildren) {
    CInformation info;
    CComposant* a = Feuille(CComposant::Boite);
    a->DefinirBoite(10, 10, 10, 0, 1);
    // Climbs from the leaf over its element to the region, where the sphere's element is added as
    // a second child.
    CComposant* region = a->parent->parent;
    CComposant* b = Sphere(*region, 5, 2.7);
    CComposant* e2 = b->parent;
    const double vs = 4 * kPi * 125 / 3;
    EXPECT_NEAR(info.Volume(region), 1000 + vs, 1e-9);
    EXPECT_EQ(info.Surface(region), 0);
    EXPECT_NEAR(info.Masse(region), (1000 + vs) * 2.7e-6, 1e-12);
    // Now the region holds densities 2.7 and 8, so its mass drops to 0, while the sphere's own
    // element still has a single density to use.
    b->densite = 8;
    EXPECT_EQ(info.Masse(region), 0);
    EXPECT_NEAR(info.Masse(e2), vs * 8e-6, 1e-12);
    CComposant* r2 = Ajouter(racine_, CComposant::Structure, "S2");
    EXPECT_EQ(info.Surface(&racine_), 0);  // a structure of regions
    CComposant* f =
        Ajouter(*Ajouter(*Ajouter(*r2, CComposant::Region, "R"), CComposant::Element, "E"),
                CComposant::Boite, "");
    // This box has a surface of 2 x (2 + 3 + 6) = 22, but it sits in a region, which answers 0, so
    // nothing of it reaches the structures above.
    f->DefinirBoite(1, 2, 3, 0, 1);
    EXPECT_DOUBLE_EQ(info.Surface(&racine_), 0);
}

// The element's volume and surface are those of the Boolean result, its mass that volume at its
// main child's density.
TEST_F(Information, ElementIsItsSolidWithoutItsVoids) {
    CInformation info;
    CComposant* boite = Feuille(CComposant::Boite);
    boite->DefinirBoite(20, 20, 20, 0, 1);
    CComposant* e = boite->parent;
    CComposant* trou = Ajouter(*e, CComposant::CylindreZ, "");
    // At length 30 the cylinder sticks out of both faces of the box of side 20, so it cuts a
    // through hole and no end caps remain in the result.
    trou->DefinirCylindre(30, 4, 0, CComposant::CylindreZ, 1);
    // Material 0 is what turns this child into a void to subtract; left at the fixture's material
    // it would be matter.
    trou->materiau = 0;
    trou->InsererTransformation(0, T(T::Translation, 3, 2, 0, 0, 0, 0, 0));
    CComposant* bulle = Ajouter(*e, CComposant::Sphere, "");
    bulle->DefinirSphere(3, 0, 1);
    bulle->materiau = 0;
    // The sphere spans z 1 to 7 and stays clear of the bore, their axes being 10.6 apart against
    // radii of 4 and 3. It is thus a closed cavity, and the volume is 8000 - 320 pi - 36 pi, about
    // 6882.
    bulle->InsererTransformation(0, T(T::Translation, -5, -5, 4, 0, 0, 0, 0));
    // Must follow the last insertion, since the point queries below rely on the world matrices.
    racine_.MettreAJourMatrices();

    // The reference is cut directly with the kernel from primitive shapes, taking the placements
    // from the children's own records, so it does not pass through the element's own construction.
    const TopoDS_Shape attendu =
        BRepAlgoAPI_Cut(BRepAlgoAPI_Cut(FormeBoite(20, 20, 20, 0),
                                        AppliquerMatrice(FormeCylindre(515, 4, 30, 0, 0, 0),
                                                         CMatrice(*trou->transformations[0])))
                            .Shape(),
                        AppliquerMatrice(FormeSphere(3, 0, 2 * kPi, 0, false),
                                         CMatrice(*bulle->transformations[0])))
            .Shape();
    const double v = VolumeNoyau(attendu);
    EXPECT_NEAR(info.Volume(e), v, 1e-6 * v);
    // After the volume has been asked for, the element is in the built state, so measuring is not
    // free of side effects on the component.
    EXPECT_EQ(e->etatMaillage, CComposant::MaillageConstruit);
    EXPECT_NEAR(info.Surface(e), SurfaceNoyau(attendu), 1e-6 * SurfaceNoyau(attendu));
    EXPECT_NEAR(info.Masse(e), v * 2.7e-6, 1e-6 * v * 2.7e-6);

    // Points against the kernel's Boolean result, and the element's own solid agrees.
    int dedans = 0;
    EXPECT_EQ(Desaccords(info, e, attendu, 600, 1e-3, dedans), 0);
    // The solid fills about 6882 of the 24.2 cubed = 14172 sampled, so nearly half of the 600
    // points should be inside and 100 is a generous floor.
    EXPECT_GT(dedans, 100);
    EXPECT_EQ(info.PositionPoint(e, CDPoint(3, 2, 0)), CInformation::PointDehors);  // in the bore
    EXPECT_EQ(info.PositionPoint(e, CDPoint(-5, -5, 4)),
              CInformation::PointDehors);  // in the bubble
    // The sphere's centre is at z 4 and its radius is 3, so its top lies at z 7.
    EXPECT_EQ(info.PositionPoint(e, CDPoint(-5, -5, 7)),
              CInformation::PointSurface);  // on the bubble
    EXPECT_EQ(info.PositionPoint(e, CDPoint(-8, 8, -8)), CInformation::PointDedans);
}

TEST_F(Information, PointsOfEveryKindAgreeWithTheKernel) {
    CInformation info;
    for (const CasForme& f : Formes()) {
        for (const CasPlacement& p : Placements()) {
            SCOPED_TRACE(std::string(f.nom) + ", " + p.nom);
            racine_.enfants.clear();
            CComposant* c = Feuille(CComposant::Boite);
            f.definir(*c);
            for (const T& t : p.records) c->InsererTransformation(c->NbTransformations(), t);
            // The element is placed too: the classification uses the whole world matrix.
            c->parent->InsererTransformation(0, T(T::Rotation, 0, 1, 0, 0, 0, 3, 20));
            // Refreshed after both the leaf and its element have received their records; an
            // earlier call would leave the element's rotation out of the classification.
            racine_.MettreAJourMatrices();
            // The built shape already carries the leaf's own records, so only the parent's matrix
            // is applied; the leaf's full matrix would place it twice.
            const TopoDS_Shape s = AppliquerMatrice(c->ConstruireForme(true), c->parent->matrice);
            // The kernel is slow on the spline faces of an unequally scaled solid: fewer points.
            int dedans = 0;
            EXPECT_EQ(Desaccords(info, c, s, p.similitude ? 200 : 120, 5e-3, dedans), 0);
            EXPECT_GT(dedans, 0);
        }
    }
}

TEST_F(Information, PointsOfTheDocumentedCases) {
    CInformation info;
    // The expected codes are written as numbers: 210 inside, 211 outside and 212 on the surface.
    struct Cas {
        const char* nom;
        std::function<void(CComposant&)> definir;
        CDPoint p;
        int32_t attendu;
    };
    const auto boite = [](CComposant& c) { c.DefinirBoite(10, 10, 10, 0, 1); };
    const auto sphere = [](CComposant& c) { c.DefinirSphere(10, 0, 1); };
    const auto cylindre = [](CComposant& c) {
        c.DefinirCylindre(20, 10, 0, CComposant::CylindreZ, 1);
    };
    const auto portion = [](CComposant& c) {
        c.DefinirPortionCylindre(20, 10, 0, 90, 0, CComposant::PortionCylindreZ, 1);
    };
    const auto portionCreuse = [](CComposant& c) {
        c.DefinirPortionCylindre(20, 10, 0, 90, 2, CComposant::PortionCylindreZ, 1);
    };
    const auto prisme = [](CComposant& c) {
        c.DefinirTriangle(5, CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0), 0,
                          CComposant::PrismeZ, 1);
    };
    // Multiplying a radius by these two puts a point on the bisector of the 0 to 90 window, well
    // away from its cut faces, so only the radius decides the answer.
    const double c45 = std::cos(kPi / 4), s45 = std::sin(kPi / 4);
    // The width of the surface band depends on the shape. A box still takes 4e-7 beyond its face
    // as surface and refuses 1e-6, a cylinder end already refuses 1e-7, and the curved side of a
    // portion accepts 5e-6. Widening one of these bands flips the neighbouring case.
    const std::vector<Cas> cas = {
        {"box centre", boite, {0, 0, 0}, 210},
        {"box face", boite, {5, 0, 0}, 212},
        {"box corner", boite, {5, 5, 5}, 212},
        {"box other corner", boite, {-5, 5, -5}, 212},
        {"box just out", boite, {5.000001, 0, 0}, 211},
        {"box snapped onto its face", boite, {5.0000004, 0, 0}, 212},
        {"hollow box centre is in its cavity",
         [](CComposant& c) { c.DefinirBoite(10, 10, 10, 1, 1); },
         {0, 0, 0},
         211},
        {"hollow box wall",
         [](CComposant& c) { c.DefinirBoite(10, 10, 10, 1, 1); },
         {4.5, 0, 0},
         210},
        {"hollow box cavity face",
         [](CComposant& c) { c.DefinirBoite(10, 10, 10, 1, 1); },
         {4, 0, 0},
         212},
        {"sphere just in", sphere, {9.9999999, 0, 0}, 210},
        {"sphere surface", sphere, {10.0000005, 0, 0}, 212},
        {"sphere out", sphere, {10.01, 0, 0}, 211},
        {"hollow sphere centre", [](CComposant& c) { c.DefinirSphere(10, 2, 1); }, {0, 0, 0}, 211},
        {"cylinder end", cylindre, {0, 0, 10}, 212},
        {"cylinder beyond its end", cylindre, {0, 0, 10.0000001}, 211},
        {"tube bore",
         [](CComposant& c) { c.DefinirCylindre(20, 10, 2, CComposant::CylindreZ, 1); },
         {0, 0, 0},
         211},
        {"portion at 45 deg", portion, {5 * c45, 5 * s45, 0}, 210},
        {"portion outside its window", portion, {5 * c45, -5 * s45, 0}, 211},
        {"portion beyond its radius", portion, {20 * c45, 20 * s45, 0}, 211},
        {"portion on its radius", portion, {10.000005 * c45, 10.000005 * s45, 0}, 212},
        {"portion on its cut face", portion, {5, 0, 0}, 212},
        {"hollow portion bore", portionCreuse, {c45, s45, 0}, 211},
        {"hollow portion on its bore", portionCreuse, {7.999995 * c45, 7.999995 * s45, 0}, 212},
        {"hollow portion wall", portionCreuse, {9 * c45, 9 * s45, 0}, 210},
        {"portion 45-45 is whole",
         [](CComposant& c) {
             // Equal angles stand for a full turn and not for an empty window, so a point on the
             // far side of the axis is inside.
             c.DefinirPortionCylindre(20, 10, 45, 45, 0, CComposant::PortionCylindreZ, 1);
         },
         {-5, -1, 0},
         210},
        {"prism inside", prisme, {2, 2, 2.5}, 210},
        {"prism end face", prisme, {2, 2, 0}, 212},
        {"prism beyond", prisme, {2, 2, 6}, 211},
        {"prism slanted side", prisme, {5, 5, 2.5}, 212},
        {"prism just inside its slanted side", prisme, {4.95, 4.95, 2.5}, 210},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        racine_.enfants.clear();
        CComposant* c = Feuille(CComposant::Boite);
        k.definir(*c);
        racine_.MettreAJourMatrices();
        EXPECT_EQ(info.PositionPoint(c, k.p), k.attendu);
    }
    // A plate, a detector and an empty group.
    racine_.enfants.clear();
    CComposant* plaque = Feuille(CComposant::Plan);
    // Unlike the box, which is centred, the plate rises from z 0: of its thickness of 2, z 1 is
    // the middle, z 0 is a face and anything below is outside.
    plaque->DefinirPlan(10, 10, 2, 1);
    racine_.MettreAJourMatrices();
    EXPECT_EQ(info.PositionPoint(plaque, CDPoint(0, 0, 1)), 210);
    EXPECT_EQ(info.PositionPoint(plaque, CDPoint(0, 0, 0)), 212);
    EXPECT_EQ(info.PositionPoint(plaque, CDPoint(0, 0, -0.001)), 211);
    // A detector has no matter, so even its own origin is outside; the same answer comes back for
    // a group without children and for null.
    CComposant* d = Ajouter(*plaque->parent, CComposant::Detecteur, "");
    EXPECT_EQ(info.PositionPoint(d, CDPoint(0, 0, 0)), 211);
    CComposant vide(CComposant::Region, 0, "R");
    EXPECT_EQ(info.PositionPoint(&vide, CDPoint(0, 0, 0)), 211);
    EXPECT_EQ(info.PositionPoint(nullptr, CDPoint(0, 0, 0)), 211);
}

// A region is inside where any child is, whatever the order of the children.
TEST_F(Information, GroupIsTheUnionOfItsChildren) {
    CInformation info;
    CComposant* a = Feuille(CComposant::Boite);
    a->DefinirBoite(10, 10, 10, 0, 1);
    CComposant* region = a->parent->parent;
    CComposant* b = Sphere(*region, 2, 1);
    // The box ends at x 5 and the moved sphere spans 18 to 22, so x 10 falls in the gap and x 22
    // on the sphere.
    b->InsererTransformation(0, T(T::Translation, 20, 0, 0, 0, 0, 0, 0));
    racine_.MettreAJourMatrices();
    EXPECT_EQ(info.PositionPoint(region, CDPoint(0, 0, 0)), 210);   // in the first child only
    EXPECT_EQ(info.PositionPoint(region, CDPoint(20, 0, 0)), 210);  // in the last child only
    EXPECT_EQ(info.PositionPoint(region, CDPoint(22, 0, 0)), 212);
    EXPECT_EQ(info.PositionPoint(&racine_, CDPoint(10, 0, 0)), 211);
}

// A CAD solid is classified on its placed shape by the kernel's classifier.
TEST_F(Information, CadSolidIsClassifiedOnItsPlacedShape) {
    CInformation info;
    CComposant* e = Feuille(CComposant::Boite)->parent;
    // Removes the fixture's leaf but keeps its element, which then receives the CAD solid as its
    // sole child.
    e->enfants.clear();
    auto cao =
        std::make_unique<CComposant>(BRepPrimAPI_MakeBox(gp_Pnt(-5, -4, -3), 10, 8, 6).Shape());
    CComposant* c = e->InsererEnfant(0, cao);
    // Stops the test here if the element refuses the child, since everything below dereferences
    // it.
    ASSERT_NE(c, nullptr);
    c->InsererTransformation(0, T(T::Translation, 100, 0, 0, 0, 0, 0, 0));
    // The record at index 0 acts last: the box, centred on the origin, is turned about its centre
    // and then moved, so its centre lands exactly on (100, 0, 0). In the other order the rotation
    // would carry that centre away.
    c->InsererTransformation(1, T(T::Rotation, 1, 1, 0, 0, 0, 0, 40));
    racine_.MettreAJourMatrices();
    EXPECT_EQ(info.PositionPoint(c, CDPoint(100, 0, 0)), 210);
    EXPECT_EQ(info.PositionPoint(c, CDPoint(0, 0, 0)), 211);
    // A second, identical box is placed with the component's matrix, so the reference shares the
    // placement but not the component's shape.
    const TopoDS_Shape placee =
        AppliquerMatrice(BRepPrimAPI_MakeBox(gp_Pnt(-5, -4, -3), 10, 8, 6).Shape(), c->matrice);
    int dedans = 0;
    EXPECT_EQ(Desaccords(info, c, placee, 300, 1e-3, dedans), 0);
    EXPECT_GT(dedans, 30);
    // Rotation and translation keep the measures of the 10 x 8 x 6 box: volume 480 and surface
    // 376.
    EXPECT_NEAR(info.Volume(c), 480, 1e-6);
    EXPECT_NEAR(info.Surface(c), 2 * (80 + 48 + 60), 1e-6);
}

// The triangle's area is 0.5. The three triangles joining its sides to (0.5001, 0.5001) add up to
// 0.5002, within a thousandth, while those of (0.51, 0.51) give 0.52. A point lifted off the plane
// also enlarges the sum, so it is refused as well.
TEST(InformationTriangles, PointInTriangleAllowsAThousandthOfTheArea) {
    const CDPoint a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    EXPECT_TRUE(CInformation::PointDansTriangle(CDPoint(0.2, 0.2, 0), a, b, c));
    EXPECT_TRUE(CInformation::PointDansTriangle(CDPoint(0.5001, 0.5001, 0), a, b, c));
    EXPECT_FALSE(CInformation::PointDansTriangle(CDPoint(0.51, 0.51, 0), a, b, c));
    EXPECT_FALSE(CInformation::PointDansTriangle(CDPoint(0.2, 0.2, 0.2), a, b, c));
    EXPECT_DOUBLE_EQ(
        CInformation::AireTriangle(CDPoint(0, 0, 0), CDPoint(3, 0, 0), CDPoint(0, 4, 0)), 6);
    // Two equal corners make a flat triangle, whose area must come out as exactly 0.
    EXPECT_EQ(CInformation::AireTriangle(a, a, b), 0);
}

TEST_F(Information, MatricesOfComponentsFoundByTheirItems) {
    CInformation info;
    CComposant* f = Feuille(CComposant::Boite);
    f->DefinirBoite(1, 1, 1, 0, 1);
    CComposant* region = f->parent->parent;
    // Only the region and the box carry records. The detector is a sibling of the box, so it takes
    // the region's translation but not the box's quarter turn.
    region->InsererTransformation(0, T(T::Translation, 1, 2, 3, 0, 0, 0, 0));
    f->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    CComposant* d = Ajouter(*f->parent, CComposant::Detecteur, "");
    d->SetPosition(4, 5, 6);
    ArbreTest arbre;
    // Inserting into the tree gives the components their items, which are the keys of the searches
    // below, so it has to come first.
    racine_.InsererDansArbre(&arbre, nullptr, nullptr);
    racine_.MettreAJourMatrices();

    CMatrice m;
    ASSERT_TRUE(info.MatriceComposant(&racine_, f->itemArbre, m));
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m.m[i], f->matrice.m[i], 1e-12) << i;
    // Starts again from the identity, so nothing of the box's matrix can carry over into the
    // detector's.
    m = CMatrice();
    ASSERT_TRUE(info.MatriceComposant(&racine_, d->itemArbre, m));
    const CDPoint p = m.Transformer(CDPoint(0, 0, 0));
    // The region's (1, 2, 3) plus the detector's position (4, 5, 6) gives (5, 7, 9).
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 7, 1e-12);
    EXPECT_NEAR(p.z, 9, 1e-12);
    m = CMatrice();
    // This component has an item in the same tree but does not descend from the root, so the
    // search must fail and leave the matrix as it was.
    CComposant ailleurs(CComposant::Region, 0, "X");
    ailleurs.InsererDansArbre(&arbre, nullptr, nullptr);
    EXPECT_FALSE(info.MatriceComposant(&racine_, ailleurs.itemArbre, m));
    EXPECT_TRUE(m == CMatrice());
    // A detector's own matrix is its position.
    const CMatrice md = CInformation::ComposerMatrice(CMatrice(), d);
    // The last column holds the translation, here x = 4 and z = 6 of the detector's position.
    EXPECT_EQ(md(0, 3), 4);
    EXPECT_EQ(md(2, 3), 6);
}

TEST_F(Information, FaceAreaOfAMesh) {
    CInformation info;
    CComposant* e = Feuille(CComposant::Boite)->parent;
    e->enfants.clear();
    auto cao = std::make_unique<CComposant>(BRepPrimAPI_MakeBox(10, 8, 6).Shape());
    CComposant* c = e->InsererEnfant(0, cao);
    double total = 0;
    // Faces are numbered from 0, six for a box, and indexes on either side of that range answer 0.
    // Flat faces lose no area when cut into triangles, so the sum matches the exact surface
    // closely.
    for (int i = 0; i < 6; ++i) total += info.SurfaceFace(c, i);
    EXPECT_NEAR(total, 2 * (80 + 48 + 60), 1e-4);
    EXPECT_EQ(info.SurfaceFace(c, 6), 0);
    EXPECT_EQ(info.SurfaceFace(c, -1), 0);
    // A mesh that lives in its cache file is read for the measure and freed again.
    const double premiere = info.SurfaceFace(c, 0);
    ASSERT_TRUE(c->formeCAO->MettreEnCache("step"));
    // The state is set by hand to tell the component that its mesh is now in the file, which is
    // what makes the next measure read it back.
    c->etatMaillage = CComposant::MaillageEnCache;
    EXPECT_NEAR(info.SurfaceFace(c, 0), premiere, 1e-9);
    // The measure must not leave the reloaded mesh in memory.
    EXPECT_EQ(c->formeCAO->maillage, nullptr);
}

}  // namespace
