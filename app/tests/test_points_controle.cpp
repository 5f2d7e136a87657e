// The control-point workspace without windows: merging, stored sizes, refusals, the selection
// rules by key and mode, deletion of the selection, texts and the geometric helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/CListPointControle.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

void ExpectPoint(const CDPoint& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// A list with n shown points (i, 0, 0) and segments between consecutive ones.
CListPointControle ListeSegments(int n) {
    // Segment i stands at x = 10 i, from y = 0 to y = 5, so no two segments share an end and a
    // segment can still be recognised by its debut after others are deleted. Its ends enter the
    // point list hidden.
    CListPointControle l;
    for (int i = 0; i < n; ++i)
        EXPECT_TRUE(l.AjouterSegment(CDPoint(10.0 * i, 0, 0), CDPoint(10.0 * i, 5, 0)));
    return l;
}

}  // namespace

TEST(PointsControle, PointsMergeWithinTheToleranceOnly) {
    struct Cas {
        double z;
        int attendus;
    };
    // Differences of 0.0000005 merge and differences of 0.000001 do not, so the limit lies between
    // the two, above and below the first point alike.
    const Cas cas[] = {{3.0, 1}, {3.0000005, 1}, {3.000001, 2}, {2.9999995, 1}, {2.999999, 2}};
    for (const Cas& c : cas) {
        CListPointControle l;
        ASSERT_TRUE(l.AjouterPoint(CDPoint(1, 2, 3)));
        // Merging counts as success: AjouterPoint returns true even when it falls on an existing
        // point, and only nbPoints tells the difference.
        ASSERT_TRUE(l.AjouterPoint(CDPoint(1, 2, c.z)));
        EXPECT_EQ(l.nbPoints, c.attendus) << c.z;
        EXPECT_EQ(static_cast<int>(l.points.size()), l.nbPoints);
    }
}

TEST(PointsControle, RefusesCoordinatesThatAreNotFinite) {
    CListPointControle l;
    const CDPoint mauvais[] = {
        {kNaN, 0, 0}, {0, kNaN, 0}, {0, 0, kNaN}, {kInf, 0, 0}, {0, -kInf, 0}};
    for (const CDPoint& p : mauvais) {
        EXPECT_FALSE(l.AjouterPoint(p));
        EXPECT_FALSE(l.AjouterPoint(p, true));
        // The bad point comes last, after valid ends, so a refusal that came after storing the
        // first end or corner would leave points behind. The zero count below rules that out.
        EXPECT_FALSE(l.AjouterSegment(CDPoint(), p));
        EXPECT_FALSE(l.AjouterFace(CDPoint(), CDPoint(1, 0, 0), p));
    }
    EXPECT_EQ(l.nbPoints, 0);
    EXPECT_TRUE(l.pointsApercu.empty());
    EXPECT_EQ(l.etendue, 0.0);
}

TEST(PointsControle, SegmentEndIsHiddenUntilAddedAsPointAndExtentFollowsShownPointsOnly) {
    CListPointControle l;
    ASSERT_TRUE(l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(100, 0, 0)));
    ASSERT_EQ(l.nbPoints, 2);
    // Both ends move outwards by 0.00985421 times the length: for a length of 100 that is
    // 0.985421, so the stored segment runs from -0.985421 to 100.985421.
    ExpectPoint(l.points[0].position, -0.985421, 0, 0);
    ExpectPoint(l.points[1].position, 100.985421, 0, 0);
    EXPECT_FALSE(l.points[0].montre);
    EXPECT_EQ(l.etendue, 0.0);
    // The coordinates are those of the stored, lengthened end, not of the end first asked for:
    // (100, 0, 0) would be 0.985421 away and make a third point.
    ASSERT_TRUE(l.AjouterPoint(CDPoint(100.985421, 0, 0)));
    EXPECT_EQ(l.nbPoints, 2);
    EXPECT_TRUE(l.points[1].montre);
    EXPECT_EQ(l.etendue, 0.0);  // a merged point does not widen the extent
    ASSERT_TRUE(l.AjouterPoint(CDPoint(-7, 3, -250)));
    // The extent is the largest absolute coordinate, not the distance from the origin, which would
    // be about 250.12 here.
    EXPECT_EQ(l.etendue, 250.0);
}

