// The arithmetic behind the annotations, overlays, image copy and printing: grid spacing and
// emphasis, ruler components and text place, language formats, background factor, track
// colours, the clipping plane's position, arrowhead turns, copy sizes from the settings and
// the fit on a printed page.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "controls/tests/DossierTest.h"
#include "foundation/Application.h"
#include "platform/Registre.h"
#include "platform/Ressources.h"
#include "view3d/Annotations.h"
#include "view3d/ProjectionVue.h"

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
}  // namespace

TEST(Grille, SpacingIsOneDecadeAboveTheZoomsOrderAndNoGridForABadFactor) {
    const EspacementGrille a = CalculerEspacementGrille(1.0, 1.0f);
    ASSERT_TRUE(a.valide);
    EXPECT_EQ(a.texteQ, "4.545455e+00");
    EXPECT_DOUBLE_EQ(a.espacement, 10);
    const EspacementGrille b = CalculerEspacementGrille(0.05, 1.0f);
    ASSERT_TRUE(b.valide);
    EXPECT_DOUBLE_EQ(b.espacement, 1);
    // The factor scales the spacing it chooses: q = 2 / 0.55 = 3.6 gives 10 x 2.5.
    EXPECT_DOUBLE_EQ(CalculerEspacementGrille(2.0, 2.5).espacement, 25);
    for (double g : {0.0, -1.0, kNaN, kInf})
        EXPECT_FALSE(CalculerEspacementGrille(1.0, g).valide) << g;
    EXPECT_FALSE(CalculerEspacementGrille(0.0, 1.0).valide);
}

TEST(Grille, EmphasisPeriodFollowsTheLineCount) {
    struct Cas {
        double nh, nv;
        int periode;
    } cas[] = {{60, 10, 20}, {10, 60, 20}, {150, 1, 50}, {30, 30, 10},
               {40, 40, 10}, {41, 0, 20},  {100, 0, 20}, {101, 0, 50}};
    for (const Cas& c : cas)
        EXPECT_EQ(PeriodeAccentuation(c.nh, c.nv), c.periode) << c.nh << " " << c.nv;
}

TEST(Grille, LinesRunFromTheCentreOutwardsWithTheirCounters) {
    // Centre 3, spacing 10, extent [-22, 28]: down 3, -7, -17 (0, 1, 2), up 13, 23, 33 (1, 2, 3):
    // the last line up is the first at or past the bound.
    const std::vector<LigneGrille> l = LignesGrille(3, 10, -22, 28);
    const std::vector<std::pair<double, int>> attendu = {{3, 0},  {-7, 1}, {-17, 2},
                                                         {13, 1}, {23, 2}, {33, 3}};
    ASSERT_EQ(l.size(), attendu.size());
    for (size_t i = 0; i < l.size(); ++i) {
        EXPECT_DOUBLE_EQ(l[i].valeur, attendu[i].first) << i;
        EXPECT_EQ(l[i].compteur, attendu[i].second) << i;
    }
    EXPECT_TRUE(LignesGrille(0, 0, -1, 1).empty());
    EXPECT_TRUE(LignesGrille(0, 1e-300, -1e10, 1e10).empty());
}

TEST(Regle, ComponentsCarryThePanesAxisNamesAndSigns) {
    struct Cas {
        int32_t vue;
        bool inverse;
        int dx, dy;
        const char *n1, *n2;
        double v1, v2;
    } cas[] = {
        {kVueZ, false, 100, 0, "X", "Y", 0, 50},    {kVueZ, true, 100, 0, "X", "Y", 0, -50},
        {kVueZ, false, 0, 40, "X", "Y", 20, 0},     {kVueX, false, 100, -40, "Y", "Z", 50, 20},
        {kVueY, true, 100, 40, "X", "Z", -50, -20},
    };
    for (const Cas& c : cas) {
        const MesureRegle m = MesurerRegle(c.vue, c.inverse, 10, 200, 10 + c.dx, 200 + c.dy, 0.5);
        EXPECT_EQ(m.nom1, c.n1);
        EXPECT_EQ(m.nom2, c.n2);
        EXPECT_DOUBLE_EQ(m.v1, c.v1) << c.vue << c.inverse;
        EXPECT_DOUBLE_EQ(m.v2, c.v2) << c.vue << c.inverse;
        EXPECT_FALSE(std::signbit(m.v1) && m.v1 == 0) << "a null component is +0";
    }
    const MesureRegle m = MesurerRegle(kVueZ, false, 10, 10, 110, 10, 0.5);
    EXPECT_DOUBLE_EQ(m.longueur, 50);
    EXPECT_DOUBLE_EQ(MesurerRegle(kVueZ, false, 5, 5, 5, 5, 0.5).longueurPixels, 0);
}

