// Source points on the surfaces and inside the volumes of components, their normals, the
// adjoint start, and the bad input that must stop a calculation instead of hanging or giving
// NaN points. The laws are written here from the geometry of each shape.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/FormesPrimitives.h"
#include "mc_runs/histograms/CHistogrammeContinue.h"
#include "mc_runs/sources/CSource.h"
#include "mc_base/GenerateursThreads.h"
#include "mc_runs/tests/ModeleGrille.h"
#include "mc_runs/tests/OutilsSource.h"
#include "model/CInformation.h"
#include "platform/Ressources.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CTireRayon.h"

using namespace essai_source;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The azimuth of (u, v), shifted from [-pi, pi] to [0, 1]. The direction of +u falls at 0.5, not
// at 0.
double Angle01(double u, double v) { return (std::atan2(v, u) + kPi) / (2 * kPi); }

// (axial, u, v) of a point of a cylinder or cone of axis index i: the axis and the two
// coordinates across it.
void SurAxe(const CDPoint& p, int i, double& axial, double& u, double& v) {
    // The coordinates across the axis are taken in cyclic order (y, z), (z, x), (x, y), so angles
    // turn the same way about each axis.
    if (i == 0) axial = p.x, u = p.y, v = p.z;
    else if (i == 1) axial = p.y, u = p.z, v = p.x;
    else axial = p.z, u = p.x, v = p.y;
}

// A structure > region > element tree holding the body and other children, with world boxes.
struct Arbre {
    // The root owns the whole tree. The element pointer below refers to a node on the heap, so it
    // stays valid as long as the root lives, even if the Arbre is moved.
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* element = nullptr;
    explicit Arbre(std::unique_ptr<CComposant> corps,
                   std::vector<std::unique_ptr<CComposant>> autres = {}) {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        // InsererEnfant takes the unique_ptr itself, not a moved temporary, and returns the
        // pointer through which the next level is attached.
        CComposant* region = racine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        element = region->InsererEnfant(0, e);
        // The body goes in first, at index 0. Both indexEnfantPrincipal and Corps() count on that
        // place; the other children are appended behind it.
        element->InsererEnfant(0, corps);
        for (auto& a : autres) element->InsererEnfant(element->NbEnfants(), a);
        element->indexEnfantPrincipal = 0;
        // Matrices and boxes are brought up to date once the tree is complete. Without its world
        // box an element has no extent, and the adjoint start gives up, as the last test shows.
        racine->MettreAJourMatrices();
        CBoitesEnglobantes b;
        b.CalculerBoite(CMatrice(), racine.get());
    }
    CComposant* Corps() const { return element->GetEnfant(0); }
};

using grille::SolideCAO;

// A 10 mm cube centred on its element with a void sphere of radius 3 at its centre.
Arbre BoiteAvecCavite() {
    std::vector<std::unique_ptr<CComposant>> vides;
    // The cavity is a void child beside the main body; it is not cut from the box's own shape.
    vides.push_back(grille::Vide(Primitive(1025, 3)));
    return Arbre(Primitive(257, 10, 10, 10), std::move(vides));
}

// A CAD solid of one face holding one triangle, and an empty face after it when asked.
std::unique_ptr<CComposant> MaillageUnTriangle(const CFPoint& a, const CFPoint& b, const CFPoint& c,
                                               bool faceVide) {
    auto s = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "mesh");
    // A density of 0 marks a void, from which surface draws fail, so the solid needs a positive
    // one for the mesh itself to be what is tested.
    s->densite = 1;
    s->formeCAO->maillage = std::make_unique<CMaillage>();
    s->formeCAO->maillage->sommets = {a, b, c};
    TriangleMaillage t;
    for (int i = 0; i < 3; ++i) t.coins[i].sommet = uint16_t(i);
    s->formeCAO->maillage->faces = {{t}};
    // The face without triangles has zero area and comes last, so a draw that walks through the
    // faces can meet it.
    if (faceVide) s->formeCAO->maillage->faces.emplace_back();
    // This comes after the mesh is filled, so that what is refreshed matches the triangles.
    Actualiser(*s);
    return s;
}

