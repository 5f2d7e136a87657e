// The overlays of results and construction drawn over the model in real panes under a virtual
// screen: each lands where its projection falls, in its colour and width, with the selection
// names the picking decodes.
#include "view3d/tests/FixtureRendu.h"

#include <GL/glu.h>

#include "view3d/Annotations.h"

namespace {

using SurcouchesTest = RenduTest;

// Pixels of the image near a colour (each component within tol).
int PixelsCouleur(const Image& im, int r, int g, int b, int tol = 12, int x0 = 0, int x1 = -1,
                  int y0 = 0, int y1 = -1) {
    if (x1 < 0) x1 = im.w - 1;
    if (y1 < 0) y1 = im.h - 1;
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(im.h - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(im.w - 1, x1); ++x) {
            const unsigned char* p = im.Pixel(x, y);
            if (std::abs(p[0] - r) <= tol && std::abs(p[1] - g) <= tol && std::abs(p[2] - b) <= tol)
                ++n;
        }
    return n;
}

}  // namespace

// The overlap solid: set, it covers its projection in half-transparent orange over the black
// background; cleared, the pane is empty again.
TEST_F(SurcouchesTest, OverlapSolidIsDrawnOrangeWhereItProjectsUntilCleared) {
    COrvaneView* v = UnPanneau(kVueY);
    etat.DefinirSolideChevauchement(std::shared_ptr<CComposant>(SolideCAO(40)));
    ASSERT_TRUE(etat.chevauchementVu);
    Image im = Rendre(v);
    EcrirePpm(im, "chevauchement");
    // 40 mm at 0.5 mm per pixel: an 80-pixel square about the centre, orange at alpha 0.8.
    const int c = im.w / 2;
    EXPECT_GT(PixelsCouleur(im, 204, 122, 0, 14, c - 38, c + 38, c - 38, c + 38), 70 * 70);
    EXPECT_EQ(PixelsHorsRectangle(im, c - 40, c + 40, c - 40, c + 40, 2), 0);

    etat.EffacerSolideChevauchement();
    EXPECT_FALSE(etat.chevauchementVu);
    EXPECT_EQ(etat.SolideChevauchement(), nullptr);
    im = Rendre(v);
    EXPECT_EQ(PixelsHorsRectangle(im, c, c, c, c, 0), 0);
}

namespace {

// Width in pixels of the run of the colour crossing row y.
int LargeurLigne(const Image& im, int y, int r, int g, int b, int x0, int x1) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) {
        const unsigned char* p = im.Pixel(x, y);
        if (std::abs(p[0] - r) <= 10 && std::abs(p[1] - g) <= 10 && std::abs(p[2] - b) <= 10) ++n;
    }
    return n;
}

}  // namespace

// Pane 302 (right +X, up +Z): ray 0 along +X in red, ray 5 along +Z in green drawn three pixels
// wide while it is highlighted; names are the complements of the ray numbers; a ray list longer
// than its numbers and colours is drawn over their common length only.
TEST_F(SurcouchesTest, SectorRaysCarryTheirColourWidthAndComplementedNumber) {
    COrvaneView* v = UnPanneau(kVueY);
    AffichageSecteurs& s = etat.secteurs;
    s.vu = true;
    s.extremites = {{50, 0, 0}, {0, 0, 50}, {-50, 0, 0}};
    s.numeros = {0, 5};
    s.couleurs = {{255, 0, 0, 0}, {0, 255, 0, 0}};
    v->m_nRayonEnEvidence = 5;
    const Image im = Rendre(v);
    EcrirePpm(im, "secteurs");
    const int c = im.w / 2;
    EXPECT_GT(PixelsCouleur(im, 255, 0, 0, 10, c + 5, c + 95, c - 1, c + 1), 80);
    EXPECT_EQ(LargeurLigne(im, Pz(im, 30), 0, 255, 0, c - 10, c + 10), 3);
    EXPECT_EQ(Traces(im, c - 100, c - 10, c - 5, c + 5, 0), 0)
        << "the third ray has no number and is not drawn";
    v->m_nRayonEnEvidence = -1;
    EXPECT_EQ(LargeurLigne(Rendre(v), Pz(im, 30), 0, 255, 0, c - 10, c + 10), 1);

    EXPECT_EQ(NomsTouches(v, Px(im, 30), Pz(im, 0), 3, [&] { v->DessinerResultatsSecteurs(); }),
              std::vector<int32_t>{-1});
    EXPECT_EQ(NomsTouches(v, Px(im, 0), Pz(im, 30), 3, [&] { v->DessinerResultatsSecteurs(); }),
              std::vector<int32_t>{-6});
}

