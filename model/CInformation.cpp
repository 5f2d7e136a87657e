#include "model/CInformation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include "cad/FormeNoyauOCCT.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"

namespace {

const double kPi = 2.0 * std::asin(1.0);

double Carre(double v) { return v * v; }

// x taken to the nearest multiple of g, halves going up.
double Arrondir(double x, double g) { return std::floor(x / g + 0.5) * g; }

// A region that is the intersection of constraints, each given by a signed distance (negative
// inside) already snapped to its grid, or by the code of a sub-region: outside as soon as one
// constraint is outside, on the surface when none is and one is on its boundary.
class Contraintes {
public:
    void Distance(double d) {
        if (!(d <= 0.0)) dehors_ = true;  // also for a non-finite distance
        else if (d == 0.0) surface_ = true;
    }
    void Tolerance(double d, double tolerance) { Distance(std::fabs(d) <= tolerance ? 0.0 : d); }
    void Code(int32_t code) {
        if (code == CInformation::PointDehors) dehors_ = true;
        if (code == CInformation::PointSurface) surface_ = true;
    }
    // Not inside the sub-region (a cavity cut from the solid).
    void Hors(int32_t code) {
        Code(code == CInformation::PointDedans   ? CInformation::PointDehors
             : code == CInformation::PointDehors ? CInformation::PointDedans
                                                 : code);
    }
    int32_t Resultat() const {
        return dehors_    ? CInformation::PointDehors
               : surface_ ? CInformation::PointSurface
                          : CInformation::PointDedans;
    }

private:
    bool dehors_ = false;
    bool surface_ = false;
};

// The union of regions.
int32_t Union(int32_t a, int32_t b) {
    if (a == CInformation::PointDedans || b == CInformation::PointDedans)
        return CInformation::PointDedans;
    if (a == CInformation::PointSurface || b == CInformation::PointSurface)
        return CInformation::PointSurface;
    return CInformation::PointDehors;
}

bool Fini(const CDPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The world point in the component's own frame; false for a singular matrix.
bool Local(const CComposant& c, const CDPoint& point, CDPoint& q) {
    CMatrice inverse;
    if (!inverse.Inverser(c.matrice)) return false;
    q = inverse.Transformer(point);
    return Fini(q);
}

// The local point in the frame where the kind's axis is z' (cylinders and cones, portions).
CDPoint AxeEnZ(const CDPoint& q, int axe, bool portion) {
    if (portion) {
        if (axe == 0) return CDPoint(q.y, q.z, q.x);
        if (axe == 1) return CDPoint(q.z, q.x, q.y);
        return q;
    }
    if (axe == 0) return CDPoint(-q.z, q.y, q.x);
    if (axe == 1) return CDPoint(q.x, -q.z, q.y);
    return q;
}

// The box [lo, hi] on each axis, its six distances snapped to the grid.
int32_t Pave(const CDPoint& q, const CDPoint& lo, const CDPoint& hi, double g) {
    Contraintes k;
    k.Distance(Arrondir(lo.x - q.x, g));
    k.Distance(Arrondir(q.x - hi.x, g));
    k.Distance(Arrondir(lo.y - q.y, g));
    k.Distance(Arrondir(q.y - hi.y, g));
    k.Distance(Arrondir(lo.z - q.z, g));
    k.Distance(Arrondir(q.z - hi.z, g));
    return k.Resultat();
}

// Cone as the builder makes it: radius r1 at z' = -h/2, r2 at +h/2 (each at least 1e-6), a
// cylinder of radius r1 when they differ by 0.001 or less. The cavity of a hollow cone is a
// cone bored from the large end: radius a there, b at the small end, over the length hin (shorter
// than h when the bore closes in a point).
struct Cone {
    double r1 = 0, r2 = 0, h = 0;
    bool cylindre = false;
    bool creux = false;
    double a = 0, b = 0, hin = 0;
    bool grosEnBas = true;  // the large end at z' = -h/2
};

Cone GeometrieCone(const CComposant& c, double paroi) {
    Cone g;
    g.r1 = std::max(c.dim1, 1e-6);
    g.r2 = std::max(c.dim2, 1e-6);
    g.h = c.dim3;
    g.cylindre = std::fabs(g.r1 - g.r2) <= 0.001;
    g.grosEnBas = g.r1 >= g.r2;
    g.creux = paroi > 0;
    g.hin = g.h;
    if (g.cylindre) {
        g.a = g.b = g.r1 - paroi;
        return g;
    }
    const double grand = std::max(g.r1, g.r2), petit = std::min(g.r1, g.r2);
    const double perte = paroi * std::sqrt(Carre(g.h) + Carre(grand - petit)) / g.h;
    g.a = grand - perte;
    g.b = petit - perte;
    if (g.b < 0) {
        g.b = 0;
        g.hin = g.a / (grand - petit) * g.h;
    }
    return g;
}

// Opening of a cylinder portion as the builder makes it: the start angle and the width in
// degrees, or a whole turn when the angles are a whole number of turns apart or the width
// reaches one.
struct Ouverture {
    double debut = 0, largeur = 360;
    bool complete = true;
};

Ouverture OuverturePortion(double debut, double fin) {
    Ouverture o;
    if (!std::isfinite(debut) || !std::isfinite(fin)) return o;
    const double q = std::fabs(fin - debut) / 360.0;
    if (q - std::floor(q) == 0.0) return o;
    double a2 = fin;
    if (debut > a2) a2 += std::ceil((debut - a2) / 360.0) * 360.0;
    if (a2 - debut >= 360.0) return o;
    o.debut = debut;
    o.largeur = a2 - debut;
    o.complete = false;
    return o;
}

// Signed in-plane distances of the point p (in the triangle's plane) to the three sides of the
// triangle, outward positive; false for a degenerate triangle.
bool DistancesCotes(const CDPoint& p, const CDPoint t[3], double d[3]) {
    CDPoint n;
    n.ProduitVectoriel(t[1].Difference(t[0]), t[2].Difference(t[0]));
    const double norme = n.Norme();
    if (!(norme > 1e-300)) return false;
    const CDPoint u(n.x / norme, n.y / norme, n.z / norme);
    for (int i = 0; i < 3; ++i) {
        const CDPoint& a = t[i];
        const CDPoint& b = t[(i + 1) % 3];
        CDPoint m;
        m.ProduitVectoriel(b.Difference(a), u);  // outward for corners turning about n
        const double l = m.Norme();
        if (!(l > 1e-300)) return false;
        const CDPoint w = p.Difference(a);
        d[i] = (w.x * m.x + w.y * m.y + w.z * m.z) / l;
    }
    return true;
}

double AireNoyau(const TopoDS_Shape& s, bool volume) {
    if (s.IsNull()) return 0.0;
    try {
        GProp_GProps p;
        // Adaptive integration: exact enough on the spline faces of unequally scaled solids too.
        if (volume) BRepGProp::VolumeProperties(s, p, 1e-9);
        else BRepGProp::SurfaceProperties(s, p, 1e-9);
        return std::fabs(p.Mass());
    } catch (const Standard_Failure&) {
        return 0.0;
    }
}

// Triangle area and perimeter of three corners (area from the cross product).
double AireVectorielle(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    CDPoint n;
    n.ProduitVectoriel(b.Difference(a), c.Difference(a));
    return 0.5 * n.Norme();
}

// Prism: the axis vector of length L of its kind.
CDPoint AxePrisme(const CComposant& c) {
    const int axe = c.type - CComposant::PrismeX;
    return CDPoint(axe == 0 ? c.dim1 : 0, axe == 1 ? c.dim1 : 0, axe == 2 ? c.dim1 : 0);
}

// Area of the triangle's ends and of its side faces swept along v.
double SurfaceTube(const std::vector<CDPoint>& t, const CDPoint& v, double& aire) {
    aire = AireVectorielle(t[0], t[1], t[2]);
    double cotes = 0;
    for (int i = 0; i < 3; ++i) {
        CDPoint n;
        n.ProduitVectoriel(
            t[static_cast<size_t>((i + 1) % 3)].Difference(t[static_cast<size_t>(i)]), v);
        cotes += n.Norme();
    }
    return cotes;
}

// Volume between the triangle's plane and its copy moved by v.
double VolumePrismeTriangle(const std::vector<CDPoint>& t, const CDPoint& v) {
    CDPoint n;
    n.ProduitVectoriel(t[1].Difference(t[0]), t[2].Difference(t[0]));
    return 0.5 * std::fabs(n.x * v.x + n.y * v.y + n.z * v.z);
}

}  // namespace

CInformation::CInformation() = default;
CInformation::~CInformation() = default;

// ---------------------------------------------------------------------------------------------
// Walls, placement factors, matrices

double CInformation::ParoiEffective(const CComposant& c) {
    const double t = c.epaisseur;
    if (!(t > 0)) return 0.0;
    if (c.type == CComposant::Boite)
        return c.dim1 - 2 * t > 0 && c.dim2 - 2 * t > 0 && c.dim3 - 2 * t > 0 ? t : 0.0;
    if (CComposant::EstCylindre(c.type) || CComposant::EstPortionCylindre(c.type) ||
        c.type == CComposant::Sphere)
        return t < c.dim1 ? t : 0.0;
    if (CComposant::EstCone(c.type)) {
        if (!(c.dim3 > 0)) return 0.0;
        const Cone g = GeometrieCone(c, t);
        return g.a > 0 ? t : 0.0;
    }
    if (CComposant::EstPrisme(c.type)) {
        if (c.coinsPrisme.size() < 3 || c.triangleInterieur.size() < 3) return 0.0;
        return t < c.RayonInscritPrisme() ? t : 0.0;
    }
    return 0.0;
}

CMatrice CInformation::ComposerMatrice(const CMatrice& parent, const CComposant* c) {
    CMatrice m = parent;
    if (!c) return m;
    if (c->EstDetecteur())
        return m * CMatrice(
                       CTransformation(CTransformation::Translation, c->x, c->y, c->z, 0, 0, 0, 0));
    for (const auto& t : c->transformations) m.Composer(*t);
    return m;
}

double CInformation::DeterminantPropre(const CComposant& c, bool* similitude) {
    if (similitude) *similitude = true;
    if (c.transformations.empty()) return 1.0;
    const CMatrice m = ComposerMatrice(CMatrice(), &c);
    const double det = m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
                       m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
                       m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
    if (similitude) {
        double n2[3];
        for (int i = 0; i < 3; ++i) n2[i] = Carre(m(i, 0)) + Carre(m(i, 1)) + Carre(m(i, 2));
        const double e = (n2[0] + n2[1] + n2[2]) / 3.0;
        bool s = e > 0;
        for (int i = 0; i < 3 && s; ++i) {
            if (std::fabs(n2[i] - e) > 1e-9 * e) s = false;
            for (int k = i + 1; k < 3; ++k)
                if (std::fabs(m(i, 0) * m(k, 0) + m(i, 1) * m(k, 1) + m(i, 2) * m(k, 2)) > 1e-9 * e)
                    s = false;
        }
        *similitude = s;
    }
    return std::fabs(det);
}

bool CInformation::MatriceComposant(CComposant* c, ElementArbre item, CMatrice& m) {
    if (!c || item == nullptr) return false;
    if (c->EstGroupe()) {
        CMatrice g = m;
        for (const auto& t : c->transformations) g.Composer(*t);
        bool trouve = c->itemArbre == item;
        for (size_t i = 0; !trouve && i < c->enfants.size(); ++i)
            trouve = MatriceComposant(c->enfants[i].get(), item, m);
        if (trouve) m = g * m;
        return trouve;
    }
    if (c->itemArbre != item) return false;
    if (c->EstDetecteur()) {
        m = CMatrice(CTransformation(CTransformation::Translation, c->x, c->y, c->z, 0, 0, 0, 0));
    } else {
        CMatrice l = m;
        for (const auto& t : c->transformations) l.Composer(*t);
        m = l * m;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Triangles

double CInformation::AireTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    const double l1 = a.Difference(b).Norme(), l2 = b.Difference(c).Norme(),
                 l3 = c.Difference(a).Norme();
    const double h = (l1 + l2 + l3) / 2;
    return std::sqrt(std::max(0.0, h * (h - l1) * (h - l2) * (h - l3)));
}

bool CInformation::PointDansTriangle(const CDPoint& p, const CDPoint& a, const CDPoint& b,
                                     const CDPoint& c) {
    const double t = AireTriangle(a, b, c);
    const double s = AireTriangle(p, a, b) + AireTriangle(p, b, c) + AireTriangle(p, c, a);
    if (!(s > 0)) return false;
    return std::fabs(s - t) / s < 0.001;
}

// ---------------------------------------------------------------------------------------------
// Volumes

double CInformation::VolumeBoite(const CComposant& c) const {
    const double t = ParoiEffective(c);
    double v = c.dim1 * c.dim2 * c.dim3;
    if (t > 0) v -= (c.dim1 - 2 * t) * (c.dim2 - 2 * t) * (c.dim3 - 2 * t);
    return std::fabs(v);
}

double CInformation::VolumePlan(const CComposant& c) const {
    return std::fabs(c.dim1 * c.dim2 * c.epaisseur);
}

double CInformation::VolumeCylindre(const CComposant& c) const {
    const double r = c.dim1, h = c.dim2, t = ParoiEffective(c);
    return std::fabs(kPi * (Carre(r) - (t > 0 ? Carre(r - t) : 0.0)) * h);
}

double CInformation::VolumeCone(const CComposant& c) const {
    const Cone g = GeometrieCone(c, ParoiEffective(c));
    double v = g.cylindre ? kPi * Carre(g.r1) * g.h
                          : kPi * g.h * (Carre(g.r1) + Carre(g.r2) + g.r1 * g.r2) / 3;
    if (g.creux) v -= kPi * g.hin * (Carre(g.a) + Carre(g.b) + g.a * g.b) / 3;
    return std::fabs(v);
}

double CInformation::VolumeSphere(const CComposant& c) const {
    const double r = c.dim1, t = ParoiEffective(c);
    return std::fabs(4 * kPi * (r * r * r - (t > 0 ? std::pow(r - t, 3) : 0.0)) / 3);
}

double CInformation::VolumePortionCylindre(const CComposant& c) const {
    const Ouverture o = OuverturePortion(c.dim3, c.dim4);
    const double f = o.complete ? 1.0 : o.largeur / 360.0;
    const double r = c.dim1, h = c.dim2, t = ParoiEffective(c);
    return std::fabs(f * kPi * (Carre(r) - (t > 0 ? Carre(r - t) : 0.0)) * h);
}

double CInformation::VolumePrisme(const CComposant& c) const {
    if (c.coinsPrisme.size() < 3) return 0.0;
    const CDPoint v = AxePrisme(c);
    double volume = VolumePrismeTriangle(c.coinsPrisme, v);
    if (ParoiEffective(c) > 0) volume -= VolumePrismeTriangle(c.triangleInterieur, v);
    return std::fabs(volume);
}

double CInformation::VolumeSolideCAO(CComposant& c) {
    if (!(c.volume > 0)) c.volume = MesureCAO(c, true);
    return c.volume;
}

double CInformation::VolumeElement(CComposant& c) {
    if (c.enfants.empty()) return 0.0;
    if (c.NbEnfants() == 1) return Volume(c.enfants[0].get());
    CComposant* principal = c.GetEnfant(c.indexEnfantPrincipal);
    if (!principal)
        for (auto& e : c.enfants)
            if (e->densite > 0) {
                principal = e.get();
                break;
            }
    if (!principal) return 0.0;
    // The merged solid is measured when it is built; a failed element is not built again here.
    if ((principal->volume == 0 || c.etatMaillage == CComposant::MaillageARefaire) &&
        c.etatMaillage != CComposant::MaillageEchoue) {
        if (!c.ConstruireMaillageElement()) return 0.0;
        principal = c.GetEnfant(c.indexEnfantPrincipal);
        if (!principal) return 0.0;
    }
    return principal->volume;
}

double CInformation::VolumeGroupe(CComposant& c) {
    double v = 0;
    for (auto& e : c.enfants) v += Volume(e.get());
    return v;
}

double CInformation::Volume(CComposant* c) {
    if (!c) return 0.0;
    double v = 0.0;
    const int32_t k = c->type;
    if (k == CComposant::Boite) v = VolumeBoite(*c);
    else if (k == CComposant::Plan) v = VolumePlan(*c);
    else if (CComposant::EstCylindre(k)) v = VolumeCylindre(*c);
    else if (CComposant::EstCone(k)) v = VolumeCone(*c);
    else if (k == CComposant::Sphere) v = VolumeSphere(*c);
    else if (CComposant::EstPortionCylindre(k)) v = VolumePortionCylindre(*c);
    else if (CComposant::EstPrisme(k)) v = VolumePrisme(*c);
    else if (k == CComposant::SolideCAO) v = VolumeSolideCAO(*c);
    else if (k == CComposant::Element) v = VolumeElement(*c);
    else if (k == CComposant::Region || k == CComposant::Structure) v = VolumeGroupe(*c);
    else return 0.0;
    return v * DeterminantPropre(*c, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Surfaces

double CInformation::SurfaceBoite(const CComposant& c) const {
    const auto s = [](double a, double b, double d) { return 2 * (a * b + b * d + d * a); };
    double aire = s(c.dim1, c.dim2, c.dim3);
    const double t = ParoiEffective(c);
    if (t > 0) aire += s(c.dim1 - 2 * t, c.dim2 - 2 * t, c.dim3 - 2 * t);
    return std::fabs(aire);
}

double CInformation::SurfacePlan(const CComposant& c) const {
    const double t = c.epaisseur;
    return std::fabs(2 * (c.dim1 * c.dim2 + c.dim2 * t + c.dim1 * t));
}

double CInformation::SurfaceCylindre(const CComposant& c) const {
    const double r = c.dim1, h = c.dim2, t = ParoiEffective(c);
    if (t > 0)
        return std::fabs(2 * kPi * r * h + 2 * kPi * (r - t) * h +
                         2 * kPi * (Carre(r) - Carre(r - t)));
    return std::fabs(2 * kPi * r * h + 2 * kPi * Carre(r));
}

double CInformation::SurfaceCone(const CComposant& c) const {
    const Cone g = GeometrieCone(c, ParoiEffective(c));
    if (g.cylindre) {
        const double r = g.r1, ri = g.a, h = g.h;
        if (g.creux)
            return std::fabs(2 * kPi * r * h + 2 * kPi * ri * h + 2 * kPi * (Carre(r) - Carre(ri)));
        return std::fabs(2 * kPi * r * h + 2 * kPi * Carre(r));
    }
    const double laterale = kPi * (g.r1 + g.r2) * std::sqrt(Carre(g.h) + Carre(g.r1 - g.r2));
    if (!g.creux) return std::fabs(kPi * Carre(g.r1) + kPi * Carre(g.r2) + laterale);
    const double grand = std::max(g.r1, g.r2), petit = std::min(g.r1, g.r2);
    return std::fabs(kPi * (Carre(grand) - Carre(g.a)) + kPi * (Carre(petit) - Carre(g.b)) +
                     kPi * (g.a + g.b) * std::sqrt(Carre(g.a - g.b) + Carre(g.hin)) + laterale);
}

double CInformation::SurfaceSphere(const CComposant& c) const {
    const double r = c.dim1, t = ParoiEffective(c);
    return 4 * kPi * Carre(r) + (t > 0 ? 4 * kPi * Carre(r - t) : 0.0);
}

double CInformation::SurfacePortionCylindre(const CComposant& c) const {
    const Ouverture o = OuverturePortion(c.dim3, c.dim4);
    const double f = o.complete ? 1.0 : o.largeur / 360.0;
    const double r = c.dim1, h = c.dim2, t = ParoiEffective(c), ri = r - t;
    const bool coupe = 1.0 - f >= 1e-15;
    if (t > 0)
        return std::fabs(2 * kPi * f * (Carre(r) - Carre(ri)) + 2 * kPi * f * h * (r + ri) +
                         (coupe ? 2 * t * h : 0.0));
    return std::fabs(2 * kPi * Carre(r) * f + 2 * kPi * r * h * f + (coupe ? 2 * r * h : 0.0));
}

// The ends and the side faces swept along the axis (parallelograms when the triangle is not
// across the axis); a hollow prism is an open tube.
double CInformation::SurfacePrisme(const CComposant& c) const {
    if (c.coinsPrisme.size() < 3) return 0.0;
    const CDPoint v = AxePrisme(c);
    double aire = 0;
    double s = SurfaceTube(c.coinsPrisme, v, aire) + 2 * aire;
    if (ParoiEffective(c) > 0) {
        double interieure = 0;
        s += SurfaceTube(c.triangleInterieur, v, interieure) - 2 * interieure;
    }
    return std::fabs(s);
}

double CInformation::SurfaceSolideCAO(CComposant& c) { return MesureCAO(c, false); }

double CInformation::SurfaceElement(CComposant& c) {
    if (c.enfants.empty()) return 0.0;
    if (c.NbEnfants() == 1) return Surface(c.enfants[0].get());
    bool principal = c.GetEnfant(c.indexEnfantPrincipal) != nullptr;
    for (size_t i = 0; !principal && i < c.enfants.size(); ++i)
        principal = c.enfants[i]->densite > 0;
    if (!principal) return 0.0;
    if (!c.formeValide) c.ConstruireForme(false);
    return c.formeValide ? AireNoyau(c.forme, false) : 0.0;
}

double CInformation::SurfaceStructure(CComposant& c) {
    double s = 0;
    for (auto& e : c.enfants) s += Surface(e.get());
    return s;
}

double CInformation::Surface(CComposant* c) {
    if (!c) return 0.0;
    double s = 0.0;
    const int32_t k = c->type;
    if (k == CComposant::Boite) s = SurfaceBoite(*c);
    else if (k == CComposant::Plan) s = SurfacePlan(*c);
    else if (CComposant::EstCylindre(k)) s = SurfaceCylindre(*c);
    else if (CComposant::EstCone(k)) s = SurfaceCone(*c);
    else if (k == CComposant::Sphere) s = SurfaceSphere(*c);
    else if (CComposant::EstPortionCylindre(k)) s = SurfacePortionCylindre(*c);
    else if (CComposant::EstPrisme(k)) s = SurfacePrisme(*c);
    else if (k == CComposant::SolideCAO) s = SurfaceSolideCAO(*c);
    else if (k == CComposant::Element) s = SurfaceElement(*c);
    else if (k == CComposant::Structure) s = SurfaceStructure(*c);
    else return 0.0;  // a region, a detector, any other kind
    bool similitude = true;
    const double det = DeterminantPropre(*c, &similitude);
    if (similitude) return s * std::pow(det, 2.0 / 3.0);
    // Unequal scale factors: the kernel measures the placed solid of a leaf or an element; the
    // sum of a group's children scales like a similarity of the same volume factor.
    if (c->EstFeuille()) return AireNoyau(c->ConstruireForme(true), false);
    if (k == CComposant::Element && c->NbEnfants() >= 2 && c->formeValide)
        return AireNoyau(AppliquerMatrice(c->forme, ComposerMatrice(CMatrice(), c)), false);
    return s * std::pow(det, 2.0 / 3.0);
}

// ---------------------------------------------------------------------------------------------
// Masses

double CInformation::Masse(CComposant* c) {
    if (!c) return 0.0;
    const int32_t k = c->type;
    double densite = 0.0;
    if (k == CComposant::Element || k == CComposant::Region || k == CComposant::Structure)
        densite = c->GetDensite();
    else if (c->EstFeuille() && !c->EstDetecteur() && k != 0) densite = c->densite;
    if (!(densite > 0)) return 0.0;
    return Volume(c) * 0.001 * densite * 0.001;
}

// ---------------------------------------------------------------------------------------------
// CAD solids

TopoDS_Shape CInformation::FormeCAO(CComposant& c) {
    if (!c.formeValide) c.ConstruireForme(false);
    return c.formeValide ? c.forme.Forme() : TopoDS_Shape();
}

double CInformation::MesureCAO(CComposant& c, bool volume) {
    return AireNoyau(FormeCAO(c), volume);
}

double CInformation::SurfaceFace(CComposant* c, int face) {
    if (!c || !c->formeCAO || face < 0) return 0.0;
    CFormeCAO& r = *c->formeCAO;
    const bool enMemoire = r.maillage && !r.maillage->sommets.empty();
    bool recharge = false;
    if (!enMemoire && !c->formeValide && c->etatMaillage != CComposant::MaillageARefaire) {
        r.RechargerMaillage(c->EstSolideCAO() ? "step" : "occ");
        recharge = true;
    }
    double aire = 0.0;
    if (r.maillage && static_cast<size_t>(face) < r.maillage->faces.size()) {
        const auto& s = r.maillage->sommets;
        for (const TriangleMaillage& t : r.maillage->faces[static_cast<size_t>(face)]) {
            CDPoint p[3];
            bool valide = true;
            for (int i = 0; i < 3; ++i) {
                const size_t n = t.coins[i].sommet;
                if (n >= s.size()) {
                    valide = false;
                    break;
                }
                p[i] = CDPoint(s[n].x, s[n].y, s[n].z);
            }
            if (valide) aire += AireTriangle(p[0], p[1], p[2]);
        }
    }
    if (recharge) r.maillage.reset();
    return aire;
}

// ---------------------------------------------------------------------------------------------
// Point classification

int32_t CInformation::PositionPoint(CComposant* c, const CDPoint& point) {
    if (!c) return PointDehors;
    const int32_t k = c->type;
    if (k == CComposant::Boite) return PositionPointBoite(*c, point);
    if (k == CComposant::Plan) return PositionPointPlan(*c, point);
    if (CComposant::EstCylindre(k)) return PositionPointCylindre(*c, point);
    if (CComposant::EstCone(k)) return PositionPointCone(*c, point);
    if (k == CComposant::Sphere) return PositionPointSphere(*c, point);
    if (CComposant::EstPortionCylindre(k)) return PositionPointPortionCylindre(*c, point);
    if (CComposant::EstPrisme(k)) return PositionPointPrisme(*c, point);
    if (k == CComposant::SolideCAO) return PositionPointFormeCAO(*c, point);
    if (k == CComposant::Element && !c->enfants.empty()) return PositionPointElement(*c, point);
    if ((k == CComposant::Region || k == CComposant::Structure) && !c->enfants.empty())
        return PositionPointGroupe(*c, point);
    return PointDehors;
}

int32_t CInformation::PositionPointBoite(const CComposant& c, const CDPoint& point) const {
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    const double hx = c.dim1 / 2, hy = c.dim2 / 2, hz = c.dim3 / 2;
    Contraintes k;
    k.Code(Pave(q, CDPoint(-hx, -hy, -hz), CDPoint(hx, hy, hz), 1e-6));
    const double t = ParoiEffective(c);
    if (t > 0)
        k.Hors(Pave(q, CDPoint(-hx + t, -hy + t, -hz + t), CDPoint(hx - t, hy - t, hz - t), 1e-6));
    return k.Resultat();
}

int32_t CInformation::PositionPointPlan(const CComposant& c, const CDPoint& point) const {
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    return Pave(q, CDPoint(-c.dim1 / 2, -c.dim2 / 2, 0),
                CDPoint(c.dim1 / 2, c.dim2 / 2, c.epaisseur), 1e-10);
}

int32_t CInformation::PositionPointCylindre(const CComposant& c, const CDPoint& point) const {
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    const CDPoint p = AxeEnZ(q, c.type - CComposant::CylindreX, false);
    const double r = c.dim1, h = c.dim2, t = ParoiEffective(c);
    const double rho = std::hypot(p.x, p.y);
    Contraintes k;
    k.Distance(Arrondir(-h / 2 - p.z, 1e-8));
    k.Distance(Arrondir(p.z - h / 2, 1e-8));
    k.Distance(Arrondir(rho - r, 1e-8));
    if (t > 0) k.Distance(Arrondir(r - t - rho, 1e-8));  // the bore of the tube
    return k.Resultat();
}

int32_t CInformation::PositionPointCone(const CComposant& c, const CDPoint& point) const {
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    const CDPoint p = AxeEnZ(q, c.type - CComposant::ConeX, false);
    const Cone g = GeometrieCone(c, ParoiEffective(c));
    const double rho = std::hypot(p.x, p.y);
    Contraintes k;
    k.Distance(Arrondir(-g.h / 2 - p.z, 1e-7));
    k.Distance(Arrondir(p.z - g.h / 2, 1e-7));
    const double rayon = g.cylindre ? g.r1 : g.r1 + (g.r2 - g.r1) * (p.z + g.h / 2) / g.h;
    k.Tolerance(Arrondir(rho - rayon, 1e-7), 1e-6);
    if (g.creux) {
        // The bore, open at the large end (and at the small end when it reaches it).
        const double u = g.grosEnBas ? p.z + g.h / 2 : g.h / 2 - p.z;
        const double interieur = g.cylindre ? g.a : g.a + (g.b - g.a) * u / g.hin;
        Contraintes bore;
        bore.Tolerance(Arrondir(rho - interieur, 1e-7), 1e-6);
        k.Hors(bore.Resultat());
    }
    return k.Resultat();
}

int32_t CInformation::PositionPointSphere(const CComposant& c, const CDPoint& point) const {
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    const double d = q.Norme(), r = c.dim1, t = ParoiEffective(c);
    int32_t code = d < r ? PointDedans : std::fabs(d - r) < 1e-6 ? PointSurface : PointDehors;
    if (code != PointDehors && t > 0) {
        const double ri = r - t;
        if (std::fabs(d - ri) < 1e-6) code = PointSurface;
        else if (d < ri) code = PointDehors;  // in the cavity
    }
    return code;
}

int32_t CInformation::PositionPointPortionCylindre(const CComposant& c,
                                                   const CDPoint& point) const {
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    const CDPoint p = AxeEnZ(q, c.type - CComposant::PortionCylindreX, true);
    const double r = c.dim1, h = c.dim2, t = ParoiEffective(c);
    const double rho = std::hypot(p.x, p.y);
    Contraintes k;
    k.Distance(Arrondir(-h / 2 - p.z, 1e-8));
    k.Distance(Arrondir(p.z - h / 2, 1e-8));
    k.Tolerance(rho - r, 1e-5);
    if (t > 0) k.Tolerance(r - t - rho, 1e-5);
    const Ouverture o = OuverturePortion(c.dim3, c.dim4);
    if (!o.complete) {
        // Angular distance to the window, as an arc length at the point's radius.
        const double deuxPi = 2 * kPi;
        const double largeur = o.largeur * kPi / 180.0;
        double delta = std::fmod(std::atan2(p.y, p.x) - o.debut * kPi / 180.0, deuxPi);
        if (delta < 0) delta += deuxPi;
        const double angle = delta <= largeur ? std::max(-delta, delta - largeur)
                                              : std::min(delta - largeur, deuxPi - delta);
        k.Distance(Arrondir(angle * rho, 1e-8));
    }
    return k.Resultat();
}

int32_t CInformation::PositionPointPrisme(const CComposant& c, const CDPoint& point) const {
    if (c.coinsPrisme.size() < 3) return PointDehors;
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    const CDPoint b[3] = {c.coinsPrisme[0], c.coinsPrisme[1], c.coinsPrisme[2]};
    const CDPoint v = AxePrisme(c);
    CDPoint n;
    n.ProduitVectoriel(b[1].Difference(b[0]), b[2].Difference(b[0]));
    const double nn = n.Norme();
    const double vn = v.x * n.x + v.y * n.y + v.z * n.z;
    if (!(nn > 1e-300) || !(std::fabs(vn) > 1e-300)) return PointDehors;
    // q = (point of the bottom triangle's plane) + s v.
    const CDPoint w = q.Difference(b[0]);
    const double s = (w.x * n.x + w.y * n.y + w.z * n.z) / vn;
    const CDPoint base(q.x - s * v.x, q.y - s * v.y, q.z - s * v.z);
    const double longueur = std::fabs(vn) / nn;
    Contraintes k;
    k.Distance(Arrondir(-s * longueur, 1e-7));
    k.Distance(Arrondir((s - 1) * longueur, 1e-7));
    double d[3];
    if (!DistancesCotes(base, b, d)) return PointDehors;
    for (double e : d) k.Distance(Arrondir(e, 1e-7));
    if (ParoiEffective(c) > 0) {
        const CDPoint i[3] = {c.triangleInterieur[0], c.triangleInterieur[1],
                              c.triangleInterieur[2]};
        if (DistancesCotes(base, i, d)) {
            Contraintes bore;  // open at both ends
            for (double e : d) bore.Distance(Arrondir(e, 1e-7));
            k.Hors(bore.Resultat());
        }
    }
    return k.Resultat();
}

int32_t CInformation::PositionPointFormeCAO(CComposant& c, const CDPoint& point) {
    const TopoDS_Shape forme = FormeCAO(c);
    if (forme.IsNull()) return PointDehors;
    CDPoint q;
    if (!Local(c, point, q)) return PointDehors;
    try {
        if (!classifieur_ || formeClassee_ != forme.TShape().get()) {
            // A shell sewn from a mesh is closed into a solid for the classifier.
            TopoDS_Shape solide = forme;
            TopExp_Explorer solides(forme, TopAbs_SOLID);
            if (!solides.More()) {
                BRepBuilderAPI_MakeSolid fabrique;
                for (TopExp_Explorer ex(forme, TopAbs_SHELL); ex.More(); ex.Next())
                    fabrique.Add(TopoDS::Shell(ex.Current()));
                TopoDS_Solid s = fabrique.Solid();
                BRepLib::OrientClosedSolid(s);
                solide = s;
            }
            classifieur_ = std::make_unique<BRepClass3d_SolidClassifier>(solide);
            formeClassee_ = forme.TShape().get();
        }
        classifieur_->Perform(gp_Pnt(q.x, q.y, q.z), 1e-6);
        const TopAbs_State etat = classifieur_->State();
        if (etat == TopAbs_IN) return PointDedans;
        if (etat == TopAbs_ON) return PointSurface;
        return PointDehors;
    } catch (const Standard_Failure&) {
        classifieur_.reset();
        formeClassee_ = nullptr;
        return PointDehors;
    }
}

// The main solid without its voids; a CAD solid, or a solid without voids, on its own; several
// solids (an element that failed) as their union.
int32_t CInformation::PositionPointElement(CComposant& c, const CDPoint& point) {
    std::vector<CComposant*> solides;
    for (auto& e : c.enfants)
        if (!e->EstDetecteur() && (e->EstSolideCAO() || e->materiau > 0))
            solides.push_back(e.get());
    if (solides.empty()) return PointDehors;
    if (solides.size() > 1) {
        int32_t code = PointDehors;
        for (CComposant* s : solides) code = Union(code, PositionPoint(s, point));
        return code;
    }
    CComposant* principal = solides[0];
    const int32_t code = PositionPoint(principal, point);
    if (principal->EstSolideCAO() || code == PointDehors) return code;
    Contraintes k;
    k.Code(code);
    for (auto& e : c.enfants)
        if (e.get() != principal && !e->EstDetecteur() && !e->EstSolideCAO())
            k.Hors(PositionPoint(e.get(), point));
    return k.Resultat();
}

int32_t CInformation::PositionPointGroupe(CComposant& c, const CDPoint& point) {
    int32_t code = PointDehors;
    for (auto& e : c.enfants) {
        code = Union(code, PositionPoint(e.get(), point));
        if (code == PointDedans) break;
    }
    return code;
}
