// Navigation grid: the next-boundary search (3D DDA walk over the cells, triangle and exact
// tests once per search, parity of the leaving element's crossings).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include "mc_runs/navigation/CGrid.h"
#include "model/CComposant.h"

namespace {

CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
CDPoint Croix(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Composante(const CDPoint& p, int k) { return k == 0 ? p.x : (k == 1 ? p.y : p.z); }

int Indice(double v, int n) {
    if (!(v > 0.0)) return 0;
    if (v >= double(n - 1)) return n - 1;
    return int(v);
}

// The cell of offset x along an axis of n cells over the extent e: Indice(x n / e). The product
// w = x (n / e), with n / e the node's, differs from that quotient by less than 5e-16 w (two
// roundings on each side), so it gives the same cell unless it lies within 1e-15 w of a cell
// wall; there the quotient decides. Non-positive, infinite and NaN products give what the
// quotient gives. A product within (0, n - 1) takes the short way: below 1 the remainder w
// exceeds the margin, so that the test of i >= 1 is not needed.
inline int IndiceCellule(double x, int n, double e, double echelle) {
    const double w = x * echelle;
    if (w > 0.0 && w < double(n - 1)) {
        const int i = int(w);
        const double reste = w - i, marge = 1e-15 * w;
        if (reste > marge && 1.0 - reste > marge) return i;
    }
    if (!(w > 0.0) || n <= 1) return 0;
    const double marge = 1e-15 * w;
    if (w >= double(n - 1) + marge * 2) return n - 1;
    const int i = int(w);
    const double reste = w - i;  // exact
    if ((i >= 1 && reste <= marge) || 1.0 - reste <= marge) return Indice(x * n / e, n);
    return i;
}

// IndiceCellule of a node's axis, with the axis's extent, scale and last index as the node keeps
// them (CNoeudGrille::etendue, echelle, derniere).
inline int IndiceCelluleAxe(double x, int n, double e, double echelle, double derniere) {
    const double w = x * echelle;
    if (w > 0.0 && w < derniere) {
        const int i = int(w);
        const double reste = w - i, marge = 1e-15 * w;
        if (reste > marge && 1.0 - reste > marge) return i;
    }
    return IndiceCellule(x, n, e, echelle);
}

// Slab interval of the ray o + t d with the box; false when it misses. Inlined into the walk's
// set-up, whose arrays then stay in registers.
inline __attribute__((always_inline)) bool Tranches(const CDPoint& mn, const CDPoint& mx,
                                                    const CDPoint& o, const CDPoint& d, double& t0,
                                                    double& t1, double proche[3], double loin[3]) {
    t0 = -std::numeric_limits<double>::infinity();
    t1 = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 3; ++k) {
        double dk = Composante(d, k);
        if (dk == 0.0) dk = 1e-15;
        const double inv = 1.0 / dk;
        const double a = (Composante(mn, k) - Composante(o, k)) * inv;
        const double b = (Composante(mx, k) - Composante(o, k)) * inv;
        // Selected, not branched on: the direction's signs are random.
        const bool negatif = inv < 0;
        proche[k] = negatif ? b : a;
        loin[k] = negatif ? a : b;
        t0 = std::max(t0, proche[k]);
        t1 = std::min(t1, loin[k]);
    }
    return t0 <= t1;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Primitive tests

namespace {

// The triangle test's end, from u0 (u before its clamp), v and the distance x: the other three
// bounds in one test (which of them fails varies from one triangle to the next, so that a branch
// on each would often be mispredicted), the hit, its side and whether it lies outside the closed
// triangle (bord).
inline __attribute__((always_inline)) bool Conclure(const CTriangleGrille& tri, const CDPoint& d,
                                                    double u0, double v, double x, double& t,
                                                    int32_t& cote, bool& bord) {
    const double u = std::max(u0, 0.0);
    const bool dedans = !(v < -1e-6) & !(u + v > 1.000001) & (x > -1e-6);
    if (!dedans) return false;
    t = std::max(x, 0.0);
    cote = Scalaire(tri.normale, d) > 0 ? CIntersection::Sortie : CIntersection::Entree;
    bord = (u0 < 0.0) | (v < 0.0) | (u + v > 1.0);
    return true;
}

// The triangle test, inlined into the walk.
inline __attribute__((always_inline)) bool Intersecter(const CTriangleGrille& tri, const CDPoint& o,
                                                       const CDPoint& d, double& t, int32_t& cote,
                                                       bool& bord) {
    const CDPoint e1 = Moins(tri.b, tri.a), e2 = Moins(tri.c, tri.a);
    const CDPoint p = Croix(d, e2);
    const double det = Scalaire(e1, p);
    if (det == 0.0) return false;
    const double inv = 1.0 / det;
    const CDPoint s = Moins(o, tri.a);
    const double u0 = Scalaire(s, p) * inv;
    if ((u0 < -1e-6) | (u0 > 1.000001)) return false;
    const CDPoint q = Croix(s, e1);
    return Conclure(tri, d, u0, Scalaire(d, q) * inv, Scalaire(e2, q) * inv, t, cote, bord);
}

// The full test out of line, for the rare rays that IntersecterNormal leaves to it.
__attribute__((noinline)) bool IntersecterHorsLigne(const CTriangleGrille& tri, const CDPoint& o,
                                                    const CDPoint& d, double& t, int32_t& cote,
                                                    bool& bord) {
    return Intersecter(tri, o, d, t, cote, bord);
}

// The same test of a triangle whose plane is normal to axis K (AxeDuPlan), from an origin within
// 1e99 of 0 with a direction within [-1, 1] on each axis. The edges' K components are exact zeros,
// and so are the terms of the determinant and of the distance's numerator that they multiply:
// the other factors are finite (AxeDuPlan's edges lie within 1e100 and, one of them not being 0
// on each other axis, so do its corners within about 1e116), and so are the products with one in
// the cross products. A sum or difference without such a zero is the full one whenever it is not
// zero itself (a zero addend changes no other value), and otherwise differs at most in the sign
// of that zero. Such a zero changes no verdict of the bounds; the distance alone keeps its sign,
// so that a zero numerator (an origin in the plane) is left to the full test.
template <int K>
inline __attribute__((always_inline)) bool IntersecterNormal(const CTriangleGrille& tri,
                                                             const CDPoint& o, const CDPoint& d,
                                                             double& t, int32_t& cote, bool& bord) {
    constexpr int I = (K + 1) % 3, J = (K + 2) % 3;
    const double a[3] = {tri.a.x, tri.a.y, tri.a.z}, b[3] = {tri.b.x, tri.b.y, tri.b.z},
                 c[3] = {tri.c.x, tri.c.y, tri.c.z}, dd[3] = {d.x, d.y, d.z};
    const double e1i = b[I] - a[I], e1j = b[J] - a[J], e2i = c[I] - a[I], e2j = c[J] - a[J];
    // p = d x e2 and det = e1.p, without e2_K and e1_K.
    double p[3];
    p[K] = dd[I] * e2j - dd[J] * e2i;
    p[I] = -(dd[K] * e2j);
    p[J] = dd[K] * e2i;
    const double det = e1i * p[I] + e1j * p[J];
    if (det == 0.0) return false;
    const double inv = 1.0 / det;
    const double s[3] = {o.x - a[0], o.y - a[1], o.z - a[2]};
    const double u0 = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) * inv;
    if ((u0 < -1e-6) | (u0 > 1.000001)) return false;
    // q = s x e1, without e1_K; the distance's numerator e2.q without e2_K.
    double q[3];
    q[K] = s[I] * e1j - s[J] * e1i;
    q[I] = -(s[K] * e1j);
    q[J] = s[K] * e1i;
    const double v = (dd[0] * q[0] + dd[1] * q[1] + dd[2] * q[2]) * inv;
    const double numerateur = e2i * q[I] + e2j * q[J];
    if (numerateur == 0.0) return IntersecterHorsLigne(tri, o, d, t, cote, bord);
    return Conclure(tri, d, u0, v, numerateur * inv, t, cote, bord);
}

inline __attribute__((always_inline)) bool IntersecterNormal(const CTriangleGrille& tri,
                                                             const CDPoint& o, const CDPoint& d,
                                                             double& t, int32_t& cote, bool& bord) {
    switch (tri.axe) {
        case 0: return IntersecterNormal<0>(tri, o, d, t, cote, bord);
        case 1: return IntersecterNormal<1>(tri, o, d, t, cote, bord);
        default: return IntersecterNormal<2>(tri, o, d, t, cote, bord);
    }
}

}  // namespace

bool CGrid::IntersecterTriangle(const CTriangleGrille& tri, const CDPoint& o, const CDPoint& d,
                                double& t, int32_t& cote) {
    bool bord = false;
    return Intersecter(tri, o, d, t, cote, bord);
}

bool CGrid::IntersecterTriangle(const CTriangleGrille& tri, const CDPoint& o, const CDPoint& d,
                                double& t, int32_t& cote, bool& bord) {
    return Intersecter(tri, o, d, t, cote, bord);
}

bool CGrid::IntersecterTriangleNormal(const CTriangleGrille& tri, const CDPoint& o,
                                      const CDPoint& d, double& t, int32_t& cote, bool& bord) {
    return IntersecterNormal(tri, o, d, t, cote, bord);
}

// With the corners' k coordinates equal, the test's determinant and the numerator of its distance
// are each two products of the edges' other components (the terms with the k components are
// exact zeros), times d_k and times s_k = o_k - a_k: x = -(s_k / d_k) (1 + e) with |e| below
// 7 (kappa + 1) 1.1e-16, kappa the sum of the two products' sizes over the size of their
// difference. Kappa up to 1e6 and components within [1e-100, 1e100] (no product leaves the
// normal range for the rays Derriere lets through: |d_k| above 1e-100, |s_k| below 2e99) keep
// |e| below 1e-9.
int32_t CGrid::AxeDuPlan(const CTriangleGrille& tri) {
    const double a[3] = {tri.a.x, tri.a.y, tri.a.z}, b[3] = {tri.b.x, tri.b.y, tri.b.z},
                 c[3] = {tri.c.x, tri.c.y, tri.c.z};
    const auto mesurable = [](double v) {
        const double m = std::fabs(v);
        return v == 0.0 || (m >= 1e-100 && m <= 1e100);
    };
    for (int k = 0; k < 3; ++k) {
        if (!(a[k] == b[k] && a[k] == c[k]) || !(std::fabs(a[k]) < 1e99)) continue;
        const int i = (k + 1) % 3, j = (k + 2) % 3;
        const double ui = b[i] - a[i], uj = b[j] - a[j], vi = c[i] - a[i], vj = c[j] - a[j];
        if (!mesurable(ui) || !mesurable(uj) || !mesurable(vi) || !mesurable(vj)) return -1;
        const double p1 = ui * vj, p2 = uj * vi, ecart = std::fabs(p1 - p2);
        if (!(ecart > 0.0) || !(ecart >= 1e-6 * (std::fabs(p1) + std::fabs(p2)))) return -1;
        return k;
    }
    return -1;
}

namespace {

static_assert(offsetof(CDPoint, y) == sizeof(double) && offsetof(CDPoint, z) == 2 * sizeof(double),
              "a point's coordinates follow one another");

// Coordinate k of a point, read at its place: the axis varies from one triangle to the next, where
// Composante's selection costs more (and this read costs more in Composante's loops over k).
inline double Coordonnee(const CDPoint& p, int32_t k) {
    double v;
    std::memcpy(&v, reinterpret_cast<const char*>(&p) + sizeof(double) * size_t(k), sizeof v);
    return v;
}

// Whether the ray from o along d misses for sure a triangle whose plane is normal to axis k
// (AxeDuPlan): it starts more than 2e-6 mm behind the plane and moves away from it, so that the
// test's distance is below -1e-6 (|d_k| <= 1). The direction's components by axis are the
// search's (CGrid::dSur_), 0 where the quick miss does not hold.
inline bool Derriere(const CTriangleGrille& tri, int32_t k, const double o[3], const double d[3]) {
    const double s = o[k] - Coordonnee(tri.a, k);
    return (s * d[k] > 0.0) & (std::fabs(s) > 2e-6);
}

}  // namespace

namespace {

// The plane n.x + d = 0 against the box of half size h centred at the origin.
bool PlanCoupeBoite(const CDPoint& n, const CDPoint& v, const CDPoint& h) {
    CDPoint vmin, vmax;
    const double nn[3] = {n.x, n.y, n.z}, vv[3] = {v.x, v.y, v.z}, hh[3] = {h.x, h.y, h.z};
    double lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        if (nn[k] > 0) {
            lo[k] = -hh[k] - vv[k];
            hi[k] = hh[k] - vv[k];
        } else {
            lo[k] = hh[k] - vv[k];
            hi[k] = -hh[k] - vv[k];
        }
    }
    vmin = CDPoint(lo[0], lo[1], lo[2]);
    vmax = CDPoint(hi[0], hi[1], hi[2]);
    if (Scalaire(n, vmin) > 1e-9) return false;
    return Scalaire(n, vmax) >= -1e-9;
}

}  // namespace

