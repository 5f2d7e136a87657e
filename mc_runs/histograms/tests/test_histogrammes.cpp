/*
 * Checks the histogram classes against independent references: edges worked out by hand, a
 * brute-force group search, directly computed standard errors and stored text files. Layout and
 * look-up cases sit in tables of lambdas, each run on fresh histograms under a SCOPED_TRACE that
 * names the failing case. The look-up tests lean on one sequence: the edge index appears only with
 * the first accumulation, so a histogram that has never accumulated shows the bisection. Random
 * probes use fixed seeds, so a failure can be repeated.
 */
#include "mc_runs/histograms/CHistogrammeContinueErreur.h"

#include "foundation/CDataSet.h"
#include "foundation/CFichAsc.h"
#include "platform/tests/OutilsTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <vector>

namespace {

// Rebuilds the edges through the public interface alone, so it serves both classes. Groups are
// contiguous, so the lower edges plus the last upper edge are enough; no group gives an empty
// list.
std::vector<double> Bornes(const VHistogramme& h) {
    std::vector<double> b;
    for (int i = 0; i < h.Dimension(); ++i) b.push_back(h.GetXMin(i));
    if (h.Dimension() > 0) b.push_back(h.GetXMax(h.Dimension() - 1));
    return b;
}

CDataSet Points(const std::vector<double>& x) {
    CDataSet d;
    // The ordinate is a constant because the layouts ask the data set only for x values and ranks.
    for (double v : x) d.InsererValeurs(v, 1.0);
    return d;
}

bool Croissantes(const std::vector<double>& b) {
    // The negated comparison rejects equal edges and NaN as well as descending ones.
    for (size_t i = 1; i < b.size(); ++i)
        if (!(b[i] > b[i - 1])) return false;
    return true;
}

std::string Lire(const std::string& chemin) {
    // Binary mode keeps the line ends as they are on disk, so comparisons are byte for byte.
    std::ifstream f(chemin, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

// Layouts: the groups they give, and the ranges they refuse.
TEST(Histogramme, LayoutsGiveAscendingEdgesOrRefuse) {
    // One layout call with the expected verdict and, where given, the full list of edges, open
    // ends included.
    struct Cas {
        const char* nom;
        std::function<bool(VHistogramme&)> layout;
        bool accepte;
        std::vector<double> bornes;  // empty: checked for ascending edges only
    };
    const double ln10 = std::log(10.0);
    const std::vector<Cas> cas = {
        {"lin 0..10 in 5",
         [](VHistogramme& h) { return h.InitialisationGroupesLin(0, 10, 5); },
         true,
         {-1e99, 0, 2, 4, 6, 8, 10, 1e99}},
        {"lin n 0 taken as 1",
         [](VHistogramme& h) { return h.InitialisationGroupesLin(0, 10, 0); },
         true,
         {-1e99, 0, 10, 1e99}},
        {"log 1..100 in 2",
         [](VHistogramme& h) { return h.InitialisationGroupesLog(1, 100, 2); },
         true,
         {1e-99, 1, std::exp(ln10), 100, 1e99}},
        {"lin reversed",
         [](VHistogramme& h) { return h.InitialisationGroupesLin(10, 0, 5); },
         false,
         {}},
        {"lin empty range",
         [](VHistogramme& h) { return h.InitialisationGroupesLin(3, 3, 5); },
         false,
         {}},
        {"lin not a number",
         [](VHistogramme& h) { return h.InitialisationGroupesLin(NAN, 3, 5); },
         false,
         {}},
        {"log from 0",
         [](VHistogramme& h) { return h.InitialisationGroupesLog(0, 10, 5); },
         false,
         {}},
        {"log from negative",
         [](VHistogramme& h) { return h.InitialisationGroupesLog(-1, 10, 5); },
         false,
         {}},
        {"log reversed",
         [](VHistogramme& h) { return h.InitialisationGroupesLog(10, 1, 5); },
         false,
         {}},
        {"data set",
         [](VHistogramme& h) {
             // The point 2 is expected to be missing: the first group after the open one runs from
             // 1 to 4.
             return h.InitialisationGroupes(Points({1, 2, 4, 8}));
         },
         true,
         {-1e99, 1, 4, 8, 1e99}},
        {"data set lin inside",
         [](VHistogramme& h) {
             // Two even groups fill 0 to 1 below the points and two more fill 8 to 12 above them;
             // between them the points themselves are the edges.
             return h.InitialisationGroupesDataSetLin(0, 12, Points({1, 2, 4, 8}), 2);
         },
         true,
         {-1e99, 0, 0.5, 1, 2, 4, 8, 10, 12, 1e99}},
        {"data set log inside",
         [](VHistogramme& h) {
             // With n = 1 each extension is one group, 0.5 to 1 and 8 to 16.
             return h.InitialisationGroupesDataSetLog(0.5, 16, Points({1, 2, 4, 8}), 1);
         },
         true,
         {1e-99, 0.5, 1, 2, 4, 8, 16, 1e99}},
        {"data set with a repeated point",
         [](VHistogramme& h) {
             // The second 2 must add no edge; the check for strictly ascending edges would fail on
             // a group of zero width.
             return h.InitialisationGroupesDataSetLin(0, 12, Points({1, 2, 2, 8}), 2);
         },
         true,
         {}},
        {"data set of one point",
         [](VHistogramme& h) { return h.InitialisationGroupesDataSetLin(0, 12, Points({1}), 2); },
         false,
         {}},
        {"lin n capped",
         [](VHistogramme& h) { return h.InitialisationGroupesLin(0, 1, 2000000000); },
         true,
         {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case runs on both classes, since the one with statistics overrides the operations
        // the layouts call.
        for (int classe = 0; classe < 2; ++classe) {
            CHistogrammeContinue simple;
            CHistogrammeContinueErreur erreur;
            // The cast gives both branches of the conditional a common type; without it the two
            // classes would not bind to the one base reference.
            VHistogramme& h = classe == 0 ? static_cast<VHistogramme&>(simple) : erreur;
            h.InsertionGroupe(-5, -4, 7);  // a layout starts afresh
            EXPECT_EQ(c.layout(h), c.accepte);
            if (!c.accepte) {
                // The group inserted above must be gone even when the layout refuses its range.
                EXPECT_EQ(h.Dimension(), 0);
                continue;
            }
            const std::vector<double> b = Bornes(h);
            EXPECT_TRUE(Croissantes(b));
            // The cap applies to the n groups of the range; the two open groups come on top.
            EXPECT_LE(h.Dimension(), VHistogramme::NOMBRE_GROUPES_MAX + 2);
            EXPECT_EQ(h.Somme(), 0.0);
            if (!c.bornes.empty()) {
                ASSERT_EQ(b.size(), c.bornes.size());
                // The tolerance is relative to the edge, so an expected edge of 0 must be matched
                // exactly.
                for (size_t i = 0; i < b.size(); ++i)
                    EXPECT_NEAR(b[i], c.bornes[i], 1e-12 * std::fabs(c.bornes[i])) << i;
            }
        }
    }
}

TEST(Histogramme, GroupLookUpOnEdgesAndOutside) {
    CHistogrammeContinue h;
    // Seven groups: 0 is open below 0, 1 to 5 are two wide, and 6 is open above 10.
    ASSERT_TRUE(h.InitialisationGroupesLin(0, 10, 5));
    struct Cas {
        double x;
        int groupe;
    };
    // A shared edge goes to the lower group, as 2 to group 1 and 10 to group 5, except that 0 goes
    // to group 1 rather than the open group 0. The outer edges themselves still belong to the end
    // groups; beyond them, and for NaN, the answer is -1.
    for (const Cas& c : std::vector<Cas>{{0.0, 1},
                                         {2.0, 1},
                                         {4.0, 2},
                                         {10.0, 5},
                                         {1e99, 6},
                                         {-1e99, 0},
                                         {-1.0, 0},
                                         {11.0, 6},
                                         {5.0, 3},
                                         {2e99, -1},
                                         {NAN, -1}})
        EXPECT_EQ(h.GetGroupe(c.x), c.groupe) << c.x;
    // Both calls land in group 1, which holds the edge 2: 0.5 plus a count of 1 makes 1.5.
    EXPECT_TRUE(h.CumulerData(2.0, 0.5));
    EXPECT_TRUE(h.ComptageData(2.0));
    EXPECT_DOUBLE_EQ(h.GetData(1), 1.5);
    EXPECT_FALSE(h.CumulerData(2e99, 1.0));
    // Index 7 is one past the last group. The sum checked below shows that the refused calls left
    // the contents alone.
    EXPECT_FALSE(h.InsertionData(7, 1.0));
    EXPECT_FALSE(h.InsertionData(-1, 1.0));
    EXPECT_DOUBLE_EQ(h.Somme(), 1.5);

    // With no group, look-ups and geometry answer -1, the content reads 0 and counting is refused.
    CHistogrammeContinue vide;
    EXPECT_EQ(vide.GetGroupe(1.0), -1);
    EXPECT_EQ(vide.GetXMin(0), -1.0);
    EXPECT_EQ(vide.GetXMax(0), -1.0);
    EXPECT_EQ(vide.GetLargeurGroupe(0), -1.0);
    EXPECT_EQ(vide.GetCentreLog(0), -1.0);
    EXPECT_EQ(vide.GetData(0), 0.0);
    EXPECT_FALSE(vide.ComptageData(1.0));
}

namespace {

// The group of x by its definition: the first inner group [b(i), b(i+1)] holding x, then the
// first and the last group; -1 outside. Any edge order.
int GroupeParDefinition(const std::vector<double>& b, double x) {
    const int n = static_cast<int>(b.size()) - 1;
    if (n <= 0) return -1;
    // The order of the search is the rule for shared edges. With two groups there is no inner
    // group, so a value on their common edge goes to group 0; with one group the list holds index
    // 0 twice, which is harmless.
    std::vector<int> ordre;
    for (int i = 1; i < n - 1; ++i) ordre.push_back(i);
    ordre.insert(ordre.end(), {0, n - 1});
    for (int g : ordre)
        if (g >= 0 && b[g] <= x && x <= b[g + 1]) return g;
    return -1;
}

// Every edge, the doubles either side of it, the middles, the far outside and the non-numbers.
std::vector<double> Sondes(const std::vector<double>& b) {
    // Signed zeros must compare equal, and the infinities and huge values test the outside of the
    // open groups.
    std::vector<double> x = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 1e300, -1e300};
    for (size_t i = 0; i < b.size(); ++i) {
        x.push_back(b[i]);
        // The next doubles on either side of an edge show whether its inclusion is exact, with no
        // tolerance hidden in the look-up.
        x.push_back(std::nextafter(b[i], INFINITY));
        x.push_back(std::nextafter(b[i], -INFINITY));
        if (i + 1 < b.size()) x.push_back(0.5 * (b[i] + b[i + 1]));
    }
    return x;
}

// Probes of the indexed look-up: the edges and their neighbours (every edge, or a sample of
// them for long layouts), then values at random over the inner range and a little beyond,
// log-uniform when the inner edges are positive.
std::vector<double> SondesAleatoires(const std::vector<double>& b, std::mt19937_64& alea) {
    std::vector<double> x = {NAN, INFINITY, -INFINITY, 0.0, -0.0, 5e-324};
    // The reference search scans every group for each probe, so a layout of 100000 groups is
    // sampled at about a thousand of its edges.
    const size_t pas = b.size() < 5000 ? 1 : 97;
    for (size_t i = 0; i < b.size(); i += pas)
        for (double v : {b[i], std::nextafter(b[i], INFINITY), std::nextafter(b[i], -INFINITY),
                         std::nextafter(std::nextafter(b[i], INFINITY), INFINITY)})
            x.push_back(v);
    // Fewer than three edges leave no inner range to draw from: b[1] would not lie below b[size -
    // 2].
    if (b.size() < 3) return x;
    const double bas = b[1], haut = b[b.size() - 2];
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int k = 0; k < 3000; ++k) {
        // Logarithmic draws spread the probes over all decades, from a quarter of the first inner
        // edge to four times the last. With an edge at or below 0 the draw is even, from one unit
        // below to one unit above.
        if (bas > 0)
            x.push_back(
                std::exp(std::log(bas / 4) + u(alea) * (std::log(haut * 4) - std::log(bas / 4))));
        else x.push_back(bas - 1 + u(alea) * (haut - bas + 2));
    }
    return x;
}

}  // namespace

TEST(Histogramme, GroupLookUpAgreesWithTheDefinitionOnEveryLayout) {
    struct Cas {
        const char* nom;
        std::function<void(CHistogrammeContinue&)> layout;
    };
    const std::vector<Cas> cas = {
        {"lin 0..10 in 5", [](CHistogrammeContinue& h) { h.InitialisationGroupesLin(0, 10, 5); }},
        {"log 1e-3..1e3 in 120",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLog(1e-3, 1e3, 120); }},
        {"lin in 1", [](CHistogrammeContinue& h) { h.InitialisationGroupesLin(0, 1, 1); }},
        {"data set with a repeated point",
         [](CHistogrammeContinue& h) {
             h.InitialisationGroupesDataSetLin(0, 12, Points({1, 2, 2, 8}), 2);
         }},
        {"one group", [](CHistogrammeContinue& h) { h.InsertionGroupe(1, 2, 0); }},
        {"two groups",
         [](CHistogrammeContinue& h) {
             // The smallest case with a shared edge: 2 belongs to group 0, as there is no inner
             // group to prefer.
             h.InsertionGroupe(1, 2, 0);
             h.InsertionGroupe(2, 3, 0);
         }},
        {"edges going down and up",
         [](CHistogrammeContinue& h) {
             // After the first group only the upper edge counts, so the edges are 0, 4, 2, 6, 5,
             // 9, 9, 12. They neither rise throughout nor stay distinct, so the look-up cannot
             // bisect.
             h.InsertionGroupe(0, 4, 0);
             for (double b : {2.0, 6.0, 5.0, 9.0, 9.0, 12.0}) h.InsertionGroupe(0, b, 0);
         }},
        {"unsorted, then sorted",
         [](CHistogrammeContinue& h) {
             // Sorting must bring the look-up back in line with edges that were out of order a
             // moment before.
             h.InsertionGroupe(0, 4, 0);
             for (double b : {2.0, 6.0, 5.0, 9.0}) h.InsertionGroupe(0, b, 0);
             h.TrierCroissant();
         }},
        {"emptied, then a layout",
         [](CHistogrammeContinue& h) {
             // The descending edges 0, 4, 2 must leave no trace once the layout has emptied the
             // histogram.
             h.InsertionGroupe(0, 4, 0);
             h.InsertionGroupe(0, 2, 0);
             h.InitialisationGroupesLin(-3, 3, 6);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CHistogrammeContinue h;
        c.layout(h);
        // The copy constructor and the assignment are separate code, so both results are probed
        // beside the original.
        const CHistogrammeContinue copie(h);
        CHistogrammeContinue affectee;
        // The target starts with edges that descend, 5 to 1, so an assignment that kept any of its
        // own edge state would give wrong groups.
        affectee.InsertionGroupe(5, 1, 0);
        affectee = h;
        const std::vector<double>& b = h.Bornes();
        // One edge more than groups is what makes b[g + 1] valid in the reference search.
        ASSERT_EQ(static_cast<int>(b.size()), h.Dimension() + 1);
        for (double x : Sondes(b)) {
            const int attendu = GroupeParDefinition(b, x);
            EXPECT_EQ(h.GetGroupe(x), attendu) << x;
            EXPECT_EQ(copie.GetGroupe(x), attendu) << x;
            EXPECT_EQ(affectee.GetGroupe(x), attendu) << x;
        }
    }
}

// The edge index that the first accumulation makes: every value falls in the group of the
// definition and of the bisection of a histogram that never accumulated (no index), on the
// edges, beside them and at random; the accumulated counts land in those groups.
TEST(Histogramme, IndexedLookUpAgreesWithTheBisection) {
    struct Cas {
        const char* nom;
        std::function<void(CHistogrammeContinue&)> layout;
        // Whether the first accumulation is expected to make an index: it needs inner edges that
        // are positive and strictly increase.
        bool indexe;
    };
    // Two hundred edges 1e-14 apart, only some 45 representable doubles from one to the next, next
    // to edges a factor of two apart. Their bit patterns nearly coincide, so many edges can share
    // one case of the index.
    std::vector<double> serres = {0.5};
    for (int k = 0; k < 200; ++k) serres.push_back(1.0 + k * 1e-14);
    for (double v : {2.0, 4.0, 8.0}) serres.push_back(v);
    const std::vector<Cas> cas = {
        {"single energy: log e0/1000..1.01 e0 in 30",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLog(0.001, 1.01, 30); }, true},
        {"log 1e-3..1e3 in 120",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLog(1e-3, 1e3, 120); }, true},
        {"log 1e-300..1e300 in 3000",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLog(1e-300, 1e300, 3000); }, true},
        {"lin 1..10 in 9", [](CHistogrammeContinue& h) { h.InitialisationGroupesLin(1, 10, 9); },
         true},
        {"lin 1..2 in 100000",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLin(1, 2, 100000); }, true},
        {"data set log with 200 points within 2e-12",
         [&](CHistogrammeContinue& h) {
             h.InitialisationGroupesDataSetLog(0.25, 16, Points(serres), 2);
         },
         true},
        {"subnormal first inner edge",
         [](CHistogrammeContinue& h) {
             // 5e-324 is the smallest positive double, with bit pattern 1, so the index starts at
             // the very bottom of the positive range.
             h.InsertionGroupe(0, 5e-324, 0);
             for (double b : {1e-310, 1e-300, 1.0, 2.0}) h.InsertionGroupe(0, b, 0);
         },
         true},
        {"infinite last edge",
         [](CHistogrammeContinue& h) {
             // The infinite edges are the outer ones; the index covers only the inner edges 1, 2
             // and 3.
             h.InsertionGroupe(-INFINITY, 1, 0);
             for (double b : {2.0, 3.0, static_cast<double>(INFINITY)}) h.InsertionGroupe(0, b, 0);
         },
         true},
        {"lin 0..10 in 5: an inner edge at 0",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLin(0, 10, 5); }, false},
        {"lin -3..3 in 6", [](CHistogrammeContinue& h) { h.InitialisationGroupesLin(-3, 3, 6); },
         false},
        {"two groups",
         [](CHistogrammeContinue& h) {
             // The single inner edge at 2 leaves no range between a first and a last inner edge,
             // and no index is expected.
             h.InsertionGroupe(1, 2, 0);
             h.InsertionGroupe(2, 3, 0);
         },
         false},
        {"edges going down and up",
         [](CHistogrammeContinue& h) {
             // The inner edges are positive but not ascending, so the look-up must work without an
             // index.
             h.InsertionGroupe(0, 4, 0);
             for (double b : {2.0, 6.0, 5.0, 9.0, 9.0, 12.0}) h.InsertionGroupe(0, b, 0);
         },
         false},
    };
    std::mt19937_64 alea(20261219);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        // Two histograms with the same layout: `bissection` never accumulates and so never makes
        // an index, while `indexe` does.
        CHistogrammeContinue bissection, indexe;
        c.layout(bissection);
        c.layout(indexe);
        const std::vector<double>& b = bissection.Bornes();
        ASSERT_EQ(indexe.Bornes(), b);
        const std::vector<double> x = SondesAleatoires(b, alea);
        EXPECT_FALSE(indexe.GroupesIndexes());
        // The first probe is NaN, which falls in no group: the attempt to accumulate is enough to
        // make the index.
        indexe.CumulerData(x[0], 1.0);
        EXPECT_EQ(indexe.GroupesIndexes(), c.indexe);
        indexe.RemiseAZero();
        // One entry more than there are groups, so every valid index has its place.
        std::vector<double> comptes(b.size(), 0.0);
        int ecarts = 0;
        for (double v : x) {
            const int attendu = GroupeParDefinition(b, v);
            const int g = indexe.GetGroupe(v);
            // Differences are counted for all probes, but detailed checks stop after ten so that a
            // broken look-up does not flood the output.
            ecarts += g != attendu || bissection.GetGroupe(v) != attendu;
            if (ecarts < 10) {
                EXPECT_EQ(g, attendu) << v;
                EXPECT_EQ(bissection.GetGroupe(v), attendu) << v;
            }
            // Accumulation must accept exactly the values that have a group, and the tally made
            // here is compared with the contents afterwards.
            EXPECT_EQ(indexe.CumulerData(v, 1.0), attendu >= 0) << v;
            if (attendu >= 0) comptes[static_cast<size_t>(attendu)] += 1.0;
        }
        EXPECT_EQ(ecarts, 0);
        for (int i = 0; i < indexe.Dimension(); ++i)
            ASSERT_EQ(indexe.GetData(i), comptes[static_cast<size_t>(i)]) << i;
        // A copy and an assigned histogram look up as the original.
        const CHistogrammeContinue copie(indexe);
        CHistogrammeContinue affectee;
        affectee.InitialisationGroupesLin(1, 2, 3);
        // Gives the target an index of its own, which the assignment must replace, or drop when
        // the source has none.
        affectee.CumulerData(1.5, 1.0);
        affectee = indexe;
        EXPECT_EQ(copie.GroupesIndexes(), c.indexe);
        EXPECT_EQ(affectee.GroupesIndexes(), c.indexe);
        // A sample of one probe in seven is enough here, as the original was checked on all of
        // them.
        for (size_t k = 0; k < x.size(); k += 7) {
            EXPECT_EQ(copie.GetGroupe(x[k]), indexe.GetGroupe(x[k])) << x[k];
            EXPECT_EQ(affectee.GetGroupe(x[k]), indexe.GetGroupe(x[k])) << x[k];
        }
    }
}

