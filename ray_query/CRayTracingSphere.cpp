/*
 * Intersects a ray with a sphere or with the concentric cavity of a hollow one. Both public forms
 * choose a radius and a surface code and hand over to IntersecterRayon, which solves the quadratic
 * in the frame where the sphere has radius 1.
 */
#include "ray_query/CRayTracingSphere.h"

#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

void CRayTracingSphere::IntersecterRayon(double rayon, int32_t surface, const CMatrice& placement,
                                         const CDPoint& origine, const CDPoint& loin, int& nombre,
                                         CIntersection& h1, CIntersection& h2) {
    nombre = 0;
    // A cavity whose wall reaches the centre has radius 0 or less and ends here with nombre at 0.
    if (!(rayon > 0)) return;
    const CMatrice* inv = repere.Prendre(
        placement, [&] { return Echelle(rayon, rayon, rayon); }, versLocal_);
    if (!inv) return;
    const RayonLocal r = Localiser(*inv, origine, loin, repere.direction);
    if (!r.valide) return;
    // From (0.8, 0, -3) along +z in the unit frame, A = 1, B = -6 and C = 8.64 give t = 2.4 and
    // 3.6: a chord of 1.2, or 12 mm for a radius of 10 mm.
    const double A = Scalaire(r.d, r.d), B = 2 * Scalaire(r.o, r.d), C = Scalaire(r.o, r.o) - 1;
    double lo[2], hi[2];
    if (PartiesInterieures(A, B, C, A, lo, hi) != 1) return;
    auto point = [&](double t) {
        return CDPoint(r.o.x + t * r.d.x, r.o.y + t * r.d.y, r.o.z + t * r.d.z);
    };
    Intervalle iv;
    // No plane bounds the ray first, so the quadratic's roots set both ends. On a unit sphere
    // centred at the origin the point is its own outward normal.
    iv.Garder(lo[0], hi[0], point(lo[0]), point(hi[0]), surface);
    ImpactLocal a, b;
    nombre = Ecrire(*inv, r, origine, iv.Hits(a, b), a, b, h1, h2);
}

void CRayTracingSphere::Intersecter(const FormePrimitive& c, const CMatrice& placement,
                                    const CDPoint& origine, const CDPoint& loin, int& nombre,
                                    CIntersection& h1, CIntersection& h2) {
    IntersecterRayon(c.dim1, 0, placement, origine, loin, nombre, h1, h2);
}

void CRayTracingSphere::IntersecterCavite(const FormePrimitive& c, const CMatrice& placement,
                                          const CDPoint& origine, const CDPoint& loin, int& nombre,
                                          CIntersection& h1, CIntersection& h2) {
    IntersecterRayon(c.dim1 - c.epaisseur, 1, placement, origine, loin, nombre, h1, h2);
}

VOSTREL_ENTREE_COMPOSANT(CRayTracingSphere, Intersecter)
VOSTREL_ENTREE_COMPOSANT(CRayTracingSphere, IntersecterCavite)
