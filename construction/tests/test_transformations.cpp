// The transformation bar's pages without windows: captures from the control-point store, the
// records built, the store's items moved or copied, components transformed in their own frame
// (checked against the placed solid), copies placed under a target, and the arithmetic of the
// transformation-list dialog.
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <BRepClass3d_SolidClassifier.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include "app/CListPointControle.h"
#include "app/tests/EnvironnementTest.h"
#include "construction/ListeTransformations.h"
#include "construction/PagesTransformation.h"
#include "construction/RepereComposant.h"
#include "foundation/CMatrice.h"
#include "model/CComposant.h"
#include "platform/Registre.h"
#include "ray_query/CListeIntersections.h"
#include "ray_query/CTireRayon.h"

namespace {

using T = CTransformation;
namespace lt = liste_transformations;

void ExpectPoint(const CDPoint& p, double x, double y, double z, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// The matrix that takes the component's local points to model space, with its own records and
// those of its ancestors included.
CMatrice Monde(const CComposant& c) {
    CMatrice m;
    c.GetMatriceCumulee(m, -1);
    return m;
}

// A structure, region, element and box, the groups placed by the given records.
struct Modele {
    // The root owns the whole tree; the three other pointers are borrowed from it and end with it.
    std::unique_ptr<CComposant> racine =
        std::make_unique<CComposant>(CComposant::Structure, 0, "S");
    CComposant* region = nullptr;
    CComposant* element = nullptr;
    CComposant* boite = nullptr;
    Modele() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        region = racine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        element = region->InsererEnfant(0, e);
        auto b = std::make_unique<CComposant>(CComposant::Boite, 0, "B");
        boite = element->InsererEnfant(0, b);
        // A 10 x 20 x 30 box, whose volume of 6000 is used as a reference further down.
        boite->DefinirBoite(10, 20, 30, 0, 1);
    }
};

// The placed solid of a leaf, through its element (the element's world matrix refreshed first).
TopoDS_Shape FormePlacee(CComposant& feuille) {
    // The climb to the root is needed because a node's world matrix depends on those above it:
    // refreshing from the element alone would keep outdated matrices of its ancestors.
    CComposant* racine = &feuille;
    while (racine->parent) racine = racine->parent;
    racine->MettreAJourMatrices();
    // The solid is built by the parent, so the leaf must have one. In Modele the element holds a
    // single box, and its placed solid is therefore the box's.
    return feuille.parent->ConstruireFormePlacee();
}

std::vector<CDPoint> Sommets(CComposant& c) {
    std::vector<CDPoint> s;
    const TopoDS_Shape f = FormePlacee(c);
    // The explorer visits a vertex once for each edge and face that uses it, so the list holds
    // repeats and is longer than 8. The order follows the topology, which lets two lists of the
    // same solid be compared index by index.
    for (TopExp_Explorer x(f, TopAbs_VERTEX); x.More(); x.Next()) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(x.Current()));
        s.emplace_back(p.X(), p.Y(), p.Z());
    }
    return s;
}

// --- Captures --------------------------------------------------------------------------------

TEST(CapturesTransformation, TranslationTakesTwoPointsAndEmptiesThePointSelection) {
    CListPointControle l;
    ASSERT_TRUE(l.AjouterPoint(CDPoint(1, 2, 3)));
    ASSERT_TRUE(l.AjouterPoint(CDPoint(4, 6, 3)));
    // The page waits in state 1 until two points are selected and goes to state 0 once they are
    // read. The first point becomes the origin, the second the end.
    ParametresTranslation t;
    ASSERT_TRUE(l.SelectionnerPoint(0, 10, false, false));
    EXPECT_EQ(t.LirePoints(l, nullptr), Capture::Rien);  // one point: still waiting
    EXPECT_EQ(t.etat, 1);
    ASSERT_TRUE(l.SelectionnerPoint(1, 10, true, false));
    CDPoint pique;
    EXPECT_EQ(t.LirePoints(l, &pique), Capture::Lue);
    EXPECT_EQ(t.etat, 0);
    // The vector is the end minus the origin: (4 - 1, 6 - 2, 3 - 3) = (3, 4, 0). The optional
    // pique receives the first point.
    ExpectPoint(t.vecteur, 3, 4, 0);
    ExpectPoint(t.origine, 1, 2, 3);
    ExpectPoint(t.fin, 4, 6, 3);
    ExpectPoint(pique, 1, 2, 3);
    EXPECT_EQ(l.nbPointsSelectionnes, 0);
    EXPECT_EQ(l.nbPoints, 2);  // the points themselves stay
    // A negative zero equals 0 in the comparisons above and would pass unnoticed, so its sign bit
    // is read separately.
    EXPECT_FALSE(std::signbit(t.vecteur.z));
}