// Edges that change after the index was made: a group appended, a sort, an assignment and a
// new layout each leave the look-up on the new edges.
TEST(Histogramme, IndexFollowsEveryChangeOfTheEdges) {
    struct Cas {
        const char* nom;
        std::function<void(CHistogrammeContinue&)> changement;
    };
    // Every entry starts from the same indexed histogram. An appended group turns the former last
    // edge, 1e99, into an inner one, so even that simple change alters the range the index must
    // cover.
    const std::vector<Cas> cas = {
        {"a group appended", [](CHistogrammeContinue& h) { h.InsertionGroupe(0, 1e100, 0); }},
        {"groups appended out of order, then sorted",
         [](CHistogrammeContinue& h) {
             // Both edges come after 1e99 and far below it, so the order is broken until the sort.
             h.InsertionGroupe(0, 0.5, 0);
             h.InsertionGroupe(0, 7.0, 0);
             h.TrierCroissant();
         }},
        {"assigned another layout",
         [](CHistogrammeContinue& h) {
             // The other histogram has not accumulated, so it brings edges but no index, and the
             // old index must not survive.
             CHistogrammeContinue autre;
             autre.InitialisationGroupesLog(2, 3, 40);
             h = autre;
         }},
        {"laid out again",
         [](CHistogrammeContinue& h) { h.InitialisationGroupesLog(0.01, 0.02, 7); }},
        {"emptied", [](CHistogrammeContinue& h) { h.Vider(); }},
    };
    std::mt19937_64 alea(7);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CHistogrammeContinue h;
        ASSERT_TRUE(h.InitialisationGroupesLog(1, 10, 12));
        h.CumulerData(3.0, 1.0);
        // Confirms that an index exists before the change; otherwise the case would prove nothing
        // about dropping it.
        ASSERT_TRUE(h.GroupesIndexes());
        c.changement(h);
        // Taken after the change and by value, as the reference for both passes.
        const std::vector<double> b = h.Bornes();
        // The first pass looks up with no index for the new edges, before anything is accumulated
        // on them. For the emptied histogram the edge list is empty and every probe must give -1.
        for (int passe = 0; passe < 2; ++passe) {
            for (double v : SondesAleatoires(b, alea))
                ASSERT_EQ(h.GetGroupe(v), GroupeParDefinition(b, v)) << v << " pass " << passe;
            h.CumulerData(3.0, 1.0);  // the second pass reads the index of the new edges
        }
    }
}