// Two tracks of 3 and 2 points with their points shown: segment names run over both tracks
// (k = 0 to 2), point names too (k = 0 to 4); a primary electron is red, a secondary neutron
// keeps the neutron colour; the first point's cross is green, the last yellow.
TEST_F(SurcouchesTest, TracksNameSegmentsAndPointsAcrossTracksInTheirColours) {
    COrvaneView* v = UnPanneau(kVueY);
    auto trace = [](int32_t pdg, int32_t generation, std::vector<CDPoint> points) {
        CPositionTab t;
        t.entier1 = pdg, t.entier2 = generation;
        for (const CDPoint& p : points) {
            CPosition q;
            q.x = p.x, q.y = p.y, q.z = p.z;
            t.Ajouter(q);
        }
        return t;
    };
    AffichageTraces& t = etat.traces;
    t.vues = true;
    t.pointsVus = true;
    t.traces = {trace(11, 1, {{-50, 0, 40}, {0, 0, 40}, {50, 0, 40}}),
                trace(2112, 2, {{-50, 0, -40}, {50, 0, -40}}), CPositionTab()};
    const Image im = Rendre(v);
    EcrirePpm(im, "traces");
    EXPECT_GT(
        PixelsCouleur(im, 255, 0, 0, 10, Px(im, -45), Px(im, 45), Pz(im, 40) - 1, Pz(im, 40) + 1),
        170);
    EXPECT_GT(PixelsCouleur(im, 140, 40, 10, 10, Px(im, -45), Px(im, 45), Pz(im, -40) - 1,
                            Pz(im, -40) + 1),
              170);

    std::vector<int32_t> attendu;
    for (int k = 0; k <= 2; ++k) attendu.push_back(-1000000000 - k);
    for (int k = 0; k <= 4; ++k) attendu.push_back(-1000000 - k);
    std::sort(attendu.begin(), attendu.end());
    EXPECT_EQ(NomsTouches(v, im.w / 2.0, im.h / 2.0, im.w, [&] { v->DessinerTrajectoires(); }),
              attendu);
    // The middle point of the first track is its second point: name k = 1.
    EXPECT_EQ(NomsTouches(v, Px(im, 0), Pz(im, 40), 1, [&] { v->DessinerTrajectoires(); }),
              (std::vector<int32_t>{-1000000001, -1000000000, -1000001}));

    // A single point is a green cross when points are shown; a track with a non-finite point
    // skips it and keeps the names of the others.
    t.traces = {trace(22, 1, {{0, 0, 0}})};
    etat.zoom = 0.001;
    EXPECT_GT(PixelsCouleur(Rendre(v), 0, 255, 0, 10), 0);
    etat.zoom = 0.5;
    t.traces = {trace(22, 1, {{-50, 0, 0}, {NAN, 0, 0}, {50, 0, 0}})};
    Rendre(v);
    EXPECT_EQ(NomsTouches(v, im.w / 2.0, im.h / 2.0, im.w, [&] { v->DessinerTrajectoires(); }),
              (std::vector<int32_t>{-1000002, -1000000}));
}

// The clipping plane's outline lies where the views clip: (0, 0, -1, 50) keeps z <= 50 and is
// drawn at z = 50, (0, 0, 1, 50) at z = -50; the dashed red border follows the model box.
TEST_F(SurcouchesTest, ClippingPlaneOutlineLiesAtMinusDOverItsCoefficient) {
    COrvaneView* v = UnPanneau(kVueY);
    modele.structure.boiteMin = CDPoint(-100, -100, -100);
    modele.structure.boiteMax = CDPoint(100, 100, 100);
    etat.planCoupeActif = etat.planCoupeVu = true;
    struct Cas {
        double d[4];
        double z;
    } cas[] = {{{0, 0, -1, 50}, 50}, {{0, 0, 1, 50}, -50}};
    for (const Cas& c : cas) {
        std::copy(c.d, c.d + 4, etat.planCoupe);
        const Image im = Rendre(v);
        EcrirePpm(im, "plan_coupe");
        const int rouges = PixelsCouleur(im, 204, 0, 0, 60, Px(im, -90), Px(im, 90),
                                         Pz(im, c.z) - 2, Pz(im, c.z) + 2);
        EXPECT_GT(rouges, 100) << c.z;
        EXPECT_EQ(PixelsCouleur(im, 204, 0, 0, 60, Px(im, -90), Px(im, 90), Pz(im, -c.z) - 2,
                                Pz(im, -c.z) + 2),
                  0)
            << c.z;
    }
}

