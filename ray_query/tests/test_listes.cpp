// Hit records, ordered hit lists and the growable vector of doubles.

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/CDVecteur.h"
#include "ray_query/CListeIntersections.h"

namespace {

// Checks the ordered hit list and the growable vector of doubles through their public calls. Tests
// build hits with Impact, fill a list, act on it, then read the state back through counts,
// capacities, Distances or the fields of single hits. Sorting is held to an exact order, ties
// included, by running TriReference on the same distances and comparing position by position.
CIntersection Impact(double d, double x = 0) {
    CIntersection h;
    h.distance = d;
    // Zero stands for "same as d", so hits with different distances get different points unless x
    // is passed. Impact(7, 2.0000001) separates the two: distance 7, point near x = 2.
    h.point = CDPoint(x == 0 ? d : x, 0, 0);
    return h;
}

std::vector<double> Distances(const CListeIntersections& l) {
    std::vector<double> d;
    for (int i = 0; i < l.GetNombre(); ++i) d.push_back(l.GetIntersection(i)->distance);
    return d;
}

}  // namespace

TEST(Listes, NewHitsAreUnsetAndCompareByTheirPointsWithinOneMicrometre) {
    const CIntersection h;
    EXPECT_EQ(h.cote, 0);
    EXPECT_EQ(h.surface, -1);
    EXPECT_EQ(h.distance, -1.0);
    EXPECT_EQ(h.composant, nullptr);
    EXPECT_EQ(h.materiau, nullptr);
    CIntersection a, b;
    a.point = CDPoint(1, 2, 3);
    b.point = CDPoint(1 + 5e-7, 2, 3);
    EXPECT_TRUE(a == b);
    b.point.x = 1 + 1.5e-6;
    EXPECT_TRUE(a != b);
}

TEST(Listes, StorageGrowsByPowersOfTwoAndKeepsItsCapacity) {
    CListeIntersections l;
    EXPECT_EQ(l.GetCapacite(), 8u);
    // Growth comes as the count reaches the capacity, not when it would pass it: seven hits leave
    // 8, the eighth gives 16.
    for (int i = 0; i < 7; ++i) l.Ajouter(Impact(i));
    EXPECT_EQ(l.GetCapacite(), 8u);
    l.Ajouter(Impact(7));
    EXPECT_EQ(l.GetCapacite(), 16u);
    EXPECT_EQ(l.GetNombre(), 8);
    l.Vider();
    EXPECT_EQ(l.GetNombre(), 0);
    EXPECT_EQ(l.GetCapacite(), 16u);
    l.Reserver(3);
    EXPECT_EQ(l.GetCapacite(), 16u);  // never lowered
    l.Reserver(40);
    EXPECT_EQ(l.GetCapacite(), 64u);
}

TEST(Listes, IndicesAreClampedOrRefused) {
    CListeIntersections l;
    for (double d : {1.0, 2.0, 3.0}) l.Ajouter(Impact(d));
    EXPECT_EQ(l.GetIntersection(-3)->distance, 1);
    EXPECT_EQ(l.GetIntersection(8)->distance, 3);
    EXPECT_EQ(l.GetIntersectionSiValide(3), nullptr);
    EXPECT_EQ(l.GetIntersectionSiValide(-1), nullptr);
    EXPECT_EQ(l.GetIntersectionSiValide(2)->distance, 3);
}

TEST(Listes, InsertionsPlaceHitsWhereAsked) {
    CListeIntersections l;
    l.InsererIntersection(-1, Impact(5));  // empty: appended
    EXPECT_EQ(Distances(l), std::vector<double>({5}));
    l.Ajouter(Impact(6));
    l.InsererIntersection(-1, Impact(1));  // head
    EXPECT_EQ(Distances(l), std::vector<double>({1, 5, 6}));
    // The index is the place the new hit takes: in {1, 5, 6}, index 1 puts 3 before 5. Index 9 is
    // past the end, so that hit is appended.
    l.InsererIntersection(1, Impact(3));
    l.InsererIntersection(9, Impact(9));
    EXPECT_EQ(Distances(l), std::vector<double>({1, 3, 5, 6, 9}));
    EXPECT_TRUE(l.InsererPosition(Impact(0), 0));
    EXPECT_FALSE(l.InsererPosition(Impact(0), 99));
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(l.InsererPosition(Impact(100 + i), unsigned(l.GetNombre())));
    // Five hits, one at the head and twenty at the end make 26; the refused position 99 added
    // nothing.
    EXPECT_EQ(l.GetNombre(), 26);
    EXPECT_EQ(Distances(l)[4], 6);
    l.Supprimer(0);
    EXPECT_EQ(l.GetIntersection(0)->distance, 1);
}

TEST(Listes, AddingATestedHitStoresItEvenWhenItsPointIsKnown) {
    CListeIntersections l;
    EXPECT_TRUE(l.AjouterEtTesterNouvelle(Impact(2)));
    // The points differ by 1e-7, inside the tolerance of the comparison, and the distances 7 and 2
    // play no part. False reports a known point, not a failed insertion.
    EXPECT_FALSE(l.AjouterEtTesterNouvelle(Impact(7, 2.0000001)));
    EXPECT_EQ(l.GetNombre(), 2);
}