bool CGrid::TriangleCoupeBoite(const CDPoint& c, const CDPoint& h, const CDPoint& a,
                               const CDPoint& b, const CDPoint& cc) {
    const CDPoint v0 = Moins(a, c), v1 = Moins(b, c), v2 = Moins(cc, c);
    const CDPoint e[3] = {Moins(v1, v0), Moins(v2, v1), Moins(v0, v2)};
    const CDPoint v[3] = {v0, v1, v2};
    const double hh[3] = {h.x, h.y, h.z};
    // Nine axes: each edge crossed with each coordinate axis.
    for (const CDPoint& ed : e)
        for (int k = 0; k < 3; ++k) {
            CDPoint axe;
            if (k == 0) axe = CDPoint(0, -ed.z, ed.y);
            else if (k == 1) axe = CDPoint(ed.z, 0, -ed.x);
            else axe = CDPoint(-ed.y, ed.x, 0);
            const double p0 = Scalaire(axe, v[0]), p1 = Scalaire(axe, v[1]),
                         p2 = Scalaire(axe, v[2]);
            const double mn = std::min({p0, p1, p2}), mx = std::max({p0, p1, p2});
            const double r =
                hh[0] * std::fabs(axe.x) + hh[1] * std::fabs(axe.y) + hh[2] * std::fabs(axe.z);
            if (mn > r + 1e-9 || mx < -r - 1e-9) return false;
        }
    // The three coordinate axes.
    for (int k = 0; k < 3; ++k) {
        const double p0 = Composante(v0, k), p1 = Composante(v1, k), p2 = Composante(v2, k);
        if (std::min({p0, p1, p2}) > hh[k] + 1e-9 || std::max({p0, p1, p2}) < -hh[k] - 1e-9)
            return false;
    }
    // The triangle's plane.
    return PlanCoupeBoite(Croix(e[0], e[1]), v0, h);
}