class Points : public ::testing::Test {
protected:
    // The fixed seed makes the p-values below repeatable from run to run.
    void SetUp() override {
        InitialiserGenerateurThread(23);
        ASSERT_TRUE(
            ChargerLangue(std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    }
};

// One surface case: how to draw a local point, the area of each face by its code, and the two
// coordinates of a point that are uniform in [0, 1] on its face when the density is uniform per
// unit area.
struct CasSurface {
    std::string nom;
    // Besides returning the point, the call has to leave the face in the source's codeFace, which
    // VerifierSurface reads straight after it.
    std::function<CDPoint(CSource&)> tirer;
    // Only the ratios of these areas count, since they are divided by their sum. A face that is
    // missing here must not be drawn at all.
    std::map<int, double> aires;
    // A point off its face gives the single value -1, which the caller notices because it expects
    // two coordinates.
    std::function<std::vector<double>(const CDPoint&, int)> coordonnees;
};

// A cylinder of the axis index with radius r, height h and bore ri (0: solid).
std::function<std::vector<double>(const CDPoint&, int)> CoordonneesCylindre(int i, double r,
                                                                            double ri, double h) {
    // The captures are by value, so the returned function stays usable after the arguments have
    // gone.
    return [=](const CDPoint& p, int face) -> std::vector<double> {
        double a, u, v;
        SurAxe(p, i, a, u, v);
        const double rho2 = u * u + v * v, phi = Angle01(u, v);
        if (face == 110 || face == 111) {
            if (std::fabs(std::fabs(a) - h / 2) > 1e-9) return {-1};
            // On a ring the area grows with the square of the radius. With r = 3 and ri = 2, a
            // point at rho = 2.5 gives (6.25 - 4) / (9 - 4) = 0.45.
            return {(rho2 - ri * ri) / (r * r - ri * ri), phi};
        }
        // 121 is the outer wall and 120 the bore. Along both the area is proportional to the
        // height, so the axial position is used as it is.
        const double rayon = face == 121 ? r : ri;
        if (std::fabs(std::sqrt(rho2) - rayon) > 1e-9) return {-1};
        return {a / h + 0.5, phi};
    };
}

// Cone of radius r1 at -h/2 and r2 at +h/2, with its bore (radius a at the large end, b at the
// small end, over hin); the lateral faces take their area coordinate (rho² - start²) / (end² -
// start²) and must lie on their cone.
std::function<std::vector<double>(const CDPoint&, int)> CoordonneesCone(int i, double r1, double r2,
                                                                        double h, double a,
                                                                        double b, double hin) {
    return [=](const CDPoint& p, int face) -> std::vector<double> {
        double z, u, v;
        SurAxe(p, i, z, u, v);
        const double rho = std::hypot(u, v), phi = Angle01(u, v);
        // The bore is described from the large end, which may be at either end of the axis; ri1
        // and ri2 put its radii back at -h/2 and +h/2.
        const bool grosEnBas = r1 >= r2;
        const double ri1 = grosEnBas ? a : b, ri2 = grosEnBas ? b : a;
        switch (face) {
            case 121: {
                if (std::fabs(rho - (r1 + (r2 - r1) * (z / h + 0.5))) > 1e-9) return {-1};
                // The area of a cone's side between two radii goes as the difference of their
                // squares. From 6 to 2, mid-height has rho = 4 and gives (16 - 36) / (4 - 36) =
                // 0.625: more than half, since the wide half is larger. Equal radii would make the
                // divisor 0, so r1 and r2 must differ here.
                return {(rho * rho - r1 * r1) / (r2 * r2 - r1 * r1), phi};
            }
            case 120: {
                // The distance is measured from the large end, where the bore's radius is a, and
                // reaches hin where it is b.
                const double depuisGrand = grosEnBas ? z + h / 2 : h / 2 - z;
                if (std::fabs(rho - (a + (b - a) * depuisGrand / hin)) > 1e-9) return {-1};
                return {(rho * rho - a * a) / (b * b - a * a), phi};
            }
            // Face 111 lies at -h/2 and 110 at +h/2, so each takes the bore radius of its own end.
            // A bore that closed earlier has radius 0 there and leaves a full disc.
            case 111:
                if (std::fabs(z + h / 2) > 1e-9) return {-1};
                return {(rho * rho - ri1 * ri1) / (r1 * r1 - ri1 * ri1), phi};
            default:
                if (std::fabs(z - h / 2) > 1e-9) return {-1};
                return {(rho * rho - ri2 * ri2) / (r2 * r2 - ri2 * ri2), phi};
        }
    };
}

// A portion of axis index i (angles from +Y to +Z about X, from +Z to +X about Y, from +X to +Y
// about Z) from a1 over the width d.
std::function<std::vector<double>(const CDPoint&, int)> CoordonneesPortion(int i, double ri,
                                                                           double r, double h,
                                                                           double a1, double d) {
    return [=](const CDPoint& q, int face) -> std::vector<double> {
        // The coordinates are turned so that the portion's axis becomes z; from there one formula
        // serves the three orientations.
        const CDPoint p = i == 0 ? CDPoint(q.y, q.z, q.x) : i == 1 ? CDPoint(q.z, q.x, q.y) : q;
        const double rho = std::hypot(p.x, p.y);
        double theta = std::atan2(p.y, p.x) * 180 / kPi - a1;
        // The angle is brought into one turn from the start angle: with a1 = 300, a point at 10
        // degrees gives -290, then 70, so t = 70 / 120 = 0.583. The shift by 1e-9 keeps a point on
        // the starting side, rounded just below 0, from jumping to 360.
        theta = std::fmod(std::fmod(theta, 360.0) + 360.0 + 1e-9, 360.0) - 1e-9;
        const double t = theta / d, z = p.z / h + 0.5;
        switch (face) {
            case 110:
            case 111:
                if (std::fabs(std::fabs(p.z) - h / 2) > 1e-9) return {-1};
                return {(rho * rho - ri * ri) / (r * r - ri * ri), t};
            case 120:
            case 121:
                if (std::fabs(rho - (face == 121 ? r : ri)) > 1e-9) return {-1};
                return {z, t};
            default:
                // 122 is the flat side at the start angle and 123 the one at the end angle. These
                // sides are rectangles, so the radius enters linearly, not squared.
                if (std::fabs(t - (face == 122 ? 0.0 : 1.0)) > 1e-9) return {-1};
                return {(rho - ri) / (r - ri), z};
        }
    };
}

// The inner geometry of a hollow cone as its wall t leaves it: a, b, hin.
void BoreCone(double r1, double r2, double h, double t, double& a, double& b, double& hin) {
    const double grand = std::max(r1, r2), petit = std::min(r1, r2);
    // The wall is measured at right angles to the slanted side, so the radius loses t * slant / h.
    // For radii 6 and 1, height 5 and wall 1 the loss is 7.071 / 5 = 1.414, giving a = 4.586 and b
    // = -0.414.
    const double perte = t * std::hypot(h, grand - petit) / h;
    a = grand - perte;
    b = petit - perte;
    hin = h;
    // A negative radius means that the bore closes before the narrow end. It keeps the slope of
    // the outside, so its length is a * h / (grand - petit): in the example above 4.586 * 5 / 5 =
    // 4.586 instead of 5.
    if (b < 0) {
        b = 0;
        hin = a * h / (grand - petit);
    }
}

// Draws through the dispatcher on a leaf at the identity.
std::function<CDPoint(CSource&)> SurComposant(std::shared_ptr<CComposant> c) {
    // The source holds only a raw pointer to the component. The captured shared_ptr keeps it alive
    // for as long as the case exists, and it can be copied, which std::function requires.
    return [c](CSource& s) {
        s.composant = c.get();
        // The type is set by hand, without DefinirSourceSurfacique, so the draw must work out what
        // it needs from the component alone.
        s.typeSource = CSource::SURFACIQUE;
        return s.TirerPointSurSurface();
    };
}

void VerifierSurface(const CasSurface& cas, int n) {
    CSource s;
    std::map<int, double> comptes;
    std::map<int, std::vector<double>> u[2];
    double total = 0;
    for (const auto& f : cas.aires) total += f.second;
    for (int k = 0; k < n; ++k) {
        // The code is cleared before each draw, so a draw that leaves its face unset is caught as
        // the unknown face 0. The sphere is the exception: 0 is its real code.
        s.codeFace = 0;
        const CDPoint p = cas.tirer(s);
        ASSERT_FALSE(s.echecTirage) << cas.nom;
        ASSERT_EQ(cas.aires.count(s.codeFace), 1u) << cas.nom << " face " << s.codeFace;
        comptes[s.codeFace] += 1;
        const std::vector<double> c = cas.coordonnees(p, s.codeFace);
        ASSERT_EQ(c.size(), 2u) << cas.nom << " face " << s.codeFace << " point off its face";
        u[0][s.codeFace].push_back(c[0]);
        u[1][s.codeFace].push_back(c[1]);
    }
    std::vector<double> observes, parts;
    for (const auto& f : cas.aires) {
        // A face that was never drawn gets a count of 0 from the map and still enters the area
        // test.
        observes.push_back(comptes[f.first]);
        parts.push_back(f.second / total);
        // Small faces are left to the count test alone. The narrow end of the cone that closes
        // inside has about 1/95 of the area, some 630 of 60000 points, and is skipped here.
        if (comptes[f.first] < 2000) continue;
        EXPECT_GT(PUniforme(u[0][f.first]), kSeuilP) << cas.nom << " face " << f.first;
        EXPECT_GT(PUniforme(u[1][f.first]), kSeuilP) << cas.nom << " face " << f.first;
    }
    // The observed counts of all the faces are compared with their shares of the area, which would
    // reveal a face chosen too often even if its points were spread well.
    EXPECT_GT(PChiDeux(observes, parts), kSeuilP) << cas.nom;
}

TEST_F(Points, SurfacePointsFollowTheAreaOfEveryFaceOfThePrimitives) {
    std::vector<CasSurface> cas;
    // The codes go in pairs by axis: 100 and 101 across x with 20 * 30 = 600, 102 and 103 across y
    // with 300, 104 and 105 across z with 200.
    cas.push_back({"box",
                   [](CSource& s) { return s.TirerPointSurBoite(10, 20, 30, CDPoint()); },
                   {{100, 600}, {101, 600}, {102, 300}, {103, 300}, {104, 200}, {105, 200}},
                   [](const CDPoint& p, int face) -> std::vector<double> {
                       const double x = p.x / 10 + 0.5, y = p.y / 20 + 0.5, z = p.z / 30 + 0.5;
                       if (face <= 101) return {y, z};
                       if (face <= 103) return {x, z};
                       return {x, y};
                   }});
    for (int i = 0; i < 3; ++i) {
        const int kind = 513 + i;
        cas.push_back({"solid cylinder " + std::to_string(kind),
                       SurComposant(Primitive(kind, 3, 8)),
                       {{121, 2 * kPi * 3 * 8}, {110, 9 * kPi}, {111, 9 * kPi}},
                       CoordonneesCylindre(i, 3, 0, 8)});
        // A wall of 1 leaves a bore of radius 2, so each end is a ring of 9 pi - 4 pi = 5 pi. Face
        // 120 is absent from the areas: drawn through the dispatcher, a tube gives no points on
        // its bore.
        cas.push_back({"tube " + std::to_string(kind),
                       SurComposant(Primitive(kind, 3, 8, 0, 0, 1)),
                       {{121, 2 * kPi * 3 * 8}, {110, 5 * kPi}, {111, 5 * kPi}},
                       CoordonneesCylindre(i, 3, 2, 8)});
    }
    cas.push_back(
        {"tube with its bore",
         [](CSource& s) { return s.TirerPointSurCylindre(514, 3, 8, 1, CDPoint(), true); },
         {{121, 2 * kPi * 3 * 8}, {120, 2 * kPi * 2 * 8}, {110, 5 * kPi}, {111, 5 * kPi}},
         CoordonneesCylindre(1, 3, 2, 8)});
    {
        // The slant length: the side of a cone has area pi * slant * (r1 + r2), here with 6 + 2 =
        // 8.
        const double s = std::hypot(4.0, 8.0);
        cas.push_back({"solid cone",
                       SurComposant(Primitive(771, 6, 2, 8)),
                       {{121, kPi * s * 8}, {111, 36 * kPi}, {110, 4 * kPi}},
                       CoordonneesCone(2, 6, 2, 8, 0, 0, 8)});
    }
    {
        // The bore closes in a point before the narrow end.
        double a, b, hin;
        BoreCone(6, 1, 5, 1, a, b, hin);
        // This makes sure that the dimensions really give a bore ending at 4.586, short of the
        // height 5, so the case tests what it is named for.
        ASSERT_LT(hin, 5.0);
        const double s = std::hypot(5.0, 5.0);
        cas.push_back({"hollow cone closing inside",
                       SurComposant(Primitive(769, 6, 1, 5, 0, 1)),
                       {{121, kPi * s * 7},
                        {120, kPi * a * std::hypot(a, hin)},
                        {111, kPi * (36 - a * a)},
                        {110, kPi}},
                       CoordonneesCone(0, 6, 1, 5, a, b, hin)});
    }
    {
        double a, b, hin;
        // The narrow end is now at -h/2, so face 111 pairs the radius 2 with b and face 110 pairs
        // 6 with a. The loss is 0.5 * 8.944 / 8 = 0.559, which leaves both ends open.
        BoreCone(2, 6, 8, 0.5, a, b, hin);
        const double s = std::hypot(4.0, 8.0);
        cas.push_back({"hollow cone open at both ends",
                       SurComposant(Primitive(770, 2, 6, 8, 0, 0.5)),
                       {{121, kPi * s * 8},
                        {120, kPi * (a + b) * std::hypot(a - b, hin)},
                        {111, kPi * (4 - b * b)},
                        {110, kPi * (36 - a * a)}},
                       CoordonneesCone(1, 2, 6, 8, a, b, hin)});
    }
    cas.push_back({"sphere",
                   SurComposant(Primitive(1025, 4)),
                   {{0, 4 * kPi * 16}},
                   [](const CDPoint& p, int) -> std::vector<double> {
                       // A sphere has a single face of code 0. Equal slices of height carry equal
                       // area, so z / 8 + 0.5 is uniform.
                       if (std::fabs(std::hypot(p.x, p.y, p.z) - 4) > 1e-9) return {-1};
                       return {p.z / 8 + 0.5, Angle01(p.x, p.y)};
                   }});
    {
        // From 300 to 60 degrees: a width of 120 past 360.
        const double g = 2 * kPi / 3;
        // The width in radians turns radii into arc areas: each end has g * (25 - 9) / 2 = g * 8,
        // the inner wall g * 3 * 4 and the outer g * 5 * 4. The flat sides are (5 - 3) * 4 = 8
        // whatever the width.
        for (int i : {0, 2}) {
            const int kind = 1281 + i;
            cas.push_back({"cylinder portion " + std::to_string(kind),
                           SurComposant(Primitive(kind, 5, 4, 300, 60, 2)),
                           {{120, g * 4 * 3},
                            {121, g * 4 * 5},
                            {110, g * 8},
                            {111, g * 8},
                            {122, 8},
                            {123, 8}},
                           CoordonneesPortion(i, 3, 5, 4, 300, 120)});
        }
    }
    for (const CasSurface& c : cas) VerifierSurface(c, 60000);
}

// The old end-face law (radius uniform) is refused by the same check.
TEST_F(Points, UniformRadiusOnADiscIsRefusedByTheAreaCheck) {
    std::vector<double> r2;
    for (int i = 0; i < 20000; ++i) {
        const double r = TirageUniforme();
        // With r uniform, half of the points fall inside r = 0.5, which holds only a quarter of
        // the area, so r² is far from uniform.
        r2.push_back(r * r);
    }
    EXPECT_LT(PUniforme(r2), kSeuilP);
}

TEST_F(Points, MeshPointsAreUniformOnEveryTriangle) {
    // Two triangles of areas 0.5 and 1.5, in two faces.
    auto c = std::make_unique<CComposant>(CComposant::SolideCAO, 0, "mesh");
    c->densite = 1;
    c->materiau = 1;
    c->formeCAO->maillage = std::make_unique<CMaillage>();
    CMaillage& m = *c->formeCAO->maillage;
    // The first triangle has legs 1 and 1 at z = 0, the second 3 and 1 at z = 1. The areas 0.5 and
    // 1.5 give the expected shares of 0.25 and 0.75.
    m.sommets = {CFPoint(0, 0, 0), CFPoint(1, 0, 0), CFPoint(0, 1, 0),
                 CFPoint(0, 0, 1), CFPoint(3, 0, 1), CFPoint(0, 1, 1)};
    TriangleMaillage t0, t1;
    for (int i = 0; i < 3; ++i) {
        t0.coins[i].sommet = uint16_t(i);
        t1.coins[i].sommet = uint16_t(3 + i);
    }
    // One triangle per face, so the shares test the choice between faces as well as the spread
    // within a triangle.
    m.faces = {{t0}, {t1}};
    Actualiser(*c);
    CSource s;
    s.typeSource = CSource::SURFACIQUE;
    s.composant = c.get();
    std::vector<double> comptes(2, 0.0), lambda[2][3];
    for (int i = 0; i < 100000; ++i) {
        const CDPoint p = s.TirerPointSurSurface();
        ASSERT_FALSE(s.echecTirage);
        // The height alone tells which triangle was hit, without relying on a code written by the
        // draw.
        const int f = p.z > 0.5 ? 1 : 0;
        comptes[size_t(f)] += 1;
        // Barycentric coordinates; each l has P(l <= x) = 1 - (1 - x)² for a uniform point.
        const double lx = f == 1 ? p.x / 3 : p.x, ly = p.y;
        const double l[3] = {1 - lx - ly, lx, ly};
        // Applying the distribution of a coordinate to the coordinate itself makes it uniform; all
        // three are tested so that no corner is favoured.
        for (int k = 0; k < 3; ++k) lambda[f][k].push_back(1 - (1 - l[k]) * (1 - l[k]));
        // The stored normal is the cross product of two edges, not a unit vector: its length is
        // twice the area, 1 for the first triangle and 3 for the second.
        EXPECT_NEAR(s.normaleTriangle.z, f == 1 ? 3.0 : 1.0, 1e-6);
    }
    EXPECT_GT(PChiDeux(comptes, {0.25, 0.75}), kSeuilP);
    for (auto& face : lambda)
        for (auto& l : face) EXPECT_GT(PUniforme(l), kSeuilP);
}

TEST_F(Points, CadCubeAndPrismTakeEachFaceByItsArea) {
    struct Cas {
        std::string nom;
        std::unique_ptr<CComposant> c;
        std::vector<double> aires;
        // This returns an index into aires, or -1 for a point on none of the faces, which stops
        // the test.
        std::function<int(const CDPoint&)> face;
        // An empty result is allowed: such a point counts for its face's area but is not tested
        // for its spread.
        std::function<std::vector<double>(const CDPoint&)> coordonnees;
    };
    std::vector<Cas> cas;
    // Faces are numbered 2 * axis, plus 1 on the negative side, so x = -5 is face 1 and z = +5 is
    // face 4.
    cas.push_back({"CAD cube", SolideCAO(FormeBoite(10, 10, 10, 0), 0.1),
                   std::vector<double>(6, 100.0),
                   [](const CDPoint& p) {
                       const double q[3] = {p.x, p.y, p.z};
                       for (int i = 0; i < 3; ++i)
                           if (std::fabs(std::fabs(q[i]) - 5) < 1e-5)
                               return 2 * i + (q[i] > 0 ? 0 : 1);
                       return -1;
                   },
                   [](const CDPoint& p) -> std::vector<double> {
                       if (std::fabs(std::fabs(p.x) - 5) < 1e-5)
                           return {p.y / 10 + 0.5, p.z / 10 + 0.5};
                       if (std::fabs(std::fabs(p.y) - 5) < 1e-5)
                           return {p.x / 10 + 0.5, p.z / 10 + 0.5};
                       return {p.x / 10 + 0.5, p.y / 10 + 0.5};
                   }});
    {
        auto p = Primitive(1539, 5);
        // A right triangle with legs 6 and 4, height 5: two ends of 12, sides of 30 and 20, and a
        // slanted side of length sqrt(36 + 16) = sqrt(52).
        p->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(6, 0, 0), CDPoint(0, 4, 0)};
        cas.push_back({"prism",
                       std::move(p),
                       {12, 12, 30, 20, 5 * std::sqrt(52.0)},
                       [](const CDPoint& q) {
                           if (std::fabs(q.z) < 1e-5) return 0;
                           if (std::fabs(q.z - 5) < 1e-5) return 1;
                           if (std::fabs(q.y) < 1e-5) return 2;
                           if (std::fabs(q.x) < 1e-5) return 3;
                           // On the slanted side x / 6 + y / 4 = 1; anything else that reaches
                           // this line is off the prism.
                           return std::fabs(q.x / 6 + q.y / 4 - 1) < 1e-5 ? 4 : -1;
                       },
                       [](const CDPoint& q) -> std::vector<double> {
                           // Points on an end may also have y or x close to 0. Excluding both ends
                           // in z keeps them out of the side's sample.
                           if (std::fabs(q.y) < 1e-5 && q.z > 1e-5 && q.z < 5 - 1e-5)
                               return {q.x / 6, q.z / 5};
                           if (std::fabs(q.x) < 1e-5 && q.z > 1e-5 && q.z < 5 - 1e-5)
                               return {q.y / 4, q.z / 5};
                           return {};
                       }});
    }
    for (Cas& c : cas) {
        // The component is brought up to date before the source is defined on it, because the
        // definition already computes its area.
        Actualiser(*c.c);
        CSource s;
        double flux = 1.0;
        ASSERT_TRUE(s.DefinirSourceSurfacique(c.c.get(), 1.0, flux));
        std::vector<double> comptes(c.aires.size(), 0.0), parts;
        std::map<int, std::vector<double>> u[2];
        double total = 0;
        for (double a : c.aires) total += a;
        for (double a : c.aires) parts.push_back(a / total);
        for (int i = 0; i < 60000; ++i) {
            const CDPoint p = s.TirerPointSurSurface();
            ASSERT_FALSE(s.echecTirage);
            const int f = c.face(p);
            ASSERT_GE(f, 0) << c.nom;
            comptes[size_t(f)] += 1;
            const std::vector<double> k = c.coordonnees(p);
            if (k.size() == 2) {
                u[0][f].push_back(k[0]);
                u[1][f].push_back(k[1]);
            }
        }
        EXPECT_GT(PChiDeux(comptes, parts), kSeuilP) << c.nom;
        for (auto& f : u[0])
            EXPECT_GT(PUniforme(f.second), kSeuilP) << c.nom << " face " << f.first;
        for (auto& f : u[1])
            EXPECT_GT(PUniforme(f.second), kSeuilP) << c.nom << " face " << f.first;
        // The areas in the table are in mm² and the source gives cm², hence the factor 0.01.
        EXPECT_NEAR(s.GetSurfaceSource(), total * 0.01, total * 0.01 * 1e-6) << c.nom;
    }
}

// Points on the placed component, with unit normals pointing out of its material.
TEST_F(Points, NormalsAreUnitAndOutwardUnderARotatedAndMovedPlacement) {
    std::vector<std::unique_ptr<CComposant>> cas;
    cas.push_back(Primitive(257, 10, 6, 4));
    cas.push_back(Primitive(513, 3, 8));
    cas.push_back(Primitive(514, 3, 8, 0, 0, 1));
    cas.push_back(Primitive(771, 6, 2, 8));
    cas.push_back(Primitive(769, 6, 1, 5, 0, 1));
    cas.push_back(Primitive(770, 2, 6, 8, 0, 0.5));
    // A cone with equal radii has no slope, a limit in which formulas dividing by the difference
    // of the radii break down.
    cas.push_back(Primitive(771, 3, 3, 6, 0, 1));
    cas.push_back(Primitive(1025, 4));
    cas.push_back(Primitive(1281, 5, 4, 300, 60, 2));
    cas.push_back(Primitive(1282, 5, 4, 20, 110));
    // This portion spans 240 degrees, more than half a turn, while the first one runs through 360
    // and the second is solid.
    cas.push_back(Primitive(1283, 5, 4, 10, 250, 1));
    {
        auto p = Primitive(1538, 5);
        // The corners lie in the plane y = 0, so this prism rises along Y.
        p->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(6, 0, 0), CDPoint(0, 0, 4)};
        cas.push_back(std::move(p));
    }
    CInformation info;
    for (auto& c : cas) {
        Placer(*c);
        CSource s;
        double flux = 1.0;
        ASSERT_TRUE(s.DefinirSourceSurfacique(c.get(), 1.0, flux));
        std::map<int, int> faces;
        for (int i = 0; i < 3000; ++i) {
            const CDPoint p = s.TirerPointSurSurface();
            // The normal depends on the face left by the last draw, so it has to be asked for
            // before another point is drawn.
            const Vecteur n = s.GetNormale(p);
            ASSERT_FALSE(s.echecTirage);
            ASSERT_NEAR(n.Norme(), 1.0, 1e-9) << c->type << " face " << s.codeFace;
            // Just beyond the classification's tolerance (1e-5 on portions, at most 1e-6 on the
            // others), and close enough that no point near an acute rim leaves by the other face.
            const double e = CComposant::EstPortionCylindre(c->type) ? 1e-4 : 2e-6;
            const CDPoint dehors(p.x + e * n.x, p.y + e * n.y, p.z + e * n.z);
            const CDPoint dedans(p.x - e * n.x, p.y - e * n.y, p.z - e * n.z);
            // Stepping along the normal must leave the material and stepping against it must
            // enter: together they fix the sign as well as the face, in world coordinates.
            ASSERT_EQ(info.PositionPoint(c.get(), dehors), CInformation::PointDehors)
                << c->type << " face " << s.codeFace;
            ASSERT_EQ(info.PositionPoint(c.get(), dedans), CInformation::PointDedans)
                << c->type << " face " << s.codeFace;
            faces[s.codeFace] += 1;
        }
        if (CComposant::EstPortionCylindre(c->type)) {
            // A hollow portion has two curved faces, two ends and two flat sides; a solid one
            // lacks the inner curved face. The count proves that the normals of all of them were
            // tested.
            EXPECT_EQ(faces.size(), c->epaisseur > 0 ? 6u : 5u) << c->type;
        }
    }
}

