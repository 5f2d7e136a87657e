// Geometry shared by the source's surface and volume samplers: the frames of the primitives
// along their axes, the cone with its bore as the model builds it, the opening of a cylinder
// portion, and the checks that keep non-finite or degenerate input from reaching a draw.
#pragma once

#include <algorithm>
#include <cmath>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/Vecteur.h"

namespace source_geometrie {

constexpr double kPi = 3.14159265358979323846;

inline bool Fini(double v) { return std::isfinite(v); }
inline bool Fini(const CDPoint& p) { return Fini(p.x) && Fini(p.y) && Fini(p.z); }

// Every value finite and above 0.
template <class... T>
bool Positifs(T... v) {
    return ((std::isfinite(v) && v > 0) && ...);
}

inline double Determinant3(const CMatrice& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// A placement that carries points somewhere: finite entries and an invertible linear part.
inline bool MatriceUtilisable(const CMatrice& m) {
    for (double v : m.m)
        if (!std::isfinite(v)) return false;
    const double d = Determinant3(m);
    return std::isfinite(d) && std::fabs(d) > 1e-300;
}

// A local normal carried to the world frame: the inverse transpose of the linear part.
inline Vecteur NormaleMonde(const CMatrice& m, const Vecteur& n) {
    const double d = Determinant3(m);
    const double c00 = m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1),
                 c01 = m(1, 2) * m(2, 0) - m(1, 0) * m(2, 2),
                 c02 = m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0);
    const double c10 = m(0, 2) * m(2, 1) - m(0, 1) * m(2, 2),
                 c11 = m(0, 0) * m(2, 2) - m(0, 2) * m(2, 0),
                 c12 = m(0, 1) * m(2, 0) - m(0, 0) * m(2, 1);
    const double c20 = m(0, 1) * m(1, 2) - m(0, 2) * m(1, 1),
                 c21 = m(0, 2) * m(1, 0) - m(0, 0) * m(1, 2),
                 c22 = m(0, 0) * m(1, 1) - m(0, 1) * m(1, 0);
    return Vecteur((c00 * n.x + c01 * n.y + c02 * n.z) / d, (c10 * n.x + c11 * n.y + c12 * n.z) / d,
                   (c20 * n.x + c21 * n.y + c22 * n.z) / d);
}

// The point of a cylinder or cone of axis index i (0 X, 1 Y, 2 Z) from its axial coordinate and
// the two coordinates (u, v) across the axis, plus the centre.
inline CDPoint PlacerSurAxe(int i, double axial, double u, double v, const CDPoint& c) {
    if (i == 0) return CDPoint(axial + c.x, u + c.y, v + c.z);
    if (i == 1) return CDPoint(v + c.x, axial + c.y, u + c.z);
    return CDPoint(u + c.x, v + c.y, axial + c.z);
}

// A cylinder portion's frame (axis along z, angles from x towards y) to the component's: the
// angles run from +Y towards +Z about X, and from +Z towards +X about Y.
inline CDPoint DepuisRepereDePortion(int i, const CDPoint& l) {
    if (i == 0) return CDPoint(l.z, l.x, l.y);
    if (i == 1) return CDPoint(l.y, l.z, l.x);
    return l;
}

// Width in degrees of the opening from a1 to a2 (a2 taken past a1 by whole turns); 360 for a
// whole turn, as the model builds it: angles a whole number of turns apart (equal angles
// included) or a width of a turn or more, and angles that are not finite.
inline double LargeurPortion(double a1, double a2) {
    if (!std::isfinite(a1) || !std::isfinite(a2)) return 360.0;
    const double q = std::fabs(a2 - a1) / 360.0;
    if (q - std::floor(q) == 0.0) return 360.0;
    if (a1 > a2) a2 += std::ceil((a1 - a2) / 360.0) * 360.0;
    return std::min(a2 - a1, 360.0);
}

// Truncated cone of radius r1 at -h/2 and r2 at +h/2 (each at least 1e-6), a cylinder when they
// differ by 0.001 or less. A wall t > 0 bores it from the large end with a cone parallel to the
// outer one: radius a at the large end, b at the small end over the length hin, or closing in a
// point (b = 0, hin < h) when the wall meets the small end.
struct GeometrieCone {
    double r1, r2, h, s;
    double a = 0, b = 0, hin = 0;
    bool cylindre, creux, grosEnBas;

    GeometrieCone(double rayon1, double rayon2, double hauteur, double t)
        : r1(std::max(rayon1, 1e-6)), r2(std::max(rayon2, 1e-6)), h(hauteur) {
        s = std::hypot(r1 - r2, h);
        cylindre = std::fabs(r1 - r2) <= 0.001;
        creux = t > 0;
        grosEnBas = r1 >= r2;
        hin = h;
        const double grand = std::max(r1, r2), petit = std::min(r1, r2);
        const double perte = cylindre ? t : t * s / h;
        a = grand - perte;
        b = petit - perte;
        if (b < 0 && !cylindre) {
            b = 0;
            hin = a / (grand - petit) * h;
        }
        if (!creux) a = b = 0;
    }
    // Bore radius at the end at -h/2 (bas) or +h/2; 0 where the bore does not open.
    double InterieurBout(bool bas) const {
        if (!creux) return 0.0;
        return bas == grosEnBas ? a : b;
    }
};

}  // namespace source_geometrie
