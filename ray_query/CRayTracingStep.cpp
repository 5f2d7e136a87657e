/*
 * Intersects a ray with a triangulated shape and returns the length of material crossed, leaving
 * the hits in impacts in order of distance. Calculer takes candidate triangles from the triangle
 * hierarchy, or from octrees of faces and then triangles when that hierarchy is empty, and tests
 * them exactly in the mesh's own frame. Entries and exits follow from the parity of the hit count,
 * so a doubled crossing matters: under a budget, a coincidence restarts the search with a slightly
 * turned ray. The working lists are members that the next search overwrites.
 */
#include "ray_query/CRayTracingStep.h"

#include <algorithm>
#include <cmath>

#include "foundation/CFormeCAO.h"
#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

CDPoint CRayTracingStep::GetPoint(int index) const {
    const CIntersection* h = impacts.GetIntersection(index);
    return h ? h->point : CDPoint();
}

// Meets the triangle's plane first, then checks the barycentric weights of b (s) and c (r). For a
// = (0,0,0), b = (1,0,0), c = (0,1,0) and a ray from (0.25, 0.5, 2) along -z, t = 2, s = 0.25 and
// r = 0.5, a hit. d need not be a unit vector; t counts in lengths of d.
bool CRayTracingStep::RayonTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c,
                                    const CDPoint& o, const CDPoint& d, double& t, CDPoint& x) {
    const CDPoint e1 = b.Difference(a), e2 = c.Difference(a);
    CDPoint n;
    n.ProduitVectoriel(e1, e2);
    const double den = Scalaire(n, d);
    // Zero for a ray parallel to the plane, and also for a triangle with no area, whose normal is
    // null.
    if (den == 0.0) return false;
    t = -Scalaire(n, o.Difference(a)) / den;
    if (!(t >= -kTolRacine)) return false;
    // An origin on the surface can come out slightly behind it by rounding; it is brought to
    // exactly 0, a value Calculer tests for.
    if (t < 0.0) t = 0.0;
    x = CDPoint(o.x + t * d.x, o.y + t * d.y, o.z + t * d.z);
    const CDPoint w = x.Difference(a);
    const double uu = Scalaire(e1, e1), vv = Scalaire(e2, e2), uv = Scalaire(e1, e2);
    const double wu = Scalaire(w, e1), wv = Scalaire(w, e2);
    const double D = uv * uv - uu * vv;
    if (D == 0.0) return false;
    // Barycentric coordinates in double precision, with a tolerance far below the 1e-6 mm by
    // which a coincidence turns the ray, so a turned ray leaves the shared edge for good.
    const double s = (uv * wv - vv * wu) / D;
    const double r = (uv * wu - uu * wv) / D;
    constexpr double eps = 1e-10;
    return s >= -eps && r >= -eps && s + r <= 1.0 + eps;
}

double CRayTracingStep::IntersecterMaillage(CComposant* c, const CMatrice& placement,
                                            const CDPoint& o, const CDPoint& f) {
    impacts.Vider();
    if (c == nullptr || !c->formeCAO) return 0.0;
    return Calculer(*c->formeCAO, placement, o, f, nullptr);
}

double CRayTracingStep::IntersecterMaillageRecursif(CComposant* c, const CMatrice& placement,
                                                    const CDPoint& o, const CDPoint& f,
                                                    int& budget) {
    // The budget counts searches, restarts included: with 3, the fourth returns -1. It does so
    // before impacts is emptied, so the list may still hold hits of an interrupted search and the
    // -1 must be checked first.
    if (--budget < 0) return -1.0;
    impacts.Vider();
    if (c == nullptr || !c->formeCAO) return 0.0;
    return Calculer(*c->formeCAO, placement, o, f, &budget);
}

double CRayTracingStep::IntersecterMaillage(const CFormeCAO& forme, const CMatrice& placement,
                                            const CDPoint& o, const CDPoint& f) {
    impacts.Vider();
    return Calculer(forme, placement, o, f, nullptr);
}

double CRayTracingStep::IntersecterMaillageRecursif(const CFormeCAO& forme,
                                                    const CMatrice& placement, const CDPoint& o,
                                                    const CDPoint& f, int& budget) {
    if (--budget < 0) return -1.0;
    impacts.Vider();
    return Calculer(forme, placement, o, f, &budget);
}

