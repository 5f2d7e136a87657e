// Values carried between a component's own frame and the model's frame by an affine placement
// matrix: a vector keeps its direction and length without the translation (M v - M 0), a point
// is moved by the whole matrix.
#pragma once

#include <cmath>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"

namespace repere {

inline CDPoint Vecteur(const CMatrice& m, const CDPoint& v) {
    const CDPoint a = m.Transformer(v), o = m.Transformer(0, 0, 0);
    return CDPoint(a.x - o.x, a.y - o.y, a.z - o.z);
}

inline CDPoint Point(const CMatrice& m, const CDPoint& p) { return m.Transformer(p); }

// The determinant of the linear block: negative for a placement that reverses orientation.
inline double Determinant(const CMatrice& m) {
    const double* q = m.m;
    return q[0] * (q[5] * q[10] - q[6] * q[9]) - q[1] * (q[4] * q[10] - q[6] * q[8]) +
           q[2] * (q[4] * q[9] - q[5] * q[8]);
}

// The inverse of a placement; false (inverse untouched) for a singular one, such as a scaling by
// 0, whose inverse would hold values that are not numbers.
inline bool Inverser(const CMatrice& m, CMatrice& inverse) {
    const double d = Determinant(m);
    if (!std::isfinite(d) || std::fabs(d) < 1e-12) return false;
    CMatrice r;
    if (!r.Inverser(m)) return false;
    inverse = r;
    return true;
}

}  // namespace repere