TEST(Regle, LengthTextStaysInsideThePane) {
    struct Cas {
        int x, y, tx, ty;
    } cas[] = {
        {100, 100, 110, 110},  // room above and right
        {230, 100, 160, 110},  // near the right edge: to the left
        {230, 235, 160, 215},  // near the top-right corner: below and to the left
        {50, 235, 75, 215},    // near the top-left corner: below, to the right
    };
    for (const Cas& c : cas) {
        int tx = 0, ty = 0;
        PositionTexteRegle(c.x, c.y, 240, 240, tx, ty);
        EXPECT_EQ(tx, c.tx) << c.x << "," << c.y;
        EXPECT_EQ(ty, c.ty) << c.x << "," << c.y;
    }
}

TEST(Formats, LanguageFormatsWithOtherConversionsFallBackToTheBuiltInOnes) {
    const char* base = std::getenv("VOSTREL_TEST_TMP");
    const std::string chemin = std::string(base ? base : "/tmp") + "/formats_vue.lang";
    {
        std::ofstream f(chemin);
        f << "34858\tLength %.2f mm\n34859\tAxes %d and %s\n";
    }
    ASSERT_TRUE(ChargerLangue(chemin));
    EXPECT_EQ(FormatOuDefaut(34858, "f", "L %.3f"), "Length %.2f mm");
    EXPECT_EQ(FormatOuDefaut(34859, "ss", "%s / %s"), "%s / %s");
    EXPECT_EQ(FormatOuDefaut(34860, "f", "L %.3f"), "L %.3f");  // missing
    ViderLangue();
}

TEST(Surcouches, BackgroundFactorStaysFiniteAndWithinOne) {
    struct Cas {
        int32_t fond;
        double k;
    } cas[] = {
        {0x000000, 1},                                    // black: full intensity
        {0x00FFFF, 1},                                    // R = G above B = 0 (red low byte)
        {0xFFFFFF, 1.0 / 3},                              // white
        {0xC8C8C8, 1 / (3 * 200 / 255.0 * 200 / 255.0)},  // light grey
        {0x0000FF, 1},                                    // pure red
    };
    for (const Cas& c : cas) {
        const double k = FacteurFond(c.fond);
        EXPECT_TRUE(std::isfinite(k));
        EXPECT_NEAR(k, c.k, 1e-12) << std::hex << c.fond;
    }
}