TEST(Listes, SortingOrdersByDistance) {
    CListeIntersections l;
    for (double d : {5.0, 1.0, 3.0, 1.0, -1.0, 8.0, 2.0, 2.0, 0.5}) l.Ajouter(Impact(d));
    l.Trier();
    EXPECT_EQ(Distances(l), std::vector<double>({-1, 0.5, 1, 1, 2, 2, 3, 5, 8}));
}

// The order the hit lists have always had, ties included (the result files depend on it): the
// quicksort with the middle element as pivot, on (distance, position) pairs.
void TriReference(std::vector<std::pair<double, int>>& v, int premier, int dernier) {
    // The pivot is copied because the swaps below may move the middle element.
    const double pivot = v[size_t((premier + dernier) / 2)].first;
    int i = premier, j = dernier;
    // Equal elements are swapped too, which fixes the order of ties: two hits at distance 5,
    // positions 0 and 1, come out as 1, 0. Stopping at i < j would leave them as they were.
    while (i <= j) {
        while (v[size_t(i)].first < pivot) ++i;
        while (v[size_t(j)].first > pivot) --j;
        // Both indices step after each swap, so the loop advances even when every value equals the
        // pivot or the pivot is NaN, where neither scan moves.
        if (i <= j) std::swap(v[size_t(i++)], v[size_t(j--)]);
    }
    if (premier < j) TriReference(v, premier, j);
    if (i < dernier) TriReference(v, i, dernier);
}

TEST(Listes, SortingKeepsTheQuicksortOrderOfTies) {
    std::mt19937 g(11);
    for (int n : {2, 3, 7, 12, 33, 64, 65, 100}) {
        for (int essai = 0; essai < 20; ++essai) {
            CListeIntersections l;
            std::vector<std::pair<double, int>> attendu;
            // Distinct distances out of order, without and with a NaN among them.
            std::vector<double> distinctes(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) distinctes[size_t(i)] = 0.25 * i;
            std::shuffle(distinctes.begin(), distinctes.end(), g);
            // For odd n this index is also the middle one, so the NaN is the first pivot; for even
            // n it sits just after it.
            if (essai == 3) distinctes[size_t(n / 2)] = std::nan("");
            // From the fifth list on, distances are drawn from 0 to n / 3 + 1: for n = 100, 35
            // values for 100 hits, so ties are certain.
            for (int i = 0; i < n; ++i) {
                // Many ties; the first lists already in order, with pairs of ties, then strictly.
                const double d = essai == 0   ? double(i / 2)
                                 : essai == 1 ? double(i)
                                 : essai <= 3
                                     ? distinctes[size_t(i)]
                                     : double(std::uniform_int_distribution<int>(0, n / 3 + 1)(g));
                CIntersection h = Impact(d);
                // The insertion rank travels in surface, the only field that tells tied hits apart
                // after sorting.
                h.surface = i;
                l.Ajouter(h);
                attendu.emplace_back(d, i);
            }
            l.Trier();
            TriReference(attendu, 0, n - 1);
            for (int i = 0; i < n; ++i) {
                ASSERT_EQ(l.GetIntersection(i)->surface, attendu[size_t(i)].second)
                    << n << " hits, position " << i;
                const double d = l.GetIntersection(i)->distance;
                // NaN never equals itself, so a matching pair of NaNs needs its own clause.
                ASSERT_TRUE(d == attendu[size_t(i)].first ||
                            (std::isnan(d) && std::isnan(attendu[size_t(i)].first)));
            }
        }
    }
}

TEST(Listes, CopiesExchangesAndStorageCopies) {
    CListeIntersections a, b;
    for (int i = 0; i < 12; ++i) a.Ajouter(Impact(i));
    int proprietaire = 0;
    // The address only serves as a recognisable non-null owner; it points to an int and must not
    // be dereferenced as a component.
    a.proprietaire = reinterpret_cast<CComposant*>(&proprietaire);
    const CListeIntersections c(a);
    EXPECT_EQ(c.GetNombre(), 12);
    EXPECT_EQ(c.proprietaire, a.proprietaire);
    // A hit already in b shows that assignment replaces the contents instead of appending.
    b.Ajouter(Impact(42));
    b = a;
    EXPECT_EQ(Distances(b), Distances(a));
    CListeIntersections d;
    d.Ajouter(Impact(1));
    EXPECT_TRUE(d.Echanger(a));
    EXPECT_EQ(d.GetNombre(), 12);
    EXPECT_EQ(a.GetNombre(), 1);
    EXPECT_EQ(d.proprietaire, nullptr);  // owners stay
    CListeIntersections e;
    EXPECT_TRUE(e.CopierStockage(d));
    EXPECT_EQ(e.GetCapacite(), d.GetCapacite());
    EXPECT_EQ(Distances(e), Distances(d));
}

TEST(Listes, VectorOfDoublesClampsItsIndices) {
    CDVecteur v;
    // On an empty vector this call answers 0.0, with no element to clamp to.
    EXPECT_EQ(v.GetValeurProtegee(0), 0.0);
    v.Ajouter(4);
    v.Ajouter(7);
    EXPECT_EQ(v.GetValeur(10), 7);
    EXPECT_EQ(v.GetValeur(-2), 4);
    EXPECT_EQ(v.Dimension(), 2);
    CDVecteur w;
    w.Ajouter(1);
    w.Affecter(v);
    EXPECT_EQ(w.Dimension(), 2);
    // Assigning an empty vector drops the two values held.
    w.Affecter(CDVecteur());
    EXPECT_EQ(w.Dimension(), 0);
}
