/*
 * Follows a ray through a component tree and answers its crossings as a list, as the nearest hit,
 * or as the medium around a point. The walks cull by hierarchy or box and end in Element, which
 * subtracts the cavity and the void children from the body's hits; below it, IntersecterForme
 * sends meshes to step_ and primitives through ImpactsForme and Dispatcher to their kind's
 * intersector. Lists travel in ascending order with entries and exits paired. The scratch lists
 * and reperes_ are members shared by these calls, so an instance serves one ray at a time.
 */
#include "ray_query/CTireRayon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/CComposant.h"
#include "model/CInformation.h"
#include "model/CListeMateriaux.h"
#include "platform/Interface.h"
#include "ray_query/OutilsRayon.h"

namespace {

bool BoiteConnue(const CComposant& c) { return CBvhBoites::BoiteConnue(c); }

// Exact comparison: a placement that differs from the identity by rounding alone is handled as a
// real placement.
bool EstIdentite(const CMatrice& m) { return m == CMatrice(); }

// The placement given to an intersector whose frame is ready (it does not read it).
const CMatrice kSansPlacement;

}  // namespace

CTireRayon::CTireRayon() { Reinitialiser(); }

// The four boundary records start at distance 1e30, farther than a real crossing, so a first
// candidate compares as nearer.
void CTireRayon::Reinitialiser() {
    materiaux = nullptr;
    racine = nullptr;
    boites = nullptr;
    B = CIntersection();
    B.distance = 1e30;
    A = B;
    C = B;
    D = B;
    listesMailleesAbandonnees = 0;
    corpsMilieu = nullptr;
    resultat.Vider();
    regleProcheOrigine = true;
    candidat = false;
}

// Gives the boxes the ray that BoiteTraversee and the hierarchy test against. ClasserPoint does
// this itself, but CollecterIntersections and PremiereIntersection do not, so their caller has to
// do it first or the culling works on the previous ray. The direction is passed unnormalised.
void CTireRayon::PreparerRayon(const CDPoint& o, const CDPoint& f) {
    if (boites) boites->SetRayon(o, Vecteur(f.x - o.x, f.y - o.y, f.z - o.z));
}

// A null material counts as void, so callers may pass on the result of a failed lookup without
// testing it.
bool CTireRayon::EstVide(const CMateriau* m) { return m == nullptr || m->densite < 1e-15; }

CMateriau* CTireRayon::MateriauNumero(int numero) const {
    if (materiaux == nullptr) return nullptr;
    return materiaux->GetMateriau(materiaux->RechercherNumero(numero));
}

// The void is looked for at index 0 of the list alone. When that entry has a real density the
// answer is null, which EstVide also reads as void.
CMateriau* CTireRayon::MateriauVide() const {
    if (materiaux == nullptr || materiaux->GetTaille() == 0) return nullptr;
    CMateriau* m = materiaux->GetMateriau(0);
    return EstVide(m) ? m : nullptr;
}

// Planes and cylinder portions are excluded because Dispatcher has no cavity for them, and CAD
// solids because IntersecterForme answers nothing for a mesh's cavity. A wall of 1e-6 or less
// counts as solid.
bool CTireRayon::EstCreux(const CComposant& c) {
    return c.type != CComposant::Plan && !CComposant::EstPortionCylindre(c.type) &&
           c.type != CComposant::SolideCAO && c.EstFeuille() && !c.EstDetecteur() &&
           c.epaisseur > 1e-6;
}

// Without boxes, or for a component whose box is not known, the answer is true: the component is
// then intersected for nothing at worst, and no crossing is lost.
bool CTireRayon::BoiteTraversee(const CComposant& c) const {
    if (boites == nullptr || !BoiteConnue(c)) return true;
    return boites->RayonCoupeBoite(c.boiteMin, c.boiteMax);
}

void CTireRayon::ArmerReperes(const SourceRepere& s) {
    boite_.repere = s;
    cylindre_.repere = s;
    cake_.repere = s;
    cone_.repere = s;
    sphere_.repere = s;
    triangle_.repere = s;
}

// This choice has to agree with Dispatcher's. Otherwise the ray direction and the ready inverse
// would be set on one intersector while another one did the work.
SourceRepere* RepereDe(int type, CRayTracingBoite& boite, CRayTracingCylindre& cylindre,
                       CRayTracingCone& cone, CRayTracingSphere& sphere,
                       CRayTracingTriangle& triangle, CRayTracingCake& cake) {
    if (type == CComposant::Boite || type == CComposant::Plan) return &boite.repere;
    if (CComposant::EstCylindre(type)) return &cylindre.repere;
    if (CComposant::EstCone(type)) return &cone.repere;
    if (type == CComposant::Sphere) return &sphere.repere;
    if (CComposant::EstPrisme(type)) return &triangle.repere;
    if (CComposant::EstPortionCylindre(type)) return &cake.repere;
    return nullptr;
}

// Obtains a shape's inverse frame by running its own intersector once on a dummy ray from (0,0,0)
// to (0,0,1), with the source set to keep the inverse in the caller's matrix. The hits written to
// tampon_ are of no interest. Meshes have no such frame and answer false.
bool CTireRayon::PreparerRepere(CComposant* c, bool cavite, CMatrice& inverse) {
    if (c == nullptr || c->type == CComposant::SolideCAO || c->type == CComposant::Element)
        return false;
    SourceRepere garde;
    garde.garde = &inverse;
    ArmerReperes(garde);
    Dispatcher(FormePrimitive(*c), cavite, c->matrice, CDPoint(), CDPoint(0, 0, 1), tampon_);
    // Dispatcher runs one intersector at most, so a flag raised on any of the six tells that the
    // frame was kept. The cavity of a plane or of a cylinder portion runs none.
    const bool ok = boite_.repere.garde_ || cylindre_.repere.garde_ || cake_.repere.garde_ ||
                    cone_.repere.garde_ || sphere_.repere.garde_ || triangle_.repere.garde_;
    // The intersectors would otherwise keep a pointer to the caller's matrix after this call.
    ArmerReperes(SourceRepere());
    return ok;
}

