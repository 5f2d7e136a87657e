#include "construction/RepereTravail.h"

#include <algorithm>
#include <cmath>

#include "app/CListPointControle.h"
#include "foundation/CConstantes.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"
#include "foundation/Vecteur.h"

namespace {

CDPoint Vectoriel(const CDPoint& a, const CDPoint& b) {
    CDPoint c;
    c.ProduitVectoriel(a, b);
    return c;
}

CDPoint Unitaire(const CDPoint& v) {
    const double l = v.Norme();
    return l > 0 ? CDPoint(v.x / l, v.y / l, v.z / l) : v;
}

CDPoint Oppose(const CDPoint& v) { return CDPoint(-v.x, -v.y, -v.z); }

double Scalaire(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// acos in degrees of a cosine that rounding may push just outside [-1, 1].
double AngleDegres(double cosinus) {
    return std::acos(std::clamp(cosinus, -1.0, 1.0)) * CConstantes().radianEnDegre;
}

CMatrice Rotation(const CDPoint& axe, double angle) {
    if (axe.Norme() <= 0 || angle == 0) return CMatrice();
    return CMatrice(
        CTransformation(CTransformation::Rotation, axe.x, axe.y, axe.z, 0, 0, 0, angle));
}

}  // namespace

bool CAxesRepere::PrendreSelection(CListPointControle& l) {
    CDPoint v;
    if (l.nbSegmentsSelectionnes > 0) {
        const int32_t j = l.selectionSegments.front();
        if (j < 0 || j >= l.nbSegments) return false;
        const CSegmentControle& s = l.segments[static_cast<size_t>(j)];
        v = Unitaire(l.points[static_cast<size_t>(s.fin)].position.Difference(
            l.points[static_cast<size_t>(s.debut)].position));
        l.DeselectionnerSegments();
    } else if (l.nbPointsSelectionnes >= 2) {
        const int32_t a = l.selectionPoints[0], b = l.selectionPoints[1];
        if (a < 0 || b < 0 || a >= l.nbPoints || b >= l.nbPoints) return false;
        v = Unitaire(l.points[static_cast<size_t>(b)].position.Difference(
            l.points[static_cast<size_t>(a)].position));
        l.ViderSelectionPoints();
    } else return false;
    if (axeActif >= 1 && axeActif <= 3)
        axes[static_cast<size_t>(axeActif - 1)] =
            inverse[static_cast<size_t>(axeActif - 1)] ? Oppose(v) : v;
    return true;
}

void CAxesRepere::Completer() {
    CDPoint &a1 = axes[0], &a2 = axes[1], &a3 = axes[2];
    if (axeActif != 3 && a1.Norme() > 0 && a2.Norme() > 0) a3 = Unitaire(Vectoriel(a1, a2));
    if (axeActif != 2 && a3.Norme() > 0 && a1.Norme() > 0) a2 = Unitaire(Vectoriel(a3, a1));
    if (axeActif != 1 && a2.Norme() > 0 && a3.Norme() > 0) a1 = Unitaire(Vectoriel(a2, a3));
}

void CAxesRepere::InverserSens(int i) {
    if (i < 1 || i > 3) return;
    const size_t k = static_cast<size_t>(i - 1);
    inverse[k] = !inverse[k];
    CDPoint &a1 = axes[0], &a2 = axes[1], &a3 = axes[2];
    axes[k] = Oppose(axes[k]);
    auto nonNul = [](const CDPoint& v) { return v.Norme() > 0; };
    if (!nonNul(axes[k])) return;
    if (i == 1) {
        if (nonNul(a2)) a3 = Unitaire(Vectoriel(a1, a2));
        else if (nonNul(a3)) a2 = Unitaire(Vectoriel(a3, a1));
    } else if (i == 2) {
        if (nonNul(a1)) a3 = Unitaire(Vectoriel(a1, a2));
        else if (nonNul(a3)) a1 = Unitaire(Vectoriel(a2, a3));
    } else {
        if (nonNul(a1)) a2 = Unitaire(Vectoriel(a3, a1));
        else if (nonNul(a2)) a1 = Unitaire(Vectoriel(a2, a3));
    }
}

void CAxesRepere::Reinitialiser() {
    for (int i = 1; i <= 3; ++i)
        if (inverse[static_cast<size_t>(i - 1)]) InverserSens(i);
    axes = {CDPoint(1, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, 1)};
    axeActif = 0;
}

bool CAxesRepere::Calculer(RotationsRepere& r) const {
    r = RotationsRepere();
    const CDPoint &a1 = axes[0], &a2 = axes[1], &a3 = axes[2];
    // Two rotations give only right-handed frames: a left-handed set is refused as well.
    if (Vectoriel(a1, a2) != a3) return false;
    const CDPoint ex(1, 0, 0), ey(0, 1, 0);
    r.axe1 = (a1 == ex || a1 == Oppose(ex)) ? ey : Unitaire(Vectoriel(ex, a1));
    r.angle1 = AngleDegres(Scalaire(ex, a1));
    if (r.axe1.Norme() <= 0) {
        r.axe1 = CDPoint(1, 0, 0);
        r.angle1 = 0;
    }
    if (a2.Norme() <= 0) return true;
    const CDPoint b2 = Unitaire(Rotation(r.axe1, r.angle1).InverseRigide().Transformer(a2));
    r.axe2 = (b2 == ey || b2 == Oppose(ey)) ? ex : Unitaire(Vectoriel(ey, b2));
    r.angle2 = AngleDegres(Scalaire(ey, b2));
    if (r.axe2.Norme() <= 0) {
        r.axe2 = CDPoint(0, 1, 0);
        r.angle2 = 0;
    }
    return true;
}

CDPoint TournerParRepere(const RotationsRepere& r, const CDPoint& p) {
    const CMatrice m = Rotation(r.axe1, r.angle1) * Rotation(r.axe2, r.angle2);
    double angle = 0;
    CDPoint axe;
    m.GetAxeAngle(angle, axe);
    if (std::fabs(angle) <= 1e-5) return p;
    return m.Transformer(p);
}
