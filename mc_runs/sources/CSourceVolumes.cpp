// Points uniform per unit volume inside the material of a component.
//
// Primitives are sampled directly: walls of a hollow box chosen by their volume share, rejection
// from the square around a disc or ring (cylinders, portions, cones at a height uniform along the
// axis), r = (ri³ + u (R³ - ri³))^(1/3) on spheres and shells, the folded parallelogram on a
// prism's triangle. CAD solids and elements with cavities take candidates in their box (or in
// the body) and keep those a ray through the element finds inside: an odd number of crossings
// ahead, or a first crossing at the candidate itself.
#include <algorithm>
#include <cmath>

#include "foundation/CMatrice.h"
#include "mc_runs/sources/CSource.h"
#include "mc_runs/sources/CSourceGeometrie.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "ray_query/CTireRayon.h"

using namespace source_geometrie;

namespace {

// Whether (x, y) lies in the ring ri <= r <= R, with a 1e-6 mm² margin.
bool SousRayon(double x, double y, double ri, double r) {
    const double d = x * x + y * y;
    // With ri = 0 the lower bound is negative and always met, so a full disc needs no case of its
    // own.
    return ri * ri - 1e-6 <= d && d <= r * r + 1e-6;
}

}  // namespace

// Chooses between the direct samplers and rejection. A lone child stands in for its element; CAD
// solids and elements with several children go to rejection.
CDPoint CSource::TirerPointDansVolume(CTireRayon* tireur) {
    if (!composant) return Echec();
    CComposant* s = composant;
    if (s->type == CComposant::Element) {
        if (s->NbEnfants() == 0) return Echec();
        if (s->NbEnfants() == 1) s = s->GetEnfant(0);
    }
    if (!(s->GetDensite() > 0)) return Echec();
    // The rejection receives composant, not s, so that rays are traced through the whole element,
    // cavities included.
    if (s->type == CComposant::SolideCAO || composant->NbEnfants() > 1)
        return TirerPointDansVolumeParRejet(tireur, composant, s->type == CComposant::SolideCAO);
    return TirerPointDansVolumeSimple();
}

// Draws the point in the primitive's own frame, checking the dimensions the shape needs first,
// then places it with the primitive's matrix. The density test is written as a negation so that
// NaN fails too.
CDPoint CSource::TirerPointDansVolumeSimple() {
    if (!composant) return Echec();
    CComposant* s = composant;
    if (s->type == CComposant::Element) {
        if (s->NbEnfants() != 1) return Echec();
        s = s->GetEnfant(0);
    }
    if (!(s->GetDensite() > 0) || !MatriceUtilisable(s->matrice)) return Echec();
    const CDPoint c;  // primitives are centred on their own origin, as the model builds them
    const double t = CInformation::ParoiEffective(*s);
    // For an outer radius of 10 and t = 2 the inner radius is 8. Below 1e-6 the wall counts as
    // absent and the shape as full.
    const double ri = t >= 1e-6 ? s->dim1 - t : 0.0;
    CDPoint l;
    if (s->type == CComposant::Boite) {
        if (!Positifs(s->dim1, s->dim2, s->dim3)) return Echec();
        l = TirerPointDansBoite(s->dim1, s->dim2, s->dim3, t, c);
    } else if (CComposant::EstCylindre(s->type)) {
        if (!Positifs(s->dim1, s->dim2)) return Echec();
        l = TirerPointDansCylindre(s->type, ri, s->dim1, s->dim2, c);
    } else if (CComposant::EstCone(s->type)) {
        // One of the two radii may be zero, as in a pointed cone, so only the larger one has to be
        // positive.
        if (!Positifs(std::max(s->dim1, s->dim2), s->dim3) || !Fini(std::min(s->dim1, s->dim2)))
            return Echec();
        l = TirerPointDansCone(s->type, s->dim1, s->dim2, t, s->dim3, c);
    } else if (s->type == CComposant::Sphere) {
        if (!Positifs(s->dim1)) return Echec();
        l = TirerPointDansSphere(ri, s->dim1, c);
    } else if (CComposant::EstPortionCylindre(s->type)) {
        if (!Positifs(s->dim1, s->dim2)) return Echec();
        l = TirerPointDansPortionCylindre(s->type, ri, s->dim1, s->dim2, s->dim3, s->dim4, c);
    } else if (CComposant::EstPrisme(s->type)) {
        if (!Positifs(s->dim1)) return Echec();
        l = TirerPointDansPrisme(s->type, s->dim1, s->coinsPrisme, t, s->triangleInterieur);
    } else {
        return Echec();
    }
    // A failed sampler returns a placeholder point, which must not be transformed and passed off
    // as a draw.
    if (echecTirage) return CDPoint();
    const CDPoint p = s->matrice.Transformer(l);
    return Fini(p) ? p : Echec();
}

