// The creation pages' results on small selections: typed points and copies, defined segments and
// faces, derived points and divisions, and the items a click on a component edge takes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/CListPointControle.h"
#include "construction/PagesCreation.h"

namespace {

// Checks the coordinates one by one, so a failure names the axis that is off. The tolerance is
// absolute and does not grow with the size of the coordinates.
void ExpectPoint(const CDPoint& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The shown points added after the first n, in order.
std::vector<CDPoint> Nouveaux(const CListPointControle& l, size_t n) {
    std::vector<CDPoint> r;
    // Relies on creation appending to the list: the caller notes the size first and passes it as
    // n. Points with montre false are skipped, so they never count as results; an n at or past the
    // end gives an empty vector.
    for (size_t i = n; i < l.points.size(); ++i)
        if (l.points[i].montre) r.push_back(l.points[i].position);
    return r;
}

// Looks the index up by position after adding, rather than assuming the point went in last. The
// selections must add up from call to call: the copies test below expects one copy for each of its
// two points.
int SelectionnerPoints(CListPointControle& l, const std::vector<CDPoint>& pts) {
    for (const CDPoint& p : pts) {
        l.AjouterPoint(p);
        l.SelectionnerPoint(l.ChercherPoint(p), 3, true, false);
    }
    return l.nbPoints;
}

// ASSERT_TRUE needs a void function and leaves only this helper when it fails; the calling test
// goes on. The index nbSegments - 1 is right because the segment was just added at the end.
void SelectionnerSegment(CListPointControle& l, const CDPoint& a, const CDPoint& b) {
    ASSERT_TRUE(l.AjouterSegment(a, b));
    l.SelectionnerSegment(l.nbSegments - 1, 3, true, false);
}

// Default rotations, passed together with false for the flag before them when a typed triple is to
// be taken as it stands.
const RotationsRepere kAucun;

}  // namespace

TEST(PagesCreation, CoordinatesMakeAPointOrMovedCopies) {
    CListPointControle l;
    ASSERT_TRUE(CreerCoordonnees(l, CDPoint(10, 0, 5), false, kAucun, false));
    ASSERT_EQ(l.nbPoints, 1);
    ExpectPoint(l.points[0].position, 10, 0, 5);

    CListPointControle deux;
    SelectionnerPoints(deux, {{0, 0, 0}, {0, 3, 0}});
    // With points selected, the typed triple is a displacement and not a position: (0, 3, 0) moved
    // by (1, 0, 0) gives (1, 3, 0), and no point is made for the triple alone.
    ASSERT_TRUE(CreerCoordonnees(deux, CDPoint(1, 0, 0), false, kAucun, false));
    const auto n = Nouveaux(deux, 2);
    ASSERT_EQ(n.size(), 2u);
    ExpectPoint(n[0], 1, 0, 0);
    ExpectPoint(n[1], 1, 3, 0);

    CListPointControle face;
    face.AjouterFace(CDPoint(0, 0, 0), CDPoint(1, 0, 0), CDPoint(0, 1, 0));
    face.SelectionnerFace(0, 1, false, false);
    ASSERT_TRUE(CreerCoordonnees(face, CDPoint(0, 0, 7), false, kAucun, false));
    EXPECT_EQ(face.nbFaces, 2);
    EXPECT_EQ(face.ChercherPoint(CDPoint(0, 0, 7)), -1);  // the typed point itself is not added

    RotationsRepere quart;
    quart.axe1 = CDPoint(0, 0, 1);
    // The angle is in degrees: a quarter turn about z takes (1, 0, 0) to (0, 1, 0).
    quart.angle1 = 90;
    CListPointControle tourne;
    // The last argument asks for a preview: the result goes to pointsApercu and nbPoints stays 0,
    // so trying a value leaves the list as it was.
    ASSERT_TRUE(CreerCoordonnees(tourne, CDPoint(1, 0, 0), true, quart, true));
    ASSERT_EQ(tourne.pointsApercu.size(), 1u);
    ExpectPoint(tourne.pointsApercu[0].position, 0, 1, 0);
    EXPECT_EQ(tourne.nbPoints, 0);
}

TEST(PagesCreation, DefinitionFromPointsSegmentsAndFaces) {
    // Four points: one face through the centroid of the first three.
    CListPointControle l;
    // The first three points lie in z = 0 with centroid (1, 1, 0). The fourth is far off that
    // plane, so a face that took it into account would have a tilted normal and fail the check
    // below.
    SelectionnerPoints(l, {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}, {9, 9, 9}});
    ASSERT_TRUE(CreerDefinition(l, false));
    ASSERT_EQ(l.nbFaces, 1);
    const CFaceControle f = l.faces[0];
    const Vecteur n = Vecteur::NormaleUnitaire(l.points[static_cast<size_t>(f.a)].position,
                                               l.points[static_cast<size_t>(f.b)].position,
                                               l.points[static_cast<size_t>(f.c)].position);
    // The sign of the normal depends on the order of the face's corners, which does not matter
    // here, hence the absolute value.
    EXPECT_NEAR(std::fabs(n.z), 1, 1e-12);