TEST(CapturesTransformation, TranslationReversedTwiceComesBack) {
    ParametresTranslation t;
    t.Inverser();  // a zero vector: nothing
    ExpectPoint(t.vecteur, 0, 0, 0);
    // Reversing negates the vector and swaps the two ends, so that the end stays equal to the
    // origin plus the vector.
    t.origine = CDPoint(1, 1, 1), t.fin = CDPoint(2, 3, 4), t.vecteur = CDPoint(1, 2, 3);
    t.Inverser();
    ExpectPoint(t.vecteur, -1, -2, -3);
    ExpectPoint(t.origine, 2, 3, 4);
    t.Inverser();
    ExpectPoint(t.vecteur, 1, 2, 3);
    ExpectPoint(t.origine, 1, 1, 1);
    ExpectPoint(t.fin, 2, 3, 4);
    // Typing a component keeps the origin and recomputes the end: y becomes 1 - 5 = -4.
    t.Saisir(1, -5);
    ExpectPoint(t.vecteur, 1, -5, 3);
    ExpectPoint(t.fin, 2, -4, 4);
}

// The page moves through the axis, the centre and the angle in turn. Its state is 2 after the
// axis, 3 after the centre and 0 when the angle is known, and the number of points it accepts
// depends on that state.
TEST(CapturesTransformation, RotationSequenceFromPoints) {
    CListPointControle l;
    ParametresRotation r;
    const auto choisir = [&](const std::vector<CDPoint>& ps) {
        for (size_t i = 0; i < ps.size(); ++i) {
            l.AjouterPoint(ps[i]);
            // The index is looked up by position, because a point such as the origin is used
            // several times and may already be in the store. The first point of a batch replaces
            // the selection, the others are added to it.
            ASSERT_TRUE(l.SelectionnerPoint(l.ChercherPoint(ps[i]), 11, i > 0, false));
        }
    };
    choisir({CDPoint(0, 0, 0), CDPoint(0, 0, 10)});
    EXPECT_EQ(r.LirePoints(l), Capture::Lue);
    // The axis is stored with unit length: the points are 10 apart along z and give (0, 0, 1).
    ExpectPoint(r.axe, 0, 0, 1);
    EXPECT_EQ(r.etat, 2);
    choisir({CDPoint(5, 5, 0)});
    EXPECT_EQ(r.LirePoints(l), Capture::Lue);
    ExpectPoint(r.centre, 5, 5, 0);
    EXPECT_EQ(r.etat, 3);
    choisir({CDPoint(1, 0, 0), CDPoint(0, 0, 0)});
    EXPECT_EQ(r.LirePoints(l), Capture::Rien);  // two points: waits for the third
    EXPECT_EQ(r.etat, 3);
    l.Deselectionner(0);
    // The second of the three points is the vertex of the angle: from it, one arm goes along x and
    // the other along y, hence 90 degrees.
    choisir({CDPoint(1, 0, 0), CDPoint(0, 0, 0), CDPoint(0, 1, 0)});
    EXPECT_EQ(r.LirePoints(l), Capture::Lue);
    EXPECT_NEAR(r.angle, 90.0, 1e-12);
    EXPECT_EQ(r.etat, 0);
    EXPECT_EQ(l.nbPointsSelectionnes, 0);
    const CTransformation e = r.Enregistrement();
    EXPECT_EQ(e.type, T::Rotation);
    // In a rotation record the first three values are the axis, the next three the centre and the
    // last, index 6, the angle in degrees. It is copied without any arithmetic, so exact equality
    // holds.
    EXPECT_EQ(e.valeurs[6], r.angle);
}

TEST(CapturesTransformation, RotationAngleFromTwoSegmentsAndRefusedSelections) {
    CListPointControle l;
    ParametresRotation r;
    // Jumps straight to the angle step, since the axis and the centre play no part in measuring
    // the angle.
    r.etat = 3;
    ASSERT_TRUE(l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(1, 0, 0)));
    ASSERT_TRUE(l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(0, 1, 0)));
    ASSERT_GE(l.SelectionnerSegment(0, 11, false, false), 0);
    // One segment gives a single direction, so the page keeps waiting. Two selected segments give
    // an angle without a common vertex being needed.
    EXPECT_EQ(r.LirePoints(l), Capture::Rien);
    ASSERT_GE(l.SelectionnerSegment(1, 11, true, false), 0);
    EXPECT_EQ(r.LirePoints(l), Capture::Lue);
    EXPECT_NEAR(r.angle, 90.0, 1e-9);

    // Five points, or points that coincide, give no second direction: refused, still waiting.
    struct Cas {
        std::vector<CDPoint> points;
    };
    const std::vector<Cas> cas = {
        {{CDPoint(1, 0, 0), CDPoint(0, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, 1),
          CDPoint(2, 2, 2)}},
        {{CDPoint(1, 0, 0), CDPoint(0, 0, 0), CDPoint(0, 0, 0)}},
    };
    for (const Cas& c : cas) {
        CListPointControle m;
        ParametresRotation q;
        q.etat = 3;
        q.angle = 12;
        for (size_t i = 0; i < c.points.size(); ++i) {
            m.AjouterPoint(c.points[i]);
            // The selection list is filled directly, with its count set to match afterwards. In
            // the second case the lookup by position returns the same index for both origins, so
            // one point stands in the selection twice.
            m.selectionPoints.push_back(m.ChercherPoint(c.points[i]));
        }
        m.nbPointsSelectionnes = int32_t(m.selectionPoints.size());
        // A refusal differs from waiting: the selection can never give an angle. The state and the
        // earlier angle of 12 must both survive it.
        EXPECT_EQ(q.LirePoints(m), Capture::Refusee) << c.points.size();
        EXPECT_EQ(q.etat, 3);
        EXPECT_EQ(q.angle, 12);
    }
    double a = 0;
    // The first direction runs from the second argument to the first, the other from the third to
    // the fourth. Here the first has no length, so there is no angle to give.
    EXPECT_FALSE(AngleEntre(CDPoint(), CDPoint(), CDPoint(), CDPoint(1, 0, 0), a));
    // Parallel directions stay within acos's range despite rounding.
    ASSERT_TRUE(
        AngleEntre(CDPoint(0.1, 0.2, 0.3), CDPoint(), CDPoint(), CDPoint(0.1, 0.2, 0.3), a));
    // Both directions are (0.1, 0.2, 0.3). Rounding can bring their cosine just above 1, where
    // acos returns NaN; exactly 0 is expected.
    EXPECT_EQ(a, 0.0);
}

