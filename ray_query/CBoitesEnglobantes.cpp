/*
 * Computes axis-aligned boxes for a tree of components and uses boxes to narrow ray and box
 * queries on octrees. MettreAJour drives an update: when the document's modification counter has
 * moved, it resets the tree, refreshes the matrices, recomputes boxes from the leaves up and
 * builds the hierarchy over them. Calculer does the recursion, taking each shape's box in its own
 * frame and placing it by the component's matrix. The collecting methods work on state stored
 * beforehand, so SetRayon or SetBoite has to come before them. Recomputing or resetting boxes
 * invalidates the hierarchy until ConstruireHierarchie runs again.
 */
#include "ray_query/CBoitesEnglobantes.h"

#include <algorithm>
#include <cmath>

#include "foundation/COctree.h"
#include "model/CComposant.h"

namespace {

// Flat boxes pass, since equal bounds are accepted. The inverted 1e30 / -1e30 start box is finite,
// so it is the ordering test that rejects it.
bool BoiteValide(const CDPoint& a, const CDPoint& b) {
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z) && std::isfinite(b.x) &&
           std::isfinite(b.y) && std::isfinite(b.z) && a.x <= b.x && a.y <= b.y && a.z <= b.z;
}

// Widens the box by an absolute margin shared along its diagonal (an equal share per axis for a
// box without extent).
void Elargir(CDPoint& min, CDPoint& max, double marge) {
    // The margin is split by the unit diagonal, so long axes grow more than short ones. A 3 x 4 x
    // 0 box with margin 1 has d = (0.6, 0.8, 0): x grows by 0.6 and y by 0.8 at each end, while z
    // stays as it was.
    CDPoint d = max.Difference(min);
    const double l = d.Norme();
    if (l > 0.0) d = CDPoint(d.x / l, d.y / l, d.z / l);
    else d = CDPoint(1 / std::sqrt(3.0), 1 / std::sqrt(3.0), 1 / std::sqrt(3.0));
    min = CDPoint(min.x - marge * d.x, min.y - marge * d.y, min.z - marge * d.z);
    max = CDPoint(max.x + marge * d.x, max.y + marge * d.y, max.z + marge * d.z);
}

// Grows min/max to take in the box a/b. Callers start from an inverted box (1e30, -1e30), so the
// first box merged replaces it whole; passing one point as both a and b merges that point.
void Unir(CDPoint& min, CDPoint& max, const CDPoint& a, const CDPoint& b) {
    min = CDPoint(std::min(min.x, a.x), std::min(min.y, a.y), std::min(min.z, a.z));
    max = CDPoint(std::max(max.x, b.x), std::max(max.y, b.y), std::max(max.z, b.z));
}

}  // namespace

// The target keeps its own query box and its own octreesMonde setting; the ray, counters and
// hierarchy come from the source. The hierarchy is shared through its pointer, not rebuilt, and
// its validity flag and counter must travel with it for Hierarchie to judge it correctly.
CBoitesEnglobantes& CBoitesEnglobantes::operator=(const CBoitesEnglobantes& o) {
    if (this == &o) return *this;
    const CDPoint qmin = requeteMin_, qmax = requeteMax_;
    const bool monde = octreesMonde;
    recalcule = o.recalcule;
    nombreMisesAJour = o.nombreMisesAJour;
    document = o.document;
    progression = o.progression;
    racine = o.racine;
    profondeurOctree = o.profondeurOctree;
    preparerMaillages = o.preparerMaillages;
    origine_ = o.origine_;
    direction_ = o.direction_;
    inverse_ = o.inverse_;
    for (int i = 0; i < 3; ++i) signes_[i] = o.signes_[i];
    compteurVu_ = o.compteurVu_;
    hierarchie_ = o.hierarchie_;
    hierarchieValide_ = o.hierarchieValide_;
    compteurHierarchie_ = o.compteurHierarchie_;
    requeteMin_ = qmin;
    requeteMax_ = qmax;
    octreesMonde = monde;
    return *this;
}