// Runs the intersector of the shape's kind and answers the number of hits written to h, 0 for a
// kind it does not handle. h needs room for two records, and for kImpactsMax when the kind is a
// cylinder portion.
int CTireRayon::Dispatcher(const FormePrimitive& forme, bool cavite, const CMatrice& m,
                           const CDPoint& o, const CDPoint& f, CIntersection* h) {
    const FormePrimitive* c = &forme;
    int n = 0;
    CIntersection& h1 = h[0];
    CIntersection& h2 = h[1];
    // The intersectors write every field of the records they answer but the component and the
    // medium.
    h1.composant = h2.composant = nullptr;
    h1.materiau = h2.materiau = nullptr;
    const int k = c->type;
    if (k == CComposant::Boite) {
        if (cavite) boite_.IntersecterCavite(*c, m, o, f, n, h1, h2);
        else boite_.Intersecter(*c, m, o, f, n, h1, h2);
    } else if (k == CComposant::Plan) {
        if (!cavite) boite_.IntersecterPlan(*c, m, o, f, n, h1, h2);
    } else if (CComposant::EstCylindre(k)) {
        // The cavity is a narrower cylinder of the same length: radius 10 with a wall of 2 gives
        // radius 8. The axis number is the kind's offset from CylindreX, so the three cylinder
        // kinds have to stay consecutive in X, Y, Z order.
        const double r = cavite ? c->dim1 - c->epaisseur : c->dim1;
        cylindre_.IntersecterAxe(k - CComposant::CylindreX, r, c->dim2, m, o, f, n, h1, h2);
    } else if (CComposant::EstCone(k)) {
        cone_.Intersecter(*c, cavite, m, o, f, n, h1, h2);
    } else if (k == CComposant::Sphere) {
        if (cavite) sphere_.IntersecterCavite(*c, m, o, f, n, h1, h2);
        else sphere_.Intersecter(*c, m, o, f, n, h1, h2);
    } else if (CComposant::EstPrisme(k)) {
        // The axis is again an offset between kinds: 1538 minus 1537 gives 1, the Y axis. Ready
        // side planes are stored as body first, cavity second, and null makes the intersector
        // compute them.
        triangle_.IntersecterPrisme(k - CComposant::PrismeX, cavite ? c->interieur : c->coins,
                                    cavite ? c->nombreInterieur : c->nombreCoins, c->dim1, m, o, f,
                                    n, h1, h2, c->plansPrets ? &c->plans[cavite ? 1 : 0] : nullptr);
    } else if (CComposant::EstPortionCylindre(k)) {
        // A cylinder portion can answer more than two hits, so it receives the whole array instead
        // of h1 and h2.
        if (!cavite) cake_.Intersecter(*c, m, o, f, n, h, CRayTracingCake::kImpactsMax);
    }
    return n;
}

void CTireRayon::IntersecterForme(CComposant* c, bool cavite, const CMatrice* avant,
                                  const CDPoint& o, const CDPoint& f, CListeIntersections& sortie) {
    sortie.Vider();
    if (c == nullptr) return;
    // The record of c, when c is a child of the element being intersected: the shape and its
    // frames are read there, the component is not.
    const CBvhBoites::Reperes* r =
        avant == nullptr && reperes_ != nullptr ? reperes_->De(c) : nullptr;
    // The record is used only without an extra placement, because its stored inverses know nothing
    // of avant and the shape would be intersected where it stood before.
    const int k = r ? r->forme.type : c->type;
    if (k == CComposant::SolideCAO || k == CComposant::Element) {
        if (cavite) return;
        const CMatrice m = avant ? *avant * c->matrice : c->matrice;
        int budget = 5;
        // A negative answer means that crossings still coincided after the budget of re-aimed rays
        // was used up. The ray is then intersected once as given, and the parity check below
        // judges the result.
        if (step_.IntersecterMaillageRecursif(c, m, o, f, budget) < 0.0)
            step_.IntersecterMaillage(c, m, o, f);
        CListeIntersections& h = step_.impacts;
        const int n = h.GetNombre();
        if (n == 0) return;
        sortie.proprietaire = c;
        int debut = 0;
        const CIntersection premier = *h.GetIntersection(0);
        // A mesh list that begins with an exit has no partner for it. From an origin inside, a
        // single exit at 3 becomes an entry at 0 and an exit at 3; an exit within 1e-6 of the
        // origin is skipped instead.
        if (premier.cote == CIntersection::Sortie) {
            if (premier.distance < 1e-6) {
                debut = 1;  // the origin lies on the surface and the ray leaves
            } else {
                CIntersection e = premier;  // the origin lies inside: the list opens there
                e.point = o;
                e.cote = CIntersection::Entree;
                e.distance = 0.0;
                e.composant = c;
                sortie.Ajouter(e);
            }
        }
        for (int i = debut; i < n; ++i) {
            CIntersection x = *h.GetIntersection(i);
            x.composant = c;
            sortie.Ajouter(x);
        }
        // An odd count cannot be paired into entries and exits, which the subtraction relies on,
        // so the whole list is dropped and counted in listesMailleesAbandonnees.
        if (sortie.GetNombre() % 2 == 1) {
            sortie.Vider();
            ++listesMailleesAbandonnees;
        }
        return;
    }
    if (AjouterImpactsForme(c, r, cavite, avant, o, f, sortie, true)) sortie.proprietaire = c;
}

