// Points uniform per unit area on the surface of a component, with the outward normal there.
//
// Each shape picks a face with the probability of its area fraction, then a point uniform on
// that face: on a flat ring or disc r = sqrt(ri² + u (R² - ri²)) (density proportional to r);
// on a cylinder the height is uniform; on a cone frustum the radius is drawn the same way as on
// a ring and the height follows from it (the area element is proportional to the radius); on a
// mesh triangle the folded parallelogram (u, v) -> (1 - u, 1 - v) when u + v > 1.
#include <algorithm>
#include <cmath>

#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "mc_runs/sources/CSource.h"
#include "mc_runs/sources/CSourceGeometrie.h"
#include "mc_base/GenerateursThreads.h"
#include "model/CComposant.h"
#include "model/CInformation.h"
#include "ray_query/CRayTracingCone.h"

using namespace source_geometrie;

namespace {

// Radius uniform per unit area between a and b (either order).
double RayonSurface(double a, double b, double u) { return std::sqrt(a * a + u * (b * b - a * a)); }

}  // namespace

// Picks the shape to sample, checks its dimensions, draws a point in the shape's own frame and
// carries it to the world with the placement. The samplers it calls leave codeFace or
// normaleTriangle behind, which GetNormale reads afterwards, so the two calls belong together on
// the same source.
CDPoint CSource::TirerPointSurSurface() {
    if (!composant) return CDPoint();
    CComposant* s = composant;
    if (s->type == CComposant::Element) {
        if (s->NbEnfants() == 0) return Echec();
        // An element with one child is sampled as that child, with the child's own placement and
        // dimensions. With several children the element stays selected and its own mesh is sampled
        // further down.
        if (s->NbEnfants() == 1) s = s->GetEnfant(0);
    }
    // Written as a negation so that a NaN density is refused along with zero and negative ones.
    if (!(s->GetDensite() > 0)) return Echec();
    const CMatrice& m = s->matrice;
    if (!MatriceUtilisable(m)) return Echec();
    const CDPoint c;  // primitives are centred on their own origin, as the model builds them
    const double t = CInformation::ParoiEffective(*s);
    CDPoint l;
    if (s->type == CComposant::Boite) {
        if (!Positifs(s->dim1, s->dim2, s->dim3)) return Echec();
        l = TirerPointSurBoite(s->dim1, s->dim2, s->dim3, c);
    } else if (CComposant::EstCylindre(s->type)) {
        if (!Positifs(s->dim1, s->dim2)) return Echec();
        // The last argument leaves the bore's curved face out of a tube's draw, while a positive
        // wall still turns the end faces into rings.
        l = TirerPointSurCylindre(s->type, s->dim1, s->dim2, t, c, false);
    } else if (CComposant::EstCone(s->type)) {
        // Only the larger radius has to be positive. A zero smaller radius is a pointed cone,
        // which GeometrieCone raises to 1e-6.
        if (!Positifs(std::max(s->dim1, s->dim2), s->dim3) || !Fini(std::min(s->dim1, s->dim2)))
            return Echec();
        l = TirerPointSurCone(s->type, s->dim1, s->dim2, s->dim3, t, c);
    } else if (s->type == CComposant::Sphere) {
        if (!Positifs(s->dim1)) return Echec();
        l = TirerPointSurSphere(s->dim1, c);
    } else if (CComposant::EstPortionCylindre(s->type)) {
        if (!Positifs(s->dim1, s->dim2) || !Fini(s->dim3) || !Fini(s->dim4)) return Echec();
        // A portion without a wall is passed with an inner radius of 0, which gives the inner
        // curved face zero area and so no share of the draw.
        l = TirerPointSurPortionCylindre(s->type, t > 0 ? s->dim1 - t : 0.0, s->dim1, s->dim2,
                                         s->dim3, s->dim4, c);
    } else if (CComposant::EstPrisme(s->type)) {
        l = TirerPointSurPrisme(s);
    } else if (s->type == CComposant::SolideCAO || s->type == CComposant::Element) {
        l = TirerPointSurMaillage(s);
    } else {
        return Echec();
    }
    // The samplers report failure through the flag, not through their return value, since the zero
    // point is also a legitimate point. Nothing in this method clears the flag, so one left raised
    // by an earlier draw also ends here.
    if (echecTirage) return CDPoint();
    const CDPoint p = m.Transformer(l);
    // Finite dimensions and a finite matrix can still overflow when multiplied, so the transformed
    // point is checked once more.
    return Fini(p) ? p : Echec();
}

