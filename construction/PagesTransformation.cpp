/*
 * Builds transformation records from picked control items and applies transformations to control
 * items or components. Each parameter page is a small state machine: etat says which pick is
 * awaited, 0 meaning none, LirePoints consumes the selection and moves etat on, and Enregistrement
 * packs the values. A record in model coordinates goes through ExprimerDansRepere before it joins
 * a component's list. CopierSousCible instead computes the records that keep a copy in place under
 * another parent.
 */
#include "construction/PagesTransformation.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "app/CListPointControle.h"
#include "construction/RepereComposant.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "model/PlacementInverse.h"

namespace {

using T = CTransformation;

// Shared by AngleEntre and DirectionValide: a direction must be strictly longer than this.
constexpr double kLongueurMin = 1e-6;

CDPoint Moins(const CDPoint& a, const CDPoint& b) { return a.Difference(b); }

CDPoint Unitaire(const CDPoint& v) {
    const double l = v.Norme();
    return l > 0 ? CDPoint(v.x / l, v.y / l, v.z / l) : CDPoint();
}

// A component written as +0: a negative zero never shows in the edits.
CDPoint SansZeroNegatif(CDPoint v) {
    // A negative zero compares equal to 0, so the assignment rewrites it and leaves other values
    // as they are.
    for (double* c : {&v.x, &v.y, &v.z})
        if (*c == 0) *c = 0;
    return v;
}

// v reversed; false, v unchanged, for a zero vector.
bool Opposer(CDPoint& v) {
    if (v.Norme() == 0) return false;
    // Negating a 0 component gives -0, hence the clean-up: (0, 0, 1) becomes (0, 0, -1) with plain
    // zeros.
    v = SansZeroNegatif(CDPoint(-v.x, -v.y, -v.z));
    return true;
}

double& Composante(CDPoint& p, int i) { return i == 0 ? p.x : i == 1 ? p.y : p.z; }

// position is a rank in the selection, not a point index. Nothing is checked here: callers test
// the number of selected points first. The result refers into the list, so callers copy it before
// changing anything.
const CDPoint& PointSelectionne(const CListPointControle& l, int position) {
    return l.points[size_t(l.selectionPoints[size_t(position)])].position;
}

void ExtremitesSegment(const CListPointControle& l, int position, CDPoint& a, CDPoint& b) {
    const CSegmentControle& s = l.segments[size_t(l.selectionSegments[size_t(position)])];
    a = l.points[size_t(s.debut)].position;
    b = l.points[size_t(s.fin)].position;
}

}  // namespace

// --- Translation ------------------------------------------------------------------------------

Capture ParametresTranslation::LirePoints(CListPointControle& l, CDPoint* pique) {
    if (etat == 0 || l.nbPointsSelectionnes < 2) return Capture::Rien;
    // Both positions are copied before the selection is emptied, since they are reached through
    // it. Entry 0 is the origin and entry 1 the end; further points are ignored.
    const CDPoint p1 = PointSelectionne(l, 0), p2 = PointSelectionne(l, 1);
    l.ViderSelectionPoints();
    if (pique) *pique = p1;
    origine = p1;
    fin = p2;
    vecteur = SansZeroNegatif(Moins(p2, p1));
    etat = 0;
    return Capture::Lue;
}

void ParametresTranslation::Inverser() {
    // The ends are swapped only if the vector was reversed, which keeps fin equal to origine +
    // vecteur.
    if (Opposer(vecteur)) std::swap(origine, fin);
}

// The origin stays fixed and the end follows: with an origin component of 2, typing 5 puts the end
// at 7.
void ParametresTranslation::Saisir(int i, double valeur) {
    Composante(vecteur, i) = valeur;
    Composante(fin, i) = Composante(origine, i) + valeur;
}

CTransformation ParametresTranslation::Enregistrement() const {
    // Layout shared by the records built here: direction in values 0 to 2, point in 3 to 5, angle
    // in 6.
    return T(T::Translation, vecteur.x, vecteur.y, vecteur.z, 0, 0, 0, 0);
}

// --- Rotation ---------------------------------------------------------------------------------

bool AngleEntre(const CDPoint& a, const CDPoint& b, const CDPoint& c, const CDPoint& d,
                double& degres) {
    // The directions run from b to a and from c to d, so with b = c this is the angle at that
    // vertex: a = (1, 0, 0), d = (0, 1, 0) around the origin give 90.
    const CDPoint u = Moins(a, b), v = Moins(d, c);
    const double lu = u.Norme(), lv = v.Norme();
    if (!(lu > kLongueurMin) || !(lv > kLongueurMin)) return false;
    // Rounding can push the quotient just past 1, where acos would return NaN. The result lies
    // between 0 and 180 and carries no sense of rotation.
    const double cosinus = std::clamp((u.x * v.x + u.y * v.y + u.z * v.z) / (lu * lv), -1.0, 1.0);
    degres = std::acos(cosinus) * 180.0 / M_PI;
    return true;
}

