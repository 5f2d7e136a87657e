// World bounding boxes of the component tree and the slab test of a ray.

#include <cmath>

#include <gtest/gtest.h>

#include "foundation/COctree.h"
#include "ray_query/CBoitesEnglobantes.h"
#include "ray_query/tests/OutilsRayons.h"

using essai::Feuille;

namespace {

// The test raises compteur by hand to announce a change: MettreAJour recomputes the boxes when
// this count has moved and keeps them otherwise.
class DocumentEssai : public VDocumentModele {
public:
    uint64_t GetCompteurModifications() const override { return compteur; }
    uint64_t compteur = 0;
};

// The tolerance is absolute and applies to each axis on its own, so a failure tells which
// coordinate is off.
void ExpectPoint(const CDPoint& a, const CDPoint& b, double tol = 1e-9) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace

TEST(Boites, InverseDirectionOfATinyComponentIsLargeAndPositive) {
    CBoitesEnglobantes b;
    // Only z is non-zero, and at 2e-21 it falls under the 1e-20 threshold, so z counts as parallel
    // like x and y.
    b.SetRayon(CDPoint(), Vecteur(0, 0, -2e-21));
    // Every axis is below 1e-20: the ray only passes boxes around its origin.
    EXPECT_TRUE(b.RayonCoupeBoite(CDPoint(-1, -1, -1), CDPoint(1, 1, 1)));
    // This box lies straight ahead along -z, yet it is refused: with z taken as parallel, the
    // origin's z = 0 would have to lie within [-5, -3].
    EXPECT_FALSE(b.RayonCoupeBoite(CDPoint(-1, -1, -5), CDPoint(1, 1, -3)));
}

TEST(Boites, SlabTestTreatsTheRayAsAHalfLine) {
    CBoitesEnglobantes b;
    b.SetRayon(CDPoint(0, 0, 0), Vecteur(1, 0, 0));
    EXPECT_TRUE(b.RayonCoupeBoite(CDPoint(5, -1, -1), CDPoint(6, 1, 1)));
    EXPECT_FALSE(b.RayonCoupeBoite(CDPoint(-6, -1, -1), CDPoint(-5, 1, 1)));  // behind
    // The ray runs along y = 0 and never enters the slab y in [2, 3], although its x range is
    // reached.
    EXPECT_FALSE(b.RayonCoupeBoite(CDPoint(5, 2, -1), CDPoint(6, 3, 1)));
    EXPECT_TRUE(b.RayonCoupeBoite(CDPoint(-1, -1, -1), CDPoint(1, 1, 1)));  // origin inside
    // The direction is not normalised, so the slab parameters are around 5e-30. An absolute
    // tolerance on them would blur the two boxes below: the second is met on x over [5e-30, 6e-30]
    // but on y over [-6e-30, -5e-30].
    b.SetRayon(CDPoint(0, 0, 0), Vecteur(1e30, -1e30, 0));  // a far point minus the origin
    EXPECT_TRUE(b.RayonCoupeBoite(CDPoint(5, -6, -1), CDPoint(6, -5, 1)));
    EXPECT_FALSE(b.RayonCoupeBoite(CDPoint(5, 5, -1), CDPoint(6, 6, 1)));
}

TEST(Boites, QueryBoxOverlapHasAMicrometreOfSlack) {
    CBoitesEnglobantes b;
    b.SetBoite(CDPoint(0, 0, 0), CDPoint(1, 1, 1));
    // The slack is bracketed: a gap of 5e-7 still overlaps, a gap of 2e-6 does not.
    EXPECT_TRUE(b.BoiteChevauche(CDPoint(1.0000005, 0, 0), CDPoint(2, 1, 1)));
    EXPECT_FALSE(b.BoiteChevauche(CDPoint(1.000002, 0, 0), CDPoint(2, 1, 1)));
    // Overlap on x and y is not enough, since z alone separates the boxes by 1.1.
    EXPECT_FALSE(b.BoiteChevauche(CDPoint(0, 0, -3), CDPoint(1, 1, -1.1)));
}

TEST(Boites, LocalBoxesByKind) {
    struct Cas {
        std::unique_ptr<CComposant> c;
        CDPoint min, max;
    };
    // The cones take the larger end radius, 20, widened to 20.4 for type 770 and 20.2 for 769, and
    // half the height 30 along the axis. The plate runs from z = 0 to its thickness and the prism
    // from y = 0 to its length, neither being centred. The quarter cake gets the box of the full
    // disc, its sector being ignored.
    Cas cas[] = {
        {Feuille(770, 10, 20, 30), {-20.4, -15, -20.4}, {20.4, 15, 20.4}},
        {Feuille(769, 10, 20, 30), {-15, -20.2, -20.2}, {15, 20.2, 20.2}},
        {Feuille(258, 100, 50, 0, 0, 2), {-50, -25, 0}, {50, 25, 2}},
        {Feuille(513, 5, 20), {-10, -5, -5}, {10, 5, 5}},
        {Feuille(1282, 5, 20, 0, 90), {-5, -10, -5}, {5, 10, 5}},
        {Feuille(1025, 7), {-7, -7, -7}, {7, 7, 7}},
        {essai::Prisme(1538, 4, {1, 0, 2}, {5, 0, -1}, {3, 0, 6}, 0), {1, 0, -1}, {5, 4, 6}},
    };
    // Cas holds a unique_ptr and cannot be copied, hence the reference.
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.c->type);
        CDPoint a, b;
        ASSERT_TRUE(CBoitesEnglobantes::BoiteLocale(*k.c, a, b));
        ExpectPoint(a, k.min);
        ExpectPoint(b, k.max);
    }
    CDPoint a, b;
    // A detector has no shape, so there is no local box and the call answers false.
    EXPECT_FALSE(CBoitesEnglobantes::BoiteLocale(CComposant(CComposant::Detecteur, 0, "d"), a, b));
}

