// What the clicks and rubber bands of the views do to the control items, once the view has told
// which names were picked, where the cursor was and which edge of a component it found.

#include <cmath>

#include "app/CListPointControle.h"

namespace {

// The vector leads from b to a: Moins(s2, s1) points from s1 towards s2.
Vecteur Moins(const CDPoint& a, const CDPoint& b) {
    return Vecteur(a.x - b.x, a.y - b.y, a.z - b.z);
}

CDPoint Plus(const CDPoint& p, const Vecteur& v) {
    return CDPoint(p.x + v.x, p.y + v.y, p.z + v.z);
}

// Leaves z out, because the callers pass window positions and compare lengths as seen on the
// screen.
double Distance2D(const CDPoint& a, const CDPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// With 4 points, 2 segments and 1 face, -1 to -4 give points 0 to 3, -5 and -6 segments 0 and 1,
// -7 face 0, and -8 nothing. The ranges follow the current counts, so a name must be decoded
// before any item is added or deleted.
CListPointControle::ElementNomme CListPointControle::DecoderNom(int nom) const {
    ElementNomme e;
    if (nom >= 0) return e;
    const int64_t rang = -1 - static_cast<int64_t>(nom);  // 0 for the name -1
    // The tests run upwards, so each needs just its upper bound. The sums of counts are formed in
    // 64 bits and cannot overflow an int.
    if (rang < nbPoints) e = {1, static_cast<int>(rang)};
    else if (rang < static_cast<int64_t>(nbPoints) + nbSegments)
        e = {2, static_cast<int>(rang - nbPoints)};
    else if (rang < static_cast<int64_t>(nbPoints) + nbSegments + nbFaces)
        e = {3, static_cast<int>(rang - nbPoints - nbSegments)};
    return e;
}

// Indexes the lists without a range check: e must come from DecoderNom with the lists unchanged
// since. p is left alone when e names nothing.
bool CListPointControle::PointReference(const ElementNomme& e, CDPoint& p) const {
    auto position = [this](int32_t i) { return points[static_cast<size_t>(i)].position; };
    switch (e.quoi) {
        case 1: p = position(e.index); return true;
        case 2: {
            const CSegmentControle& s = segments[static_cast<size_t>(e.index)];
            const CDPoint a = position(s.debut), b = position(s.fin);
            p = CDPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
            return true;
        }
        case 3: {
            const CFaceControle& f = faces[static_cast<size_t>(e.index)];
            const CDPoint a = position(f.a), b = position(f.b), c = position(f.c);
            p = CDPoint((a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3);
            return true;
        }
        default: return false;
    }
}

// The point offered differs from PointReference: a segment gives its first end and a face its
// corner a, not the midpoint or centroid.
bool CListPointControle::SelectionnerNom(int nom, int mode, bool ctrl, bool shift, CDPoint& pique) {
    const ElementNomme e = DecoderNom(nom);
    if (e.quoi == 2) {
        const int32_t j = SelectionnerSegment(e.index, mode, ctrl, shift);
        // The returned index replaces e.index from here on, because the selection may have deleted
        // segments placed below this one.
        if (j < 0 || j >= nbSegments) return false;
        pique = points[static_cast<size_t>(segments[static_cast<size_t>(j)].debut)].position;
        return true;
    }
    if (e.quoi == 3) {
        if (!SelectionnerFace(e.index, mode, ctrl, shift)) return false;
        pique = points[static_cast<size_t>(faces[static_cast<size_t>(e.index)].a)].position;
        return true;
    }
    if (e.quoi != 1 || !SelectionnerPoint(e.index, mode, ctrl, shift)) return false;
    // Read from the selection, not from the item: when Shift takes the clicked point out, the last
    // point still selected is offered, or the origin if none is left.
    pique = DernierPointSelectionne();
    return true;
}

// A refusal stops the loop and leaves pique and trouve untouched, but items selected before it are
// not put back. An empty list returns true with trouve false.
bool CListPointControle::SelectionnerListeNoms(const std::vector<int>& noms, int mode, bool ctrl,
                                               bool shift, CDPoint& pique, bool& trouve) {
    // Every name is matched to its item, and the items' reference points taken, before the
    // first selection can delete segments made for the selection.
    std::vector<ElementNomme> elements;
    elements.reserve(noms.size());
    CDPoint somme;
    int contributions = 0;
    for (int nom : noms) {
        elements.push_back(DecoderNom(nom));
        CDPoint r;
        if (PointReference(elements.back(), r)) {
            somme = somme.Somme(r);
            ++contributions;
        }
    }
    // The journal must start empty, or erasures from an earlier pick would shift the indices of
    // this one.
    journalEffaces_.clear();
    journalActif_ = true;
    bool selectionne = false;
    bool refus = false;
    for (ElementNomme e : elements) {
        if (e.quoi == 0) continue;
        if (e.quoi == 2) {
            // Follow the erasures made so far; a segment that went is passed over.
            bool parti = false;
            // Each erasure is numbered as the list stood at that moment, so the entries are
            // applied in order. Index 5 with erasures 2 then 3 becomes 4, then 3; with erasures 2
            // then 4 it becomes 4 and is found to be gone.
            for (int efface : journalEffaces_) {
                if (e.index == efface) parti = true;
                else if (e.index > efface) --e.index;
                if (parti) break;
            }
            if (parti) continue;
        }
        // Once one item is in, Control is forced; otherwise a plain rubber band over three points
        // would keep just the last one.
        const bool touche = selectionne ? true : ctrl;
        bool ok = false;
        if (e.quoi == 1) ok = SelectionnerPoint(e.index, mode, touche, shift);
        else if (e.quoi == 2) ok = SelectionnerSegment(e.index, mode, touche, shift) >= 0;
        else ok = SelectionnerFace(e.index, mode, touche, shift);
        if (!ok) {
            refus = true;
            break;
        }
        selectionne = true;
    }
    journalActif_ = false;
    journalEffaces_.clear();
    if (refus) return false;
    // A segment passed over as erased still counts in the mean, since its reference point was
    // taken beforehand.
    trouve = contributions > 0;
    if (trouve)
        pique = CDPoint(somme.x / contributions, somme.y / contributions, somme.z / contributions);
    return true;
}

bool CListPointControle::SelectionnerAreteFenetre(const CDPoint& a, const CDPoint& b,
                                                  const CDPoint& ecranA, const CDPoint& ecranB,
                                                  const CDPoint& clic, int mode,
                                                  bool aretesCommeSegments, bool ctrl, bool shift) {
    const double dAB = Distance2D(ecranA, ecranB), dA = Distance2D(ecranA, clic),
                 dB = Distance2D(ecranB, clic);
    // The index of an end, added as a hidden point when it is not a control point yet.
    auto extremite = [this](const CDPoint& p) -> int32_t {
        int32_t i = ChercherPoint(p);
        if (i >= 0) return i;
        if (!AjouterPoint(p)) return -1;
        // AjouterPoint reports no index, so the point is searched again. DeselectionnerPoint then
        // takes its marker away while the point keeps its place in the list.
        i = ChercherPoint(p);
        DeselectionnerPoint(i);
        return i;
    };
    // The middle of the edge stands for the whole edge, the rest for the nearer end. On an edge
    // 100 pixels long, a click on it 40 from a has 30 < 40 and takes the edge; a click 20 from a
    // takes end a.
    if (0.3 * dAB < std::min(dA, dB)) {
        if (mode <= 2 || mode == 4 || (mode == 3 && aretesCommeSegments)) {
            if (!AjouterSegment(a, b)) return false;
            segments.back().pourSelection = true;
            SelectionnerSegment(nbSegments - 1, mode, ctrl, shift);
            return true;
        }
        // Both ends are resolved before either is selected, so an end that cannot be added leaves
        // the selection as it was.
        const int32_t ia = extremite(a);
        if (ia < 0) return false;
        const int32_t ib = extremite(b);
        if (ib < 0) return false;
        SelectionnerPoint(ia, mode, ctrl, shift);
        // Control is forced here so that the second end joins the first instead of replacing it.
        SelectionnerPoint(ib, mode, true, shift);
        return true;
    }
    const int32_t i = extremite(dA < dB ? a : b);
    if (i < 0) return false;
    SelectionnerPoint(i, mode, ctrl, shift);
    return true;
}

// Items are added or shown in mode 4 alone; in other modes the click just moves the turning point.
// L is set to centre first, so it is defined on the early exits too.
bool CListPointControle::ClicNom(int nom, int mode, int typeSelection, const CDPoint& centre,
                                 const std::function<bool(CDPoint&)>& pointSousCurseur,
                                 CDPoint& L) {
    L = centre;
    const ElementNomme e = DecoderNom(nom);
    // Returns a copy: a reference into points could dangle once an added item makes the vector
    // grow.
    auto position = [this](int32_t i) { return points[static_cast<size_t>(i)].position; };
    if (e.quoi == 1) {
        const CDPoint p = position(e.index);
        L = p;
        if (mode == 4 && typeSelection == 0) points[static_cast<size_t>(e.index)].montre = true;
        else if (mode == 4 && typeSelection == 1) {
            for (const CFaceControle& f : faces) {
                const CDPoint fa = position(f.a), fb = position(f.b), fc = position(f.c);
                const Vecteur n = NormaleTriangle(fa, fb, fc);
                const Vecteur v = p == fa ? Moins(p, fb) : Moins(p, fa);
                // The product is zero when p lies in the plane of the face; the first such face
                // gives the normal.
                if (std::fabs(n.ProduitScalaire(v)) <= 1e-6) {
                    AjouterSegment(p, Plus(p, n * 10.0));
                    break;
                }
            }
        } else if (mode == 4 && typeSelection == 2) {
            for (size_t j = 0; j < segments.size(); ++j) {
                const CDPoint s1 = position(segments[j].debut), s2 = position(segments[j].fin);
                // p is on the segment's line when both unit vectors are parallel, in either sense.
                // For a segment from (0,0,0) to (10,0,0), p = (4,0,0) gives c = 1, while (4,1,0)
                // gives 0.970 and is passed over. When p is s1, the other end is used, as v would
                // be null.
                Vecteur u = Moins(s2, s1), v = p == s1 ? Moins(p, s2) : Moins(p, s1);
                u.Normaliser();
                v.Normaliser();
                const double c = std::fabs(u.ProduitScalaire(v));
                if (c >= 0.999999 && c <= 1.000001) {
                    CDPoint q1, q2;
                    PointsDuPlan(p, u, q1, q2);
                    AjouterFace(p, q1, q2);
                    break;
                }
            }
        }
    } else if (e.quoi == 2 || e.quoi == 3) {
        CDPoint p;
        if (!pointSousCurseur || !pointSousCurseur(p)) return false;
        if (mode == 4 && e.quoi == 2) {
            const CSegmentControle s = segments[static_cast<size_t>(e.index)];
            const CDPoint s1 = position(s.debut), s2 = position(s.fin);
            if (!ProjeterSurDroite(p, s1, s2, p)) return false;
            // Kind -1 adds nothing, but the foot still becomes the turning point.
            if (typeSelection != -1) AjouterPoint(p);
            if (typeSelection == 2) {
                CDPoint q1, q2;
                PointsDuPlan(p, Moins(s1, s2), q1, q2);
                AjouterFace(p, q1, q2);
            }
        } else if (mode == 4) {
            const CFaceControle f = faces[static_cast<size_t>(e.index)];
            const CDPoint fa = position(f.a), fb = position(f.b), fc = position(f.c);
            p = ProjeterSurPlan(p, fa, fb, fc);
            if (typeSelection != -1) AjouterPoint(p);
            if (typeSelection == 1) {
                Vecteur n = NormaleTriangle(fa, fb, fc);
                // Made a unit vector so that the factor 10 means 10 mm, before the lengthening
                // that AjouterSegment applies.
                n.Normaliser();
                AjouterSegment(p, Plus(p, n * 10.0));
            }
        }
        L = p;
    } else return false;
    // False means just that the views need not turn; an item may have been added all the same.
    return std::fabs(L.x - centre.x) >= 1e-6 || std::fabs(L.y - centre.y) >= 1e-6 ||
           std::fabs(L.z - centre.z) >= 1e-6;
}

// The line's length follows that of n: a unit normal gives 10 mm. Kinds other than 0, 1 and 2 add
// nothing.
void CListPointControle::AjouterDepuisClicType(const CDPoint& p, const Vecteur& n,
                                               int typeSelection) {
    if (typeSelection == 0) AjouterPoint(p);
    else if (typeSelection == 1) AjouterSegment(p, Plus(p, n * 10.0));
    else if (typeSelection == 2) {
        CDPoint q1, q2;
        PointsDuPlan(p, n, q1, q2);
        AjouterFace(p, q1, q2);
    }
}
