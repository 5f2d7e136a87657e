// Octree: splitting rule, boxes, memory estimate, archive form, and queries checked against a
// brute-force scan of every item.

#include <algorithm>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "foundation/COctree.h"
#include "platform/Archive.h"

namespace {

// Parallel arrays: position i of the three vectors describes one item. As indices holds 0, 1, 2
// and so on, an index found in the tree can be used directly to look up mins and maxs.
struct Items {
    std::vector<int32_t> indices;
    std::vector<CDPoint> mins, maxs;
    void Ajouter(const CDPoint& a, const CDPoint& b) {
        indices.push_back(int32_t(indices.size()));
        mins.push_back(a);
        maxs.push_back(b);
    }
};

// Every item reached from the node, and checks that each node's box encloses its items.
void Parcourir(const COctree& n, const Items& it, std::vector<int32_t>& vus) {
    // Indices are appended as they are met and repeats are kept, so the caller can detect an item
    // stored twice.
    for (int32_t e : n.elements) {
        vus.push_back(e);
        EXPECT_LE(n.coinMin.x, it.mins[e].x);
        EXPECT_LE(n.coinMin.y, it.mins[e].y);
        EXPECT_LE(n.coinMin.z, it.mins[e].z);
        EXPECT_GE(n.coinMax.x, it.maxs[e].x);
        EXPECT_GE(n.coinMax.y, it.maxs[e].y);
        EXPECT_GE(n.coinMax.z, it.maxs[e].z);
    }
    if (!n.enfants) return;
    // Items live in leaves only: a node with a child array must have an empty list of its own.
    EXPECT_TRUE(n.elements.empty());
    for (const auto& e : *n.enfants) {
        if (!e) continue;
        EXPECT_LE(n.coinMin.x, e->coinMin.x);
        EXPECT_GE(n.coinMax.z, e->coinMax.z);
        Parcourir(*e, it, vus);
    }
}

// Recursive comparison without tolerance: corners, item order and occupied slots must agree
// exactly.
bool MemeArbre(const COctree& a, const COctree& b) {
    if (a.coinMin != b.coinMin || a.coinMax != b.coinMax || a.elements != b.elements) return false;
    if (bool(a.enfants) != bool(b.enfants)) return false;
    if (!a.enfants) return true;
    for (int i = 0; i < 8; ++i) {
        const auto& x = (*a.enfants)[i];
        const auto& y = (*b.enfants)[i];
        // Past this test both slots are filled or both are null, so checking x is enough before
        // dereferencing y.
        if (bool(x) != bool(y)) return false;
        if (x && !MemeArbre(*x, *y)) return false;
    }
    return true;
}

// The seed makes runs repeatable. Sizes are drawn from 0 up to 8, so no maximum falls below its
// minimum.
Items ItemsAleatoires(int n, unsigned graine) {
    std::mt19937 gen(graine);
    std::uniform_real_distribution<double> pos(-100, 100), taille(0, 8);
    Items it;
    for (int i = 0; i < n; ++i) {
        const CDPoint a(pos(gen), pos(gen), pos(gen));
        it.Ajouter(a, CDPoint(a.x + taille(gen), a.y + taille(gen), a.z + taille(gen)));
    }
    return it;
}

}  // namespace

