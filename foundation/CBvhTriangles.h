#pragma once
// Bounding-volume hierarchy over the triangle boxes of a mesh, for ray queries that want every
// triangle a ray may cross (foundation/HierarchieSah.h builds it; leaves hold at most four
// triangles).
//
// Queries walk a copy of the tree with four children a node (eight where the processor has the
// 256-bit integer instructions), whose boxes are widened and rounded outwards in single
// precision and tested four (or eight) at a time; the triangles so found are then tested against
// their exact boxes, so the answer is that of an exact walk. A caller whose exact test rejects a
// triangle the ray passes beside can skip that last test.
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
                    const std::vector<Triangle>& triangles,
                    const std::vector<float>* coins = nullptr);
    void Vider();
    bool EstVide() const { return noeuds_.empty(); }
    // The children a node of the single-precision tree the next Construire builds: 0 (the
    // default) for eight where the processor has the 256-bit integer instructions and four
    // otherwise, 4 for four.
    void SetLargeur(int largeur) { largeurVoulue_ = largeur; }
    // The children a node of the single-precision tree built (4 or 8); 0 when there is none and
    // queries walk the exact tree.
    int GetLargeur() const { return !noeuds8_.empty() ? 8 : !noeuds4_.empty() ? 4 : 0; }
    int GetNombreTriangles() const { return static_cast<int>(entrees_.size()); }

    // The triangles whose box, widened by marge on every side, the half-line from o along d
    // meets, ordered by face and then by triangle. sortie is cleared first and keeps its storage.
    void Collecter(const CDPoint& o, const CDPoint& d, double marge,
                   std::vector<Triangle>& sortie) const;
    // The same order over a set that holds those triangles and may hold a few whose box the ray
    // passes just outside the widened box (by the single-precision tree's own widening, a
    // hundred-thousandth of the mesh's size, and a 255th of the box of the triangle's node):
    // for a caller whose exact test rejects those anyway.
    void CollecterCandidats(const CDPoint& o, const CDPoint& d, double marge,
                            std::vector<Triangle>& sortie) const;

private:
    static bool CoupeBoite(const CDPoint& mn, const CDPoint& mx, const double org[3],
                           const double inv[3], double marge);
    void Chercher(const CDPoint& o, const CDPoint& d, double marge, bool exact,
                  std::vector<Triangle>& sortie) const;

    struct Boite {
        CDPoint min, max;
    };
    // One triangle: its numbers and its corners (zero when none were given).
    struct Entree {
        int32_t face, triangle;
        float coins[9];
    };
    Triangle Sortie(const Entree& e) const {
        return {e.face, e.triangle, avecCoins_ ? e.coins : nullptr};
    }

    // The same tree with N children a node (four in one cache line, eight in two): the children's
    // boxes, widened by large_ and rounded outwards in single precision, held as 8-bit steps from
    // a corner of their union (each step count chosen so that the box it gives, computed as the
    // query computes it, holds the widened box). A child is a node, or one entry (a leaf of several
    // entries becomes a node whose children are its entries).
    template <int N>
    struct alignas(64) NoeudQ {
        uint8_t pas8[6][N];  // per row (min x, y, z, then max x, y, z), the children's steps
        float origine[3];    // the corner of the union
        float pas[3];        // one step per axis
        int32_t
            enfant[N];  // node: its index among the nodes; entry e: -1 - e; no child: kSansEnfant
    };
    using Noeud4 = NoeudQ<4>;
    using Noeud8 = NoeudQ<8>;
    static_assert(sizeof(Noeud4) == 64, "a node of four fills one cache line");
    static_assert(sizeof(Noeud8) == 128, "a node of eight fills two");
    static constexpr int32_t kSansEnfant = INT32_MIN;
    // A child as the nodes are being made: its box, and what enfant holds for it.
    struct Voie {
        CDPoint min, max;
        int32_t enfant = kSansEnfant;
    };
    // A node's children the ray meets: nodes, and entries.
    struct Voies {
        unsigned interieurs, feuilles;
    };
    // The ray as the single-precision trees read it: its origin moved up to just before the mesh's
    // box, and its inverse direction.
    struct RayonSimple {
        float o[3], iv[3];
    };
    template <int N>
    void Quantifier(NoeudQ<N>& q, const Voie (&voies)[N]) const;
    void ConstruireSimple();
    template <int N>
    int32_t Reduire(int32_t binaire, std::vector<NoeudQ<N>>& noeuds) const;
    template <int N>
    int32_t ReduireEntrees(int32_t premier, int32_t nombre, std::vector<NoeudQ<N>>& noeuds) const;
    RayonSimple Simplifier(const double org[3], const double dir[3], const double inv[3]) const;
    // The node tests of the two widths, and whether the processor runs the eight-wide one.
    struct Coupe4;
    struct Coupe8;
    static bool HuitVoies();
    template <int N, class Coupe>
    void Parcourir(const NoeudQ<N>* noeuds, const Coupe& coupe,
                   std::vector<Triangle>& sortie) const;
    void Collecter4(const RayonSimple& r, std::vector<Triangle>& sortie) const;
    void Collecter8(const RayonSimple& r, std::vector<Triangle>& sortie) const;

    std::vector<CNoeudHierarchie> noeuds_;
    std::vector<int32_t> feuilles_;  // the entries of noeuds_'s leaves, leaf after leaf
    std::vector<Entree> entrees_;    // ordered by face, then by triangle
    std::vector<Boite> boites_;      // the entries' boxes, same order
    bool avecCoins_ = false;
    std::vector<Noeud4> noeuds4_;  // the single-precision tree: one of the two, or none
    std::vector<Noeud8> noeuds8_;
    double large_ = 0.0;  // how far their boxes are widened
    int largeurVoulue_ = 0;
};
