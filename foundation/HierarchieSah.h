#pragma once
// Construction of a flattened bounding-volume hierarchy by the surface-area heuristic over box
// centres (12 buckets per axis): a node's first child follows it, the second is at `second`;
// a node becomes a leaf when it holds few items, is deep, or no split is cheaper than keeping it.
// Shared by the hierarchies over the elements of a model and over the triangles of a mesh.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/CDPoint.h"

struct CNoeudHierarchie {
    CDPoint min, max;
    int32_t premier = 0;  // leaf: first entry of the item order
    int32_t nombre = 0;   // leaf: entries; 0 for an inner node
    int32_t second = 0;   // inner node: index of the second child
};

namespace hierarchie_sah {

constexpr int kSeaux = 12;

inline double Aire(const CDPoint& a, const CDPoint& b) {
    const double x = b.x - a.x, y = b.y - a.y, z = b.z - a.z;
    return 2.0 * (x * y + y * z + z * x);
}

inline void Unir(CDPoint& min, CDPoint& max, const CDPoint& a, const CDPoint& b) {
    min = CDPoint(std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z));
    max = CDPoint(std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z));
}

inline double Axe(const CDPoint& p, int a) { return a == 0 ? p.x : a == 1 ? p.y : p.z; }

// Splits ordre[debut, fin) (item numbers, reordered in place); boite(k) answers item k's box as
// an object with min and max.
template <class FonctionBoite>
int32_t Diviser(std::vector<int32_t>& ordre, const FonctionBoite& boite, int32_t debut, int32_t fin,
                int profondeur, int32_t feuilleMax, int profondeurMax,
                std::vector<CNoeudHierarchie>& noeuds) {
    const int32_t index = static_cast<int32_t>(noeuds.size());
    noeuds.emplace_back();
    CDPoint lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    CDPoint clo = lo, chi = hi;
    for (int32_t i = debut; i < fin; ++i) {
        const auto& b = boite(ordre[static_cast<size_t>(i)]);
        Unir(lo, hi, b.min, b.max);
        const CDPoint m((b.min.x + b.max.x) / 2, (b.min.y + b.max.y) / 2, (b.min.z + b.max.z) / 2);
        Unir(clo, chi, m, m);
    }
    noeuds[static_cast<size_t>(index)].min = lo;
    noeuds[static_cast<size_t>(index)].max = hi;
    const int32_t n = fin - debut;
    auto feuille = [&] {
        noeuds[static_cast<size_t>(index)].premier = debut;
        noeuds[static_cast<size_t>(index)].nombre = n;
        return index;
    };
    if (n <= feuilleMax || profondeur >= profondeurMax) return feuille();

    double meilleurCout = static_cast<double>(n) * Aire(lo, hi);
    int meilleurAxe = -1, meilleurSeau = 0;
    for (int a = 0; a < 3; ++a) {
        const double c0 = Axe(clo, a), c1 = Axe(chi, a);
        if (!(c1 > c0)) continue;
        CDPoint smin[kSeaux], smax[kSeaux];
        int32_t compte[kSeaux] = {};
        for (int s = 0; s < kSeaux; ++s)
            smin[s] = CDPoint(1e300, 1e300, 1e300), smax[s] = CDPoint(-1e300, -1e300, -1e300);
        for (int32_t i = debut; i < fin; ++i) {
            const auto& b = boite(ordre[static_cast<size_t>(i)]);
            const double m = (Axe(b.min, a) + Axe(b.max, a)) / 2;
            const int s = std::min(kSeaux - 1, static_cast<int>(kSeaux * (m - c0) / (c1 - c0)));
            ++compte[s];
            Unir(smin[s], smax[s], b.min, b.max);
        }
        // Areas of the bucket prefixes from the right, then a sweep from the left.
        double aireDroite[kSeaux];
        int32_t nDroite[kSeaux];
        CDPoint dmin(1e300, 1e300, 1e300), dmax(-1e300, -1e300, -1e300);
        int32_t nd = 0;
        for (int s = kSeaux - 1; s > 0; --s) {
            if (compte[s] > 0) Unir(dmin, dmax, smin[s], smax[s]);
            nd += compte[s];
            nDroite[s] = nd;
            aireDroite[s] = nd > 0 ? Aire(dmin, dmax) : 0.0;
        }
        CDPoint gmin(1e300, 1e300, 1e300), gmax(-1e300, -1e300, -1e300);
        int32_t ng = 0;
        for (int s = 0; s < kSeaux - 1; ++s) {
            if (compte[s] > 0) Unir(gmin, gmax, smin[s], smax[s]);
            ng += compte[s];
            if (ng == 0 || nDroite[s + 1] == 0) continue;
            const double cout =
                0.125 * Aire(lo, hi) + ng * Aire(gmin, gmax) + nDroite[s + 1] * aireDroite[s + 1];
            if (cout < meilleurCout) {
                meilleurCout = cout;
                meilleurAxe = a;
                meilleurSeau = s;
            }
        }
    }
    if (meilleurAxe < 0) return feuille();
    const double c0 = Axe(clo, meilleurAxe), c1 = Axe(chi, meilleurAxe);
    auto* milieu = std::partition(ordre.data() + debut, ordre.data() + fin, [&](int32_t e) {
        const auto& b = boite(e);
        const double m = (Axe(b.min, meilleurAxe) + Axe(b.max, meilleurAxe)) / 2;
        return std::min(kSeaux - 1, static_cast<int>(kSeaux * (m - c0) / (c1 - c0))) <=
               meilleurSeau;
    });
    const int32_t coupe = static_cast<int32_t>(milieu - ordre.data());
    if (coupe == debut || coupe == fin) return feuille();
    Diviser(ordre, boite, debut, coupe, profondeur + 1, feuilleMax, profondeurMax, noeuds);
    const int32_t second =
        Diviser(ordre, boite, coupe, fin, profondeur + 1, feuilleMax, profondeurMax, noeuds);
    noeuds[static_cast<size_t>(index)].second = second;
    return index;
}

}  // namespace hierarchie_sah

// The hierarchy over ordre's items (reordered in place so that each leaf's items are
// contiguous); boite(k) answers item k's box (members min and max).
template <class FonctionBoite>
void ConstruireHierarchieSah(std::vector<int32_t>& ordre, const FonctionBoite& boite,
                             int32_t feuilleMax, int profondeurMax,
                             std::vector<CNoeudHierarchie>& noeuds) {
    noeuds.clear();
    if (ordre.empty()) return;
    noeuds.reserve(2 * ordre.size());
    hierarchie_sah::Diviser(ordre, boite, 0, static_cast<int32_t>(ordre.size()), 0, feuilleMax,
                            profondeurMax, noeuds);
}
