#pragma once
// Test helpers of the ray queries: primitives and small models built in code, rays, chord
// lengths of hit lists, and the same chords measured on the kernel's solids.

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <BRepClass3d_SolidClassifier.hxx>
#include <IntCurvesFace_ShapeIntersector.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Lin.hxx>

#include "foundation/CMatrice.h"
#include "foundation/FormesPrimitives.h"
#include "model/CComposant.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/CListeIntersections.h"

namespace essai {

inline std::unique_ptr<CComposant> Feuille(int kind, double d1, double d2 = 0, double d3 = 0, double d4 = 0,
                                            double t = 0) {
  auto c = std::make_unique<CComposant>(kind, 0, "f");
  c->dim1 = d1;
  c->dim2 = d2;
  c->dim3 = d3;
  c->dim4 = d4;
  c->epaisseur = t;
  c->densite = 2.7;
  c->materiau = 1;
  return c;
}

inline std::unique_ptr<CComposant> Prisme(int kind, double l, const CDPoint& a, const CDPoint& b, const CDPoint& c,
                                           double t) {
  auto p = Feuille(kind, l, 0, 0, 0, t);
  p->coinsPrisme = {a, b, c};
  p->CalculerTriangleInterieur(t);
  return p;
}

// The far point of the ray from o along u (normalised here).
inline CDPoint Loin(const CDPoint& o, CDPoint u) {
  const double l = u.Norme();
  return CDPoint(o.x + 1e30 * u.x / l, o.y + 1e30 * u.y / l, o.z + 1e30 * u.z / l);
}

inline CDPoint Unite(const CDPoint& u) {
  const double l = u.Norme();
  return CDPoint(u.x / l, u.y / l, u.z / l);
}

// Length inside a solid from an alternating hit list (starting with an entry).
inline double Corde(const CListeIntersections& l) {
  double s = 0;
  for (int i = 0; i + 1 < l.GetNombre(); i += 2) s += l.GetIntersection(i + 1)->distance - l.GetIntersection(i)->distance;
  return s;
}

// Length inside a kernel solid of the segment from o along the unit u over [0, longueur]: the
// crossings of its faces cut the segment into pieces, each classified by its middle.
inline double CordeNoyau(const TopoDS_Shape& forme, const CDPoint& o, const CDPoint& u, double longueur = 1e4) {
  IntCurvesFace_ShapeIntersector inter;
  inter.Load(forme, 1e-9);
  const gp_Lin ligne(gp_Pnt(o.x, o.y, o.z), gp_Dir(u.x, u.y, u.z));
  inter.Perform(ligne, 0.0, longueur);
  std::vector<double> w{0.0, longueur};
  for (int i = 1; i <= inter.NbPnt(); ++i) w.push_back(inter.WParameter(i));
  std::sort(w.begin(), w.end());
  BRepClass3d_SolidClassifier classe(forme);
  double s = 0;
  for (size_t i = 0; i + 1 < w.size(); ++i) {
    if (w[i + 1] - w[i] < 1e-9) continue;
    const double m = (w[i] + w[i + 1]) / 2;
    classe.Perform(gp_Pnt(o.x + m * u.x, o.y + m * u.y, o.z + m * u.z), 1e-7);
    if (classe.State() == TopAbs_IN) s += w[i + 1] - w[i];
  }
  return s;
}

inline bool DansNoyau(const TopoDS_Shape& forme, const CDPoint& p) {
  BRepClass3d_SolidClassifier classe(forme, gp_Pnt(p.x, p.y, p.z), 1e-7);
  return classe.State() == TopAbs_IN;
}

// A random rigid placement: rotation about a random axis, then a translation.
inline CTransformation RotationAleatoire(std::mt19937& g) {
  std::uniform_real_distribution<double> u(-1, 1), a(0, 360);
  return CTransformation(CTransformation::Rotation, u(g), u(g), u(g) + 1.5, 0, 0, 0, a(g));
}
inline CTransformation TranslationAleatoire(std::mt19937& g, double s) {
  std::uniform_real_distribution<double> u(-s, s);
  return CTransformation(CTransformation::Translation, u(g), u(g), u(g), 0, 0, 0, 0);
}

// structure > region > elements, with world matrices and boxes computed.
struct Modele {
  std::unique_ptr<CComposant> racine = std::make_unique<CComposant>(CComposant::Structure, 0, "S");
  CComposant* region = nullptr;

  Modele() {
    auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    region = racine->InsererEnfant(0, r);
  }
  // An element holding the body and the voids (density 0), placed by the transformations.
  CComposant* Element(std::unique_ptr<CComposant> corps, std::vector<std::unique_ptr<CComposant>> vides = {},
                      const std::vector<CTransformation>& placement = {}) {
    auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
    for (const auto& t : placement) e->InsererTransformation(e->NbTransformations(), t);
    CComposant* el = region->InsererEnfant(region->NbEnfants(), e);
    el->InsererEnfant(0, corps);
    for (auto& v : vides) {
      v->densite = 0;
      v->materiau = 0;
      el->InsererEnfant(el->NbEnfants(), v);
    }
    el->indexEnfantPrincipal = 0;
    return el;
  }
  void Finir() {
    racine->MettreAJourMatrices();
    CBoitesEnglobantes b;
    b.CalculerBoite(CMatrice(), racine.get());
  }
};

}  // namespace essai
