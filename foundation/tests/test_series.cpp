/*
 * Checks a series of (x, y) pairs and a two-dimensional table read from text against values worked
 * out by hand or from closed formulas. A series is filled pair by pair, and its ordering state and
 * extremes follow the insertions; rank searches, interpolation and integrals then work on the
 * stored pairs. Replacing, truncating, sorting or removing duplicates must bring the extremes or
 * the order up to date. The table is filled by one read and then interpolated between its nodes.
 * Each test builds its own objects, so their order does not matter.
 */
#include "foundation/CDataSet.h"
#include "foundation/CDataSet2D.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

namespace {

// The length of x drives the loop, so y must hold at least as many values.
CDataSet Serie(const std::vector<double>& x, const std::vector<double>& y) {
    CDataSet s;
    for (std::size_t i = 0; i < x.size(); ++i) s.InsererValeurs(x[i], y[i]);
    return s;
}

CDataSet Echantillonner(const std::vector<double>& x, const std::function<double(double)>& f) {
    CDataSet s;
    for (double v : x) s.InsererValeurs(v, f(v));
    return s;
}

}  // namespace

TEST(CDataSet, NewSeriesHasInvertedExtremesAndZeroIntegral) {
    CDataSet s;
    // The extremes start inverted, so the first value inserted replaces both the minimum and the
    // maximum. An empty series answers 0 or -1 to the queries below instead of failing.
    EXPECT_EQ(s.GetXmin(), DBL_MAX);
    EXPECT_EQ(s.GetXmax(), -DBL_MAX);
    EXPECT_EQ(s.GetYmin(), DBL_MAX);
    EXPECT_EQ(s.Dimension(), 0);
    EXPECT_EQ(s.GetOrdre(), CDataSet::ORDRE_QUELCONQUE);
    EXPECT_EQ(s.Integrale(), 0.0);
    EXPECT_EQ(s.Y(1.0, CDataSet::INTERPOLATION_LINEAIRE), 0.0);
    EXPECT_EQ(s.GetRangSuperieur(1.0), -1);
}

TEST(CDataSet, OrderingStateFollowsInsertions) {
    struct Cas {
        std::vector<double> x;
        int ordre;
    };
    // Equal neighbours do not break an order: 5, 5, 4 is descending. One step the other way makes
    // the series unordered, and a single point has no order yet.
    const Cas cas[] = {
        {{1, 2, 2, 3}, CDataSet::ORDRE_CROISSANT}, {{3, 2, 2, 1}, CDataSet::ORDRE_DECROISSANT},
        {{5, 5, 5}, CDataSet::ORDRE_EGAL},         {{5, 5, 4}, CDataSet::ORDRE_DECROISSANT},
        {{1, 3, 2}, CDataSet::ORDRE_QUELCONQUE},   {{3, 1, 2}, CDataSet::ORDRE_QUELCONQUE},
        {{7}, CDataSet::ORDRE_QUELCONQUE},
    };
    for (const Cas& c : cas) {
        CDataSet s;
        for (double x : c.x) s.InsererValeurs(x, 1.0);
        EXPECT_EQ(s.GetOrdre(), c.ordre) << "first abscissa " << c.x[0];
    }
}

