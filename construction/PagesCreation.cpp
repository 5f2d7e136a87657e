/*
 * Turns the selected control items into new points, segments and faces. The creating functions
 * first take a Selection snapshot, then look positions up by index in the live list and hand
 * results to its Ajouter calls with the preview flag. The space page works in two stages: it
 * derives points and gathers pairs of them, then divides the distance of each pair.
 * PointerVueArete works from a given edge instead of the selection.
 */
#include "construction/PagesCreation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/CListPointControle.h"
#include "foundation/CChaine.h"
#include "foundation/Vecteur.h"

namespace {

CDPoint Plus(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x + b.x, a.y + b.y, a.z + b.z);
}
CDPoint Moins(const CDPoint& a, const CDPoint& b) {
    return CDPoint(a.x - b.x, a.y - b.y, a.z - b.z);
}
CDPoint Fois(const CDPoint& a, double k) { return CDPoint(a.x * k, a.y * k, a.z * k); }
double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A zero vector comes back unchanged, so its scalar product with anything is 0 and no division by
// zero takes place.
CDPoint Unitaire(const CDPoint& v) {
    const double l = v.Norme();
    return l > 0 ? Fois(v, 1 / l) : v;
}

// The selected items, read once, so that additions made on the way do not change them.
struct Selection {
    // Points are kept as indices, segments and faces as copies. The indices inside those copies
    // still refer to the points of the live list, so that list must keep its numbering while a
    // Selection is in use.
    std::vector<int32_t> points;
    std::vector<CSegmentControle> segments;
    std::vector<CFaceControle> faces;
    explicit Selection(const CListPointControle& l) {
        for (int32_t i : l.selectionPoints)
            if (i >= 0 && i < l.nbPoints) points.push_back(i);
        for (int32_t j : l.selectionSegments)
            if (j >= 0 && j < l.nbSegments) segments.push_back(l.segments[static_cast<size_t>(j)]);
        for (int32_t k : l.selectionFaces)
            if (k >= 0 && k < l.nbFaces) faces.push_back(l.faces[static_cast<size_t>(k)]);
    }
};

}  // namespace

bool CreerCoordonnees(CListPointControle& l, const CDPoint& typee, bool repereActif,
                      const RotationsRepere& repere, bool apercu) {
    // Converted once, so that all the copies made below get the same displacement.
    const CDPoint v = repereActif ? TournerParRepere(repere, typee) : typee;
    const Selection s(l);
    // The return type is a plain value, not a reference: a position already read does not depend
    // on the list's storage while items are being added.
    auto P = [&l](int32_t i) { return l.points[static_cast<size_t>(i)].position; };
    for (int32_t i : s.points) l.AjouterPoint(Plus(P(i), v), apercu);
    for (const CSegmentControle& g : s.segments)
        l.AjouterSegment(Plus(P(g.debut), v), Plus(P(g.fin), v), apercu);
    for (const CFaceControle& f : s.faces)
        l.AjouterFace(Plus(P(f.a), v), Plus(P(f.b), v), Plus(P(f.c), v), apercu);
    // The test is on the filtered snapshot, so a selection holding nothing but out-of-range
    // indices counts as empty.
    if (s.faces.empty() && s.points.empty() && s.segments.empty()) l.AjouterPoint(v, apercu);
    return true;
}