// Answers the number of hits and sets debut to the first of them. They stay inside zone, so they
// last until that zone is used again, and debut is not set when the answer is 0.
int CTireRayon::ImpactsForme(CComposant* c, const CBvhBoites::Reperes* r, bool cavite,
                             const CMatrice* avant, const CDPoint& o, const CDPoint& f,
                             ZoneImpacts& zone, bool garderProches, CIntersection*& debut) {
    const int k = r ? r->forme.type : c->type;
    // The ray's unit direction, once for the calls on the same ray (compared bit for bit).
    if (std::memcmp(&directionOrigine_, &o, sizeof o) != 0 ||
        std::memcmp(&directionLoin_, &f, sizeof f) != 0) {
        directionOrigine_ = o;
        directionLoin_ = f;
        direction_ = rayon::Direction(o, f);
    }
    // Only the kind's intersector is given them.
    SourceRepere* const source = RepereDe(k, boite_, cylindre_, cone_, sphere_, triangle_, cake_);
    SourceRepere s;
    s.direction = &direction_;
    // The intersector writes from the second record: the first is left for the entry at the origin.
    CIntersection* h = zone + 1;
    int n = 0;
    if (r != nullptr && r->valide[cavite ? 1 : 0]) {
        // With the inverse ready, the world matrix need not be composed or inverted, so an empty
        // placement is passed in its place.
        s.pret = &r->inverse[cavite ? 1 : 0];
        if (source) *source = s;
        n = Dispatcher(r->forme, cavite, kSansPlacement, o, f, h);
    } else {
        if (source) *source = s;
        const CMatrice m = avant ? *avant * c->matrice : c->matrice;
        n = Dispatcher(r ? r->forme : FormePrimitive(*c), cavite, m, o, f, h);
    }
    // Put back to the default because the intersectors are also called directly, by
    // IntersecterSimple and PremiereIntersection, which would otherwise work with this shape's
    // inverse and this ray's direction.
    if (source) *source = SourceRepere();
    if (n <= 0) return 0;
    if (!CComposant::EstPortionCylindre(k)) {
        // For shapes other than cylinder portions, a lone hit within 1e-6 of the origin means that
        // the ray merely leaves the surface it starts on. regleProcheOrigine switches this rule
        // off.
        if (n == 1 && regleProcheOrigine && h[0].distance < 1e-6) return 0;
    } else if (h[0].distance < 1e-6) {
        if (n == 1) return 0;
        // A portion can be met again after the ray leaves it, so the remaining hits are kept: exit
        // 0, entry 4, exit 7 becomes entry 4, exit 7.
        if (h[0].cote == CIntersection::Sortie) ++h, --n;  // the exit at the origin dropped
    }
    // Distance 0 is reserved for the entry added below. The tiny value keeps the hit after that
    // entry and still under the 1e-9 limit that filters near hits.
    if (h[0].distance == 0.0) h[0].distance = 1e-12;
    for (int i = 0; i < n; ++i) h[i].composant = c;
    // The entry at the origin (distance 0) when the origin lies inside.
    if (h[0].cote != CIntersection::Entree && garderProches) {
        // Stepping back stays within the zone because its first record was left free. From the
        // centre of a sphere of radius 5, the single exit at 5 becomes an entry at 0 followed by
        // that exit. The remaining fields are copied from the exit.
        CIntersection& e = *--h;
        e = h[1];
        e.point = o;
        e.cote = CIntersection::Entree;
        e.distance = 0.0;
        ++n;
    }
    debut = h;
    return n;
}

// Appends to sortie without clearing it, which lets AjouterElement write straight into resultat.
// The answer tells whether the shape was met, even when the near hits were filtered out.
bool CTireRayon::AjouterImpactsForme(CComposant* c, const CBvhBoites::Reperes* r, bool cavite,
                                     const CMatrice* avant, const CDPoint& o, const CDPoint& f,
                                     CListeIntersections& sortie, bool garderProches) {
    CIntersection* h = nullptr;
    const int n = ImpactsForme(c, r, cavite, avant, o, f, tampon_, garderProches, h);
    for (int i = 0; i < n; ++i)
        if (garderProches || h[i].distance >= 1e-9) sortie.Ajouter(h[i]);
    return n > 0;
}

void CTireRayon::IntersecterPrimitive(CComposant* c, const CDPoint& o, const CDPoint& f,
                                      CListeIntersections& sortie) {
    IntersecterForme(c, false, nullptr, o, f, sortie);
}

void CTireRayon::IntersecterPrimitiveAvecMatrice(CComposant* c, const CMatrice&, const CDPoint& o,
                                                 const CDPoint& f, CListeIntersections& sortie) {
    sortie.Vider();
    // An element is refused here, whereas IntersecterPrimitive would intersect it as a mesh.
    if (c != nullptr && c->type == CComposant::Element) return;
    IntersecterForme(c, false, nullptr, o, f, sortie);
}

void CTireRayon::IntersecterCavite(CComposant* c, const CDPoint& o, const CDPoint& f,
                                   CListeIntersections& sortie) {
    // A solid component leaves the list empty, the same answer as a cavity that the ray does not
    // cross.
    sortie.Vider();
    if (c != nullptr && EstCreux(*c)) IntersecterForme(c, true, nullptr, o, f, sortie);
}