TEST(CDataSet, CopyRecomputesOrderingAndExtremes) {
    CDataSet s = Serie({3, 1, 2}, {10, 30, 20});
    // The insertions 3, 1, 2 leave the series unordered; sorting must update the state that the
    // copy is compared with.
    s.TrierCroissant();
    EXPECT_EQ(s.GetOrdre(), CDataSet::ORDRE_CROISSANT);
    const CDataSet copie(s);
    EXPECT_EQ(copie.GetOrdre(), CDataSet::ORDRE_CROISSANT);
    EXPECT_EQ(copie.GetTabX(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(copie.GetTabY(), (std::vector<double>{30, 20, 10}));
}

TEST(CDataSet, ReplacementKeepsExtremesExactOrRecomputes) {
    CDataSet s = Serie({1, 2, 3}, {5, 7, 9});
    s.SetY(1, 12.0);  // interior above the maximum
    EXPECT_EQ(s.GetYmax(), 12.0);
    // The ordinates are now 5, 6, 9. The old maximum of 12 is gone, so the new one has to be
    // searched for among the remaining values.
    s.SetY(1, 6.0);  // the maximum replaced by a smaller value
    EXPECT_EQ(s.GetYmax(), 9.0);
    // The ordinates are now 8, 6, 9, so the minimum moves to the middle point.
    s.SetY(0, 8.0);  // the minimum replaced by a larger value
    EXPECT_EQ(s.GetYmin(), 6.0);
    // The abscissas are now 1, 2, 0.5: one replacement changes both extremes.
    s.SetX(2, 0.5);  // the maximum abscissa becomes the smallest
    EXPECT_EQ(s.GetXmin(), 0.5);
    EXPECT_EQ(s.GetXmax(), 2.0);
}

TEST(CDataSet, RankSearches) {
    CDataSet s = Serie({1, 2, 3}, {1, 1, 1});
    struct Cas {
        double x;
        int superieur, inferieur;
    };
    // 2.5 lies between ranks 1 and 2. A node belongs to the interval it starts, so 1.0 gives 1 and
    // 0; the last abscissa, 3.0, can end an interval but starts none, hence a lower rank of -1.
    // Outside the table both are -1.
    const Cas cas[] = {{2.5, 2, 1}, {3.0, 2, -1}, {3.5, -1, -1}, {0.5, -1, -1}, {1.0, 1, 0}};
    for (const Cas& c : cas) {
        EXPECT_EQ(s.GetRangSuperieur(c.x), c.superieur) << c.x;
        EXPECT_EQ(s.GetRangInferieur(c.x), c.inferieur) << c.x;
    }
    // Unordered abscissas scan linearly, and the last abscissa has no interval.
    CDataSet q = Serie({1, 3, 2}, {1, 1, 1});
    // The first interval, from 1 to 3, already contains 2, so it is found before the node at 2
    // itself.
    EXPECT_EQ(q.GetRangSuperieur(2.0), 1);
    EXPECT_EQ(q.GetRangSuperieur(3.0), -1);
    // Abscissas moved out of order after an ascending fill: the bisection still ends.
    CDataSet r = Serie({1, 2, 3}, {1, 1, 1});
    r.SetX(0, 5.0);
    r.SetX(1, 6.0);
    r.SetX(2, 1.0);
    EXPECT_EQ(r.GetRangSuperieur(3.0), 1);
}

// Each interpolation is exact on the family of curves it assumes, inside the table and when
// extrapolating its end segments.
TEST(CDataSet, InterpolationsAreExactOnTheirCurves) {
    const std::vector<double> grille = {0.5, 1.0, 2.0, 4.0, 8.0};
    struct Cas {
        const char* nom;
        std::function<double(double)> f;
        std::function<double(const CDataSet&, double)> interpoler;
    };
    // Each curve is a straight line on the axes its method uses: an exponential when only y is
    // logarithmic, a power law when both are. The LinLin line stays above zero on the grid, since
    // that method treats zero ordinates separately.
    const Cas cas[] = {
        {"linear Y", [](double x) { return 3.0 * x - 2.0; },
         [](const CDataSet& s, double x) { return s.Y(x, CDataSet::INTERPOLATION_LINEAIRE); }},
        {"log-log Y", [](double x) { return 2.0 * std::pow(x, -1.7); },
         [](const CDataSet& s, double x) { return s.Y(x, CDataSet::INTERPOLATION_LOGARITHMIQUE); }},
        {"LinLin", [](double x) { return 3.0 * x + 1.0; },
         [](const CDataSet& s, double x) { return s.InterpolerLinLin(x); }},
        {"LnLin", [](double x) { return 5.0 * std::exp(-0.8 * x); },
         [](const CDataSet& s, double x) { return s.InterpolerLnLin(x); }},
        {"LnLn", [](double x) { return 0.3 * std::pow(x, 2.4); },
         [](const CDataSet& s, double x) { return s.InterpolerLnLn(x); }},
    };
    // The points cover both sides of the table (0.3 and 11), nodes (0.5, 1 and 8) and the inside
    // of intervals.
    const double points[] = {0.3, 0.5, 0.7, 1.0, 1.5, 3.1, 7.9, 8.0, 11.0};
    for (const Cas& c : cas) {
        const CDataSet s = Echantillonner(grille, c.f);
        for (double x : points)
            EXPECT_NEAR(c.interpoler(s, x), c.f(x), 1e-10 * std::fabs(c.f(x)) + 1e-12)
                << c.nom << " at " << x;
    }
}

TEST(CDataSet, LogLogFallsBackToLinearNextToAZeroOrdinate) {
    const CDataSet s = Serie({1, 2, 4}, {0, 10, 40});
    // 0 has no logarithm, so the interval from 1 to 2 is linear: halfway between 0 and 10 gives 5.
    EXPECT_DOUBLE_EQ(s.Y(1.5, CDataSet::INTERPOLATION_LOGARITHMIQUE), 5.0);
    // Between positive ordinates: y = 2.5 x^2 exactly.
    EXPECT_DOUBLE_EQ(s.Y(3.0, CDataSet::INTERPOLATION_LOGARITHMIQUE), 22.5);
    // Below the table the first segment is extrapolated (linearly, since it touches 0).
    EXPECT_DOUBLE_EQ(s.Y(0.5, CDataSet::INTERPOLATION_LOGARITHMIQUE), -5.0);
}

TEST(CDataSet, LinLinAnswersZeroNextToAZeroOrdinateButMatchesNodes) {
    const CDataSet s = Serie({1, 2}, {0, 10});
    // A straight line would give 5 here; this method answers 0 as soon as one end of the interval
    // is 0, unlike the linear mode of Y.
    EXPECT_EQ(s.InterpolerLinLin(1.5), 0.0);
    // An abscissa within a tiny distance of a node takes its ordinate, and this comes before the
    // zero rule.
    EXPECT_EQ(s.InterpolerLinLin(2.0 + 5e-11), 10.0);
}

TEST(CDataSet, SimpsonIsExactOnParabolasWithUnevenSteps) {
    struct Cas {
        std::vector<double> x;
    };
    // The point counts are odd, so the intervals pair up and no trapezium is needed at the end.
    const Cas cas[] = {
        {{1, 2, 3, 4, 5}},
        {{0.0, 0.3, 1.0, 1.2, 2.5}},
        {{-2.0, -0.5, 0.1, 2.0, 2.2, 3.0, 4.5}},
    };
    // This parabola has no real root, so no zero ordinate pushes Integrale back to trapezia and
    // both integrals can be compared with the same exact value.
    const auto f = [](double x) { return 2.0 * x * x - x + 3.0; };
    const auto primitive = [](double x) { return 2.0 * x * x * x / 3.0 - x * x / 2.0 + 3.0 * x; };
    for (const Cas& c : cas) {
        const CDataSet s = Echantillonner(c.x, f);
        const double attendu = primitive(c.x.back()) - primitive(c.x.front());
        EXPECT_NEAR(s.IntegraleSimpson(), attendu, 1e-12 * attendu);
        EXPECT_NEAR(s.Integrale(), attendu, 1e-12 * attendu);
    }
    // y = x^2 on 1..5: 124/3.
    EXPECT_NEAR(Echantillonner({1, 2, 3, 4, 5}, [](double x) { return x * x; }).Integrale(),
                124.0 / 3.0, 1e-12);
}

TEST(CDataSet, EvenPointCountEndsWithATrapezium) {
    // Simpson on x = 1, 2, 3 (exact 26/3 for x^2), trapezium 0.5 (9 + 16) on the last step.
    const CDataSet s = Echantillonner({1, 2, 3, 4}, [](double x) { return x * x; });
    EXPECT_NEAR(s.Integrale(), 26.0 / 3.0 + 12.5, 1e-12);
}

TEST(CDataSet, IntegralUsesTrapeziaForFlatZeroOrShortRuns) {
    struct Cas {
        const char* nom;
        std::vector<double> y;
    };
    const Cas cas[] = {
        {"flat start", {2, 2, 2, 2, 5}},
        {"zero first ordinate", {0, 1, 4, 9, 16}},
        {"short non-zero run", {1, 4, 0, 9, 16, 25, 36}},
    };
    for (const Cas& c : cas) {
        std::vector<double> x;
        double trapezes = 0.0;
        for (std::size_t i = 0; i < c.y.size(); ++i) x.push_back(static_cast<double>(i + 1));
        // The abscissas are one apart, so the area of a step is the mean of its two ordinates. The
        // flat start gives 2 + 2 + 2 + 3.5 = 9.5.
        for (std::size_t i = 0; i + 1 < c.y.size(); ++i) trapezes += 0.5 * (c.y[i] + c.y[i + 1]);
        EXPECT_DOUBLE_EQ(Serie(x, c.y).Integrale(), trapezes) << c.nom;
    }
}

// The area under the curve does not depend on the direction in which the abscissas run, for
// either rule.
TEST(CDataSet, IntegralSignDoesNotDependOnTheDirectionOfTheAbscissas) {
    const auto f = [](double x) { return x * x + 1.0; };
    const CDataSet montant = Echantillonner({1, 2, 3, 4, 5}, f);
    const CDataSet descendant = Echantillonner({5, 4, 3, 2, 1}, f);
    EXPECT_NEAR(descendant.Integrale(), montant.Integrale(), 1e-12);
    EXPECT_NEAR(descendant.IntegraleSimpson(), montant.IntegraleSimpson(), 1e-12);
    // Both series have the same ordinates over reversed abscissas, which mirrors the curve; the
    // trapezia give 3 + 3 + 3 + 5 = 14 either way.
    const CDataSet trapezeMontant = Serie({1, 2, 3, 4, 5}, {3, 3, 3, 3, 7});
    const CDataSet trapezeDescendant = Serie({5, 4, 3, 2, 1}, {3, 3, 3, 3, 7});
    EXPECT_DOUBLE_EQ(trapezeMontant.Integrale(), trapezeDescendant.Integrale());
    // Equality alone would also hold for two negative results, so the sign is checked separately.
    EXPECT_GT(descendant.Integrale(), 0.0);
}

TEST(CDataSet, IntegralBetweenBounds) {
    // The primitive of 2x + 1 is x^2 + x, which gives the expected values below.
    CDataSet s = Echantillonner({0, 1, 2, 3, 4}, [](double x) { return 2.0 * x + 1.0; });
    // Both bounds in one interval: only the part between them.
    EXPECT_NEAR(s.IntegraleEntreDeuxBornes(1.2, 1.7, CDataSet::INTERPOLATION_LINEAIRE),
                (1.7 * 1.7 + 1.7) - (1.2 * 1.2 + 1.2), 1e-12);
    // The bounds cut the first and last intervals in half: 15.75 - 0.75 = 15.
    const double droit = s.IntegraleEntreDeuxBornes(0.5, 3.5, CDataSet::INTERPOLATION_LINEAIRE);
    EXPECT_NEAR(droit, (3.5 * 3.5 + 3.5) - (0.5 * 0.5 + 0.5), 1e-12);
    // Swapped bounds give the same area, not its opposite as in the usual convention.
    EXPECT_EQ(s.IntegraleEntreDeuxBornes(3.5, 0.5, CDataSet::INTERPOLATION_LINEAIRE), droit);
    // Bounds closer than a small tolerance count as equal, and the result is exactly 0.
    EXPECT_EQ(s.IntegraleEntreDeuxBornes(2.0, 2.0 + 1e-13, CDataSet::INTERPOLATION_LINEAIRE), 0.0);
    // Bounds beyond the table extrapolate its end segments.
    EXPECT_NEAR(s.IntegraleEntreDeuxBornes(-3.0, 9.0, CDataSet::INTERPOLATION_LINEAIRE),
                (9.0 * 9.0 + 9.0) - (9.0 - 3.0), 1e-12);
}

TEST(CDataSet, DifferentiateGivesTheDerivativeOfAnExponential) {
    CDataSet s = Echantillonner({0, 1, 2, 3}, [](double x) { return std::pow(10.0, -x); });
    // The ordinates are replaced in place by the size of the slope: the curve falls, yet the
    // expected values are positive.
    ASSERT_TRUE(s.Differentier());
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(s.GetY(k), std::log(10.0) * std::pow(10.0, -k), 1e-12) << k;
    EXPECT_NEAR(s.GetYmax(), std::log(10.0), 1e-12);
    // One point has no slope: the call returns false and the ordinate stays as it was.
    CDataSet un = Serie({1}, {2});
    EXPECT_FALSE(un.Differentier());
    EXPECT_EQ(un.GetY(0), 2.0);
}

TEST(CDataSet, TruncateTail) {
    CDataSet s = Serie({1, 2, 3, 4}, {5, 3, 0, 0});
    // The trailing points at or below the threshold are cut, and the number of points left is
    // returned.
    EXPECT_EQ(s.Tronquer(0.0), 2);
    EXPECT_EQ(s.Dimension(), 2);
    EXPECT_EQ(s.GetXmax(), 2.0);
    EXPECT_EQ(s.GetYmin(), 3.0);
    CDataSet t = Serie({1, 2, 3}, {5, 0, 0});
    // Cutting both zeros would leave a single point, so the series is kept whole and 0 is
    // returned.
    EXPECT_EQ(t.Tronquer(0.0), 0);
    EXPECT_EQ(t.Dimension(), 3);
}

TEST(CDataSet, DuplicatesKeepTheLastPairOfARun) {
    CDataSet s = Serie({1, 1, 1 + 1e-12, 2}, {10, 20, 30, 40});
    // Abscissas 1e-12 apart count as equal, so the first three pairs form one run. The minimum
    // ordinate then rises from 10 to 30.
    s.SupprimerDoublons();
    EXPECT_EQ(s.GetTabX(), (std::vector<double>{1 + 1e-12, 2}));
    EXPECT_EQ(s.GetTabY(), (std::vector<double>{30, 40}));
    EXPECT_EQ(s.GetYmin(), 30.0);
}

TEST(CDataSet, SortKeepsPairsTogether) {
    CDataSet s = Serie({5, 1, 4, 2, 3, 0}, {50, 10, 40, 20, 30, 0});
    s.TrierCroissant();
    EXPECT_EQ(s.GetTabX(), (std::vector<double>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(s.GetTabY(), (std::vector<double>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(s.GetOrdre(), CDataSet::ORDRE_CROISSANT);
}

// ---------------------------------------------------------------------------------------------

namespace {

// After the leading number come the counts 3 and 2, the x grid, the y grid, then one row of x
// values for each y.
const char* kTable = "0 3 2\n1 2 4\n10 20\n1 2 3\n4 5 6\n";

CDataSet2D TableLue(const char* texte) {
    CDataSet2D t;
    std::istringstream flux(texte);
    // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void.
    EXPECT_TRUE(t.Lire(flux));
    return t;
}

}  // namespace

TEST(CDataSet2D, ReadsGridAndRows) {
    const CDataSet2D t = TableLue(kTable);
    EXPECT_EQ(t.GetNx(), 3u);
    EXPECT_EQ(t.GetNy(), 2u);
    struct Cas {
        double x, y, z;
    };
    // Interpolation is linear in x, then in y. At (3, 12.5), halfway from 2 to 4 gives 2.5 and 5.5
    // on the two rows, and a quarter of the way up gives 3.25. Outside the grid the nearest edge
    // is used, with no extrapolation.
    const Cas cas[] = {
        {1, 10, 1},   {4, 20, 6},   {2, 10, 2},    {0, 0, 1},        // nodes, below both grids
        {9, 99, 6},   {1.5, 15, 3}, {-1, 15, 2.5}, {3, 12.5, 3.25},  // above; inside; x clamped
        {4, 15, 4.5}, {3, 30, 5.5},
    };
    for (const Cas& c : cas) EXPECT_NEAR(t.Interpoler(c.x, c.y), c.z, 1e-12) << c.x << ", " << c.y;
}

TEST(CDataSet2D, TruncatedOrOversizedStreamsFail) {
    CDataSet2D t;
    // The last row has two of its three values.
    std::istringstream court("0 3 2\n1 2 4\n10 20\n1 2 3\n4 5\n");
    EXPECT_FALSE(t.Lire(court));
    // The counts call for 1.6e19 values while the text holds two, so the read has to fail without
    // trying to reserve that much.
    std::istringstream enorme("0 4000000000 4000000000\n1 2\n");
    EXPECT_FALSE(t.Lire(enorme));
    std::istringstream negatif("0 -3 2\n1 2 3\n");
    EXPECT_FALSE(t.Lire(negatif));
    std::istringstream texte("0 2 2\n1 x\n");
    EXPECT_FALSE(t.Lire(texte));
}

TEST(CDataSet2D, SecondReadReplacesTheFirst) {
    CDataSet2D t = TableLue(kTable);
    // The second table is smaller, so values kept from the first would show in the counts. At its
    // centre only the corner 8 contributes, with weight 0.25, which gives 2.
    std::istringstream flux("7 2 2\n0 1\n0 1\n0 0\n0 8\n");
    ASSERT_TRUE(t.Lire(flux));
    EXPECT_EQ(t.GetNx(), 2u);
    EXPECT_EQ(t.GetNy(), 2u);
    EXPECT_DOUBLE_EQ(t.Interpoler(0.5, 0.5), 2.0);
}