void CBoitesEnglobantes::SetRayon(const CDPoint& origine, const Vecteur& direction,
                                  const CMatrice&) {
    origine_ = origine;
    direction_ = CDPoint(direction.x, direction.y, direction.z);
    const double d[3] = {direction.x, direction.y, direction.z};
    double inv[3];
    for (int a = 0; a < 3; ++a) {
        // A near-zero component gets a large finite inverse instead of infinity, so an origin
        // lying exactly on a face gives 0 * 1e30 = 0 and not NaN. Direction (0, 0, -2) gives
        // inverses (1e30, 1e30, -0.5) and signs (0, 0, 1).
        inv[a] = std::fabs(d[a]) >= 1e-20 ? 1.0 / d[a] : 1e30;
        signes_[a] = inv[a] < 0.0 ? 1 : 0;
    }
    inverse_ = CDPoint(inv[0], inv[1], inv[2]);
}

void CBoitesEnglobantes::SetBoite(const CDPoint& min, const CDPoint& max, const CMatrice&) {
    requeteMin_ = min;
    requeteMax_ = max;
}

// Slab test: the ray's entry and exit parameters are intersected axis by axis, and the box is
// missed once the interval is empty. Parameters are in units of the direction's length, which is
// not normalised here.
bool CBoitesEnglobantes::RayonCoupeBoite(const CDPoint* min, const CDPoint* max) const {
    const CDPoint* b[2] = {min, max};
    // The sign picks the face met first, keeping tmin <= tmax for either direction. From x = 6
    // with direction -2 and a box from 2 to 4, the near face is 4: (4 - 6) * -0.5 = 1, and the far
    // one gives (2 - 6) * -0.5 = 2.
    double tmin = (b[signes_[0]]->x - origine_.x) * inverse_.x;
    double tmax = (b[1 - signes_[0]]->x - origine_.x) * inverse_.x;
    const double tymin = (b[signes_[1]]->y - origine_.y) * inverse_.y;
    const double tymax = (b[1 - signes_[1]]->y - origine_.y) * inverse_.y;
    if (tmin > tymax || tymin > tmax) return false;
    tmin = std::max(tmin, tymin);
    tmax = std::min(tmax, tymax);
    const double tzmin = (b[signes_[2]]->z - origine_.z) * inverse_.z;
    const double tzmax = (b[1 - signes_[2]]->z - origine_.z) * inverse_.z;
    if (tmin > tzmax || tzmin > tmax) return false;
    tmin = std::max(tmin, tzmin);
    tmax = std::min(tmax, tzmax);
    // A positive exit rejects boxes behind the origin yet accepts one that contains it, where tmin
    // is negative.
    return tmin < 1e30 && tmax > 0.0;
}

// Boxes are compared with a 1e-6 tolerance, so touching boxes overlap: a query starting at x =
// 5.0000005 still meets a box ending at x = 5.
bool CBoitesEnglobantes::BoiteChevauche(const CDPoint& min, const CDPoint& max) const {
    if (requeteMin_.x > max.x + 1e-6 || min.x - 1e-6 > requeteMax_.x) return false;
    if (requeteMin_.y > max.y + 1e-6 || min.y - 1e-6 > requeteMax_.y) return false;
    if (requeteMin_.z > max.z + 1e-6 || min.z - 1e-6 > requeteMax_.z) return false;
    return true;
}

// Appends to sortie without clearing it or removing repeats. The indices are candidates: the
// node's box was tested, not the elements themselves.
void CBoitesEnglobantes::CollecterDansBoite(std::vector<int>& sortie, const COctree* n) const {
    if (n == nullptr || !BoiteChevauche(n->coinMin, n->coinMax)) return;
    // A node holding elements is treated as a leaf, so children it might have are not visited.
    if (!n->elements.empty()) {
        sortie.insert(sortie.end(), n->elements.begin(), n->elements.end());
        return;
    }
    if (!n->enfants) return;
    for (const auto& e : *n->enfants) CollecterDansBoite(sortie, e.get());
}