namespace {

// Records side by side, read as a list.
struct VueImpacts {
    // Borrowed from a zone filled by ImpactsForme, not owned. The two accessors carry the names
    // used by CListeIntersections, so Soustraire accepts either.
    const CIntersection* h;
    int n;
    int GetNombre() const { return n; }
    const CIntersection* GetIntersection(int i) const { return h + i; }
};

// The body's hits s minus the part the void's hits v occupy, each kept hit handed to ajouter in
// order along the ray (a void's boundary inside the body becomes the body's, turned about).
template <class Liste, class Ajouter>
void Soustraire(const Liste& v, const Liste& s, const Ajouter& ajouter) {
    // s must not be empty, since its first record is read at once. Both lists have to be ascending
    // and alternate between entry and exit. A body from 2 to 10 with a void from 4 to 6 gives
    // entry 2, exit 4, entry 6, exit 10.
    CComposant* comp = s.GetIntersection(0)->composant;
    int i = 0, j = 0;
    const int nv = v.GetNombre(), ns = s.GetNombre();
    while (i < nv && j < ns) {
        const CIntersection& vi = *v.GetIntersection(i);
        const CIntersection& sj = *s.GetIntersection(j);
        if (std::fabs(vi.distance - sj.distance) < 1e-6) {
            // Boundaries within 1e-6 are treated as one. On opposite sides the void merely touches
            // the body and the body's hit stays. On the same side both vanish: a body from 2 to 10
            // with a void from 2 to 6 starts at 6.
            if (vi.cote != sj.cote) ajouter(sj);
            ++i;
            ++j;
        } else if (sj.distance > vi.distance) {
            // When the body's next hit is an exit, the ray is inside the body here, so the void's
            // boundary is a real one. Otherwise it lies outside the body and is ignored.
            if (sj.cote == CIntersection::Sortie) {
                CIntersection x = vi;
                x.cote = -vi.cote;
                x.normale = vi.normale * -1.0;
                x.composant = comp;
                ajouter(x);
            }
            ++i;
        } else {
            // When the void's next hit is an entry, the ray is outside the void and the body's
            // boundary stands. Otherwise the void has swallowed it.
            if (vi.cote == CIntersection::Entree) ajouter(sj);
            ++j;
        }
    }
    // Past the last void hit the body is untouched. Void hits left over after the body's last exit
    // are dropped.
    for (; j < ns; ++j) ajouter(*s.GetIntersection(j));
}

}  // namespace

void CTireRayon::SoustraireVide(CListeIntersections& v, CListeIntersections& b) {
    if (v.GetNombre() == 0) return;
    CListeIntersections& s = travail_[2];
    s.Vider();
    // The body's hits move to the scratch list by exchange and b is refilled from them.
    // travail_[2] is therefore reserved for this method and must not be passed as v or b.
    b.Echanger(s);
    CComposant* const proprietaire = b.proprietaire;
    b.Vider();
    b.proprietaire = proprietaire;
    if (s.GetNombre() == 0) return;
    Soustraire(v, s, [&b](const CIntersection& h) { b.Ajouter(h); });
}

