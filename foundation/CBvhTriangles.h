#pragma once
// Bounding-volume hierarchy over the triangle boxes of a mesh, for ray queries that want every
// triangle a ray may cross (foundation/HierarchieSah.h builds it; leaves hold at most four
// triangles).
//
// Queries walk a copy of the tree with four children a node, whose boxes are widened and
// rounded outwards in single precision and tested four at a time; the triangles so found are
// then tested against their exact boxes, so the answer is that of an exact walk. A caller
// whose exact test rejects a triangle the ray passes beside can skip that last test.
//
// Each triangle's numbers and (when given) corners are stored together, in the order of the
// answers (face, then triangle), so a query reads one small record per candidate and orders its
// candidates by their record's index.

#include <climits>
#include <cstdint>
#include <vector>

#include "foundation/CDPoint.h"
#include "foundation/HierarchieSah.h"

class CBvhTriangles {
public:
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
  int GetNombreTriangles() const { return static_cast<int>(entrees_.size()); }

  // The triangles whose box, widened by marge on every side, the half-line from o along d
  // meets, ordered by face and then by triangle. sortie is cleared first and keeps its storage.
  void Collecter(const CDPoint& o, const CDPoint& d, double marge, std::vector<Triangle>& sortie) const;
  // The same order over a set that holds those triangles and may hold a few whose box the ray
  // passes just outside the widened box (by the single-precision tree's own widening, a
  // hundred-thousandth of the mesh's size, and a 255th of the box of the triangle's node):
  // for a caller whose exact test rejects those anyway.
  void CollecterCandidats(const CDPoint& o, const CDPoint& d, double marge, std::vector<Triangle>& sortie) const;

private:
  static bool CoupeBoite(const CDPoint& mn, const CDPoint& mx, const double org[3], const double inv[3],
                         double marge);
  void Chercher(const CDPoint& o, const CDPoint& d, double marge, bool exact, std::vector<Triangle>& sortie) const;

  struct Boite {
    CDPoint min, max;
  };
  // One triangle: its numbers and its corners (zero when none were given).
  struct Entree {
    int32_t face, triangle;
    float coins[9];
  };
  Triangle Sortie(const Entree& e) const { return {e.face, e.triangle, avecCoins_ ? e.coins : nullptr}; }

  // The same tree with four children a node in one cache line: the children's boxes, widened
  // by large_ and rounded outwards in single precision, held as 8-bit steps from a corner of
  // their union (each step count chosen so that the box it gives, computed as the query
  // computes it, holds the widened box). A child is a node, or one entry (a leaf of several
  // entries becomes a node whose children are its entries).
  struct alignas(64) Noeud4 {
    uint8_t pas8[6][4];    // per row (min x, y, z, then max x, y, z), the four children's steps
    float origine[3];      // the corner of the union
    float pas[3];          // one step per axis
    int32_t enfant[4];     // node: its index in noeuds4_; entry e: -1 - e; no child: kSansEnfant
  };
  static_assert(sizeof(Noeud4) == 64, "a node fills one cache line");
  static constexpr int32_t kSansEnfant = INT32_MIN;
  // A child as the nodes are being made: its box, and what enfant holds for it.
  struct Voie {
    CDPoint min, max;
    int32_t enfant = kSansEnfant;
  };
  void Quantifier(int32_t index, const Voie (&voies)[4]);
  void Construire4();
  int32_t Reduire(int32_t binaire);
  int32_t ReduireEntrees(int32_t premier, int32_t nombre);
  void Collecter4(const double org[3], const double dir[3], const double inv[3], std::vector<Triangle>& sortie) const;

  std::vector<CNoeudHierarchie> noeuds_;
  std::vector<int32_t> feuilles_;    // the entries of noeuds_'s leaves, leaf after leaf
  std::vector<Entree> entrees_;      // ordered by face, then by triangle
  std::vector<Boite> boites_;        // the entries' boxes, same order
  bool avecCoins_ = false;
  std::vector<Noeud4> noeuds4_;
  double large_ = 0.0;               // how far noeuds4_'s boxes are widened
};
