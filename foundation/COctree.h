#pragma once
// Octree of axis-aligned boxes over indexed items (triangles of a face, or faces of a solid).
// A node splits its items among eight children around the mean of their box centres, each item
// going to exactly one child, so sibling boxes may overlap; every node's box encloses the boxes
// of the items below it. Leaves list the item indices.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/CDPoint.h"

class CArchive;

class COctree {
public:
    using Enfants = std::array<std::unique_ptr<COctree>, 8>;

    std::unique_ptr<Enfants> enfants;  // null for a leaf; a slot may be null
    std::vector<int32_t> elements;     // item indices, in leaves only
    CDPoint coinMin;
    CDPoint coinMax;

    COctree() = default;
    COctree(const COctree& autre);
    COctree& operator=(const COctree&) = delete;
    ~COctree() = default;

    // Builds this node's subtree over the items (indices and the two corners of each item's box,
    // in the same order). Splits while depth < maxDepth and there are more than `seuil` items.
    bool Construire(std::vector<int32_t> items, std::vector<CDPoint> mins,
                    std::vector<CDPoint> maxs, int profondeur, int profondeurMax, int seuil);

    // Deletes the subtree and the items; the corners stay.
    void Vider();

    // Estimated bytes: the node, 4 per item, and the children of a node without items.
    int TailleMemoire() const;

    // Stores or loads (by the archive's mode) the subtree. Loading checks every count against the
    // bytes that remain and the nesting depth, throwing ArchiveInvalide on a damaged record
    // (ArchiveFinFichier when it ends early); the node is emptied first.
    void Serialize(CArchive& ar);

    // Appends the items of every leaf whose box the segment [a, b] meets (boxes widened by tol).
    void CollecterSurSegment(const CDPoint& a, const CDPoint& b, std::vector<int32_t>& sortie,
                             double tol = 1e-6) const;
    // Appends the items of every leaf whose box overlaps [min, max] (boxes widened by tol).
    void CollecterDansBoite(const CDPoint& min, const CDPoint& max, std::vector<int32_t>& sortie,
                            double tol = 1e-6) const;

    // Whether every item of the subtree is an index below n (checked on items read from a file).
    bool ItemsInferieursA(size_t n) const;

    // Whether the segment [a, b] meets the box [min, max] (slab test).
    static bool SegmentCoupeBoite(const CDPoint& a, const CDPoint& b, const CDPoint& min,
                                  const CDPoint& max);

    static constexpr int kProfondeurLectureMax = 64;

private:
    void Charger(CArchive& ar, int niveau);
    void Enregistrer(CArchive& ar) const;
};