// Uses four deviates whatever the face: one for the face and three for the coordinates, of which
// the one across the chosen face is discarded. Skipping the unused one would shift every later
// draw of the same seed.
CDPoint CSource::TirerPointSurBoite(double lx, double ly, double lz, const CDPoint& c) {
    const double a = 2.0 * (ly * lz + lx * ly + lx * lz);
    // Cumulative area fractions in the order +X, -X, +Y, -Y, +Z; -Z takes what is left. For a box
    // of 1 x 2 x 3 the total is 22 and the bounds are about 0.273, 0.545, 0.682, 0.818 and 0.909,
    // so a deviate of 0.7 selects -Y.
    const double f[5] = {ly * lz / a, 2 * ly * lz / a, (2 * ly * lz + lx * lz) / a,
                         (2 * ly * lz + 2 * lx * lz) / a,
                         (2 * ly * lz + 2 * lx * lz + lx * ly) / a};
    const double u1 = TirageUniforme();
    int face = FACE_MOINS_Z;
    for (int i = 0; i < 5; ++i)
        if (u1 <= f[i]) {
            // Relies on the six box codes being consecutive and in the same order as the table of
            // bounds.
            face = FACE_PLUS_X + i;
            break;
        }
    const double x = TirageUniforme() * lx - lx / 2, y = TirageUniforme() * ly - ly / 2,
                 z = TirageUniforme() * lz - lz / 2;
    codeFace = face;
    CDPoint p;
    switch (face) {
        case FACE_PLUS_X: p = CDPoint(lx / 2, y, z); break;
        case FACE_MOINS_X: p = CDPoint(-lx / 2, y, z); break;
        case FACE_PLUS_Y: p = CDPoint(x, ly / 2, z); break;
        case FACE_MOINS_Y: p = CDPoint(x, -ly / 2, z); break;
        case FACE_PLUS_Z: p = CDPoint(x, y, lz / 2); break;
        default: p = CDPoint(x, y, -lz / 2); break;
    }
    return CDPoint(p.x + c.x, p.y + c.y, p.z + c.z);
}

// Works for a full cylinder, a tube, a cone with nearly equal radii and a portion that closes into
// a whole turn. The four deviates are taken in the order face, ring radius, height, angle, even
// when the chosen face ignores one of them.
CDPoint CSource::TirerPointSurCylindre(int kind, double r, double h, double t, const CDPoint& c,
                                       bool withInner) {
    const double o = 2.0 * kPi * h, ri = t > 0 ? r - t : 0.0;
    const double m = kPi * (r * r - ri * ri);
    const double interieure = t > 0 && withInner ? o * ri : 0.0;
    const double total = 2 * m + interieure + o * r;
    // Bounds in the order inner face, outer face, upper end, lower end. With r = 10, h = 20, t = 2
    // and the bore included, the areas over pi are 320, 400, 36 and 36, giving bounds of about
    // 0.404, 0.909 and 0.955; a deviate of 0.93 falls on the upper ring. Without the bore b1 is 0,
    // so no deviate in [0, 1) selects the inner face.
    const double b1 = interieure / total, b2 = b1 + o * r / total, b3 = b2 + m / total;
    const double u1 = TirageUniforme();
    codeFace = u1 >= b3   ? FACE_BOUT_BAS
               : u1 >= b2 ? FACE_BOUT_HAUT
               : u1 >= b1 ? FACE_EXTERIEURE
                          : FACE_INTERIEURE;
    const double rho = RayonSurface(ri, r, TirageUniforme());
    const double a = (TirageUniforme() - 0.5) * h;
    const double phi = 2.0 * kPi * TirageUniforme();
    double axial = a, rayon = r;
    if (codeFace == FACE_BOUT_HAUT) {
        axial = h / 2;
        rayon = rho;
    } else if (codeFace == FACE_BOUT_BAS) {
        axial = -h / 2;
        rayon = rho;
    } else if (codeFace == FACE_INTERIEURE) {
        rayon = ri;
    }
    // The cylinder kinds follow one another in the order X, Y, Z, so the difference is the axis
    // index.
    return PlacerSurAxe(kind - CComposant::CylindreX, axial, rayon * std::cos(phi),
                        rayon * std::sin(phi), c);
}

