/*
 * Computes a triangle's normal by dividing the edges' cross product by their two lengths.
 */
#include "foundation/CDPoint.h"

void CDPoint::NormaleTriangle(const CDPoint& a, const CDPoint& b, const CDPoint& c) {
    const CDPoint ab = b.Difference(a);
    const CDPoint ac = c.Difference(a);
    ProduitVectoriel(ab, ac);
    const double d = ab.Norme() * ac.Norme();
    x /= d;
    y /= d;
    z /= d;
}
