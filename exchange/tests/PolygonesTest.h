// Simple polygons for the ear-clipping tests and benchmark, counter-clockwise as built.
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "foundation/CDPoint.h"

namespace polygones {

inline std::vector<CDPoint> Convexe(int n, double r = 100.0) {
    std::vector<CDPoint> p;
    for (int i = 0; i < n; ++i)
        p.emplace_back(r * std::cos(2 * M_PI * i / n), r * std::sin(2 * M_PI * i / n), 0.0);
    return p;
}

// Star-shaped about the origin: random radii at increasing angles.
inline std::vector<CDPoint> Etoile(int n, std::mt19937& g) {
    std::uniform_real_distribution<double> rayon(20.0, 100.0);
    std::vector<CDPoint> p;
    for (int i = 0; i < n; ++i) {
        const double r = rayon(g), a = 2 * M_PI * i / n;
        p.emplace_back(r * std::cos(a), r * std::sin(a), 0.0);
    }
    return p;
}

inline std::vector<CDPoint> EnL(double l = 10.0) {
    return {CDPoint(0, 0, 0), CDPoint(2 * l, 0, 0), CDPoint(2 * l, l, 0),
            CDPoint(l, l, 0), CDPoint(l, 2 * l, 0), CDPoint(0, 2 * l, 0)};
}

// A base with `dents` rectangular teeth on top: 4 dents + 2 points.
inline std::vector<CDPoint> Peigne(int dents) {
    std::vector<CDPoint> p;
    const double largeur = 3.0 * dents;
    p.emplace_back(0, 0, 0);
    p.emplace_back(largeur, 0, 0);
    for (int i = dents - 1; i >= 0; --i) {
        const double x0 = 3.0 * i, x1 = x0 + 2.0;
        // Right side of the tooth, then its top, then its left side down to the base.
        p.emplace_back(x1 + (i == dents - 1 ? 1.0 : 0.0), 5.0, 0);
        p.emplace_back(x1, 20.0, 0);
        p.emplace_back(x0, 20.0, 0);
        p.emplace_back(x0, 5.0 + 0.001 * (i + 1), 0);
    }
    return p;
}

// A band wound about the origin: the outer arm outwards, the inner arm back.
inline std::vector<CDPoint> Spirale(int n) {
    const int m = n / 2;
    std::vector<CDPoint> p;
    const double tours = 3.0;
    for (int i = 0; i < m; ++i) {
        const double t = tours * 2 * M_PI * i / (m - 1), r = 40.0 + 10.0 * t;
        p.emplace_back(r * std::cos(t), r * std::sin(t), 0.0);
    }
    for (int i = m - 1; i >= 0; --i) {
        const double t = tours * 2 * M_PI * i / (m - 1), r = 10.0 + 10.0 * t;
        p.emplace_back(r * std::cos(t), r * std::sin(t), 0.0);
    }
    return p;
}

}  // namespace polygones