// Fills sortie with the body's hits minus its cavity and minus its void children, and answers
// their number. testerBoites skips children whose box the ray's line misses. decaler renumbers the
// cavity's surfaces and leaves out voids that begin beyond the first hit. sortie must not be one
// of the travail_ lists, which are cleared and reused here.
int CTireRayon::Element(CComposant* e, const CMatrice* avant, const CDPoint& o, const CDPoint& f,
                        CListeIntersections& sortie, bool testerBoites, bool decaler) {
    sortie.Vider();
    travail_[0].Vider();
    travail_[1].Vider();
    if (e == nullptr) return 0;
    // The element's record when it is the element being intersected (its fields as they were
    // read when the hierarchy was built).
    const CBvhBoites::Reperes* r =
        avant == nullptr && reperes_ != nullptr && reperes_->element == e ? reperes_ : nullptr;
    CComposant* corps = e;
    if (r != nullptr) {
        corps = r->corps;
        if (r->cao) {
            IntersecterForme(e, false, avant, o, f, sortie);
            return sortie.GetNombre();
        }
    } else if (e->EstGroupe()) {
        corps = e->GetEnfant(e->indexEnfantPrincipal);
        if (corps == nullptr) return 0;
        // With several children of which one is a CAD solid, the element is intersected as one
        // merged mesh, and no subtraction is done here. A single CAD child goes on as an ordinary
        // body instead.
        if (e->NbEnfants() > 1 && std::any_of(e->enfants.begin(), e->enfants.end(),
                                              [](const auto& x) { return x->EstSolideCAO(); })) {
            IntersecterForme(e, false, avant, o, f, sortie);
            return sortie.GetNombre();
        }
    }
    IntersecterForme(corps, false, avant, o, f, sortie);
    // Voids can only remove matter, so a missed body settles the answer.
    if (sortie.GetNombre() == 0) return 0;

    // Cavity (and, below, each void child) taken out of the body.
    auto soustraire = [&](CComposant* solide, CListeIntersections& vide, bool corpsPrincipal) {
        IntersecterForme(solide, true, avant, o, f, vide);
        if (vide.GetNombre() == 0) return;
        if (decaler && corpsPrincipal) {
            const int k = solide->type;
            int decalage = 0;
            if (k == CComposant::Boite) decalage = 6;
            else if (CComposant::EstCylindre(k)) decalage = 3;
            else if (CComposant::EstCone(k)) {
                const double small = std::min(solide->dim1, solide->dim2);
                decalage =
                    small <= ParoiCone(solide->dim1, solide->dim2, solide->dim3, solide->epaisseur)
                        ? 2
                        : 3;
            } else if (CComposant::EstPrisme(k)) decalage = 5;
            for (int i = 0; i < vide.GetNombre(); ++i) {
                CIntersection* h = vide.GetIntersectionSiValide(i);
                // Cavity surfaces are numbered after the body's so that a hit tells which of the
                // two it lies on. A prism's hits carry -1, so its cavity's become 4; a sphere's
                // cavity is given 1 outright.
                h->surface = k == CComposant::Sphere ? 1 : h->surface + decalage;
            }
        }
        if (decaler) {
            const double b0 = sortie.GetIntersection(0)->distance,
                         v0 = vide.GetIntersection(0)->distance;
            // A void that begins deeper than the body's first hit does not move that hit: with the
            // body at 2 and the void at 4 the subtraction is skipped. When the body's list starts
            // at the origin the void is always subtracted, since its boundary may be the first one
            // ahead.
            if (!(v0 - b0 < 1e-6 || b0 < 1e-6)) return;
        }
        SoustraireVide(vide, sortie);
    };
    if (r ? r->creux : EstCreux(*corps)) soustraire(corps, travail_[1], true);
    if (r ? r->seul : !e->EstGroupe() || e->NbEnfants() <= 1) return sortie.GetNombre();

    // Stops as soon as nothing of the body is left along the ray.
    for (int i = 0; i < e->NbEnfants() && sortie.GetNombre() > 0; ++i) {
        CComposant* v = e->GetEnfant(i);
        // The main child is the body itself, and detectors do not hollow it out.
        if (i == e->indexEnfantPrincipal || v->EstDetecteur()) continue;
        if (testerBoites && BoiteConnue(*v)) {
            // Plain slab test on the line (a void box behind the origin still counts).
            const CDPoint u(f.x - o.x, f.y - o.y, f.z - o.z);
            double t0 = -1e300, t1 = 1e300;
            const double oo[3] = {o.x, o.y, o.z}, uu[3] = {u.x, u.y, u.z};
            const double lo[3] = {v->boiteMin.x, v->boiteMin.y, v->boiteMin.z};
            const double hi[3] = {v->boiteMax.x, v->boiteMax.y, v->boiteMax.z};
            bool coupe = true;
            for (int a = 0; a < 3 && coupe; ++a) {
                // A ray parallel to this pair of faces cannot be divided by its zero component. It
                // crosses the slab everywhere or nowhere, depending on the origin.
                if (uu[a] == 0.0) {
                    coupe = oo[a] >= lo[a] && oo[a] <= hi[a];
                    continue;
                }
                double ta = (lo[a] - oo[a]) / uu[a], tb = (hi[a] - oo[a]) / uu[a];
                if (ta > tb) std::swap(ta, tb);
                // The common part of the three slabs: 2 to 4 along x and 5 to 6 along y leave t0 =
                // 5 above t1 = 4, a miss.
                t0 = std::max(t0, ta);
                t1 = std::min(t1, tb);
                coupe = t0 <= t1;
            }
            if (!coupe) continue;
        }
        IntersecterForme(v, false, avant, o, f, travail_[1]);
        if (travail_[1].GetNombre() == 0) continue;
        // The inside of a hollow void child does not belong to the void. A child from 4 to 8 with
        // a cavity from 5 to 7 removes 4 to 5 and 7 to 8 from the body, which keeps its matter
        // between 5 and 7.
        if (EstCreux(*v)) {
            IntersecterForme(v, true, avant, o, f, travail_[0]);
            SoustraireVide(travail_[0], travail_[1]);
            travail_[0].Vider();
        }
        if (decaler) {
            const double b0 = sortie.GetIntersection(0)->distance,
                         v0 = travail_[1].GetIntersection(0)->distance;
            // The same shortcut as for the cavity, measured against the first hit left by the
            // voids already subtracted.
            if (!(v0 - b0 < 1e-6 || b0 < 1e-6)) continue;
        }
        SoustraireVide(travail_[1], sortie);
    }
    return sortie.GetNombre();
}

int CTireRayon::IntersectionsElement(CComposant* e, const CDPoint& o, const CDPoint& f,
                                     CListeIntersections& sortie) {
    return Element(e, nullptr, o, f, sortie, true, false);
}

int CTireRayon::IntersectionsAvecMatrice(CComposant* e, const CMatrice&, const CDPoint& o,
                                         const CDPoint& f, CListeIntersections& sortie) {
    sortie.Vider();
    if (e == nullptr || e->type != CComposant::Element ||
        e->GetEnfant(e->indexEnfantPrincipal) == nullptr)
        return 0;
    return Element(e, nullptr, o, f, sortie, false, false);
}

// Serves the search for the nearest hit. Voids that begin beyond the first hit may be left out, so
// the later records of sortie are not a full list of boundaries.
int CTireRayon::IntersectionsElementPremiere(CComposant* e, const CDPoint& o, const CDPoint& f,
                                             CListeIntersections& sortie) {
    sortie.Vider();
    if (e == nullptr || e->type != CComposant::Element || e->enfants.empty()) return 0;
    return Element(e, nullptr, o, f, sortie, true, true);
}

