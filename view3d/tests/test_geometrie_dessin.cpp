// The geometry the drawings compute before calling OpenGL, and the edge names of the point
// tools' pick.
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/GeometrieDessin.h"

namespace {

// The matrix of the turns, applied in order on the right.
CMatrice MatriceRotations(const std::vector<RotationRepere>& rotations) {
    CMatrice m;
    for (const RotationRepere& r : rotations)
        m = m * CMatrice::CreerRotation(r.angle, CDPoint(r.ax, r.ay, r.az));
    return m;
}

void ExpectPoint(const CDPoint& p, double x, double y, double z, const char* quoi,
                 double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol) << quoi;
    EXPECT_NEAR(p.y, y, tol) << quoi;
    EXPECT_NEAR(p.z, z, tol) << quoi;
}

}  // namespace

TEST(CaviteCone, WallAcrossTheAxisDecidesInnerRadiiApexAndSolidDrawing) {
    const double d = std::sqrt(2.0);
    const CaviteCone creux = CalculerCaviteCone(10, 5, 5, 1);
    EXPECT_FALSE(creux.plein);
    EXPECT_NEAR(creux.alpha, M_PI / 4, 1e-12);
    EXPECT_NEAR(creux.d, d, 1e-12);
    EXPECT_NEAR(creux.g, 10 - d, 1e-12);
    EXPECT_NEAR(creux.f, 5 - d, 1e-12);
    EXPECT_NEAR(creux.k, 5, 1e-12);
    EXPECT_EQ(creux.z0, 0);

    const CaviteCone apex = CalculerCaviteCone(10, 5, 5, 4);
    EXPECT_FALSE(apex.plein);
    EXPECT_EQ(apex.f, 0);
    EXPECT_NEAR(apex.k, 10 - 4 * d, 1e-9);  // |tan 45° x (10 - 5.66)|
    EXPECT_EQ(apex.z0, 0);

    // The narrow end at the bottom: the apex cavity ends at the top.
    const CaviteCone inverse = CalculerCaviteCone(5, 10, 5, 4);
    EXPECT_EQ(inverse.g, 0);
    EXPECT_NEAR(inverse.z0, 5 - inverse.k, 1e-12);

    EXPECT_TRUE(CalculerCaviteCone(10, 5, 5, 8).plein);  // d ≈ 11.3 ≥ 10
    EXPECT_TRUE(CalculerCaviteCone(10, 5, 0, 1).plein);  // flat cone
    EXPECT_TRUE(CalculerCaviteCone(10, 5, 5, 0).plein);
}

TEST(AnglesPortion, EndRaisedByWholeTurnsAndWholeTurnsAreCylinders) {
    struct Cas {
        double debut, fin;
        bool tour;
        double a, b, s;
    } cas[] = {{90, 0, false, 90, 360, 270},     {30, 390, true, 30, 390, 360},
               {45, 45, true, 45, 45, 0},        {0, 90, false, 0, 90, 90},
               {350, -360, false, 350, 360, 10}, {10, -710, true, 10, 10, 0}};
    for (const Cas& c : cas) {
        const AnglesPortion p = CalculerAnglesPortion(c.debut, c.fin);
        EXPECT_EQ(p.tourComplet, c.tour) << c.debut << " " << c.fin;
        if (c.tour) continue;
        EXPECT_DOUBLE_EQ(p.a, c.a);
        EXPECT_DOUBLE_EQ(p.b, c.b) << c.debut << " " << c.fin;
        EXPECT_DOUBLE_EQ(p.s, p.b - p.a);
        EXPECT_GE(p.b, p.a);
        EXPECT_LT(p.b - p.a, 720);
    }
}

TEST(AngleDisqueBas, OddSliceCountsTurnTheBottomDisk) {
    EXPECT_DOUBLE_EQ(AngleDisqueBas(3), 60);
    EXPECT_DOUBLE_EQ(AngleDisqueBas(5), 36);
    EXPECT_DOUBLE_EQ(AngleDisqueBas(4), 0);
    EXPECT_DOUBLE_EQ(AngleDisqueBas(20), 0);
}

// The quadric's +Z goes onto the kind's axis, and a portion's angles 0 and 90 land where the
// model puts them (the portion drawing's own frame: 180 about X, -90 about Z, then
// u(θ) = (sin θ, cos θ, 0)).
TEST(OrientationAxe, QuadricAxisAndPortionAnglesLandOnTheKindsAxes) {
    struct Cas {
        int32_t kind;
        CDPoint axe;
    } axes[] = {{CComposant::CylindreX, {1, 0, 0}}, {CComposant::CylindreY, {0, 1, 0}},
                {CComposant::CylindreZ, {0, 0, 1}}, {CComposant::ConeX, {1, 0, 0}},
                {CComposant::ConeY, {0, 1, 0}},     {CComposant::ConeZ, {0, 0, 1}}};
    for (const Cas& c : axes) {
        const CDPoint z = MatriceRotations(OrientationAxe(c.kind)).Transformer(0, 0, 1);
        ExpectPoint(z, c.axe.x, c.axe.y, c.axe.z, "axis");
    }
    struct Portion {
        int32_t kind;
        CDPoint angle0, angle90;
    } portions[] = {{CComposant::PortionCylindreX, {0, 1, 0}, {0, 0, 1}},
                    {CComposant::PortionCylindreY, {0, 0, 1}, {1, 0, 0}},
                    {CComposant::PortionCylindreZ, {1, 0, 0}, {0, 1, 0}}};
    for (const Portion& p : portions) {
        std::vector<RotationRepere> r = OrientationAxe(p.kind);
        r.push_back({180, 1, 0, 0});
        r.push_back({-90, 0, 0, 1});
        const CMatrice m = MatriceRotations(r);
        ExpectPoint(m.Transformer(std::sin(0.0), std::cos(0.0), 0), p.angle0.x, p.angle0.y,
                    p.angle0.z, "angle 0");
        ExpectPoint(m.Transformer(1, 0, 0), p.angle90.x, p.angle90.y, p.angle90.z, "angle 90");
    }
}