TEST(Boites, TreeBoxesHoldWorldBoxesWithTheirMargins) {
    essai::Modele m;
    CComposant* cube = m.Element(Feuille(257, 1, 1, 1));
    auto vide = Feuille(1025, 0.2);
    // The void sits 0.3 off the centre in the element's own frame, so the element's rotation also
    // moves its centre, to 0.3 / sqrt(2) on both x and y.
    vide->InsererTransformation(
        0, CTransformation(CTransformation::Translation, 0.3, 0, 0, 0, 0, 0, 0));
    std::vector<std::unique_ptr<CComposant>> vides;
    vides.push_back(std::move(vide));
    // The transformation listed first is the outermost: a point is turned by 45 degrees, then
    // moved by 10. The half side 1 becomes sqrt(2) on x and y, which gives 10 - sqrt(2) as the
    // lower x.
    CComposant* tourne =
        m.Element(Feuille(257, 2, 2, 2), std::move(vides),
                  {CTransformation(CTransformation::Translation, 10, 0, 0, 0, 0, 0, 0),
                   CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 45)});
    auto detecteurs = std::make_unique<CComposant>(CComposant::Element, 0, "D");
    CComposant* seul = m.region->InsererEnfant(m.region->NbEnfants(), detecteurs);
    auto d = std::make_unique<CComposant>(CComposant::Detecteur, 0, "d");
    seul->InsererEnfant(0, d);
    // The boxes are built from the world matrices, so these must be refreshed after the last
    // insertion. Finir is not used here because the answer of CalculerBoite is checked.
    m.racine->MettreAJourMatrices();
    CBoitesEnglobantes b;
    EXPECT_TRUE(b.CalculerBoite(CMatrice(), m.racine.get()));
    // The element holds its body's world box; the body keeps its own world box too.
    ExpectPoint(cube->boiteMin, CDPoint(-0.5, -0.5, -0.5));
    ExpectPoint(cube->GetEnfant(0)->boiteMax, CDPoint(0.5, 0.5, 0.5));
    const double s = std::sqrt(2.0);
    ExpectPoint(tourne->boiteMin, CDPoint(10 - s, -s, -1));
    // The sphere's cube turned by 45 degrees: its box is 0.2 x sqrt(2) wide on x and y.
    ExpectPoint(tourne->GetEnfant(1)->boiteMin,
                CDPoint(10 + 0.3 / s - 0.2 * s, 0.3 / s - 0.2 * s, -0.2));
    // An element holding only a detector has no main solid and is marked -2, while the element
    // with a body and a void keeps child 0.
    EXPECT_EQ(seul->indexEnfantPrincipal, -2);
    EXPECT_EQ(tourne->indexEnfantPrincipal, 0);
    ExpectPoint(m.racine->boiteMax, CDPoint(10 + s, s, 1));
    // A leaf given alone gets a margin of 1e-4 (1e-3 for the visible part) along its diagonal.
    CComposant* corps = cube->GetEnfant(0);
    // The margin is a length along the diagonal, so each axis receives 1e-4 / sqrt(3), about
    // 5.8e-5.
    EXPECT_TRUE(b.CalculerBoite(CMatrice(), corps));
    ExpectPoint(corps->boiteMax,
                CDPoint(0.5 + 1e-4 / std::sqrt(3.0), 0.5 + 1e-4 / std::sqrt(3.0),
                        0.5 + 1e-4 / std::sqrt(3.0)),
                1e-12);
    // The visible box is written into the same boiteMin and boiteMax, replacing the result checked
    // just before.
    EXPECT_TRUE(b.CalculerBoiteVisible(CMatrice(), corps));
    ExpectPoint(corps->boiteMin,
                CDPoint(-0.5 - 1e-3 / std::sqrt(3.0), -0.5 - 1e-3 / std::sqrt(3.0),
                        -0.5 - 1e-3 / std::sqrt(3.0)),
                1e-12);
    // Hidden parts take no room.
    tourne->SetModeAffichage(CComposant::AffichageCache);
    EXPECT_TRUE(b.CalculerBoiteVisible(CMatrice(), m.racine.get()));
    // Without the hidden element the root shrinks from 10 + sqrt(2) to the cube alone, plus the
    // visible margin.
    EXPECT_NEAR(m.racine->boiteMax.x, 0.5 + 1e-3 / std::sqrt(3.0), 1e-12);
    cube->SetModeAffichage(CComposant::AffichageCache);
    // With both solids hidden only the detector's element remains, and it gives no box either.
    EXPECT_FALSE(b.CalculerBoiteVisible(CMatrice(), m.racine.get()));
}

