// The pick rules, the screen axes, the zoom window, the trackball and the centring on a
// selection, without a display.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/CMatrice.h"
#include "foundation/CPositionTab.h"
#include "view3d/InteractionVue.h"
#include "view3d/ProjectionVue.h"

namespace {

EnregistrementSelection R(uint32_t z, int32_t nom) {
    EnregistrementSelection e;
    e.profondeurMin = z;
    e.profondeurMax = z;
    e.nom = nom;
    return e;
}

// Normalised device coordinates of a world point through the pane's projection.
CDPoint Ndc(const ProjectionVue& p, const CDPoint& monde) {
    CMatrice r;
    for (const RotationVue& v : p.rotations)
        r = r * CMatrice::CreerRotation(v.angle, CDPoint(v.ax, v.ay, v.az));
    const CDPoint e = r.Transformer(monde);
    return CDPoint(2 * (e.x - p.gauche) / (p.droite - p.gauche) - 1,
                   2 * (e.y - p.bas) / (p.haut - p.bas) - 1, 0);
}

}  // namespace

// Hit records carry any number of names: the top one is the object's; a short buffer stops the
// reading instead of running past its end.
TEST(InteractionVue, ReadsHitRecordsWithTheirTopNameAndStopsAtTheBufferEnd) {
    const uint32_t tampon[] = {1, 10, 12, 7, 2, 5, 6, 0, static_cast<uint32_t>(-3),
                               0, 3,  4,  1, 9, 9};
    const auto r = LireEnregistrements(tampon, 15, 4);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].nom, 7);
    EXPECT_EQ(r[0].profondeurMin, 10u);
    EXPECT_EQ(r[1].nom, -3);
    EXPECT_EQ(r[2].nom, 0);  // a record without a name
    EXPECT_EQ(LireEnregistrements(tampon, 14, 4).size(), 3u);
    EXPECT_EQ(LireEnregistrements(tampon, 5, 4).size(), 1u);
}

TEST(InteractionVue, ClickPickRules) {
    // 3 control points (-1..-3), 2 segments (-4, -5), faces from -6.
    struct Cas {
        const char* quoi;
        std::vector<EnregistrementSelection> r;
        int32_t attendu;
        int32_t procheAttendu;  // from a start of 99
    } cas[] = {
        {"nearest component", {R(50, 4), R(20, 7), R(30, 2)}, 7, 99},
        {"two faces at the same depth: the later", {R(20, 4), R(20, 7)}, 7, 99},
        {"depth compared unsigned", {R(0x90000000u, 4), R(0x10000000u, 5)}, 5, 99},
        {"a control point behind a component", {R(10, 3), R(40, -2)}, -2, 3},
        {"a face nearer than a point keeps the point out", {R(30, -6), R(20, -1)}, -1, 99},
        {"a point not farther replaces a face", {R(30, -6), R(30, -2)}, -2, 99},
        {"a face never replaces a point", {R(30, -2), R(10, -7)}, -2, 99},
        {"among faces the nearest", {R(30, -6), R(10, -7)}, -7, 99},
        {"among points a greater name wins", {R(30, -3), R(30, -1)}, -1, 99},
        {"among points a smaller name does not", {R(30, -1), R(20, -3)}, -1, 99},
        {"a farther point does not win", {R(20, -3), R(30, -1)}, -3, 99},
        {"the nearest component not farther than the first record",
         {R(40, -1), R(10, 5), R(50, 6)},
         -1,
         5},
    };
    for (const Cas& c : cas) {
        int32_t proche = 99;
        EXPECT_EQ(ChoisirNomClic(c.r, 3, 2, proche), c.attendu) << c.quoi;
        EXPECT_EQ(proche, c.procheAttendu) << c.quoi;
    }
    int32_t proche = 99;
    EXPECT_EQ(ChoisirNomClic({}, 3, 2, proche), 0);
    EXPECT_EQ(NomPlusProche({}), -1);
    EXPECT_EQ(NomPlusProche({R(5, 3), R(5, 8), R(9, 1)}), 8);
}

