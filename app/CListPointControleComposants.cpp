// The characteristic points of the components (corners, end centres, circle points, poles,
// mesh vertices) and the ends of their numbered edges, in the world frame: each position is
// computed in the component's own frame and carried by its cumulative matrix. The edge numbers
// are those under which the views draw the pickable edges (model/GeometrieDessin), so that a
// picked name always finds the edge that was drawn under it.

#include <cmath>
#include <vector>

#include "app/CListPointControle.h"
#include "foundation/CFormeCAO.h"
#include "foundation/CMaillage.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/GeometrieDessin.h"

namespace {

CMatrice MatriceMonde(const CComposant& c) {
    CMatrice m;
    c.GetMatriceCumulee(m, -1);
    return m;
}

// A local point of a kind described along z, in the component's own frame.
CDPoint SurAxe(int32_t kind, double x, double y, double z) {
    // The coordinates are rotated in a cycle, not swapped, which keeps the frame right-handed.
    // Local (1, 2, 5) becomes (5, 1, 2) for an X kind and (2, 5, 1) for a Y kind, so the length 5
    // falls on the named axis.
    if (kind == CComposant::CylindreX || kind == CComposant::ConeX ||
        kind == CComposant::PortionCylindreX)
        return CDPoint(z, x, y);
    if (kind == CComposant::CylindreY || kind == CComposant::ConeY ||
        kind == CComposant::PortionCylindreY)
        return CDPoint(y, z, x);
    return CDPoint(x, y, z);
}

// The mesh of a CAD solid or element for the time of one operation: a mesh in memory is used as
// it is; otherwise it is read from the record's cache file and released afterwards.
class MaillageTemporaire {
public:
    // Nothing is read when the component has no CAD shape, when its mesh is already in memory, or
    // when its mesh is marked as to be remade.
    explicit MaillageTemporaire(CComposant& c) : forme_(c.formeCAO.get()) {
        if (!forme_) return;
        if (!forme_->maillage && c.etatMaillage != CComposant::MaillageARefaire) {
            // Set before the read, so that the destructor also releases what a failed read leaves
            // behind.
            lu_ = true;
            if (forme_->RechargerMaillage(c.type == CComposant::Element ? "occ" : "step") < 0 ||
                !forme_->maillage->EstValide())
                forme_->maillage->Vider();
        }
    }
    ~MaillageTemporaire() {
        // Just a mesh read by this object is released; one that was in memory before stays for its
        // other users.
        if (lu_) forme_->maillage.reset();
    }
    // A copy would release the same mesh at its own end, while the first object still hands it
    // out.
    MaillageTemporaire(const MaillageTemporaire&) = delete;
    MaillageTemporaire& operator=(const MaillageTemporaire&) = delete;
    // Null without a CAD shape or a mesh. The pointer must not outlive this object, so the callers
    // keep the object in a local variable until they have finished with the mesh.
    const CMaillage* Maillage() const { return forme_ ? forme_->maillage.get() : nullptr; }

private:
    // Borrowed from the component, which must outlive this object.
    CFormeCAO* forme_ = nullptr;
    bool lu_ = false;
};

bool EstMaillage(int32_t kind) {
    return kind == CComposant::SolideCAO || kind == CComposant::Element;
}

// Adds the local points through the component's matrix in order; false at the first refusal.
bool AjouterLocaux(CListPointControle& liste, const CMatrice& m, const std::vector<CDPoint>& locaux,
                   bool apercu) {
    // Points added before a refusal stay in the list; nothing is rolled back.
    for (const CDPoint& q : locaux)
        if (!liste.AjouterPoint(m.Transformer(q), apercu)) return false;
    return true;
}

}  // namespace

// The box is centred on its origin. With dimensions 100, 60 and 40 and a thickness of 5, the outer
// corners lie at ±50, ±30, ±20 and the inner ones at ±45, ±25, ±15.
bool CListPointControle::AjouterPointsBoite(CComposant* c, bool apercu) {
    if (!c) return false;
    const CMatrice m = MatriceMonde(*c);
    auto huit = [](double a, double b, double z) {
        return std::vector<CDPoint>{{a, b, z},   {-a, -b, -z}, {-a, -b, z}, {-a, b, -z},
                                    {a, -b, -z}, {-a, b, z},   {a, -b, z},  {a, b, -z}};
    };
    const double a = c->dim1 / 2, b = c->dim2 / 2, z = c->dim3 / 2, t = c->epaisseur;
    if (!AjouterLocaux(*this, m, huit(a, b, z), apercu)) return false;
    // Thickness 0 stands for a solid box, which has no inner corners.
    if (t > 0)
        if (!AjouterLocaux(*this, m, huit(a - t, b - t, z - t), apercu)) return false;
    return true;
}