// Chooses among outer face, bore face and the two ends by area, then draws a radius and an angle.
// For the curved faces the height is deduced from the radius, which takes three deviates in all
// against four on the cylinder path.
CDPoint CSource::TirerPointSurCone(int kind, double r1, double r2, double h, double t,
                                   const CDPoint& c) {
    const GeometrieCone g(r1, r2, h, t);
    // Nearly equal radii would make the height formula below divide by almost zero. Subtracting
    // 256 turns the cone kind into the cylinder kind of the same axis, and here the bore's face is
    // included.
    if (g.cylindre) return TirerPointSurCylindre(kind - 256, g.r1, h, t, c, true);
    // The ends: at -h/2 the radius r1, at +h/2 r2; each a ring around the bore where it opens.
    const double ri1 = g.InterieurBout(true), ri2 = g.InterieurBout(false);
    const double a1 = kPi * (g.r1 * g.r1 - ri1 * ri1), a2 = kPi * (g.r2 * g.r2 - ri2 * ri2);
    // Lateral area of a frustum, pi times slant times the sum of the radii. With radii 10 and 5
    // and h = 12 the slant is 13 and the area 195 pi, against 100 pi and 25 pi for the ends of a
    // solid cone.
    const double sortie = kPi * g.s * (g.r1 + g.r2);
    // The bore is a frustum of its own, with its own length. For radii 10 and 5, h = 12 and a wall
    // of 6, it starts at radius 3.5 at the large end and closes in a point after 8.4, so its slant
    // differs from the outer one.
    const double entree = g.creux ? kPi * (g.a + g.b) * std::hypot(g.a - g.b, g.hin) : 0.0;
    const double l = sortie + entree, total = l + a1 + a2;
    const double e = TirageUniforme() * total;
    codeFace = sortie > e   ? FACE_EXTERIEURE
               : l > e      ? FACE_INTERIEURE
               : e < l + a1 ? FACE_BOUT_BAS
                            : FACE_BOUT_HAUT;
    const double u = TirageUniforme();
    const double phi = 2.0 * kPi * TirageUniforme();
    double axial = 0, rayon = 0;
    switch (codeFace) {
        case FACE_EXTERIEURE:
            rayon = RayonSurface(g.r1, g.r2, u);
            // Inverts the linear profile of the cone. With radii 10 and 5, h = 12 and u = 0.5, the
            // radius is about 7.91 and the height about -0.97, slightly towards the wide end,
            // where there is more area.
            axial = -h / 2 + (rayon - g.r1) * h / (g.r2 - g.r1);
            break;
        case FACE_INTERIEURE: {
            rayon = RayonSurface(g.a, g.b, u);
            // Depth along the bore counted from the large end, because a closed bore stops before
            // the small end. The next step turns it into an axial coordinate according to which
            // end is the large one.
            const double depuisGrand = (g.a - rayon) * g.hin / (g.a - g.b);
            axial = g.grosEnBas ? -h / 2 + depuisGrand : h / 2 - depuisGrand;
            break;
        }
        case FACE_BOUT_BAS:
            rayon = RayonSurface(ri1, g.r1, u);
            axial = -h / 2;
            break;
        default:
            rayon = RayonSurface(ri2, g.r2, u);
            axial = h / 2;
            break;
    }
    return PlacerSurAxe(kind - CComposant::ConeX, axial, rayon * std::cos(phi),
                        rayon * std::sin(phi), c);
}