TEST(PointsControle, StoredSegmentKeepsMidpointAndDirection) {
    CListPointControle l;
    const CDPoint a(1, -2, 3), b(4, 2, 15);
    ASSERT_TRUE(l.AjouterSegment(a, b));
    const CDPoint p = l.points[0].position, q = l.points[1].position;
    ExpectPoint(CDPoint((p.x + q.x) / 2, (p.y + q.y) / 2, (p.z + q.z) / 2), 2.5, 0, 9);
    EXPECT_NEAR(q.Difference(p).Norme() / b.Difference(a).Norme(), 1.01970842, 1e-12);
    EXPECT_FALSE(l.AjouterSegment(a, CDPoint(1, -2, 3.0000001)));
    // A preview segment goes to the preview lists only.
    ASSERT_TRUE(l.AjouterSegment(a, b, true));
    EXPECT_EQ(l.nbSegments, 1);
    ASSERT_EQ(l.segmentsApercu.size(), 1u);
    EXPECT_EQ(l.segmentsApercu[0].debut, 0);
    EXPECT_EQ(l.segmentsApercu[0].fin, 1);
    EXPECT_TRUE(l.pointsApercu[0].apercu);
    l.NettoyerSelections();
    EXPECT_TRUE(l.pointsApercu.empty());
    EXPECT_TRUE(l.segmentsApercu.empty());
    EXPECT_EQ(l.nbSegments, 1);
}

TEST(PointsControle, FaceRefusals) {
    struct Cas {
        CDPoint a, b, c;
        bool accepte;
    };
    // The fourth triangle fails because two corners are closer than the merging tolerance. The
    // last one passes although its third corner is only 0.001 off the line of the first two at a
    // distance of 1000, so the alignment check must absorb rounding, as in the fifth case, without
    // rejecting merely thin triangles.
    const Cas cas[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, false},
        {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, false},
        {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, false},
        {{0, 0, 0}, {1, 0, 0}, {1, 0, 0.0000001}, false},
        // Aligned up to rounding: (0.1, 0.2, 0.3) x 3 is not exactly (0.3, 0.6, 0.9).
        {{0.1, 0.2, 0.3}, {0.3, 0.6, 0.9}, {0.7, 1.4, 2.1}, false},
        {{0, 0, 0}, {1, 0, 0}, {kNaN, 1, 0}, false},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, true},
        {{0, 0, 0}, {1, 0, 0}, {1000, 0.001, 0}, true},
    };
    for (const Cas& c : cas) {
        CListPointControle l;
        EXPECT_EQ(l.AjouterFace(c.a, c.b, c.c), c.accepte) << c.c.x << " " << c.c.y;
        EXPECT_EQ(l.nbFaces, c.accepte ? 1 : 0);
    }
}

TEST(PointsControle, StoredFaceGrowsAboutItsCentroidInItsPlane) {
    CListPointControle l;
    ASSERT_TRUE(l.AjouterFace(CDPoint(0, 0, 2), CDPoint(3, 0, 2), CDPoint(0, 3, 2)));
    // The centroid is (1, 1, 2). A corner moves away from it by 0.00985421 times its offset: (-1,
    // -1, 0) gives -0.00985421 on both axes here, and (2, -1, 0) gives the x and y of the next
    // corner. z stays 2 because the offsets lie in the plane.
    ExpectPoint(l.points[0].position, -0.00985421, -0.00985421, 2);
    ExpectPoint(l.points[1].position, 3 + 2 * 0.00985421, -0.00985421, 2);
    EXPECT_FALSE(l.points[2].montre);
}

TEST(PointsControle, PlainClickReplacesAndLowersTheSegmentIndex) {
    struct Cas {
        int clique;
        int attendu;
    };
    // Segments 1 and 2 made for the selection: clicking 5 selects it as 3. Segments 3 and 4
    // made for the selection: clicking 1 keeps index 1.
    const struct {
        int marques[2];
        Cas c;
    } cas[] = {{{1, 2}, {5, 3}}, {{3, 4}, {1, 1}}};
    for (const auto& k : cas) {
        CListPointControle l = ListeSegments(7);
        for (int m : k.marques) {
            // The flag is set by hand here. A plain click on another segment deletes the selected
            // ones that carry it, and each one deleted below the clicked index lowers that index
            // by one: 5 - 2 = 3 in the first case, while 3 and 4 lie above 1 and change nothing.
            l.segments[static_cast<size_t>(m)].pourSelection = true;
            ASSERT_GE(l.SelectionnerSegment(m, 1, true, false), 0);
        }
        // This has to be a copy: the click removes elements from the vector, so a reference would
        // end up on another segment. The points stay in place, so debut and fin still identify it.
        const CSegmentControle clique = l.segments[static_cast<size_t>(k.c.clique)];
        EXPECT_EQ(l.SelectionnerSegment(k.c.clique, 1, false, false), k.c.attendu);
        EXPECT_EQ(l.nbSegments, 5);
        ASSERT_EQ(l.selectionSegments, std::vector<int32_t>{k.c.attendu});
        EXPECT_EQ(l.segments[static_cast<size_t>(k.c.attendu)].debut, clique.debut);
        EXPECT_EQ(l.segments[static_cast<size_t>(k.c.attendu)].fin, clique.fin);
    }
}