bool CListPointControle::AjouterPointsPlan(CComposant* c, bool apercu) {
    if (!c) return false;
    const CMatrice m = MatriceMonde(*c);
    // The plate is centred in x and y but rises from z = 0 to its thickness, unlike the box: 100
    // by 60 with thickness 5 has corners at z = 0 and z = 5. With thickness 0 both layers coincide
    // and AjouterPoint merges them into four points.
    const double a = c->dim1 / 2, b = c->dim2 / 2, t = c->epaisseur;
    if (!AjouterLocaux(*this, m,
                       std::vector<CDPoint>{{a, b, t},
                                            {-a, -b, 0},
                                            {-a, -b, t},
                                            {-a, b, 0},
                                            {a, -b, 0},
                                            {-a, b, t},
                                            {a, -b, t},
                                            {a, b, 0}},
                       apercu))
        return false;
    return true;
}

bool CListPointControle::AjouterPointsCylindre(CComposant* c, bool apercu) {
    if (!c) return false;
    const CMatrice m = MatriceMonde(*c);
    const int32_t k = c->type;
    // dim1 is used as a radius and dim2 as the full length. With 20, 100 and a thickness of 3, the
    // end circles lie at -50 and +50 with radius 20, and the inner ones have radius 17.
    const double R = c->dim1, h = c->dim2 / 2, t = c->epaisseur;
    if (!AjouterLocaux(
            *this, m,
            std::vector<CDPoint>{SurAxe(k, 0, 0, h), SurAxe(k, 0, 0, -h), SurAxe(k, -R, 0, -h),
                                 SurAxe(k, 0, R, -h), SurAxe(k, R, 0, -h), SurAxe(k, 0, -R, -h),
                                 SurAxe(k, 0, -R, h), SurAxe(k, R, 0, h), SurAxe(k, 0, R, h),
                                 SurAxe(k, -R, 0, h)},
            apercu))
        return false;
    // The inner wall adds four points per end circle but no centres, as these are the same as the
    // outer ones.
    if (t > 0) {
        const double r = R - t;
        if (!AjouterLocaux(
                *this, m,
                std::vector<CDPoint>{SurAxe(k, -r, 0, -h), SurAxe(k, 0, r, -h), SurAxe(k, r, 0, -h),
                                     SurAxe(k, 0, -r, -h), SurAxe(k, -r, 0, h), SurAxe(k, 0, r, h),
                                     SurAxe(k, r, 0, h), SurAxe(k, 0, -r, h)},
                apercu))
            return false;
    }
    return true;
}

bool CListPointControle::AjouterPointsPortionCylindre(CComposant* c, bool apercu) {
    // A portion offers the points of the whole cylinder, whatever part of the circle it covers;
    // SurAxe handles the portion kinds as well.
    return AjouterPointsCylindre(c, apercu);
}

bool CListPointControle::AjouterPointsCone(CComposant* c, bool apercu) {
    if (!c) return false;
    const CMatrice m = MatriceMonde(*c);
    const int32_t k = c->type;
    // dim1 is the radius at the lower end and dim2 at the upper one. With 30, 10 and a height of
    // 80, the radius is 30 at -40 and 10 at +40. When one radius is 0, its four circle points
    // merge with the end centre.
    const double R1 = c->dim1, R2 = c->dim2, h = c->dim3 / 2, t = c->epaisseur;
    if (!AjouterLocaux(
            *this, m,
            std::vector<CDPoint>{SurAxe(k, 0, 0, h), SurAxe(k, 0, 0, -h), SurAxe(k, -R2, 0, h),
                                 SurAxe(k, 0, R2, h), SurAxe(k, R2, 0, h), SurAxe(k, 0, -R2, h),
                                 SurAxe(k, 0, -R1, -h), SurAxe(k, R1, 0, -h), SurAxe(k, 0, R1, -h),
                                 SurAxe(k, -R1, 0, -h)},
            apercu))
        return false;
    if (t > 0) {
        // The thickness is taken off both radii, so it is measured square to the axis and not to
        // the sloping wall.
        const double r2 = R2 - t, r1 = R1 - t;
        if (!AjouterLocaux(*this, m,
                           std::vector<CDPoint>{SurAxe(k, -r2, 0, h), SurAxe(k, 0, r2, h),
                                                SurAxe(k, r2, 0, h), SurAxe(k, 0, -r2, h),
                                                SurAxe(k, -r1, 0, -h), SurAxe(k, 0, r1, -h),
                                                SurAxe(k, r1, 0, -h), SurAxe(k, 0, -r1, -h)},
                           apercu))
            return false;
    }
    return true;
}

