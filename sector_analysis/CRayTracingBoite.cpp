/*
 * Cuts a ray with a box by moving the ray into a frame where the box is the cube |x|, |y|, |z| <=
 * 1. The other methods reduce their shape to half-sizes, a shift along z and a placement, then
 * call IntersecterDemiTailles, which narrows one interval by the six faces and writes the hits.
 * The matrix versLocal_ links the steps: Prendre fills it, then Localiser and Ecrire read it.
 */
#include "sector_analysis/CRayTracingBoite.h"

#include <cmath>

#include "model/CComposant.h"
#include "sector_analysis/OutilsRayon.h"

using namespace rayon;

void CRayTracingBoite::IntersecterDemiTailles(const CMatrice& placement, double hx, double hy, double hz, double dz,
                                              const CDPoint& origine, const CDPoint& loin, int& nombre,
                                              CIntersection& h1, CIntersection& h2) {
  nombre = 0;
  // Written as a negated test so that NaN sizes are refused too. A cavity with walls as thick as
  // the half-box ends here: dim1 = 10 and t = 5 give hx = 0 and no hit.
  if (!(hx > 0 && hy > 0 && hz > 0)) return;
  if (!repere.Prendre(placement, [&] { return Affine(hx, 0, 0, 0, hy, 0, 0, 0, hz, 0, 0, dz); }, versLocal_)) return;
  const RayonLocal r = Localiser(versLocal_, origine, loin, repere.direction);
  if (!r.valide) return;
  Intervalle iv;
  iv.Plan(r, CDPoint(0, 0, -1), 1, 12);
  iv.Plan(r, CDPoint(0, 0, 1), 1, 12);
  iv.Plan(r, CDPoint(0, -1, 0), 1, 11);
  iv.Plan(r, CDPoint(0, 1, 0), 1, 11);
  iv.Plan(r, CDPoint(-1, 0, 0), 1, 10);
  iv.Plan(r, CDPoint(1, 0, 0), 1, 10);
  ImpactLocal a, b;
  nombre = Ecrire(versLocal_, r, origine, iv.Hits(a, b), a, b, h1, h2);
}

void CRayTracingBoite::Intersecter(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                                   const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2) {
  IntersecterDemiTailles(placement, c.dim1 / 2, c.dim2 / 2, c.dim3 / 2, 0, origine, loin, nombre, h1, h2);
}

void CRayTracingBoite::IntersecterCavite(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                                         const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2) {
  const double t = c.epaisseur;
  IntersecterDemiTailles(placement, c.dim1 / 2 - t, c.dim2 / 2 - t, c.dim3 / 2 - t, 0, origine, loin, nombre, h1,
                         h2);
}

void CRayTracingBoite::IntersecterPlan(const FormePrimitive& c, const CMatrice& placement, const CDPoint& origine,
                                       const CDPoint& loin, int& nombre, CIntersection& h1, CIntersection& h2) {
  const double t = c.epaisseur;
  // Half-thickness t / 2 and shift t / 2 make the plate span z = 0 to t: t = 2 spans 0 to 2.
  IntersecterDemiTailles(placement, c.dim1 / 2, c.dim2 / 2, t / 2, t / 2, origine, loin, nombre, h1, h2);
}

VOSTREL_ENTREE_COMPOSANT(CRayTracingBoite, Intersecter)
VOSTREL_ENTREE_COMPOSANT(CRayTracingBoite, IntersecterCavite)
VOSTREL_ENTREE_COMPOSANT(CRayTracingBoite, IntersecterPlan)

void CRayTracingBoite::IntersecterBoiteAlignee(const CDPoint& a, const CDPoint& b, const CDPoint& origine,
                                               const CDPoint& loin, int& nombre, CIntersection& h1,
                                               CIntersection& h2) {
  nombre = 0;
  // The corners may come in either order: a.x = 4 and b.x = 0 give centre 2 and half-size 2.
  const CMatrice p = Translation((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
  IntersecterDemiTailles(p, std::fabs(b.x - a.x) / 2, std::fabs(b.y - a.y) / 2, std::fabs(b.z - a.z) / 2, 0, origine,
                         loin, nombre, h1, h2);
}