// Draws in a frame whose axis is z, then permutes the coordinates to the component's axis. The
// angles are in degrees and a2 may be smaller than a1: from 350 to 10 the width is 20 and the
// angles run up to 370.
CDPoint CSource::TirerPointSurPortionCylindre(int kind, double ri, double r, double h, double a1,
                                              double a2, const CDPoint& c) {
    const double d = LargeurPortion(a1, a2);
    // A whole turn has no radial faces, so it is drawn as a tube. Subtracting 768 gives the
    // cylinder kind of the same axis, and the inner face is counted as it is for an open portion.
    if (d >= 360.0) return TirerPointSurCylindre(kind - 768, r, h, r - ri, c, true);
    const double g = d * kPi / 180.0;
    // Inner face, outer face, both end sectors together, then both radial rectangles. For a solid
    // quarter with r = 10 and h = 20 these are 0, about 314.2, 157.1 and 400, so a deviate of 0.6
    // lands on the radial face at the first angle.
    const double total = g * h * ri + g * h * r + g * (r * r - ri * ri) + 2 * (r - ri) * h;
    const double b1 = g * h * ri / total, b2 = b1 + g * h * r / total;
    const double b3 = b2 + g * (r * r - ri * ri) / (2 * total),
                 b4 = b2 + g * (r * r - ri * ri) / total;
    const double b5 = b4 + (r - ri) * h / total;
    const double u1 = TirageUniforme();
    codeFace = u1 >= b5   ? FACE_ANGLE_FIN
               : u1 >= b4 ? FACE_ANGLE_DEBUT
               : u1 >= b3 ? FACE_BOUT_HAUT
               : u1 >= b2 ? FACE_BOUT_BAS
               : u1 >= b1 ? FACE_EXTERIEURE
                          : FACE_INTERIEURE;
    const double u2 = TirageUniforme();
    // One deviate serves both laws since only one face is used. A sector needs the square-root law
    // because its area grows with the radius; a radial face is a flat rectangle, so its radius is
    // uniform.
    const double rhoBout = RayonSurface(ri, r, u2), rhoPlan = ri + u2 * (r - ri);
    const double z = (TirageUniforme() - 0.5) * h;
    const double theta = (a1 + TirageUniforme() * d) * kPi / 180.0;
    // The last angle is the first plus the width, not a2, so that it agrees with the range of
    // theta and with the face normal computed in GetNormale.
    const double debut = a1 * kPi / 180.0, fin = (a1 + d) * kPi / 180.0;
    CDPoint l;
    switch (codeFace) {
        case FACE_BOUT_HAUT:
            l = CDPoint(rhoBout * std::cos(theta), rhoBout * std::sin(theta), h / 2);
            break;
        case FACE_BOUT_BAS:
            l = CDPoint(rhoBout * std::cos(theta), rhoBout * std::sin(theta), -h / 2);
            break;
        case FACE_INTERIEURE: l = CDPoint(ri * std::cos(theta), ri * std::sin(theta), z); break;
        case FACE_EXTERIEURE: l = CDPoint(r * std::cos(theta), r * std::sin(theta), z); break;
        case FACE_ANGLE_DEBUT:
            l = CDPoint(rhoPlan * std::cos(debut), rhoPlan * std::sin(debut), z);
            break;
        default: l = CDPoint(rhoPlan * std::cos(fin), rhoPlan * std::sin(fin), z); break;
    }
    const CDPoint p = DepuisRepereDePortion(kind - CComposant::PortionCylindreX, l);
    return CDPoint(p.x + c.x, p.y + c.y, p.z + c.z);
}