TEST(AretesNommees, BoxPlateAndPrismEdgesCarryTheirNumbers) {
    const auto boite = AretesBoite(4, 5, 6, 0, true);
    ASSERT_EQ(boite.size(), 12u);
    EXPECT_EQ(boite.front().nom, 1);
    ExpectPoint(boite[0].a, 0, 5, 6, "edge 1 start");
    ExpectPoint(boite[0].b, 0, 0, 6, "edge 1 end");
    ExpectPoint(boite[10].a, 4, 0, 0, "edge 11 start");

    const auto creuse = AretesBoite(4, 5, 6, 1, true);
    ASSERT_EQ(creuse.size(), 24u);
    EXPECT_EQ(creuse.back().nom, 24);
    ExpectPoint(creuse[12].a, 1, 4, 5, "edge 13: cavity edge 1");

    CComposant plan(CComposant::Plan, 0, "plan");
    plan.dim1 = 4, plan.dim2 = 5, plan.epaisseur = 2;
    const auto plaque = AretesComposant(plan);
    ASSERT_EQ(plaque.size(), 12u);  // a plate never has cavity edges
    EXPECT_EQ(plaque[0].a.z, 2);
    EXPECT_EQ(plaque[2].a.z, 0);

    CComposant prisme(CComposant::PrismeY, 0, "prisme");
    prisme.coinsPrisme = {{1, 0, 0}, {3, 0, 0}, {1, 0, 2}};
    prisme.dim1 = 7;
    const auto p = AretesComposant(prisme);
    ASSERT_EQ(p.size(), 9u);
    EXPECT_EQ(p[6].nom, 7);
    ExpectPoint(p[6].a, 1, 7, 0, "edge 7 from A'");
    ExpectPoint(p[6].b, 1, 0, 0, "edge 7 to A");
    prisme.epaisseur = 0.1;
    prisme.triangleInterieur = {{1.1, 0, 0.1}, {2.7, 0, 0.1}, {1.1, 0, 1.6}};
    EXPECT_EQ(AretesComposant(prisme).size(), 18u);
}

TEST(SegmentsMaillage, CurvedMeshesNameEveryTriangleSidePolylinesEverySegment) {
    CMaillage m;
    for (int i = 0; i < 6; ++i) m.sommets.emplace_back(float(i), 0.0f, 0.0f);
    auto tri = [](uint16_t a, uint16_t b, uint16_t c) {
        TriangleMaillage t;
        t.coins[0].sommet = a, t.coins[1].sommet = b, t.coins[2].sommet = c;
        return t;
    };
    m.faces = {{tri(0, 1, 2), tri(1, 2, 3), tri(2, 3, 4), tri(3, 4, 5)}, {tri(0, 4, 5)}};
    m.aretes = {{0, 1, 2}, {3, 4}};

    // Every triangle of every face is pickable, the last one of a face and a one-triangle face
    // included: 5 triangles, names 1 to 15.
    const auto courbe = SegmentsMaillage(m, true);
    ASSERT_EQ(courbe.size(), 15u);
    EXPECT_EQ(courbe.back().nom, 15);
    EXPECT_EQ(courbe[1].a.x, 0.0f);  // (T0, T2) of the first triangle
    EXPECT_EQ(courbe[1].b.x, 2.0f);

    const auto lignes = SegmentsMaillage(m, false);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[2].nom, 3);
    EXPECT_EQ(lignes[2].a.x, 3.0f);

    // A damaged index keeps the numbering of the segments after it.
    m.aretes = {{0, 99, 1, 2}};
    const auto abime = SegmentsMaillage(m, false);
    ASSERT_EQ(abime.size(), 1u);
    EXPECT_EQ(abime[0].nom, 3);
}

TEST(RotationSegment, TurnTakesZOntoTheSegment) {
    const CFPoint o(1, 2, 3);
    const CFPoint directions[] = {{0, 0, 5},  {0, 0, -5}, {3, 0, 0},
                                  {0, -2, 0}, {1, 1, 1},  {-2, 1, -3}};
    for (const CFPoint& d : directions) {
        const RotationRepere r = RotationSegment(o, o + d);
        const CDPoint z =
            CMatrice::CreerRotation(r.angle, CDPoint(r.ax, r.ay, r.az)).Transformer(0, 0, 1);
        const double n = d.Norme();
        ExpectPoint(z, d.x / n, d.y / n, d.z / n, "direction", 1e-7);  // single-precision points
    }
}

TEST(MateriauAffiche, ElementsShowTheirMainOrFirstChildsMaterial) {
    CComposant element(CComposant::Element, 0, "e");
    auto a = std::make_unique<CComposant>(CComposant::Boite, 0, "a");
    a->materiau = 4;
    auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "b");
    b->materiau = 7;
    element.InsererEnfant(0, a);
    element.InsererEnfant(1, b);
    element.indexEnfantPrincipal = -1;
    EXPECT_EQ(MateriauAffiche(element), 4);
    element.indexEnfantPrincipal = 1;
    EXPECT_EQ(MateriauAffiche(element), 7);
    EXPECT_EQ(MateriauAffiche(CComposant(CComposant::Region, 0, "r")), -1);
}
