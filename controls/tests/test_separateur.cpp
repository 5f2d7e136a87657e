// Splitter layout and the view-area shares kept in the settings.
#include "controls/CDispositionSeparateur.h"
#include "controls/tests/DossierTest.h"

#include "foundation/Application.h"
#include "platform/Registre.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(DispositionSeparateur, BarWidthSetsBorderUnlessZero) {
    CDispositionSeparateur d;
    d.SetLargeurBarre(4, 0, 4);
    EXPECT_EQ(d.Barre(), 4);
    EXPECT_EQ(d.PartBordure(), 0);
    EXPECT_EQ(d.Ecart(), 4);
    EXPECT_EQ(d.Bordure(), 2);
    d.SetLargeurBarre(0, 1, 3);
    EXPECT_EQ(d.Bordure(), 0);
    EXPECT_EQ(d.PartBordure(), 1);
    EXPECT_EQ(d.Ecart(), 3);
}

TEST(DispositionSeparateur, FourPanesShareTheAreaByTheRatiosAndTheLastTakesTheRest) {
    struct Cas {
        double h, l;
        int largeur, hauteur;
        int ligne0, colonne0;
    };
    const Cas cas[] = {
        {0.49, 0.49, 1000, 800, 392, 490},
        {0.3, 0.6, 1000, 800, 240, 600},
        {0.3, 0.6, 0, 0, 0, 0},
    };
    for (const Cas& c : cas) {
        CDispositionSeparateur d;
        CRatiosVues r;
        r.hauteur = c.h;
        r.largeur = c.l;
        d.DisposerQuatreVolets(r, c.largeur, c.hauteur);
        d.Calculer(c.largeur, c.hauteur);
        EXPECT_EQ(d.TailleLigne(0), c.ligne0);
        EXPECT_EQ(d.TailleColonne(0), c.colonne0);
        // Row 1 and column 1 fill what the gap leaves.
        EXPECT_EQ(d.TailleLigne(1), std::max(0, c.hauteur - c.ligne0 - 4));
        EXPECT_EQ(d.TailleColonne(1), std::max(0, c.largeur - c.colonne0 - 4));
        const RectSeparateur v = d.RectVolet(1, 1);
        if (c.largeur > 0) {
            EXPECT_EQ(v.x, c.colonne0 + 4 + 2);
            EXPECT_EQ(v.y, c.ligne0 + 4 + 2);
            EXPECT_EQ(v.largeur, c.largeur - c.colonne0 - 4 - 4);
        }
    }
}

TEST(DispositionSeparateur, SinglePaneGivesTheActivePaneTheWholeArea) {
    CDispositionSeparateur d;
    d.DisposerUnVolet(1, 1, 900, 700);
    d.Calculer(900, 700);
    EXPECT_EQ(d.Barre(), 1);
    EXPECT_EQ(d.TailleLigne(0), 0);
    EXPECT_EQ(d.TailleColonne(0), 0);
    EXPECT_EQ(d.TailleLigne(1), 699);  // the 1-pixel gap stays
    EXPECT_EQ(d.TailleColonne(1), 899);

    d.DisposerUnVolet(0, 0, 900, 700);
    d.Calculer(900, 700);
    EXPECT_EQ(d.TailleLigne(0), 700);
    EXPECT_EQ(d.TailleColonne(0), 900);
    EXPECT_EQ(d.TailleLigne(1), 0);
    EXPECT_EQ(d.TailleColonne(1), 0);
}

TEST(DispositionSeparateur, IdealBelowMinimumHidesTheRow) {
    CDispositionSeparateur d;
    d.SetLargeurBarre(4, 0, 4);
    d.SetInfoLigne(0, 20, 30);
    d.Calculer(400, 300);
    EXPECT_EQ(d.TailleLigne(0), 0);
    EXPECT_EQ(d.TailleLigne(1), 296);
}

TEST(DispositionSeparateur, BarsAreHitInTheGapAndDragFollowsThePoint) {
    CDispositionSeparateur d;
    d.SetLargeurBarre(4, 0, 4);
    d.SetInfoLigne(0, 100, 0);
    d.SetInfoColonne(0, 200, 0);
    d.Calculer(500, 400);
    struct Cas {
        int x, y, ligne, colonne;
    };
    const Cas cas[] = {{50, 50, -1, -1}, {201, 50, -1, 0},  {50, 103, 0, -1},
                       {202, 101, 0, 0}, {204, 50, -1, -1}, {50, 99, -1, -1}};
    for (const Cas& c : cas) {
        const ToucheSeparateur t = d.Toucher(c.x, c.y);
        EXPECT_EQ(t.barreLigne, c.ligne) << c.x << "," << c.y;
        EXPECT_EQ(t.barreColonne, c.colonne) << c.x << "," << c.y;
    }
    d.Glisser(d.Toucher(202, 50), 302, 50);
    d.Calculer(500, 400);
    EXPECT_EQ(d.TailleColonne(0), 300);
    EXPECT_EQ(d.TailleLigne(0), 100);
    d.Glisser(d.Toucher(50, 101), 50, -40);  // dragged past the edge: row 0 closes
    d.Calculer(500, 400);
    EXPECT_EQ(d.TailleLigne(0), 0);
}

TEST(RatiosVues, OutOfRangeOrMissingSharesBecome049) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Cas {
        double lu, attendu;
    };
    const Cas cas[] = {{0.3, 0.3},       {0.6, 0.6},  {1.0, 0.49},  {0.0, 0.49},
                       {0.000009, 0.49}, {nan, 0.49}, {-0.2, 0.49}, {3.5, 0.49}};
    for (const Cas& c : cas) EXPECT_EQ(CRatiosVues::Corriger(c.lu), c.attendu) << c.lu;
}

TEST(RatiosVues, SharesSurviveTheSettingsStore) {
    RegistreIsole registre("ratios");
    CRatiosVues r;
    r.hauteur = 0.3;
    EXPECT_FALSE(r.Ecrire());  // no application key yet
    ASSERT_TRUE(CreerCleRegistreApplication());
    ASSERT_TRUE(r.Ecrire());
    CRatiosVues lu;
    lu.Lire();
    EXPECT_EQ(lu.hauteur, 0.3);
    EXPECT_EQ(lu.largeur, 0.49);

    // A 4-byte value under the name is malformed and keeps the default; 1.0 becomes 0.49.
    const int quatre = 7;
    RegistreEcrireOctets(cleRegistreApplication, "Ratio Hauteur :", &quatre, sizeof quatre);
    RegistreEcrireDouble(cleRegistreApplication, "Ratio Largeur :", 1.0);
    lu.Lire();
    EXPECT_EQ(lu.hauteur, 0.49);
    EXPECT_EQ(lu.largeur, 0.49);
}
