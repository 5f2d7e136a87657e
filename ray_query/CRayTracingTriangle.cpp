/*
 * Clips a ray against a triangular prism in the prism's own frame, between two end planes and
 * three side planes. The entry points for each axis, body or cavity, pass their corners and length
 * to one routine, which takes the inverse placement from the frame source, narrows an interval
 * plane by plane and hands the remaining ends to Ecrire. The side planes are built by Plans, or
 * received ready from the caller.
 */
#include "ray_query/CRayTracingTriangle.h"

#include <algorithm>

#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

void CRayTracingTriangle::IntersecterPrisme(int axe, const std::vector<CDPoint>& coins,
                                            double longueur, const CMatrice& placement,
                                            const CDPoint& origine, const CDPoint& loin,
                                            int& nombre, CIntersection& h1, CIntersection& h2) {
    IntersecterPrisme(axe, coins.data(), coins.size(), longueur, placement, origine, loin, nombre,
                      h1, h2);
}

// Each side's normal is the edge crossed with the axis, turned away from the third corner. Along Z
// with corners (0,0), (4,0), (0,3), the first edge gives the normal (0,-1,0) and the offset 0.
PlansPrisme CRayTracingTriangle::Plans(int axe, const CDPoint* coins) {
    PlansPrisme p;
    double va[3] = {0, 0, 0};
    va[axe] = 1;
    const CDPoint a(va[0], va[1], va[2]);
    // Corners in the section plane (their axis coordinate dropped).
    CDPoint c[3];
    for (int i = 0; i < 3; ++i) {
        double v[3] = {coins[i].x, coins[i].y, coins[i].z};
        v[axe] = 0;
        c[i] = CDPoint(v[0], v[1], v[2]);
    }
    for (int i = 0; i < 3; ++i) {
        const CDPoint& q = c[(i + 1) % 3];
        const CDPoint& k = c[(i + 2) % 3];
        CDPoint n;
        n.ProduitVectoriel(q.Difference(c[i]), a);
        const double cote = Scalaire(n, k.Difference(c[i]));
        if (cote == 0.0 || n.Norme() == 0.0) return p;  // flat triangle
        // The third corner has to lie on the negative side, so corners listed in either turning
        // order give outward normals.
        if (cote > 0) n = CDPoint(-n.x, -n.y, -n.z);
        p.n[i] = Unitaire(n);
        p.b[i] = Scalaire(p.n[i], c[i]);
    }
    // Cleared last, so a degenerate section returns with plat as it was constructed and
    // IntersecterPrisme stops on it.
    p.plat = false;
    return p;
}

void CRayTracingTriangle::IntersecterPrisme(int axe, const CDPoint* coins, size_t nombreCoins,
                                            double longueur, const CMatrice& placement,
                                            const CDPoint& origine, const CDPoint& loin,
                                            int& nombre, CIntersection& h1, CIntersection& h2,
                                            const PlansPrisme* plans) {
    nombre = 0;
    // Written as a negation so that a NaN length is rejected along with zero and negative ones.
    if (nombreCoins < 3 || !(longueur > 0)) return;
    const CMatrice* inv = repere.PrendreInverse(placement, versLocal_);
    if (!inv) return;
    const RayonLocal r = Localiser(*inv, origine, loin, repere.direction);
    if (!r.valide) return;
    const PlansPrisme calcules = plans ? PlansPrisme() : Plans(axe, coins);
    const PlansPrisme& p = plans ? *plans : calcules;
    if (p.plat) return;
    double va[3] = {0, 0, 0};
    va[axe] = 1;
    const CDPoint a(va[0], va[1], va[2]);
    Intervalle iv;
    // The two end planes keep the axis coordinate between 0 and the length.
    iv.Plan(r, CDPoint(-a.x, -a.y, -a.z), 0, -1);
    iv.Plan(r, a, longueur, -1);
    for (int i = 0; i < 3; ++i) iv.Plan(r, p.n[i], p.b[i], -1);
    ImpactLocal h[2];
    nombre = Ecrire(*inv, r, origine, iv.Hits(h[0], h[1]), h[0], h[1], h1, h2);
}

#define PRISME_ENTREE(nom, axe, coins)                                                      \
    void CRayTracingTriangle::nom(const CComposant& c, const CMatrice& placement,           \
                                  const CDPoint& origine, const CDPoint& loin, int& nombre, \
                                  CIntersection& h1, CIntersection& h2) {                   \
        IntersecterPrisme(axe, c.coins, c.dim1, placement, origine, loin, nombre, h1, h2);  \
    }
PRISME_ENTREE(IntersecterX, 0, coinsPrisme)
PRISME_ENTREE(IntersecterY, 1, coinsPrisme)
PRISME_ENTREE(IntersecterZ, 2, coinsPrisme)
PRISME_ENTREE(IntersecterCaviteX, 0, triangleInterieur)
PRISME_ENTREE(IntersecterCaviteY, 1, triangleInterieur)
PRISME_ENTREE(IntersecterCaviteZ, 2, triangleInterieur)
#undef PRISME_ENTREE
