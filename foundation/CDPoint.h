#pragma once
// Double-precision point or vector of the model (millimetres). Points compare with the
// system's geometric tolerance: 1e-6 absolute per coordinate.

#include <cmath>

class CDPoint {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    CDPoint() = default;
    CDPoint(double px, double py, double pz) : x(px), y(py), z(pz) {}

    // Equal when every coordinate differs by less than 1e-6.
    bool operator==(const CDPoint& o) const {
        return std::fabs(x - o.x) < 1e-6 && std::fabs(y - o.y) < 1e-6 && std::fabs(z - o.z) < 1e-6;
    }
    bool operator!=(const CDPoint& o) const { return !(*this == o); }

    CDPoint Somme(const CDPoint& o) const { return CDPoint(x + o.x, y + o.y, z + o.z); }
    CDPoint Difference(const CDPoint& o) const { return CDPoint(x - o.x, y - o.y, z - o.z); }
    double Norme() const { return std::sqrt(x * x + y * y + z * z); }

    // this := a x b; this must be neither a nor b.
    void ProduitVectoriel(const CDPoint& a, const CDPoint& b) {
        x = a.y * b.z - a.z * b.y;
        y = a.z * b.x - a.x * b.z;
        z = a.x * b.y - a.y * b.x;
    }

    // this := (AB x AC) / (|AB| |AC|) with AB = b - a, AC = c - a: its length is the sine
    // of the angle at a (1 on a right angle). Not finite when a coincides with b or c.
    void NormaleTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c);

    // -1 when the coordinate is below 0, else +1 (0, -0 and NaN give +1).
    double SigneX() const { return x < 0.0 ? -1.0 : 1.0; }
    double SigneY() const { return y < 0.0 ? -1.0 : 1.0; }
    double SigneZ() const { return z < 0.0 ? -1.0 : 1.0; }
};

// A point with its length, kept equal to the length of (x, y, z) by assignment.
class CDPointNorme {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double norme = 0.0;

    CDPointNorme() = default;
    CDPointNorme& operator=(const CDPoint& p) {
        x = p.x;
        y = p.y;
        z = p.z;
        norme = std::sqrt(x * x + y * y + z * z);
        return *this;
    }
};