// Samples the prism through its triangle mesh and builds that mesh first when there is none, so a
// draw can modify the component. An element is accepted too and stands for its main child.
CDPoint CSource::TirerPointSurPrisme(CComposant* s) {
    CComposant* prisme = s;
    if (prisme && prisme->type == CComposant::Element)
        prisme = prisme->GetEnfant(prisme->indexEnfantPrincipal);
    if (!prisme || prisme->coinsPrisme.size() < 3 || !Positifs(prisme->dim1)) return Echec();
    const std::vector<CDPoint>& v = prisme->coinsPrisme;
    // The first three corners must span an area; collinear or coincident ones are refused before
    // any shape is built.
    if (!(CInformation::AireTriangle(v[0], v[1], v[2]) > 0)) return Echec();
    if (!prisme->formeCAO || !prisme->formeCAO->maillage ||
        prisme->formeCAO->maillage->faces.empty()) {
        // A fresh holder replaces the old one before meshing. If the shape is null or meshing
        // fails, the draw fails and the component's forme, formeValide and etatMaillage are left
        // unchanged.
        prisme->formeCAO = std::make_unique<CFormeCAO>();
        CFormeNoyau forme = prisme->ConstruireForme(false);
        double deflexion = -1.0;
        prisme->deflexion = -1.0;
        if (forme.IsNull() || !prisme->formeCAO->Mailler(forme, deflexion)) return Echec();
        prisme->forme = forme;
        prisme->formeValide = true;
        prisme->etatMaillage = CComposant::MaillageARefaire;
    }
    return TirerPointSurMaillage(prisme);
}

// Builds the running sums once per mesh so that each draw costs two binary searches. The reference
// returned points into the source and its content is replaced when another mesh is asked for.
const CSource::AiresMaillage& CSource::Aires(const CMaillage& m) {
    // The tables are reused while the mesh address and its face and vertex counts stay the same;
    // coordinates are not compared.
    if (aires_.maillage == &m && aires_.nbFaces == m.faces.size() &&
        aires_.nbSommets == m.sommets.size())
        return aires_;
    aires_ = AiresMaillage();
    aires_.maillage = &m;
    aires_.nbFaces = m.faces.size();
    aires_.nbSommets = m.sommets.size();
    aires_.faces.reserve(m.faces.size());
    aires_.triangles.resize(m.faces.size());
    double total = 0.0;
    for (size_t f = 0; f < m.faces.size(); ++f) {
        std::vector<double>& cumul = aires_.triangles[f];
        cumul.reserve(m.faces[f].size());
        double aire = 0.0;
        for (const TriangleMaillage& t : m.faces[f]) {
            CDPoint v[3];
            bool valide = true;
            for (int i = 0; i < 3 && valide; ++i) {
                const size_t n = t.coins[i].sommet;
                // A vertex index beyond the table makes the triangle count for no area instead of
                // being read.
                valide = n < m.sommets.size();
                if (valide) v[i] = CDPoint(m.sommets[n].x, m.sommets[n].y, m.sommets[n].z);
            }
            const double a = valide ? CInformation::AireTriangle(v[0], v[1], v[2]) : 0.0;
            if (std::isfinite(a) && a > 0) aire += a;
            // An entry is added even for a triangle without usable area, repeating the previous
            // sum. This keeps positions in the table equal to positions in the face, which the
            // sampler uses to fetch the triangle.
            cumul.push_back(aire);
        }
        total += aire;
        aires_.faces.push_back(total);
    }
    return aires_;
}

