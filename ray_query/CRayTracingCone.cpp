/*
 * Finds where a ray enters and leaves a truncated cone, or the cavity of a hollow one, and
 * computes normals on both. Preparer turns the dimensions into a unit cone and its local frame;
 * Intersecter then clips the ray between the base planes, solves the quadratic of the double cone
 * and keeps one nappe. Equal radii leave that path and go to the cylinder member. The normal
 * methods run Preparer too, because NormaleEnPoint reads the fields it leaves behind.
 */
#include "ray_query/CRayTracingCone.h"

#include <algorithm>
#include <cmath>

#include "model/CComposant.h"
#include "ray_query/OutilsRayon.h"

using namespace rayon;

namespace {

// Rotation taking local Y (apex to big base) onto +axis (R1 < R2) or -axis.
CMatrice RotationCone(int axe, bool inverse) {
    if (inverse) {
        if (axe == 0) return Affine(0, 1, 0, -1, 0, 0, 0, 0, 1);
        if (axe == 2) return Affine(1, 0, 0, 0, 0, -1, 0, 1, 0);
        return CMatrice();
    }
    if (axe == 0) return Affine(0, -1, 0, 1, 0, 0, 0, 0, 1);
    if (axe == 2) return Affine(1, 0, 0, 0, 0, 1, 0, -1, 0);
    // A half turn about X: Z is negated along with Y so that the matrix stays a rotation and not a
    // mirror image.
    return Affine(1, 0, 0, 0, -1, 0, 0, 0, -1);
}

}  // namespace

bool CRayTracingCone::Preparer(const FormePrimitive& c, bool cavite, const CMatrice& placement) {
    type_ = c.type;
    placement_ = placement;
    grandRayon_ = std::max(c.dim1, c.dim2);
    petitRayon_ = std::min(c.dim1, c.dim2);
    hauteur_ = c.dim3;
    inverse_ = c.dim1 < c.dim2;
    const int axe = std::clamp(c.type - CComposant::ConeX, 0, 2);
    const double big = grandRayon_, small = petitRayon_, h = hauteur_, t = c.epaisseur;
    if (!(big + small > 0) || !(h > 0) || small < 0) return false;
    // Equal radii have no apex at a finite distance (delta is 0), so this branch returns before
    // local_ is set; local_ must not be read when cylindrique_ is true.
    cylindrique_ = big == small;
    if (cylindrique_) {
        pente_ = 0;
        rayonCylindre_ = cavite ? big - t : big;
        return rayonCylindre_ > 0;
    }
    const double delta = big - small;
    double e = big, f = small, w;
    if (!cavite) {
        pente_ = delta / h;
        // Height from the apex to the big base. Radii 30 and 10 with H = 40 give slope 0.5, w =
        // 60, apex offset 60 - 20 = 40 and ratio 1/3: the small base lies 20 from the apex, which
        // is 60/3.
        w = big / pente_;
    } else {
        const double g = std::isnan(c.paroiCone) ? ParoiCone(c.dim1, c.dim2, h, t) : c.paroiCone;
        // g is the wall measured along the radius. With radii 30 and 10, H = 40 and g = 6, e = 24,
        // f = 4 and w = 48. With g = 15, f becomes 0 and w = 30, so the cavity ends in a point 10
        // short of the small base.
        e = big - g;
        f = small <= g ? 0.0 : small - g;
        if (!(e > 0)) return false;
        pente_ = delta / h;
        w = e * h / delta;
    }
    decalageSommet_ = w - h / 2;
    echelleAxe_ = w;
    rapport_ = f / e;
    // local_ may point into this object, and a copied object keeps the pointer of its source, so
    // Preparer has to succeed before local_ is used.
    local_ = repere.Prendre(
        placement,
        [&] {
            return RotationCone(axe, inverse_) * Translation(0, -decalageSommet_, 0) *
                   Echelle(e, w, e);
        },
        versLocal_);
    return local_ != nullptr;
}

