// Clicks and rubber bands on control items and component edges, as the view reports them: names,
// window positions and the point under the cursor.
#include <gtest/gtest.h>

#include "app/CListPointControle.h"

namespace {

// Each coordinate is compared by itself, so a failure shows which axis is off. The default
// tolerance leaves room for rounding in projections.
void ExpectPoint(const CDPoint& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// Names are negative and run through the points, then the segments, then the faces. With 4 points
// and 1 segment, point 0 is -1, point 3 is -4, segment 0 is -5 and face 0 would be -6. Zero and
// positive numbers name nothing.
int NomPoint(int i) { return -1 - i; }
// The name depends on the counts at the time of the call. Adding a point shifts the names of all
// segments and faces, so a name has to be computed after the last change to the list.
int NomSegment(const CListPointControle& l, int j) { return -1 - l.nbPoints - j; }
int NomFace(const CListPointControle& l, int k) { return -1 - l.nbPoints - l.nbSegments - k; }

// An edge on screen from (0, 0) to (100, 0) pixels, between the model points a and b.
const CDPoint kA(0, 0, 0), kB(10, 0, 0);
// Ten model units cover 100 pixels, so a click at x = 50 falls on the middle of the edge.
const CDPoint kEcranA(0, 0, 0), kEcranB(100, 0, 0);

}  // namespace

TEST(PointsClics, RubberBandPicksMeanOfTheItemsThatStandForSomething) {
    CListPointControle l;
    l.AjouterPoint(CDPoint(2, 2, 2));
    l.AjouterPoint(CDPoint(4, 4, 4));
    l.points.push_back({CDPoint(0, 0, 0), false, false});
    l.points.push_back({CDPoint(10, 0, 0), false, false});
    l.segments.push_back({2, 3, false});
    // The last points and the segment were pushed straight into the vectors, so the counts have to
    // be set by hand. The names are computed from these counts, not from the vector sizes.
    l.nbPoints = 4;
    l.nbSegments = 1;
    const int loin = -1 - 4 - 1 - 0 - 50;  // beyond the faces: names nothing
    CDPoint pique(9, 9, 9);
    bool trouve = false;
    ASSERT_TRUE(l.SelectionnerListeNoms({NomPoint(0), loin, NomPoint(1), NomSegment(l, 0)}, 1,
                                        false, false, pique, trouve));
    EXPECT_TRUE(trouve);
    // The segment counts once, by its midpoint (5, 0, 0). The mean is then (2 + 4 + 5) / 3 = 11/3
    // in x and (2 + 4 + 0) / 3 = 2 in y and z.
    ExpectPoint(pique, 11.0 / 3, 2, 2);
    EXPECT_EQ(l.selectionPoints, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(l.selectionSegments, std::vector<int32_t>{0});

    // Nothing but names of nothing: the picked point stays.
    pique = CDPoint(9, 9, 9);
    // The call succeeds although no name fits; trouve alone tells that nothing was found.
    ASSERT_TRUE(l.SelectionnerListeNoms({loin, 5}, 1, false, false, pique, trouve));
    EXPECT_FALSE(trouve);
    ExpectPoint(pique, 9, 9, 9);
}

TEST(PointsClics, RubberBandNamesSurviveTheDeletionOfSegmentsMadeForTheSelection) {
    CListPointControle l;
    for (int j = 0; j < 4; ++j) l.AjouterSegment(CDPoint(0, j, 0), CDPoint(1, j, 0));
    l.AjouterPoint(CDPoint(5, 5, 5));
    const int point = l.nbPoints - 1;
    // Marked as made for the selection, segment 1 is deleted as soon as a plain selection replaces
    // the current one. Segment 3 then moves down to index 2.
    l.segments[1].pourSelection = true;
    ASSERT_GE(l.SelectionnerSegment(1, 1, false, false), 0);
    // Taken as a copy, because the deletion shifts the elements of the vector and a reference
    // would end up on another segment or past the end.
    const CSegmentControle troisieme = l.segments[3];
    // The band holds the point and segment 3, named with the counts of the pick.
    CDPoint pique;
    bool trouve = false;
    ASSERT_TRUE(l.SelectionnerListeNoms({NomPoint(point), NomSegment(l, 3)}, 1, false, false, pique,
                                        trouve));
    ASSERT_EQ(l.nbSegments, 3);
    ASSERT_EQ(l.nbSegmentsSelectionnes, 1);
    // The position in the list has changed, so the segment is recognised by its end points, whose
    // indices the deletion leaves alone.
    const CSegmentControle& choisi = l.segments[static_cast<size_t>(l.selectionSegments[0])];
    EXPECT_EQ(choisi.debut, troisieme.debut);
    EXPECT_EQ(choisi.fin, troisieme.fin);
    EXPECT_EQ(l.selectionPoints, std::vector<int32_t>{point});
}

TEST(PointsClics, OneNamePicksTheItemsFirstPoint) {
    CListPointControle l;
    l.AjouterPoint(CDPoint(1, 2, 3));
    l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(0, 0, 10));
    l.AjouterFace(CDPoint(0, 0, 20), CDPoint(1, 0, 20), CDPoint(0, 1, 20));
    CDPoint p;
    ASSERT_TRUE(l.SelectionnerNom(NomPoint(0), 1, false, false, p));
    ExpectPoint(p, 1, 2, 3);
    ASSERT_TRUE(l.SelectionnerNom(NomSegment(l, 0), 1, false, false, p));
    // A segment is stored slightly longer than asked, by the factor 1.01970842 shared between both
    // ends. For a length of 10 the start moves back by 10 x 0.01970842 / 2 = 0.0985421.
    ExpectPoint(p, 0, 0, -0.0985421);
    ASSERT_TRUE(l.SelectionnerNom(NomFace(l, 0), 1, false, false, p));
    EXPECT_NEAR(p.z, 20, 1e-12);
    // One past the last face. This failed pick and the next leave the face selected before them in
    // place, as the final count shows.
    EXPECT_FALSE(l.SelectionnerNom(NomFace(l, 1), 1, false, false, p));
    EXPECT_FALSE(l.SelectionnerNom(7, 1, false, false, p));
    EXPECT_EQ(l.nbFacesSelectionnees, 1);
}

TEST(PointsClics, EdgeClickByPositionAlongTheEdge) {
    struct Cas {
        int mode;
        bool caseAretes;
        double x;         // click position, pixels from a
        int segments;     // segments made for the selection
        int points;       // selected points
        CDPoint premier;  // first selected point when points > 0
    };
    // In mode 1 a click near an end takes that end, and one further inside makes a segment. Inside
    // the edge, modes 6 and 10 take both ends and mode 4 makes a segment, while mode 3 does one or
    // the other depending on caseAretes.
    const Cas cas[] = {
        {1, false, 50, 1, 0, {}}, {1, false, 20, 0, 1, kA}, {1, false, 40, 1, 0, {}},
        {1, false, 85, 0, 1, kB}, {3, false, 50, 0, 2, kA}, {3, true, 50, 1, 0, {}},
        {6, false, 50, 0, 2, kA}, {4, false, 50, 1, 0, {}}, {10, false, 50, 0, 2, kA},
    };
    for (const Cas& c : cas) {
        CListPointControle l;
        // The click lies 3 pixels beside the edge, so its position along the edge has to be found
        // by projection.
        ASSERT_TRUE(l.SelectionnerAreteFenetre(kA, kB, kEcranA, kEcranB, CDPoint(c.x, 3, 0), c.mode,
                                               c.caseAretes, false, false));
        EXPECT_EQ(l.nbSegmentsSelectionnes, c.segments) << c.mode << " " << c.x;
        EXPECT_EQ(l.nbPointsSelectionnes, c.points) << c.mode << " " << c.x;
        if (c.segments) EXPECT_TRUE(l.segments.back().pourSelection);
        if (c.points) {
            const CPointControle& p = l.points[static_cast<size_t>(l.selectionPoints[0])];
            EXPECT_EQ(p.position, c.premier);
            EXPECT_FALSE(p.montre);  // ends are taken as hidden points
        }
    }
}

TEST(PointsClics, SegmentMadeForTheSelectionGoesAtTheNextPlainClick) {
    CListPointControle l;
    // Added before the edge click, so its index stays 0 whatever the selection adds or removes
    // after it.
    l.AjouterPoint(CDPoint(0, 50, 0));
    ASSERT_TRUE(l.SelectionnerAreteFenetre(kA, kB, kEcranA, kEcranB, CDPoint(50, 0, 0), 1, false,
                                           false, false));
    ASSERT_EQ(l.nbSegments, 1);
    // The third argument is false, so this click replaces the selection, and the segment that
    // existed only for it is deleted. The point is still selected correctly afterwards.
    ASSERT_TRUE(l.SelectionnerPoint(0, 1, false, false));
    EXPECT_EQ(l.nbSegments, 0);
    EXPECT_EQ(l.selectionPoints, std::vector<int32_t>{0});
}

TEST(PointsClics, InsideAnEdgeInMode6BothEndsReplaceTwoSelectedPoints) {
    CListPointControle l;
    l.AjouterPoint(CDPoint(0, 50, 0));
    l.AjouterPoint(CDPoint(0, 60, 0));
    l.SelectionnerPoint(0, 6, false, false);
    l.SelectionnerPoint(1, 6, true, false);
    // The third argument asks to add to the selection, yet the result is two points and not four:
    // the ends push out the earlier pair, and stay in the order a, b.
    ASSERT_TRUE(l.SelectionnerAreteFenetre(kA, kB, kEcranA, kEcranB, CDPoint(50, 0, 0), 6, false,
                                           true, false));
    ASSERT_EQ(l.nbPointsSelectionnes, 2);
    EXPECT_EQ(l.points[static_cast<size_t>(l.selectionPoints[0])].position, kA);
    EXPECT_EQ(l.points[static_cast<size_t>(l.selectionPoints[1])].position, kB);
}

TEST(PointsClics, ClickOnAPointInMode1OnlyMovesThePickedPoint) {
    CListPointControle l;
    l.AjouterPoint(CDPoint(1, 2, 3));
    CDPoint L;
    // The empty function is enough here, since the position of a named point is known without
    // looking under the cursor.
    EXPECT_TRUE(l.ClicNom(NomPoint(0), 1, 0, CDPoint(), {}, L));
    ExpectPoint(L, 1, 2, 3);
    // The picked point passed in already equals the clicked one, so nothing moves and the result
    // is false.
    EXPECT_FALSE(l.ClicNom(NomPoint(0), 1, 0, CDPoint(1, 2, 3), {}, L));
    EXPECT_EQ(l.nbPoints, 1);
    EXPECT_EQ(l.nbSegments + l.nbFaces + l.nbPointsSelectionnes, 0);
    EXPECT_FALSE(l.ClicNom(NomPoint(5), 1, 0, CDPoint(), {}, L));
}

TEST(PointsClics, PlaneClickOnAPointNeedsASegmentThroughIt) {
    CListPointControle l;
    // Four parallel segments, of which only the last passes through the point used below. A search
    // that stopped at an earlier segment would find no plane to add.
    for (int j = 0; j < 4; ++j) l.AjouterSegment(CDPoint(0, 10.0 * j, 0), CDPoint(0, 10.0 * j, 1));
    l.AjouterPoint(CDPoint(7, 7, 7));   // on no segment
    // The point is beyond the end of segment 3, which runs from z = 0 to about 1; being on its
    // line is enough.
    l.AjouterPoint(CDPoint(0, 30, 4));  // on the line of segment 3
    const int horsLigne = l.nbPoints - 2, surLigne = l.nbPoints - 1;
    CDPoint L;
    l.ClicNom(NomPoint(horsLigne), 4, 2, CDPoint(), {}, L);
    EXPECT_EQ(l.nbFaces, 0);
    l.ClicNom(NomPoint(surLigne), 4, 2, CDPoint(), {}, L);
    ASSERT_EQ(l.nbFaces, 1);
    const CFaceControle f = l.faces[0];
    const Vecteur n = Vecteur::NormaleUnitaire(l.points[static_cast<size_t>(f.a)].position,
                                               l.points[static_cast<size_t>(f.b)].position,
                                               l.points[static_cast<size_t>(f.c)].position);
    // The plane stands across the segment, which is parallel to z. The normal may point either
    // way, hence the absolute value.
    EXPECT_NEAR(std::fabs(n.z), 1, 1e-9);
    EXPECT_NEAR(l.points[static_cast<size_t>(f.a)].position.z, 4, 1e-9);
}

TEST(PointsClics, ClickOnSegmentOrFaceTakesThePointUnderTheCursor) {
    CListPointControle l;
    l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(10, 0, 0));
    l.AjouterFace(CDPoint(0, 0, 5), CDPoint(1, 0, 5), CDPoint(0, 1, 5));
    auto sous = [](CDPoint& p) {
        // One cursor point serves both items: projected on the segment it gives (3, 0, 0), and on
        // the plane of the face (3, 0.2, 5).
        p = CDPoint(3, 0.2, 4.9);
        return true;
    };
    auto rien = [](CDPoint&) { return false; };
    CDPoint L;
    EXPECT_FALSE(l.ClicNom(NomSegment(l, 0), 4, 0, CDPoint(), rien, L));
    // With no point under the cursor nothing is added: there are still the 2 ends of the segment
    // and the 3 corners of the face.
    EXPECT_EQ(l.nbPoints, 2 + 3);
    // Segment, kind 2: the projected point and the plane across the segment.
    ASSERT_TRUE(l.ClicNom(NomSegment(l, 0), 4, 2, CDPoint(), sous, L));
    ExpectPoint(L, 3, 0, 0);
    EXPECT_EQ(l.ChercherPoint(CDPoint(3, 0, 0)) >= 0 &&
                  l.points[static_cast<size_t>(l.ChercherPoint(CDPoint(3, 0, 0)))].montre,
              true);
    EXPECT_EQ(l.nbFaces, 2);
    // Face, kind 1: the projected point and the normal line.
    const int nomFace = NomFace(l, 0);
    ASSERT_TRUE(l.ClicNom(nomFace, 4, 1, CDPoint(), sous, L));
    ExpectPoint(L, 3, 0.2, 5);
    ASSERT_EQ(l.nbSegments, 2);
    const CSegmentControle s = l.segments[1];
    EXPECT_NEAR(l.points[static_cast<size_t>(s.debut)].position.x, 3, 1e-9);
    EXPECT_NEAR(std::fabs(l.points[static_cast<size_t>(s.fin)].position.z -
                          l.points[static_cast<size_t>(s.debut)].position.z),
                10 * 1.01970842, 1e-9);
    // Outside mode 4 only the picked point moves.
    const int avant = l.nbPoints;
    ASSERT_TRUE(l.ClicNom(NomSegment(l, 0), 1, 0, CDPoint(), sous, L));
    // Here the point under the cursor is taken as it is, without projection on the segment.
    ExpectPoint(L, 3, 0.2, 4.9);
    EXPECT_EQ(l.nbPoints, avant);
}

TEST(PointsClics, SurfaceClickAddsByKind) {
    struct Cas {
        int type, points, segments, faces;
    };
    // Kind 1 gives the 2 ends of the normal line and kind 2 the 3 corners of the plane. Kinds
    // outside 0 to 2 add nothing, not even the clicked point.
    const Cas cas[] = {{0, 1, 0, 0}, {1, 2, 1, 0}, {2, 3, 0, 1}, {-1, 0, 0, 0}, {3, 0, 0, 0}};
    for (const Cas& c : cas) {
        CListPointControle l;
        l.AjouterDepuisClicType(CDPoint(1, 1, 1), Vecteur(0, 0, 1), c.type);
        EXPECT_EQ(l.nbPoints, c.points) << c.type;
        EXPECT_EQ(l.nbSegments, c.segments) << c.type;
        EXPECT_EQ(l.nbFaces, c.faces) << c.type;
    }
}