int CTireRayon::IntersectionsElementNumero(const CBvhBoites& h, int32_t k, const CDPoint& o,
                                           const CDPoint& f, CListeIntersections& sortie) {
    // Element and IntersecterForme read the record through this member. It is set for this one
    // call and cleared after it, so that later calls go back to the components themselves.
    reperes_ = &h.GetReperes(k);
    const int n = IntersectionsElement(h.GetElement(k), o, f, sortie);
    reperes_ = nullptr;
    return n;
}

// Null sends the callers to the recursive walk over the tree, which happens when the switch is
// off, when there are no boxes, or when the boxes hold no hierarchy for c.
const CBvhBoites* CTireRayon::HierarchiePour(const CComposant* c) const {
    return hierarchie && boites ? boites->Hierarchie(c) : nullptr;
}

void CTireRayon::AjouterElement(CComposant* c, const CDPoint& o, const CDPoint& f,
                                bool garderProches) {
    // A lone solid primitive read from its record: its hits are the element's, written straight
    // into the result.
    const CBvhBoites::Reperes* r =
        reperes_ != nullptr && reperes_->element == c ? reperes_ : nullptr;
    if (r != nullptr && r->seul && r->forme.type != CComposant::SolideCAO &&
        r->forme.type != CComposant::Element) {
        if (!r->creux) {
            AjouterImpactsForme(r->corps, r, false, nullptr, o, f, resultat, garderProches);
            return;
        }
        // A lone hollow primitive: the body's hits minus its cavity's, merged into the result
        // (each read where its intersector wrote it).
        CIntersection *corps = nullptr, *vide = nullptr;
        // Near hits are requested here whatever garderProches says, because the subtraction needs
        // lists that open with an entry when the origin is inside; the filter comes after the
        // merge. Body and cavity use separate zones since both are read at the same time.
        const int nc = ImpactsForme(r->corps, r, false, nullptr, o, f, tampon_, true, corps);
        if (nc == 0) return;
        const int nv = ImpactsForme(r->corps, r, true, nullptr, o, f, cavite_, true, vide);
        auto ajouter = [&](const CIntersection& h) {
            if (garderProches || h.distance >= 1e-9) resultat.Ajouter(h);
        };
        if (nv == 0) {
            for (int i = 0; i < nc; ++i) ajouter(corps[i]);
        } else {
            Soustraire(VueImpacts{vide, nv}, VueImpacts{corps, nc}, ajouter);
        }
        return;
    }
    // Other elements go through the list element_, which the next element overwrites, so the hits
    // are copied to resultat at once.
    IntersectionsElement(c, o, f, element_);
    for (int i = 0; i < element_.GetNombre(); ++i) {
        const CIntersection& h = *element_.GetIntersection(i);
        if (garderProches || h.distance >= 1e-9) resultat.Ajouter(h);
    }
}

// Adds to resultat without clearing it, element after element, so the hits are not in distance
// order across elements until CollecterIntersectionsTriees sorts them. An element without its main
// child adds nothing, and neither does a bare leaf.
void CTireRayon::CollecterIntersections(CComposant* c, const CDPoint& o, const CDPoint& f,
                                        bool garderProches) {
    if (const CBvhBoites* h = HierarchiePour(c)) {
        PourChaqueCandidat(*h, [&](CComposant* e) { AjouterElement(e, o, f, garderProches); });
        return;
    }
    if (c == nullptr || c->EstFeuille()) return;
    if (c->type == CComposant::Element) {
        if (c->GetEnfant(c->indexEnfantPrincipal) == nullptr || !BoiteTraversee(*c)) return;
        AjouterElement(c, o, f, garderProches);
        return;
    }
    if (!BoiteTraversee(*c)) return;
    for (auto& e : c->enfants) CollecterIntersections(e.get(), o, f, garderProches);
}

void CTireRayon::CollecterIntersectionsTriees(CComposant* c, const CDPoint& o, const CDPoint& f,
                                              bool garderProches) {
    CollecterIntersections(c, o, f, garderProches);
    resultat.Trier();
}

// plusProche is both input and output: it has to arrive with a large distance such as 1e30, and it
// prunes the walk as it shrinks.
void CTireRayon::PremiereIntersection(CComposant* c, const CDPoint& o, const CDPoint& f,
                                      CIntersection& plusProche) {
    if (c == nullptr || c->EstFeuille()) return;
    if (c->type == CComposant::Element && c->GetEnfant(c->indexEnfantPrincipal) == nullptr) return;
    if (!BoiteTraversee(*c)) return;
    // Starts at 1 so that an element whose box is not known still passes the test on n before its
    // hits are kept.
    int n = 1;
    if (BoiteConnue(*c)) {
        CIntersection b1, b2;
        boite_.IntersecterBoiteAlignee(c->boiteMin, c->boiteMax, o, f, n, b1, b2);
        // A box entered beyond the best hit cannot hold a nearer one, so the whole branch is
        // skipped. With a best hit at 5, a box entered at 8 is left out. Fewer than two box hits
        // give no entry distance to compare.
        if (n == 2 && b1.distance > plusProche.distance + 1e-15) return;
    }
    if (c->type == CComposant::Element) {
        IntersectionsElementPremiere(c, o, f, element_);
        if (n >= 1) RetenirPlusProche(&element_, plusProche);
        return;
    }
    for (auto& e : c->enfants) PremiereIntersection(e.get(), o, f, plusProche);
}