TEST(CapturesTransformation, RotationReversal) {
    ParametresRotation r;
    r.axe = CDPoint(0, 0, 1);
    // With a non-zero angle, reversing changes the sign of the angle and leaves the axis alone.
    // With an angle of 0 that would have no visible effect, so the axis is turned round instead,
    // and a null axis stays null.
    r.angle = 30;
    r.Inverser();
    EXPECT_EQ(r.angle, -30);
    r.angle = 0;
    r.Inverser();
    ExpectPoint(r.axe, 0, 0, -1);
    r.axe = CDPoint();
    r.Inverser();
    ExpectPoint(r.axe, 0, 0, 0);
}

// The mirror plane is captured in two steps: the segment gives its normal, reduced to unit length,
// and the point fixes where the plane lies. The state goes to 2, then to 0.
TEST(CapturesTransformation, ReflectionFromASegmentThenAPoint) {
    CListPointControle l;
    ParametresReflexion f;
    ASSERT_TRUE(l.AjouterSegment(CDPoint(0, 0, 0), CDPoint(0, 0, 2)));
    ASSERT_GE(l.SelectionnerSegment(0, 13, false, false), 0);
    EXPECT_EQ(f.LirePoints(l), Capture::Lue);
    ExpectPoint(f.normale, 0, 0, 1);
    EXPECT_EQ(l.nbSegmentsSelectionnes, 0);
    EXPECT_EQ(f.etat, 2);
    l.AjouterPoint(CDPoint(0, 0, 5));
    ASSERT_TRUE(l.SelectionnerPoint(l.ChercherPoint(CDPoint(0, 0, 5)), 13, false, false));
    EXPECT_EQ(f.LirePoints(l), Capture::Lue);
    ExpectPoint(f.pointPlan, 0, 0, 5);
    EXPECT_EQ(f.etat, 0);

    // A selected point (1, 1, 1) goes to (1, 1, 9).
    l.AjouterPoint(CDPoint(1, 1, 1));
    ASSERT_TRUE(l.SelectionnerPoint(l.ChercherPoint(CDPoint(1, 1, 1)), 13, false, false));
    // The plane is z = 5, so z = 1 goes to 2 * 5 - 1 = 9. Because this is a move and not a copy,
    // the old point is hidden; it stays in the store and can still be found.
    TransformerSelection(l, CMatrice(f.Enregistrement()), false);
    EXPECT_GE(l.ChercherPoint(CDPoint(1, 1, 9)), 0);
    EXPECT_FALSE(l.points[size_t(l.ChercherPoint(CDPoint(1, 1, 1)))].montre);
}

