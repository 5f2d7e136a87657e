#include "ray_query/CRayTracingBoite.h"

#include <cmath>
#include <emmintrin.h>

#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

namespace {

// The slabs of the cube |x|, |y|, |z| <= 1 (Kay and Kajiya): on each axis the face the ray
// enters by and the face it leaves by. The arithmetic of Intervalle::Plan on the six faces in
// the order -z, +z, -y, +y, -x, +x with the products by zero left out (they change no value a
// hit reads), and on ties the same faces: the first one met in that order.
Intervalle Cube(const RayonLocal& r) {
    static const CDPoint kNormales[6] = {CDPoint(0, 0, -1), CDPoint(0, 0, 1),  CDPoint(0, -1, 0),
                                         CDPoint(0, 1, 0),  CDPoint(-1, 0, 0), CDPoint(1, 0, 0)};
    static const int32_t kSurfaces[3] = {12, 11, 10};
    const double o[3] = {r.o.z, r.o.y, r.o.x}, d[3] = {r.d.z, r.d.y, r.d.x};
    // Per axis the - and + faces' parameters, the two divisions side by side (a lane of a
    // direction component at zero is not read).
    alignas(16) double t[3][2];
    for (int k = 0; k < 3; ++k)
        _mm_store_pd(t[k],
                     _mm_div_pd(_mm_set_pd(-(o[k] - 1), -(-o[k] - 1)), _mm_set_pd(d[k], -d[k])));
    Intervalle iv;
    int entree = -1, sortie = -1;
    for (int k = 0; k < 3; ++k) {
        if (d[k] == 0.0) {
            if (-o[k] - 1 > 0.0 || o[k] - 1 > 0.0) iv.vide = true;
            continue;
        }
        // Selected by masks, without branches: which face narrows the interval depends on the ray.
        // positif: the ray enters by the - face.
        const __m128d tMoins = _mm_set_sd(t[k][0]), tPlus = _mm_set_sd(t[k][1]);
        const __m128d positif = _mm_cmpgt_sd(_mm_set_sd(d[k]), _mm_setzero_pd());
        const __m128d tE = Choisir(positif, tMoins, tPlus), tS = Choisir(positif, tPlus, tMoins);
        const __m128d tIn = _mm_set_sd(iv.tIn), tOut = _mm_set_sd(iv.tOut);
        const __m128d e = _mm_cmpgt_sd(tE, tIn), s = _mm_cmplt_sd(tS, tOut);
        iv.tIn = _mm_cvtsd_f64(Choisir(e, tE, tIn));
        iv.tOut = _mm_cvtsd_f64(Choisir(s, tS, tOut));
        const int p = _mm_movemask_pd(positif) & 1;  // 1: positive
        const int me = -(_mm_movemask_pd(e) & 1), ms = -(_mm_movemask_pd(s) & 1);
        entree ^= me & (entree ^ (2 * k + 1 - p));
        sortie ^= ms & (sortie ^ (2 * k + p));
    }
    if (iv.tIn > iv.tOut) iv.vide = true;
    if (entree >= 0) iv.in.n = kNormales[entree], iv.in.surface = kSurfaces[entree / 2];
    if (sortie >= 0) iv.out.n = kNormales[sortie], iv.out.surface = kSurfaces[sortie / 2];
    return iv;
}

}  // namespace

void CRayTracingBoite::IntersecterDemiTailles(const CMatrice& placement, double hx, double hy,
                                              double hz, double dz, const CDPoint& origine,
                                              const CDPoint& loin, int& nombre, CIntersection& h1,
                                              CIntersection& h2) {
    nombre = 0;
    if (!(hx > 0 && hy > 0 && hz > 0)) return;
    const CMatrice* inv = repere.Prendre(
        placement, [&] { return Affine(hx, 0, 0, 0, hy, 0, 0, 0, hz, 0, 0, dz); }, versLocal_);
    if (!inv) return;
    const RayonLocal r = Localiser(*inv, origine, loin, repere.direction);
    if (!r.valide) return;
    const Intervalle iv = Cube(r);
    ImpactLocal a, b;
    nombre = Ecrire(*inv, r, origine, iv.Hits(a, b), a, b, h1, h2);
}

void CRayTracingBoite::Intersecter(const FormePrimitive& c, const CMatrice& placement,
                                   const CDPoint& origine, const CDPoint& loin, int& nombre,
                                   CIntersection& h1, CIntersection& h2) {
    IntersecterDemiTailles(placement, c.dim1 / 2, c.dim2 / 2, c.dim3 / 2, 0, origine, loin, nombre,
                           h1, h2);
}

void CRayTracingBoite::IntersecterCavite(const FormePrimitive& c, const CMatrice& placement,
                                         const CDPoint& origine, const CDPoint& loin, int& nombre,
                                         CIntersection& h1, CIntersection& h2) {
    const double t = c.epaisseur;
    IntersecterDemiTailles(placement, c.dim1 / 2 - t, c.dim2 / 2 - t, c.dim3 / 2 - t, 0, origine,
                           loin, nombre, h1, h2);
}

void CRayTracingBoite::IntersecterPlan(const FormePrimitive& c, const CMatrice& placement,
                                       const CDPoint& origine, const CDPoint& loin, int& nombre,
                                       CIntersection& h1, CIntersection& h2) {
    const double t = c.epaisseur;
    IntersecterDemiTailles(placement, c.dim1 / 2, c.dim2 / 2, t / 2, t / 2, origine, loin, nombre,
                           h1, h2);
}

VOSTREL_ENTREE_COMPOSANT(CRayTracingBoite, Intersecter)
VOSTREL_ENTREE_COMPOSANT(CRayTracingBoite, IntersecterCavite)
VOSTREL_ENTREE_COMPOSANT(CRayTracingBoite, IntersecterPlan)

void CRayTracingBoite::IntersecterBoiteAlignee(const CDPoint& a, const CDPoint& b,
                                               const CDPoint& origine, const CDPoint& loin,
                                               int& nombre, CIntersection& h1, CIntersection& h2) {
    nombre = 0;
    const CMatrice p = Translation((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    IntersecterDemiTailles(p, std::fabs(b.x - a.x) / 2, std::fabs(b.y - a.y) / 2,
                           std::fabs(b.z - a.z) / 2, 0, origine, loin, nombre, h1, h2);
}
