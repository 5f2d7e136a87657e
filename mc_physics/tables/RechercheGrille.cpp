/*
 * Finds the grid interval that holds x and interpolates between its two ends. ValeurSurGrille
 * takes the index from ChercherIntervalleGrille, which searches by halving, by computation from
 * the logarithm, or by a scan, according to the mode.
 */
#include "mc_physics/tables/RechercheGrille.h"

#include <cmath>

namespace {

int IndiceCalcule(const std::vector<double>& g, double x, int n, bool neperien) {
    if (n <= 1 || !(x > 0.0)) return 0;
    auto L = [neperien](double v) { return neperien ? std::log(v) : std::log10(v); };
    const double l0 = L(g[0]);
    const double pas = (L(g[n - 1]) - l0) / (n - 1);
    // For the grid 1, 10, 100, 1000 in log10 the step is 1, and x = 50 gives 1.699, truncated to
    // interval 1. Equal end points or a first point of 0 give no usable step, hence 0.
    if (!(pas > 0.0) || !std::isfinite(pas)) return 0;
    // Clamped as a double first: converting an out-of-range double to int is undefined.
    const double k = std::trunc((L(x) - l0) / pas);
    if (!(k >= 0.0)) return 0;
    if (k >= n - 1) return n - 2;
    return static_cast<int>(k);
}

int IndiceBissection(const std::vector<double>& g, double x, int n) {
    if (n <= 1 || x < g[0]) return 0;
    if (x > g[n - 1]) return n - 2;
    int bas = 0, haut = n - 1, milieu = 1;
    bool trouve = false;
    while (!trouve && bas <= haut) {
        milieu = (bas + haut) / 2;
        // The test below reads g[milieu - 1], so the middle starts at 1.
        if (milieu == 0) milieu = 1;
        if (g[milieu - 1] <= x && x < g[milieu]) trouve = true;
        else if (x < g[milieu]) haut = milieu - 1;
        else bas = milieu + 1;
    }
    return milieu - 1;
}

}  // namespace

int ChercherIntervalleGrille(const std::vector<double>& grille, double x, int mode) {
    const int n = static_cast<int>(grille.size());
    switch (mode) {
        case GRILLE_BISSECTION: return IndiceBissection(grille, x, n);
        case GRILLE_LN_UNIFORME: return IndiceCalcule(grille, x, n, true);
        case GRILLE_LOG10_UNIFORME: return IndiceCalcule(grille, x, n, false);
        default:
            if (n <= 1) return -1;
            for (int i = 0; i + 1 < n; ++i)
                if (grille[i] <= x && x < grille[i + 1]) return i;
            // An x below the first point also ends here, in the last interval, while the other
            // modes give 0.
            return n - 2;
    }
}

double ValeurSurGrille(const std::vector<double>& grilleX, const std::vector<double>& valeursY,
                       double x, int type, int mode) {
    const std::size_t n = grilleX.size();
    // With two points or more the index is at least 0 and i + 1 stays within both arrays.
    if (n < 2 || valeursY.size() < n) return 0.0;
    const int i = ChercherIntervalleGrille(grilleX, x, mode);
    const double x0 = grilleX[i], x1 = grilleX[i + 1];
    const double y0 = valeursY[i], y1 = valeursY[i + 1];
    auto droite = [&]() { return x0 == x1 ? y0 : y0 + (y1 - y0) / (x1 - x0) * (x - x0); };
    if (y0 == 0.0 || y1 == 0.0 || type == INTERPOLATION_LINEAIRE) return droite();
    if (type != INTERPOLATION_LOGLOG) return 0.0;
    if (!(x0 > 0.0 && x1 > 0.0 && x > 0.0 && y0 > 0.0 && y1 > 0.0)) return droite();
    const double lx0 = std::log(x0), lx1 = std::log(x1);
    if (lx0 == lx1) return y0;
    const double ly0 = std::log(y0);
    // Between (1, 2) and (100, 8), x = 10 is halfway in ln x and gives 4; the straight line would
    // give about 2.55.
    return std::exp(ly0 + (std::log(y1) - ly0) / (lx1 - lx0) * (std::log(x) - lx0));
}