void CBoitesEnglobantes::CollecterSurRayon(CListeIndices& sortie, const COctree* n,
                                           double marge) const {
    if (n == nullptr) return;
    // Here the margin is added in full on each axis, unlike Elargir, which shares it along the
    // diagonal. Zero or a negative value leaves the node's box as stored.
    if (marge > 0.0) {
        const CDPoint a(n->coinMin.x - marge, n->coinMin.y - marge, n->coinMin.z - marge);
        const CDPoint b(n->coinMax.x + marge, n->coinMax.y + marge, n->coinMax.z + marge);
        if (!RayonCoupeBoite(&a, &b)) return;
    } else if (!RayonCoupeBoite(&n->coinMin, &n->coinMax)) {
        return;
    }
    if (!n->elements.empty()) {
        for (int32_t i : n->elements) sortie.Ajouter(i);
        return;
    }
    if (!n->enfants) return;
    for (const auto& e : *n->enfants) CollecterSurRayon(sortie, e.get(), marge);
}

// Gives the box in the shape's own frame, before any matrix. On false the outputs must not be
// used, as the CAD branch may already have written to them.
bool CBoitesEnglobantes::BoiteLocale(const CComposant& c, CDPoint& min, CDPoint& max) {
    const int k = c.type;
    const double a = c.dim1, b = c.dim2, h3 = c.dim3;
    if (k == CComposant::Boite) {
        min = CDPoint(-a / 2, -b / 2, -h3 / 2);
        max = CDPoint(a / 2, b / 2, h3 / 2);
    } else if (k == CComposant::Plan) {
        // A plane is centred in x and y, but its thickness runs from z = 0 upwards.
        min = CDPoint(-a / 2, -b / 2, 0);
        max = CDPoint(a / 2, b / 2, c.epaisseur);
    } else if (CComposant::EstCylindre(k) || CComposant::EstPortionCylindre(k)) {
        // The subtraction yields axis 0, 1 or 2, so the X, Y and Z values of each family must stay
        // consecutive in the enumeration. A partial cylinder gets the box of the whole one. Radius
        // 2 and length 10 along y give lo = (-2, -5, -2).
        const int axe = CComposant::EstCylindre(k) ? k - CComposant::CylindreX
                                                   : k - CComposant::PortionCylindreX;
        const double r = a, h = b / 2;
        const double lo[3] = {axe == 0 ? -h : -r, axe == 1 ? -h : -r, axe == 2 ? -h : -r};
        min = CDPoint(lo[0], lo[1], lo[2]);
        max = CDPoint(-lo[0], -lo[1], -lo[2]);
    } else if (CComposant::EstCone(k)) {
        const int axe = k - CComposant::ConeX;
        // The larger of the two end radii bounds the cone, enlarged by 1 or 2 percent depending on
        // the axis; the length is not enlarged.
        const double r = std::max(a, b) * (axe == 0 ? 1.01 : 1.02), h = h3 / 2;
        const double lo[3] = {axe == 0 ? -h : -r, axe == 1 ? -h : -r, axe == 2 ? -h : -r};
        min = CDPoint(lo[0], lo[1], lo[2]);
        max = CDPoint(-lo[0], -lo[1], -lo[2]);
    } else if (k == CComposant::Sphere) {
        min = CDPoint(-a, -a, -a);
        max = CDPoint(a, a, a);
    } else if (CComposant::EstPrisme(k)) {
        if (c.coinsPrisme.size() < 3) return false;
        const int axe = k - CComposant::PrismeX;
        double lo[3] = {1e30, 1e30, 1e30}, hi[3] = {-1e30, -1e30, -1e30};
        for (size_t i = 0; i < 3; ++i) {
            const double p[3] = {c.coinsPrisme[i].x, c.coinsPrisme[i].y, c.coinsPrisme[i].z};
            for (int j = 0; j < 3; ++j) {
                lo[j] = std::min(lo[j], p[j]);
                hi[j] = std::max(hi[j], p[j]);
            }
        }
        // Along the extrusion axis the corners' own coordinates are dropped and the range runs
        // between 0 and dim1, whichever is lower first: a length of -4 gives -4 to 0.
        lo[axe] = std::min(0.0, a);
        hi[axe] = std::max(0.0, a);
        min = CDPoint(lo[0], lo[1], lo[2]);
        max = CDPoint(hi[0], hi[1], hi[2]);
    } else if (k == CComposant::SolideCAO || k == CComposant::Element) {
        // The mesh's own box: from its vertices when the mesh is in memory, else the box its CAD
        // record keeps.
        const CFormeCAO* r = c.formeCAO.get();
        if (r == nullptr) return false;
        if (r->maillage && !r->maillage->sommets.empty()) {
            min = CDPoint(1e30, 1e30, 1e30);
            max = CDPoint(-1e30, -1e30, -1e30);
            for (const CFPoint& p : r->maillage->sommets)
                Unir(min, max, CDPoint(p.x, p.y, p.z), CDPoint(p.x, p.y, p.z));
        } else {
            const CFPoint& fa = r->boiteMinMaillage;
            const CFPoint& fb = r->boiteMaxMaillage;
            min = CDPoint(fa.x, fa.y, fa.z);
            max = CDPoint(fb.x, fb.y, fb.z);
            // The recorded box is checked because it may not hold usable bounds; without this an
            // inverted or non-finite box would spread into the parents' unions.
            if (!BoiteValide(min, max)) return false;
        }
    } else {
        return false;
    }
    return true;
}