Capture ParametresRotation::LirePoints(CListPointControle& l) {
    const int np = l.nbPointsSelectionnes, ns = l.nbSegmentsSelectionnes;
    // etat 1 awaits the axis, 2 the centre, 3 the angle. Two segments are accepted in each of
    // these states: the first one gives the axis, or its starting point the centre, and the angle
    // needs both.
    const bool lit = (np >= 2 && etat == 1) || (np == 1 && etat == 2) || (np >= 3 && etat == 3) ||
                     (ns == 1 && etat == 1) || ns >= 2;
    if (etat == 0 || !lit) return Capture::Rien;
    CDPoint p1, p2, p3, p4;
    if (ns >= 1) {
        ExtremitesSegment(l, 0, p1, p2);
        if (ns >= 2) ExtremitesSegment(l, 1, p3, p4);
    } else {
        p1 = PointSelectionne(l, 0);
        if (np >= 2) p2 = PointSelectionne(l, 1);
        // Three points share the middle one as vertex; four are read as two separate directions.
        if (np == 3) p3 = p2, p4 = PointSelectionne(l, 2);
        else if (np == 4) p3 = PointSelectionne(l, 2), p4 = PointSelectionne(l, 3);
    }
    if (etat == 3) {
        // Only three points, four points or two segments give the second direction; a selection
        // that gives a null direction is refused and the page keeps waiting.
        double a = 0;
        // A refusal clears the selection but leaves angle and etat as they were.
        if ((ns < 2 && np != 3 && np != 4) || !AngleEntre(p1, p2, p3, p4, a)) {
            l.Deselectionner(0);
            return Capture::Refusee;
        }
        l.Deselectionner(0);
        angle = a;
        etat = 0;
        return Capture::Lue;
    }
    l.Deselectionner(0);
    if (etat == 1) {
        axe = SansZeroNegatif(Unitaire(Moins(p2, p1)));
        etat = 2;
    } else {
        centre = p1;
        etat = 3;
    }
    return Capture::Lue;
}

void ParametresRotation::Inverser() {
    // Reversing either the angle or the axis reverses the turn, while doing both would give the
    // same turn back. With a zero angle the axis is flipped, so that an angle typed later runs the
    // other way.
    if (angle != 0) angle = -angle;
    else Opposer(axe);
}

CTransformation ParametresRotation::Enregistrement() const {
    return T(T::Rotation, axe.x, axe.y, axe.z, centre.x, centre.y, centre.z, angle);
}

// --- Point symmetry -----------------------------------------------------------------------------

Capture ParametresSymetrie::LirePoints(CListPointControle& l) {
    if (etat == 0 || l.nbPointsSelectionnes < 1) return Capture::Rien;
    const CDPoint p = PointSelectionne(l, 0);
    l.ViderSelectionPoints();
    centre = p;
    etat = 0;
    return Capture::Lue;
}

CTransformation ParametresSymetrie::Enregistrement() const {
    return T(T::SymetriePoint, 0, 0, 0, centre.x, centre.y, centre.z, 0);
}

// --- Reflection ---------------------------------------------------------------------------------

Capture ParametresReflexion::LirePoints(CListPointControle& l) {
    const int np = l.nbPointsSelectionnes, ns = l.nbSegmentsSelectionnes;
    // etat 2 awaits the point of the plane and ignores segments; the other non-zero states await
    // the normal, from two points or a segment.
    if (etat == 0 || !((np == 1 && etat == 2) || np >= 2 || (ns >= 1 && etat != 2)))
        return Capture::Rien;
    CDPoint p1, p2;
    if (etat == 2) {
        p1 = PointSelectionne(l, 0);
        l.ViderSelectionPoints();
        pointPlan = p1;
        etat = 0;
        return Capture::Lue;
    }
    if (np >= 2) {
        p1 = PointSelectionne(l, 0), p2 = PointSelectionne(l, 1);
        l.ViderSelectionPoints();
    } else {
        ExtremitesSegment(l, 0, p1, p2);
        l.DeselectionnerSegments();
    }
    premier = p1;
    second = p2;
    // The normal is reduced to unit length while second keeps the picked place: picks (0, 0, 0)
    // and (0, 0, 4) give (0, 0, 1), with second still at height 4.
    normale = SansZeroNegatif(Unitaire(Moins(p2, p1)));
    etat = 2;
    return Capture::Lue;
}

