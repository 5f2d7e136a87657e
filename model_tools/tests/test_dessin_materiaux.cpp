// The drawing primitives of the periodic table on a memory bitmap: the pixels of dotted arcs,
// filled and outlined ellipses, lines, and texts placed by their extent.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "controls/tests/BoucleEvenements.h"
#include "model_tools/ui/CDessin.h"
#include "model_tools/ui/CDessinCouleur.h"
#include "model_tools/ui/CFontes.h"

namespace {

class DessinMateriaux : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(DemarrerWxPourTests()); }
    static void TearDownTestSuite() { ArreterWxPourTests(); }

    // Draws on a white bitmap and answers the pixels that are not white.
    template <class F>
    std::set<std::pair<int, int>> Dessiner(F dessin, int taille = 30) {
        wxBitmap b(taille, taille, 24);
        {
            wxMemoryDC dc(b);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dessin(dc);
        }
        image = b.ConvertToImage();
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < taille; ++y)
            for (int x = 0; x < taille; ++x)
                if (image.GetRed(x, y) != 255 || image.GetGreen(x, y) != 255 ||
                    image.GetBlue(x, y) != 255)
                    pixels.insert({x, y});
        return pixels;
    }
    bool Couleur(int x, int y, int r, int g, int b) const {
        return image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b;
    }
    wxImage image;
};

using Pixels = std::set<std::pair<int, int>>;

}  // namespace

TEST_F(DessinMateriaux, QuarterArcSetsItsSevenPixels) {
    const CDessin d;
    const Pixels attendu = {{13, 10}, {12, 10}, {12, 11}, {12, 12}, {11, 12}, {10, 12}, {10, 13}};
    EXPECT_EQ(Dessiner([&](wxDC& dc) { d.TracerArc(dc, 10, 10, 3, 0, 90, 0x0000FF); }), attendu);
    EXPECT_TRUE(Couleur(13, 10, 255, 0, 0));
    // The angles are ordered, and brought into 0 to 360 first.
    EXPECT_EQ(Dessiner([&](wxDC& dc) { d.TracerArc(dc, 10, 10, 3, 90, 0, 0x0000FF); }), attendu);
    EXPECT_EQ(Dessiner([&](wxDC& dc) { d.TracerArc(dc, 10, 10, 3, 450, 0, 0x0000FF); }), attendu);
    EXPECT_EQ(Dessiner([&](wxDC& dc) { d.TracerArc(dc, 10, 10, 3, 0, -270, 0x0000FF); }), attendu);
    EXPECT_TRUE(Dessiner([&](wxDC& dc) { d.TracerArc(dc, 10, 10, 3, 40, 40, 0x0000FF); }).empty());
    // From 90 to 180 the accumulated angle passes 180 just before the last step: six points.
    const Pixels gauche = Dessiner([&](wxDC& dc) { d.TracerArc(dc, 10, 10, 3, 90, 180, 0); });
    EXPECT_EQ(gauche.size(), 6u);
    EXPECT_FALSE(gauche.count({7, 10}));
}

TEST_F(DessinMateriaux, EllipseIsFilledOnlyInFillMode) {
    const CDessin d;
    const Pixels rempli = Dessiner([&](wxDC& dc) {
        d.TracerEllipse(dc, 15, 15, 10, 6, 0x000000, 0x00FF00, CDessin::REMPLIR);
    });
    EXPECT_TRUE(Couleur(15, 15, 0, 255, 0));      // inside: the brush
    EXPECT_TRUE(Couleur(25, 15, 0, 0, 0));        // on the outline: the pen
    EXPECT_TRUE(Couleur(15, 25, 255, 255, 255));  // outside
    EXPECT_TRUE(Couleur(2, 15, 255, 255, 255));
    const Pixels contour =
        Dessiner([&](wxDC& dc) { d.TracerEllipse(dc, 15, 15, 10, 6, 0x000000, 0x00FF00, 0); });
    EXPECT_TRUE(Couleur(15, 15, 255, 255, 255));
    EXPECT_TRUE(Couleur(25, 15, 0, 0, 0));
    EXPECT_LT(contour.size(), rempli.size());
    for (const auto& p : contour) EXPECT_TRUE(rempli.count(p)) << p.first << "," << p.second;
}

TEST_F(DessinMateriaux, LineGoesBetweenItsEnds) {
    const Pixels p = Dessiner([](wxDC& dc) { CDessinLigne().Tracer(dc, 2, 5, 20, 5, 0x641E1E); });
    EXPECT_TRUE(p.count({2, 5}) || p.count({2, 4}));
    EXPECT_TRUE(p.count({19, 5}) || p.count({19, 4}));
    for (const auto& [x, y] : p) {
        EXPECT_GE(x, 1);
        EXPECT_LE(x, 21);
        EXPECT_GE(y, 4);
        EXPECT_LE(y, 6);
    }
}

TEST_F(DessinMateriaux, CentredTextSitsOnItsPointByItsExtent) {
    const CFontes fontes;
    // Arial, or the metric-compatible face the installation brings.
    EXPECT_TRUE(CFontes::FaceArial() == "Arial" || CFontes::FaceArial() == "Liberation Sans")
        << CFontes::FaceArial();
    EXPECT_EQ(fontes.Description(0).hauteur, 50);
    EXPECT_EQ(fontes.Description(4).graisse, 700);
    EXPECT_EQ(fontes.Description(20).hauteur, 30);
    const CDessinTexte t;
    int w = -1, h = -1;
    const Pixels p = Dessiner(
        [&](wxDC& dc) {
            t.EcrireAligne(dc, 50, 40, 0, 0, 0xFFFFFF, "Fe", fontes.Description(4), &w, &h,
                           CDessinTexte::CENTRE);
        },
        100);
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    ASSERT_FALSE(p.empty());
    // Every inked pixel lies in the extent placed around the point.
    for (const auto& [x, y] : p) {
        EXPECT_GE(x, 50 - w / 2);
        EXPECT_LT(x, 50 - w / 2 + w);
        EXPECT_GE(y, 40 - h / 2);
        EXPECT_LT(y, 40 - h / 2 + h);
    }
    // Starting at x: all ink is right of the point.
    const Pixels debut = Dessiner(
        [&](wxDC& dc) {
            t.EcrireAligne(dc, 30, 40, 0, 0, 0xFFFFFF, "Fe", fontes.Description(4), nullptr,
                           nullptr, CDessinTexte::DEBUT_CENTRE);
        },
        100);
    for (const auto& pt : debut) EXPECT_GE(pt.first, 30);
    // An empty text draws nothing and leaves the outputs.
    w = h = -7;
    EXPECT_TRUE(Dessiner([&](wxDC& dc) {
                    t.EcrireAligne(dc, 50, 40, 0, 0, 0xFFFFFF, "", fontes.Description(4), &w, &h,
                                   CDessinTexte::CENTRE);
                }).empty());
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
}