// The merged mesh of an element with a cavity: points on the body's outside and on the
// cavity's wall, normals out of the material (into the cavity on its wall), and the CAD cube.
TEST_F(Points, MeshedElementsAndCadSolidsHaveOutwardNormals) {
    Arbre element = BoiteAvecCavite();
    Arbre cube(SolideCAO(FormeBoite(10, 10, 10, 0), 0.1));
    CInformation info;
    struct Cas {
        // The surface is drawn on source while positions are classified against classe. For the
        // box both are the element, so that the cavity counts as outside; the cube is classified
        // on its body alone.
        CComposant* source;
        CComposant* classe;
    } cas[] = {{element.element, element.element}, {cube.element, cube.Corps()}};
    for (const Cas& k : cas) {
        CSource s;
        double flux = 1;
        ASSERT_TRUE(s.DefinirSourceSurfacique(k.source, 1.0, flux));
        // The element has 600 + 36 pi = 713.1 mm², or 7.131 cm². The wide margin is for the
        // cavity, whose flat facets have a little less area than the sphere; the cube's faces are
        // exact.
        EXPECT_NEAR(s.surfaceSource, (k.classe == k.source ? 600 + 4 * kPi * 9 : 600) * 0.01,
                    k.classe == k.source ? 0.05 : 1e-6);
        int surCavite = 0;
        for (int i = 0; i < 400; ++i) {
            const CDPoint p = s.TirerPointSurSurface();
            ASSERT_FALSE(s.echecTirage);
            const Vecteur n = s.GetNormale(p);
            ASSERT_NEAR(n.Norme(), 1.0, 1e-9);
            // The cavity's facets lie inside the true sphere by their sag: step past it.
            const bool cavite = std::hypot(p.x, p.y, p.z) < 3.1;
            const double e = cavite ? 0.3 : 1e-3;
            EXPECT_EQ(
                info.PositionPoint(k.classe, CDPoint(p.x + e * n.x, p.y + e * n.y, p.z + e * n.z)),
                CInformation::PointDehors);
            EXPECT_EQ(
                info.PositionPoint(k.classe, CDPoint(p.x - e * n.x, p.y - e * n.y, p.z - e * n.z)),
                CInformation::PointDedans);
            if (cavite) ++surCavite;
        }
        // The cavity's wall holds 113 of the 713 mm².
        if (k.classe == k.source) {
            // The expected share is 113.1 / 713.1 = 0.159. With only 400 draws its spread is about
            // 0.018, hence the margin of 0.06.
            EXPECT_NEAR(surCavite / 400.0, 4 * kPi * 9 / (600 + 4 * kPi * 9), 0.06);
        }
    }
}