TEST(PointsControle, KeysAndModesLimitTheSelection) {
    CListPointControle l;
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(l.AjouterPoint(CDPoint(i, 0, 0)));
    ASSERT_TRUE(l.AjouterFace(CDPoint(0, 0, 9), CDPoint(1, 0, 9), CDPoint(0, 1, 9)));

    // Mode 6: a third point empties the selection first.
    EXPECT_TRUE(l.SelectionnerPoint(0, 6, false, false));
    EXPECT_TRUE(l.SelectionnerPoint(1, 6, true, false));
    EXPECT_TRUE(l.SelectionnerPoint(2, 6, true, false));
    EXPECT_EQ(l.selectionPoints, std::vector<int32_t>{2});
    // Mode 8: the fourth does.
    l.Deselectionner(0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(l.SelectionnerPoint(i, 8, true, false));
    EXPECT_EQ(l.nbPointsSelectionnes, 3);
    EXPECT_TRUE(l.SelectionnerPoint(3, 8, true, false));
    EXPECT_EQ(l.selectionPoints, std::vector<int32_t>{3});
    // Shift toggles, Control appends again.
    EXPECT_TRUE(l.SelectionnerPoint(1, 1, false, false));
    EXPECT_TRUE(l.SelectionnerPoint(1, 1, false, true));
    EXPECT_EQ(l.nbPointsSelectionnes, 0);
    EXPECT_TRUE(l.SelectionnerPoint(1, 1, true, false));
    EXPECT_TRUE(l.SelectionnerPoint(1, 1, true, false));
    EXPECT_EQ(l.selectionPoints, (std::vector<int32_t>{1, 1}));
    // Faces refused in modes 5 to 9, taken in mode 4.
    EXPECT_FALSE(l.SelectionnerFace(0, 7, false, false));
    EXPECT_EQ(l.nbPointsSelectionnes, 0);
    EXPECT_EQ(l.nbFacesSelectionnees, 0);
    EXPECT_TRUE(l.SelectionnerFace(0, 4, false, false));
    EXPECT_EQ(l.nbFacesSelectionnees, 1);
    // Out of range.
    EXPECT_FALSE(l.SelectionnerPoint(l.nbPoints, 1, false, false));
    EXPECT_FALSE(l.SelectionnerPoint(-1, 1, false, false));
    // No segment exists, so index 0 is out of range. Failure is -1 here, because the method
    // returns an index and 0 is a valid one.
    EXPECT_EQ(l.SelectionnerSegment(0, 1, false, false), -1);
    EXPECT_FALSE(l.SelectionnerFace(1, 1, false, false));
    // Unlike the refusal by mode, an index out of range leaves the selection as it was.
    EXPECT_EQ(l.nbFacesSelectionnees, 1);
}

TEST(PointsControle, SegmentSelectionStaysDescendingAndModeLimitsIt) {
    CListPointControle l = ListeSegments(6);
    // The order of the clicks does not matter: the selection keeps the highest index first.
    // Deleting from its front then leaves the remaining, lower indices valid.
    for (int j : {2, 5, 0, 3}) l.SelectionnerSegment(j, 1, true, false);
    EXPECT_EQ(l.selectionSegments, (std::vector<int32_t>{5, 3, 2, 0}));
    l.SelectionnerSegment(1, 6, true, false);  // more than one selected: emptied first in mode 6
    EXPECT_EQ(l.selectionSegments, std::vector<int32_t>{1});
}

TEST(PointsControle, DeletingTheSelectionAtPositionZeroTakesEveryItemOnce) {
    CListPointControle l = ListeSegments(6);
    ASSERT_TRUE(l.AjouterFace(CDPoint(0, 0, 9), CDPoint(1, 0, 9), CDPoint(0, 1, 9)));
    ASSERT_TRUE(l.AjouterFace(CDPoint(0, 0, 8), CDPoint(1, 0, 8), CDPoint(0, 1, 8)));
    ASSERT_TRUE(l.AjouterPoint(CDPoint(50, 0, 0)));
    // The point is new and therefore last in the list: the nearest stored end, that of segment 5,
    // is at y = -0.04927105 after lengthening (5 x 0.00985421), too far away to merge.
    const int point = l.nbPoints - 1;
    l.segments[4].pourSelection = true;  // one made for the selection goes as well
    for (int j : {1, 4, 3}) l.SelectionnerSegment(j, 1, true, false);
    l.SelectionnerFace(0, 1, true, false);
    l.SelectionnerFace(1, 1, true, false);
    l.SelectionnerPoint(point, 1, true, false);
    const CSegmentControle reste[] = {l.segments[0], l.segments[2], l.segments[5]};
    l.SupprimerSelection();
    ASSERT_EQ(l.nbSegments, 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l.segments[static_cast<size_t>(i)].debut, reste[i].debut);
    EXPECT_EQ(l.nbFaces, 0);
    EXPECT_EQ(l.nbPointsSelectionnes + l.nbSegmentsSelectionnes + l.nbFacesSelectionnees, 0);
    EXPECT_FALSE(l.points[static_cast<size_t>(point)].montre);
    EXPECT_EQ(l.nbPoints, point + 1);  // points stay for the items that use them
    EXPECT_FALSE(l.DeselectionnerSegment(0, true));
    EXPECT_FALSE(l.DeselectionnerFace(0));
    EXPECT_FALSE(l.DeselectionnerPoint(l.nbPoints));
}

TEST(PointsControle, ShiftOnASegmentMadeForTheSelectionDeletesIt) {
    CListPointControle l = ListeSegments(3);
    l.segments[2].pourSelection = true;
    l.SelectionnerSegment(2, 1, false, false);
    // The return value is the index clicked, not one to use afterwards: with two segments left, 2
    // is already past the end.
    EXPECT_EQ(l.SelectionnerSegment(2, 1, false, true), 2);
    EXPECT_EQ(l.nbSegments, 2);
    EXPECT_EQ(l.nbSegmentsSelectionnes, 0);
}

TEST(PointsControle, DistanceTexts) {
    CListPointControle l;
    l.AjouterPoint(CDPoint(0, 0, 0));
    l.AjouterPoint(CDPoint(3, 4, 0));
    l.AjouterPoint(CDPoint(1, 1, 1));
    EXPECT_EQ(l.TexteDistance(), "");
    l.SelectionnerPoint(1, 1, false, false);
    // One point gives its distance from the origin, sqrt(9 + 16) = 5, and two points give the
    // distance between them. With none, or with three, the text is empty.
    EXPECT_EQ(l.TexteDistance(), "OP1 = 5.000 mm");
    l.SelectionnerPoint(0, 1, false, false);
    l.SelectionnerPoint(1, 1, true, false);
    EXPECT_EQ(l.TexteDistance(), "P1P2 = 5.000 mm");
    l.SelectionnerPoint(2, 1, true, false);
    EXPECT_EQ(l.TexteDistance(), "");
    EXPECT_EQ(l.DernierPointSelectionne().x, 1.0);
}

TEST(PointsControle, GeometryRefusesDegenerateCases) {
    // The starting value is a marker: the refused calls below must leave r untouched, which is
    // checked once after all of them.
    CDPoint r(7, 7, 7);
    EXPECT_FALSE(CListPointControle::ProjeterSurDroite(CDPoint(1, 1, 1), CDPoint(2, 2, 2),
                                                       CDPoint(2, 2, 2), r));
    EXPECT_FALSE(CListPointControle::IntersectionDroitePlan(&r, CDPoint(0, 0, 0), CDPoint(1, 0, 0),
                                                            CDPoint(0, 0, 5), Vecteur(0, 0, 1)));
    EXPECT_FALSE(CListPointControle::IntersectionDroitePlan(&r, CDPoint(1, 1, 1), CDPoint(1, 1, 1),
                                                            CDPoint(0, 0, 5), Vecteur(0, 0, 1)));
    EXPECT_FALSE(CListPointControle::IntersectionDroitePlan(
        nullptr, CDPoint(0, 0, 0), CDPoint(0, 0, 1), CDPoint(0, 0, 5), Vecteur(0, 0, 1)));
    // Parallel and coincident lines.
    EXPECT_FALSE(CListPointControle::IntersectionDroites(CDPoint(0, 0, 0), CDPoint(1, 0, 0),
                                                         CDPoint(0, 1, 0), CDPoint(5, 1, 0), r));
    EXPECT_FALSE(CListPointControle::IntersectionDroites(CDPoint(0, 0, 0), CDPoint(1, 0, 0),
                                                         CDPoint(2, 0, 0), CDPoint(5, 0, 0), r));
    ExpectPoint(r, 7, 7, 7);

    // The normal has length 2, so the method has to cope with normals that are not unit vectors.
    // The meeting point at z = 5 also lies beyond the second point, since the two points only fix
    // the line and do not bound it.
    ASSERT_TRUE(CListPointControle::IntersectionDroitePlan(&r, CDPoint(1, 2, 0), CDPoint(1, 2, 1),
                                                           CDPoint(0, 0, 5), Vecteur(0, 0, 2)));
    ExpectPoint(r, 1, 2, 5);
    ASSERT_TRUE(CListPointControle::ProjeterSurDroite(CDPoint(3, 4, 5), CDPoint(0, 0, 0),
                                                      CDPoint(0, 0, 2), r));
    ExpectPoint(r, 0, 0, 5);
    ExpectPoint(CListPointControle::ProjeterSurPlan(CDPoint(3, 4, 5), CDPoint(0, 0, 1),
                                                    CDPoint(1, 0, 1), CDPoint(0, 1, 1)),
                3, 4, 1);
}

TEST(PointsControle, CoplanarLinesMeetWhereverTheEndsLie) {
    struct Cas {
        CDPoint a, b, c, d, attendu;
    };
    // In the third case the meeting point lies outside both pairs: x = -3 is before a, and y = 0
    // is below the range 5 to 6 of c and d.
    const Cas cas[] = {
        {{0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}, {2, 0, 0}},    // crossing between a and b
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, {3, 0, 0}},    // beyond b
        {{0, 0, 0}, {1, 0, 0}, {-3, 5, 0}, {-3, 6, 0}, {-3, 0, 0}},  // before a
        {{0, 0, 1}, {2, 2, 1}, {0, 4, 1}, {4, 0, 1}, {2, 2, 1}},     // at b
        {{1, 1, 1}, {2, 3, 4}, {1, 1, 1}, {0, 5, 0}, {1, 1, 1}},     // at a
    };
    for (const Cas& c : cas) {
        CDPoint r;
        ASSERT_TRUE(CListPointControle::IntersectionDroites(c.a, c.b, c.c, c.d, r));
        ExpectPoint(r, c.attendu.x, c.attendu.y, c.attendu.z, 1e-9);
    }
}