    // A point on the line of a segment: no moved segment (exactly aligned).
    CListPointControle aligne;
    // x = 5 is beyond the segment's end at x = 1: what counts is the infinite line, not the
    // stretch between the ends. The call still returns true although it adds nothing, so its
    // result alone does not tell whether something was made.
    SelectionnerPoints(aligne, {{5, 0, 0}});
    SelectionnerSegment(aligne, CDPoint(0, 0, 0), CDPoint(1, 0, 0));
    ASSERT_TRUE(CreerDefinition(aligne, false));
    EXPECT_EQ(aligne.nbSegments, 1);
    // Off the line: the segment moved so that its second end lies on the point.
    CListPointControle dehors;
    SelectionnerPoints(dehors, {{5, 5, 0}});
    SelectionnerSegment(dehors, CDPoint(0, 0, 0), CDPoint(1, 0, 0));
    ASSERT_TRUE(CreerDefinition(dehors, false));
    ASSERT_EQ(dehors.nbSegments, 2);
    // The moved segment runs along y = 5, and its stored start is at x = 5 + 0.01004842, slightly
    // past the point, because stored segments are lengthened. A change to that lengthening changes
    // this expected value.
    ExpectPoint(dehors.points[static_cast<size_t>(dehors.segments[1].debut)].position,
                5 + 0.00985421 * 1.01970842, 5, 0, 1e-9);

    // Two crossing segments: the face of their plane; two parallel ones: nothing.
    CListPointControle paire;
    // Both segments lie in z = 2 and meet at (0, 0, 2), so every corner of their face must have z
    // = 2; one corner is checked.
    SelectionnerSegment(paire, CDPoint(0, 0, 2), CDPoint(4, 0, 2));
    SelectionnerSegment(paire, CDPoint(0, 0, 2), CDPoint(0, 4, 2));
    ASSERT_TRUE(CreerDefinition(paire, false));
    ASSERT_EQ(paire.nbFaces, 1);
    EXPECT_NEAR(paire.points[static_cast<size_t>(paire.faces[0].a)].position.z, 2, 1e-12);
    CListPointControle paralleles;
    SelectionnerSegment(paralleles, CDPoint(0, 0, 0), CDPoint(4, 0, 0));
    SelectionnerSegment(paralleles, CDPoint(0, 1, 0), CDPoint(4, 1, 0));
    ASSERT_TRUE(CreerDefinition(paralleles, false));
    EXPECT_EQ(paralleles.nbFaces, 0);
}