TEST_F(Points, SurfaceOfSourcesByKind) {
    struct Cas {
        std::unique_ptr<CComposant> c;
        double aire;  // mm², the surface the points cover
    };
    std::vector<Cas> cas;
    // The walls given here do not add their inner faces to the box, sphere or cylinder: the box
    // counts 2 * 1100 mm² and the cylinder its outer side and two rings of 5 pi.
    cas.push_back({Primitive(257, 10, 20, 30, 0, 2), 2 * (200 + 600 + 300)});
    cas.push_back({Primitive(1025, 5, 0, 0, 0, 1), 4 * kPi * 25});
    cas.push_back({Primitive(515, 3, 8, 0, 0, 1), 2 * kPi * 3 * 8 + 2 * kPi * 5});
    // Unlike the tube, a hollow portion counts its inner wall: 3 * 4 = 12, 5 * 4 = 20 and two ends
    // of 8, each times the angle, plus two flat sides of 8.
    cas.push_back({Primitive(1283, 5, 4, 300, 60, 2), 2 * kPi / 3 * (12 + 20 + 16) + 16});
    for (Cas& k : cas) {
        CSource s105, s107;
        double flux = 3.0;
        ASSERT_TRUE(s105.DefinirSourceSurfacique(k.c.get(), 1.0, flux));
        EXPECT_NEAR(s105.surfaceSource, k.aire * 0.01, 1e-9) << k.c->type;
        // The rate is the flux of 3 per cm² times the area, so an error in the unit of the area
        // would also change the strength of the source.
        EXPECT_NEAR(s105.debit, 3.0 * k.aire * 0.01, 1e-9);
        s107.DefinirSourceSurfaciqueAdjointe(k.c.get(), nullptr, CSpectreEnergie());
        EXPECT_NEAR(s107.surfaceSource, k.aire * 0.01, 1e-9) << k.c->type;
    }
    CSource cone;
    auto c = Primitive(771, 6, 2, 8);
    cone.DefinirSourceSurfaciqueAdjointe(c.get(), nullptr, CSpectreEnergie());
    // A cone needs its ray intersector ready before the adjoint draws begin, and the definition
    // creates it.
    EXPECT_NE(cone.aideCone, nullptr);
    EXPECT_NEAR(cone.surfaceSource, (kPi * std::hypot(4.0, 8.0) * 8 + 40 * kPi) * 0.01, 1e-9);
    CSource rien;
    // A null component is accepted and gives a source without surface.
    rien.DefinirSourceSurfaciqueAdjointe(nullptr, nullptr, CSpectreEnergie());
    EXPECT_EQ(rien.surfaceSource, 0.0);
}