// ---------------------------------------------------------------------------------------------
// Walk

// The start cell is CelluleDeDepart's, made here with the same operations. Axis by axis, written
// out: the walk's state then stays in registers.
inline __attribute__((always_inline)) bool CGrid::InitialiserParcours(const CNoeudGrille& n,
                                                                      const CDPoint& o,
                                                                      const CDPoint& d, double tMin,
                                                                      double tMax,
                                                                      CParcoursGrille& p) {
    if (n.cellules.empty()) return false;
    double t0, t1, proche[3], loin[3];
    if (!Tranches(n.coinMin, n.coinMax, o, d, t0, t1, proche, loin)) return false;
    t0 = std::max(t0, tMin);
    t1 = std::min(t1, tMax);
    if (!(t0 <= t1)) return false;
    const auto axe = [&](int k, double ok, double dk, double mn, int nk, double echelle,
                         CParcoursGrille::Axe& a) __attribute__((always_inline)) {
        const int32_t c =
            IndiceCelluleAxe((ok + t0 * dk) - mn, nk, n.etendue[k], echelle, n.derniere[k]);
        a.cellule = c;
        a.increment = (loin[k] - proche[k]) / n.cellulesAxe[k];
        if (std::fabs(dk) < 1e-15) {
            a.pas = 0;
            a.prochain = 1e30;
            a.restant = std::numeric_limits<int32_t>::max();
            return;
        }
        // Cell widths from the node's entry wall on this axis to the current cell's exit wall,
        // selected rather than branched on.
        const bool positif = dk > 0;
        const int32_t cellules = positif ? c + 1 : nk - c;
        a.pas = positif ? 1 : -1;
        a.restant = positif ? nk - 1 - c : c;
        a.prochain = cellules * a.increment + proche[k];
    };
    axe(0, o.x, d.x, n.coinMin.x, n.nombre.x, n.echelle.x, p.x);
    axe(1, o.y, d.y, n.coinMin.y, n.nombre.y, n.echelle.y, p.y);
    axe(2, o.z, d.z, n.coinMin.z, n.nombre.z, n.echelle.z, p.z);
    p.entree = t0;
    p.fin = t1;
    return true;
}