bool CreerDefinition(CListPointControle& l, bool apercu) {
    const Selection s(l);
    auto P = [&l](int32_t i) { return l.points[static_cast<size_t>(i)].position; };
    const size_t np = s.points.size(), ns = s.segments.size(), nf = s.faces.size();
    if (np >= 3 && ns == 0 && nf == 0) {
        const CDPoint p1 = P(s.points[0]), p2 = P(s.points[1]), p3 = P(s.points[2]);
        // The first corner is replaced by the centre of gravity, which lies in the same plane: (0,
        // 0, 0), (3, 0, 0), (0, 3, 0) give (1, 1, 0) with the last two. Points after the third are
        // ignored.
        const CDPoint g = Fois(Plus(Plus(p1, p2), p3), 1.0 / 3);
        l.AjouterFace(g, p2, p3, apercu);
        return true;
    }
    if (np == 2 && ns == 0 && nf == 0) {
        l.AjouterSegment(P(s.points[0]), P(s.points[1]), apercu);
        return true;
    }
    // The loops from here on are independent: a point, a segment and a face selected together go
    // through the point-segment, point-face and segment-face loops.
    for (int32_t i : s.points)
        for (const CSegmentControle& g : s.segments) {
            const CDPoint c = P(i), s0 = P(g.debut), s1 = P(g.fin);
            // The cosine at s1 between the directions to c and to s0; 1 or -1 means that c is on
            // the segment's line. Otherwise the segment is carried over to start at c: (0, 0,
            // 0)-(2, 0, 0) with c = (0, 1, 0) gives (0, 1, 0)-(-2, 1, 0).
            if (std::fabs(Scalaire(Unitaire(Moins(c, s1)), Unitaire(Moins(s0, s1)))) != 1.0)
                l.AjouterSegment(c, Plus(c, Moins(s0, s1)), apercu);
        }
    for (int32_t i : s.points)
        for (const CFaceControle& f : s.faces) {
            const CDPoint a = P(i), f0 = P(f.a), f1 = P(f.b), f2 = P(f.c);
            const Vecteur n = Vecteur::NormaleUnitaire(f0, f1, f2);
            // The product is the signed distance from the point to the face's plane, and a point
            // in that plane adds nothing. The two edge vectors applied at the point make the new
            // face parallel to the selected one.
            if (n.ProduitScalaire(Vecteur(Moins(a, f0))) != 0.0)
                l.AjouterFace(a, Plus(a, Moins(f1, f2)), Plus(a, Moins(f0, f2)), apercu);
        }
    for (size_t i = 0; i < ns; ++i)
        for (size_t j = i + 1; j < ns; ++j) {
            const CDPoint a = P(s.segments[i].debut), b = P(s.segments[i].fin);
            const CDPoint c = P(s.segments[j].debut), d = P(s.segments[j].fin);
            if (s.segments[i].debut == s.segments[j].debut &&
                s.segments[i].fin == s.segments[j].fin)
                continue;
            if (std::fabs(Scalaire(Unitaire(Moins(a, b)), Unitaire(Moins(c, d)))) == 1.0) continue;
            // With distinct starts the face takes their middle and both ends. With a shared start
            // it takes the middle of a and d: a = c = (0, 0, 0), b = (2, 0, 0), d = (0, 2, 0) give
            // (0, 1, 0), b and c.
            if (a != c) l.AjouterFace(Fois(Plus(a, c), 0.5), b, d, apercu);
            else l.AjouterFace(Fois(Plus(a, d), 0.5), b, c, apercu);
        }
    for (const CSegmentControle& g : s.segments)
        for (const CFaceControle& f : s.faces) {
            const CDPoint f0 = P(f.a), f1 = P(f.b), f2 = P(f.c);
            l.AjouterSegment(CListPointControle::ProjeterSurPlan(P(g.debut), f0, f1, f2),
                             CListPointControle::ProjeterSurPlan(P(g.fin), f0, f1, f2), apercu);
        }
    return true;
}

FractionEspace FractionEspace::Lire(const std::string& numerateur,
                                    const std::string& denominateur) {
    auto entier = [](const std::string& t, int defaut) {
        // The sign is dropped and the fraction cut off, so -3.7 reads as 3 and 0.5 as 0, which
        // then takes the default.
        const double v = std::floor(std::fabs(TexteEnReel(t, false)));
        // Must come before the cast: converting a double too large for int is undefined. Infinity
        // and NaN get the cap too.
        if (!std::isfinite(v) || v > kFractionMax) return kFractionMax;
        return v < 1 ? defaut : static_cast<int>(v);
    };
    FractionEspace f;
    f.m = entier(numerateur, 1);
    f.n = entier(denominateur, 2);
    return f;
}