TEST(CapturesTransformation, DirectionLengthLimit) {
    struct Cas {
        T t;
        bool valide;
    };
    // The length must exceed 1e-6 strictly: exactly 1e-6 is rejected and 1.1e-6 accepted. A point
    // symmetry has no direction, so its three zeros are valid.
    const Cas cas[] = {
        {T(T::Translation, 1e-6, 0, 0, 0, 0, 0, 0), false},
        {T(T::Translation, 1.1e-6, 0, 0, 0, 0, 0, 0), true},
        {T(T::Rotation, 0, 0, 0, 1, 1, 1, 90), false},
        {T(T::Reflexion, 0, 0, 0, 0, 0, 5, 0), false},
        {T(T::Reflexion, 0, 0, 1, 0, 0, 5, 0), true},
        {T(T::SymetriePoint, 0, 0, 0, 1, 2, 3, 0), true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(DirectionValide(c.t), c.valide) << c.t.type << " " << c.t.valeurs[0];
}

// --- The store branch ----------------------------------------------------------------------------

TEST(SelectionTransformee, PointsAndFaceMovedOrCopied) {
    // The same setup is run as a move and as a copy; what happens to the originals is where the
    // two results part.
    for (bool copie : {false, true}) {
        CListPointControle l;
        const CDPoint a(0, 0, 0), b(10, 0, 0), c(0, 10, 0);
        ASSERT_TRUE(l.AjouterFace(a, b, c));
        for (const CDPoint& p : {a, b, c}) {
            l.AjouterPoint(p);
            ASSERT_TRUE(l.SelectionnerPoint(l.ChercherPoint(p), 10, true, false));
        }
        // The face is added to a selection that already holds its three corner points, so one call
        // has to transform both kinds of item.
        ASSERT_TRUE(l.SelectionnerFace(0, 10, true, false));
        const int points = l.nbPoints;
        TransformerSelection(l, CMatrice(T(T::Translation, 0, 0, 5, 0, 0, 0, 0)), copie);
        EXPECT_FALSE(SelectionNonVide(l));
        // A moved face takes the place of the old one, and a copied face joins it.
        EXPECT_EQ(l.nbFaces, copie ? 2 : 1) << copie;
        for (const CDPoint& p : {a, b, c}) {
            const int32_t i = l.ChercherPoint(CDPoint(p.x, p.y, 5));
            ASSERT_GE(i, 0);
            EXPECT_TRUE(l.points[size_t(i)].montre);
            // The source points remain in the store in both modes. A move hides them and a copy
            // leaves them visible.
            EXPECT_EQ(l.points[size_t(l.ChercherPoint(p))].montre, copie) << copie;
        }
        // Even a move adds points, since the transformed positions are stored as new points next
        // to the hidden ones.
        EXPECT_GT(l.nbPoints, points);
        // The face left is the moved one: its corners are at z = 5 (grown about the centroid).
        const CFaceControle& f = l.faces.back();
        EXPECT_NEAR(l.points[size_t(f.a)].position.z, 5, 1e-9);
    }
}

// With the centre at the origin, the symmetry turns a corner c into -c.
TEST(SelectionTransformee, PointSymmetryOfAFace) {
    CListPointControle l;
    ASSERT_TRUE(l.AjouterFace(CDPoint(1, 0, 0), CDPoint(0, 1, 0), CDPoint(0, 0, 1)));
    const CFaceControle avant = l.faces[0];
    const CDPoint coin = l.points[size_t(avant.a)].position;
    ASSERT_TRUE(l.SelectionnerFace(0, 12, false, false));
    ParametresSymetrie s;
    s.centre = CDPoint();
    TransformerSelection(l, CMatrice(s.Enregistrement()), false);
    ASSERT_EQ(l.nbFaces, 1);
    // The mirrored face's corners are the old ones through the origin, grown once more.
    const CFaceControle& f = l.faces[0];
    const CDPoint p = l.points[size_t(f.a)].position;
    // The new face is enlarged when it is added, so its corners are not exactly the opposites. A
    // negative dot product is enough to show that the corner is now on the other side of the
    // origin.
    EXPECT_LT(p.x * coin.x + p.y * coin.y + p.z * coin.z, 0);
}

// --- Components ------------------------------------------------------------------------------------

TEST(ComposantTransforme, TranslationInsideRotatedGroupsMovesAlongModelX) {
    // The transformation is given in model space, but the box's records act inside its parent's
    // frame, which is turned twice here. A translation inserted as it stands would send the box in
    // a slanted direction.
    Modele m;
    m.region->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    m.element->InsererTransformation(0, T(T::Rotation, 1, 1, 0, 3, 4, 5, 37));
    m.boite->InsererTransformation(0, T(T::Translation, 7, 8, 9, 0, 0, 0, 0));
    const CMatrice avant = Monde(*m.boite);
    ASSERT_TRUE(TransformerComposant(*m.boite, T(T::Translation, 10, 0, 0, 0, 0, 0, 0)));
    const CMatrice apres = Monde(*m.boite);
    // Several points are followed because one alone would not reveal an unwanted rotation about
    // it.
    for (const CDPoint& p : {CDPoint(0, 0, 0), CDPoint(1, 2, 3), CDPoint(-5, 4, 9)}) {
        const CDPoint a = avant.Transformer(p);
        ExpectPoint(apres.Transformer(p), a.x + 10, a.y, a.z, 1e-9);
    }
    // The element's mesh was made for the old position of its box, so it has to be marked for
    // rebuilding.
    EXPECT_EQ(m.element->etatMaillage, CComposant::MaillageARefaire);
}

TEST(ComposantTransforme, SingularPlacementRefuses) {
    Modele m;
    // The factor 0 flattens the parent's frame along y. Without an inverse, the model-space move
    // cannot be expressed for the box, and no record may be added.
    m.element->InsererTransformation(0, T(T::Homothetie, 1, 0, 1, 0, 0, 0, 0));
    const int n = m.boite->NbTransformations();
    EXPECT_FALSE(TransformerComposant(*m.boite, T(T::Translation, 10, 0, 0, 0, 0, 0, 0)));
    EXPECT_EQ(m.boite->NbTransformations(), n);
}

// Random placed groups (rigid placements, mirrors included): every vertex of the placed solid
// after the transformation is where the transformation applied in model space puts it before.
TEST(ComposantTransforme, PlacedSolidFollowsTheModelSpaceTransformation) {
    std::mt19937 alea(58);
    std::uniform_real_distribution<double> u(-1, 1);
    const auto point = [&] { return CDPoint(50 * u(alea), 50 * u(alea), 50 * u(alea)); };
    const auto direction = [&] {
        CDPoint d;
        // Very short vectors are drawn again, so that a direction has a length of at least 0.1 and
        // can be normalised without magnifying rounding errors.
        do d = CDPoint(u(alea), u(alea), u(alea));
        while (d.Norme() < 0.1);
        return d;
    };
    const auto placer = [&](CComposant& c) {
        // The fixed z of 1 keeps the axis away from zero whatever is drawn for x. The three
        // coordinates of the centre come from separate draws.
        c.InsererTransformation(0, T(T::Rotation, direction().x, 0.3, 1, point().x, point().y,
                                     point().z, 180 * u(alea)));
        c.InsererTransformation(1, T(T::Translation, point().x, point().y, point().z, 0, 0, 0, 0));
    };
    for (int essai = 0; essai < 12; ++essai) {
        Modele m;
        placer(*m.region);
        placer(*m.element);
        placer(*m.boite);
        // This holds for trials 1, 4, 7 and 10, which use transformations 1, 0, 3 and 2 below.
        // Each of the four kinds thus meets a mirrored parent once in the twelve trials.
        if (essai % 3 == 1)
            m.element->InsererTransformation(1, T(T::Reflexion, 0, 1, 0, 0, 2, 0, 0));
        const CDPoint d = direction(), p = point();
        // The four records are built in every trial, though one is used, and share the same random
        // direction and point.
        const T enregistrements[] = {
            T(T::Translation, d.x * 20, d.y * 20, d.z * 20, 0, 0, 0, 0),
            T(T::Rotation, d.x, d.y, d.z, p.x, p.y, p.z, 180 * u(alea)),
            T(T::SymetriePoint, 0, 0, 0, p.x, p.y, p.z, 0),
            T(T::Reflexion, d.x, d.y, d.z, p.x, p.y, p.z, 0),
        };
        const T& t = enregistrements[essai % 4];
        // The vertices are read before the call because it changes the box in place.
        const std::vector<CDPoint> avant = Sommets(*m.boite);
        ASSERT_GE(avant.size(), 8u);
        ASSERT_TRUE(TransformerComposant(*m.boite, t));
        const std::vector<CDPoint> apres = Sommets(*m.boite);
        ASSERT_EQ(avant.size(), apres.size());
        const CMatrice mt(t);
        for (size_t i = 0; i < avant.size(); ++i) {
            // The expected position is computed from the model-space matrix alone, independently
            // of how the box's records were rewritten.
            const CDPoint q = mt.Transformer(avant[i]);
            ExpectPoint(apres[i], q.x, q.y, q.z, 1e-6);
        }
    }
}

TEST(ComposantTransforme, MirroredSolidKeepsVolumeAndInside) {
    for (const T& t :
         {T(T::Reflexion, 1, 0, 0, 5, 0, 0, 0), T(T::SymetriePoint, 0, 0, 0, 1, 2, 3, 0)}) {
        Modele m;
        // Moves the box well away from the mirror plane and from the centre of symmetry, so that
        // the solid and its image do not overlap.
        m.boite->InsererTransformation(0, T(T::Translation, 20, 0, 0, 0, 0, 0, 0));
        const double volume = CalculerVolume(FormePlacee(*m.boite));
        ASSERT_NEAR(volume, 6000, 1e-6);
        const CMatrice mt(t);
        // Local point (1, 1, 1) becomes (21, 1, 1) in model space. Its image is (-11, 1, 1) in the
        // plane x = 5 and (-19, 3, 5) through the point (1, 2, 3).
        const CDPoint dedans = Monde(*m.boite).Transformer(CDPoint(1, 1, 1));
        // A chord through the box, before and after, along the mirrored segment.
        const CDPoint a(-100, 3, 4), b(100, 5, 6);
        const auto corde = [&](const CDPoint& o, const CDPoint& f) {
            // The matrices are refreshed before each shot, because the second one comes after a
            // change to the box's records.
            m.racine->MettreAJourMatrices();
            CTireRayon tir;
            tir.Reinitialiser();
            CListeIntersections l;
            tir.IntersecterPrimitive(m.boite, o, f, l);
            std::vector<std::pair<int, double>> v;
            for (int i = 0; i < l.GetNombre(); ++i)
                v.emplace_back(l.GetIntersection(i)->cote, l.GetIntersection(i)->distance);
            return v;
        };
        const auto avant = corde(a, b);
        ASSERT_EQ(avant.size(), 2u);
        ASSERT_TRUE(TransformerComposant(*m.boite, t));
        // The chord is mirrored along with the box, so the distances have to be the same. The
        // sides matter more: a reflection reverses orientation, and a solid left inside out would
        // exchange entry and exit.
        const auto apres = corde(mt.Transformer(a), mt.Transformer(b));
        ASSERT_EQ(apres.size(), 2u) << t.type;
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(apres[i].first, avant[i].first) << t.type;  // entering stays entering
            EXPECT_NEAR(apres[i].second, avant[i].second, 1e-6) << t.type;
        }
        const TopoDS_Shape f = FormePlacee(*m.boite);
        EXPECT_NEAR(CalculerVolume(f), volume, 1e-6) << t.type;
        const CDPoint image = mt.Transformer(dedans);
        BRepClass3d_SolidClassifier classe(f, gp_Pnt(image.x, image.y, image.z), 1e-7);
        EXPECT_EQ(classe.State(), TopAbs_IN) << t.type;
        // The old interior point must now lie outside, which proves that the solid really moved
        // and was not just turned inside out in place.
        BRepClass3d_SolidClassifier hors(f, gp_Pnt(dedans.x, dedans.y, dedans.z), 1e-7);
        EXPECT_EQ(hors.State(), TopAbs_OUT) << t.type;
    }
}

// --- Copies ------------------------------------------------------------------------------------------

TEST(CopieTransformee, CopyUnderTheRootStandsWhereTheOriginalIs) {
    // The groups above the original move, turn and scale it, so a plain copy under the root would
    // land elsewhere. The copy has to carry the effect of those groups itself.
    Modele m;
    m.region->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    m.element->InsererTransformation(0, T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0));
    m.element->InsererTransformation(1, T(T::Translation, 1, 2, 3, 0, 0, 0, 0));
    m.boite->InsererTransformation(0, T(T::Translation, 5, 0, 0, 0, 0, 0, 0));
    // For example, local (1, 2, 3) becomes (6, 2, 3) by the box's record, (7, 4, 6) by the
    // element's translation, (14, 8, 12) by its scaling and (-8, 14, 12) by the region's turn.
    const CMatrice original = Monde(*m.boite);
    // Starts at a non-zero value, so that reading 0 afterwards shows that a success resets it.
    unsigned erreur = 1;
    CComposant* copieInseree = nullptr;
    // The returned node is the top of what was added under the target, here a new region. The
    // copied box itself comes back through the last argument.
    CComposant* noeud = CopierSousCible(*m.boite, *m.racine, nullptr, erreur, &copieInseree);
    ASSERT_NE(noeud, nullptr);
    EXPECT_EQ(erreur, 0u);
    EXPECT_EQ(m.racine->NbEnfants(), 2);
    // The root holds the new region, its element, the box.
    EXPECT_EQ(noeud->type, CComposant::Region);
    ASSERT_EQ(noeud->NbEnfants(), 1);
    ASSERT_EQ(noeud->GetEnfant(0)->NbEnfants(), 1);
    CComposant* copie = noeud->GetEnfant(0)->GetEnfant(0);
    EXPECT_EQ(copie, copieInseree);
    EXPECT_EQ(copie->type, CComposant::Boite);
    const CMatrice place = Monde(*copie);
    for (const CDPoint& p : {CDPoint(0, 0, 0), CDPoint(1, 2, 3)}) {
        const CDPoint a = original.Transformer(p);
        ExpectPoint(place.Transformer(p), a.x, a.y, a.z, 1e-9);
    }
    // The source box must stay exactly where it was.
    ExpectPoint(Monde(*m.boite).Transformer(CDPoint(1, 2, 3)),
                original.Transformer(CDPoint(1, 2, 3)).x, original.Transformer(CDPoint(1, 2, 3)).y,
                original.Transformer(CDPoint(1, 2, 3)).z);
    // Then moved by 10 mm along X.
    ASSERT_TRUE(TransformerComposant(*copie, T(T::Translation, 10, 0, 0, 0, 0, 0, 0)));
    const CDPoint a = original.Transformer(CDPoint(1, 2, 3));
    ExpectPoint(Monde(*copie).Transformer(CDPoint(1, 2, 3)), a.x + 10, a.y, a.z, 1e-9);
}