TEST(Octree, SmallOrDeepItemSetsStayLeaves) {
    COctree vide;
    // Corners are set beforehand to show that building from no items succeeds and leaves them as
    // they were.
    vide.coinMin = CDPoint(1, 2, 3);
    EXPECT_TRUE(vide.Construire({}, {}, {}, 0, 5, 2));
    EXPECT_FALSE(vide.enfants);
    EXPECT_EQ(vide.coinMin, CDPoint(1, 2, 3));

    Items deux;
    deux.Ajouter({0, 0, 0}, {1, 1, 1});
    deux.Ajouter({5, 5, 5}, {6, 7, 8});
    COctree a;
    // Two items do not exceed the limit of 2 given last, so the node is not split although depth 5
    // is allowed.
    a.Construire(deux.indices, deux.mins, deux.maxs, 0, 5, 2);
    EXPECT_FALSE(a.enfants);
    EXPECT_EQ(a.elements, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(a.coinMax, CDPoint(6, 7, 8));

    Items trois = deux;
    trois.Ajouter({-3, 0, 0}, {-2, 1, 1});
    COctree b;
    // Three items exceed the limit of 2, but the starting level 4 has already reached the maximum
    // depth 4.
    b.Construire(trois.indices, trois.mins, trois.maxs, 4, 4, 2);
    EXPECT_FALSE(b.enfants);
    EXPECT_EQ(b.elements.size(), 3u);
}

TEST(Octree, ItemsGoToTheSlotOfTheirCentreAgainstTheMean) {
    // Centres (0,0,0), (2,2,2) and the mean (1,1,1) itself; one more at (0,1,0) and (2,1,2)
    // keeps the mean at (1,1,1).
    Items it;
    it.Ajouter({0, 0, 0}, {0, 0, 0});
    it.Ajouter({2, 2, 2}, {2, 2, 2});
    it.Ajouter({1, 1, 1}, {1, 1, 1});
    it.Ajouter({0, 1, 0}, {0, 1, 0});
    it.Ajouter({2, 1, 2}, {2, 1, 2});
    COctree o;
    // At depth 1 the children cannot split again, so slot 7 keeps three items despite the limit of
    // 2.
    o.Construire(it.indices, it.mins, it.maxs, 0, 1, 2);
    ASSERT_TRUE(o.enfants);
    const auto& e = *o.enfants;
    ASSERT_TRUE(e[0] && e[1] && e[7]);
    // A centre at or above the mean sets the bit of its axis, and y has weight 1: item 3 reaches
    // the mean in y only and lands in slot 1, while item 2 equals the mean on the three axes and
    // lands in slot 7.
    EXPECT_EQ(e[0]->elements, (std::vector<int32_t>{0}));
    EXPECT_EQ(e[1]->elements, (std::vector<int32_t>{3}));  // below in x and z, at the mean in y
    EXPECT_EQ(e[7]->elements, (std::vector<int32_t>{1, 2, 4}));
    EXPECT_FALSE(e[2] || e[3] || e[4] || e[5] || e[6]);
}

TEST(Octree, CoincidentCentresDescendSlotSevenToTheMaximumDepth) {
    Items it;
    // The boxes widen with i but stay centred on the origin, which is then also the mean.
    // Splitting cannot separate them, so only the depth limit ends the descent.
    for (int i = 0; i < 5; ++i) it.Ajouter({-1.0 - i, -1, -1}, {1.0 + i, 1, 1});
    COctree o;
    o.Construire(it.indices, it.mins, it.maxs, 0, 3, 2);
    const COctree* n = &o;
    for (int niveau = 0; niveau < 3; ++niveau) {
        ASSERT_TRUE(n->enfants);
        for (int k = 0; k < 7; ++k) EXPECT_FALSE((*n->enfants)[k]);
        n = (*n->enfants)[7].get();
        ASSERT_NE(n, nullptr);
    }
    EXPECT_FALSE(n->enfants);
    EXPECT_EQ(n->elements.size(), 5u);

    COctree un;
    un.Construire(it.indices, it.mins, it.maxs, 0, 1, 2);
    // The root and one leaf make two nodes; the five 4-byte indices count once, since the root's
    // own list is empty.
    EXPECT_EQ(un.TailleMemoire(), 2 * int(sizeof(COctree)) + 4 * 5);
    EXPECT_EQ(COctree().TailleMemoire(), int(sizeof(COctree)));
}

TEST(Octree, BoxesEncloseEveryItemAndEveryItemIsKeptOnce) {
    const Items it = ItemsAleatoires(3000, 7);
    COctree o;
    o.Construire(it.indices, it.mins, it.maxs, 0, 8, 2);
    std::vector<int32_t> vus;
    Parcourir(o, it, vus);
    // Traversal follows the tree, not the indices. Once sorted, the list equals 0 to 2999 only if
    // no item is missing or repeated.
    std::sort(vus.begin(), vus.end());
    EXPECT_EQ(vus, it.indices);
}

TEST(Octree, QueriesFindWhatABruteForceScanFinds) {
    const Items it = ItemsAleatoires(5000, 11);
    COctree o;
    o.Construire(it.indices, it.mins, it.maxs, 0, 8, 2);
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> pos(-120, 120);
    for (int q = 0; q < 200; ++q) {
        const CDPoint a(pos(gen), pos(gen), pos(gen));
        // One query in ten runs parallel to z, with no extent in x and y.
        const CDPoint b =
            q % 10 == 0 ? CDPoint(a.x, a.y, a.z + 300) : CDPoint(pos(gen), pos(gen), pos(gen));
        std::set<int32_t> attendus;
        for (size_t i = 0; i < it.indices.size(); ++i)
            if (COctree::SegmentCoupeBoite(a, b, it.mins[i], it.maxs[i]))
                attendus.insert(int32_t(i));
        std::vector<int32_t> trouves;
        // The query may return items the segment does not cut; only a missed item fails, and the
        // size check below bounds the surplus at a quarter of the items.
        o.CollecterSurSegment(a, b, trouves);
        const std::set<int32_t> ensemble(trouves.begin(), trouves.end());
        for (int32_t i : attendus)
            EXPECT_TRUE(ensemble.count(i)) << "segment " << q << " missed item " << i;
        EXPECT_LT(trouves.size(), it.indices.size() / 4);  // the tree prunes

        const CDPoint bmin(std::min(a.x, b.x) / 4, std::min(a.y, b.y) / 4, std::min(a.z, b.z) / 4);
        const CDPoint bmax(std::max(a.x, b.x) / 4, std::max(a.y, b.y) / 4, std::max(a.z, b.z) / 4);
        std::vector<int32_t> dansBoite;
        o.CollecterDansBoite(bmin, bmax, dansBoite);
        const std::set<int32_t> boite(dansBoite.begin(), dansBoite.end());
        for (size_t i = 0; i < it.indices.size(); ++i) {
            const bool chevauche = it.mins[i].x <= bmax.x && it.maxs[i].x >= bmin.x &&
                                   it.mins[i].y <= bmax.y && it.maxs[i].y >= bmin.y &&
                                   it.mins[i].z <= bmax.z && it.maxs[i].z >= bmin.z;
            if (chevauche) EXPECT_TRUE(boite.count(int32_t(i)));
        }
    }
}

TEST(Octree, CopiesAndArchivesKeepTheWholeTree) {
    const Items it = ItemsAleatoires(400, 5);
    auto source = std::make_unique<COctree>();
    source->Construire(it.indices, it.mins, it.maxs, 0, 6, 2);
    const COctree copie(*source);
    EXPECT_TRUE(MemeArbre(copie, *source));

    CArchive ecriture;
    source->Serialize(ecriture);
    // The source is destroyed before the comparison, so the copy must own its nodes.
    source.reset();
    CArchive lecture(ecriture.Octets());
    COctree relu;
    // A leftover item shows that reading replaces the node's content instead of adding to it.
    relu.elements = {42};
    relu.Serialize(lecture);
    EXPECT_TRUE(MemeArbre(relu, copie));
    EXPECT_EQ(lecture.Restant(), 0u);

    // An empty node is a leaf with no item: 48 bytes of corners, flag 1, count 0.
    CArchive vide;
    COctree().Serialize(vide);
    ASSERT_EQ(vide.Octets().size(), 53u);
    EXPECT_EQ(vide.Octets()[48], 1);
}

TEST(Octree, DamagedArchivesAreRefusedBeforeAnythingIsAllocated) {
    CArchive grand;
    for (int i = 0; i < 6; ++i) grand << 0.0;
    // A leaf announcing 2147483647 items, with no item data behind it: the count has to be checked
    // before memory is reserved for it.
    grand << uint8_t(1) << int32_t(0x7FFFFFFF);
    CArchive l1(grand.Octets());
    COctree o;
    EXPECT_THROW(o.Serialize(l1), ArchiveInvalide);

    CArchive negatif;
    for (int i = 0; i < 6; ++i) negatif << 0.0;
    negatif << uint8_t(1) << int32_t(-4);
    CArchive l2(negatif.Octets());
    EXPECT_THROW(o.Serialize(l2), ArchiveInvalide);

    // Inner nodes nested far deeper than any build makes.
    CArchive profond;
    for (int n = 0; n < 200; ++n) {
        for (int i = 0; i < 6; ++i) profond << 0.0;
        profond << uint8_t(0) << uint8_t(1);
    }
    CArchive l3(profond.Octets());
    EXPECT_THROW(o.Serialize(l3), ArchiveInvalide);

    CArchive court;
    // Two doubles are 16 of the 48 bytes of corners, so the data ends inside the first field.
    court << 1.0 << 2.0;
    CArchive l4(court.Octets());
    EXPECT_THROW(o.Serialize(l4), ArchiveFinFichier);
}