TEST(Histogramme, SortMovesStatisticsWithTheirGroups) {
    CHistogrammeContinueErreur h;
    // The lower edge passed for the second group is ignored, so the groups are 0 to 1 and 1 to 2.
    h.InsertionGroupe(0, 1, 0);
    h.InsertionGroupe(0, 2, 0);
    h.InsertionData(0, 4.0);
    h.InsertionData(0, 6.0);
    h.InsertionData(1, 1.0);
    h.TrierCroissant();  // already ascending: unchanged
    // The values 4 and 6 give a count of 2, a sum of 10 and a sum of squares of 16 + 36 = 52.
    EXPECT_EQ(h.GetNombre(0), 2u);
    EXPECT_DOUBLE_EQ(h.GetSomme(0), 10.0);
    EXPECT_DOUBLE_EQ(h.GetSommeCarres(0), 52.0);
    // One batch of 1 was set in this group, and its content must still be that value.
    EXPECT_DOUBLE_EQ(h.GetData(1), 1.0);
}

TEST(Histogramme, EnergyLayoutOfTheSourceEnergies) {
    const double d = std::log(10.0) / 20.0;
    CHistogrammeContinue h;
    ASSERT_TRUE(h.InitialisationGroupesEnergie(Points({0.0005, 0.002, 1}), 10.0));
    std::vector<double> attendu;
    // The expected edges are rebuilt pair by pair: steps of a twentieth of a decade from each
    // point, then the next point itself.
    for (auto [a, b] : std::vector<std::pair<double, double>>{{0.0005, 0.002}, {0.002, 1.0}}) {
        if (attendu.empty()) attendu.push_back(a);
        for (int j = 1; std::log(a) + j * d < std::log(b); ++j)
            attendu.push_back(std::exp(std::log(a) + j * d));
        attendu.push_back(b);
    }
    // From the last point, 1, to the upper energy, 10, is one decade, hence 20 equal logarithmic
    // groups.
    for (int k = 1; k <= 20; ++k) attendu.push_back(std::exp(k * std::log(10.0) / 20.0));
    const std::vector<double> b = Bornes(h);
    ASSERT_EQ(b.size(), attendu.size());
    for (size_t i = 0; i < b.size(); ++i) EXPECT_NEAR(b[i], attendu[i], 1e-12 * attendu[i]) << i;
    EXPECT_EQ(b.front(), 0.0005);  // no group below the first point
    EXPECT_EQ(b.back(), 10.0);

    // Below the first point from 1 keV; a repeated energy makes no zero-width group.
    ASSERT_TRUE(h.InitialisationGroupesEnergie(Points({0.01, 0.1, 0.1, 1}), 1.0));
    EXPECT_TRUE(Croissantes(Bornes(h)));
    // The first point is above 1 keV, so the layout begins at 0.001 with one more decade below
    // that point.
    EXPECT_EQ(h.GetXMin(0), 0.001);
    EXPECT_EQ(h.GetGroupe(0.001), 0);
    // Three decades, 0.001 to 0.01, 0.01 to 0.1 and 0.1 to 1, with 20 groups each; the repeated
    // 0.1 adds none.
    EXPECT_EQ(h.Dimension(), 60);

    // No point above 1 keV: from the last point to the upper energy.
    ASSERT_TRUE(h.InitialisationGroupesEnergie(Points({0.0001, 0.0005}), 0.005));
    EXPECT_EQ(h.GetXMin(0), 0.0005);
    EXPECT_EQ(h.Dimension(), 20);  // one decade
    EXPECT_NEAR(h.GetXMax(h.Dimension() - 1), 0.005, 1e-15);

    EXPECT_FALSE(h.InitialisationGroupesEnergie(CDataSet(), 10.0));
    // The refused call also empties the histogram, which still held 20 groups.
    EXPECT_EQ(h.Dimension(), 0);
    EXPECT_FALSE(h.InitialisationGroupesEnergie(Points({1, 2}), 0.0));
    EXPECT_FALSE(h.InitialisationGroupesEnergie(Points({1, 2}), -3.0));
}

