// The triangle hierarchy answers exactly the boxes a brute-force slab test over every box finds
// (random boxes, rays from inside and outside, axis-parallel rays, margins), ordered by face and
// triangle; boxes that are not finite never enter it.

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "foundation/CBvhTriangles.h"

namespace {

bool Coupe(const CDPoint& mn, const CDPoint& mx, const CDPoint& o, const CDPoint& d, double marge) {
    const double lo[3] = {mn.x - marge, mn.y - marge, mn.z - marge},
                 hi[3] = {mx.x + marge, mx.y + marge, mx.z + marge};
    const double org[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
    double t0 = 0, t1 = 1e300;
    for (int a = 0; a < 3; ++a) {
        if (dir[a] == 0) {
            if (org[a] < lo[a] || org[a] > hi[a]) return false;
            continue;
        }
        double ta = (lo[a] - org[a]) / dir[a], tb = (hi[a] - org[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    return t0 <= t1;
}

bool Avant(const CBvhTriangles::Triangle& a, const CBvhTriangles::Triangle& b) {
    return a.face != b.face ? a.face < b.face : a.triangle < b.triangle;
}

// n boxes of centre centre(i) and half sizes demi(i), triangle i of face face(i).
struct BoitesTriangles {
    std::vector<CDPoint> mins, maxs;
    std::vector<CBvhTriangles::Triangle> triangles;
    template <class Centre, class Demi, class Face>
    BoitesTriangles(int n, Centre centre, Demi demi, Face face) {
        for (int i = 0; i < n; ++i) {
            const CDPoint c = centre(i), h = demi(i);
            mins.emplace_back(c.x - h.x, c.y - h.y, c.z - h.z);
            maxs.emplace_back(c.x + h.x, c.y + h.y, c.z + h.z);
            triangles.push_back({face(i), i});
        }
    }
};

}  // namespace

TEST(BvhTriangles, AnswersWhatEveryBoxTestFinds) {
    std::mt19937 g(4);
    std::uniform_real_distribution<double> u(-1, 1), taille(0.01, 3);
    BoitesTriangles b(
        3000, [&](int) { return CDPoint(40 * u(g), 40 * u(g), 10 * u(g)); },
        [&](int i) {
            return CDPoint(taille(g), taille(g), i % 50 == 0 ? 0.0 : taille(g));
        },                                    // some flat boxes
        [](int i) { return (i * 7) % 13; });  // faces out of order in the input
    std::vector<CDPoint>&mins = b.mins, &maxs = b.maxs;
    const std::vector<CBvhTriangles::Triangle>& triangles = b.triangles;
    const double nan = std::nan("");
    mins[5] = CDPoint(nan, 0, 0);
    maxs[9] = CDPoint(1e300 * 1e10, 1, 1);
    // Corners that tell their triangle: corner c of triangle i holds i + c / 10.
    std::vector<float> coins;
    for (size_t i = 0; i < mins.size(); ++i)
        for (int c = 0; c < 9; ++c) coins.push_back(float(i) + float(c) / 10);
    CBvhTriangles bvh, sansCoins;
    bvh.Construire(mins, maxs, triangles, &coins);
    sansCoins.Construire(mins, maxs, triangles);
    EXPECT_EQ(bvh.GetNombreTriangles(), 2998);
    std::vector<CBvhTriangles::Triangle> sortie, attendu;
    int nonVides = 0;
    for (int r = 0; r < 500; ++r) {
        const CDPoint o(50 * u(g), 50 * u(g), 15 * u(g));
        CDPoint d(u(g), u(g), u(g));
        if (r % 5 == 0) d = CDPoint(0, r % 2 ? 1.0 : -1.0, 0);
        const double marge = r % 3 == 0 ? 0.0 : 1e-6;
        bvh.Collecter(o, d, marge, sortie);
        attendu.clear();
        for (size_t i = 0; i < mins.size(); ++i)
            if (i != 5 && i != 9 && Coupe(mins[i], maxs[i], o, d, marge))
                attendu.push_back(triangles[i]);
        std::sort(attendu.begin(), attendu.end(), Avant);
        ASSERT_EQ(sortie.size(), attendu.size()) << r;
        for (size_t k = 0; k < sortie.size(); ++k) {
            ASSERT_TRUE(sortie[k].face == attendu[k].face &&
                        sortie[k].triangle == attendu[k].triangle)
                << r;
            // Each answer carries its own triangle's corners.
            ASSERT_NE(sortie[k].coins, nullptr);
            for (int c = 0; c < 9; ++c)
                ASSERT_EQ(sortie[k].coins[c], coins[9 * size_t(sortie[k].triangle) + size_t(c)])
                    << r << " " << c;
        }
        std::vector<CBvhTriangles::Triangle> nus;
        sansCoins.Collecter(o, d, marge, nus);
        ASSERT_EQ(nus.size(), sortie.size()) << r;
        for (const CBvhTriangles::Triangle& t : nus) ASSERT_EQ(t.coins, nullptr);
        nonVides += !sortie.empty();
    }
    EXPECT_GT(nonVides, 100);
}

TEST(BvhTriangles, EmptyAndDegenerateInputsAnswerNothing) {
    CBvhTriangles bvh;
    std::vector<CBvhTriangles::Triangle> sortie{{1, 1}};
    bvh.Collecter(CDPoint(), CDPoint(1, 0, 0), 0, sortie);
    EXPECT_TRUE(sortie.empty());
    // All boxes at one point: the split falls back to halves and still finds every box.
    std::vector<CDPoint> mins(40, CDPoint(1, 1, 1)), maxs(40, CDPoint(1, 1, 1));
    std::vector<CBvhTriangles::Triangle> t;
    for (int i = 0; i < 40; ++i) t.push_back({0, 39 - i});
    bvh.Construire(mins, maxs, t);
    bvh.Collecter(CDPoint(0, 0, 0), CDPoint(1, 1, 1), 1e-9, sortie);
    ASSERT_EQ(sortie.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(sortie[static_cast<size_t>(i)].triangle, i);
    bvh.Collecter(CDPoint(0, 0, 0), CDPoint(-1, -1, -1), 1e-9, sortie);
    EXPECT_TRUE(sortie.empty());
}

// A mesh with coordinates beyond single precision (a damaged file) is still answered exactly.
TEST(BvhTriangles, CoordinatesBeyondSinglePrecisionAreAnsweredExactly) {
    std::vector<CDPoint> mins = {CDPoint(0, 0, 0), CDPoint(5, 0, 0), CDPoint(1e35, 0, 0)};
    std::vector<CDPoint> maxs = {CDPoint(1, 1, 1), CDPoint(6, 1, 1), CDPoint(1e35 + 1e20, 1, 1)};
    const std::vector<CBvhTriangles::Triangle> triangles = {{0, 0}, {0, 1}, {1, 0}};
    CBvhTriangles bvh;
    bvh.Construire(mins, maxs, triangles);
    std::vector<CBvhTriangles::Triangle> sortie;
    for (int candidats = 0; candidats < 2; ++candidats) {
        if (candidats)
            bvh.CollecterCandidats(CDPoint(-1, 0.5, 0.5), CDPoint(1, 0, 0), 1e-6, sortie);
        else bvh.Collecter(CDPoint(-1, 0.5, 0.5), CDPoint(1, 0, 0), 1e-6, sortie);
        ASSERT_EQ(sortie.size(), 3u) << candidats;
        EXPECT_TRUE(sortie[0].face == 0 && sortie[0].triangle == 0 && sortie[1].triangle == 1 &&
                    sortie[2].face == 1);
        if (candidats) bvh.CollecterCandidats(CDPoint(-1, 0.5, 2), CDPoint(1, 0, 0), 1e-6, sortie);
        else bvh.Collecter(CDPoint(-1, 0.5, 2), CDPoint(1, 0, 0), 1e-6, sortie);
        EXPECT_TRUE(sortie.empty()) << candidats;
    }
}

// The candidates hold every exact answer, in the same order, and nothing whose box the ray
// passes farther than the tree's single-precision widening; rays from far away, along the axes
// and in the plane of flat boxes included. A margin beyond that widening is answered exactly too.
TEST(BvhTriangles, CandidatesHoldEveryExactAnswer) {
    std::mt19937 g(11);
    std::uniform_real_distribution<double> u(-1, 1), taille(0.001, 2);
    BoitesTriangles b(
        2000, [&](int) { return CDPoint(100 + 30 * u(g), 30 * u(g), 30 * u(g)); },
        [&](int i) { return CDPoint(taille(g), i % 7 == 0 ? 0.0 : taille(g), taille(g)); },
        [](int i) { return i % 5; });
    const std::vector<CDPoint>&mins = b.mins, &maxs = b.maxs;
    const std::vector<CBvhTriangles::Triangle>& triangles = b.triangles;
    CBvhTriangles bvh;
    bvh.Construire(mins, maxs, triangles);
    const double large = 1e-5 * (1 + 130.0);
    // A step of a node's boxes: at most a 255th of the mesh's size.
    const double pas = 62.0 / 255.0;
    size_t nExacts = 0, nCandidats = 0;
    std::vector<CBvhTriangles::Triangle> exacts, candidats, attendu;
    int avecImpacts = 0;
    for (int r = 0; r < 600; ++r) {
        CDPoint o(100 + 40 * u(g), 40 * u(g), 40 * u(g));
        CDPoint d(u(g), u(g), u(g));
        if (r % 4 == 1)
            o = CDPoint(1e6 * u(g), 1e6 * u(g), 1e6 * u(g)), d = CDPoint(100 - o.x, -o.y, -o.z);
        if (r % 6 == 2) d = CDPoint(0, 0, r % 12 == 2 ? 1.0 : -1.0);
        if (r % 10 == 3) {
            // Along a box's face (the whole of a flat box), from outside it.
            const size_t k = size_t(r) % mins.size();
            o = CDPoint(mins[k].x - 5, mins[k].y, (mins[k].z + maxs[k].z) / 2);
            d = CDPoint(1, 0, 0);
        }
        const double marge = r % 3 == 0 ? 0.0 : 1e-6;
        bvh.Collecter(o, d, marge, exacts);
        bvh.CollecterCandidats(o, d, marge, candidats);
        attendu.clear();
        for (size_t i = 0; i < mins.size(); ++i)
            if (Coupe(mins[i], maxs[i], o, d, marge)) attendu.push_back(triangles[i]);
        std::sort(attendu.begin(), attendu.end(), Avant);
        ASSERT_EQ(exacts.size(), attendu.size()) << r;
        for (size_t k = 0; k < exacts.size(); ++k)
            ASSERT_EQ(exacts[k].triangle, attendu[k].triangle) << r;
        ASSERT_TRUE(std::is_sorted(candidats.begin(), candidats.end(), Avant)) << r;
        ASSERT_TRUE(
            std::includes(candidats.begin(), candidats.end(), exacts.begin(), exacts.end(), Avant))
            << r;
        for (const CBvhTriangles::Triangle& t : candidats)
            ASSERT_TRUE(
                Coupe(mins[size_t(t.triangle)], maxs[size_t(t.triangle)], o, d, 3 * large + pas))
                << r;
        nExacts += exacts.size(), nCandidats += candidats.size();
        avecImpacts += !exacts.empty();
    }
    EXPECT_GT(avecImpacts, 200);
    // The steps add few candidates over all the rays.
    EXPECT_LE(nCandidats, nExacts + nExacts / 10);
    // A margin wider than the tree's widening.
    for (int r = 0; r < 50; ++r) {
        const CDPoint o(100 + 40 * u(g), 40 * u(g), 40 * u(g)), d(u(g), u(g), u(g));
        bvh.Collecter(o, d, 0.5, exacts);
        bvh.CollecterCandidats(o, d, 0.5, candidats);
        attendu.clear();
        for (size_t i = 0; i < mins.size(); ++i)
            if (Coupe(mins[i], maxs[i], o, d, 0.5)) attendu.push_back(triangles[i]);
        std::sort(attendu.begin(), attendu.end(), Avant);
        ASSERT_EQ(exacts.size(), attendu.size()) << r;
        ASSERT_EQ(candidats.size(), attendu.size()) << r;
    }
}

// Trees with nodes of four children and of eight (where the processor runs the eight-wide test)
// answer alike: the exact answers are the brute-force ones, and the candidates hold them, in the
// same order, with nothing farther than the widening and a node step. Meshes near the origin, far
// from it, of tiny boxes, of boxes all at one point (leaves the split cannot divide), and one
// with coordinates beyond single precision, which keeps to the exact tree at either width.
TEST(BvhTriangles, NodesOfFourAndOfEightAnswerAlike) {
    struct Cas {
        const char* nom;
        CDPoint centre;
        double etendue;  // half-size of the region holding the boxes
        double taille;   // largest half-size of a box
        int boites;
        bool simple;  // a single-precision tree is built
    };
    const Cas cas[] = {{"near the origin", CDPoint(0, 0, 0), 20, 2, 3000, true},
                       {"far from the origin", CDPoint(2e5, -1e5, 3e4), 50, 3, 2000, true},
                       {"tiny boxes", CDPoint(1, 2, 3), 1, 1e-3, 4000, true},
                       {"boxes at one point", CDPoint(5, 5, 5), 0, 0, 300, true},
                       {"beyond single precision", CDPoint(0, 0, 0), 10, 1, 500, false}};
    const bool huit = __builtin_cpu_supports("avx2") != 0;
    for (const Cas& c : cas)
        for (int largeur : {4, 8}) {
            SCOPED_TRACE(std::string(c.nom) + ", nodes of " + std::to_string(largeur));
            std::mt19937 g(7);
            std::uniform_real_distribution<double> u(-1, 1), t(0, 1);
            BoitesTriangles b(
                c.boites,
                [&](int) {
                    return CDPoint(c.centre.x + c.etendue * u(g), c.centre.y + c.etendue * u(g),
                                   c.centre.z + c.etendue * u(g));
                },
                [&](int i) {
                    return CDPoint(c.taille * t(g), c.taille * t(g),
                                   i % 9 == 0 ? 0.0 : c.taille * t(g));
                },
                [](int i) { return (i * 5) % 7; });
            if (!c.simple)
                b.mins.back() = CDPoint(1e35, 0, 0), b.maxs.back() = CDPoint(1e35 + 1e20, 1, 1);
            CBvhTriangles bvh;
            bvh.SetLargeur(largeur == 4 ? 4 : 0);
            bvh.Construire(b.mins, b.maxs, b.triangles);
            ASSERT_EQ(bvh.GetLargeur(), !c.simple ? 0 : largeur == 8 && huit ? 8 : 4);
            // A node's step is at most a 255th of the mesh's size.
            double mn = 1e300, mx = -1e300;
            for (size_t i = 0; i < b.mins.size(); ++i) {
                if (b.maxs[i].x > 1e30) continue;
                mn = std::min({mn, b.mins[i].x, b.mins[i].y, b.mins[i].z});
                mx = std::max({mx, b.maxs[i].x, b.maxs[i].y, b.maxs[i].z});
            }
            const double etendue =
                std::max({std::fabs(c.centre.x), std::fabs(c.centre.y), std::fabs(c.centre.z)}) +
                c.etendue + c.taille;
            const double borne = 3 * 1e-5 * (1 + etendue) + (mx - mn) / 255.0;
            std::vector<CBvhTriangles::Triangle> exacts, candidats, attendu;
            size_t nExacts = 0;
            for (int r = 0; r < 400; ++r) {
                const double loin = r % 4 == 1 ? 1e3 : 1.5;
                CDPoint o(c.centre.x + loin * (c.etendue + 1) * u(g),
                          c.centre.y + loin * (c.etendue + 1) * u(g),
                          c.centre.z + loin * (c.etendue + 1) * u(g));
                // Towards a random box's centre, or a random direction, or along an axis.
                const size_t k = size_t(r * 37) % b.mins.size();
                CDPoint d((b.mins[k].x + b.maxs[k].x) / 2 - o.x,
                          (b.mins[k].y + b.maxs[k].y) / 2 - o.y,
                          (b.mins[k].z + b.maxs[k].z) / 2 - o.z);
                if (r % 3 == 1) d = CDPoint(u(g), u(g), u(g));
                if (r % 7 == 2) d = CDPoint(0, r % 2 ? 1.0 : -1.0, 0);
                if (!c.simple && r % 2 == 0) d = CDPoint(1e35 - o.x, 0.5 - o.y, 0.5 - o.z);
                // (Boxes reduced to a point are met exactly only by rounding: they get a margin.)
                const double marge = r % 3 == 0 && c.taille > 0 ? 0.0 : 1e-6;
                bvh.Collecter(o, d, marge, exacts);
                bvh.CollecterCandidats(o, d, marge, candidats);
                attendu.clear();
                for (size_t i = 0; i < b.mins.size(); ++i)
                    if (Coupe(b.mins[i], b.maxs[i], o, d, marge)) attendu.push_back(b.triangles[i]);
                std::sort(attendu.begin(), attendu.end(), Avant);
                ASSERT_EQ(exacts.size(), attendu.size()) << r;
                for (size_t j = 0; j < exacts.size(); ++j)
                    ASSERT_TRUE(exacts[j].face == attendu[j].face &&
                                exacts[j].triangle == attendu[j].triangle)
                        << r;
                ASSERT_TRUE(std::is_sorted(candidats.begin(), candidats.end(), Avant)) << r;
                ASSERT_TRUE(std::includes(candidats.begin(), candidats.end(), exacts.begin(),
                                          exacts.end(), Avant))
                    << r;
                if (!c.simple) {
                    ASSERT_EQ(candidats.size(), exacts.size()) << r;
                }
                for (const CBvhTriangles::Triangle& x : candidats)
                    ASSERT_TRUE(
                        Coupe(b.mins[size_t(x.triangle)], b.maxs[size_t(x.triangle)], o, d, borne))
                        << r;
                nExacts += exacts.size();
            }
            EXPECT_GT(nExacts, 100u);
        }
}
