#pragma once
// 4x4 homogeneous matrix of doubles, stored row by row: entry (r, c) at m[4r + c].
// Points are column vectors, p' = M (x, y, z, 1); the translation is the fourth column
// (m[3], m[7], m[11]) and the last row of every built matrix is (0, 0, 0, 1). A·B applied
// to a point applies B first. Angles are in degrees.

#include <cstdio>
#include <string>

#include "foundation/CDPoint.h"
#include "foundation/CFPoint.h"
#include "foundation/CTransformation.h"
#include "foundation/Vecteur.h"

class CMatrice {
public:
    double m[16];

    // Identity.
    CMatrice();
    CMatrice(const CMatrice&) = default;
    CMatrice& operator=(const CMatrice&) = default;
    virtual ~CMatrice() = default;
    // The matrix of one record. Entries of the first three rows below 1e-6 in magnitude
    // become exactly 0 for rotations, reflections, point symmetries and scalings (never
    // for translations). A record of an unknown kind gives the identity.
    explicit CMatrice(const CTransformation& t);

    void Copier(const CMatrice& o) { *this = o; }
    double& operator()(int r, int c) { return m[4 * r + c]; }
    double operator()(int r, int c) const { return m[4 * r + c]; }

    static CMatrice CreerRotation(double angle, const CDPoint& axe);
    void Identite();
    // The rotation by angle (degrees) about the axis through the origin; entries snapped.
    void Rotation(double angle, const CDPoint& axe);
    // All 16 entries equal, exactly.
    bool operator==(const CMatrice& o) const;
    bool operator!=(const CMatrice& o) const { return !(*this == o); }

    CMatrice operator*(const CMatrice& b) const;
    // this := this · M(t).
    void Composer(const CTransformation& t);
    // this := M(t)ᵀ · this: the twin of Composer for a matrix held transposed.
    void ComposerTransposee(const CTransformation& t);
    CMatrice Transposee() const;
    // this · diag(sx, sy, sz, 1).
    CMatrice Echelle(double sx, double sy, double sz) const;

    // M (x, y, z, 1) without division by the fourth coordinate.
    CDPoint Transformer(const CDPoint& p) const { return Transformer(p.x, p.y, p.z); }
    CDPoint Transformer(const CFPoint& p) const {
        return Transformer(static_cast<double>(p.x), static_cast<double>(p.y),
                           static_cast<double>(p.z));
    }
    CDPoint Transformer(double x, double y, double z) const {
        return CDPoint(m[0] * x + m[1] * y + m[2] * z + m[3], m[4] * x + m[5] * y + m[6] * z + m[7],
                       m[8] * x + m[9] * y + m[10] * z + m[11]);
    }
    // The vector taken as a point: the translation applies.
    Vecteur operator*(const Vecteur& v) const {
        const CDPoint p = Transformer(v.x, v.y, v.z);
        return Vecteur(p.x, p.y, p.z);
    }

    // Inverse of an affine matrix (last row (0, 0, 0, w)) by cofactors; a singular block or
    // w = 0 gives non-finite entries, and Inverser then answers false.
    CMatrice Inverse() const;
    bool Inverser(const CMatrice& a);
    // Inverse by Gauss-Jordan elimination, first pivot of magnitude at least 1e-10; stops
    // at a column without pivot and returns what it has.
    CMatrice InverseGauss() const;
    // Inverse of a rotation plus translation: block Rᵀ, translation -Rᵀ t.
    CMatrice InverseRigide() const;
    bool InverserRigide(const CMatrice& a);
    // Angle (degrees) and axis of the rotation held in the upper-left block; the identity
    // gives 0 and (0, 0, 0).
    void GetAxeAngle(double& angle, CDPoint& axe) const;

    // Developer dumps: a message box, and lines "%.5f\t" per entry on an open stream.
    void AfficherMessage(const std::string& titre) const;
    void Ecrire(std::FILE* f, const std::string& titre) const;
};
