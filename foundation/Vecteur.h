#pragma once
// Direction or displacement vector of three doubles.

#include <cmath>

#include "foundation/CDPoint.h"

class Vecteur {
public:
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    Vecteur() = default;
    Vecteur(double px, double py, double pz) : x(px), y(py), z(pz) {}
    explicit Vecteur(const CDPoint& p) : x(p.x), y(p.y), z(p.z) {}
    Vecteur(const Vecteur&) = default;
    Vecteur& operator=(const Vecteur&) = default;
    virtual ~Vecteur() = default;

    // Equal when every component differs by less than 1e-6.
    bool operator==(const Vecteur& b) const {
        return std::fabs(x - b.x) < 1e-6 && std::fabs(y - b.y) < 1e-6 && std::fabs(z - b.z) < 1e-6;
    }
    bool operator!=(const Vecteur& b) const { return !(*this == b); }

    Vecteur operator+(const Vecteur& b) const { return Vecteur(x + b.x, y + b.y, z + b.z); }
    Vecteur operator-(const Vecteur& b) const { return Vecteur(x - b.x, y - b.y, z - b.z); }
    Vecteur operator+(const CDPoint& p) const { return Vecteur(x + p.x, y + p.y, z + p.z); }
    Vecteur operator-(const CDPoint& p) const { return Vecteur(x - p.x, y - p.y, z - p.z); }
    Vecteur operator*(double s) const { return Vecteur(x * s, y * s, z * s); }
    // No test of s: a zero divisor gives non-finite components.
    Vecteur operator/(double s) const { return Vecteur(x / s, y / s, z / s); }

    double ProduitScalaire(const Vecteur& b) const { return x * b.x + y * b.y + z * b.z; }
    double Norme() const { return std::sqrt(x * x + y * y + z * z); }

    // this := a x b; this must be neither a nor b.
    void ProduitVectoriel(const Vecteur& a, const Vecteur& b) {
        x = a.y * b.z - a.z * b.y;
        y = a.z * b.x - a.x * b.z;
        z = a.x * b.y - a.y * b.x;
    }
    // this x b as a new vector.
    Vecteur ProduitVectoriel(const Vecteur& b) const {
        Vecteur r;
        r.ProduitVectoriel(*this, b);
        return r;
    }

    // Scales to unit length; a zero vector stays zero. The length it had.
    double Normaliser() {
        const double l = Norme();
        if (l > 0.0) {
            const double f = 1.0 / l;
            x *= f;
            y *= f;
            z *= f;
        }
        return l;
    }

    // Angle with b in radians, in [0, pi]; pi/2 when either vector is zero.
    double Angle(const Vecteur& b) const;

    // A unit direction from three draws of the 15-bit runtime generator (2r - 32767 each,
    // x then y then z), normalised. Not uniform over the sphere.
    void DirectionAleatoire();

    // Takes this from the frame whose z axis is the unit vector u into the frame u is
    // given in. Returns this.
    Vecteur& RotationUz(const Vecteur& u);

    // Unit normal of the triangle (a, b, c): (b - a) x (c - a) over its length; left as
    // computed (zero) when that length is 0.
    static Vecteur NormaleUnitaire(const Vecteur& a, const Vecteur& b, const Vecteur& c);
    static Vecteur NormaleUnitaire(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
        return NormaleUnitaire(Vecteur(a), Vecteur(b), Vecteur(c));
    }
};

// (AB x AC) / (|AB| |AC|) as a vector (see CDPoint::NormaleTriangle).
inline Vecteur NormaleTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    CDPoint n;
    n.NormaleTriangle(a, b, c);
    return Vecteur(n);
}