TEST(HistogrammeErreur, ErrorsAgainstTheStandardErrorOfTheMean) {
    CHistogrammeContinueErreur h;
    ASSERT_TRUE(h.InitialisationGroupesLin(0, 3, 3));  // 5 groups
    // Before any batch each error is 100, including those of the open end groups.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(h.GetErreur(i), 100.0);

    // Group 1: one batch; group 2: 2, 2, 2; group 3: random batches.
    h.InsertionData(1, 7.0);
    // Equal batches have no spread: S2 = 12, S1 = 6, N = 3 gives 12/36 - 1/3 = 0.
    for (int k = 0; k < 3; ++k) h.InsertionData(2, 2.0);
    std::mt19937 alea(12345);
    std::uniform_real_distribution<double> loi(0.5, 3.0);
    double moyenne = 0.0, m2 = 0.0;
    const int N = 40;
    for (int k = 1; k <= N; ++k) {
        const double v = loi(alea);
        h.InsertionData(3, v);
        // Welford's running update of the mean and the squared deviations, a route to the variance
        // that shares no sums with the class.
        const double ecart = v - moyenne;
        moyenne += ecart / k;
        m2 += ecart * (v - moyenne);
    }
    const double ecartTypeMoyenne = std::sqrt(m2 / (N - 1) / N);
    // The class formula amounts to the variance divided by N, while the standard error above
    // divides by N - 1. The factor sqrt((N - 1) / N) converts one into the other.
    const double attendu = 100.0 * ecartTypeMoyenne / moyenne * std::sqrt((N - 1.0) / N);
    ASSERT_TRUE(h.CalculerErreurs());
    EXPECT_EQ(h.GetErreur(1), 100.0);
    EXPECT_NEAR(h.GetErreur(2), 0.0, 1e-6);
    EXPECT_NEAR(h.GetErreur(3), attendu, 1e-9 * attendu);
    EXPECT_EQ(h.GetErreur(0), 100.0);

    // Estimating changes nothing; with one more mean value and batch it matches a real insertion.
    const CHistogrammeContinueErreur avant = h;
    const double estime = h.EstimerErreur(3, moyenne, 1.0);
    EXPECT_EQ(h.GetNombre(3), avant.GetNombre(3));
    EXPECT_EQ(h.GetSomme(3), avant.GetSomme(3));
    EXPECT_EQ(h.GetErreur(3), avant.GetErreur(3));
    // Inserts for real what was just estimated, so both errors come from the same sums and the
    // same count.
    h.InsertionData(3, moyenne);
    h.CalculerErreurs();
    EXPECT_NEAR(estime, h.GetErreur(3), 1e-12);

    // A last batch that scored nothing still updates the error of a group with scores.
    const double avantZero = h.GetErreur(3);
    // A batch of 0 leaves S1 and S2 alone but raises N, so 1/N shrinks and the error must grow.
    h.InsertionData(3, 0.0);
    ASSERT_TRUE(h.CalculerErreurs());
    EXPECT_GT(h.GetErreur(3), avantZero);

    h.RemiseAZero();
    EXPECT_EQ(h.GetErreur(3), 100.0);
    EXPECT_EQ(h.GetNombre(3), 0u);
    // The reset clears the statistics but keeps the layout of three groups and two open ends.
    EXPECT_EQ(h.Dimension(), 5);
}