TEST(PagesCreation, SpacePageCases) {
    // One row of the table: what is selected, the fraction as typed text, and what must come out.
    // resultat and attendus are independent: "perpendicular crossing" returns false and still adds
    // (1, 1, 0). The order in attendus is the order of creation.
    struct Cas {
        const char* nom;
        std::vector<CDPoint> points;
        std::vector<std::pair<CDPoint, CDPoint>> segments;
        const char *m, *n;
        bool projection;
        bool resultat;
        std::vector<CDPoint> attendus;
    };
    // A numerator of 1 gives all the inner divisions: 1/3 of 9 gives 3 and 6. Another numerator
    // gives the fraction measured from either end: 2/5 of 10 gives 4 and 6, not 2, 4, 6 and 8. For
    // a point and a segment the foot of the perpendicular comes first, then the division between
    // foot and point; with projection on, the foot alone.
    const Cas cas[] = {
        {"midpoint", {{0, 0, 0}, {9, 0, 0}}, {}, "1", "2", false, true, {{4.5, 0, 0}}},
        {"thirds", {{0, 0, 0}, {9, 0, 0}}, {}, "1", "3", false, true, {{3, 0, 0}, {6, 0, 0}}},
        {"two fifths", {{0, 0, 0}, {10, 0, 0}}, {}, "2", "5", false, true, {{4, 0, 0}, {6, 0, 0}}},
        {"two thirds", {{0, 0, 0}, {9, 0, 0}}, {}, "2", "3", false, true, {{6, 0, 0}, {3, 0, 0}}},
        {"denominator 0", {{0, 0, 0}, {9, 0, 0}}, {}, "1", "0", false, true, {{4.5, 0, 0}}},
        {"not a number", {{0, 0, 0}, {9, 0, 0}}, {}, "x", "y", false, true, {{4.5, 0, 0}}},
        {"point and segment",
         {{3, 4, 0}},
         {{{0, 0, 0}, {10, 0, 0}}},
         "1",
         "2",
         false,
         true,
         {{3, 0, 0}, {3, 2, 0}}},
        {"point and segment, projection",
         {{3, 4, 0}},
         {{{0, 0, 0}, {10, 0, 0}}},
         "1",
         "1",
         true,
         true,
         {{3, 0, 0}}},
        {"crossing",
         {},
         {{{0, 0, 0}, {2, 2, 0}}, {{0, 1, 0}, {2, 1, 0}}},
         "1",
         "2",
         false,
         true,
         {{1, 1, 0}}},
        {"perpendicular skew",
         {},
         {{{0, 0, 0}, {2, 0, 0}}, {{1, -1, 5}, {1, 1, 5}}},
         "1",
         "2",
         false,
         true,
         {{1, 0, 5}, {1, 0, 0}, {1, 0, 2.5}}},  // the later segment comes first in the selection
        {"perpendicular crossing",
         {},
         {{{0, 0, 0}, {2, 2, 0}}, {{0, 2, 0}, {2, 0, 0}}},
         "1",
         "2",
         false,
         false,
         {{1, 1, 0}}},
        {"parallel",
         {},
         {{{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {2, 1, 0}}},
         "1",
         "2",
         false,
         false,
         {}},
        {"projection, three points",
         {{0, 0, 0}, {10, 0, 0}, {4, 7, 1}},
         {},
         "1",
         "1",
         true,
         true,
         {{4, 0, 0}}},
        {"projection, two points", {{0, 0, 0}, {10, 0, 0}}, {}, "1", "1", true, false, {}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CListPointControle l;
        SelectionnerPoints(l, c.points);
        for (const auto& s : c.segments) SelectionnerSegment(l, s.first, s.second);
        // Taken after the segments too, since their ends are stored in the same points vector and
        // would otherwise count as results.
        const size_t avant = l.points.size();
        EXPECT_EQ(CreerEspace(l, FractionEspace::Lire(c.m, c.n), c.projection, false), c.resultat);
        const auto n = Nouveaux(l, avant);
        // Must be fatal: the loop below indexes both vectors with i. It ends the whole test, so
        // the later rows do not run.
        ASSERT_EQ(n.size(), c.attendus.size());
        for (size_t i = 0; i < n.size(); ++i)
            ExpectPoint(n[i], c.attendus[i].x, c.attendus[i].y, c.attendus[i].z, 1e-9);
    }
}

TEST(PagesCreation, ObliqueSkewLinesGiveTheFeetOfTheCommonPerpendicularAtAnyScale) {
    // The directions are (3, -3, 4) and (5, -2, 4). Their dot product is 37 and their cross
    // product (-4, 8, 9), so the lines are neither perpendicular nor parallel, unlike the skew row
    // of the table above.
    const CDPoint e(1, 2, 3), f(4, -1, 7), g(-2, 5, 0), h(3, 3, 4);
    CDPoint A, B;
    ASSERT_TRUE(PiedsPerpendiculaireCommune(e, f, g, h, A, B));
    // The closest points: AB is perpendicular to both lines.
    const CDPoint ab = B.Difference(A), u = f.Difference(e), w = h.Difference(g);
    EXPECT_NEAR(ab.x * u.x + ab.y * u.y + ab.z * u.z, 0, 1e-9);
    EXPECT_NEAR(ab.x * w.x + ab.y * w.y + ab.z * w.z, 0, 1e-9);
    // The same figure a thousand times larger and smaller must give the same points, which a fixed
    // length threshold in the calculation could upset.
    for (double k : {1.0, 1000.0, 0.001}) {
        SCOPED_TRACE(k);
        auto s = [k](const CDPoint& p) { return CDPoint(p.x * k, p.y * k, p.z * k); };
        CListPointControle l;
        SelectionnerSegment(l, s(e), s(f));
        SelectionnerSegment(l, s(g), s(h));
        const size_t avant = l.points.size();
        // The return value is left unchecked here; the test is about the points. The default
        // fraction has to put the third point midway between the feet.
        CreerEspace(l, FractionEspace(), false, false);
        const auto n = Nouveaux(l, avant);
        ASSERT_EQ(n.size(), 3u);
        // Stored segments are lengthened along their own lines: the same feet.
        const CDPoint attendus[] = {
            s(B), s(A), CDPoint(k * (A.x + B.x) / 2, k * (A.y + B.y) / 2, k * (A.z + B.z) / 2)};
        for (int i = 0; i < 2; ++i) {
            // The two feet may come in either order, but the midpoint must be third. The tolerance
            // grows with the scale: 1e-6 for k = 1000, and 1e-9 for the other two.
            const bool trouve = (n[0] == attendus[i] || n[1] == attendus[i] ||
                                 n[0].Difference(attendus[i]).Norme() < 1e-9 * std::max(1.0, k) ||
                                 n[1].Difference(attendus[i]).Norme() < 1e-9 * std::max(1.0, k));
            EXPECT_TRUE(trouve) << i;
        }
        EXPECT_LT(n[2].Difference(attendus[2]).Norme(), 1e-9 * std::max(1.0, k));
    }
}

TEST(PagesCreation, FractionIsReadPositiveAndCapped) {
    struct Cas {
        const char *m, *n;
        int em, en;
    };
    // Signs are dropped and decimals cut: -3 and 4.9 read as 3 and 4. Zero or unreadable text
    // falls back to 1 over 2. 5e9 is too large for a 32-bit int and 1e400 for a double; both must
    // end at kFractionMax.
    const Cas cas[] = {{"1", "2", 1, 2},
                       {"-3", "4.9", 3, 4},
                       {"0", "0", 1, 2},
                       {"abc", "", 1, 2},
                       {"1", "5e9", 1, FractionEspace::kFractionMax},
                       {"1e400", "3", FractionEspace::kFractionMax, 3}};
    for (const Cas& c : cas) {
        const FractionEspace f = FractionEspace::Lire(c.m, c.n);
        EXPECT_EQ(f.m, c.em) << c.m;
        EXPECT_EQ(f.n, c.en) << c.n;
    }
    CListPointControle l;
    SelectionnerPoints(l, {{0, 0, 0}, {1, 0, 0}});
    CreerEspace(l, FractionEspace::Lire("1", "99999999"), false, true);
    // Dividing into n parts gives n - 1 inner points, so the cap on the denominator also bounds
    // how many points a typed value can produce.
    EXPECT_EQ(l.pointsApercu.size(), static_cast<size_t>(FractionEspace::kFractionMax - 1));
}

TEST(PagesCreation, EdgeClickByKind) {
    // sous lies 0.1 off the edge; its foot on the edge is (3, 0, 0), the value expected below for
    // kinds 0 and 2.
    const CDPoint a(0, 0, 0), b(10, 0, 0), sous(3, 0.1, 0);
    {
        CListPointControle l;
        CDPoint F;
        // Kind 1 takes the whole edge as a segment. It needs no pointed position, so nullptr is
        // accepted, and F is the middle of the edge.
        ASSERT_TRUE(PointerVueArete(l, 1, a, b, nullptr, F));
        EXPECT_EQ(l.nbSegments, 1);
        ExpectPoint(F, 5, 0, 0);
    }
    {
        CListPointControle l;
        CDPoint F;
        ASSERT_TRUE(PointerVueArete(l, 0, a, b, &sous, F));
        EXPECT_EQ(l.nbPoints, 2);
        ExpectPoint(F, 3, 0, 0);
        CListPointControle sans;
        // Kind 0 needs the pointed position and fails without it, but only after adding the two
        // ends: a false result does not mean an unchanged list.
        EXPECT_FALSE(PointerVueArete(sans, 0, a, b, nullptr, F));
        EXPECT_EQ(sans.nbPoints, 2);  // the ends stay added
    }
    {
        CListPointControle l;
        CDPoint F;
        // Kind 2 makes a face square to the edge through the foot. The edge runs along x, so all
        // three corners have x = 3.
        ASSERT_TRUE(PointerVueArete(l, 2, a, b, &sous, F));
        ASSERT_EQ(l.nbFaces, 1);
        for (int32_t i : {l.faces[0].a, l.faces[0].b, l.faces[0].c})
            EXPECT_NEAR(l.points[static_cast<size_t>(i)].position.x, 3, 1e-9);
        CListPointControle aucun;
        // Kind -1 stands for no choice: the click is refused before anything is added.
        EXPECT_FALSE(PointerVueArete(aucun, -1, a, b, &sous, F));
        EXPECT_EQ(aucun.nbPoints, 0);
    }
}