// Does nothing unless meshes were requested and the component has a CAD shape. In world mode the
// placement goes into the triangles; otherwise they are prepared without it. The box returned in a
// and b is not used.
void CBoitesEnglobantes::Preparer(CComposant* c, const CMatrice& placement, const char* prefixe) {
    if (!preparerMaillages || !c->formeCAO) return;
    if (octreesMonde) {
        CDPoint a, b;
        c->formeCAO->TrianglesMonde(c->etatMaillage, profondeurOctree, placement, a, b, prefixe);
    } else {
        c->formeCAO->SommetsEtTriangles(c->etatMaillage, profondeurOctree, prefixe);
    }
}

bool CBoitesEnglobantes::BoitePrimitive(CComposant* c, CDPoint& min, CDPoint& max,
                                        const CMatrice&) {
    if (c == nullptr) return false;
    const CMatrice* placement = &c->matrice;
    if (c->type == CComposant::Element) {
        const CComposant* principal = c->GetEnfant(c->indexEnfantPrincipal);
        if (c->indexEnfantPrincipal > 0 && principal) placement = &principal->matrice;
    }
    // Preparation comes before BoiteLocale, which measures the mesh vertices when they are in
    // memory and falls back on the recorded box otherwise.
    if (c->type == CComposant::SolideCAO) Preparer(c, *placement, "step");
    else if (c->type == CComposant::Element) Preparer(c, *placement, "occ");
    CDPoint a, b;
    if (!BoiteLocale(*c, a, b)) return false;
    TransformerBoite(*placement, a, b);
    // The outputs are written on success alone, so a caller's values survive a failure.
    min = a;
    max = b;
    return true;
}

// Encloses the eight transformed corners, so a rotated shape may get a box larger than its
// tightest one.
void CBoitesEnglobantes::TransformerBoite(const CMatrice& m, CDPoint& min, CDPoint& max) {
    CDPoint lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
    const double xs[2] = {min.x, max.x}, ys[2] = {min.y, max.y}, zs[2] = {min.z, max.z};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose min or max per axis: i = 5 (binary 101) is max x, min y,
        // max z.
        const CDPoint p = m.Transformer(xs[i & 1], ys[(i >> 1) & 1], zs[(i >> 2) & 1]);
        Unir(lo, hi, p, p);
    }
    min = lo;
    max = hi;
}

