#pragma once
// Bounding-volume hierarchy over the triangle boxes of a mesh, for ray queries that want every
// triangle a ray may cross (foundation/HierarchieSah.h builds it; leaves hold at most four
// triangles). Where Embree is built in, its hierarchy over the
// same boxes (slightly widened, in single precision) finds the candidates, which are then tested
// against the exact boxes, so both ways answer the same triangles.
//
// Each triangle's box, numbers and (when given) corners are stored together in leaf order, so a
// query reads one place per candidate instead of the mesh's lists.

#include <cstdint>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/HierarchieSah.h"

struct RTCIntersectFunctionNArguments;

class CBvhTriangles {
public:
  CBvhTriangles() = default;
  CBvhTriangles(const CBvhTriangles& o);
  CBvhTriangles& operator=(const CBvhTriangles& o);
  ~CBvhTriangles();

  struct Triangle {
    int32_t face = 0;
    int32_t triangle = 0;
    // The triangle's three corners (x, y, z each) as given to Construire, held by the
    // hierarchy; null when none were given.
    const float* coins = nullptr;
  };

  // Built over the triangles with their boxes (same order in the lists); coins, when not null,
  // holds 9 floats per triangle (its corners, in the same order), kept beside each entry.
  void Construire(const std::vector<CDPoint>& mins, const std::vector<CDPoint>& maxs,
                  const std::vector<Triangle>& triangles, const std::vector<float>* coins = nullptr);
  void Vider();
  bool EstVide() const { return noeuds_.empty(); }
  // Whether queries go through Embree's hierarchy.
  bool AvecEmbree() const { return scene_ != nullptr; }
  int GetNombreTriangles() const { return static_cast<int>(entrees_.size()); }

  // The triangles whose box, widened by marge on every side, the half-line from o along d
  // meets, ordered by face and then by triangle. sortie is cleared first and keeps its storage.
  void Collecter(const CDPoint& o, const CDPoint& d, double marge, std::vector<Triangle>& sortie) const;

private:
  static bool CoupeBoite(const CDPoint& mn, const CDPoint& mx, const double org[3], const double inv[3],
                         double marge);
  void ConstruireScene();
  void LibererScene();
  struct ContexteCandidats;
  static void Candidat(const RTCIntersectFunctionNArguments* a);  // Embree's call-back

  struct Boite {
    CDPoint min, max;
  };
  // One triangle of a leaf: its box, its numbers and its corners (zero when none were given).
  struct Entree {
    Boite boite;
    int32_t face, triangle;
    float coins[9];
  };
  Triangle Sortie(const Entree& e) const { return {e.face, e.triangle, avecCoins_ ? e.coins : nullptr}; }
  std::vector<CNoeudHierarchie> noeuds_;
  std::vector<Entree> entrees_;      // grouped by leaf
  bool avecCoins_ = false;
  void* scene_ = nullptr;            // Embree scene over entrees_ (primitive i is entry i); shared by copies
  double margeScene_ = 0.0;          // how far its boxes are widened
};