bool CListPointControle::AjouterPointsSphere(CComposant* c, bool apercu) {
    if (!c) return false;
    const CMatrice m = MatriceMonde(*c);
    const double R = c->dim1, t = c->epaisseur;
    // Gives the two points where a sphere of radius r meets each axis. A solid sphere thus offers
    // seven points with its centre, a hollow one six more at radius R - t.
    auto poles = [](double r) {
        return std::vector<CDPoint>{{0, 0, -r}, {0, 0, r},  {0, -r, 0},
                                    {0, r, 0},  {-r, 0, 0}, {r, 0, 0}};
    };
    if (!AjouterPoint(m.Transformer(CDPoint()), apercu)) return false;
    if (!AjouterLocaux(*this, m, poles(R), apercu)) return false;
    if (t > 0)
        if (!AjouterLocaux(*this, m, poles(R - t), apercu)) return false;
    return true;
}

bool CListPointControle::AjouterPointsPrisme(CComposant* c, bool apercu) {
    // Checked before any use of the corners, since ajouterTriangle reads three of them without a
    // test.
    if (!c || c->coinsPrisme.size() < 3 || !CComposant::EstPrisme(c->type)) return false;
    const CMatrice m = MatriceMonde(*c);
    // Gives 0, 1 or 2 for the axis, which relies on the three prism kinds being numbered in a row
    // from PrismeX.
    const int axe = c->type - CComposant::PrismeX;
    auto ajouterTriangle = [&](const std::vector<CDPoint>& t) {
        for (int haut = 0; haut < 2; ++haut)
            for (int i = 0; i < 3; ++i) {
                // Works on a copy, so that moving the corner to the far end does not alter the
                // component.
                CDPoint q = t[static_cast<size_t>(i)];
                // The stored triangle is one end of the prism and the other lies dim1 further
                // along the axis: with axis y and dim1 = 50, corner (3, 0, 4) also gives (3, 50,
                // 4).
                if (haut) (axe == 0 ? q.x : axe == 1 ? q.y : q.z) += c->dim1;
                if (!AjouterPoint(m.Transformer(q), apercu)) return false;
            }
        return true;
    };
    if (!ajouterTriangle(c->coinsPrisme)) return false;
    // The inner triangle is carried over the same full length as the outer one. Without three
    // inner corners the outer points alone are added and the result is still true.
    if (c->epaisseur > 0 && c->triangleInterieur.size() >= 3)
        return ajouterTriangle(c->triangleInterieur);
    return true;
}

bool CListPointControle::AjouterPointDetecteur(CComposant* c, bool apercu) {
    if (!c) return false;
    AjouterPoint(MatriceMonde(*c).Transformer(CDPoint(c->x, c->y, c->z)), apercu);
    return true;
}

// Walks the edge polylines, so a mesh vertex that is on no edge is not offered.
bool CListPointControle::AjouterPointsMaillage(CComposant* c, int type, bool apercu) {
    if (!c || !EstMaillage(c->type) || !c->formeCAO) return false;
    MaillageTemporaire maillage(*c);
    const CMaillage* mm = maillage.Maillage();
    if (!mm) return false;
    const CMatrice m = MatriceMonde(*c);
    const auto& s = mm->sommets;
    for (const auto& ligne : mm->aretes)
        for (size_t i = 0; i < ligne.size(); ++i) {
            // The indices come from the mesh data and are checked before use; a bad one ends the
            // work with false, and what was added before it stays.
            if (ligne[i] >= s.size()) return false;
            const CDPoint p = m.Transformer(s[ligne[i]]);
            // A vertex shared by several polylines is met several times, but AjouterPoint merges
            // the repeats.
            if (type == 0 || type == 2) {
                if (!AjouterPoint(p, apercu)) return false;
            } else if (type == 1 && i + 1 < ligne.size()) {
                if (ligne[i + 1] >= s.size() ||
                    !AjouterSegment(p, m.Transformer(s[ligne[i + 1]]), apercu))
                    return false;
            }
        }
    return true;
}

