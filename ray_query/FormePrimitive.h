#pragma once
// The fields of a primitive that its intersector reads, as one small value: kind, dimensions,
// wall, and a prism's corners. The hierarchy keeps one per element beside its boxes, so that a
// ray query reads them there rather than in the component.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "foundation/CDPoint.h"
#include "model/CComposant.h"

// A cake's sweep in degrees in (0, 360] from its start and end angles.
inline double BalayageCake(double debut, double fin) {
    double s = fin - debut;
    if (!std::isfinite(s)) return 360.0;
    if (s <= 0) s += 360.0 * std::ceil((-s) / 360.0 + 1e-12);
    while (s <= 0) s += 360.0;
    while (s > 360.0) s -= 360.0;
    if (s >= 359.99999) s = 360.0;
    return s;
}

// The side planes n . p <= b of a prism's section (outward unit normals n, corners' axis
// coordinate dropped); plat: the triangle is flat and gives no hit.
struct PlansPrisme {
    CDPoint n[3];
    double b[3] = {0, 0, 0};
    bool plat = true;
};

struct FormePrimitive {
    int32_t type = 0;
    double dim1 = 0, dim2 = 0, dim3 = 0, dim4 = 0;
    double epaisseur = 0;
    // A cake's sweep (degrees) and the direction of its end edge: cos and sin of the sweep, taken
    // once for the intersector (1 and 0 for a full turn).
    double balayage = 360.0, cosBalayage = 1.0, sinBalayage = 0.0;
    // A truncated cone's wall measured along its radius, t / sin(atan2(H, big - small)) (t alone
    // for equal radii); NaN until taken (ParoiCone), which a ray query's record does once.
    double paroiCone = std::numeric_limits<double>::quiet_NaN();
    // A prism's corner counts as stored; the side planes of its outer and inner triangles, when
    // taken (plansPrets) for a series of queries (CRayTracingTriangle::Plans), read before its
    // corners.
    size_t nombreCoins = 0, nombreInterieur = 0;
    bool plansPrets = false;
    PlansPrisme plans[2];
    // A prism's outer and inner triangles (their first three corners).
    CDPoint coins[3], interieur[3];

    FormePrimitive() = default;
    explicit FormePrimitive(const CComposant& c)
        : type(c.type),
          dim1(c.dim1),
          dim2(c.dim2),
          dim3(c.dim3),
          dim4(c.dim4),
          epaisseur(c.epaisseur) {
        if (CComposant::EstPortionCylindre(c.type)) {
            balayage = BalayageCake(dim3, dim4);
            if (balayage < 360.0) {
                const double a = balayage * (3.14159265358979323846 / 180.0);
                cosBalayage = std::cos(a);
                sinBalayage = std::sin(a);
            }
        }
        if (!CComposant::EstPrisme(c.type)) return;
        nombreCoins = c.coinsPrisme.size();
        nombreInterieur = c.triangleInterieur.size();
        std::copy_n(c.coinsPrisme.begin(), std::min<size_t>(3, nombreCoins), coins);
        std::copy_n(c.triangleInterieur.begin(), std::min<size_t>(3, nombreInterieur), interieur);
    }
};

// The wall of a cone of radii a and b, height h and thickness t measured along its radius.
inline double ParoiCone(double a, double b, double h, double t) {
    const double big = std::max(a, b), small = std::min(a, b);
    return big > small ? t / std::sin(std::atan2(h, big - small)) : t;
}

// An intersector's entry point taking a component (placement, ray, count and two records): the
// same entry on the component's shape fields.
#define VOSTREL_ENTREE_COMPOSANT(classe, nom)                                                  \
    void classe::nom(const CComposant& c, const CMatrice& placement, const CDPoint& origine,   \
                     const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2) { \
        nom(FormePrimitive(c), placement, origine, loin, nombre, h1, h2);                      \
    }