inline void CGrid::CelluleDeDepart(const CNoeudGrille& n, const CDPoint& p, CIPoint& cellule) {
    const CDPoint& a = n.coinMin;
    const CDPoint& b = n.coinMax;
    cellule.x = IndiceCellule(p.x - a.x, n.nombre.x, b.x - a.x, n.echelle.x);
    cellule.y = IndiceCellule(p.y - a.y, n.nombre.y, b.y - a.y, n.echelle.y);
    cellule.z = IndiceCellule(p.z - a.z, n.nombre.z, b.z - a.z, n.echelle.z);
}

namespace {

// Calls f(distance from p to the plane) for each triangle the cell lists, until f returns false
// (then false); false as well, at once, when the cell lists an exact shape, many triangles (a
// bound from their planes would cost more than the search it saves) or an element with a
// triangle too thin for a sure plane.
template <class Infos, class F>
inline __attribute__((always_inline)) bool VisiterPlans(const CNoeudGrille& n,
                                                        const CCelluleGrille& c, const Infos& infos,
                                                        const CDPoint& p, uint32_t plafond, F&& f) {
    const CEntreeCellule* e = n.entrees.data() + c.premiere;
    uint32_t compte = 0;
    for (const CEntreeCellule* fin = e + c.nombre; e != fin; ++e) {
        const auto& info = infos[size_t(e->indice)];
        if (info.exact || e->nombre == 0 || info.trianglesMinces) return false;
        compte += e->nombre;
        if (compte > plafond) return false;
        const uint32_t* ref = n.triangles.data() + e->premier;
        for (const uint32_t* finRef = ref + e->nombre; ref != finRef; ++ref) {
            const CTriangleGrille& t = info.triangles[*ref];
            if (!f(std::fabs(Scalaire(t.normale, Moins(p, t.a))))) return false;
        }
    }
    return true;
}

}  // namespace

// Every hit on a triangle lies in its plane: the nearest plane of the triangles a cell lists bounds
// the distance of any hit on them; 0 where VisiterPlans gives no bound.
inline double CGrid::DistancePlansCellule(const CNoeudGrille& n, const CCelluleGrille& c,
                                          const CDPoint& p) const {
    double d = std::numeric_limits<double>::infinity();
    const bool borne = VisiterPlans(n, c, structure_->infos, p, kTrianglesPlans, [&](double x) {
        d = std::min(d, x);
        return true;
    });
    return borne ? d : 0.0;
}

// Whether every triangle plane the cell lists lies farther than L from the point: the verdict of
// DistancePlansCellule(n, c, p) > L, told at the first plane within L.
inline bool CGrid::PlansAuDela(const CNoeudGrille& n, const CCelluleGrille& c, const CDPoint& p,
                               double L) const {
    return VisiterPlans(n, c, structure_->infos, p, kTrianglesPlans,
                        [L](double x) { return !(x <= L); });
}

// The finest node holding a point inside the root box, the point's cell there, and that cell's
// record (null when it is empty; never subdivided).
inline const CCelluleGrille* CGrid::CelluleFine(const CDPoint& p, const CNoeudGrille*& n,
                                                CIPoint& k) const {
    n = &structure_->racine;
    for (;;) {
        CelluleDeDepart(*n, p, k);
        const CCelluleGrille* c = n->Cellule(k.x, k.y, k.z);
        const CNoeudGrille* sous = c ? n->SousGrille(*c) : nullptr;
        if (!sous) return c;
        n = sous;
    }
}