void CRayTracingCone::Intersecter(const FormePrimitive& c, bool cavite, const CMatrice& placement,
                                  const CDPoint& origine, const CDPoint& loin, int& nombre,
                                  CIntersection& h1, CIntersection& h2) {
    nombre = 0;
    if (!Preparer(c, cavite, placement)) return;
    if (cylindrique_) {
        // The frame source is lent to the cylinder for this call and taken back afterwards; the
        // codes 20 and 21 it writes are then replaced by the cone's -1.
        cylindre_.repere = repere;
        cylindre_.IntersecterAxe(std::clamp(c.type - CComposant::ConeX, 0, 2), rayonCylindre_,
                                 hauteur_, placement, origine, loin, nombre, h1, h2);
        repere = cylindre_.repere;
        cylindre_.repere = SourceRepere();
        if (nombre >= 1) h1.surface = -1;
        if (nombre >= 2) h2.surface = -1;
        return;
    }
    const RayonLocal r = Localiser(*local_, origine, loin, repere.direction);
    if (!r.valide) return;
    Intervalle iv;
    iv.Plan(r, CDPoint(0, 1, 0), 1, -1);
    // Written as -y <= -ratio, this is the small base's half-space y >= small/big.
    iv.Plan(r, CDPoint(0, -1, 0), -rapport_, -1);
    if (iv.vide) return;
    // Inside the double cone x^2 + z^2 - y^2 <= 0. A can be negative, and the inside is then two
    // unbounded parts. From (0.5, 2, 0) along -y they are t <= 1.5 and t >= 2.5; with ratio 1/3
    // the slab is 1 to 1.67, so the first part wins and the hits are at 1 and 1.5.
    const double A = r.d.x * r.d.x + r.d.z * r.d.z - r.d.y * r.d.y;
    const double B = 2 * (r.o.x * r.d.x + r.o.z * r.d.z - r.o.y * r.d.y);
    const double C = r.o.x * r.o.x + r.o.z * r.o.z - r.o.y * r.o.y;
    double lo[2], hi[2];
    const int n = PartiesInterieures(A, B, C, Scalaire(r.d, r.d), lo, hi);
    if (n == 0) return;
    // The nappe on the bases' side: the part that overlaps the slab the most.
    int meilleur = -1;
    double recouvrement = -1;
    for (int i = 0; i < n; ++i) {
        const double l = std::min(hi[i], iv.tOut) - std::max(lo[i], iv.tIn);
        if (l > recouvrement) recouvrement = l, meilleur = i;
    }
    if (meilleur < 0 || recouvrement < 0) return;
    auto normale = [&](double t) {
        const CDPoint q(r.o.x + t * r.d.x, r.o.y + t * r.d.y, r.o.z + t * r.d.z);
        return CDPoint(q.x, -q.y, q.z);
    };
    // The gradient (x, -y, z) is evaluated at finite ends alone, as an infinite t has no usable
    // point.
    iv.Garder(lo[meilleur], hi[meilleur],
              std::isfinite(lo[meilleur]) ? normale(lo[meilleur]) : CDPoint(),
              std::isfinite(hi[meilleur]) ? normale(hi[meilleur]) : CDPoint(), -1);
    ImpactLocal a, b;
    nombre = Ecrire(*local_, r, origine, iv.Hits(a, b), a, b, h1, h2);
}

// The axis in these names has no effect: it is read from the component's type, and the names
// differ only in the cavity flag.
#define CONE_ENTREE(nom, cavite)                                                        \
    void CRayTracingCone::nom(const CComposant& c, const CMatrice& placement,           \
                              const CDPoint& origine, const CDPoint& loin, int& nombre, \
                              CIntersection& h1, CIntersection& h2) {                   \
        Intersecter(c, cavite, placement, origine, loin, nombre, h1, h2);               \
    }
CONE_ENTREE(IntersecterX, false)
CONE_ENTREE(IntersecterY, false)
CONE_ENTREE(IntersecterZ, false)
CONE_ENTREE(IntersecterCaviteX, true)
CONE_ENTREE(IntersecterCaviteY, true)
CONE_ENTREE(IntersecterCaviteZ, true)
#undef CONE_ENTREE

Vecteur CRayTracingCone::NormaleEnPoint(const CDPoint& point) const {
    const int axe = std::clamp(type_ - CComposant::ConeX, 0, 2);
    CMatrice inv;
    if (!inv.Inverser(placement_)) return Vecteur();
    const CDPoint p = inv.Transformer(point);
    const double coord[3] = {p.x, p.y, p.z};
    const double axial = coord[axe];
    CDPoint nl;
    // Points beyond a base plane count as on it, and so does the rim, where the axis takes
    // precedence over the conical normal.
    if (hauteur_ / 2 - std::fabs(axial) <= 1e-6) {
        // A base plane: the axis, away from the centre.
        double v[3] = {0, 0, 0};
        v[axe] = axial < 0 ? -1.0 : 1.0;
        nl = CDPoint(v[0], v[1], v[2]);
    } else {
        double v[3] = {p.x, p.y, p.z};
        v[axe] = 0;
        if (!cylindrique_) {
            // Normal of the cone through the point: radial part, plus the axial part that tilts it by
            // the half-angle towards the small end.
            const double radial = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            const double versGrand = inverse_ ? 1.0 : -1.0;  // axis direction of the big base
            // With R1 = 30, R2 = 10 and H = 40, a point at radius 20 gets the axial part +10; (20,
            // 10) is perpendicular to the generator (-20, 40).
            v[axe] = -versGrand * pente_ * radial;
        }
        nl = CDPoint(v[0], v[1], v[2]);
    }
    // Normals go to the world by the transposed inverse, which keeps them perpendicular to the
    // surface under uneven scaling.
    const CDPoint n = Unitaire(LineaireTransposee(inv, nl));
    return Vecteur(n.x, n.y, n.z);
}

Vecteur CRayTracingCone::Normale(const CComposant& c, const CDPoint& point) {
    Preparer(c, false, c.matrice);
    return NormaleEnPoint(point);
}

// The cavity's cone has the same slope as the outer one, so the same formula serves with its sign
// reversed.
Vecteur CRayTracingCone::NormaleCavite(const CComposant& c, const CDPoint& point) {
    Preparer(c, true, c.matrice);
    return NormaleEnPoint(point) * -1.0;
}

void CRayTracingCone::Intersecter(const CComposant& c, bool cavite, const CMatrice& placement,
                                  const CDPoint& origine, const CDPoint& loin, int& nombre,
                                  CIntersection& h1, CIntersection& h2) {
    Intersecter(FormePrimitive(c), cavite, placement, origine, loin, nombre, h1, h2);
}

bool CRayTracingCone::Preparer(const CComposant& c, bool cavite, const CMatrice& placement) {
    return Preparer(FormePrimitive(c), cavite, placement);
}