TEST(InteractionVue, RectanglePickKeepsNegativeNamesAndAClickIsUnderFourPixels) {
    EXPECT_EQ(NomsRectangle({R(1, 4), R(2, -2), R(3, -9), R(1, 0)}),
              (std::vector<int32_t>{-2, -9}));
    EXPECT_TRUE(NomsRectangle({R(1, 4), R(1, 5)}).empty());
    struct Cas {
        int x1, y1, x2, y2;
        bool clic;
    } cas[] = {{10, 10, 13, 13, true},
               {13, 13, 10, 10, true},
               {10, 10, 14, 10, false},
               {10, 10, 10, 6, false},
               {10, 10, 10, 10, true}};
    for (const Cas& c : cas)
        EXPECT_EQ(EstClic(c.x1, c.y1, c.x2, c.y2), c.clic) << c.x2 << "," << c.y2;
}

TEST(InteractionVue, WindowCoordinatesAreClampedToTheIntegerRange) {
    EXPECT_EQ(BornerEntier(1e30), 2147483647.0);
    EXPECT_EQ(BornerEntier(-1e30), -2147483648.0);
    EXPECT_EQ(BornerEntier(std::numeric_limits<double>::infinity()), 2147483647.0);
    EXPECT_EQ(BornerEntier(std::nan("")), 0.0);
    EXPECT_EQ(BornerEntier(123.5), 123.5);
}

// The 4 x 4 block starts two pixels right of and below the cursor; near the window's right or
// top edge it is cut to the pixels of the window.
TEST(InteractionVue, DepthBlockIsClippedToTheWindow) {
    struct Cas {
        int x, y;
        int colonne, rangee, largeur, hauteur;
    } cas[] = {{50, 50, 52, 48, 4, 4}, {98, 50, 100, 48, 0, 0}, {96, 50, 98, 48, 2, 4},
               {50, 1, 52, 97, 4, 3},  {50, 0, 52, 98, 4, 2},   {-4, 50, 0, 48, 2, 4},
               {-20, 50, 0, 0, 0, 0},  {50, 99, 52, 0, 4, 3}};
    for (const Cas& c : cas) {
        const BlocPixels b = BlocProfondeur(c.x, c.y, 100, 100);
        EXPECT_EQ(b.largeur, c.largeur) << c.x << "," << c.y;
        EXPECT_EQ(b.hauteur, c.hauteur) << c.x << "," << c.y;
        if (b.largeur > 0 && b.hauteur > 0) {
            EXPECT_EQ(b.colonne, c.colonne) << c.x << "," << c.y;
            EXPECT_EQ(b.rangee, c.rangee) << c.x << "," << c.y;
            EXPECT_LE(b.colonne + b.largeur, 100);
            EXPECT_LE(b.rangee + b.hauteur, 100);
        }
    }
}

// Moving a pane's centre towards a window point brings that point to the middle: the screen
// axes agree with the pane's projection, mirrored or not.
TEST(InteractionVue, ScreenAxesAgreeWithTheProjection) {
    for (int32_t kind : {kVueX, kVueY, kVueZ, kVue3D})
        for (bool inverse : {false, true}) {
            if (kind == kVue3D && inverse) continue;
            CEtatVue etat;
            etat.zoom = 2;
            etat.centreVuesFixes = CDPoint(1, 2, 3);
            const int w = 200, h = 100;
            const ProjectionVue avant =
                CalculerProjection(kind, inverse, w * etat.zoom / 2, h * etat.zoom / 2, etat);
            // The model point under pixel (dx, dy) from the middle, y down (the free pane: in its
            // eye coordinates, which its projection does not turn).
            const double dx = 30, dy = -20;
            const AxesEcran a = AxesPanneau(kind, inverse);
            const CDPoint base = kind == kVue3D ? CDPoint() : etat.centreVuesFixes;
            const CDPoint cible =
                kind == kVue3D ? CDPoint(dx * etat.zoom, -dy * etat.zoom, 0)
                               : CDPoint(base.x + (a.droite.x * dx + a.bas.x * dy) * etat.zoom,
                                         base.y + (a.droite.y * dx + a.bas.y * dy) * etat.zoom,
                                         base.z + (a.droite.z * dx + a.bas.z * dy) * etat.zoom);
            const CDPoint n0 = Ndc(avant, cible);
            EXPECT_NEAR(n0.x, 2 * dx / w, 1e-9) << kind << inverse;
            EXPECT_NEAR(n0.y, -2 * dy / h, 1e-9) << kind << inverse;
            DeplacerCentre(etat, kind, inverse, dx, dy, 1.0);
            const ProjectionVue apres =
                CalculerProjection(kind, inverse, w * etat.zoom / 2, h * etat.zoom / 2, etat);
            const CDPoint n1 = Ndc(apres, cible);
            EXPECT_NEAR(n1.x, 0, 1e-9) << kind << inverse;
            EXPECT_NEAR(n1.y, 0, 1e-9) << kind << inverse;
        }
}