TEST(CopieTransformee, CopyUnderAPlacedTargetInvertsScalingsAndRefusesZero) {
    Modele m;
    auto r2 = std::make_unique<CComposant>(CComposant::Region, 0, "R2");
    CComposant* region2 = m.racine->InsererEnfant(1, r2);
    auto e2 = std::make_unique<CComposant>(CComposant::Element, 0, "E2");
    CComposant* element2 = region2->InsererEnfant(0, e2);
    // The target has a placement of its own, which has to be undone in the copy: first the turn by
    // -30 degrees, then the factors 0.5, 0.25 and 2, before the box's own translation.
    region2->InsererTransformation(0, T(T::Homothetie, 2, 4, 0.5, 0, 0, 0, 0));
    element2->InsererTransformation(0, T(T::Rotation, 1, 0, 0, 0, 3, 0, 30));
    m.boite->InsererTransformation(0, T(T::Translation, 5, 6, 7, 0, 0, 0, 0));
    const CMatrice original = Monde(*m.boite);
    unsigned erreur = 0;
    CComposant* noeud = CopierSousCible(*m.boite, *element2, nullptr, erreur);
    ASSERT_NE(noeud, nullptr);
    // The target is an element and can hold a box directly, so no region or element is created in
    // between.
    ASSERT_EQ(element2->NbEnfants(), 1);
    const CMatrice place = Monde(*element2->GetEnfant(0));
    for (const CDPoint& p : {CDPoint(0, 0, 0), CDPoint(1, 2, 3)}) {
        const CDPoint a = original.Transformer(p);
        ExpectPoint(place.Transformer(p), a.x, a.y, a.z, 1e-9);
    }
    // A zero factor on the way: refused, the copy deleted, the target as it was.
    region2->transformations[0]->valeurs[1] = 0;
    auto e3 = std::make_unique<CComposant>(CComposant::Element, 0, "E3");
    CComposant* element3 = region2->InsererEnfant(1, e3);
    noeud = CopierSousCible(*m.boite, *element3, nullptr, erreur);
    EXPECT_EQ(noeud, nullptr);
    // erreur receives the identifier of the message that explains the refusal; here it names the
    // singular frame.
    EXPECT_EQ(erreur, kTexteRepereSingulier);
    EXPECT_EQ(element3->NbEnfants(), 0);
    // The count covers the two elements inserted by the test itself, so no group made for the
    // failed copy remains.
    EXPECT_EQ(region2->NbEnfants(), 2);
}