// --- Volumes -------------------------------------------------------------------------------------

struct CasVolume {
    std::string nom;
    std::unique_ptr<CComposant> c;
    // Coordinates uniform in [0, 1] for a point uniform in the volume; empty when the point is
    // outside the material.
    std::function<std::vector<double>(const CDPoint&)> coordonnees;
};

void VerifierVolume(CasVolume& cas, int n) {
    CSource s;
    // The flux is passed by reference, so it needs a variable even though its returned value is
    // not used here.
    double flux = 1;
    ASSERT_TRUE(s.DefinirSourceVolumique(cas.c.get(), 1.0, flux));
    std::vector<std::vector<double>> u;
    for (int i = 0; i < n; ++i) {
        // A single primitive is drawn directly from its dimensions, so no ray tracer has to be
        // passed.
        const CDPoint p = s.TirerPointDansVolume(nullptr);
        ASSERT_FALSE(s.echecTirage) << cas.nom;
        const std::vector<double> k = cas.coordonnees(p);
        ASSERT_FALSE(k.empty()) << cas.nom << " point outside: " << p.x << " " << p.y << " " << p.z;
        // The number of coordinates is known only from the first point; later calls leave the size
        // as it is.
        u.resize(k.size());
        for (size_t j = 0; j < k.size(); ++j) u[j].push_back(k[j]);
    }
    for (size_t j = 0; j < u.size(); ++j)
        EXPECT_GT(PUniforme(u[j]), kSeuilP) << cas.nom << " coordinate " << j;
}

std::function<std::vector<double>(const CDPoint&)> VolumeCylindre(int i, double r, double ri,
                                                                  double h, double a1 = 0,
                                                                  double d = 360,
                                                                  bool portion = false) {
    return [=](const CDPoint& q) -> std::vector<double> {
        double a, u, v;
        if (portion) {
            const CDPoint p = i == 0 ? CDPoint(q.y, q.z, q.x) : i == 1 ? CDPoint(q.z, q.x, q.y) : q;
            a = p.z, u = p.x, v = p.y;
        } else {
            SurAxe(q, i, a, u, v);
        }
        const double rho2 = u * u + v * v;
        if (std::fabs(a) > h / 2 + 1e-9 || rho2 > r * r + 1e-6 || rho2 < ri * ri - 1e-6) return {};
        // The first fmod may leave a negative angle; adding 360 and reducing again puts it in [0,
        // 360). With a1 = 300, a point at 10 degrees gives 70, inside a width of 120.
        double theta =
            std::fmod(std::fmod(std::atan2(v, u) * 180 / kPi - a1, 360.0) + 360.0, 360.0);
        if (theta > d + 1e-9) return {};
        return {(rho2 - ri * ri) / (r * r - ri * ri), a / h + 0.5, theta / d};
    };
}

// A cone's volume by axial slices: the share of slice k, from the area pi (R(z)² - Ri(z)²).
std::function<std::vector<double>(const CDPoint&)> VolumeCone(double r1, double r2, double h,
                                                              double t) {
    // With t = 0 both bore radii stay 0, and the same formulas describe a solid cone.
    double a = 0, b = 0, hin = h;
    if (t > 0) BoreCone(r1, r2, h, t, a, b, hin);
    const bool grosEnBas = r1 >= r2;
    const auto rayons = [=](double z, double& ext, double& in) {
        // The outer radius runs linearly from r1 to r2. The inner one follows the bore as far as
        // hin and is 0 beyond it, where the cone is solid.
        ext = r1 + (r2 - r1) * (z / h + 0.5);
        const double depuisGrand = grosEnBas ? z + h / 2 : h / 2 - z;
        in = t > 0 && depuisGrand <= hin ? a + (b - a) * depuisGrand / hin : 0.0;
    };
    // F(z): the fraction of the volume below z, by Simpson over fine steps.
    const int m = 4000;
    std::vector<double> cumul(m + 1, 0.0);
    for (int k = 0; k < m; ++k) {
        double e0, i0, e1, i1, em, im;
        const double z0 = -h / 2 + k * h / m, z1 = z0 + h / m;
        rayons(z0, e0, i0);
        rayons(z1, e1, i1);
        rayons((z0 + z1) / 2, em, im);
        // Simpson's rule is exact for the quadratic area within a step, except in the one step
        // where a bore may close. The factors pi and step width are left out because they cancel
        // in the division by the total.
        cumul[size_t(k + 1)] =
            cumul[size_t(k)] +
            (e0 * e0 - i0 * i0 + 4 * (em * em - im * im) + e1 * e1 - i1 * i1) / 6;
    }
    // The loop divides by an element of the same table. That works because cumul[m] is the last
    // one changed: it still holds the total until it becomes 1 itself.
    for (double& c : cumul) c /= cumul[m];
    return [=](const CDPoint& p) -> std::vector<double> {
        double ext, in;
        rayons(p.z, ext, in);
        const double rho = std::hypot(p.x, p.y);
        if (std::fabs(p.z) > h / 2 + 1e-9 || rho > ext + 1e-6 || rho < in - 1e-6) return {};
        const double x = (p.z / h + 0.5) * m;
        // The clamp keeps a point at z = +h/2 in the last step, where x equals m, instead of
        // reading one entry past the end.
        const int k = std::clamp(int(x), 0, m - 1);
        const double F = cumul[size_t(k)] + (x - k) * (cumul[size_t(k + 1)] - cumul[size_t(k)]);
        // Once the height is accounted for by F, the points in a slice are uniform over its ring,
        // so rho² is scaled between the two radii at that very height.
        return {F, (rho * rho - in * in) / (ext * ext - in * in), Angle01(p.x, p.y)};
    };
}

