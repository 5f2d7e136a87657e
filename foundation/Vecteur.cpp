/*
 * Holds the longer vector operations: angle, change of frame, triangle normal and random
 * direction.
 */
#include "foundation/Vecteur.h"

#include "platform/Aleatoire.h"

double Vecteur::Angle(const Vecteur& b) const {
    const double g = (x * x + y * y + z * z) * (b.x * b.x + b.y * b.y + b.z * b.z);
    double c = 0.0;
    if (g > 0.0) {
        c = ProduitScalaire(b) / std::sqrt(g);
        // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
        if (c > 1.0) c = 1.0;
        if (c < -1.0) c = -1.0;
    }
    return std::acos(c);
}

Vecteur& Vecteur::RotationUz(const Vecteur& u) {
    const double u1 = u.x, u2 = u.y, u3 = u.z;
    const double up2 = u1 * u1 + u2 * u2;
    if (up2 > 0.0) {
        const double up = std::sqrt(up2);
        // Copies are needed because x and y are overwritten before z is computed. The local z axis
        // lands on u: (0, 0, 1) with u = (1, 0, 0) gives (1, 0, 0).
        const double px = x, py = y, pz = z;
        x = (u1 * u3 * px - u2 * py) / up + u1 * pz;
        y = (u2 * u3 * px + u1 * py) / up + u2 * pz;
        z = -up * px + u3 * pz;
    } else if (u3 < 0.0) {
        // For u along -Z, up is 0 and cannot divide; a half turn about Y serves instead.
        x = -x;
        z = -z;
    }
    return *this;
}

Vecteur Vecteur::NormaleUnitaire(const Vecteur& a, const Vecteur& b, const Vecteur& c) {
    Vecteur n;
    n.ProduitVectoriel(b - a, c - a);
    n.Normaliser();
    return n;
}

void Vecteur::DirectionAleatoire() {
    x = 2.0 * CrtRand() - 32767.0;
    y = 2.0 * CrtRand() - 32767.0;
    z = 2.0 * CrtRand() - 32767.0;
    const double l = Norme();
    if (l > 0.0) *this = *this / l;
}
