// The text progress bar's state without its window: the message answers, clamping, step-it wrap,
// the marquee's own direction, the regions of the interior and the text position.
#include <gtest/gtest.h>

#include "controls/CProgressionTexte.h"

#include <climits>

TEST(ProgressionTexte, PositionClampsToTheExtendedBound) {
    struct Cas {
        bool marquee;
        int bande;
        long long demande;
        int attendu;
    } cas[] = {
        {false, 20, 150, 100},       {true, 20, 150, 120},
        {true, 50, 1000, 150},       {false, 20, -5, 0},
        {true, 0, 150, 100},         {true, 250, 1000, 200},  // band kept within 0..100
        {false, 20, LLONG_MAX, 100}, {true, 20, LLONG_MIN, 0},
    };
    for (const Cas& c : cas) {
        CProgressionTexte p;
        if (c.marquee) p.SetMarquee(1);
        p.SetMarqueeBand(c.bande);
        p.SetPos(c.demande);
        EXPECT_EQ(p.GetPos(), c.attendu)
            << c.demande << " marquee " << c.marquee << " band " << c.bande;
    }
}

TEST(ProgressionTexte, MessagesAnswerPreviousValues) {
    CProgressionTexte p;
    EXPECT_EQ(p.SetRange(10, 300), (100 << 16) | 0);
    EXPECT_EQ(p.SetRange(-2, 50), (300 << 16) | 10);
    EXPECT_EQ(p.SetRange(0, 100), static_cast<std::int32_t>((50u << 16) | 0xFFFEu));
    PBRANGE r;
    EXPECT_EQ(p.GetRange(true, &r), 0);
    EXPECT_EQ(p.GetRange(false, nullptr), 100);
    EXPECT_EQ(r.iLow, 0);
    EXPECT_EQ(r.iHigh, 100);
    EXPECT_EQ(p.SetPos(40), 0);
    EXPECT_EQ(p.DeltaPos(15), 40);
    EXPECT_EQ(p.GetPos(), 55);
    EXPECT_EQ(p.SetStep(7), 10);
    EXPECT_EQ(p.StepIt(), 55);
    EXPECT_EQ(p.GetPos(), 62);
    EXPECT_EQ(p.SetBarColor(0x00FF00), CLR_DEFAULT);
    EXPECT_EQ(p.SetBarColor(0x0000FF), 0x00FF00u);
    EXPECT_EQ(p.SetShowPercent(0), 1);
    EXPECT_EQ(p.SetAlignment(2), 1);
    // Effective colours: the system's for CLR_DEFAULT.
    CouleursSystemeProgression s;
    s.faceBouton = 0x123456;
    EXPECT_EQ(p.GetBkColor(s), 0x123456u);
    EXPECT_EQ(p.GetBarColor(s), 0x0000FFu);
    // The range is not clamped and the position is not moved by it.
    p.SetRange(0, 10);
    EXPECT_EQ(p.GetPos(), 62);
}

TEST(ProgressionTexte, StepItWrapsPastEitherBound) {
    struct Cas {
        int bas, haut, pos, pas, attendu;
    } cas[] = {
        {0, 100, 95, 10, 5},
        {0, 100, 90, 10, 100},
        {0, 100, 5, -10, 95},
        {10, 20, 19, 25, 20},  // wraps to 10 + 24 = 34, still clamped to the upper bound
    };
    for (const Cas& c : cas) {
        CProgressionTexte p;
        p.SetRange(c.bas, c.haut);
        p.SetPos(c.pos);
        p.SetStep(c.pas);
        p.StepIt();
        EXPECT_EQ(p.GetPos(), c.attendu) << c.pos << "+" << c.pas;
    }
}

TEST(ProgressionTexte, EachMarqueeTurnsOnItsOwn) {
    CProgressionTexte a, b;
    a.SetMarquee(1);
    b.SetMarquee(1);
    EXPECT_FALSE(a.ShowPercent());
    a.SetPos(120);  // at U'
    a.PasMarquee();
    EXPECT_EQ(a.Direction(), -1);
    EXPECT_EQ(a.GetPos(), 119);
    // b is not turned round by a.
    b.SetPos(10);
    b.PasMarquee();
    EXPECT_EQ(b.Direction(), 1);
    EXPECT_EQ(b.GetPos(), 11);
    // Back at the lower bound the direction turns again.
    a.SetPos(0);
    a.PasMarquee();
    EXPECT_EQ(a.Direction(), 1);
    EXPECT_EQ(a.GetPos(), 1);
    a.SetMarquee(0);
    EXPECT_FALSE(a.Marquee());
    EXPECT_FALSE(a.ShowPercent());  // the percentage stays off
}