TEST_F(Points, VolumePointsAreUniformInsideThePrimitives) {
    std::vector<CasVolume> cas;
    const auto boule = [](double ri, double r) {
        return [=](const CDPoint& p) -> std::vector<double> {
            const double rho = std::hypot(p.x, p.y, p.z);
            if (rho > r + 1e-9 || rho < ri - 1e-9) return {};
            // Volume grows with the cube of the radius: in the shell from 9 to 10, a point at 9.5
            // gives (857.375 - 729) / 271 = 0.474.
            return {(rho * rho * rho - ri * ri * ri) / (r * r * r - ri * ri * ri),
                    p.z / rho / 2 + 0.5, Angle01(p.x, p.y)};
        };
    };
    cas.push_back({"sphere", Primitive(1025, 5), boule(0, 5)});
    cas.push_back({"shell", Primitive(1025, 10, 0, 0, 0, 1), boule(9, 10)});
    cas.push_back({"cylinder", Primitive(514, 3, 6), VolumeCylindre(1, 3, 0, 6)});
    cas.push_back({"tube", Primitive(514, 2, 6, 0, 0, 0.5), VolumeCylindre(1, 2, 1.5, 6)});
    cas.push_back({"cone", Primitive(771, 6, 2, 8), VolumeCone(6, 2, 8, 0)});
    cas.push_back({"hollow cone", Primitive(771, 2, 6, 8, 0, 0.5), VolumeCone(2, 6, 8, 0.5)});
    cas.push_back(
        {"hollow cone closing inside", Primitive(771, 6, 1, 5, 0, 1), VolumeCone(6, 1, 5, 1)});
    // With equal radii the wall costs exactly its thickness, so the bore has a radius of 3 - 1 = 2
    // throughout.
    cas.push_back({"cone of equal radii", Primitive(771, 3, 3, 4, 0, 1), VolumeCone(3, 3, 4, 1)});
    cas.push_back({"box", Primitive(257, 4, 6, 8), [](const CDPoint& p) -> std::vector<double> {
                       if (std::fabs(p.x) > 2 || std::fabs(p.y) > 3 || std::fabs(p.z) > 4)
                           return {};
                       return {p.x / 4 + 0.5, p.y / 6 + 0.5, p.z / 8 + 0.5};
                   }});
    cas.push_back({"portion past 360", Primitive(1283, 5, 4, 300, 60, 2),
                   VolumeCylindre(2, 5, 3, 4, 300, 120, true)});
    cas.push_back(
        {"portion on X", Primitive(1281, 5, 4, 20, 110), VolumeCylindre(0, 5, 0, 4, 20, 90, true)});
    // Equal start and end angles mean a full turn, not an empty portion. The reference therefore
    // uses a width of 360, and its own start angle does not matter.
    cas.push_back({"portion of equal angles", Primitive(1282, 5, 4, 40, 40, 1),
                   VolumeCylindre(1, 5, 4, 4, 0, 360, true)});
    for (CasVolume& c : cas) VerifierVolume(c, 60000);
}

TEST_F(Points, HollowBoxWallsTakeTheirVolumeShares) {
    auto c = Primitive(257, 10, 10, 10, 0, 1);
    CSource s;
    double flux = 1;
    ASSERT_TRUE(s.DefinirSourceVolumique(c.get(), 1.0, flux));
    std::vector<double> comptes(3, 0.0);
    for (int i = 0; i < 60000; ++i) {
        const CDPoint p = s.TirerPointDansVolume(nullptr);
        // The largest coordinate tells how deep a point lies in the wall: between 4, the inner
        // box, and 5, the outer one.
        const double m = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
        ASSERT_GE(m, 4.0 - 1e-12);
        ASSERT_LE(m, 5.0 + 1e-12);
        // Corners belong to several walls, and the order of the tests shares them out: x slabs
        // take 2 * 10 * 10 = 200, y slabs 2 * 8 * 10 = 160 and z slabs 2 * 8 * 8 = 128. Their sum
        // is 1000 - 512 = 488, so the order must match the shares below.
        comptes[std::fabs(p.x) >= 4 ? 0 : std::fabs(p.y) >= 4 ? 1 : 2] += 1;
    }
    EXPECT_GT(PChiDeux(comptes, {200.0 / 488, 160.0 / 488, 128.0 / 488}), kSeuilP);
}

TEST_F(Points, PrismPointsAvoidTheInnerTriangleAndAreUniform) {
    auto c = Primitive(1539, 7, 0, 0, 0, 1);
    c->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(12, 0, 0), CDPoint(0, 9, 0)};
    // The inner triangle has to be computed after the corners have been set, since Primitive was
    // called without them.
    c->CalculerTriangleInterieur(1);
    ASSERT_EQ(c->triangleInterieur.size(), 3u);
    const auto dansTriangle = [](const CDPoint& p, const std::vector<CDPoint>& v) {
        const auto cote = [&](int i) {
            const CDPoint& a = v[size_t(i)];
            const CDPoint& b = v[size_t((i + 1) % 3)];
            const CDPoint& o = v[size_t((i + 2) % 3)];
            const double s1 = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const double s2 = (b.x - a.x) * (o.y - a.y) - (b.y - a.y) * (o.x - a.x);
            // The point must lie on the same side of an edge as the opposite corner. Comparing two
            // signs makes the test independent of the order in which the corners turn.
            return s1 * s2 >= 0;
        };
        return cote(0) && cote(1) && cote(2);
    };
    const std::vector<CDPoint> exterieur = c->coinsPrisme, interieur = c->triangleInterieur;
    const auto cellule = [](const CDPoint& p) {
        // A grid of 6 by 6 cells of 2 by 1.5 covers the 12 by 9 rectangle; the clamp keeps points
        // on the far edges in the last cell.
        return std::clamp(int(p.x / 2), 0, 5) * 6 + std::clamp(int(p.y / 1.5), 0, 5);
    };
    const auto matiere = [&](const CDPoint& p) {
        return dansTriangle(p, exterieur) && !dansTriangle(p, interieur);
    };
    // The expected shares come from counting grid points in the material, independently of the
    // drawing code. A thin slab in z is enough because the section is the same at all heights.
    const std::vector<double> parts =
        PartsParReseau(CDPoint(0, 0, 0), CDPoint(12, 9, 0.1), 300, matiere, cellule, 36);
    CSource s;
    double flux = 1;
    ASSERT_TRUE(s.DefinirSourceVolumique(c.get(), 1.0, flux));
    std::vector<double> comptes(36, 0.0), z;
    for (int i = 0; i < 60000; ++i) {
        const CDPoint p = s.TirerPointDansVolume(nullptr);
        ASSERT_TRUE(matiere(CDPoint(p.x, p.y, 0))) << p.x << " " << p.y;
        comptes[size_t(cellule(p))] += 1;
        z.push_back(p.z / 7);
    }
    EXPECT_GT(PChiDeux(comptes, parts), kSeuilP);
    EXPECT_GT(PUniforme(z), kSeuilP);
}