bool PiedsPerpendiculaireCommune(const CDPoint& e, const CDPoint& f, const CDPoint& g,
                                 const CDPoint& h, CDPoint& A, CDPoint& B) {
    // A = e + s u, B = g + t w with (B - A) perpendicular to u and w.
    const CDPoint u = Moins(f, e), w = Moins(h, g), r = Moins(e, g);
    // The two right angles give a s - b t = -d and b s - c t = -k, solved below by determinants.
    // For e = (0, 0, 0), f = (1, 0, 0), g = (2, 3, 1), h = (2, 4, 1): s = 2, t = -3, so A = (2, 0,
    // 0) and B = (2, 0, 1).
    const double a = Scalaire(u, u), b = Scalaire(u, w), c = Scalaire(w, w), d = Scalaire(u, r),
                 k = Scalaire(w, r);
    // det is a c times the squared sine of the angle, so the limit is a sine of 1e-6 whatever the
    // lengths. Written as a negation, the test also refuses a zero-length line and NaN; A and B
    // are then left alone.
    const double det = a * c - b * b;
    if (!(det > 1e-12 * a * c)) return false;
    const double s = (b * k - c * d) / det, t = (a * k - b * d) / det;
    A = Plus(e, Fois(u, s));
    B = Plus(g, Fois(w, t));
    return true;
}