TEST(CopieTransformee, RefusedInsertionLeavesNothing) {
    Modele m;
    // A box cannot take a child, nor can anything above a lone leaf root.
    auto feuille = std::make_unique<CComposant>(CComposant::Boite, 0, "seule");
    feuille->DefinirBoite(1, 1, 1, 0, 1);
    unsigned erreur = 0;
    // The target is a leaf without a parent, so there is no node above it to pass the insertion
    // to. This failure has its own message, distinct from that of the singular frame.
    EXPECT_EQ(CopierSousCible(*m.element, *feuille, nullptr, erreur), nullptr);
    EXPECT_EQ(erreur, kTexteCopieRefusee);
    EXPECT_EQ(feuille->NbEnfants(), 0);
}

TEST(CopieTransformee, TargetStillInTheTree) {
    Modele m;
    // The search compares addresses, not names or types, and the root counts as part of its own
    // tree. A node standing elsewhere and a null pointer are both reported as absent.
    EXPECT_TRUE(DansArbre(m.racine.get(), m.boite));
    EXPECT_TRUE(DansArbre(m.racine.get(), m.racine.get()));
    CComposant autre(CComposant::Element, 0, "hors");
    EXPECT_FALSE(DansArbre(m.racine.get(), &autre));
    EXPECT_FALSE(DansArbre(m.racine.get(), nullptr));
}