TEST_F(Points, RejectionKeepsPointsInsideCadSolidsAndOutOfCavities) {
    {
        Arbre arbre(SolideCAO(FormeCylindre(515, 4, 6, 0, 0, 0), 0.005));
        CSource s;
        double flux = 1;
        ASSERT_TRUE(s.DefinirSourceVolumique(arbre.element, 1.0, flux));
        // For an element tree the draw is given a ray tracer, which it uses to tell whether a
        // candidate point lies in the material.
        CTireRayon tireur;
        std::vector<double> r2, z;
        for (int i = 0; i < 20000; ++i) {
            const CDPoint p = s.TirerPointDansVolume(&tireur);
            ASSERT_FALSE(s.echecTirage);
            ASSERT_LE(std::hypot(p.x, p.y), 4 + 1e-6);
            ASSERT_LE(std::fabs(p.z), 3 + 1e-6);
            // The assertion above lets rho exceed 4 by 1e-6, so the ratio is capped at 1 to stay
            // in the range of the uniformity test.
            r2.push_back(std::min((p.x * p.x + p.y * p.y) / 16, 1.0));
            z.push_back(p.z / 6 + 0.5);
        }
        EXPECT_GT(PUniforme(r2), kSeuilP);
        EXPECT_GT(PUniforme(z), kSeuilP);
    }
    {
        Arbre arbre = BoiteAvecCavite();
        const auto cellule = [](const CDPoint& p) {
            // The division by 5 is made on integers and cuts x and y into halves: 0 to 4 gives 0
            // and 5 to 9 gives 1. With four layers of 2.5 in z this makes 2 * 2 * 4 = 16 cells.
            return (std::clamp(int(p.x + 5) / 5, 0, 1) * 2 + std::clamp(int(p.y + 5) / 5, 0, 1)) *
                       4 +
                   std::clamp(int((p.z + 5) / 2.5), 0, 3);
        };
        // The reference uses the true sphere, not its facets, so the mesh has to be fine enough
        // for the difference to vanish in the count test.
        const auto matiere = [](const CDPoint& p) { return std::hypot(p.x, p.y, p.z) >= 3; };
        const std::vector<double> parts =
            PartsParReseau(CDPoint(-5, -5, -5), CDPoint(5, 5, 5), 120, matiere, cellule, 16);
        CSource s;
        double flux = 1;
        ASSERT_TRUE(s.DefinirSourceVolumique(arbre.element, 1.0, flux));
        CTireRayon tireur;
        std::vector<double> comptes(16, 0.0);
        for (int i = 0; i < 30000; ++i) {
            const CDPoint p = s.TirerPointDansVolume(&tireur);
            ASSERT_FALSE(s.echecTirage);
            ASSERT_GE(std::hypot(p.x, p.y, p.z), 3 - 1e-6);
            ASSERT_LE(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}), 5 + 1e-9);
            comptes[size_t(cellule(p))] += 1;
        }
        EXPECT_GT(PChiDeux(comptes, parts), kSeuilP);
    }
}

TEST_F(Points, RejectionCapRisesTenfoldAndStaysRaised) {
    Arbre arbre(SolideCAO(FormeSphere(5, 0, 2 * kPi, 0, false), 0.05));
    CSource s;
    double flux = 1;
    ASSERT_TRUE(s.DefinirSourceVolumique(arbre.element, 1.0, flux));
    // A sphere fills pi / 6, about 52 percent, of its bounding cube, so with a cap of one attempt
    // many of the 200 draws need more. The cap has to rise to at least 10 without raising the
    // failure flag.
    s.maxTentatives = 1;
    CTireRayon tireur;
    for (int i = 0; i < 200; ++i) s.TirerPointDansVolume(&tireur);
    EXPECT_FALSE(s.echecTirage);
    EXPECT_GE(s.maxTentatives, 10);
    const int atteint = s.maxTentatives;
    // Further draws must not bring the cap back down.
    for (int i = 0; i < 50; ++i) s.TirerPointDansVolume(&tireur);
    EXPECT_GE(s.maxTentatives, atteint);
}

// --- Primaries on components and the adjoint start ------------------------------------------------

TEST_F(Points, SurfacePrimariesWeighTheirCosineAndVolumePrimariesOne) {
    auto c = Primitive(257, 10, 10, 10);
    Placer(*c);
    CSource s;
    double flux = 1;
    ASSERT_TRUE(s.DefinirSourceSurfacique(c.get(), 2.0, flux));
    double somme = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        CDPoint p;
        Vecteur d;
        double e;
        s.TirerParticule(p, d, e, -1, true, nullptr);
        // The normal is asked for right after the draw, while the source still holds the face of
        // this point.
        EXPECT_NEAR(s.poidsCourant, std::fabs(d.ProduitScalaire(s.GetNormale(p))), 1e-12);
        somme += s.poidsCourant;
    }
    EXPECT_NEAR(somme / n, 0.5, 0.004);  // the mean |cos| of isotropic directions
    CSource v;
    ASSERT_TRUE(v.DefinirSourceVolumique(c.get(), Spectre()));
    for (int i = 0; i < 100; ++i) {
        CDPoint p;
        Vecteur d;
        double e;
        // Group 3 with a spectrum: the energy must stay between bounds 3 and 4 of the group table,
        // and points in a volume carry no cosine in their weight.
        v.TirerParticule(p, d, e, 3, false, nullptr);
        EXPECT_EQ(v.poidsCourant, 1.0);
        EXPECT_GE(e, v.spectre.GetTableGroupes().GetX(3));
        EXPECT_LE(e, v.spectre.GetTableGroupes().GetX(4));
    }
}

TEST_F(Points, AdjointStartLeavesTheComponentAndHitsByCauchysFormula) {
    struct Cas {
        std::unique_ptr<CComposant> corps;
        double aire, rayon;
        std::function<double(const CDPoint&)> ecart;  // distance of a point to the surface
    };
    std::vector<Cas> cas;
    // The starting sphere encloses the body's box, so its radius is half the diagonal: 5 * sqrt(3)
    // = 8.66 for the cube. The sphere of radius 4 also uses its box, which gives 4 * sqrt(3) =
    // 6.93.
    cas.push_back(
        {Primitive(257, 10, 10, 10), 600.0, 5 * std::sqrt(3.0), [](const CDPoint& p) {
             return std::fabs(std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)}) - 5);
         }});
    cas.push_back({Primitive(1025, 4), 4 * kPi * 16, 4 * std::sqrt(3.0),
                   [](const CDPoint& p) { return std::fabs(std::hypot(p.x, p.y, p.z) - 4); }});
    for (Cas& k : cas) {
        // The body moves into the tree here; from now on it is reached only through Corps().
        Arbre arbre(std::move(k.corps));
        CSource s;
        s.DefinirSourceSurfaciqueAdjointe(arbre.element, nullptr, CSpectreEnergie());
        CHistogrammeContinue h;
        h.InitialisationGroupesLin(1, 2, 4);
        CTireRayon tireur;
        int64_t touches = 0, tentatives = 0, total = 0;
        double sommePoids = 0;
        const int n = 40000;
        CInformation info;
        for (int i = 0; i < n; ++i) {
            CDPoint p;
            Vecteur d, normale;
            double e = 0, poids = 0;
            s.TirerParticuleAdjointe(p, d, normale, e, h, 1, &tireur, touches, tentatives, poids);
            ASSERT_FALSE(s.echecTirage);
            ASSERT_EQ(touches, 1);
            // The number of attempts is set afresh by each call, not accumulated, so the total is
            // summed here.
            total += tentatives;
            sommePoids += poids;
            EXPECT_GT(d.ProduitScalaire(normale), 0.0);
            EXPECT_LT(k.ecart(p), 1e-9);
            // Both bodies are convex, so a small step along the direction of departure must end
            // outside. This checks the direction itself and not just its sign against the normal.
            const CDPoint plusLoin(p.x + 1e-3 * d.x, p.y + 1e-3 * d.y, p.z + 1e-3 * d.z);
            EXPECT_EQ(info.PositionPoint(arbre.Corps(), plusLoin), CInformation::PointDehors);
            EXPECT_GE(e, h.GetXMin(1));
            EXPECT_LE(e, h.GetXMax(1));
            EXPECT_EQ(s.poidsCourant, 1.0);
        }
        EXPECT_NEAR(s.rayonDeLaSphere, k.rayon, 1e-9);
        // Cosine-weighted lines from the sphere hit a convex body in the ratio of the areas:
        // the sum over the hits of mu/2 over the sum over all attempts (1/4 each).
        const double aireSphere = 4 * kPi * k.rayon * k.rayon;
        // The expected ratio is 600 / (4 pi * 75) = 0.637 for the cube and 16 / 48 = 1/3 for the
        // sphere. Missed attempts enter only through the total, which is why they have to be
        // counted correctly.
        const double fraction = sommePoids * (k.aire / aireSphere) / (total * 0.25);
        EXPECT_NEAR(fraction, k.aire / aireSphere, 0.01);
    }
}