TEST(PointsControle, PointsOfThePlaneLieInItAndSpanIt) {
    // Unit length is not assumed. The three axis normals matter because a helper direction chosen
    // parallel to the normal would give a zero cross product.
    const Vecteur normales[] = {{0, 0, 1}, {0, 1, 0},    {1, 0, 0},
                                {1, 2, 3}, {-3, 1, 0.5}, {0.2, -5, 0.1}};
    const CDPoint p(1, -2, 3);
    for (const Vecteur& n : normales) {
        CDPoint q1, q2;
        CListPointControle::PointsDuPlan(p, n, q1, q2);
        const Vecteur v1(q1.x - p.x, q1.y - p.y, q1.z - p.z),
            v2(q2.x - p.x, q2.y - p.y, q2.z - p.z);
        EXPECT_NEAR(n.ProduitScalaire(v1), 0, 1e-12);
        EXPECT_NEAR(n.ProduitScalaire(v2), 0, 1e-12);
        // Being perpendicular to n only puts both points in the plane. The cross product also
        // keeps p, q1 and q2 off a common line, so that together they define the plane.
        EXPECT_GT(v1.ProduitVectoriel(v2).Norme(), 0.1);
    }
}

TEST(PointsControle, EmptyingReleasesEverything) {
    CListPointControle l = ListeSegments(3);
    l.AjouterPoint(CDPoint(0, 0, 40));
    l.AjouterPoint(CDPoint(1, 1, 1), true);
    l.SelectionnerSegment(1, 1, false, false);
    l.Vider();
    EXPECT_EQ(l.nbPoints + l.nbSegments + l.nbFaces + l.nbSegmentsSelectionnes, 0);
    // Clearing a vector alone would keep its capacity, so this asks that the memory itself is
    // given back.
    EXPECT_EQ(l.points.capacity(), 0u);
    EXPECT_TRUE(l.pointsApercu.empty());
    EXPECT_EQ(l.etendue, 0.0);
}
