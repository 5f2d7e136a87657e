/*
 * Intersects a ray with a solid cylinder, or with the cavity of a hollow one, by mapping the ray
 * into the frame of a unit cylinder. IntersecterAxe does the work: the two end planes narrow the
 * ray to an interval, the lateral quadratic narrows it further, and what remains is written as up
 * to two hits. The named entries supply just the axis and the radius.
 */
#include "ray_query/CRayTracingCylindre.h"

#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

// The unit cylinder is the same at both ends, so the sign of the target axis does not matter.
CMatrice CRayTracingCylindre::RotationAxe(int axe) {
    if (axe == 0) return Affine(0, -1, 0, 1, 0, 0, 0, 0, 1);  // local Y onto -X
    if (axe == 2) return Affine(1, 0, 0, 0, 0, -1, 0, 1, 0);  // local Y onto +Z
    return CMatrice();
}

void CRayTracingCylindre::IntersecterAxe(int axe, double rayon, double hauteur,
                                         const CMatrice& placement, const CDPoint& origine,
                                         const CDPoint& loin, int& nombre, CIntersection& h1,
                                         CIntersection& h2) {
    nombre = 0;
    // A wall as thick as the radius gives a cavity radius of 0 and thus no hit.
    if (!(rayon > 0 && hauteur > 0)) return;
    const CMatrice* inv = repere.Prendre(
        placement, [&] { return RotationAxe(axe) * Echelle(rayon, hauteur / 2, rayon); },
        versLocal_);
    if (!inv) return;
    const RayonLocal r = Localiser(*inv, origine, loin, repere.direction);
    if (!r.valide) return;
    Intervalle iv;
    iv.Plan(r, CDPoint(0, 1, 0), 1, 21);
    iv.Plan(r, CDPoint(0, -1, 0), 1, 21);
    if (iv.vide) return;
    // A is never negative, so the inside is a single interval at most. From (0.6, 0, -2) along +z:
    // A = 1, B = -4, C = 3.36, giving t = 1.2 and 2.8, with the entry normal (0.6, 0, -0.8).
    const double A = r.d.x * r.d.x + r.d.z * r.d.z, B = 2 * (r.o.x * r.d.x + r.o.z * r.d.z),
                 C = r.o.x * r.o.x + r.o.z * r.o.z - 1;
    double lo[2], hi[2];
    if (PartiesInterieures(A, B, C, Scalaire(r.d, r.d), lo, hi) != 1) return;
    auto normale = [&](double t) { return CDPoint(r.o.x + t * r.d.x, 0, r.o.z + t * r.d.z); };
    iv.Garder(lo[0], hi[0], normale(lo[0]), normale(hi[0]), 20);
    ImpactLocal a, b;
    nombre = Ecrire(*inv, r, origine, iv.Hits(a, b), a, b, h1, h2);
}

// The rayon argument is pasted as text, so it can be an expression that uses the parameter c.
#define CYLINDRE_ENTREE(nom, axe, rayon)                                                    \
    void CRayTracingCylindre::nom(const CComposant& c, const CMatrice& placement,           \
                                  const CDPoint& origine, const CDPoint& loin, int& nombre, \
                                  CIntersection& h1, CIntersection& h2) {                   \
        IntersecterAxe(axe, rayon, c.dim2, placement, origine, loin, nombre, h1, h2);       \
    }
CYLINDRE_ENTREE(IntersecterX, 0, c.dim1)
CYLINDRE_ENTREE(IntersecterY, 1, c.dim1)
CYLINDRE_ENTREE(IntersecterZ, 2, c.dim1)
CYLINDRE_ENTREE(IntersecterCaviteX, 0, c.dim1 - c.epaisseur)
CYLINDRE_ENTREE(IntersecterCaviteY, 1, c.dim1 - c.epaisseur)
CYLINDRE_ENTREE(IntersecterCaviteZ, 2, c.dim1 - c.epaisseur)
#undef CYLINDRE_ENTREE