TEST(InteractionVue, ZoomWindowIsTheSameEitherWayAndKeepsTheZoomForNoRectangle) {
    struct Cas {
        int w, h;
        double attendu;
    } cas[] = {{100, 20, 2.0 * 100 / 400},
               {-100, -20, 2.0 * 100 / 400},
               {10, -150, 2.0 * 150 / 300},
               {0, 0, 2.0},
               {0, 30, 2.0 * 30 / 300}};
    for (const Cas& c : cas)
        EXPECT_DOUBLE_EQ(ZoomFenetre(2.0, c.w, c.h, 400, 300), c.attendu) << c.w << "," << c.h;
    EXPECT_EQ(ZoomFenetre(1e-7, 1, 1, 400, 300), CEtatVue::kZoomMin);
    EXPECT_EQ(ZoomFenetre(1e20, 400, 0, 1, 300), CEtatVue::kZoomMax);
    EXPECT_EQ(ZoomFenetre(3.0, 10, 10, 0, 0), 3.0);
}

// Outside the inner circle the drag rolls the picture about the viewing axis by 90 t / R
// degrees; inside it, the picture turns by 270 t / R degrees about the drag's axis.
TEST(InteractionVue, TrackballRollsOutsideTheInnerCircleAndTurnsInsideIt) {
    const int R = 300;
    PointBoule b;
    b.x = 150, b.y = 0, b.z = 0;
    const PasRotation roule = RotationBoule(1, b, 150, 20, R);
    EXPECT_EQ(roule.etat, 2);
    EXPECT_DOUBLE_EQ(roule.angle, 90.0 * 20 / R);
    EXPECT_EQ(roule.axe.x, 1e-10);
    EXPECT_EQ(roule.axe.y, 1e-10);
    EXPECT_GT(roule.axe.z, 0);  // counter-clockwise drag about the centre
    EXPECT_EQ(RotationBoule(2, b, 150, -20, R).axe.z < 0, true);

    PointBoule c = PointSurBoule(100, 100, 200, 200, 100, 100, 100);  // the centre of the pane
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 0);
    EXPECT_EQ(c.z, 100);
    const PasRotation tourne = RotationBoule(1, c, 30, 0, R);
    EXPECT_EQ(tourne.etat, 3);
    EXPECT_DOUBLE_EQ(tourne.angle, 270.0 * 30 / R);
    // A drag to the right turns about the vertical screen axis.
    EXPECT_EQ(tourne.axe.x, 1);  // an exact 0 becomes 1
    EXPECT_GT(tourne.axe.y, 0);
    // Outside the sphere the height is 0, not the root of a negative number.
    const PointBoule loin = PointSurBoule(500, 100, 200, 200, 100, 100, 100);
    EXPECT_EQ(loin.z, 0);
    const PasRotation horsSphere = RotationBoule(3, c, 1000, 0, R);
    EXPECT_TRUE(std::isfinite(horsSphere.angle));
    EXPECT_EQ(horsSphere.boule.z, 0);
}