bool CBoitesEnglobantes::CalculerBoite(const CMatrice&, CComposant* c) {
    // The boxes are about to change, so a hierarchy built on the old ones must no longer be handed
    // out.
    hierarchieValide_ = false;
    return Calculer(c, false);
}

bool CBoitesEnglobantes::CalculerBoiteVisible(const CMatrice&, CComposant* c) {
    hierarchieValide_ = false;
    return Calculer(c, true);
}

// Must follow CalculerBoite, which clears the validity flag set here. The document counter is
// stored so that Hierarchie can detect later edits.
void CBoitesEnglobantes::ConstruireHierarchie(CComposant* r) {
    auto h = std::make_shared<CBvhBoites>();
    h->Construire(r);
    hierarchie_ = std::move(h);
    hierarchieValide_ = r != nullptr;
    compteurHierarchie_ = document ? document->GetCompteurModifications() : 0;
}

// Returns null when the hierarchy is invalid, was built for another root, or predates a document
// change, so callers need a path without it. The pointer is not owned by the caller and may die at
// the next rebuild.
const CBvhBoites* CBoitesEnglobantes::Hierarchie(const CComposant* r) const {
    if (!hierarchieValide_ || !hierarchie_ || r == nullptr || r != hierarchie_->GetRacine())
        return nullptr;
    if (document && document->GetCompteurModifications() != compteurHierarchie_) return nullptr;
    return hierarchie_.get();
}

bool CBoitesEnglobantes::BoiteUnion(CComposant* c, bool visible) {
    // Its box is the one of its solids together (the voids cut only from inside them); the
    // first solid stays the one recorded as its main solid.
    CDPoint lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
    bool contribue = false;
    for (auto& e : c->enfants) {
        // Written as a negation so that a NaN density is skipped along with zero and negative
        // ones.
        if (e->EstDetecteur() || !(e->densite > 0.0)) continue;
        if (visible && e->GetModeAffichage() == CComposant::AffichageCache) continue;
        CDPoint a, b;
        if (!BoitePrimitive(e.get(), a, b)) continue;
        if (visible) Elargir(a, b, 1e-3);
        e->boiteMin = a;
        e->boiteMax = b;
        Unir(lo, hi, a, b);
        contribue = true;
    }
    // With no contributing solid the parent's box is left untouched rather than set to the
    // inverted start box.
    if (!contribue) return false;
    c->boiteMin = lo;
    c->boiteMax = hi;
    return true;
}