bool CreerEspace(CListPointControle& l, const FractionEspace& fraction, bool projection,
                 bool apercu) {
    const Selection s(l);
    auto P = [&l](int32_t i) { return l.points[static_cast<size_t>(i)].position; };
    const size_t np = s.points.size(), ns = s.segments.size(), nf = s.faces.size();
    bool resultat = false;
    // A flat list: entries 2k and 2k + 1 bound one distance to divide, so points must go in by
    // twos.
    std::vector<CDPoint> paires;

    if (ns >= 1 && nf >= 1)
        for (const CSegmentControle& g : s.segments)
            for (const CFaceControle& f : s.faces) {
                const Vecteur n = Vecteur::NormaleUnitaire(P(f.a), P(f.b), P(f.c));
                CDPoint x;
                if (CListPointControle::IntersectionDroitePlan(&x, P(g.debut), P(g.fin), P(f.a), n))
                    l.AjouterPoint(x, apercu);
                resultat = true;
            }
    if (np >= 2 && ns == 0 && nf == 0 && !projection)
        for (size_t i = 0; i < np; ++i)
            for (size_t j = i + 1; j < np; ++j) {
                for (int32_t k : {s.points[i], s.points[j]}) {
                    CPointControle& p = l.points[static_cast<size_t>(k)];
                    // A preview leaves the existing item hidden and adds a preview point in its
                    // place; the real run makes the item itself visible.
                    if (p.montre) continue;
                    if (apercu) l.AjouterPoint(p.position, true);
                    else p.montre = true;
                }
                if (s.points[i] != s.points[j]) {
                    paires.push_back(P(s.points[i]));
                    paires.push_back(P(s.points[j]));
                }
            }
    // The first two selected points define the line and each later one is projected onto it.
    if (np >= 3 && ns == 0 && nf == 0 && projection) {
        for (size_t i = 2; i < np; ++i) {
            CDPoint pied;
            if (CListPointControle::ProjeterSurDroite(P(s.points[i]), P(s.points[0]),
                                                      P(s.points[1]), pied))
                l.AjouterPoint(pied, apercu);
        }
        return true;
    }
    if (np >= 1 && ns >= 1) {
        for (const CSegmentControle& g : s.segments)
            for (int32_t i : s.points) {
                CDPoint F;
                if (!CListPointControle::ProjeterSurDroite(P(i), P(g.debut), P(g.fin), F)) continue;
                // A pair is recorded only if the foot was really added, and not in projection
                // mode, which ends after this block without reaching the faces or the segment
                // pairs.
                if (l.AjouterPoint(F, apercu) && !projection) {
                    paires.push_back(P(i));
                    paires.push_back(F);
                }
            }
        if (projection) return true;
    }
    if (np >= 1 && nf >= 1) {
        for (const CFaceControle& f : s.faces)
            for (int32_t i : s.points) {
                const CDPoint F = CListPointControle::ProjeterSurPlan(P(i), P(f.a), P(f.b), P(f.c));
                if (l.AjouterPoint(F, apercu) && !projection) {
                    paires.push_back(P(i));
                    paires.push_back(F);
                }
            }
        if (projection) return true;
    }
    if (ns >= 1) {
        for (size_t i = 0; i < ns; ++i)
            for (size_t j = i + 1; j < ns; ++j) {
                const CSegmentControle &si = s.segments[i], &sj = s.segments[j];
                if (si.debut == sj.debut && si.fin == sj.fin) continue;
                const CDPoint e = P(si.debut), f = P(si.fin), g = P(sj.debut), h = P(sj.fin);
                // On unit vectors uw is the cosine of the angle. The parallel limit below, 1e-4
                // from 1, amounts to about 0.8 degrees.
                const CDPoint u = Unitaire(Moins(f, e)), w = Unitaire(Moins(h, g));
                const double uw = Scalaire(u, w);
                CDPoint A, B;
                if (std::fabs(uw) < 1e-4) {
                    // Perpendicular (on unit vectors, whatever their lengths): every point of one
                    // line has the same foot on the other.
                    if (!CListPointControle::ProjeterSurDroite(g, e, f, A) ||
                        !CListPointControle::ProjeterSurDroite(e, g, h, B))
                        continue;
                } else if (std::fabs(std::fabs(uw) - 1) <= 1e-4) continue;  // parallel
                else {
                    CDPoint n;
                    n.ProduitVectoriel(u, w);
                    n = Unitaire(n);
                    const double echelle = std::max(Moins(f, e).Norme(), Moins(h, g).Norme());
                    // n is perpendicular to both lines, so this product is the distance between
                    // them. The tolerance follows the longer segment: with lengths 10 and 3, lines
                    // closer than 0.001 count as meeting.
                    if (std::fabs(Scalaire(n, Moins(f, h))) < 1e-4 * echelle) {
                        // The lines meet: their common point, nothing to divide.
                        if (CListPointControle::IntersectionDroites(e, f, g, h, A))
                            resultat = l.AjouterPoint(A, apercu);
                        continue;
                    }
                    // Skew lines: the feet of their common perpendicular.
                    if (!PiedsPerpendiculaireCommune(e, f, g, h, A, B)) continue;
                }
                // If B is refused, A is taken back out of the pairs to keep their number even,
                // though the point A stays in the control list.
                if (l.AjouterPoint(A, apercu)) {
                    paires.push_back(A);
                    if (l.AjouterPoint(B, apercu)) paires.push_back(B);
                    else paires.pop_back();
                }
            }
        if (projection) return true;
    }
    if (!paires.empty() && paires.size() % 2 == 0)
        for (size_t k = 0; k + 1 < paires.size(); k += 2) {
            const CDPoint p = paires[k], q = paires[k + 1];
            if (p == q) {
                resultat = false;  // one point: no distance to divide
                continue;
            }
            const CDPoint d = Moins(q, p);
            const double L = d.Norme();
            const CDPoint u = Fois(d, 1 / L);
            // With m = 1 the distance is cut into n equal parts: n = 4 and L = 8 put points at 2,
            // 4 and 6, and n = 1 adds none.
            if (fraction.m == 1) {
                for (int i = 1; i < fraction.n; ++i) {
                    resultat = l.AjouterPoint(Plus(p, Fois(u, i * L / fraction.n)), apercu);
                    if (!resultat) break;
                }
            } else {
                // Multiplying by L first keeps this in floating point, as m / n alone would be an
                // integer division. For 2 / 5 of 10, t = 4 and the points are 4 from each end;
                // with m greater than n they fall outside the pair.
                const double t = L * fraction.m / fraction.n;
                resultat = l.AjouterPoint(Plus(p, Fois(u, t)), apercu);
                if (resultat) resultat = l.AjouterPoint(Moins(q, Fois(u, t)), apercu);
            }
        }
    return resultat;
}

bool PointerVueArete(CListPointControle& l, int type, const CDPoint& a, const CDPoint& b,
                     const CDPoint* S, CDPoint& F) {
    const CDPoint u = Unitaire(Moins(b, a));
    // Dereferences S, so each case must test it before calling. The foot is on the unbounded line
    // and can lie beyond a or b.
    auto pied = [&] { return Plus(a, Fois(u, Scalaire(Moins(*S, a), u))); };
    switch (type) {
        case 0:
            l.AjouterPoint(a);
            l.AjouterPoint(b);
            if (!S) return false;
            F = pied();
            return true;
        case 1:
            l.AjouterSegment(a, b);
            F = Fois(Plus(a, b), 0.5);
            return true;
        case 2: {
            if (!S) return false;
            F = pied();
            CDPoint q1, q2;
            // q1 and q2 complete F into a face, the edge direction u being handed over as the
            // normal of its plane.
            CListPointControle::PointsDuPlan(F, Vecteur(u), q1, q2);
            l.AjouterFace(F, q1, q2);
            return true;
        }
        default: return false;
    }
}