// The first index whose cumulative value reaches y; -1 when none does.
static int PremierAtteignant(const std::vector<double>& cumul, double y) {
    // For sums 2, 2, 5 a value of 1.5 gives index 0 and a value of 3 gives index 2, passing over
    // the middle entry of zero width. A value of 6 gives -1.
    const auto it = std::lower_bound(cumul.begin(), cumul.end(), y);
    return it == cumul.end() ? -1 : static_cast<int>(it - cumul.begin());
}

// Draws a face by its area, then a triangle by its area within that face, then a point in the
// triangle. The point is in the mesh's own frame, and codeFace is left as it was.
CDPoint CSource::TirerPointSurMaillage(CComposant* s) {
    if (!s || !s->formeCAO || !s->formeCAO->maillage || s->formeCAO->maillage->faces.empty())
        return Echec();
    const CMaillage& m = *s->formeCAO->maillage;
    const AiresMaillage& a = Aires(m);
    const double total = a.faces.back();
    if (!(total > 0) || !std::isfinite(total)) return Echec();
    const int f = PremierAtteignant(a.faces, TirageUniforme() * total);
    if (f < 0) return Echec();
    const std::vector<double>& cumul = a.triangles[static_cast<size_t>(f)];
    const double aireFace = cumul.empty() ? 0.0 : cumul.back();
    // The second deviate is scaled by this face's own area because the triangle sums restart at
    // zero for each face.
    const int k = cumul.empty() ? -1 : PremierAtteignant(cumul, TirageUniforme() * aireFace);
    if (k < 0) return Echec();
    const TriangleMaillage& t = m.faces[static_cast<size_t>(f)][static_cast<size_t>(k)];
    const CFPoint& v0 = m.sommets[t.coins[0].sommet];
    const CFPoint& v1 = m.sommets[t.coins[1].sommet];
    const CFPoint& v2 = m.sommets[t.coins[2].sommet];
    double u = TirageUniforme(), v = TirageUniforme();
    // A pair beyond the diagonal lies in the other half of the parallelogram; reflecting it brings
    // it back without changing the density. For example (0.8, 0.7) becomes (0.2, 0.3).
    if (u + v > 1.0) {
        u = 1.0 - u;
        v = 1.0 - v;
    }
    const CFPoint e1 = v1 - v0, e2 = v2 - v0;
    const CFPoint n = e1.ProduitVectoriel(e2);
    // Kept for GetNormale, which has no other way to know the triangle. Its direction follows the
    // order of the three corners, so pointing outwards depends on that order in the mesh.
    normaleTriangle = Vecteur(n.x, n.y, n.z);
    return CDPoint(v0.x + u * e1.x + v * e2.x, v0.y + u * e1.y + v * e2.y,
                   v0.z + u * e1.z + v * e2.z);
}