TEST_F(Points, CadLeafVolumeAndExitDirectionsOfASurface) {
    auto cube = SolideCAO(FormeBoite(10, 10, 10, 0), 0.1);
    Actualiser(*cube);
    CSource v;
    double flux = 1;
    ASSERT_TRUE(v.DefinirSourceVolumique(cube.get(), 1.0, flux));
    std::vector<double> u[3];
    for (int i = 0; i < 20000; ++i) {
        // A CAD solid that is a leaf, outside an element tree, can be drawn from without a ray
        // tracer.
        const CDPoint p = v.TirerPointDansVolume(nullptr);
        ASSERT_FALSE(v.echecTirage);
        u[0].push_back(p.x / 10 + 0.5);
        u[1].push_back(p.y / 10 + 0.5);
        u[2].push_back(p.z / 10 + 0.5);
    }
    for (auto& k : u) EXPECT_GT(PUniforme(k), kSeuilP);

    // Exit directions of a surface start: uniform in the outward hemisphere of the face.
    auto boite = Primitive(257, 4, 6, 8);
    Placer(*boite);
    CSource s;
    s.DefinirSourceSurfaciqueAdjointe(boite.get(), nullptr, CSpectreEnergie());
    std::vector<double> mu;
    for (int i = 0; i < 40000; ++i) {
        const CDPoint p = s.TirerPointSurSurface();
        const Vecteur d = s.GetDirectionSortante(p);
        ASSERT_NEAR(d.Norme(), 1.0, 1e-12);
        // Uniform in the hemisphere means that the cosine itself is uniform in [0, 1]; a negative
        // value would be a direction entering the box.
        mu.push_back(d.ProduitScalaire(s.GetNormale(p)));
    }
    EXPECT_GT(PUniforme(mu), kSeuilP);
    auto vide = grille::Vide(Primitive(257, 4, 6, 8));
    s.composant = vide.get();
    // A void has no face to leave from, and the result is the null vector, not a unit direction.
    EXPECT_EQ(s.GetDirectionSortante(CDPoint()).Norme(), 0.0);
}

// --- Bad input --------------------------------------------------------------------------------

TEST_F(Points, BadGeometryGivesTheZeroPointWithTheFailureFlag) {
    struct Cas {
        std::string nom;
        // A factory, so each component is built when its case is reached and freed after its two
        // passes.
        std::function<std::unique_ptr<CComposant>()> faire;
    };
    const auto singuliere = [] {
        auto c = Primitive(257, 10, 10, 10);
        c->InsererTransformation(0,
                                 CTransformation(CTransformation::Homothetie, 1, 0, 1, 0, 0, 0, 0));
        Actualiser(*c);
        return c;
    };
    const auto maillagePlat = [] {
        // The three corners lie on one line, so the area is 0 and the added empty face cannot
        // supply one.
        return MaillageUnTriangle(CFPoint(0, 0, 0), CFPoint(1, 1, 1), CFPoint(2, 2, 2), true);
    };
    const auto maillageNaN = [] {
        return MaillageUnTriangle(CFPoint(0, 0, 0), CFPoint(std::nanf(""), 1, 1), CFPoint(2, 0, 2),
                                  false);
    };
    const auto prismePlat = [] {
        auto c = Primitive(1539, 5);
        // These corners are also on one line: the ends have no area although the height of 5 is
        // valid.
        c->coinsPrisme = {CDPoint(0, 0, 0), CDPoint(1, 1, 0), CDPoint(2, 2, 0)};
        return c;
    };
    const Cas cas[] = {
        {"box of zero side", [] { return Primitive(257, 10, 0, 10); }},
        {"box of negative side", [] { return Primitive(257, 10, -2, 10); }},
        {"cylinder of NaN radius", [] { return Primitive(513, NAN, 4); }},
        {"cylinder of infinite height", [] { return Primitive(514, 2, INFINITY); }},
        {"cone of zero height", [] { return Primitive(771, 3, 1, 0); }},
        {"sphere of zero radius", [] { return Primitive(1025, 0); }},
        {"portion of zero height", [] { return Primitive(1283, 3, 0, 10, 50); }},
        {"singular placement", singuliere},
        {"zero-area mesh", maillagePlat},
        {"mesh with a NaN corner", maillageNaN},
        {"flat prism", prismePlat},
        {"empty element", [] { return std::make_unique<CComposant>(CComposant::Element, 0, "E"); }},
        {"void",
         [] {
             auto c = Primitive(257, 10, 10, 10);
             c->densite = 0;
             return c;
         }},
    };
    for (const Cas& k : cas) {
        auto c = k.faire();
        for (bool volume : {false, true}) {
            // A single triangle encloses no volume, so the two mesh cases are drawn on their
            // surface only.
            if (volume && (k.nom == "zero-area mesh" || k.nom == "mesh with a NaN corner"))
                continue;
            // A new source for each pass, so that a failure flag raised by the surface draw cannot
            // make the volume check succeed.
            CSource s;
            s.composant = c.get();
            s.typeSource = volume ? CSource::VOLUMIQUE : CSource::SURFACIQUE;
            CDPoint p;
            Vecteur d;
            double e = 1;
            s.TirerParticule(p, d, e, -1, true, nullptr);
            EXPECT_TRUE(s.echecTirage) << k.nom << (volume ? " volume" : " surface");
            EXPECT_EQ(p, CDPoint()) << k.nom;
            // A weight of 0 goes with the failure, so that a primary taken in spite of the flag
            // would count for nothing.
            EXPECT_EQ(s.poidsCourant, 0.0) << k.nom;
        }
    }
    // The message names the component.
    auto c = Primitive(257, 0, 1, 1);
    c->nom = "Shield plate";
    CSource s;
    s.composant = c.get();
    // Only the flag and the message matter here; the returned point is dropped.
    s.TirerPointSurSurface();
    EXPECT_TRUE(s.echecTirage);
    EXPECT_NE(s.MessageEchec().find("Shield plate"), std::string::npos);
}

TEST_F(Points, AdjointStartOnAnEmptyBoxGivesUpAtOnce) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
    auto b = Primitive(257, 1, 1, 1);
    e->InsererEnfant(0, b);
    e->indexEnfantPrincipal = 0;
    // World box never computed: both corners at the origin.
    CSource s;
    s.DefinirSourceSurfaciqueAdjointe(e.get(), nullptr, CSpectreEnergie());
    CHistogrammeContinue h;
    CDPoint p;
    Vecteur d, n;
    double en = 0, poids = 1;
    // The outputs start from values other than 0, so the checks prove that the call resets them
    // even when it gives up.
    int64_t touches = 5, tentatives = 5;
    // The starting sphere would have radius 0. The call must stop before it needs the ray tracer,
    // which is null here, or the histogram, which has no groups.
    s.TirerParticuleAdjointe(p, d, n, en, h, -1, nullptr, touches, tentatives, poids);
    EXPECT_TRUE(s.echecTirage);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(poids, 0.0);
}

}  // namespace