void CTireRayon::RetenirPlusProche(CListeIntersections* l, CIntersection& p) {
    if (l == nullptr) return;
    const CIntersection* cand = nullptr;
    // The list is ascending, so the first hit at 1e-9 or more is its nearest usable one.
    for (int i = 0; i < l->GetNombre(); ++i)
        if (l->GetIntersection(i)->distance >= 1e-9) {
            cand = l->GetIntersection(i);
            break;
        }
    if (cand == nullptr) return;
    const bool plusPres = cand->distance < p.distance - 1e-9;
    // At equal distance, within 1e-9, an exit replaces the hit held and an entry does not. Where
    // two bodies touch at 5, the exit from the first is retained whichever is visited first.
    const bool egal =
        std::fabs(cand->distance - p.distance) <= 1e-9 && cand->cote == CIntersection::Sortie;
    if (!plusPres && !egal) return;
    p.composant = cand->composant;
    p.point = cand->point;
    p.distance = cand->distance;
    p.normale = cand->normale;
    p.cote = cand->cote;
    p.surface = cand->surface;
}

// Merges two ascending lists into the boundary of their union. With a from 2 to 8 and b from 5 to
// 12, the entry at 5 is dropped because it lies inside a, leaving 2 and 12; the exit at 8 stays as
// an exit and entry pair when its component has a null itemArbre. Both lists have to alternate
// starting with an entry, since neighbouring records are read, and their records may be rewritten.
void CTireRayon::FusionnerListes(CListeIntersections& a, CListeIntersections& b,
                                 CListeIntersections& r) {
    r.Vider();
    const int na = a.GetNombre(), nb = b.GetNombre();
    if (na == 0) return;
    int j = 0, i = 0;
    while (j < na) {
        if (i >= nb) {
            for (; j < na; ++j) r.Ajouter(*a.GetIntersection(j));
            break;
        }
        CIntersection* aj = a.GetIntersection(j);
        CIntersection* bi = b.GetIntersection(i);
        if (std::fabs(aj->distance - bi->distance) < 1e-6) {
            if (aj->cote != bi->cote) {
                // Where one body ends and the other begins, the exit goes first so that the merged
                // list keeps alternating.
                if (aj->cote == CIntersection::Sortie) {
                    r.Ajouter(*aj);
                    r.Ajouter(*bi);
                } else {
                    r.Ajouter(*bi);
                    r.Ajouter(*aj);
                }
            } else if (aj->cote == CIntersection::Entree) {
                // Two entries together: the body that reaches farther supplies the record. For two
                // exits, below, it is the body entered later.
                r.Ajouter(a.GetIntersection(j + 1)->distance >= b.GetIntersection(i + 1)->distance
                              ? *aj
                              : *bi);
            } else {
                r.Ajouter(a.GetIntersection(j - 1)->distance >= b.GetIntersection(i - 1)->distance
                              ? *aj
                              : *bi);
            }
            ++j;
            ++i;
        } else if (bi->distance < aj->distance) {
            if (aj->cote == CIntersection::Entree) {
                r.Ajouter(*bi);
            } else if (bi->cote == CIntersection::Sortie && r.GetNombre() > 0 && bi->composant &&
                       bi->composant->itemArbre == nullptr) {
                r.Ajouter(*bi);
                // The same record becomes the entry into the body that goes on, with the normal of
                // that body's own entry. It is changed in place, after its exit has been copied to
                // r.
                bi->normale = a.GetIntersection(j - 1)->normale;
                bi->cote = CIntersection::Entree;
                bi->composant = aj->composant;
                r.Ajouter(*bi);
            }
            ++i;
        } else {
            if (bi->cote == CIntersection::Entree) {
                r.Ajouter(*aj);
            } else if (aj->cote == CIntersection::Sortie && aj->composant &&
                       aj->composant->itemArbre == nullptr) {
                r.Ajouter(*aj);
                aj->normale = b.GetIntersection(i - 1)->normale;
                aj->cote = CIntersection::Entree;
                aj->composant = bi->composant;
                r.Ajouter(*aj);
            }
            ++j;
        }
    }
    // What remains of b lies beyond the last hit of a and is taken as it is.
    for (; i < nb; ++i) r.Ajouter(*b.GetIntersection(i));
}

// --- Classification ----------------------------------------------------------------------------

CIntersection CTireRayon::ClasserPoint(CDPoint origine, Vecteur direction) {
    // The answer starts as void with its boundary 1e30 away, which is what a point with no element
    // ahead of it gets. The direction is normalised first so that distances along it are lengths.
    direction.Normaliser();
    CIntersection r;
    r.distance = 1e30;
    r.point = CDPoint(origine.x + 1e30 * direction.x, origine.y + 1e30 * direction.y,
                      origine.z + 1e30 * direction.z);
    r.materiau = MateriauVide();
    corpsMilieu = nullptr;
    // The stored boxes are those of the model without the starting placement: the culling ray is
    // taken back into their frame.
    CMatrice inv;
    if (boites == nullptr || EstIdentite(placement) || !inv.Inverser(placement)) {
        PreparerRayon(origine, r.point);
    } else {
        const CDPoint o = inv.Transformer(origine);
        // The direction comes from the difference of two transformed points, which cancels the
        // translation. The second point is one unit away, because at 1e30 the origin would be lost
        // to rounding.
        const CDPoint d = inv.Transformer(origine.x + direction.x, origine.y + direction.y,
                                          origine.z + direction.z);
        boites->SetRayon(o, Vecteur(d.x - o.x, d.y - o.y, d.z - o.z));
    }
    ParcourirClassification(racine, placement, origine, r.point, r);
    return r;
}