void ParametresReflexion::Inverser() { Opposer(normale); }

// The typed value is stored as it is, without bringing the normal back to unit length; second is
// moved to match it.
void ParametresReflexion::SaisirNormale(int i, double valeur) {
    Composante(normale, i) = valeur;
    Composante(second, i) = Composante(premier, i) + valeur;
}

CTransformation ParametresReflexion::Enregistrement() const {
    return T(T::Reflexion, normale.x, normale.y, normale.z, pointPlan.x, pointPlan.y, pointPlan.z,
             0);
}

// --- Applying ------------------------------------------------------------------------------------

bool DirectionValide(const CTransformation& t) {
    // A point symmetry has no direction, and its record holds zeros there, so the length test
    // would refuse it.
    if (t.type == T::SymetriePoint) return true;
    const double l = CDPoint(t.valeurs[0], t.valeurs[1], t.valeurs[2]).Norme();
    return l > kLongueurMin;
}

bool SelectionNonVide(const CListPointControle& l) {
    return l.nbPointsSelectionnes > 0 || l.nbSegmentsSelectionnes > 0 || l.nbFacesSelectionnees > 0;
}

void TransformerSelection(CListPointControle& l, const CMatrice& m, bool copie) {
    // A copy, because deselecting points inside the loop changes the list being walked.
    const std::vector<int32_t> points = l.selectionPoints;
    for (int32_t i : points) {
        if (i < 0 || i >= l.nbPoints) continue;
        l.AjouterPoint(m.Transformer(l.points[size_t(i)].position));
        if (!copie) l.DeselectionnerPoint(i);
    }
    // Segments and faces are listed in descending order: the first entry is deleted each time.
    const auto segment = [&](int position) {
        // The ends are copied out before the addition, which can change the lists they come from.
        CDPoint a, b;
        ExtremitesSegment(l, position, a, b);
        l.AjouterSegment(m.Transformer(a), m.Transformer(b));
    };
    // A copy walks the ranks. A move handles rank 0 repeatedly, the next item taking that rank
    // once the first has gone; n bounds the number of turns and the live count stops the loop when
    // the list is empty.
    if (copie)
        for (int p = 0; p < l.nbSegmentsSelectionnes; ++p) segment(p);
    else
        for (int n = l.nbSegmentsSelectionnes; n > 0 && l.nbSegmentsSelectionnes > 0; --n) {
            segment(0);
            l.DeselectionnerSegment(0, true);
        }
    const auto face = [&](int position) {
        const CFaceControle& f = l.faces[size_t(l.selectionFaces[size_t(position)])];
        // The reference f is used only here, before AjouterFace can change the face list.
        const CDPoint a = l.points[size_t(f.a)].position, b = l.points[size_t(f.b)].position,
                      c = l.points[size_t(f.c)].position;
        l.AjouterFace(m.Transformer(a), m.Transformer(b), m.Transformer(c));
    };
    if (copie)
        for (int p = 0; p < l.nbFacesSelectionnees; ++p) face(p);
    else
        for (int n = l.nbFacesSelectionnees; n > 0 && l.nbFacesSelectionnees > 0; --n) {
            face(0);
            l.DeselectionnerFace(0);
        }
    l.Deselectionner(0);
}

bool ExprimerDansRepere(const CComposant& g, const CTransformation& t, CTransformation& local) {
    CMatrice m;
    g.GetMatriceCumulee(m, -1);
    CMatrice mi;
    // m leads from the component's frame to the model, so values given in the model need its
    // inverse; a placement without one is refused before local is written.
    if (!repere::Inverser(m, mi)) return false;
    local = t;
    // Directions ignore the shift of the placement and points undergo it: under a shift of (10, 0,
    // 0), the vector (1, 0, 0) stays as it is and the point (12, 0, 0) becomes (2, 0, 0).
    const CDPoint v = repere::Vecteur(mi, CDPoint(t.valeurs[0], t.valeurs[1], t.valeurs[2]));
    const CDPoint p = repere::Point(mi, CDPoint(t.valeurs[3], t.valeurs[4], t.valeurs[5]));
    switch (t.type) {
        case T::Translation:
            local.valeurs[0] = v.x, local.valeurs[1] = v.y, local.valeurs[2] = v.z;
            break;
        case T::Rotation:
        case T::Reflexion:
            local.valeurs[0] = v.x, local.valeurs[1] = v.y, local.valeurs[2] = v.z;
            local.valeurs[3] = p.x, local.valeurs[4] = p.y, local.valeurs[5] = p.z;
            // Seen through a mirrored placement, a turn runs the other way.
            if (t.type == T::Rotation && repere::Determinant(m) < 0)
                local.valeurs[6] = -t.valeurs[6];
            break;
        case T::SymetriePoint:
            local.valeurs[3] = p.x, local.valeurs[4] = p.y, local.valeurs[5] = p.z;
            break;
        // The remaining kinds, scaling among them, are refused, although local already holds a
        // copy of t by then.
        default: return false;
    }
    return true;
}

