#pragma once
// Statistical checks of the source's laws: chi-square of binned counts against probabilities
// and Kolmogorov-Smirnov against a distribution function, with p-values; components built in
// code with a placement; region shares measured on a fine lattice of an indicator function.

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/CTransformation.h"
#include "mc_runs/sources/CSource.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "ray_query/tests/OutilsRayons.h"

namespace essai_source {

// Upper tail of the chi-square law with k degrees of freedom (Wilson-Hilferty).
inline double QueueChiDeux(double x, int k) {
    const double a = 2.0 / (9.0 * k);
    const double z = (std::cbrt(x / k) - (1.0 - a)) / std::sqrt(a);
    return 0.5 * std::erfc(z / std::sqrt(2.0));
}

// p-value of counts against probabilities (summing to 1 over the cells given).
inline double PChiDeux(const std::vector<double>& comptes,
                       const std::vector<double>& probabilites) {
    double n = 0;
    for (double c : comptes) n += c;
    double x = 0;
    int k = 0;
    for (size_t i = 0; i < comptes.size(); ++i) {
        const double e = n * probabilites[i];
        if (e <= 0) {
            if (comptes[i] > 0) return 0.0;
            continue;
        }
        x += (comptes[i] - e) * (comptes[i] - e) / e;
        ++k;
    }
    return QueueChiDeux(x, std::max(k - 1, 1));
}

// p-value of values that should be uniform in [0, 1], over nb equal bins.
inline double PUniforme(const std::vector<double>& u, int nb = 20) {
    std::vector<double> c(static_cast<size_t>(nb), 0.0);
    for (double v : u) {
        if (!(v >= 0 && v <= 1)) return 0.0;
        c[static_cast<size_t>(std::min(static_cast<int>(v * nb), nb - 1))] += 1;
    }
    return PChiDeux(c, std::vector<double>(static_cast<size_t>(nb), 1.0 / nb));
}

// Kolmogorov distance of the sample to the distribution function F, times sqrt(n).
inline double KolmogorovSmirnov(std::vector<double> x, const std::function<double(double)>& F) {
    std::sort(x.begin(), x.end());
    const double n = static_cast<double>(x.size());
    double d = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double f = F(x[i]);
        d = std::max({d, std::fabs(f - i / n), std::fabs((i + 1) / n - f)});
    }
    return d * std::sqrt(n);
}
// sqrt(n) D above which the sample is refused at p = 1e-3.
constexpr double kSeuilKS = 1.95;
constexpr double kSeuilP = 1e-3;

// A falling power-law spectrum from 0.1 to 10 MeV over n raw points.
inline CSpectreEnergie Spectre(int n = 12) {
    CSpectreEnergie s;
    for (int i = 0; i < n; ++i) {
        const double e = 0.1 * std::pow(100.0, i / double(n - 1));
        s.GetTableBrute().InsererValeurs(e, 1e4 * std::pow(e, -1.5));
    }
    return s;
}

// A leaf of the kind with dimensions, wall and material (density 2.7).
inline std::unique_ptr<CComposant> Primitive(int kind, double d1, double d2 = 0, double d3 = 0,
                                             double d4 = 0, double t = 0) {
    return essai::Feuille(kind, d1, d2, d3, d4, t);
}

// The world matrix of a component without parent: its own records.
inline void Actualiser(CComposant& c) { c.matrice = CInformation::ComposerMatrice(CMatrice(), &c); }

// A rotation of 35 degrees about (1, 2, 2) through the origin, then a move by (3, -4, 7).
inline void Placer(CComposant& c) {
    c.InsererTransformation(0, CTransformation(CTransformation::Translation, 3, -4, 7, 0, 0, 0, 0));
    c.InsererTransformation(1, CTransformation(CTransformation::Rotation, 1, 2, 2, 0, 0, 0, 35));
    Actualiser(c);
}

// Shares of cells of the box [a, b] inside the region, on a lattice of n points per axis at
// the centres of its small cubes.
inline std::vector<double> PartsParReseau(const CDPoint& a, const CDPoint& b, int n,
                                          const std::function<bool(const CDPoint&)>& dedans,
                                          const std::function<int(const CDPoint&)>& cellule,
                                          int nbCellules) {
    std::vector<double> parts(static_cast<size_t>(nbCellules), 0.0);
    double total = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            for (int k = 0; k < n; ++k) {
                const CDPoint p(a.x + (i + 0.5) * (b.x - a.x) / n,
                                a.y + (j + 0.5) * (b.y - a.y) / n,
                                a.z + (k + 0.5) * (b.z - a.z) / n);
                if (!dedans(p)) continue;
                parts[static_cast<size_t>(cellule(p))] += 1;
                total += 1;
            }
    for (double& v : parts) v /= total;
    return parts;
}

}  // namespace essai_source