TEST(Surcouches, TrackColoursFollowParticleAndGeneration) {
    using C = std::array<double, 3>;
    struct Cas {
        int32_t pdg, generation;
        C couleur;
    } cas[] = {
        {11, 1, {1, 0, 0}},
        {11, 0, {1, 0, 0}},
        {11, 2, {1, 0, 1}},
        {22, 0, {0, 1, 0}},
        {-11, 1, {1, 0, 0}},
        {22, 1, {0, 1, 0}},
        {22, 3, {1, 1, 0}},
        {2112, 1, {140 / 255.0, 40 / 255.0, 10 / 255.0}},
        {2112, 2, {140 / 255.0, 40 / 255.0, 10 / 255.0}},
        {2212, 2, {0, 0, 1}},
        {1000000000, 1, {1, 165 / 255.0, 0}},
        {1000020040, 1, {165 / 255.0, 0, 165 / 255.0}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CouleurTrace(c.pdg, c.generation), c.couleur) << c.pdg << "/" << c.generation;
}

TEST(Surcouches, ClippingPlaneLiesWhereTheViewsClip) {
    struct Cas {
        double plan[4];
        int axe;
        double p;
    } cas[] = {{{0, 0, -1, 50}, 2, 50},
               {{0, 0, 1, 50}, 2, -50},
               {{1, 0, 0, -20}, 0, 20},
               {{0, 2, 0, 10}, 1, -5},
               {{0, 1, 1, 4}, 1, -4}};
    for (const Cas& c : cas) {
        int axe = -1;
        double p = 0;
        ASSERT_TRUE(PositionPlanCoupe(c.plan, axe, p));
        EXPECT_EQ(axe, c.axe);
        EXPECT_DOUBLE_EQ(p, c.p);
        // The plane's own equation holds on it.
        EXPECT_NEAR(c.plan[axe] * p + c.plan[3], 0, 1e-12);
    }
    const double nul[4] = {0, 0, 0, 3};
    int axe = 0;
    double p = 0;
    EXPECT_FALSE(PositionPlanCoupe(nul, axe, p));
}

TEST(Surcouches, ArrowheadTurnTakesZOntoItsDirectionEvenAlongMinusZ) {
    // Rodrigues' rotation of +Z by the angle about the unit axis (right-handed, as glRotated).
    auto tourner = [](double angle, CDPoint a) {
        const double n = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
        a = CDPoint(a.x / n, a.y / n, a.z / n);
        const double t = angle * M_PI / 180, c = std::cos(t), s = std::sin(t);
        // v = (0, 0, 1): v c + (a x v) s + a (a.v)(1 - c)
        return CDPoint(a.y * s + a.x * a.z * (1 - c), -a.x * s + a.y * a.z * (1 - c),
                       c + a.z * a.z * (1 - c));
    };
    const CDPoint directions[] = {{0, 0, 1},  {0, 0, -1},    {1, 0, 0},
                                  {0, -1, 0}, {0.6, 0, 0.8}, {-0.48, 0.6, -0.64}};
    for (const CDPoint& d : directions) {
        double angle = 0;
        CDPoint axe;
        RotationVersDirection(d, angle, axe);
        const CDPoint r = tourner(angle, axe);
        EXPECT_NEAR(r.x, d.x, 1e-9) << d.x << " " << d.y << " " << d.z;
        EXPECT_NEAR(r.y, d.y, 1e-9);
        EXPECT_NEAR(r.z, d.z, 1e-9);
    }
}

TEST(Copie, SizeFollowsThePanesShapeFromTheSettings) {
    ReglagesCopie r;
    int W = 0, H = 0;
    ASSERT_TRUE(TailleCopie(600, 400, r, W, H));
    EXPECT_EQ(W, 800);
    EXPECT_EQ(H, 533);
    r.sens = 1, r.hauteur = 300;
    ASSERT_TRUE(TailleCopie(600, 400, r, W, H));
    EXPECT_EQ(W, 450);
    EXPECT_EQ(H, 300);
    EXPECT_FALSE(TailleCopie(0, 400, r, W, H));
    EXPECT_FALSE(TailleCopie(600, 0, r, W, H));
    // A pane far taller than wide asks for more than 32 bits: refused, not wrapped.
    r.sens = 0, r.largeur = 32767;
    EXPECT_FALSE(TailleCopie(1, 1 << 20, r, W, H));
}

TEST(Copie, SettingsTakeDefaultsForMissingBadOrOutOfRangeValues) {
    RegistreIsole isole("copie_vue");
    const std::string ancienne = cleRegistreApplication;
    cleRegistreApplication = "Vostrel\\Test";
    // No key at all: copy and print are black and white.
    EXPECT_TRUE(LireReglagesCopie(false).noirEtBlanc);
    EXPECT_TRUE(LireReglagesCopie(true).noirEtBlanc);
    ASSERT_TRUE(RegistreCreerCle(cleRegistreApplication));
    // The key without values: the copy is in colour, printing in black and white.
    ReglagesCopie r = LireReglagesCopie(false);
    EXPECT_FALSE(r.noirEtBlanc);
    EXPECT_EQ(r.largeur, 800);
    EXPECT_EQ(r.hauteur, 800);
    EXPECT_EQ(r.sens, 0);
    EXPECT_TRUE(LireReglagesCopie(true).noirEtBlanc);

    struct Cas {
        int32_t valeur;
        int32_t attendu;
    } cas[] = {{300, 300}, {2, 2}, {32767, 32767}, {1, 800}, {0, 800}, {-5, 800}, {32768, 800}};
    for (const Cas& c : cas) {
        ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, "Copie : largeur", c.valeur));
        EXPECT_EQ(LireReglagesCopie(false).largeur, c.attendu) << c.valeur;
    }
    // A value of two bytes is not a size.
    const uint16_t court = 500;
    ASSERT_TRUE(
        RegistreEcrireOctets(cleRegistreApplication, "Copie : hauteur", &court, sizeof court));
    EXPECT_EQ(LireReglagesCopie(false).hauteur, 800);
    ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, "Copie : Noir et Blanc", 1));
    EXPECT_TRUE(LireReglagesCopie(false).noirEtBlanc);
    ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, "Copie : Noir et Blanc", 0));
    EXPECT_FALSE(LireReglagesCopie(true).noirEtBlanc);
    ASSERT_TRUE(RegistreEcrireInt32(cleRegistreApplication, "Copie : sens", 7));
    EXPECT_EQ(LireReglagesCopie(true).sens, 7);
    cleRegistreApplication = ancienne;
}

TEST(Impression, PictureSpansTheLimitingSideAndIsCentred) {
    // A wide picture on a tall page (A4 portrait at 10 px/mm): the width, centred vertically.
    PlacementPage p = AjusterPage(800, 400, 2100, 2970, 210, 297);
    EXPECT_EQ(p.largeur, 2100);
    EXPECT_EQ(p.hauteur, 1050);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, (2970 - 1050) / 2);
    // A tall picture on a wide page: the height, centred horizontally.
    p = AjusterPage(400, 800, 2970, 2100, 297, 210);
    EXPECT_EQ(p.hauteur, 2100);
    EXPECT_EQ(p.largeur, 1050);
    EXPECT_EQ(p.x, (2970 - 1050) / 2);
    EXPECT_EQ(p.y, 0);
    // Non-square printer pixels: the shape is kept in millimetres (600 x 300 dpi).
    p = AjusterPage(1000, 1000, 4800, 3300, 203, 279);
    EXPECT_EQ(p.largeur, 4800);
    EXPECT_EQ(p.hauteur, int64_t(1000) * 203 * 3300 / (1000 * 279));
    // The largest picture on a large plotter: products past 32 bits stay exact.
    p = AjusterPage(32767, 32000, 100000, 100000, 100000, 100000);
    EXPECT_EQ(p.largeur, 100000);
    EXPECT_EQ(p.hauteur, int64_t(32000) * 100000 * 100000 / (int64_t(32767) * 100000));
    EXPECT_EQ(AjusterPage(0, 10, 100, 100, 10, 10).largeur, 0);
}