namespace {

// Calls f(cell, squared distance from the point q to the cell's box) for each cell of the block
// de..a1 of the node that lists something, z, y then x, until f returns false (then false). The
// point lies in cell ki; o is the node's low corner and l its cell size.
template <class F>
bool VisiterBloc(const CNoeudGrille& n, const int de[3], const int a1[3], const int ki[3],
                 const double q[3], const double o[3], const double l[3], F&& f) {
    // Distance along one axis from the point to cell j's slab (0 for the point's own).
    const auto ecart = [&](int i, int j) {
        const double c0 = o[i] + j * l[i];
        return j == ki[i] ? 0.0 : std::max({0.0, c0 - q[i], q[i] - (c0 + l[i])});
    };
    for (int iz = de[2]; iz <= a1[2]; ++iz) {
        const double ez = ecart(2, iz);
        for (int iy = de[1]; iy <= a1[1]; ++iy) {
            const double ey = ecart(1, iy);
            for (int ix = de[0]; ix <= a1[0]; ++ix) {
                const CCelluleGrille* c = n.Cellule(ix, iy, iz);
                if (!c) continue;
                const double ex = ecart(0, ix);
                if (!f(*c, ex * ex + ey * ey + ez * ez)) return false;
            }
        }
    }
    return true;
}

}  // namespace

// A lower bound of the distance to the nearest surface from a point strictly inside the root box,
// exact enough to say whether it exceeds L: within the finest node holding the point, the walls of
// the block of cells around its own (one cell on either side of each axis, only where the point's
// cell's wall lies within L), and every cell of the block that lists something, no nearer than
// that cell's box nor than the planes of the few triangles it lists. Without the margin.
double CGrid::BorneLibre(const CDPoint& p, double L) const {
    const CNoeudGrille* n = nullptr;
    CIPoint k;
    const CCelluleGrille* propre = CelluleFine(p, n, k);  // the point's own cell, never subdivided
    const double l[3] = {n->taille.x, n->taille.y, n->taille.z};
    const double q[3] = {p.x, p.y, p.z}, o[3] = {n->coinMin.x, n->coinMin.y, n->coinMin.z};
    const int ki[3] = {k.x, k.y, k.z}, nk[3] = {n->nombre.x, n->nombre.y, n->nombre.z};
    int de[3], a1[3];
    double d = std::numeric_limits<double>::infinity();
    for (int i = 0; i < 3; ++i) {
        const double bas = q[i] - (o[i] + ki[i] * l[i]), haut = o[i] + (ki[i] + 1) * l[i] - q[i];
        de[i] = bas > L ? ki[i] : std::max(ki[i] - kRayonLibre, 0);
        a1[i] = haut > L ? ki[i] : std::min(ki[i] + kRayonLibre, nk[i] - 1);
        d = std::min({d, q[i] - (o[i] + de[i] * l[i]), o[i] + (a1[i] + 1) * l[i] - q[i]});
    }
    if (de[0] == a1[0] && de[1] == a1[1] && de[2] == a1[2]) {
        // The block is the point's own cell, at distance 0: what the loop below gives for it.
        if (propre && 0.0 < d)
            d = std::min(
                d, propre->nombre > 0 ? std::max(0.0, DistancePlansCellule(*n, *propre, p)) : 0.0);
        return d;
    }
    VisiterBloc(*n, de, a1, ki, q, o, l, [&](const CCelluleGrille& c, double carre) {
        const double boite = carre > 0 ? std::sqrt(carre) : 0.0;  // the point's own cell: 0
        if (boite >= d) return true;
        double e = boite;
        if (c.nombre > 0 && !n->SousGrille(c)) e = std::max(e, DistancePlansCellule(*n, c, p));
        d = std::min(d, e);
        return true;
    });
    return d;
}

// BorneLibre(p, L) > L for L >= 0, told at the first wall, cell or plane within L. The bound is the
// least of the block's wall distances and of one value per listing cell of the block: the larger
// of that cell box's distance and, for a cell listing triangles, their planes' distance. It
// exceeds L when each of them does, and a wall whose cell's own wall lies beyond L is that one.
bool CGrid::LibreAuDela(const CDPoint& p, double L) const {
    const CNoeudGrille* n = nullptr;
    CIPoint k;
    const CCelluleGrille* propre = CelluleFine(p, n, k);
    const double l[3] = {n->taille.x, n->taille.y, n->taille.z};
    const double q[3] = {p.x, p.y, p.z}, o[3] = {n->coinMin.x, n->coinMin.y, n->coinMin.z};
    const int ki[3] = {k.x, k.y, k.z}, nk[3] = {n->nombre.x, n->nombre.y, n->nombre.z};
    int de[3], a1[3];
    bool seul = true;
    for (int i = 0; i < 3; ++i) {
        const double bas = q[i] - (o[i] + ki[i] * l[i]), haut = o[i] + (ki[i] + 1) * l[i] - q[i];
        de[i] = ki[i];
        a1[i] = ki[i];
        if (!(bas > L)) {
            de[i] = std::max(ki[i] - kRayonLibre, 0);
            if (!(q[i] - (o[i] + de[i] * l[i]) > L)) return false;
            seul = false;
        }
        if (!(haut > L)) {
            a1[i] = std::min(ki[i] + kRayonLibre, nk[i] - 1);
            if (!(o[i] + (a1[i] + 1) * l[i] - q[i] > L)) return false;
            seul = false;
        }
    }
    if (seul) return !propre || (propre->nombre > 0 && PlansAuDela(*n, *propre, p, L));
    return VisiterBloc(*n, de, a1, ki, q, o, l, [&](const CCelluleGrille& c, double carre) {
        if (carre > 0 && std::sqrt(carre) > L) return true;
        return c.nombre > 0 && !n->SousGrille(c) && PlansAuDela(*n, c, p, L);
    });
}

