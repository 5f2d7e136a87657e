/*
 * Cuts a polygon into triangles by walking around a shrinking list of corner indices and removing
 * one ear at a time. The signed area sets the direction of the list, so the ear test can assume
 * counter-clockwise corners. The contour itself is never changed, and results are appended to what
 * the caller's vector already holds.
 */
#include "exchange/sysbas/Triangulation.h"

double AireSignee(const std::vector<CDPoint>& contour) {
    const size_t n = contour.size();
    double a = 0.0;
    // q trails p and starts at the last point, which closes the contour. For an empty contour the
    // loop does not run and the area is 0.
    for (size_t p = 0, q = n - 1; p < n; q = p++)
        a += contour[q].x * contour[p].y - contour[p].x * contour[q].y;
    return 0.5 * a;
}

bool EstOreille(const std::vector<CDPoint>& contour, int u, int v, int w, int n,
                const std::vector<int>& V) {
    const CDPoint& a = contour[static_cast<size_t>(V[static_cast<size_t>(u)])];
    const CDPoint& b = contour[static_cast<size_t>(V[static_cast<size_t>(v)])];
    const CDPoint& c = contour[static_cast<size_t>(V[static_cast<size_t>(w)])];
    // The cross product is twice the triangle's area; reflex and flat corners are rejected here.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < 1e-10) return false;
    for (int p = 0; p < n; ++p) {
        if (p == u || p == v || p == w) continue;
        const CDPoint& q = contour[static_cast<size_t>(V[static_cast<size_t>(p)])];
        if ((c.x - b.x) * (q.y - b.y) - (c.y - b.y) * (q.x - b.x) >= 0 &&
            (a.x - c.x) * (q.y - c.y) - (a.y - c.y) * (q.x - c.x) >= 0 &&
            (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x) >= 0)
            return false;
    }
    return true;
}

bool TriangulerIndices(const std::vector<CDPoint>& contour, std::vector<int>& indices) {
    const int n = static_cast<int>(contour.size());
    if (n < 3) return false;
    // V runs counter-clockwise.
    std::vector<int> V(static_cast<size_t>(n));
    const bool direct = AireSignee(contour) > 0;
    for (int i = 0; i < n; ++i) V[static_cast<size_t>(i)] = direct ? i : n - 1 - i;
    int nv = n;
    // Allows two rounds without an ear before giving up; each cut renews the allowance for the
    // shorter list.
    int compteur = 2 * nv;
    int v = nv - 1;
    while (nv > 2) {
        if (compteur-- <= 0) return false;
        // After a cut, v already designates the corner that followed the removed one, so the
        // search goes on from there.
        int u = v;
        if (u >= nv) u = 0;
        v = u + 1;
        if (v >= nv) v = 0;
        int w = v + 1;
        if (w >= nv) w = 0;
        if (EstOreille(contour, u, v, w, nv, V)) {
            indices.push_back(V[static_cast<size_t>(u)]);
            indices.push_back(V[static_cast<size_t>(v)]);
            indices.push_back(V[static_cast<size_t>(w)]);
            V.erase(V.begin() + v);
            --nv;
            compteur = 2 * nv;
        }
    }
    return true;
}

bool TriangulerPolygone(const std::vector<CDPoint>& contour, std::vector<CDPoint>& triangles) {
    std::vector<int> indices;
    const bool fait = TriangulerIndices(contour, indices);
    for (int i : indices) triangles.push_back(contour[static_cast<size_t>(i)]);
    return fait;
}