// An element of two solids (a union) has the box of both; its first solid stays its main one.
TEST(Boites, AnElementWithTwoSolidsGetsTheBoxOfBoth) {
    essai::Modele m;
    std::vector<std::unique_ptr<CComposant>> autres;
    CComposant* e = m.Element(Feuille(257, 1, 1, 1), std::move(autres));
    // The sphere is inserted directly rather than through the list of voids, because Element sets
    // the density of those to 0 and this one has to stay a solid.
    auto deuxieme = Feuille(1025, 1);
    CComposant* d = e->InsererEnfant(1, deuxieme);
    m.racine->MettreAJourMatrices();
    CBoitesEnglobantes b;
    ASSERT_TRUE(b.CalculerBoite(CMatrice(), e));
    EXPECT_EQ(e->indexEnfantPrincipal, 0);
    for (const CComposant* c : {e->GetEnfant(0), d}) {
        // A child box left at zero would pass the containment checks below, so its width is
        // checked first.
        EXPECT_LT(c->boiteMin.x, c->boiteMax.x);
        EXPECT_LE(e->boiteMin.x, c->boiteMin.x);
        EXPECT_LE(e->boiteMin.y, c->boiteMin.y);
        EXPECT_LE(e->boiteMin.z, c->boiteMin.z);
        EXPECT_GE(e->boiteMax.x, c->boiteMax.x);
        EXPECT_GE(e->boiteMax.y, c->boiteMax.y);
        EXPECT_GE(e->boiteMax.z, c->boiteMax.z);
    }
    // Nothing wider than the two.
    EXPECT_DOUBLE_EQ(e->boiteMin.x, std::min(e->GetEnfant(0)->boiteMin.x, d->boiteMin.x));
    EXPECT_DOUBLE_EQ(e->boiteMax.z, std::max(e->GetEnfant(0)->boiteMax.z, d->boiteMax.z));
}