bool CGrid::DansRacine(const CDPoint& p) const {
    if (!structure_ || structure_->racine.cellules.empty()) return false;
    const CDPoint& a = structure_->racine.coinMin;
    const CDPoint& b = structure_->racine.coinMax;
    return p.x > a.x && p.x < b.x && p.y > a.y && p.y < b.y && p.z > a.z && p.z < b.z;
}

double CGrid::DistanceLibre(const CDPoint& p) const {
    if (!DansRacine(p)) return 0.0;
    const double d = BorneLibre(p, std::numeric_limits<double>::infinity());
    const double marge = structure_->margeLibre;
    return d > marge ? d - marge : 0.0;
}

double CGrid::DistanceLibreAutour(const CDPoint& p, double longueur) const {
    if (!DansRacine(p) || !(longueur >= 0)) return 0.0;
    const double marge = structure_->margeLibre;
    const double d = BorneLibre(p, longueur + marge);
    return d > marge ? d - marge : 0.0;
}

bool CGrid::Libre(const CDPoint& p, double longueur) const {
    if (!DansRacine(p) || !(longueur >= 0)) return false;
    const double L = longueur + structure_->margeLibre;
    return LibreAuDela(p, L);
}

// Inside the walk, which calls it for each cell that lists something and is not subdivided:
// inlined there, and so is what a hit records (a call there made the test's registers spill).
inline __attribute__((always_inline)) void CGrid::TesterCellule(const CNoeudGrille& n,
                                                                const CCelluleGrille& cellule) {
    const bool compter = compteCible_ >= 0;
    const int64_t marque = marque_;
    const CEntreeCellule* e = n.entrees.data() + cellule.premiere;
    for (const CEntreeCellule* fin = e + cellule.nombre; e != fin; ++e) {
        const AccesElement& a = acces_[size_t(e->indice)];
        if (compter ? e->indice != compteCible_ || a.exact : a.exact) {
            if (!compter) TesterExact(*e);
            continue;
        }
        int64_t* marques = a.marques;
        const uint32_t* ref = n.triangles.data() + e->premier;
        for (const uint32_t* finRef = ref + e->nombre; ref != finRef; ++ref) {
            if (marques[*ref] >= marque) continue;
            marques[*ref] = marque;
            const CTriangleGrille& tri = a.triangles[*ref];
            // Written by a test that finds a hit, and read only then.
            double t;
            int32_t cote;
            bool bord;
            bool touche;
            if (tri.axe >= 0) {
                if (Derriere(tri, tri.axe, o3_, dSur_)) continue;
                touche = origineBornee_ ? IntersecterNormal(tri, o_, d_, t, cote, bord)
                                        : Intersecter(tri, o_, d_, t, cote, bord);
            } else {
                touche = Intersecter(tri, o_, d_, t, cote, bord);
            }
            if (touche && !(t > longueur_)) Retenir(e->indice, a.element, tri, t, cote, bord);
        }
    }
}