void CTireRayon::ParcourirClassification(CComposant* c, const CMatrice& m, const CDPoint& o,
                                         const CDPoint& f, CIntersection& r) {
    auto classer = [&](CComposant* e) {
        int n = 0;
        CIntersection h1, h2, reponse;
        // The boundaries reach RetenirFrontiere through the members C and D, not through h1 and
        // h2, so the two calls have to follow each other for the same element.
        ClasserDansElement(e, m, o, f, n, h1, h2, reponse);
        RetenirFrontiere(n, reponse, r);
    };
    if (const CBvhBoites* h = HierarchiePour(c)) {
        PourChaqueCandidat(*h, classer);
        return;
    }
    if (c == nullptr || c->EstFeuille()) return;
    if (c->type == CComposant::Element) {
        if (c->GetEnfant(c->indexEnfantPrincipal) == nullptr || !BoiteTraversee(*c)) return;
        classer(c);
        return;
    }
    if (!BoiteTraversee(*c)) return;
    for (auto& e : c->enfants) ParcourirClassification(e.get(), m, o, f, r);
}

// Finds the first two boundaries of the element beyond the point. nombre becomes 0 when the ray
// meets nothing, -1 when the hits all lie within 1e-6 of the point, and otherwise 1 or 2. C and D
// are set back to 1e30 first, so that a previous element's boundaries cannot be taken for this
// one's.
void CTireRayon::ClasserDansElement(CComposant* e, const CMatrice& m, CDPoint o, CDPoint f,
                                    int& nombre, CIntersection& h1, CIntersection& h2,
                                    CIntersection& reponse) {
    CComposant* corps = e ? e->GetEnfant(e->indexEnfantPrincipal) : nullptr;
    reponse.composant = corps;
    nombre = 0;
    C.distance = 1e30;
    D.distance = 1e30;
    candidat = false;
    CMateriau* vide = MateriauVide();
    reponse.distance = 1e30;
    reponse.materiau = vide;
    if (corps == nullptr) return;
    // The identity is passed as null, which skips a matrix product for each shape.
    const CMatrice* avant = EstIdentite(m) ? nullptr : &m;
    const int n = Element(e, avant, o, f, element_, true, false);
    // The point's own boundary (within 1e-6) is passed: the first boundary lies beyond it.
    int i = 0;
    while (i < n && element_.GetIntersection(i)->distance < 1e-6) ++i;
    if (i == n) {
        nombre = n > 0 ? -1 : 0;
        return;
    }
    CMateriau* matiere = MateriauNumero(corps->materiau);
    auto milieu = [&](const CIntersection& h) {
        // The medium is the one before the boundary, on the point's side: if the next boundary is
        // an exit, the point is in the body's material, and if it is an entry, the point is
        // outside.
        return h.cote == CIntersection::Sortie ? matiere : vide;
    };
    h1 = *element_.GetIntersection(i);
    // A mesh taken for the whole element marks its hits with the element, so the body is put in
    // its place here.
    h1.composant = corps;
    h1.materiau = milieu(h1);
    nombre = 1;
    if (i + 1 < n) {
        h2 = *element_.GetIntersection(i + 1);
        h2.composant = corps;
        h2.materiau = milieu(h2);
        nombre = 2;
    }
    C = h1;
    if (nombre == 2) D = h2;
    candidat = true;
    reponse = C;
}

bool CTireRayon::RetenirFrontiere(int nombre, CIntersection& cand, CIntersection& r) {
    if (nombre <= 0 || cand.distance < 1e-15) return false;
    // The gap is rounded to the nearest multiple of 1e-15, so a candidate at the same distance as
    // r counts as nearer.
    const bool plusPres = std::floor((cand.distance - r.distance) / 1e-15 + 0.5) * 1e-15 < 1e-15;
    if (plusPres && (nombre == 1 || nombre == 2) && EstVide(r.materiau)) {
        // r is replaced while its medium is void. A and B then take the boundaries left in C and D
        // by the same element, which keeps the four records in step with the answer.
        r = cand;
        A = C;
        B = D;
        corpsMilieu = EstVide(cand.materiau) ? nullptr : cand.composant;
        return true;
    }
    // A farther boundary can still tell what the point lies in. With r entering an element at 3
    // from the void and a candidate leaving a body at 8, the boundary stays at 3 and the medium
    // becomes that body's material.
    if (!plusPres && EstVide(r.materiau) && !EstVide(cand.materiau)) {
        r.materiau = cand.materiau;
        corpsMilieu = cand.composant;
    }
    return false;
}

// Intersects a single leaf placed under m. A group is refused with a message and a CAD solid
// silently, both with nombre at 0.
void CTireRayon::IntersecterSimple(CComposant* c, const CMatrice& m, CDPoint o, CDPoint f,
                                   int& nombre, CIntersection& h1, CIntersection& h2) {
    nombre = 0;
    if (c == nullptr) return;
    if (c->EstGroupe()) {
        BoiteMessage("pComp is not a simple object !");
        return;
    }
    if (c->EstSolideCAO()) return;
    // m is the parents' placement; the component's own placement is applied once on top of it
    // (its world matrix already holds the parents' and would place it twice).
    const CMatrice placementFeuille = CInformation::ComposerMatrice(m, c);
    // The hits go to tampon_ first because a cylinder portion may write more than two. The first
    // two are handed out and the count is cut to match.
    nombre = Dispatcher(FormePrimitive(*c), false, placementFeuille, o, f, tampon_);
    if (nombre >= 1) h1 = tampon_[0];
    if (nombre >= 2) h2 = tampon_[1];
    if (nombre > 2) nombre = 2;
}