// --- The list dialog's arithmetic --------------------------------------------------------------------

TEST(ListeTransformations, AddPositionsAndDefaults) {
    struct Cas {
        // The selection is the current line, or -1 for none. An insertion of 0 goes before it and
        // 1 after it, so selection 1 with insertion 1 gives position 2.
        int existants, selection, insertion, choix;
        int position;
        T attendu;
    };
    // New records start with values that change nothing where the kind allows it: factors of 1 for
    // a scaling, and an angle of 0 about z for a rotation. A reflection starts with a null normal,
    // still to be filled in.
    const Cas cas[] = {
        {0, -1, 1, 1, 0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 0)},
        {3, 2, 1, 0, 3, T(T::Translation, 0, 0, 0, 0, 0, 0, 0)},  // after the last: appended
        {3, 0, 0, 2, 0, T(T::Reflexion, 0, 0, 0, 0, 0, 0, 0)},    // before the first
        {3, 1, 1, 3, 2, T(T::SymetriePoint, 0, 0, 0, 0, 0, 0, 0)},
        {1, 0, 0, 4, 0, T(T::Homothetie, 1, 1, 1, 0, 0, 0, 0)},
        {1, 0, 1, 9, 1, T(T::Translation, 0, 0, 0, 0, 0, 0, 0)},  // any other choice: translation
    };
    for (const Cas& c : cas) {
        CComposant b(CComposant::Boite, 0, "b");
        // The existing records carry 1, 2, 3 as their x, so none can be mistaken for the one
        // added.
        for (int i = 0; i < c.existants; ++i)
            b.InsererTransformation(i, T(T::Translation, i + 1, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(lt::Ajouter(b, c.selection, c.insertion, c.choix), c.position);
        ASSERT_EQ(b.NbTransformations(), c.existants + 1);
        EXPECT_EQ(*b.transformations[size_t(c.position)], c.attendu) << c.position;
    }
}

TEST(ListeTransformations, RemoveSelectsTheLineBefore) {
    CComposant b(CComposant::Boite, 0, "b");
    // -2 means that there was nothing to remove, as opposed to -1, which says that the list has
    // just become empty.
    EXPECT_EQ(lt::Supprimer(b, 0), -2);
    for (int i = 0; i < 3; ++i)
        b.InsererTransformation(i, T(T::Translation, i + 1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(lt::Supprimer(b, 0), 1);  // the first removed: the new last line
    EXPECT_EQ(b.transformations[0]->valeurs[0], 2);
    EXPECT_EQ(lt::Supprimer(b, 1), 0);
    EXPECT_EQ(lt::Supprimer(b, 0), -1);
    EXPECT_EQ(b.NbTransformations(), 0);
}

TEST(ListeTransformations, StoreChecksAndUnknownKinds) {
    CComposant b(CComposant::Boite, 0, "b");
    b.InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 10));
    b.InsererTransformation(1, T(T::Homothetie, 1, 2, 3, 0, 0, 0, 0));
    // A kind that the code does not know, with seven distinct values so that any change to them
    // would be seen.
    b.InsererTransformation(2, T(4200, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(lt::Stocker(b, 0, false, {0, 0, 0, 1, 2, 3, 45}), lt::kVecteurNul);
    EXPECT_EQ(b.transformations[0]->valeurs[6], 45);  // the values are kept all the same
    // A single zero among the three factors is enough for the error, even when the other two are
    // usable.
    EXPECT_EQ(lt::Stocker(b, 1, false, {1, 0, 3, 9, 9, 9, 9}), lt::kFacteurNul);
    EXPECT_EQ(lt::Stocker(b, 1, false, {2, 2, 2, 9, 9, 9, 9}), 0u);
    // A scaling uses three values. The four 9s passed after them are not stored, and those places
    // hold 0.
    EXPECT_EQ(*b.transformations[1], T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0));
    // For an unknown kind nothing is stored and no error is given, although the same zeros would
    // be an error for a rotation. Its name is reported as 0.
    EXPECT_EQ(lt::Stocker(b, 2, false, {0, 0, 0, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(*b.transformations[2], T(4200, 1, 2, 3, 4, 5, 6, 7));
    EXPECT_EQ(lt::TexteGenre(4200), 0u);
    EXPECT_EQ(lt::TexteGenre(T::Reflexion), 34744u);
    EXPECT_EQ(lt::TexteGenre(T::SymetriePoint), 34743u);
    const ValeursTransformation v = lt::Charger(b, 1, false);
    EXPECT_EQ(v, (ValeursTransformation{2, 2, 2, 0, 0, 0, 0}));
}

// A record is stored in its own local frame but can be shown and typed in model axes. The
// conversion goes through the parent and the records that precede it in the list.
TEST(ListeTransformations, GlobalFrameShowsAndStoresThroughTheParent) {
    Modele m;
    m.element->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 90));
    m.boite->InsererTransformation(0, T(T::Translation, 10, 0, 0, 0, 0, 0, 0));
    m.boite->InsererTransformation(1, T(T::Rotation, 0, 0, 1, 1, 0, 0, 30));
    // The parent's turn of 90 degrees about z shows the stored translation (10, 0, 0) as (0, 10,
    // 0).
    ValeursTransformation v = lt::Charger(*m.boite, 0, true);
    EXPECT_NEAR(v[0], 0, 1e-12);
    EXPECT_NEAR(v[1], 10, 1e-12);
    // The rotation's centre (1, 0, 0) after the parent's turn and the translation: (0, 11, 0).
    v = lt::Charger(*m.boite, 1, true);
    EXPECT_NEAR(v[3], 0, 1e-12);
    EXPECT_NEAR(v[4], 11, 1e-12);
    // The axis is a direction, so the translation does not affect it, and a turn about z leaves z
    // alone.
    EXPECT_NEAR(v[2], 1, 1e-12);
    // Switching back shows the stored values again.
    ASSERT_TRUE(lt::ConvertirRepere(*m.boite, 1, false, v));
    // The values are converted in place, from (0, 11, 0) back to the stored centre (1, 0, 0).
    EXPECT_NEAR(v[3], 1, 1e-12);
    EXPECT_NEAR(v[4], 0, 1e-12);
    // Storing in the global frame applies the inverse.
    EXPECT_EQ(lt::Stocker(*m.boite, 0, true, {0, 20, 0, 0, 0, 0, 0}), 0u);
    // The typed (0, 20, 0) is turned back by 90 degrees and stored as (20, 0, 0).
    EXPECT_NEAR(m.boite->transformations[0]->valeurs[0], 20, 1e-12);
    EXPECT_NEAR(m.boite->transformations[0]->valeurs[1], 0, 1e-12);
    // A parent scaled by 0 cannot be inverted: refused, record untouched.
    m.element->InsererTransformation(0, T(T::Homothetie, 0, 1, 1, 0, 0, 0, 0));
    // Storing needs the inverse of the parent's placement, which no longer exists, so the earlier
    // value of 20 must survive.
    EXPECT_EQ(lt::Stocker(*m.boite, 0, true, {5, 5, 5, 0, 0, 0, 0}), lt::kRepereSingulier);
    EXPECT_NEAR(m.boite->transformations[0]->valeurs[0], 20, 1e-12);
    // Loading must still give finite numbers for the same singular parent, since they are meant to
    // be shown in the dialog.
    for (double x : lt::Charger(*m.boite, 0, true)) EXPECT_TRUE(std::isfinite(x));
}

using ReglagesAjoutTransformation = EnvironnementShell;

TEST_F(ReglagesAjoutTransformation, StoredValuesOutsideTheirRangeFallBackToZero) {
    struct Cas {
        int32_t insertion, type;
        lt::ReglagesAjout attendu;
    };
    // The accepted ranges are 0 to 1 for the insertion and 0 to 4 for the type. They are checked
    // separately: in the second case the bad insertion becomes 0 while the type 1 is kept.
    const Cas cas[] = {
        {1, 3, {1, 3}},
        {2, 1, {0, 1}},
        {-1, 5, {0, 0}},
        {0, 4, {0, 4}},
    };
    for (const Cas& c : cas) {
        // The values are written as raw 32-bit integers, bypassing Ecrire, so that ones outside
        // the range can be put into the registry.
        ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "Insertion", &c.insertion,
                                         sizeof c.insertion));
        ASSERT_TRUE(RegistreEcrireOctets(cleRegistreApplication, "Type de transformation", &c.type,
                                         sizeof c.type));
        lt::ReglagesAjout r;
        r.Lire();
        EXPECT_EQ(r.insertion, c.attendu.insertion) << c.insertion;
        EXPECT_EQ(r.type, c.attendu.type) << c.type;
    }
    const lt::ReglagesAjout ecrit{1, 2};
    ecrit.Ecrire();
    // A second object does the reading, so the values can have come from the registry alone.
    lt::ReglagesAjout relu;
    relu.Lire();
    EXPECT_EQ(relu.insertion, 1);
    EXPECT_EQ(relu.type, 2);
}

}  // namespace