// The walk of a node; with kSousGrilles, of a node that holds sub-grids, whose walks start where
// the walk entered their cell. A node without them keeps no entry distance.
template <bool kSousGrilles>
void CGrid::ParcourirNoeud(const CNoeudGrille& n, double tMin, double tMax) {
    CParcoursGrille p;
    if (!InitialiserParcours(n, o_, d_, tMin, tMax, p)) return;
    // The walk's state in registers, axis by axis: the slab exits, the distances across a cell, the
    // steps left; the cell's index in the node's arrays, to which a step on an axis adds that
    // axis's stride.
    const int64_t nx = n.nombre.x, nxy = nx * n.nombre.y;
    const int64_t saut0 = p.x.pas, saut1 = p.y.pas * nx, saut2 = p.z.pas * nxy;
    int64_t j = p.x.cellule + nx * p.y.cellule + nxy * p.z.cellule;
    double q0 = p.x.prochain, q1 = p.y.prochain, q2 = p.z.prochain;
    const double inc0 = p.x.increment, inc1 = p.y.increment, inc2 = p.z.increment;
    int32_t reste0 = p.x.restant, reste1 = p.y.restant, reste2 = p.z.restant;
    const double fin = p.fin;
    double entree = p.entree;
    const uint32_t* cellules = n.cellules.data();
    // The record of the cell walked last: a cell holding it again lists what that cell listed, all
    // tested (or, while counting, passed over) by now.
    uint32_t precedente = 0;
    // The end of the interval, or, nearer, kProche past the nearest hit found: the nearest hit lies
    // within a cell already walked, farther than kProche from its exit, so that the face of a
    // touching element just past the exit, a rounding away, is not missed.
    double limite = std::min(fin, borne_);
    // One step on an axis; false when the walk ends: the cell's exit min(q, fin) reaches the limit
    // exactly when q does, the limit being within fin, or the step leaves the node.
    const auto avancer = [&](double& q, double inc, int64_t saut, int32_t& reste)
        __attribute__((always_inline)) {
        if (q >= limite) return false;
        if constexpr (kSousGrilles) entree = q;
        q += inc;
        j += saut;
        return --reste >= 0;
    };
    for (;;) {
        // The cell is tested first, so that nothing of the step lives across the test.
        const uint32_t k = cellules[j];
        if (k != precedente) {
            precedente = k;
            if (k != 0) {
                const CCelluleGrille& c = n.pleines[k - 1];
                const CNoeudGrille* sous = kSousGrilles ? n.SousGrille(c) : nullptr;
                if (sous) {
                    // The cell's exit: the nearest slab exit, within the walked interval.
                    const double q12 = q1 < q2 ? q1 : q2;
                    Parcourir(*sous, entree, std::min(q0 < q12 ? q0 : q12, fin));
                } else {
                    TesterCellule(n, c);
                }
                limite = std::min(fin, borne_);
            }
        }
        // The axis of the nearest exit, ties to the later axis: 0 when q0 lies below both others, else
        // the smaller of q1 and q2. Branched on: a selection indexes exits kept in memory, and each
        // step then waits for the last one's store.
        if (q1 < q2) {
            if (q0 < q1) {
                if (!avancer(q0, inc0, saut0, reste0)) return;
            } else if (!avancer(q1, inc1, saut1, reste1)) {
                return;
            }
        } else if (q0 < q2) {
            if (!avancer(q0, inc0, saut0, reste0)) return;
        } else if (!avancer(q2, inc2, saut2, reste2)) {
            return;
        }
    }
}

void CGrid::Parcourir(const CNoeudGrille& n, double tMin, double tMax) {
    if (n.sousGrilles.empty()) ParcourirNoeud<false>(n, tMin, tMax);
    else ParcourirNoeud<true>(n, tMin, tMax);
}

inline __attribute__((always_inline)) void CGrid::Retenir(int32_t indice, CComposant* element,
                                                          const CTriangleGrille& tri, double t,
                                                          int32_t cote, bool bord) {
    const bool compter = compteCible_ >= 0;
    // Every field of a fresh hit, written in place.
    const auto remplir = [&](CIntersection& c) {
        c.composant = element;
        c.point = CDPoint(o_.x + t * d_.x, o_.y + t * d_.y, o_.z + t * d_.z);
        c.normale.x = tri.normale.x;
        c.normale.y = tri.normale.y;
        c.normale.z = tri.normale.z;
        c.cote = cote;
        c.surface = -1;
        c.distance = t;
        c.materiau = nullptr;
    };
    if (t < kProche) {
        if (!compter && t > impactOrigine.distance) remplir(impactOrigine);
        return;
    }
    impacts_.push_back(Impact{indice, int16_t(cote), bord, t});  // each field stored once
    if (compter) return;
    const int s = cote == CIntersection::Sortie ? 0 : 1;
    if (t < candidats_[s].distance) {
        remplir(candidats_[s]);
        indicesCandidats_[s] = indice;
        depuisTriangles_[s] = true;
        bordCandidat_[s] = bord;
        Borner();
    }
}