TEST(ProgressionTexte, RegionsOfTheInterior) {
    const RectVE r{2, 2, 102, 22};  // 100 x 20
    CProgressionTexte p;
    p.SetPos(50);
    RegionsProgression g = p.Regions(r);
    EXPECT_FALSE(g.avant);
    EXPECT_EQ(g.barre, (RectVE{2, 2, 52, 22}));
    EXPECT_EQ(g.reste2, (RectVE{52, 2, 102, 22}));

    p.SetMarquee(1);  // band 20 % of 100 pixels
    p.SetPos(60);
    g = p.Regions(r);
    EXPECT_TRUE(g.avant);
    EXPECT_EQ(g.reste1, (RectVE{2, 2, 42, 22}));
    EXPECT_EQ(g.barre, (RectVE{42, 2, 62, 22}));
    EXPECT_TRUE(g.apres);
    EXPECT_EQ(g.reste2, (RectVE{62, 2, 102, 22}));
    p.SetPos(10);  // band start before the left edge: no leading rest
    g = p.Regions(r);
    EXPECT_FALSE(g.avant);
    EXPECT_EQ(g.barre.left, 2);
    p.SetPos(120);  // band end beyond the right edge: no trailing rest
    g = p.Regions(r);
    EXPECT_FALSE(g.apres);
    EXPECT_EQ(g.barre.right, 102);
    EXPECT_EQ(g.barre.left, 102);  // x = 122: the band 102..122 has run past the edge
    EXPECT_TRUE(g.avant);
    EXPECT_EQ(g.reste1.right, 102);

    CProgressionTexte v;
    v.SetStyle(PBS_VERTICAL);
    v.SetPos(25);
    const RectVE rv{0, 0, 20, 100};
    g = v.Regions(rv);
    EXPECT_EQ(g.barre, (RectVE{0, 75, 20, 100}));
    EXPECT_EQ(g.reste2, (RectVE{0, 0, 20, 75}));
}

TEST(ProgressionTexte, EmptyRangeDrawsNothingAndTextPlacement) {
    CProgressionTexte p;
    p.SetRange(0, 0);
    EXPECT_FALSE(p.Dessinable());
    p.SetRange(5, 3);
    EXPECT_FALSE(p.Dessinable());
    p.SetRange(0, 100);
    EXPECT_TRUE(p.Dessinable());
    p.SetPos(50);
    EXPECT_EQ(p.TexteAffiche("ignored"), "50%");
    p.SetPos(33);
    EXPECT_EQ(p.TexteAffiche(""), "33%");
    p.SetShowPercent(0);
    EXPECT_EQ(p.TexteAffiche("Copying"), "Copying");

    const RectVE r{2, 2, 102, 22};
    struct Cas {
        int alignement;
        int x, y;
    } horizontaux[] = {{0, 4, 2 + 3}, {2, 102 - 30 - 3, 5}, {1, 2 + 35, 5}, {7, 37, 5}};
    for (const Cas& c : horizontaux) {
        p.SetAlignment(c.alignement);
        const auto pt = p.PositionTexte(r, 30, 14);
        EXPECT_EQ(pt.x, c.x) << c.alignement;
        EXPECT_EQ(pt.y, c.y) << c.alignement;
    }
    CProgressionTexte v;
    v.SetStyle(PBS_VERTICAL);
    const RectVE rv{2, 2, 22, 102};
    v.SetAlignment(0);
    EXPECT_EQ(v.PositionTexte(rv, 30, 14).y, 102 - 3);  // 3 pixels above the bottom
    EXPECT_EQ(v.PositionTexte(rv, 30, 14).x, 2 + 3);
    v.SetAlignment(2);
    EXPECT_EQ(v.PositionTexte(rv, 30, 14).y, 2 + 30 + 2);
    v.SetAlignment(1);
    EXPECT_EQ(v.PositionTexte(rv, 30, 14).y, 2 + 30 + 35);
}
