// The working frame: completion from the active axis, direction buttons, selection taken as an
// axis, refusals, and the two rotations against the matrices they stand for.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/CListPointControle.h"
#include "construction/RepereTravail.h"
#include "foundation/CMatrice.h"
#include "foundation/CTransformation.h"

namespace {

// The default margin suits computed values; a tol of 0 asks for exact equality, which
// PointsTurnThroughTheFrame uses.
void ExpectPoint(const CDPoint& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The second rotation is the right-hand factor, so it acts on a point before the first one. Both
// axes pass through the origin.
CMatrice Composee(const RotationsRepere& r) {
    auto rot = [](const CDPoint& a, double angle) {
        return CMatrice(CTransformation(CTransformation::Rotation, a.x, a.y, a.z, 0, 0, 0, angle));
    };
    return rot(r.axe1, r.angle1) * rot(r.axe2, r.angle2);
}

}  // namespace

TEST(RepereTravail, DocumentedCases) {
    struct Cas {
        const char* nom;
        CDPoint a1, a2, a3;
        // Axes are numbered from 1 here, while the axes and inverse arrays start at 0. The value 0
        // means that no axis is active, as in the standard case.
        int actif;
        bool valide;
        CDPoint axe1;
        double angle1;
        CDPoint axe2;
        double angle2;
    };
    // For "axis 1 along z", a turn of 90 degrees about -y carries x onto z, and no second turn is
    // needed. An axis of length 2 is refused rather than scaled down, and a refusal gives null
    // axes and angles.
    const Cas cas[] = {
        {"standard", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0, true, {0, 1, 0}, 0, {1, 0, 0}, 0},
        {"axis 1 along z", {0, 0, 1}, {0, 1, 0}, {0, 0, 1}, 1, true, {0, -1, 0}, 90, {1, 0, 0}, 0},
        {"axis 1 reversed",
         {-1, 0, 0},
         {0, 1, 0},
         {0, 0, 1},
         1,
         true,
         {0, 1, 0},
         180,
         {1, 0, 0},
         0},
        {"typed 2", {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, false, {}, 0, {}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CAxesRepere r;
        r.axes = {c.a1, c.a2, c.a3};
        r.axeActif = c.actif;
        // Completion has to come before the calculation: in the second case axes 1 and 3 are both
        // given along z, and it is the completion that makes the set perpendicular.
        r.Completer();
        RotationsRepere rot;
        EXPECT_EQ(r.Calculer(rot), c.valide);
        ExpectPoint(rot.axe1, c.axe1.x, c.axe1.y, c.axe1.z);
        EXPECT_NEAR(rot.angle1, c.angle1, 1e-9);
        ExpectPoint(rot.axe2, c.axe2.x, c.axe2.y, c.axe2.z);
        EXPECT_NEAR(rot.angle2, c.angle2, 1e-9);
    }
    // The completion of "axis 1 along z".
    CAxesRepere r;
    // Axis 3 is replaced by the cross product of axes 1 and 2: (0, 0, 1) x (0, 1, 0) = (-1, 0, 0).
    // Axis 2 was already perpendicular to axis 1 and stays.
    r.axes = {CDPoint(0, 0, 1), CDPoint(0, 1, 0), CDPoint(0, 0, 1)};
    r.axeActif = 1;
    r.Completer();
    ExpectPoint(r.axes[2], -1, 0, 0);
    ExpectPoint(r.axes[1], 0, 1, 0);
}

// x cross y gives +z, but the third axis points to -z. No pair of rotations can produce a mirrored
// set, so the calculation fails and leaves null results.
TEST(RepereTravail, LeftHandedSetIsRefused) {
    CAxesRepere r;
    r.axes = {CDPoint(1, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, -1)};
    RotationsRepere rot;
    EXPECT_FALSE(r.Calculer(rot));
    EXPECT_EQ(rot.angle1, 0);
    EXPECT_EQ(rot.axe1.Norme(), 0);
}

TEST(RepereTravail, DirectionButtonTwiceGivesTheFrameBack) {
    CAxesRepere r;
    // Reversing one axis alone would make the set left-handed, so axis 3 turns with axis 1. The
    // flag records the state of the button, and the second press clears it.
    r.InverserSens(1);
    EXPECT_TRUE(r.inverse[0]);
    ExpectPoint(r.axes[0], -1, 0, 0);
    ExpectPoint(r.axes[2], 0, 0, -1);
    RotationsRepere rot;
    EXPECT_TRUE(r.Calculer(rot));  // still right-handed
    r.InverserSens(1);
    EXPECT_FALSE(r.inverse[0]);
    ExpectPoint(r.axes[0], 1, 0, 0);
    ExpectPoint(r.axes[2], 0, 0, 1);
    r.InverserSens(3);
    // The axis is overwritten by hand after a button press, to show that the reset restores both
    // the directions and the flags.
    r.axes[0] = CDPoint(0, 1, 0);
    r.Reinitialiser();
    EXPECT_FALSE(r.inverse[2]);
    ExpectPoint(r.axes[0], 1, 0, 0);
    ExpectPoint(r.axes[2], 0, 0, 1);
}

TEST(RepereTravail, SelectedSegmentBecomesTheActiveAxisAndGoes) {
    CListPointControle l;
    ASSERT_TRUE(l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(0, 0, 5)));
    // This mark makes the segment a temporary one. Taking the selection then deletes it from the
    // store instead of just deselecting it.
    l.segments[0].pourSelection = true;
    ASSERT_GE(l.SelectionnerSegment(0, 1, false, false), 0);
    CAxesRepere r;
    r.axeActif = 2;
    ASSERT_TRUE(r.PrendreSelection(l));
    r.Completer();
    // The segment's length of 5 is normalised away. With axis 2 along z and axis 1 kept along x,
    // axis 3 is x cross z = (0, -1, 0).
    ExpectPoint(r.axes[1], 0, 0, 1);
    ExpectPoint(r.axes[2], 0, -1, 0);
    ExpectPoint(r.axes[0], 1, 0, 0);
    EXPECT_EQ(l.nbSegments, 0);  // made for the selection: deleted with it
    EXPECT_EQ(l.nbSegmentsSelectionnes, 0);
    // Nothing selected: nothing taken.
    EXPECT_FALSE(r.PrendreSelection(l));
    // Two points, axis 1 inverted.
    l.AjouterPoint(CDPoint(1, 1, 1));
    l.AjouterPoint(CDPoint(1, 4, 1));
    // Indices are counted back from the end, so they do not depend on what the store already held.
    // The third argument of the next call adds to the selection instead of replacing it.
    l.SelectionnerPoint(l.nbPoints - 2, 1, false, false);
    l.SelectionnerPoint(l.nbPoints - 1, 1, true, false);
    r.axeActif = 1;
    r.inverse[0] = true;
    ASSERT_TRUE(r.PrendreSelection(l));
    // The points run from (1, 1, 1) to (1, 4, 1), which is +y; the inverted flag of axis 1 turns
    // it into -y.
    ExpectPoint(r.axes[0], 0, -1, 0);
    EXPECT_EQ(l.nbPointsSelectionnes, 0);
}

TEST(RepereTravail, RotationsOfRandomFramesMapTheModelAxesOntoTheFrame) {
    std::mt19937 alea(12345);
    std::normal_distribution<double> g;
    for (int essai = 0; essai < 500; ++essai) {
        // Builds a right-handed unit frame from two random vectors: a is normalised, c is the unit
        // normal to a and b, and d = c x a completes it. d needs no normalising because c and a
        // are perpendicular unit vectors.
        CDPoint a(g(alea), g(alea), g(alea)), b(g(alea), g(alea), g(alea));
        a = CDPoint(a.x / a.Norme(), a.y / a.Norme(), a.z / a.Norme());
        CDPoint c;
        c.ProduitVectoriel(a, b);
        c = CDPoint(c.x / c.Norme(), c.y / c.Norme(), c.z / c.Norme());
        CDPoint d;
        d.ProduitVectoriel(c, a);
        CAxesRepere r;
        r.axes = {a, d, c};
        RotationsRepere rot;
        ASSERT_TRUE(r.Calculer(rot));
        const CMatrice m = Composee(rot);
        // The images of the three model axes fix a rotation completely, so comparing them with the
        // frame covers the whole matrix.
        const CDPoint ex = m.Transformer(CDPoint(1, 0, 0)), ey = m.Transformer(CDPoint(0, 1, 0)),
                      ez = m.Transformer(CDPoint(0, 0, 1));
        ExpectPoint(ex, a.x, a.y, a.z);
        ExpectPoint(ey, d.x, d.y, d.z);
        ExpectPoint(ez, c.x, c.y, c.z);
    }
    // Frames at the edges of the angle range: axis 1 along +-x, axis 2 along +-y.
    const CDPoint speciaux[][3] = {{{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
                                   {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
                                   {{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
                                   {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}};
    // Half turns are where an angle can jump between 180 and -180 or an axis become undefined. The
    // first frame, for example, is a half turn about x followed by one about y.
    for (const auto& s : speciaux) {
        CAxesRepere r;
        r.axes = {s[0], s[1], s[2]};
        RotationsRepere rot;
        ASSERT_TRUE(r.Calculer(rot));
        const CMatrice m = Composee(rot);
        for (int i = 0; i < 3; ++i) {
            // The comparisons convert to 1 or 0, giving the unit vector of axis i.
            const CDPoint e(i == 0, i == 1, i == 2);
            const CDPoint t = m.Transformer(e);
            ExpectPoint(t, s[i].x, s[i].y, s[i].z);
        }
    }
}

TEST(RepereTravail, PointsTurnThroughTheFrame) {
    RotationsRepere r;
    r.axe1 = CDPoint(0, 0, 1);
    r.angle1 = 90;
    ExpectPoint(TournerParRepere(r, CDPoint(1, 0, 0)), 0, 1, 0);
    // A millionth of a degree would move y by about 1.7e-8. The zero tolerance demands exactly (1,
    // 0, 0), so an angle this small has to be treated as no rotation.
    r.angle1 = 1e-6;
    ExpectPoint(TournerParRepere(r, CDPoint(1, 0, 0)), 1, 0, 0, 0);
}