// Batches filled history by history (blank copies, as the adjoint driver runs them), each
// counted as one batch value and merged: the same statistics as the batch totals inserted one
// by one, a batch that scored nothing in a group included.
TEST(HistogrammeErreur, BatchesFilledHistoryByHistoryCountOneValueEach) {
    CHistogrammeContinueErreur vierge, reference;
    ASSERT_TRUE(vierge.InitialisationGroupesLin(0, 3, 3));
    reference = vierge;
    CHistogrammeContinueErreur run = vierge;
    // Per batch: the history scores (group, value); batch 2 scores nothing in group 2.
    const std::vector<std::vector<std::pair<int, double>>> lots = {{{1, 1.0}, {1, 2.0}, {2, 0.5}},
                                                                   {{1, 4.0}, {2, 1.5}, {2, 1.0}},
                                                                   {{1, 0.5}},
                                                                   {{2, 3.0}, {3, 1.0}}};
    for (const auto& lot : lots) {
        // Each batch starts from a blank copy, so its contents hold that batch alone.
        CHistogrammeContinueErreur h = vierge;
        std::vector<double> totaux(h.Dimension(), 0.0);
        for (const auto& [g, v] : lot) {
            // The qualified call bypasses the override: only the content changes and no batch is
            // counted yet. The call replaces the content, so the earlier scores are added by hand.
            h.CHistogrammeContinue::InsertionData(g, h.GetData(g) + v);
            totaux[g] += v;
        }
        // The statistics of the blank copy are 0, so the whole content becomes the one batch
        // value, and untouched groups count a 0.
        h.CompterLot();
        run.Ajouter(h);
        // The reference receives every group's total, zeros included, so that both sides count
        // four batches.
        for (int g = 0; g < reference.Dimension(); ++g) reference.InsertionData(g, totaux[g]);
    }
    run.CalculerErreurs();
    reference.CalculerErreurs();
    // Run totals of groups 0 to 3: group 1 adds 3 + 4 + 0.5 and group 2 adds 0.5 + 2.5 + 3.
    const double attendus[] = {0.0, 7.5, 6.0, 1.0};
    for (int g = 0; g < 4; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(run.GetNombre(g), 4u);
        // Merging adds contents, so the run holds the total; the reference keeps only its latest
        // batch, which is why its content is not compared.
        EXPECT_DOUBLE_EQ(run.GetData(g), attendus[g]);
        EXPECT_DOUBLE_EQ(run.GetSomme(g), attendus[g]);
        EXPECT_DOUBLE_EQ(run.GetSommeCarres(g), reference.GetSommeCarres(g));
        EXPECT_DOUBLE_EQ(run.GetErreur(g), reference.GetErreur(g));
    }
    // Group 1: batch totals 3, 4, 0.5, 0 -> 100 sqrt(S2/S1^2 - 1/4).
    EXPECT_NEAR(run.GetErreur(1), 100 * std::sqrt(25.25 / (7.5 * 7.5) - 0.25), 1e-9);
    EXPECT_LT(run.GetErreur(1), 100.0);
    // Counting again without new scores adds a batch of 0 to every group.
    run.CompterLot();
    EXPECT_EQ(run.GetNombre(1), 5u);
    EXPECT_DOUBLE_EQ(run.GetSomme(1), 7.5);
}