void CGrid::TesterExact(const CEntreeCellule& e) {
    CComposant* el = elements_[size_t(e.indice)];
    int64_t& marque = marquesElements_[size_t(e.indice)];
    if (marque >= marque_) return;
    marque = marque_;
    const int m = tireur_.IntersectionsElement(el, o_, loin_, impactsExacts_);
    int k = 0;
    for (; k < m; ++k) {
        const CIntersection* h = impactsExacts_.GetIntersection(k);
        if (h->distance >= kProche) break;
        if (h->distance == 0.0) continue;  // the list's opening at an origin inside the element
        if (h->distance > impactOrigine.distance) {
            impactOrigine = *h;
            impactOrigine.composant = el;
        }
    }
    bool vu[2] = {false, false};
    for (int i = k; i < m && !(vu[0] && vu[1]); ++i) {
        const CIntersection* h = impactsExacts_.GetIntersection(i);
        const int s = h->cote == CIntersection::Sortie ? 0 : 1;
        if (vu[s]) continue;
        vu[s] = true;
        if (candidats_[s].distance > h->distance) {
            candidats_[s] = *h;
            candidats_[s].composant = el;
            indicesCandidats_[s] = e.indice;
            depuisTriangles_[s] = false;
            bordCandidat_[s] = false;
            traversees_[s] = m - k;
            Borner();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Crossings of the leaving candidate's element

int CGrid::CompterTraversees(int32_t indice) {
    if (!depuisTriangles_[0]) return traversees_[0];  // an exact list covers the whole ray
    const InfoElement& info = structure_->infos[size_t(indice)];
    double t0, t1, proche[3], loin[3];
    const CDPoint marge(1e-6, 1e-6, 1e-6);
    const CDPoint mn(info.min.x - marge.x, info.min.y - marge.y, info.min.z - marge.z);
    const CDPoint mx(info.max.x + marge.x, info.max.y + marge.y, info.max.z + marge.z);
    if (Tranches(mn, mx, o_, d_, t0, t1, proche, loin) && t1 >= 0) {
        compteCible_ = indice;
        borne_ = std::numeric_limits<double>::infinity();
        Parcourir(*noeudRecherche_, std::max(t0, 0.0), std::min(t1, longueur_));
        compteCible_ = -1;
        Borner();
    }
    // Hits of the element at one distance count once per side. A hit alone at its distance and
    // outside its triangle, within the tolerance beyond an edge, crosses nothing: a ray through an
    // edge meets the triangles on both sides of it there, but one running along a face past the
    // edge of the next, in the element or outside it, meets only that next face's plane.
    tri_.clear();
    for (const Impact& h : impacts_)
        if (h.element == indice) tri_.push_back(h);
    std::sort(tri_.begin(), tri_.end(), [](const Impact& a, const Impact& b) { return a.t < b.t; });
    int n = 0;
    for (size_t i = 0; i < tri_.size();) {
        bool cotes[2] = {false, false};
        size_t j = i;
        for (; j < tri_.size() && tri_[j].t - tri_[i].t <= kMemeDistance; ++j)
            cotes[tri_[j].cote == CIntersection::Sortie ? 0 : 1] = true;
        if (j > i + 1 || !tri_[i].bord) n += int(cotes[0]) + int(cotes[1]);
        i = j;
    }
    return n;
}

bool CGrid::SeulASaDistance(int s) const {
    const double t = candidats_[s].distance;
    int n = 0;
    for (const Impact& h : impacts_)
        n += h.element == indicesCandidats_[s] && std::fabs(h.t - t) <= kMemeDistance;
    return n == 1;
}

void CGrid::ReinitialiserMarques() {
    std::fill(marques_.begin(), marques_.end(), -1);
    std::fill(marquesElements_.begin(), marquesElements_.end(), -1);
}

// ---------------------------------------------------------------------------------------------
// Search

bool CGrid::ChercherIntersection(const CDPoint& depart, const CDPoint& loin,
                                 CIntersection& resultat, CNoeudGrille* noeud) {
    const CNoeudGrille& n = noeud ? *noeud : structure_->racine;
    dernierResultat = nullptr;
    indiceResultat = -1;
    // Stamps sized to the triangle records the last build made.
    if (debutsMarques_.size() != structure_->infos.size()) PreparerMarques();
    if (marque_ < -1 || marque_ >= std::numeric_limits<int64_t>::max() - 1) {
        marque_ = 1;
        ReinitialiserMarques();
    } else {
        ++marque_;
    }
    // A candidate is read only once chosen (its index set), then written whole: its distance alone
    // needs the reset; its crossings and origin are set with it.
    for (int s = 0; s < 2; ++s) {
        candidats_[s].distance = 1e30;
        indicesCandidats_[s] = -1;
    }
    Borner();
    impactOrigine = CIntersection();
    impactOrigine.distance = -1.0;
    impacts_.clear();

    // A coordinate of either point that is not finite makes one of u's infinite or NaN, and so
    // its length.
    const CDPoint u = Moins(loin, depart);
    const double l = u.Norme();
    if (!(l > 0) || !std::isfinite(l)) return false;
    o_ = depart;
    loin_ = loin;
    d_ = CDPoint(u.x / l, u.y / l, u.z / l);
    o3_[0] = o_.x, o3_[1] = o_.y, o3_[2] = o_.z;
    const bool proche = std::fabs(o_.x) < 1e99 && std::fabs(o_.y) < 1e99 && std::fabs(o_.z) < 1e99;
    const double dd[3] = {d_.x, d_.y, d_.z};
    for (int k = 0; k < 3; ++k) dSur_[k] = proche && std::fabs(dd[k]) > 1e-100 ? dd[k] : 0.0;
    origineBornee_ = proche;
    longueur_ = l;
    noeudRecherche_ = &n;
    compteCible_ = -1;
    Parcourir(n, 0.0, l);
    // A candidate of one side alone that crosses nothing (a hit alone at its distance, outside its
    // triangle): the walk goes on to the nearest hit of the other side, and the crossings decide.
    if ((indicesCandidats_[0] >= 0) != (indicesCandidats_[1] >= 0)) {
        const int s = indicesCandidats_[0] >= 0 ? 0 : 1;
        if (bordCandidat_[s] && SeulASaDistance(s)) {
            suivi_ = 1 - s;
            Borner();
            Parcourir(n, 0.0, l);
            suivi_ = -1;
            Borner();
        }
    }

    const bool sortie = indicesCandidats_[0] >= 0, entree = indicesCandidats_[1] >= 0;
    if (!sortie && !entree) return false;
    int choix = sortie ? 0 : 1;
    if (sortie && entree) choix = CompterTraversees(indicesCandidats_[0]) % 2 == 1 ? 0 : 1;
    dernierResultat = &candidats_[choix];
    indiceResultat = indicesCandidats_[choix];
    resultat = candidats_[choix];
    return true;
}
