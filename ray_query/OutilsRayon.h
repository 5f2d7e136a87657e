#pragma once
// Shared steps of the shape intersectors (internal to the sector-analysis library).
//
// A shape is the image by M = placement x N of a unit form (cube, sphere, cylinder, cone). The
// ray is taken into the unit form's frame with M's inverse, without normalising the local
// direction: the local direction is the image of the unit world direction u, so the root
// parameter t of the local ray o + t d is the world distance in millimetres along u, on every
// shape and whatever the placement's scale.
//
// Convex forms are clipped (Kay and Kajiya): each bounding surface narrows the interval
// [tIn, tOut] of the line inside the form, so an edge or a corner is crossed once, never twice.
// A root up to 1e-6 mm behind the origin counts as met at the origin.

#include <cmath>
#include <emmintrin.h>
#include <limits>
#include <utility>

#include "foundation/CDPoint.h"
#include "foundation/CMatrice.h"
#include "foundation/Vecteur.h"
#include "ray_query/CIntersection.h"
#include "ray_query/RepereForme.h"

namespace rayon {

constexpr double kTolRacine = 1e-6;  // mm behind the origin still counted as at the origin
constexpr double kCordeMin = 1e-9;   // a shorter chord is a graze: no hit

// Affine matrix from a 3 x 3 block by rows and a translation.
inline CMatrice Affine(double a00, double a01, double a02, double a10, double a11, double a12,
                       double a20, double a21, double a22, double tx = 0, double ty = 0,
                       double tz = 0) {
    CMatrice m;
    m.m[0] = a00, m.m[1] = a01, m.m[2] = a02, m.m[3] = tx;
    m.m[4] = a10, m.m[5] = a11, m.m[6] = a12, m.m[7] = ty;
    m.m[8] = a20, m.m[9] = a21, m.m[10] = a22, m.m[11] = tz;
    return m;
}
inline CMatrice Echelle(double sx, double sy, double sz) {
    return Affine(sx, 0, 0, 0, sy, 0, 0, 0, sz);
}
inline CMatrice Translation(double tx, double ty, double tz) {
    return Affine(1, 0, 0, 0, 1, 0, 0, 0, 1, tx, ty, tz);
}
// Rotation by deg degrees about z.
inline CMatrice RotationZ(double deg) {
    const double a = deg * (3.14159265358979323846 / 180.0), c = std::cos(a), s = std::sin(a);
    return Affine(c, -s, 0, s, c, 0, 0, 0, 1);
}

inline CDPoint Lineaire(const CMatrice& m, const CDPoint& v) {
    return CDPoint(m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z,
                   m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z,
                   m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z);
}
// The transpose of m's block applied to v (normals go to the world through inv's transpose).
inline CDPoint LineaireTransposee(const CMatrice& m, const CDPoint& v) {
    return CDPoint(m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z,
                   m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
                   m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z);
}
inline double Scalaire(const CDPoint& a, const CDPoint& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline CDPoint Unitaire(const CDPoint& v) {
    const double l = v.Norme();
    return l > 0 ? CDPoint(v.x / l, v.y / l, v.z / l) : v;
}

// M = placement x n and its inverse; false when M is singular (no hit is then reported).
inline bool Repere(const CMatrice& placement, const CMatrice& n, CMatrice& m, CMatrice& inv) {
    m = placement * n;
    return inv.Inverser(m);
}

// The ray in a local frame: origin and the image of the unit world direction (see above).
struct RayonLocal {
    CDPoint o;
    CDPoint d;
    CDPoint u;  // unit world direction
    bool valide = false;
};

inline DirectionUnitaire Direction(const CDPoint& origine, const CDPoint& loin) {
    DirectionUnitaire d;
    d.u = Unitaire(loin.Difference(origine));
    // Its norm is 0 exactly when the sum of its squares is (the root is not taken twice).
    d.nulle = d.u.x * d.u.x + d.u.y * d.u.y + d.u.z * d.u.z == 0.0;
    return d;
}

// direction: the ray's Direction when already computed.
inline RayonLocal Localiser(const CMatrice& inv, const CDPoint& origine, const CDPoint& loin,
                            const DirectionUnitaire* direction = nullptr) {
    RayonLocal r;
    const DirectionUnitaire d = direction ? *direction : Direction(origine, loin);
    r.u = d.u;
    if (d.nulle) return r;
    r.o = inv.Transformer(origine);
    r.d = Lineaire(inv, r.u);
    r.valide = std::isfinite(r.o.x + r.o.y + r.o.z + r.d.x + r.d.y + r.d.z);
    return r;
}

// One crossing in the local frame.
struct ImpactLocal {
    double t = 0;  // world distance from the origin, mm
    CDPoint n;     // local outward normal (any length)
    int32_t surface = -1;
    int32_t cote = 0;
};

// The world record of a local crossing whose unit world normal is n: point on the ray, normal,
// side, surface, distance. Other fields stay as the caller set them.
inline void Enregistrer(const RayonLocal& r, const CDPoint& origine, const ImpactLocal& i,
                        const CDPoint& n, CIntersection& h) {
    h.point = CDPoint(origine.x + i.t * r.u.x, origine.y + i.t * r.u.y, origine.z + i.t * r.u.z);
    h.normale = Vecteur(n.x, n.y, n.z);
    h.cote = i.cote;
    h.surface = i.surface;
    h.distance = i.t;
}

// The same, the normal taken to the world through inv's transpose.
inline void VersMonde(const CMatrice& inv, const RayonLocal& r, const CDPoint& origine,
                      const ImpactLocal& i, CIntersection& h) {
    Enregistrer(r, origine, i, Unitaire(LineaireTransposee(inv, i.n)), h);
}

// Interval of the line inside a convex form, narrowed surface by surface.
struct Intervalle {
    double tIn = -std::numeric_limits<double>::infinity();
    double tOut = std::numeric_limits<double>::infinity();
    ImpactLocal in, out;
    bool vide = false;

    // The half-space a . p <= b, with a the outward normal of the bounding plane.
    void Plan(const RayonLocal& r, const CDPoint& a, double b, int32_t surface) {
        if (vide) return;
        const double s0 = Scalaire(a, r.o) - b, s1 = Scalaire(a, r.d);
        if (s1 == 0.0) {
            if (s0 > 0.0) vide = true;
            return;
        }
        const double t = -s0 / s1;
        if (s1 < 0.0) {
            if (t > tIn) {
                tIn = t;
                in.n = a;
                in.surface = surface;
            }
        } else if (t < tOut) {
            tOut = t;
            out.n = a;
            out.surface = surface;
        }
        if (tIn > tOut) vide = true;
    }

    // Keeps [lo, hi] of the line (the part of a quadric), with the normals at its ends.
    void Garder(double lo, double hi, const CDPoint& nLo, const CDPoint& nHi, int32_t surface) {
        if (vide) return;
        if (lo > tIn) {
            tIn = lo;
            in.n = nLo;
            in.surface = surface;
        }
        if (hi < tOut) {
            tOut = hi;
            out.n = nHi;
            out.surface = surface;
        }
        if (tIn > tOut) vide = true;
    }

    // The hits in the family's two-record form: 0, 1 (origin inside) or 2 (entry, then exit).
    int Hits(ImpactLocal& h1, ImpactLocal& h2) const {
        if (vide || !(tOut >= -kTolRacine) || !std::isfinite(tOut)) return 0;
        const double b = tOut > 0.0 ? tOut : 0.0;
        if (tIn >= -kTolRacine) {
            const double a = tIn > 0.0 ? tIn : 0.0;
            if (!(b - a > kCordeMin) || !std::isfinite(tIn)) return 0;
            h1 = in;
            h1.t = a;
            h1.cote = CIntersection::Entree;
            h2 = out;
            h2.t = b;
            h2.cote = CIntersection::Sortie;
            return 2;
        }
        if (tOut - tIn <= kCordeMin) return 0;
        h1 = out;
        h1.t = b;
        h1.cote = CIntersection::Sortie;
        return 1;
    }
};

// Roots of A t^2 + B t + C = 0 where the quadric's inside is {A t^2 + B t + C <= 0}: the parts of
// the line inside, as up to two intervals (infinite ends allowed). Answers their number.
inline int PartiesInterieures(double A, double B, double C, double echelle, double lo[2],
                              double hi[2]) {
    const double inf = std::numeric_limits<double>::infinity();
    if (std::fabs(A) <= 1e-12 * echelle) {
        if (B == 0.0) {
            if (C > 0.0) return 0;
            lo[0] = -inf, hi[0] = inf;
            return 1;
        }
        const double t = -C / B;
        if (B > 0.0) lo[0] = -inf, hi[0] = t;
        else lo[0] = t, hi[0] = inf;
        return 1;
    }
    const double D = B * B - 4 * A * C;
    if (A > 0.0) {
        if (!(D > 0.0)) return 0;
        const double s = std::sqrt(D);
        // Stable roots.
        const double q = -0.5 * (B + (B >= 0 ? s : -s));
        double t1 = q / A, t2 = q != 0.0 ? C / q : -t1;
        if (t1 > t2) std::swap(t1, t2);
        lo[0] = t1, hi[0] = t2;
        return 1;
    }
    if (!(D > 0.0)) {
        lo[0] = -inf, hi[0] = inf;
        return 1;
    }
    const double s = std::sqrt(D);
    const double q = -0.5 * (B + (B >= 0 ? s : -s));
    double t1 = q / A, t2 = q != 0.0 ? C / q : -t1;
    if (t1 > t2) std::swap(t1, t2);
    lo[0] = -inf, hi[0] = t1;
    lo[1] = t2, hi[1] = inf;
    return 2;
}

// a where the mask m is set, b elsewhere, per lane.
inline __m128d Choisir(__m128d m, __m128d a, __m128d b) {
    return _mm_or_pd(_mm_and_pd(m, a), _mm_andnot_pd(m, b));
}

// VersMonde of two crossings, their normals taken side by side in the two lanes of a register:
// the same operations in the same order on each, so the same bits.
inline void VersMondeDeux(const CMatrice& inv, const RayonLocal& r, const CDPoint& origine,
                          const ImpactLocal& a, const ImpactLocal& b, CIntersection& h1,
                          CIntersection& h2) {
    const double* m = inv.m;
    const __m128d x = _mm_set_pd(b.n.x, a.n.x), y = _mm_set_pd(b.n.y, a.n.y),
                  z = _mm_set_pd(b.n.z, a.n.z);
    auto ligne = [&](int i) {
        return _mm_add_pd(
            _mm_add_pd(_mm_mul_pd(_mm_set1_pd(m[i]), x), _mm_mul_pd(_mm_set1_pd(m[i + 4]), y)),
            _mm_mul_pd(_mm_set1_pd(m[i + 8]), z));
    };
    __m128d nx = ligne(0), ny = ligne(1), nz = ligne(2);
    const __m128d l = _mm_sqrt_pd(
        _mm_add_pd(_mm_add_pd(_mm_mul_pd(nx, nx), _mm_mul_pd(ny, ny)), _mm_mul_pd(nz, nz)));
    // Unitaire: divided where the length is positive, kept as it is elsewhere.
    const __m128d positif = _mm_cmpgt_pd(l, _mm_setzero_pd());
    auto unitaire = [&](__m128d v) { return Choisir(positif, _mm_div_pd(v, l), v); };
    nx = unitaire(nx), ny = unitaire(ny), nz = unitaire(nz);
    alignas(16) double ux[2], uy[2], uz[2];
    _mm_store_pd(ux, nx), _mm_store_pd(uy, ny), _mm_store_pd(uz, nz);
    Enregistrer(r, origine, a, CDPoint(ux[0], uy[0], uz[0]), h1);
    Enregistrer(r, origine, b, CDPoint(ux[1], uy[1], uz[1]), h2);
}

// World records of the two-record form, nearer first; answers the count.
inline int Ecrire(const CMatrice& inv, const RayonLocal& r, const CDPoint& origine, int n,
                  const ImpactLocal& a, const ImpactLocal& b, CIntersection& h1,
                  CIntersection& h2) {
    if (n >= 2) VersMondeDeux(inv, r, origine, a, b, h1, h2);
    else if (n == 1) VersMonde(inv, r, origine, a, h1);
    return n;
}

}  // namespace rayon