// The transformation preview: a rotation of angle 0 shows the axis arrow alone; a quarter
// turn adds its arc beside the axis. A preview box of no dimension is not drawn.
TEST_F(SurcouchesTest, RotationPreviewShowsItsArcOnlyForANonZeroAngle) {
    COrvaneView* v = UnPanneau(kVueY);
    etat.typePalette = 11;
    PointsTransformation& pt = etat.pointsTransformation;
    pt.paletteDeployee = true;
    pt.pointAxe = CDPoint(0, 0, -40);
    pt.directionAxe = CDPoint(0, 0, 1);
    auto rendre = [&](double angle) {
        pt.angle = angle;
        Rendre(v);
        v->DessinerApercuTransformation();
        return LireTampon(v);
    };
    const Image sans = rendre(0);
    EcrirePpm(sans, "rotation_0");
    const int c = sans.w / 2;
    // r = 0.5 x 240 x 0.25 = 30 mm: the axis from z = -40 to z = 20 on the centre column.
    EXPECT_GT(Traces(sans, c - 2, c + 2, Pz(sans, -35), Pz(sans, 10), 0), 40);
    EXPECT_EQ(Traces(sans, c + 8, sans.w - 1, 0, sans.h - 1, 0), 0);
    EXPECT_EQ(Traces(sans, 0, c - 8, 0, sans.h - 1, 0) - Traces(sans, 0, 60, 0, 60, 0), 0);
    const Image quart = rendre(90);
    EcrirePpm(quart, "rotation_90");
    EXPECT_GT(Traces(quart, c + 8, quart.w - 1, 0, quart.h - 1, 0) +
                  Traces(quart, 61, c - 8, 0, quart.h - 1, 0),
              20);
    // Along -Z the arc still turns: pixels off the axis.
    pt.directionAxe = CDPoint(0, 0, -1);
    pt.pointAxe = CDPoint(0, 0, 40);
    const Image moinsZ = rendre(90);
    EXPECT_GT(Traces(moinsZ, c + 8, moinsZ.w - 1, 0, moinsZ.h - 1, 0) +
                  Traces(moinsZ, 61, c - 8, 0, moinsZ.h - 1, 0),
              20);

    etat.typePalette = 0;
    auto boite = Feuille(CComposant::Boite, 0, 0, 0);
    boite->parent = modele.element;
    etat.apercu = boite.get();
    etat.apercuVu = true;
    EXPECT_EQ(Traces(Rendre(v), 61, sans.w - 1, 0, sans.h - 1, 0), 0);
    boite->dim1 = boite->dim2 = boite->dim3 = 40;
    EXPECT_GT(Traces(Rendre(v), 61, sans.w - 1, 0, sans.h - 1, 0), 1000);
    etat.apercu = nullptr;
}

// Radiation-protection points are cubes of half-size 20 in their list's colour.
TEST_F(SurcouchesTest, RadiationProtectionPointsAreCubesInTheirListsColour) {
    COrvaneView* v = UnPanneau(kVueY);
    etat.radioprotection.vu = true;
    etat.radioprotection.points[2] = {{0, 0, 0}};
    etat.radioprotection.points[4] = {{40, 0, 40}, {NAN, 0, 0}};
    const Image im = Rendre(v);
    EcrirePpm(im, "radioprotection");
    EXPECT_GT(PixelsCouleur(im, 0, 0, 255, 10, Px(im, -19), Px(im, 19), Pz(im, -19), Pz(im, 19)),
              70 * 70);
    EXPECT_GT(PixelsCouleur(im, 255, 153, 0, 10, Px(im, 21), Px(im, 59), Pz(im, 21), Pz(im, 59)),
              70 * 70);
}