double CRayTracingStep::MargeIndex(const CFormeCAO& forme) {
    if (!forme.octree) return 1e-6;
    const CDPoint& bmin = forme.octree->coinMin;
    const CDPoint& bmax = forme.octree->coinMax;
    const double etendue = std::max({std::fabs(bmin.x), std::fabs(bmin.y), std::fabs(bmin.z),
                                     std::fabs(bmax.x), std::fabs(bmax.y), std::fabs(bmax.z)});
    // Rounding grows with the size of the coordinates, so the margin follows the largest one and
    // not the box's size: 999 gives 0.001. An infinite corner falls back to 1e-6.
    return 1e-6 * (1.0 + (std::isfinite(etendue) ? etendue : 0.0));
}

double CRayTracingStep::Calculer(const CFormeCAO& forme, const CMatrice& placement,
                                 const CDPoint& o, const CDPoint& loin, int* budget) {
    impacts.Vider();
    const CMaillage* m = forme.maillage.get();
    // The octree is required even when the triangle hierarchy is filled.
    if (m == nullptr || !forme.octree) return 0.0;
    // A placement that is the index's own matrix has its inverse kept with the index, and the
    // index's frame is then the world's.
    const CMatrice* inverse = forme.InverseIndex(placement);
    CMatrice calculee;
    if (inverse == nullptr) {
        if (!calculee.Inverser(placement)) return 0.0;
    }
    const CMatrice& versLocal = inverse ? *inverse : calculee;
    // r.d is the world unit direction r.u carried into the mesh's frame and is not normalised
    // again, so t stays a world distance: under a placement that doubles sizes, r.d has length 0.5
    // and a triangle 5 local units away gives t = 10.
    const RayonLocal r = Localiser(versLocal, o, loin);
    if (!r.valide) return 0.0;
    // The ray in the index's frame.
    const CMatrice& mi = forme.matriceIndex;
    const CDPoint oi = inverse ? o : mi.Transformer(r.o), di = inverse ? r.u : Lineaire(mi, r.d);
    const double marge = MargeIndex(forme);
    const auto& sommets = m->sommets;
    const size_t nSommets = sommets.size();
    // One candidate triangle: a crossing recorded, skipped, or (a coincidence under a budget)
    // the length of the turned search, which then ends this one.
    double relance = 0.0;
    // coins: the triangle's corners as the hierarchy holds them (9 floats), else null.
    auto traiter = [&](int32_t f, int32_t ti, const float* coins) {
        const auto& triangles = m->faces[size_t(f)];
        if (ti < 0 || size_t(ti) >= triangles.size()) return false;
        float q[9];
        if (coins == nullptr) {
            const TriangleMaillage& tri = triangles[size_t(ti)];
            if (tri.coins[0].sommet >= nSommets || tri.coins[1].sommet >= nSommets ||
                tri.coins[2].sommet >= nSommets)
                return false;
            for (int k = 0; k < 3; ++k) {
                const CFPoint& p = sommets[tri.coins[k].sommet];
                q[3 * k] = p.x, q[3 * k + 1] = p.y, q[3 * k + 2] = p.z;
            }
            coins = q;
        } else if (std::isnan(coins[0])) {
            return false;  // a corner names no vertex
        }
        const CDPoint a(coins[0], coins[1], coins[2]), b(coins[3], coins[4], coins[5]),
            c(coins[6], coins[7], coins[8]);
        double t;
        CDPoint xl;
        if (!RayonTriangle(a, b, c, r.o, r.d, t, xl)) return false;
        CDPoint nl;
        nl.ProduitVectoriel(b.Difference(a), c.Difference(a));
        const CDPoint nw = Unitaire(LineaireTransposee(versLocal, nl));
        // The sign tells which side of the triangle the ray comes through. Requiring equal signs
        // merges a shared edge into one hit but keeps an entry and an exit at a fold as two, which
        // preserves the parity.
        const double sens = Scalaire(nw, r.u);
        // The same crossing seen on two triangles of one face (a shared edge or corner).
        for (const CIntersection& h : impactsFace_)
            if (std::fabs(h.distance - t) <= 1e-6 &&
                sens * (h.normale.x * r.u.x + h.normale.y * r.u.y + h.normale.z * r.u.z) > 0)
                return false;
        CIntersection h;
        h.point = CDPoint(o.x + t * r.u.x, o.y + t * r.u.y, o.z + t * r.u.z);
        h.distance = t;
        h.surface = f;
        h.normale = Vecteur(nw.x, nw.y, nw.z);
        // Place it by distance.
        int position = impacts.GetNombre();
        bool coincidence = false;
        for (int i = 0; i < impacts.GetNombre(); ++i) {
            const double dj = impacts.GetIntersection(i)->distance;
            // The list is sorted, so a hit just short of t is met before the insertion place and
            // one just beyond it at that place; both neighbours are thus compared. Without a
            // budget, coincident hits of different faces are both kept.
            if (budget != nullptr && std::fabs(t - dj) <= 1e-6) {
                coincidence = true;
                break;
            }
            if (dj >= t) {
                position = i;
                break;
            }
        }
        if (coincidence) {
            // A turned ray still starts at the same origin, so a coincidence at distance 0 could
            // not be separated by another search.
            if (t == 0.0) return false;
            // Aim just inside this triangle (1e-6 mm towards its centroid) and start again.
            const CDPoint cl((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3);
            const CDPoint centre = placement.Transformer(cl);
            CDPoint p = centre.Difference(h.point);
            const double lp = p.Norme();
            if (lp > 0) p = CDPoint(p.x * 1e-6 / lp, p.y * 1e-6 / lp, p.z * 1e-6 / lp);
            else p = placement.Transformer(a).Difference(h.point);
            const CDPoint cible(h.point.x + p.x, h.point.y + p.y, h.point.z + p.z);
            // A shared edge counted twice would upset the pairing: distances 10, 10, 30 would give
            // 10 + 20 = 30 where 20 is crossed. The new search overwrites impacts and the
            // candidate lists being walked, so the true returned below must end the outer loops at
            // once, with relance (possibly -1) as the result.
            relance = IntersecterMaillageRecursif(forme, placement, o, cible, *budget);
            return true;
        }
        impactsFace_.push_back(h);
        impacts.InsererIntersection(position, h);
        return false;
    };
    if (!forme.bvhTriangles.EstVide()) {
        // Every triangle whose box the ray meets, face after face.
        // (A candidate whose box the ray misses has no crossing: the exact test answers alone.)
        forme.bvhTriangles.CollecterCandidats(oi, di, marge, candidats_);
        int32_t faceCourante = -1;
        for (const CBvhTriangles::Triangle& k : candidats_) {
            if (k.face < 0 || size_t(k.face) >= m->faces.size()) continue;
            // impactsFace_ covers one face at a time, so the merging of shared edges relies on a
            // face's candidates standing together in the list.
            if (k.face != faceCourante) {
                impactsFace_.clear();
                faceCourante = k.face;
            }
            if (traiter(k.face, k.triangle, k.coins)) return relance;
        }
    } else {
        boites_.SetRayon(oi, Vecteur(di.x, di.y, di.z));
        faces_.Vider();
        boites_.CollecterSurRayon(faces_, forme.octree.get(), marge);
        for (int k = 0; k < faces_.GetNombre(); ++k) {
            const int32_t f = faces_[k];
            // Indices from the octree are checked against the mesh, and a face without a triangle
            // octree is skipped.
            if (f < 0 || size_t(f) >= m->faces.size() || size_t(f) >= forme.octreesFaces.size() ||
                !forme.octreesFaces[f])
                continue;
            impactsFace_.clear();
            triangles_.Vider();
            boites_.CollecterSurRayon(triangles_, forme.octreesFaces[size_t(f)].get(), marge);
            for (int j = 0; j < triangles_.GetNombre(); ++j)
                if (traiter(f, triangles_[j], nullptr)) return relance;
        }
    }
    if (impacts.GetNombre() == 0) return 0.0;
    // The length is taken first because AffecterCotes may empty the list.
    const double l = Longueur();
    AffecterCotes(o);
    return l;
}

// Needs the hits sorted by distance. An odd count means the ray starts in material, so the first
// distance counts whole: 4, 10, 15 give 4 + 5 = 9. An even count is summed in pairs: 2, 5, 9, 12
// give 3 + 3 = 6.
double CRayTracingStep::Longueur() const {
    const int n = impacts.GetNombre();
    double l = 0.0;
    int i = 0;
    if (n % 2 == 1) {
        l += impacts.GetIntersection(0)->distance;
        i = 1;
    }
    for (; i + 1 < n; i += 2)
        l += impacts.GetIntersection(i + 1)->distance - impacts.GetIntersection(i)->distance;
    return l;
}

void CRayTracingStep::AffecterCotes(const CDPoint& origine) {
    const int k = impacts.GetNombre();
    if (k == 0) return;
    // A lone hit at the origin is a ray leaving the surface it starts on; it crosses no material
    // and is dropped.
    if (k == 1 && impacts.GetIntersection(0)->point.Difference(origine).Norme() <= 1e-6) {
        impacts.Vider();
        return;
    }
    for (int i = 0; i < k; ++i) {
        const bool pair = i % 2 == 0;
        // Sides come from position alone, not from the normals, and the last hit is an exit: three
        // hits read exit, entry, exit, and four read entry, exit, entry, exit.
        const bool entree = (k % 2 == 0) ? pair : !pair;
        impacts.GetIntersectionSiValide(i)->cote =
            entree ? CIntersection::Entree : CIntersection::Sortie;
    }
}
