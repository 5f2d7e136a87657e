#pragma once
// Single-precision point of meshes and display; the converter writes the same type.

#include <cmath>

class CFPoint {
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    CFPoint() = default;
    CFPoint(float px, float py, float pz) : x(px), y(py), z(pz) {}
    CFPoint(const CFPoint&) = default;
    CFPoint& operator=(const CFPoint&) = default;
    virtual ~CFPoint() = default;

    // Differences formed in single precision; equal when each is below 1e-6 in magnitude.
    bool operator==(const CFPoint& o) const {
        const float dx = x - o.x;
        const float dy = y - o.y;
        const float dz = z - o.z;
        return std::fabs(dx) < 1e-6 && std::fabs(dy) < 1e-6 && std::fabs(dz) < 1e-6;
    }
    bool operator!=(const CFPoint& o) const { return !(*this == o); }

    CFPoint operator+(const CFPoint& o) const { return CFPoint(x + o.x, y + o.y, z + o.z); }
    CFPoint operator-(const CFPoint& o) const { return CFPoint(x - o.x, y - o.y, z - o.z); }
    CFPoint operator*(float s) const { return CFPoint(x * s, y * s, z * s); }
    CFPoint operator/(float s) const { return CFPoint(x / s, y / s, z / s); }

    // this x b in single precision (right-handed).
    CFPoint ProduitVectoriel(const CFPoint& b) const {
        return CFPoint(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x);
    }

    // Sum of squares in single precision, root in double precision.
    float Norme() const {
        const float s = x * x + y * y + z * z;
        return static_cast<float>(std::sqrt(static_cast<double>(s)));
    }
};
