#include "mc_physics/tables/RechercheGrille.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

const std::vector<double> kDecades = {1.0, 10.0, 100.0};

struct CasIntervalle {
    int mode;
    double x;
    int attendu;
};

TEST(ChercherIntervalleGrille, DecadeGridInEveryMode) {
    const CasIntervalle cas[] = {
        // Bisection: clamped to the end intervals, the last point in the last interval.
        {GRILLE_BISSECTION, 0.5, 0},
        {GRILLE_BISSECTION, 1.0, 0},
        {GRILLE_BISSECTION, 10.0, 1},
        {GRILLE_BISSECTION, 99.0, 1},
        {GRILLE_BISSECTION, 100.0, 1},
        {GRILLE_BISSECTION, 1000.0, 1},
        {GRILLE_BISSECTION, 9.999, 0},
        // Computed on log10: log10(5) truncated is 0; clamped at both ends.
        {GRILLE_LOG10_UNIFORME, 5.0, 0},
        {GRILLE_LOG10_UNIFORME, 10.0, 1},
        {GRILLE_LOG10_UNIFORME, 1e6, 1},
        {GRILLE_LOG10_UNIFORME, 0.001, 0},
        {GRILLE_LOG10_UNIFORME, 0.0, 0},
        {GRILLE_LOG10_UNIFORME, -3.0, 0},
        // Computed on ln: the decade grid is uniform in ln too.
        {GRILLE_LN_UNIFORME, 20.0, 1},
        {GRILLE_LN_UNIFORME, 3.0, 0},
        {GRILLE_LN_UNIFORME, -1.0, 0},
        // Linear scan: a value that no interval holds gives the last interval.
        {7, 0.5, 1},
        {7, 50.0, 1},
        {7, 1.0, 0},
        {7, 100.0, 1},
        {GRILLE_LINEAIRE, 9.0, 0},
    };
    for (const CasIntervalle& c : cas)
        EXPECT_EQ(ChercherIntervalleGrille(kDecades, c.x, c.mode), c.attendu)
            << "mode " << c.mode << " x " << c.x;
}

TEST(ChercherIntervalleGrille, BisectionAgreesWithLinearScanOnAnUnevenGrid) {
    const std::vector<double> g = {0.0, 0.1, 0.25, 0.3, 1.0, 2.5, 2.6, 7.0, 40.0};
    for (double x = 0.0; x < 40.0; x += 0.037)
        EXPECT_EQ(ChercherIntervalleGrille(g, x, GRILLE_BISSECTION),
                  ChercherIntervalleGrille(g, x, 5))
            << x;
    for (std::size_t i = 0; i + 1 < g.size(); ++i)
        EXPECT_EQ(ChercherIntervalleGrille(g, g[i], GRILLE_BISSECTION), static_cast<int>(i));
}

TEST(ChercherIntervalleGrille, ComputedModeFindsTheIntervalOfAnyLogUniformGrid) {
    std::vector<double> g;
    for (int i = 0; i <= 200; ++i)
        g.push_back(1e-3 * std::pow(10.0, i * 0.04));  // 1 keV to 100 GeV, 50 points per decade
    for (double x = 1.1e-3; x < 9e4; x *= 1.37) {
        const int k = ChercherIntervalleGrille(g, x, GRILLE_LOG10_UNIFORME);
        ASSERT_GE(k, 0);
        ASSERT_LE(k, 199);
        // Rounding of the logarithms may move a value lying on a grid point by one interval.
        EXPECT_LE(g[k] * (1 - 1e-12), x) << x;
        EXPECT_LT(x, g[k + 1] * (1 + 1e-12)) << x;
        EXPECT_EQ(k, ChercherIntervalleGrille(g, x, GRILLE_BISSECTION)) << x;
    }
}

