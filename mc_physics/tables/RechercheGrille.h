// Interval search on an ascending grid and two-point interpolation through that interval.
//
// Grid modes: 0 bisection (clamped to the first and last interval), 1 computed index on a grid
// uniform in ln x, 2 computed index on a grid uniform in log10 x, any other value a linear scan
// from the first interval. The computed modes trust the grid to be uniform in that logarithm
// and cost three logarithms and no search: the physics tables are built that way for speed.
// Both functions allocate nothing and keep no state.
#pragma once

#include <vector>

enum {
    GRILLE_BISSECTION = 0,
    GRILLE_LN_UNIFORME = 1,
    GRILLE_LOG10_UNIFORME = 2,
    GRILLE_LINEAIRE = 3,
};

// Interpolation types of tabulated series.
enum {
    INTERPOLATION_LINEAIRE = 100,
    INTERPOLATION_LOGLOG = 101,
};

// Index i of the interval [g[i], g[i+1]) that holds x, for a grid of n points:
//  - bisection: 0 below the grid (and for n <= 1), n - 2 at or above the last point;
//  - computed: floor((L(x) - L(g[0])) / step), clamped to [0, n - 2]; 0 for x <= 0, x not a
//    number, n <= 1 or a grid whose logarithmic step is not a positive number;
//  - linear: the first i with g[i] <= x < g[i+1], else n - 2 (-1 for n <= 1).
int ChercherIntervalleGrille(const std::vector<double>& grille, double x, int mode);

// Value at x through the interval that ChercherIntervalleGrille gives on grilleX:
//  - linear type (100), or either end value 0: the straight line through the two points;
//  - log-log type (101): ln y linear in ln x; where a logarithm does not exist (an abscissa,
//    x or a value not positive) the straight line is used instead;
//  - y0 when the two abscissas are equal; ends extrapolate outside the grid.
// Any other type gives 0 (unless an end value is 0: the straight line), and so do a grid of
// fewer than two points and fewer values than grid points.
double ValeurSurGrille(const std::vector<double>& grilleX, const std::vector<double>& valeursY,
                       double x, int type, int mode);