TEST(Boites, UpdateRecomputesOncePerChangeOfTheDocument) {
    essai::Modele m;
    CComposant* e = m.Element(Feuille(257, 1, 1, 1));
    DocumentEssai doc;
    CBoitesEnglobantes b;
    // A false answer means that no valid boxes can be promised; here there is no counter to
    // compare with.
    EXPECT_FALSE(b.MettreAJour(m.racine.get(), false));  // no document
    b.document = &doc;
    EXPECT_TRUE(b.MettreAJour(m.racine.get(), false));
    EXPECT_TRUE(b.recalcule);
    EXPECT_TRUE(b.MettreAJour(m.racine.get(), false));
    // The second call still answers true: the return value tells that the boxes can be used,
    // recalcule whether this call had to rebuild them.
    EXPECT_FALSE(b.recalcule);
    EXPECT_EQ(b.nombreMisesAJour, 1);
    // The edit and the counter go together, because the counter is what reveals the change. The
    // side 4 then gives a half side of 2, without margin as the box belongs to a tree.
    e->GetEnfant(0)->dim1 = 4;
    ++doc.compteur;
    EXPECT_TRUE(b.MettreAJour(m.racine.get(), false));
    EXPECT_TRUE(b.recalcule);
    EXPECT_NEAR(e->boiteMax.x, 2, 1e-12);
    EXPECT_EQ(b.nombreMisesAJour, 2);
}

TEST(Boites, OctreeWalksCollectTheLeavesTheRayOrTheBoxReaches) {
    COctree o;
    std::vector<int32_t> items;
    std::vector<CDPoint> mins, maxs;
    // Forty boxes 0.5 wide, one per unit of x, leave gaps between them, so item i covers x from i
    // to i + 0.5.
    for (int i = 0; i < 40; ++i) {
        items.push_back(i);
        mins.emplace_back(i, 0, 0);
        maxs.emplace_back(i + 0.5, 1, 1);
    }
    ASSERT_TRUE(o.Construire(items, mins, maxs, 0, 6, 2));
    CBoitesEnglobantes b;
    b.SetRayon(CDPoint(10.2, 0.5, -5), Vecteur(0, 0, 1));
    CListeIndices l;
    b.CollecterSurRayon(l, &o);
    bool trouve = false;
    // The walk returns whole leaves, so neighbours may come along with item 10. The test asks only
    // that the item reached is present and that the list is smaller than the full set.
    for (int i = 0; i < l.GetNombre(); ++i) trouve |= l[i] == 10;
    EXPECT_TRUE(trouve);
    EXPECT_LT(l.GetNombre(), 40);
    b.SetBoite(CDPoint(20.1, 0, 0), CDPoint(20.2, 1, 1));
    std::vector<int> dans;
    b.CollecterDansBoite(dans, &o);
    EXPECT_NE(std::find(dans.begin(), dans.end(), 20), dans.end());
    EXPECT_LT(dans.size(), 40u);
    // Emptied first, so that a count of 0 shows that the null tree added nothing.
    l.Vider();
    b.CollecterSurRayon(l, nullptr);
    EXPECT_EQ(l.GetNombre(), 0);
}