TEST(ChercherIntervalleGrille, DegenerateGridsAndValuesStayInRange) {
    const std::vector<double> un = {3.0};
    const std::vector<double> vide;
    for (int mode : {GRILLE_BISSECTION, GRILLE_LN_UNIFORME, GRILLE_LOG10_UNIFORME}) {
        EXPECT_EQ(ChercherIntervalleGrille(un, 3.0, mode), 0);
        EXPECT_EQ(ChercherIntervalleGrille(vide, 3.0, mode), 0);
    }
    EXPECT_EQ(ChercherIntervalleGrille(un, 3.0, 9), -1);
    EXPECT_EQ(ChercherIntervalleGrille(vide, 3.0, 9), -1);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (int mode : {GRILLE_BISSECTION, GRILLE_LN_UNIFORME, GRILLE_LOG10_UNIFORME, GRILLE_LINEAIRE})
        for (double x : {nan, inf, -inf, 1e300, -1e300}) {
            const int k = ChercherIntervalleGrille(kDecades, x, mode);
            EXPECT_GE(k, 0) << mode << " " << x;
            EXPECT_LE(k, 1) << mode << " " << x;
        }
    // A grid starting at 0 has no logarithmic step; a flat grid has a step of 0.
    EXPECT_EQ(ChercherIntervalleGrille({0.0, 1.0, 2.0}, 1.5, GRILLE_LOG10_UNIFORME), 0);
    EXPECT_EQ(ChercherIntervalleGrille({2.0, 2.0, 2.0}, 1.5, GRILLE_LN_UNIFORME), 0);
}

TEST(ValeurSurGrille, LogLogIsExactOnAPowerLaw) {
    // y = 3 x^-1.5 is a straight line in log-log: exact inside and extrapolated outside.
    std::vector<double> x, y;
    for (double v : {0.01, 0.1, 1.0, 10.0, 100.0}) {
        x.push_back(v);
        y.push_back(3.0 * std::pow(v, -1.5));
    }
    for (int mode : {GRILLE_BISSECTION, GRILLE_LOG10_UNIFORME, GRILLE_LN_UNIFORME, GRILLE_LINEAIRE})
        for (double v : {0.002, 0.05, 0.7, 3.3, 42.0, 1000.0})
            EXPECT_NEAR(
                ValeurSurGrille(x, y, v, INTERPOLATION_LOGLOG, mode) / (3.0 * std::pow(v, -1.5)),
                1.0, 1e-12)
                << mode << " " << v;
}

TEST(ValeurSurGrille, LinearTypeAndZeroValuesFollowTheStraightLine) {
    const std::vector<double> x = {1.0, 3.0, 5.0};
    const std::vector<double> y = {2.0, 6.0, 4.0};
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, y, 2.0, INTERPOLATION_LINEAIRE, 0), 4.0);
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, y, 4.0, INTERPOLATION_LINEAIRE, 0), 5.0);
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, y, 7.0, INTERPOLATION_LINEAIRE, 0), 2.0);  // extrapolated
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, y, 0.0, INTERPOLATION_LINEAIRE, 0), 0.0);

    // A zero value on the interval turns log-log into the straight line.
    const std::vector<double> z = {0.0, 8.0, 4.0};
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, z, 2.0, INTERPOLATION_LOGLOG, 0), 4.0);
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, z, 2.0, 55, 0), 4.0);
    // Any other type, without a zero value, gives 0.
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, y, 2.0, 55, 0), 0.0);
}

TEST(ValeurSurGrille, NoLogarithmOfANonPositiveNumber) {
    // Log-log with an abscissa or a value that has no logarithm: the straight line, never NaN.
    const std::vector<double> x = {-1.0, 1.0};
    const std::vector<double> y = {2.0, 4.0};
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x, y, 0.0, INTERPOLATION_LOGLOG, 0), 3.0);
    const std::vector<double> x2 = {1.0, 2.0};
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x2, y, -1.0, INTERPOLATION_LOGLOG, 0), -2.0);
    const std::vector<double> yn = {-2.0, -4.0};
    EXPECT_DOUBLE_EQ(ValeurSurGrille(x2, yn, 1.5, INTERPOLATION_LOGLOG, 0), -3.0);
}

TEST(ValeurSurGrille, GridsTooShortGiveZero) {
    EXPECT_EQ(ValeurSurGrille({}, {}, 1.0, INTERPOLATION_LINEAIRE, 0), 0.0);
    EXPECT_EQ(ValeurSurGrille({1.0}, {5.0}, 1.0, INTERPOLATION_LINEAIRE, 0), 0.0);
    EXPECT_EQ(ValeurSurGrille({1.0, 2.0, 3.0}, {5.0, 6.0}, 1.5, INTERPOLATION_LINEAIRE, 0), 0.0);
    // Two equal abscissas give the first value.
    EXPECT_EQ(ValeurSurGrille({2.0, 2.0}, {5.0, 6.0}, 9.0, INTERPOLATION_LINEAIRE, 0), 5.0);
    EXPECT_EQ(ValeurSurGrille({2.0, 2.0}, {5.0, 6.0}, 9.0, INTERPOLATION_LOGLOG, 0), 5.0);
}

}  // namespace