TEST(HistogrammeErreur, MergingThreadsEqualsOneHistogramOfAllBatches) {
    CHistogrammeContinueErreur a, b, tout;
    for (auto* h : {&a, &b, &tout}) ASSERT_TRUE(h->InitialisationGroupesLog(0.01, 10, 6));
    std::mt19937 alea(7);
    std::uniform_real_distribution<double> loi(0.0, 5.0);
    // One batch in three goes to `a` and the others to `b`, 10 and 20 batches, while `tout`
    // receives them all. Unequal shares show that the counts are added and not assumed equal.
    for (int lot = 0; lot < 30; ++lot)
        for (int g = 0; g < a.Dimension(); ++g) {
            const double v = loi(alea);
            (lot % 3 == 0 ? a : b).InsertionData(g, v);
            tout.InsertionData(g, v);
        }
    CHistogrammeContinueErreur fusion = a;
    fusion.Ajouter(b);
    // Ajouter does not merge the errors, so they are computed from the merged sums.
    fusion.CalculerErreurs();
    tout.CalculerErreurs();
    for (int g = 0; g < tout.Dimension(); ++g) {
        EXPECT_EQ(fusion.GetNombre(g), tout.GetNombre(g));
        // The two sides add the same values in a different order, so the sums may differ by
        // rounding; the counts must match exactly.
        EXPECT_NEAR(fusion.GetSomme(g), tout.GetSomme(g), 1e-12 * tout.GetSomme(g));
        EXPECT_NEAR(fusion.GetSommeCarres(g), tout.GetSommeCarres(g),
                    1e-12 * tout.GetSommeCarres(g));
        EXPECT_NEAR(fusion.GetErreur(g), tout.GetErreur(g), 1e-9);
    }
    // Different group counts: nothing merged.
    CHistogrammeContinueErreur autre;
    // Four groups against the eight of the merged histogram.
    ASSERT_TRUE(autre.InitialisationGroupesLin(0, 1, 2));
    autre.InsertionData(0, 3.0);
    const CHistogrammeContinueErreur copie = fusion;
    fusion.Ajouter(autre);
    EXPECT_EQ(fusion.GetSomme(0), copie.GetSomme(0));
    EXPECT_EQ(fusion.GetNombre(0), copie.GetNombre(0));
    fusion = fusion;  // self-assignment keeps everything
    EXPECT_EQ(fusion.GetNombre(0), copie.GetNombre(0));
    EXPECT_EQ(fusion.Dimension(), copie.Dimension());
}