// Accepting candidates by a ray test keeps the density uniform, since candidates are uniform over
// the box or the body and acceptance depends only on where they lie.
CDPoint CSource::TirerPointDansVolumeParRejet(CTireRayon* tireur, CComposant* e, bool estCAO) {
    if (!e) return Echec();
    CTireRayon local;
    if (!tireur) tireur = &local;
    const CDPoint& a = e->boiteMin;
    const CDPoint& b = e->boiteMax;
    const CDPoint q((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
    const double lx = std::fabs(b.x - a.x), ly = std::fabs(b.y - a.y), lz = std::fabs(b.z - a.z);
    if (!Fini(q) || !Positifs(lx, ly, lz)) return Echec();
    // More than twice the diagonal, so the ray ends outside the box and no crossing ahead is cut
    // off. A 3 x 4 x 12 box has a diagonal of 13 and a reach of 27.
    const double portee = 2.0 * std::sqrt(lx * lx + ly * ly + lz * lz) + 1.0;
    CComposant* corps = estCAO ? nullptr : e->GetEnfant(e->indexEnfantPrincipal);
    if (!estCAO && !corps) return Echec();
    CListeIntersections& liste = tireur->resultat;
    for (long i = 0;;) {
        CDPoint p;
        if (estCAO) {
            p = TirerPointDansBoite(lx, ly, lz, 0.0, q);
        } else {
            // The body is sampled by the ordinary entry point, which reads the member composant.
            // It is swapped for the call and restored before the failure test, so an early return
            // leaves the source unchanged.
            CComposant* lie = composant;
            composant = corps;
            p = TirerPointDansVolume(tireur);
            composant = lie;
            if (echecTirage) return CDPoint();
        }
        // A ray from the candidate through the box's middle, long enough to leave the box.
        Vecteur u(q.x - p.x, q.y - p.y, q.z - p.z);
        // A candidate at the box's middle gives no direction to aim along, so a fixed oblique unit
        // vector replaces it.
        if (u.Norme() < 1e-9) u = Vecteur(0.267261, 0.534522, 0.801784);
        u.Normaliser();
        const CDPoint loin(p.x + portee * u.x, p.y + portee * u.y, p.z + portee * u.z);
        // Sampling a body may itself have used this shooter and filled the same list, so it is
        // emptied before the crossings are counted.
        liste.Vider();
        if (e->type == CComposant::Element)
            tireur->IntersectionsAvecMatrice(e, CMatrice(), p, loin, liste);
        else tireur->IntersecterPrimitive(e, p, loin, liste);
        const int n = liste.GetNombre();
        // From the material beside a cavity a ray may enter the cavity, leave it and exit: 3
        // crossings, kept. From inside the cavity it makes 2, rejected. A crossing at distance 0
        // is the candidate's own surface, so the total must then be even: 0 plus one exit is kept,
        // 0 alone is not.
        const bool dedans = n > 0 && ((liste.GetIntersection(0)->distance == 0.0 && n % 2 == 0) ||
                                      (liste.GetIntersection(0)->distance > 0.0 && n % 2 == 1));
        if (dedans) return p;
        // The limit grows tenfold when it runs out, until it reaches the hard maximum. With a
        // limit of 1000, the 1001st rejection raises it to 10000 and the search goes on. Being a
        // member, it stays raised for later draws.
        if (++i > maxTentatives) {
            if (maxTentatives >= kTentativesRejetMax) return Echec();
            maxTentatives *= 10;
        }
    }
}

// Uniform point in a box with full side lengths, centred on c. With t > 0 one extra draw first
// picks a wall, and the point is then taken in that slab.
CDPoint CSource::TirerPointDansBoite(double lx, double ly, double lz, double t, const CDPoint& c) {
    double ex = lx, ey = ly, ez = lz;
    CDPoint centre = c;
    if (t > 0) {
        const double ix = lx - 2 * t, iy = ly - 2 * t;
        // The slabs don't overlap: x walls take the full face, y walls lose the x thickness, z
        // walls lose both. For a 10 mm cube with t = 1 they are 100, 80 and 64, and twice their
        // sum is 488, equal to 1000 - 512.
        const double vx = ly * lz * t, vy = ix * lz * t, vz = ix * iy * t;
        const double w = 2 * (vx + vy + vz);
        const double u = TirageUniforme() * w;
        const double bornes[5] = {vx, 2 * vx, 2 * vx + vy, 2 * vx + 2 * vy, 2 * vx + 2 * vy + vz};
        // The sixth wall is the default, so a u above the last bound needs no test. In the cube
        // above, u = 250 passes 100 and 200 but not 280: wall 2, the low y wall, centred at y =
        // -4.5.
        int mur = 5;
        for (int i = 0; i < 5; ++i)
            if (u <= bornes[i]) {
                mur = i;
                break;
            }
        const double signe = mur % 2 == 0 ? -1.0 : 1.0;
        if (mur < 2) {
            ex = t;
            centre.x += signe * (lx - t) / 2;
        } else if (mur < 4) {
            ex = ix;
            ey = t;
            centre.y += signe * (ly - t) / 2;
        } else {
            ex = ix;
            ey = iy;
            ez = t;
            centre.z += signe * (lz - t) / 2;
        }
    }
    const double x = (TirageUniforme() - 0.5) * ex, y = (TirageUniforme() - 0.5) * ey,
                 z = (TirageUniforme() - 0.5) * ez;
    return CDPoint(x + centre.x, y + centre.y, z + centre.z);
}

// A full disc accepts about 79% of the candidates from its square. A thin ring accepts far fewer,
// about 15% for radii 9 and 10, so the loop is bounded and fails when the bound is reached.
CDPoint CSource::TirerPointDansCylindre(int kind, double ri, double r, double h, const CDPoint& c) {
    double x = 0, y = 0;
    for (long i = 0;; ++i) {
        if (i >= kCandidatsMax) return Echec();
        x = (2 * TirageUniforme() - 1) * r;
        y = (2 * TirageUniforme() - 1) * r;
        if (SousRayon(x, y, ri, r)) break;
    }
    const double a = (TirageUniforme() - 0.5) * h;
    // The subtraction turns the kind into an axis index, which relies on the X, Y and Z kinds
    // being consecutive.
    return PlacerSurAxe(kind - CComposant::CylindreX, a, x, y, c);
}

CDPoint CSource::TirerPointDansSphere(double ri, double r, const CDPoint& c) {
    const Vecteur d = GetDirectionIsotrope();
    const double u = TirageUniforme();
    // Shell volume grows with the cube of the radius, so the cube is what is drawn uniformly. For
    // radii 1 and 2, u = 0.5 gives the cube root of 4.5, about 1.65, beyond the middle radius 1.5.
    const double rho = std::cbrt(u * (r * r * r - ri * ri * ri) + ri * ri * ri);
    return CDPoint(c.x + rho * d.x, c.y + rho * d.y, c.z + rho * d.z);
}

CDPoint CSource::TirerPointDansCone(int kind, double r1, double r2, double t, double h,
                                    const CDPoint& c) {
    const GeometrieCone g(r1, r2, h, t);
    // Equal radii leave no slope, so the cylinder sampler takes over. It needs a cylinder kind,
    // hence the fixed offset between the two families of kinds.
    if (g.cylindre) return TirerPointDansCylindre(kind - 256, g.creux ? g.a : 0.0, g.r1, h, c);
    const double grand = std::max(g.r1, g.r2), pente = (grand - std::min(g.r1, g.r2)) / h;
    // Radial gap between the outer surface and the cavity at one height, larger than t because the
    // wall is slanted. With t = 1, g.s = 5 and h = 4 it is 1.25.
    const double perte = g.creux ? t * g.s / h : 0.0;
    double x = 0, y = 0, depuisGrand = 0;
    for (long i = 0;; ++i) {
        if (i >= kCandidatsMax) return Echec();
        x = (2 * TirageUniforme() - 1) * grand;
        y = (2 * TirageUniforme() - 1) * grand;
        // The height is redrawn with x and y on each try. Keeping it after a rejection would make
        // all heights equally likely and crowd the narrow end.
        depuisGrand = TirageUniforme() * h;
        const double exterieur = grand - depuisGrand * pente;
        // Near the narrow end the gap can exceed the outer radius; the cavity has ended there and
        // the section is full. With radii 6 and 3 over h = 4 and a gap of 1.25, the middle height
        // has an outer radius of 4.5 and an inner one of 3.25.
        const double interieur = g.creux && perte < exterieur ? exterieur - perte : 0.0;
        const double rho = std::hypot(x, y);
        if (interieur - 1e-6 <= rho && rho <= exterieur + 1e-6) break;
    }
    // depuisGrand is measured from the wide end, which lies at -h/2 when grosEnBas is set and at
    // +h/2 otherwise.
    const double axial = g.grosEnBas ? depuisGrand - h / 2 : h / 2 - depuisGrand;
    const int i = kind - CComposant::ConeX;
    if (i == 0) return CDPoint(axial + c.x, x + c.y, y + c.z);
    if (i == 1) return CDPoint(x + c.x, axial + c.y, y + c.z);
    return CDPoint(x + c.x, y + c.y, axial + c.z);
}

CDPoint CSource::TirerPointDansPortionCylindre(int kind, double ri, double r, double h, double a1,
                                               double a2, const CDPoint& c) {
    const double d = LargeurPortion(a1, a2);
    // A full turn has no angular cut and goes to the cylinder sampler, with the kind shifted to
    // the cylinder family.
    if (d >= 360.0) return TirerPointDansCylindre(kind - 768, ri, r, h, c);
    double x = 0, y = 0;
    for (long i = 0;; ++i) {
        if (i >= kCandidatsMax) return Echec();
        x = (2 * TirageUniforme() - 1) * r;
        y = (2 * TirageUniforme() - 1) * r;
        if (!SousRayon(x, y, ri, r)) continue;
        double angle = std::atan2(y, x) * 180.0 / kPi;
        if (angle < 0) angle += 360.0;
        // The candidate's angle, taken into the turn that starts at a1.
        angle = a1 + std::fmod(std::fmod(angle - a1, 360.0) + 360.0, 360.0);
        if (angle <= a1 + d) break;
    }
    const double z = (TirageUniforme() - 0.5) * h;
    // The sector is drawn with its axis along z, then turned to the axis the kind asks for.
    const CDPoint p = DepuisRepereDePortion(kind - CComposant::PortionCylindreX, CDPoint(x, y, z));
    return CDPoint(p.x + c.x, p.y + c.y, p.z + c.z);
}

CDPoint CSource::TirerPointDansPrisme(int kind, double profondeur, const std::vector<CDPoint>& v,
                                      double t, const std::vector<CDPoint>& w) {
    if (v.size() < 3) return Echec();
    if (!(CInformation::AireTriangle(v[0], v[1], v[2]) > 0)) return Echec();
    const bool creux = t > 0 && w.size() >= 3;
    // The parallelogram is built from a random corner k; min guards the index should the product
    // reach 3.
    const int k = std::min(static_cast<int>(3 * TirageUniforme()), 2);
    const int o = (k + 1) % 3, m = (k + 2) % 3;
    // The depth runs from the given triangle to profondeur, not around a centre. One draw serves
    // all tries because the section, cavity included, is the same at every depth.
    const double axial = TirageUniforme() * profondeur;
    CDPoint p;
    for (long i = 0;; ++i) {
        if (i >= kCandidatsMax) return Echec();
        const double u3 = TirageUniforme(), u4 = TirageUniforme();
        p = CDPoint(v[k].x + u3 * (v[o].x - v[k].x) + u4 * (v[m].x - v[k].x),
                    v[k].y + u3 * (v[o].y - v[k].y) + u4 * (v[m].y - v[k].y),
                    v[k].z + u3 * (v[o].z - v[k].z) + u4 * (v[m].z - v[k].z));
        // A point beyond the edge opposite v[k] is mirrored through that edge's midpoint, which
        // keeps the density uniform without a redraw. For example, u3 = 0.8 and u4 = 0.6 become
        // 0.2 and 0.4.
        if (!PointsDuMemeCote(p, v[k], v[o], v[m]))
            p = CDPoint(v[o].x + v[m].x - p.x, v[o].y + v[m].y - p.y, v[o].z + v[m].z - p.z);
        // Inside the inner triangle means on the inner side of its three edges; such a point is
        // redrawn.
        const bool dansCavite = creux && PointsDuMemeCote(p, w[0], w[1], w[2]) &&
                                PointsDuMemeCote(p, w[1], w[0], w[2]) &&
                                PointsDuMemeCote(p, w[2], w[0], w[1]);
        if (!dansCavite) break;
    }
    if (kind == CComposant::PrismeX) p.x += axial;
    else if (kind == CComposant::PrismeY) p.y += axial;
    else p.z += axial;
    return p;
}

// Tells whether p and a lie on the same side of the line through b and c, by comparing the
// directions of two cross products. The order of the corners doesn't matter, and a point on the
// line counts as the same side.
bool CSource::PointsDuMemeCote(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                               const CDPoint& c) {
    const Vecteur d(c.x - b.x, c.y - b.y, c.z - b.z);
    const Vecteur bp(p.x - b.x, p.y - b.y, p.z - b.z), ba(a.x - b.x, a.y - b.y, a.z - b.z);
    return d.ProduitVectoriel(bp).ProduitScalaire(d.ProduitVectoriel(ba)) >= 0;
}