// Uses the face code or triangle left by the latest surface draw, so it must be called before
// another point is drawn. It follows the same choice of component as TirerPointSurSurface,
// otherwise the code would be read against another shape.
Vecteur CSource::GetNormale(const CDPoint& p) {
    if (typeSource == SPHERE_EMISSIVE) {
        Vecteur n(p.x - centreSphere.x, p.y - centreSphere.y, p.z - centreSphere.z);
        n.Normaliser();
        return n;
    }
    CComposant* s = composant;
    if (!s) return Vecteur();
    if (s->type == CComposant::Element) {
        if (s->NbEnfants() == 0) return Vecteur();
        if (s->NbEnfants() == 1) s = s->GetEnfant(0);
    }
    if (!(s->GetDensite() > 0) || !MatriceUtilisable(s->matrice)) return Vecteur();
    const CMatrice& m = s->matrice;
    const CDPoint c;  // primitives are centred on their own origin, as the model builds them
    Vecteur n;
    const int k = s->type;
    const auto axe = [](int i, double signe) {
        return Vecteur(i == 0 ? signe : 0.0, i == 1 ? signe : 0.0, i == 2 ? signe : 0.0);
    };
    if (k == CComposant::Boite) {
        if (codeFace < FACE_PLUS_X || codeFace > FACE_MOINS_Z) return Vecteur();
        // The codes go in pairs per axis, plus before minus. Code 103 gives axis 1 and an odd
        // remainder, hence -Y.
        const int i = (codeFace - FACE_PLUS_X) / 2;
        n = axe(i, (codeFace - FACE_PLUS_X) % 2 == 0 ? 1.0 : -1.0);
    } else if (CComposant::EstCylindre(k) || CComposant::EstPortionCylindre(k)) {
        const bool portion = CComposant::EstPortionCylindre(k);
        const int i = (k - (portion ? CComposant::PortionCylindreX : CComposant::CylindreX));
        // The radial direction is taken in the local frame, where the axis is a coordinate axis
        // and its component can simply be set to zero.
        const CDPoint q = m.Inverse().Transformer(p);
        Vecteur radial(q.x - c.x, q.y - c.y, q.z - c.z);
        (i == 0 ? radial.x : i == 1 ? radial.y : radial.z) = 0.0;
        const bool portionOuverte = portion && LargeurPortion(s->dim3, s->dim4) < 360.0;
        if (codeFace == FACE_BOUT_HAUT) n = axe(i, 1.0);
        else if (codeFace == FACE_BOUT_BAS) n = axe(i, -1.0);
        else if (codeFace == FACE_EXTERIEURE) n = radial;
        else if (codeFace == FACE_INTERIEURE) n = radial * -1.0;
        else if (portionOuverte && (codeFace == FACE_ANGLE_DEBUT || codeFace == FACE_ANGLE_FIN)) {
            // Across the radial plane, away from the opening.
            const double a =
                (codeFace == FACE_ANGLE_DEBUT ? s->dim3
                                              : s->dim3 + LargeurPortion(s->dim3, s->dim4)) *
                kPi / 180.0;
            const double signe = codeFace == FACE_ANGLE_DEBUT ? 1.0 : -1.0;
            // For a portion from 0 to 90 degrees the first face gives (0, -1, 0) and the second
            // (-1, 0, 0), both pointing away from the material between them.
            const CDPoint l(signe * std::sin(a), -signe * std::cos(a), 0.0);
            const CDPoint w = DepuisRepereDePortion(i, l);
            n = Vecteur(w.x, w.y, w.z);
        } else {
            return Vecteur();
        }
    } else if (CComposant::EstCone(k)) {
        const int i = k - CComposant::ConeX;
        if (codeFace == FACE_BOUT_HAUT) n = axe(i, 1.0);
        else if (codeFace == FACE_BOUT_BAS) n = axe(i, -1.0);
        else if (codeFace == FACE_EXTERIEURE || codeFace == FACE_INTERIEURE) {
            if (!aideCone) aideCone = std::make_unique<CRayTracingCone>();
            Vecteur w = codeFace == FACE_EXTERIEURE ? aideCone->Normale(*s, p)
                                                    : aideCone->NormaleCavite(*s, p);
            w.Normaliser();
            // Returned directly, without NormaleMonde: the helper is given the component and the
            // world point, and its answer is used as a world direction.
            return w;
        } else {
            return Vecteur();
        }
    } else if (k == CComposant::Sphere) {
        const CDPoint centre = m.Transformer(c);
        Vecteur w(p.x - centre.x, p.y - centre.y, p.z - centre.z);
        w.Normaliser();
        return w;
    } else if (CComposant::EstPrisme(k) || k == CComposant::SolideCAO || k == CComposant::Element) {
        n = normaleTriangle;
    } else {
        return Vecteur();
    }
    // The inverse transpose keeps the normal perpendicular to the face when the placement
    // stretches it: a scale of 2 along x turns (1, 1, 0) into (0.5, 1, 0). The length changes on
    // the way, hence the normalisation after it.
    Vecteur w = NormaleMonde(m, n);
    w.Normaliser();
    return w;
}