bool TransformerComposant(CComposant& g, const CTransformation& modele) {
    CTransformation local;
    if (!ExprimerDansRepere(g, modele, local)) return false;
    // Appended as the last record. A failed conversion has returned before this, leaving the
    // component unchanged.
    g.InsererTransformation(g.NbTransformations(), local);
    g.SimplifierTransformations(false);
    // A leaf's change makes its parent's mesh out of date; for a group no mesh is marked here.
    if (!g.EstGroupe() && g.parent) g.parent->etatMaillage = CComposant::MaillageARefaire;
    return true;
}

bool DansArbre(const CComposant* racine, const CComposant* c) {
    if (!racine || !c) return false;
    // c is compared by address and not dereferenced, and a null argument answers false.
    if (racine == c) return true;
    for (const auto& e : racine->enfants)
        if (DansArbre(e.get(), c)) return true;
    return false;
}

namespace {

// A null a answers false, so for a selection without a parent the search for the meeting node runs
// to the top and ends at null.
bool AncetreOuSoi(const CComposant* a, const CComposant* c) {
    for (; c; c = c->parent)
        if (c == a) return true;
    return false;
}

}  // namespace

CComposant* CopierSousCible(CComposant& selection, CComposant& cible, VArbreModele* arbre,
                            unsigned& erreur, CComposant** copieInseree) {
    erreur = 0;
    if (copieInseree) *copieInseree = nullptr;
    auto copie = std::make_unique<CComposant>(0, 0, "");
    selection.Copier(copie.get(), false);
    // The node that will hold the copy: the hierarchy may pass the insertion above the target.
    const CComposant* receveur = NoeudReceveur(&cible, copie, arbre);
    if (!receveur) {
        erreur = kTexteCopieRefusee;
        return nullptr;
    }
    // The copy's list becomes P⁻¹ Q, P and Q being the records from just below the nearest
    // strict ancestor of the selection on the receiver's chain down to the receiver and down to
    // the selection's parent, followed by the selection's own: the copy stands where the
    // selection stands.
    const CComposant* rencontre = receveur;
    while (rencontre && !AncetreOuSoi(rencontre, selection.parent)) rencontre = rencontre->parent;
    // Records are inverted from last to first, going up: with a1 a2 on the parent and b1 b2 on the
    // receiver, the list starts b2⁻¹ b1⁻¹ a2⁻¹ a1⁻¹. If the receiver is the selection's own
    // parent, both walks are empty and the copy's list stays as it is.
    std::vector<CTransformation> liste;
    for (const CComposant* n = receveur; n && n != rencontre; n = n->parent)
        for (int i = n->NbTransformations() - 1; i >= 0; --i) {
            CTransformation inverse;
            // A record that cannot be inverted stops everything before the tree is touched, and
            // the copy is destroyed with its unique_ptr.
            if (!InverserEnregistrement(*n->transformations[size_t(i)], inverse)) {
                erreur = kTexteRepereSingulier;
                return nullptr;
            }
            liste.push_back(inverse);
        }
    // Gathered going up, then read backwards, so that the records follow in order from the highest
    // node down.
    std::vector<const CComposant*> descente;
    for (const CComposant* n = selection.parent; n && n != rencontre; n = n->parent)
        descente.push_back(n);
    for (auto it = descente.rbegin(); it != descente.rend(); ++it)
        for (const auto& t : (*it)->transformations) liste.push_back(*t);
    // Inserted from position 0 on, which pushes the copy's own records behind them in unchanged
    // order.
    for (size_t i = 0; i < liste.size(); ++i) copie->InsererTransformation(int(i), liste[i]);
    // Kept now because the insertion can take ownership and leave copie empty. The caller gets
    // this node through copieInseree, while the returned one is whatever AjouterComposant answers.
    CComposant* const x = copie.get();
    ElementArbre item = nullptr;
    CComposant* noeud = cible.AjouterComposant(copie, nullptr, nullptr, item, arbre, false);
    if (!noeud) erreur = kTexteCopieRefusee;  // the copy is still ours: it goes with `copie`
    else if (copieInseree) *copieInseree = x;
    return noeud;
}