// Writes the tables of two small histograms to a fresh folder and compares each file with its
// stored reference. Both have the groups 0 to 1 and 1 to 3, one with plain contents 3 and 5, the
// other with batch statistics, so the same table can be checked with and without an error column.
class TablesHistogramme : public ::testing::Test {
protected:
    void SetUp() override {
        dossier_ = DossierTestFrais("histogrammes");
        ASSERT_FALSE(dossier_.empty());
        simple_.InsertionGroupe(0, 1, 3);
        simple_.InsertionGroupe(0, 3, 5);
        erreur_.InsertionGroupe(0, 1, 0);
        erreur_.InsertionGroupe(0, 3, 0);
        // Three equal batches give group 0 an error of 0. The batches 1 and 3 give group 1 S1 = 4
        // and S2 = 10, so 100 sqrt(10/16 - 1/2), about 35.36 %.
        for (int k = 0; k < 3; ++k) erreur_.InsertionData(0, 2.0);
        erreur_.InsertionData(1, 1.0);
        erreur_.InsertionData(1, 3.0);
        // The tables print stored errors, so they must be computed before any table is written.
        erreur_.CalculerErreurs();
    }

    void Comparer(const std::string& reference, const std::function<void(CFichAsc&)>& ecrire) {
        const std::string chemin = dossier_ + reference;
        CFichAsc f(chemin);
        ASSERT_TRUE(f.OuvrirEcriture(false));
        ecrire(f);
        // The file is closed before it is read back, so that all the text has reached the disk.
        ASSERT_TRUE(f.Fermer());
        EXPECT_EQ(Lire(chemin), Lire(std::string(VOSTREL_TEST_DATA) + "/histogrammes/" + reference))
            << reference;
    }

