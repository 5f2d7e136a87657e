// Point grid: welding of equal points, sizing limits, points outside the box.

#include <random>

#include <gtest/gtest.h>

#include "foundation/CGrillePoints.h"

TEST(GrillePoints, EqualPointsShareOneIndexAndNewOnesAreAppended) {
    std::vector<CFPoint> points{{0, 0, 0}, {1, 1, 1}};
    CGrillePoints g;
    EXPECT_EQ(g.IndicePoint(CFPoint(0, 0, 0)), -1);  // no list before Construire
    g.Construire(&points, CFPoint(0, 0, 0), CFPoint(10, 10, 10), 5000);
    EXPECT_EQ(g.IndicePoint(CFPoint(1, 1, 1)), 1);
    EXPECT_EQ(g.IndicePoint(CFPoint(1.0f + 5e-7f, 1, 1)), 1);
    EXPECT_EQ(g.IndicePoint(CFPoint(1.0f + 4e-6f, 1, 1)), 2);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(g.IndicePoint(CFPoint(-50, 3, 3)), 3);  // outside the box: a border cell
    EXPECT_EQ(g.IndicePoint(CFPoint(-50, 3, 3)), 3);
    EXPECT_EQ(points.size(), 4u);
}

TEST(GrillePoints, CellCountStaysBetweenAThousandAndAMillion) {
    struct Cas {
        CFPoint min, max;
        double cible;
    };
    const Cas cas[] = {{{0, 0, 0}, {1, 1, 1}, 5000},
                       {{0, 0, 0}, {1000, 1, 1}, 10},
                       {{0, 0, 0}, {1, 1, 1}, 1e12},
                       {{0, 0, 0}, {0, 0, 0}, 5000},
                       {{-1.01f, -1.01f, -1.01f}, {1.01f, 1.01f, 1.01f}, 10000},
                       {{0, 0, 5}, {100, 100, 5}, 5000}};
    for (const Cas& c : cas) {
        std::vector<CFPoint> points;
        CGrillePoints g;
        g.Construire(&points, c.min, c.max, c.cible);
        const double total = double(g.GetNx()) * g.GetNy() * g.GetNz();
        EXPECT_GE(total, 1e3);
        EXPECT_LE(total, 1e6);
    }
}

TEST(GrillePoints, WeldsLikeAnExhaustiveSearch) {
    std::mt19937 gen(1);
    std::uniform_int_distribution<int> pos(0, 30);
    std::vector<CFPoint> points, reference;
    CGrillePoints g;
    g.Construire(&points, CFPoint(0, 0, 0), CFPoint(3, 3, 3), 5000);
    for (int i = 0; i < 4000; ++i) {
        const CFPoint p(pos(gen) * 0.1f, pos(gen) * 0.1f, pos(gen) * 0.1f);
        int attendu = -1;
        for (size_t k = 0; k < reference.size() && attendu < 0; ++k)
            if (reference[k] == p) attendu = int(k);
        if (attendu < 0) {
            attendu = int(reference.size());
            reference.push_back(p);
        }
        ASSERT_EQ(g.IndicePoint(p), attendu);
    }
    EXPECT_EQ(points.size(), reference.size());
}

TEST(GrillePoints, PointsAlreadyInTheListAreFoundAfterConstruction) {
    std::vector<CFPoint> points{{0.5f, 0.5f, 0.5f}, {2, 2, 2}, {0.5f, 0.5f, 0.5f}};
    CGrillePoints g;
    g.Construire(&points, CFPoint(0, 0, 0), CFPoint(2, 2, 2), 1000);
    EXPECT_EQ(g.IndicePoint(CFPoint(0.5f, 0.5f, 0.5f)), 0);  // the first entry wins
    EXPECT_EQ(g.IndicePoint(CFPoint(2, 2, 2)), 1);           // on the upper face of the box
    EXPECT_EQ(points.size(), 3u);
}
