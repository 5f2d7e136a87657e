// The image push button without a window: caption measure and layout, the fade and pulse
// arithmetic, the transparent mask, the embossed picture, the drop shadow and the pictures.
#include <gtest/gtest.h>

#include "controls/AnimationBoutonVE.h"
#include "controls/CButtonVE_Helper.h"
#include "controls/ImagesBoutons.h"
#include "controls/MiseEnPageBoutonVE.h"

#include <set>

namespace {
// Every character is 7 x 13 pixels (UTF-8 code points counted); lines are 13 pixels high.
struct MesureFixe : VMesureTexte {
    static int Points(const std::string& s) {
        int n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    }
    TailleVE Etendue(const std::string& s) const override { return {7 * Points(s), 13}; }
    int HauteurLignes(const std::string& s) const override {
        return 13 * (1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')));
    }
};
}  // namespace

TEST(LegendeBouton, MnemonicMarksAreLeftOutOfTheMeasure) {
    const MesureFixe m;
    struct Cas {
        const char* legende;
        std::uint32_t format;
        TailleVE attendu;
        int mnemonique;
    } cas[] = {
        {"&&", DT_SINGLELINE, {7, 13}, -1},             // one "&"
        {"&OK", DT_SINGLELINE, {14, 13}, 0},            // the O is underlined, not measured twice
        {"Save && &quit", DT_SINGLELINE, {77, 13}, 7},  // "Save & quit"
        {"&", DT_SINGLELINE, {0, 0}, -1},               // nothing left
        {"", DT_SINGLELINE, {0, 0}, -1},
        {"Ab\ncdef", DT_SINGLELINE, {49, 13}, -1},  // single line: the feed is a blank
        {"Ab\ncdef", 0, {28, 26}, -1},              // widest line, both lines high
        {"\n\nxyz", 0, {21, 39}, -1},               // empty lines measure nothing wide
        {"Щит &Ж", DT_SINGLELINE, {35, 13}, 4},     // code points, not bytes
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(MesurerTexte(m, c.legende, c.format), c.attendu) << c.legende;
        EXPECT_EQ(IndexMnemonique(c.legende), c.mnemonique) << c.legende;
    }
    EXPECT_EQ(LegendeDessinee("a\nb", DT_SINGLELINE), "a b");
    EXPECT_EQ(LegendeDessinee("a\nb", 0), "a\nb");
}

TEST(LegendeBouton, StyleGivesTheTextFormat) {
    EXPECT_EQ(FormatTexteBouton(0), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(FormatTexteBouton(BS_LEFT | BS_TOP), DT_LEFT | DT_TOP | DT_SINGLELINE);
    EXPECT_EQ(FormatTexteBouton(BS_RIGHT | BS_BOTTOM | BS_MULTILINE), DT_RIGHT | DT_BOTTOM);
    EXPECT_EQ(FormatTexteBouton(BS_CENTER | BS_VCENTER), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

TEST(LegendeBouton, ImageAndCaptionPlacement) {
    const RectVE t{4, 4, 96, 26};  // 92 x 22
    // No caption: the image alone, aligned by the format.
    PlaceImageVE p = PlacerImage(t, DT_CENTER | DT_VCENTER, 16, 16, 0);
    EXPECT_EQ(p.x, 4 + (92 - 16) / 2);
    EXPECT_EQ(p.y, 4 + 3);
    EXPECT_EQ(PlacerImage(t, DT_RIGHT | DT_BOTTOM, 16, 16, 0).x, 96 - 16);
    EXPECT_EQ(PlacerImage(t, DT_RIGHT | DT_BOTTOM, 16, 16, 0).y, 26 - 16);
    // BS_LEFT: the image at the left edge, the caption 8 pixels after it.
    p = PlacerImage(t, DT_LEFT | DT_VCENTER | DT_SINGLELINE, 16, 16, 30);
    EXPECT_EQ(p.x, 4);
    EXPECT_EQ(p.texte.left, 4 + 16 + 8);
    EXPECT_EQ(p.format, DT_VCENTER | DT_SINGLELINE);
    // Centred group: image, gap and caption centred together.
    p = PlacerImage(t, DT_CENTER | DT_VCENTER, 16, 16, 30);
    const int x = 96 - 8 - 30 - 16;
    EXPECT_EQ(p.x, 4 + (x - 4) / 2);
    EXPECT_EQ(p.texte.left, p.x + 24);
    EXPECT_EQ(p.format & (DT_CENTER | DT_RIGHT), 0u);
    // Right: the group ends at the right edge.
    p = PlacerImage(t, DT_RIGHT | DT_TOP, 16, 16, 30);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, 4);
    // No image: nothing moves.
    p = PlacerImage(t, DT_CENTER, 0, 0, 30);
    EXPECT_EQ(p.texte, t);
    EXPECT_EQ(p.format, DT_CENTER);
    // A caption wider than the button puts the image left of the rectangle: drawing is clipped.
    p = PlacerImage(t, DT_RIGHT, 16, 16, 500);
    EXPECT_LT(p.x, t.left);
}

TEST(LegendeBouton, BlockIsPlacedVerticallyAndFlagsRemoved) {
    RectVE r{0, 10, 50, 40};
    std::uint32_t f = DT_VCENTER | DT_CENTER;
    PlacerVerticalement(r, f, 12);
    EXPECT_EQ(r.top, 10 + 9);
    EXPECT_EQ(f, DT_CENTER);
    r = {0, 10, 50, 40};
    f = DT_BOTTOM;
    PlacerVerticalement(r, f, 12);
    EXPECT_EQ(r.top, 28);
    EXPECT_EQ(f, 0u);
}

TEST(AnimationBouton, FadeStepsAndAlphaSteps) {
    struct Cas {
        int ancien, nouveau, pas, alpha;
    } cas[] = {
        {ETAT_NORMAL, ETAT_CHAUD, 2, 125},  {ETAT_CHAUD, ETAT_NORMAL, 20, 12},
        {ETAT_ENFONCE, ETAT_NORMAL, 4, 62}, {ETAT_ENFONCE, ETAT_CHAUD, 4, 62},
        {ETAT_CHAUD, ETAT_ENFONCE, 2, 125}, {ETAT_NORMAL, ETAT_INACTIF, 4, 62},
        {ETAT_CHAUD, ETAT_DEFAUT, 20, 12},  {ETAT_ENFONCE, ETAT_DEFAUT, 2, 125},
    };
    for (const Cas& c : cas) {
        CAnimationBoutonVE a;
        EXPECT_FALSE(a.ChangerEtat(c.ancien, true));  // first paint: no fade
        ASSERT_TRUE(a.ChangerEtat(c.nouveau, true));
        EXPECT_EQ(a.Precedent(), c.ancien);
        EXPECT_EQ(a.PasRestants(), c.pas) << c.ancien << "->" << c.nouveau;
        EXPECT_EQ(a.PasAlpha(), c.alpha);
        EXPECT_EQ(a.AlphaFondu(), c.pas * c.alpha);
        // The fade lasts its step count of ticks, repainting each.
        for (int i = 0; i < c.pas; ++i) EXPECT_TRUE(a.Tic(true));
        EXPECT_EQ(a.AlphaFondu(), 0);
    }
    CAnimationBoutonVE sans;
    sans.ChangerEtat(ETAT_NORMAL, false);
    EXPECT_FALSE(sans.ChangerEtat(ETAT_CHAUD, false));
    EXPECT_FALSE(sans.Tic(false));
}

TEST(AnimationBouton, StatePriorities) {
    EXPECT_EQ(CAnimationBoutonVE::Etat(false, true, true, true), ETAT_INACTIF);
    EXPECT_EQ(CAnimationBoutonVE::Etat(true, true, true, true), ETAT_ENFONCE);
    EXPECT_EQ(CAnimationBoutonVE::Etat(true, false, true, true), ETAT_CHAUD);
    EXPECT_EQ(CAnimationBoutonVE::Etat(true, false, false, true), ETAT_DEFAUT);
    EXPECT_EQ(CAnimationBoutonVE::Etat(true, false, false, false), ETAT_NORMAL);
}

TEST(AnimationBouton, PulseRisesThenFallsAndRepaintsEverySecondTick) {
    for (int s = 0; s < 20; ++s)
        EXPECT_EQ(CAnimationBoutonVE::AlphaPulsation(s), static_cast<int>(s * 12.5));
    EXPECT_EQ(CAnimationBoutonVE::AlphaPulsation(0), 0);
    EXPECT_EQ(CAnimationBoutonVE::AlphaPulsation(19), 237);
    EXPECT_EQ(CAnimationBoutonVE::AlphaPulsation(20), 250);
    EXPECT_EQ(CAnimationBoutonVE::AlphaPulsation(40), 0);
    for (int s = 21; s <= 40; ++s)
        EXPECT_LT(CAnimationBoutonVE::AlphaPulsation(s), CAnimationBoutonVE::AlphaPulsation(s - 1));

    CAnimationBoutonVE a;
    a.ChangerEtat(ETAT_DEFAUT, true);
    std::vector<int> pas;
    int repeints = 0;
    for (int i = 0; i < 41; ++i) {
        repeints += a.Tic(true);
        pas.push_back(a.PasPulsation());
    }
    EXPECT_EQ(pas.front(), 1);
    EXPECT_EQ(pas[39], 40);
    EXPECT_EQ(pas[40], 0);    // a cycle is 41 ticks
    EXPECT_EQ(repeints, 21);  // steps 2, 4 .. 40 and 0
    // A non-default state does not pulse.
    CAnimationBoutonVE b;
    b.ChangerEtat(ETAT_NORMAL, true);
    EXPECT_FALSE(b.Tic(true));
    EXPECT_EQ(b.PasPulsation(), 0);
}

TEST(ImagesBouton, TransparentColourMaskAndCopy) {
    const COLORREF fond = RGBVE(255, 0, 255), rouge = RGBVE(200, 0, 0);
    ImagePixels image(4, 4, fond);
    image.Ecrire(1, 1, rouge);
    image.Ecrire(2, 2, rouge);
    EXPECT_EQ(CButtonVE_Helper::CouleurTransparente(image, 0xFFFFFFFF), fond);
    EXPECT_EQ(CButtonVE_Helper::CouleurTransparente(image, rouge), rouge);
    const MasqueVE m = CButtonVE_Helper::Masque(image, fond);
    EXPECT_EQ(std::count(m.begin(), m.end(), false), 2);

    ImagePixels cible(10, 10, RGBVE(1, 2, 3));
    CButtonVE_Helper::DessinerTransparent(cible, cible.Tout(), 3, 3, image, fond);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool propre = (x == 4 && y == 4) || (x == 5 && y == 5);
            EXPECT_EQ(cible.Lire(x, y), propre ? rouge : RGBVE(1, 2, 3)) << x << "," << y;
        }
    // The clip rectangle keeps the rest untouched.
    ImagePixels coupe(10, 10, 0);
    CButtonVE_Helper::DessinerTransparent(coupe, {0, 0, 5, 10}, 3, 3, image, fond);
    EXPECT_EQ(coupe.Lire(4, 4), rouge);
    EXPECT_EQ(coupe.Lire(5, 5), 0u);
    // Partly outside the target: no write out of bounds.
    CButtonVE_Helper::DessinerTransparent(coupe, {-50, -50, 50, 50}, 8, -2, image, fond);
}

TEST(ImagesBouton, EmbossedPictureUsesOnlyHighlightAndShadow) {
    ImagePixels image;
    ASSERT_TRUE(ImageBouton(IMAGE_OK, image));
    const COLORREF fond = RGBVE(240, 240, 240), clair = RGBVE(255, 255, 255),
                   ombre = RGBVE(160, 160, 160);
    ImagePixels cible(24, 24, fond);
    CButtonVE_Helper::DessinerGrise(cible, cible.Tout(), 4, 4, image, image.Lire(0, 0), clair,
                                    ombre);
    std::set<COLORREF> vues(cible.px.begin(), cible.px.end());
    EXPECT_EQ(vues, (std::set<COLORREF>{fond, clair, ombre}));
    // The shadow lies at (x, y) and the highlight one pixel right and down of the silhouette.
    EXPECT_EQ(cible.Lire(4 + 8, 4 + 8), ombre);
}

TEST(ImagesBouton, ShadowHalvesUnderTheSilhouetteAndLeavesTheRest) {
    // A full 8 x 8 silhouette.
    ImagePixels image(8, 8, RGBVE(0, 0, 255));
    const COLORREF gris = RGBVE(200, 100, 50);
    ImagePixels cible(30, 30, gris);
    const int x = 10, y = 10;
    ASSERT_TRUE(CButtonVE_Helper::DessinerOmbre(cible, cible.Tout(), x, y, image, RGBVE(1, 1, 1)));
    // Deep inside the silhouette (frame pixel 4 + 4 -> target x - 2 + 8): kernel sums 80 x 128 / 80.
    const COLORREF milieu = cible.Lire(x + 6, y + 6);
    EXPECT_EQ(RougeDe(milieu), 200 * 128 / 255);
    EXPECT_EQ(VertDe(milieu), 100 * 128 / 255);
    EXPECT_EQ(BleuDe(milieu), 50 * 128 / 255);
    // Beyond the blur's reach (outside the frame) the background is untouched; at the frame's
    // inner edge partly darkened.
    EXPECT_EQ(cible.Lire(x - 3, y + 6), gris);
    EXPECT_EQ(cible.Lire(x + 6, y + 8 + 4), gris);
    EXPECT_EQ(cible.Lire(x - 1, y + 6), gris);       // left of the frame's written part
    EXPECT_LT(RougeDe(cible.Lire(x, y + 6)), 200);   // two pixels off: the kernel's edge reaches it
    const COLORREF bord = cible.Lire(x + 2, y + 6);  // the silhouette's edge column
    EXPECT_LT(RougeDe(bord), 200);
    EXPECT_GT(RougeDe(bord), RougeDe(milieu));
    // Nothing to shadow.
    EXPECT_FALSE(CButtonVE_Helper::DessinerOmbre(cible, cible.Tout(), 0, 0, ImagePixels(), 0));
}

TEST(ImagesBouton, AlphaBlendStretchesAndClamps) {
    ImagePixels dest(4, 4, RGBVE(0, 0, 0)), src(2, 2, RGBVE(255, 255, 255));
    CButtonVE_Helper::FusionAlpha(dest, {0, 0, 4, 4}, src, {0, 0, 2, 2}, 51);
    for (COLORREF c : dest.px) EXPECT_EQ(c, RGBVE(51, 51, 51));
    CButtonVE_Helper::FusionAlpha(dest, {0, 0, 4, 4}, src, {0, 0, 2, 2}, 999);  // clamped to 255
    EXPECT_EQ(dest.Lire(3, 3), RGBVE(255, 255, 255));
    ImagePixels d2(4, 4, RGBVE(10, 10, 10));
    CButtonVE_Helper::FusionAlpha(d2, {0, 0, 4, 4}, src, {0, 0, 2, 2}, -5);  // clamped to 0
    EXPECT_EQ(d2.Lire(0, 0), RGBVE(10, 10, 10));
}

TEST(ImagesBouton, EveryPictureIsSixteenSquareOnAFlatBackgroundItDoesNotUse) {
    for (int n = IMAGE_BOUTON_PREMIERE; n <= IMAGE_BOUTON_DERNIERE; ++n) {
        ImagePixels image;
        ASSERT_TRUE(ImageBouton(n, image)) << n;
        EXPECT_EQ(image.largeur, 16);
        EXPECT_EQ(image.hauteur, 16);
        EXPECT_EQ(image.Lire(0, 0), FOND_IMAGES_BOUTONS);
        const long propres = std::count_if(image.px.begin(), image.px.end(),
                                           [](COLORREF c) { return c != FOND_IMAGES_BOUTONS; });
        EXPECT_GT(propres, 30) << n;   // a real picture
        EXPECT_LT(propres, 256) << n;  // with background around it
        // At least two colours of its own.
        std::set<COLORREF> couleurs(image.px.begin(), image.px.end());
        EXPECT_GE(couleurs.size(), 3u) << n;
    }
    ImagePixels image(3, 3);
    EXPECT_FALSE(ImageBouton(105, image));
    EXPECT_TRUE(image.px.empty());
    EXPECT_FALSE(ImageBouton(118, image));
}

TEST(ImagesBouton, DatabaseStripHoldsThreeDistinctPicturesOnWhite) {
    ImagePixels bande;
    ASSERT_TRUE(BandeImages(BANDE_BASE_COMPOSANTS, bande));
    ASSERT_EQ(bande.largeur, 48);
    ASSERT_EQ(bande.hauteur, 16);
    std::vector<std::vector<COLORREF>> images(3);
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) images[size_t(k)].push_back(bande.Lire(16 * k + x, y));
        const long propres = std::count_if(images[size_t(k)].begin(), images[size_t(k)].end(),
                                           [](COLORREF c) { return c != FOND_BANDE_BASE; });
        EXPECT_GT(propres, 60) << k;
        EXPECT_LT(propres, 256) << k;  // the mask shows around it
        EXPECT_EQ(bande.Lire(16 * k, 15), FOND_BANDE_BASE) << k;
    }
    EXPECT_NE(images[0], images[1]);
    EXPECT_NE(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_FALSE(BandeImages(101, bande));
    EXPECT_TRUE(bande.px.empty());
}