    std::string dossier_;
    CHistogrammeContinue simple_;
    CHistogrammeContinueErreur erreur_;
};

TEST_F(TablesHistogramme, TextTablesMatchTheReferenceFiles) {
    Comparer("simple_sans_noms.txt", [&](CFichAsc& f) { simple_.EcrireHistogramme(f); });
    // The name begins with "Number", so values are printed without decimals and a sum line
    // follows: 6 and 10, sum 16.
    Comparer("simple_nombre.txt", [&](CFichAsc& f) {
        simple_.EcrireHistogramme(f, "Energy", "MeV", "Number", "particles", 2.0);
    });
    // The same values under another name are printed in scientific form, without a sum line.
    Comparer("simple_dose.txt", [&](CFichAsc& f) {
        simple_.EcrireHistogramme(f, "Energy", "MeV", "Dose", "rad", 2.0);
    });
    // Divided by the widths 1 and 2, the scaled contents 6 and 10 become 6 and 5.
    Comparer("simple_dose_par_unite.txt", [&](CFichAsc& f) {
        simple_.EcrireHistogrammeParUnite(f, "Energy", "MeV", "Dose", "rad", 2.0);
    });
    // Multiplied by the widths, the values are 6 and 20 and the sum line shows 26.
    Comparer("simple_dose_integre.txt", [&](CFichAsc& f) {
        simple_.EcrireHistogrammeIntegre(f, "Energy", "MeV", "Dose", "rad", 2.0);
    });
    Comparer("integre_sans_noms.txt",
             [&](CFichAsc& f) { simple_.EcrireHistogrammeIntegre(f, "", "", "", "", 2.0); });
    Comparer("erreur_nombre.txt", [&](CFichAsc& f) {
        erreur_.EcrireHistogramme(f, "Energy", "MeV", "Number", "particles", 2.0);
    });
    // Counts are not divided by the width even here, and the sum line appears because this class
    // keeps errors.
    Comparer("erreur_nombre_par_unite.txt", [&](CFichAsc& f) {
        erreur_.EcrireHistogrammeParUnite(f, "Energy", "MeV", "Number", "particles", 2.0);
    });
    Comparer("erreur_dose.txt", [&](CFichAsc& f) {
        erreur_.EcrireHistogramme(f, "Energy", "MeV", "Dose", "rad", 2.0);
    });
    // The contents are the latest batches, 2 and 3: 2 x 2 x 1 = 4 and 3 x 2 x 2 = 12, sum 16.
    Comparer("erreur_dose_integre.txt", [&](CFichAsc& f) {
        erreur_.EcrireHistogrammeIntegre(f, "Energy", "MeV", "Dose", "rad", 2.0);
    });
    // The error class's unlabelled integrated form is the plain one, without errors.
    CHistogrammeContinueErreur memeContenu = erreur_;
    // InsertionData replaces the content, so the groups now hold 3 and 5 like the plain histogram
    // and must give the same file.
    memeContenu.InsertionData(0, 3.0);
    memeContenu.InsertionData(1, 5.0);
    Comparer("integre_sans_noms.txt",
             [&](CFichAsc& f) { memeContenu.EcrireHistogrammeIntegre(f, "", "", "", "", 2.0); });
}

TEST_F(TablesHistogramme, PerUnitTableNeverDividesByAZeroWidth) {
    CHistogrammeContinue h;
    // Inserted directly, because the layouts refuse such a group. Content 4 over a width of 0
    // would print as infinity if it were divided.
    h.InsertionGroupe(1, 1, 4);  // a zero-width group built by hand
    const std::string chemin = dossier_ + "zero.txt";
    CFichAsc f(chemin);
    ASSERT_TRUE(f.OuvrirEcriture(false));
    h.EcrireHistogrammeParUnite(f, "E", "MeV", "Dose", "rad", 1.0);
    ASSERT_TRUE(f.Fermer());
    const std::string texte = Lire(chemin);
    EXPECT_EQ(texte.find("inf"), std::string::npos);
    EXPECT_EQ(texte.find("nan"), std::string::npos);
    // The edges print as 1, and without an error column the value ends the row, so a zero just
    // before the line end can only be the value.
    EXPECT_NE(texte.find("0.00000e+00\r\n"), std::string::npos);
}