// Stores a box in each component it resolves and returns whether there is one. The visible pass
// skips hidden components and uses a wider leaf margin; the full pass reports progress at each
// component visited.
bool CBoitesEnglobantes::Calculer(CComposant* c, bool visible) {
    if (c == nullptr) return false;
    if (!visible && progression) progression();
    if (visible && c->GetModeAffichage() == CComposant::AffichageCache) return false;
    if (c->EstDetecteur()) return false;
    const double marge = visible ? 1e-3 : 1e-4;
    if (c->EstFeuille()) {
        CDPoint a, b;
        if (!BoitePrimitive(c, a, b)) return false;
        Elargir(a, b, marge);
        c->boiteMin = a;
        c->boiteMax = b;
        return true;
    }
    if (c->type == CComposant::Element) {
        // The index is found afresh on each pass: -1 means no solid found yet, and -2 marks an
        // element that is empty or holds detectors alone.
        c->indexEnfantPrincipal = -1;
        int detecteurs = 0;
        bool cao = false;
        for (int i = 0; i < c->NbEnfants(); ++i) {
            CComposant* e = c->GetEnfant(i);
            if (e->EstDetecteur()) {
                ++detecteurs;
                continue;
            }
            if (e->EstSolideCAO()) cao = true;
            // Positive density marks a solid. Other children are voids: they get a box of their
            // own in the full pass, but it does not enlarge the element's.
            if (e->densite > 0.0) {
                if (c->indexEnfantPrincipal >= 0)
                    return BoiteUnion(c, visible);  // several solids: their union
                c->indexEnfantPrincipal = i;
            } else if (!visible) {
                CDPoint a, b;
                if (BoitePrimitive(e, a, b)) {
                    e->boiteMin = a;
                    e->boiteMax = b;
                }
            }
        }
        if (c->NbEnfants() == 0 || detecteurs == c->NbEnfants()) {
            c->indexEnfantPrincipal = -2;
            return false;
        }
        // An element whose voids cut a CAD solid is shot through its own merged mesh.
        if (cao && c->NbEnfants() > 1) Preparer(c, c->matrice, "occ");
        CComposant* principal = c->GetEnfant(c->indexEnfantPrincipal);
        CDPoint a, b;
        if (principal && BoitePrimitive(principal, a, b)) {
            if (visible) Elargir(a, b, marge);
            principal->boiteMin = a;
            principal->boiteMax = b;
            c->boiteMin = a;
            c->boiteMax = b;
            return true;
        }
    }
    // Reached by groups, and by elements whose main solid is absent or gave no box. If no child
    // contributes, the inverted box is what gets stored, so callers must go by the return value.
    CDPoint lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
    bool contribue = false;
    for (auto& e : c->enfants)
        if (Calculer(e.get(), visible)) {
            Unir(lo, hi, e->boiteMin, e->boiteMax);
            contribue = true;
        }
    c->boiteMin = lo;
    c->boiteMax = hi;
    return contribue;
}

// True means the boxes match the document's counter, not that the root has a box. recalcule tells
// the caller whether this call did the work; preparer takes effect only when it did.
bool CBoitesEnglobantes::MettreAJour(CComposant* r, bool preparer) {
    if (document == nullptr || r == nullptr) return false;
    recalcule = false;
    const uint64_t compteur = document->GetCompteurModifications();
    if (nombreMisesAJour == 0 || compteur != compteurVu_) recalcule = true;
    if (!recalcule) return true;
    // The reset comes before the count and preparerMaillages change, because it reads both as the
    // previous update left them. On the first update the count is still 0, so no mesh or octree is
    // released.
    Reinitialiser(r, true);
    ++nombreMisesAJour;
    compteurVu_ = compteur;
    preparerMaillages = preparer;
    // BoitePrimitive places shapes by these matrices, so they must be current before any box is
    // computed.
    r->MettreAJourMatrices();
    CalculerBoite(CMatrice(), r);
    ConstruireHierarchie(r);
    return true;
}

// Clears boxes down the tree and, for CAD solids prepared by an earlier update, frees the octrees
// so that they are not reused after an edit.
void CBoitesEnglobantes::Reinitialiser(CComposant* c, bool effacer) {
    hierarchieValide_ = false;
    if (c == nullptr) return;
    if (c->EstSolideCAO()) {
        if (preparerMaillages && nombreMisesAJour > 0 && c->formeCAO) {
            c->formeCAO->LibererOctrees();
            // Only a mesh that its cache file holds is let go; it is reloaded when next prepared.
            if (c->etatMaillage == CComposant::MaillageEnCache) c->formeCAO->maillage.reset();
        }
        if (effacer) {
            c->boiteMin = CDPoint();
            c->boiteMax = CDPoint();
        }
        return;
    }
    if (effacer) {
        c->boiteMin = CDPoint();
        c->boiteMax = CDPoint();
    }
    // Relies on container types being numbered from Groupe upwards; a container numbered below it
    // would keep its children's old boxes.
    if (c->type >= CComposant::Groupe)
        for (auto& e : c->enfants) Reinitialiser(e.get(), true);
}