TEST(InteractionVue, CentringOnABoxFitsTheExtentOfThePanePlane) {
    struct Cas {
        const char* quoi;
        int32_t kind;
        CDPoint D;
        int w, h;
        double zoom;  // expected; -1: unchanged
        bool surBoite;
    } cas[] = {
        {"free pane", kVue3D, {3, 4, 12}, 110, 200, 13.0 / (1.1 * 110), true},
        {"pane X uses y and z", kVueX, {100, 3, 4}, 200, 100, 5.0 / 110, true},
        {"pane Y uses x and z", kVueY, {3, 100, 4}, 200, 100, 5.0 / 110, true},
        {"pane Z uses x and y", kVueZ, {3, 4, 100}, 200, 100, 5.0 / 110, true},
        {"a plate seen edge-on", kVueZ, {0, 0, 5}, 200, 100, -1, false},
        {"a pane of no size", kVue3D, {3, 4, 12}, 0, 100, -1, true},
        {"an absurd box", kVue3D, {1e31, 0, 0}, 100, 100, -1, false},
    };
    for (const Cas& c : cas) {
        CEtatVue etat;
        etat.zoom = 0.75;
        etat.centreRotation = CDPoint(9, 9, 9);
        const CDPoint M(1, 2, 3);
        EXPECT_EQ(CentrerSurBoite(etat, c.kind, c.D, M, c.w, c.h), c.surBoite) << c.quoi;
        EXPECT_DOUBLE_EQ(etat.zoom, c.zoom < 0 ? 0.75 : c.zoom) << c.quoi;
        EXPECT_EQ(etat.centreRotationPrecedent, CDPoint(9, 9, 9)) << c.quoi;
        const CDPoint centre = c.surBoite ? M : CDPoint();
        EXPECT_EQ(etat.centreVuesFixes, centre) << c.quoi;
        EXPECT_EQ(etat.pointCourant, centre) << c.quoi;
        if (c.kind == kVue3D) {
            EXPECT_EQ(etat.centreRotation, centre) << c.quoi;
            EXPECT_EQ(etat.decalageVueLibre, CDPoint()) << c.quoi;
        } else {
            EXPECT_EQ(etat.centreRotation, CDPoint(9, 9, 9)) << c.quoi;
            EXPECT_EQ(etat.decalageVueLibre,
                      c.surBoite ? M.Difference(CDPoint(9, 9, 9)) : CDPoint())
                << c.quoi;
        }
    }
    // An extent that gives exactly the largest zoom keeps it.
    CEtatVue etat;
    const double e = 2e20 * 1.1 * 100;
    CentrerSurBoite(etat, kVue3D, CDPoint(e, 0, 0), CDPoint(), 100, 100);
    EXPECT_EQ(etat.zoom, 2e20);
}

TEST(InteractionVue, TrackPointsAndSegmentsAreCountedOverTheTracks) {
    std::vector<CPositionTab> traces(3);
    for (int i = 0; i < 3; ++i) traces[0].Ajouter(CPosition());
    traces[1].Ajouter(CPosition());  // one point, no segment
    for (int i = 0; i < 4; ++i) traces[2].Ajouter(CPosition());
    struct Cas {
        int64_t k;
        bool segment, trouve;
        int trace, point;
    } cas[] = {{0, true, true, 0, 0},   {1, true, true, 0, 1},  {2, true, true, 2, 0},
               {4, true, true, 2, 2},   {5, true, false, 0, 0}, {2, false, true, 0, 2},
               {3, false, true, 1, 0},  {4, false, true, 2, 0}, {8, false, false, 0, 0},
               {-1, false, false, 0, 0}};
    for (const Cas& c : cas) {
        int t = -1, p = -1;
        EXPECT_EQ(LocaliserTrace(traces, c.k, c.segment, t, p), c.trouve) << c.k << c.segment;
        if (c.trouve) {
            EXPECT_EQ(t, c.trace) << c.k << c.segment;
            EXPECT_EQ(p, c.point) << c.k << c.segment;
        }
    }
}