// type matters for meshes alone; the other kinds add their points whatever its value.
bool CListPointControle::AjouterPointsComposant(CComposant* c, int type, bool apercu) {
    if (!c) return false;
    const int32_t k = c->type;
    if (k == CComposant::Boite) return AjouterPointsBoite(c, apercu);
    if (k == CComposant::Plan) return AjouterPointsPlan(c, apercu);
    if (CComposant::EstCylindre(k)) return AjouterPointsCylindre(c, apercu);
    if (CComposant::EstPortionCylindre(k)) return AjouterPointsPortionCylindre(c, apercu);
    if (CComposant::EstCone(k)) return AjouterPointsCone(c, apercu);
    if (k == CComposant::Sphere) return AjouterPointsSphere(c, apercu);
    if (CComposant::EstPrisme(k)) return AjouterPointsPrisme(c, apercu);
    if (k == CComposant::Detecteur) return AjouterPointDetecteur(c, apercu);
    if (EstMaillage(k)) return AjouterPointsMaillage(c, type, apercu);
    return false;
}

// On false, p1 and p2 keep their values, yet the list may have changed, because a curved primitive
// adds its points on the way.
bool CListPointControle::PointerComposant(int arete, CDPoint& p1, CDPoint& p2, CComposant* c) {
    if (!c) return false;
    if (c->parent && c->parent->type == CComposant::Element &&
        c->parent->etatMaillage == CComposant::MaillageEnCache)
        c = c->parent;  // the element's Boolean mesh stands for its children
    // Read after the possible move to the parent, so that such an element is treated as a mesh and
    // arete is looked up among the parent's edges.
    const int32_t k = c->type;
    if (k == CComposant::Boite || k == CComposant::Plan) return AreteBoite(c, arete, p1, p2);
    if (CComposant::EstPrisme(k)) return AretePrisme(c, arete, p1, p2);
    // Picked mesh edges are numbered from 1, AreteMaillage counts from 0 and adds the 1 back when
    // comparing. Name 7 goes in as 6 and matches nom 7; name 0 becomes -1 and is refused.
    if (EstMaillage(k)) return AreteMaillage(c, arete - 1, p1, p2);
    if (EstKindCourbe(k))
        AjouterPointsComposant(c, 0, false);  // a curved primitive offers its points instead
    return false;
}

namespace {

// The edge named nom among the drawn edges, moved by the drawing's offset and carried to the world.
bool AreteNommeeMonde(const CComposant& c, int nom, const CDPoint& decalage, CDPoint& p1,
                      CDPoint& p2) {
    for (const AreteNommee& a : AretesComposant(c))
        if (a.nom == nom) {
            const CMatrice m = MatriceMonde(c);
            // The offset belongs to the component's own frame, so it is added before the matrix;
            // added afterwards, it would point the wrong way on a rotated component.
            p1 = m.Transformer(a.a.Somme(decalage));
            p2 = m.Transformer(a.b.Somme(decalage));
            return true;
        }
    return false;
}

}  // namespace

bool CListPointControle::AreteBoite(CComposant* c, int arete, CDPoint& p1, CDPoint& p2) {
    if (!c || (c->type != CComposant::Boite && c->type != CComposant::Plan)) return false;
    // The views draw a box about its centre and a plate from z = 0 to its thickness.
    const double dz = c->type == CComposant::Boite ? -c->dim3 / 2 : 0.0;
    // Moves edges counted from a corner to the centred frame. For a box of 100, 60 and 40 the
    // offset is (-50, -30, -20), so an edge from (0, 0, 0) to (100, 0, 0) runs from (-50, -30,
    // -20) to (50, -30, -20).
    return AreteNommeeMonde(*c, arete, CDPoint(-c->dim1 / 2, -c->dim2 / 2, dz), p1, p2);
}

bool CListPointControle::AretePrisme(CComposant* c, int arete, CDPoint& p1, CDPoint& p2) {
    if (!c || !CComposant::EstPrisme(c->type)) return false;
    // No offset, since the prism's edges are already in the component's own frame.
    return AreteNommeeMonde(*c, arete, CDPoint(), p1, p2);
}

bool CListPointControle::AreteMaillage(CComposant* c, int arete, CDPoint& p1, CDPoint& p2) {
    if (!c || !EstMaillage(c->type) || arete < 0) return false;
    MaillageTemporaire maillage(*c);
    const CMaillage* mm = maillage.Maillage();
    if (!mm) return false;
    // Looked up for an element alone; a CAD solid keeps a null pointer here and so counts as not
    // curved.
    const CComposant* principal =
        c->type == CComposant::Element ? c->GetEnfant(c->indexEnfantPrincipal) : nullptr;
    const bool courbe = principal && EstKindCourbe(principal->type);
    for (const SegmentNomme& s : SegmentsMaillage(*mm, courbe))
        if (s.nom == arete + 1) {
            // The ends are carried to the world while the temporary mesh is still alive; it may be
            // released on return.
            const CMatrice m = MatriceMonde(*c);
            p1 = m.Transformer(s.a);
            p2 = m.Transformer(s.b);
            return true;
        }
    return false;
}
