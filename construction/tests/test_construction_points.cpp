// The construction pages without windows: points taken into the input groups, previews and
// builds of boxes, cylinders (cones, portions), prisms, spheres and detectors under the current
// component, their refusals (which leave the model, the tree and the undo store as they were),
// and a geometric oracle through the kernel for random working frames and placements above.
#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include "app/CAction.h"
#include "app/CListPointControle.h"
#include "app/COrvaneDoc.h"
#include "app/tests/EnvironnementTest.h"
#include "construction/ConstructionPoints.h"
#include "model/CComposant.h"
#include "model/tests/OutilsComposants.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"

namespace {

using T = CTransformation;

// Plays the frame for the pages: it keeps the status text, the messages and the proposed axis in
// public fields, so a test can check what a build said without opening a window.
class CadreFaux : public VCadreConstruction {
public:
    explicit CadreFaux(COrvaneDoc& d) : document(d) {}
    void TexteEtat(const std::string& t) override { etat = t; }
    void Message(const std::string& t) override { messages.push_back(t); }
    VArbreModele* Arbre() override { return &arbre; }
    // Besides the tree's selection, the document's current component moves to the component behind
    // the item, which is how Construit() finds what was just built. The item is dereferenced, so
    // it must not be null.
    void SelectionnerItem(ElementArbre item) override {
        arbre.SelectionnerElement(item);
        document.m_pComposantSelectionne = static_cast<ItemTest*>(item)->donnee;
    }
    // A null component, or one without an item in the tree, is left alone.
    void DevelopperItem(CComposant* c) override {
        if (c && c->itemArbre) static_cast<ItemTest*>(c->itemArbre)->developpe = true;
    }
    // The answer comes from avecBarreAxes, so a test decides whether the proposal is taken up. The
    // call is counted either way.
    bool ProposerRepere(const CDPoint& a) override {
        ++propositions;
        axePropose = a;
        return avecBarreAxes;
    }

    // Held by reference: the document must live longer than this object, which is why TearDown
    // destroys the frame first.
    COrvaneDoc& document;
    ArbreTest arbre;
    std::string etat;
    std::vector<std::string> messages;
    bool avecBarreAxes = true;
    int propositions = 0;
    CDPoint axePropose;
};

// A snapshot of a subtree: kinds, names, dimensions, walls and records, node by node.
std::string Photo(const CComposant& c) {
    // std::to_string writes six decimals, so two snapshots compare at that precision.
    std::string s = std::to_string(c.type) + ":" + c.nom + ":" + std::to_string(c.dim1) + "," +
                    std::to_string(c.dim2) + "," + std::to_string(c.dim3) + "," +
                    std::to_string(c.epaisseur) + ":" + std::to_string(c.x) + "," +
                    std::to_string(c.y) + "," + std::to_string(c.z) + "[";
    for (const auto& t : c.transformations) {
        s += std::to_string(t->type);
        for (double v : t->valeurs) s += "," + std::to_string(v);
        s += ";";
    }
    s += "]{";
    // The recursion keeps the order and nesting of the children: the braces and bars make the
    // string change when a node moves to another parent, even if its own values stay the same.
    for (const auto& e : c.enfants) s += Photo(*e) + "|";
    return s + "}";
}

void ExpectPoint(const CDPoint& p, const CDPoint& q, double tol, const char* quoi = "") {
    EXPECT_NEAR(p.x, q.x, tol) << quoi;
    EXPECT_NEAR(p.y, q.y, tol) << quoi;
    EXPECT_NEAR(p.z, q.z, tol) << quoi;
}

// Copies the records themselves, not the pointers to them, so the list can be compared by value
// with an expected one.
std::vector<CTransformation> Liste(const CComposant& c) {
    std::vector<CTransformation> l;
    for (const auto& t : c.transformations) l.push_back(*t);
    return l;
}

// Sets up a real document holding the root, a region R1 and an element E1, with the fake frame
// around it. The element is the current component, so it is the target of a build unless a test
// says otherwise.
class ConstructionPoints : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        document = std::make_unique<COrvaneDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        // The budget, 2 to the power 30, is set before the first build because the tests count
        // undo entries exactly.
        document->m_pAction->DefinirBudget(1u << 30);
        cadre = std::make_unique<CadreFaux>(*document);
        // The context only borrows these raw pointers. It has to be filled after the document and
        // the frame exist, and emptied before they go.
        contexte =
            ContexteConstruction{document.get(), document->m_pPointsControle.get(), cadre.get()};
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R1");
        region = document->m_pRacine->InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E1");
        element = region->InsererEnfant(0, e);
        // The tree is filled once the region and the element are in place, so that the three
        // components have the items whose developpe flag is set next.
        document->m_pRacine->InsererDansArbre(&cadre->arbre, nullptr, nullptr);
        // The groups are expanded: a new component goes into the element.
        for (CComposant* c : {document->m_pRacine, region, element})
            static_cast<ItemTest*>(c->itemArbre)->developpe = true;
        document->m_pComposantSelectionne = element;
    }
    void TearDown() override {
        // Teardown runs from the borrower to the owner: the context points to the frame and the
        // document, and the frame refers to the document.
        contexte = ContexteConstruction();
        cadre.reset();
        document.reset();
        EnvironnementShell::TearDown();
    }

    // Picks the points as clicks with Control make them, in the page's mode.
    void Piquer(int mode, std::initializer_list<CDPoint> points) {
        // The mode is 5 for boxes, 6 for cylinders, 7 for spheres, 8 for prisms and 9 for
        // detectors. It goes both into the document and into the selection call.
        document->m_nModeOutil = mode;
        CListPointControle& l = *document->m_pPointsControle;
        for (const CDPoint& p : points) {
            ASSERT_TRUE(l.AjouterPoint(p));
            // The point is selected through the index found from its coordinates. Picks add to a
            // selection already there, so a test can pick two points, look at the state, then pick
            // a third. A failed assertion leaves this helper, not the test that called it.
            ASSERT_TRUE(l.SelectionnerPoint(l.ChercherPoint(p), mode, true, false));
        }
    }
    size_t Selection() const { return document->m_pPointsControle->selectionPoints.size(); }
    // Writes the working frame straight into the document as two successive rotations. With the
    // defaults the second has angle 0, so one axis and one angle are enough.
    void Repere(const CDPoint& axe1, double angle1, const CDPoint& axe2 = CDPoint(1, 0, 0),
                double angle2 = 0) {
        document->m_bRepereTravail = true;
        document->m_axesRepere = {axe1, axe2};
        document->m_anglesRepere = {angle1, angle2};
    }
    // The component built last: the current component after the build.
    CComposant* Construit() const { return document->m_pComposantSelectionne; }
    int Entrees() const { return document->m_pAction->NombreEntrees(); }
    CComposant& Apercu() const { return *document->m_pApercu; }

    // A refused build leaves the model, the tree and the undo store as they were.
    void ExpectRefusSansTrace(CPageConstruction& page, const std::string& message) {
        // The state is recorded first, then one real build is attempted and everything is compared
        // again. The page keeps its values after a refusal, so the caller can go on using it.
        const std::string avant = Photo(*document->m_pRacine);
        const size_t items = cadre->arbre.racine.enfants.size();
        const int entrees = Entrees();
        const size_t messages = cadre->messages.size();
        EXPECT_FALSE(page.Construire(contexte, false));
        EXPECT_EQ(Photo(*document->m_pRacine), avant);
        // The mirror check compares the model with the test tree, whose first item under the root
        // stands for the model's root.
        EXPECT_TRUE(MiroirDe(*document->m_pRacine, cadre->arbre.racine.enfants[0]));
        EXPECT_EQ(cadre->arbre.racine.enfants.size(), items);
        EXPECT_EQ(Entrees(), entrees);
        // Exactly one new message is expected. This is an assertion because back() on an empty
        // vector is undefined.
        ASSERT_EQ(cadre->messages.size(), messages + 1);
        EXPECT_EQ(cadre->messages.back(), message);
    }

    std::unique_ptr<COrvaneDoc> document;
    std::unique_ptr<CadreFaux> cadre;
    ContexteConstruction contexte;
    CComposant* region = nullptr;
    CComposant* element = nullptr;
};

}  // namespace

// Follows a box through its groups: the corners give centre and sides, a second pair of points
// gives the wall as their distance, and the build then puts the page back to its first group.
TEST_F(ConstructionPoints, BoxFromTwoCornersAndAWall) {
    CPageBoite page;
    Piquer(5, {CDPoint(0, 0, 0), CDPoint(10, 20, 30)});
    EXPECT_TRUE(page.LirePoints(contexte));
    EXPECT_EQ(Selection(), 0u);
    // The centre is the middle of the two corners: (0 + 10) / 2 = 5, (0 + 20) / 2 = 10 and (0 +
    // 30) / 2 = 15.
    ExpectPoint(page.centre, CDPoint(5, 10, 15), 1e-12);
    EXPECT_EQ(page.lx, 10);
    EXPECT_EQ(page.ly, 20);
    EXPECT_EQ(page.lz, 30);
    EXPECT_EQ(page.groupe, 2);
    // With true, Construire makes a preview: the shape goes to m_pApercu with the element as its
    // parent, and nothing enters the undo store. With false it builds for real.
    ASSERT_TRUE(page.Construire(contexte, true));
    EXPECT_EQ(Apercu().type, CComposant::Boite);
    EXPECT_EQ(Apercu().opacite, 0.5);
    EXPECT_EQ(Apercu().parent, element);
    EXPECT_TRUE(document->EtatVue().apercuVu);
    EXPECT_EQ(cadre->etat, Texte(57345));
    Piquer(5, {CDPoint(0, 0, 0), CDPoint(0, 0, 2)});
    page.LirePoints(contexte);
    EXPECT_EQ(page.epaisseur, 2);
    EXPECT_EQ(page.groupe, 0);

    ASSERT_TRUE(page.Construire(contexte, false));
    CComposant* b = Construit();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, CComposant::Boite);
    EXPECT_EQ(b->parent, element);
    EXPECT_EQ(b->dim1, 10);
    EXPECT_EQ(b->dim2, 20);
    EXPECT_EQ(b->dim3, 30);
    EXPECT_EQ(b->epaisseur, 2);
    // The box is described around its own centre, so with no working frame and unplaced groups
    // above it a single translation to (5, 10, 15) is enough.
    EXPECT_EQ(Liste(*b), std::vector<CTransformation>{T(T::Translation, 5, 10, 15, 0, 0, 0, 0)});
    // One entry although a preview came before: the preview did not count.
    EXPECT_EQ(Entrees(), 1);
    EXPECT_EQ(document->m_pAction->TexteCommandeAnnuler().find(Texte(34787)) != std::string::npos,
              true);
    // A finished build empties the page: it waits for corners again, its sides are 0 and the
    // preview component has type 0.
    EXPECT_EQ(page.groupe, 1);
    EXPECT_EQ(page.lx, 0);
    EXPECT_EQ(Apercu().type, 0);
}

TEST_F(ConstructionPoints, BoxCases) {
    // Each row gives the three sides, the wall and the outcome. A wall may reach half the smallest
    // side, here 4 / 2 = 2, but not pass it, and a side must be greater than 1e-6, not equal to
    // it.
    const struct Cas {
        const char* nom;
        double l[3];
        double epaisseur;
        bool construit;
        const char* refus;  // the message, formatted
    } cas[] = {
        {"side of exactly 1e-6", {1e-6, 5, 5}, 0, false, "34332"},
        {"wall of half the smallest side", {4, 6, 8}, 2, true, nullptr},
        {"wall beyond half the smallest side", {4, 6, 8}, 2.5, false, "34333:2"},
        {"negative wall", {4, 6, 8}, -1, false, "34333:2"},
        {"solid", {4, 6, 8}, 0, true, nullptr},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CPageBoite page;
        // Field 6435 sets the centre's x to 1. The sides typed afterwards grow around that centre,
        // so sides 4, 6, 8 put the first corner at (1 - 2, -3, -4) = (-1, -3, -4).
        ASSERT_TRUE(page.Saisir(contexte, 6435, 1));
        page.Saisir(contexte, 6438, c.l[0]);
        page.Saisir(contexte, 6439, c.l[1]);
        page.Saisir(contexte, 6440, c.l[2]);
        page.Saisir(contexte, 6441, c.epaisseur);
        ExpectPoint(page.coin1, CDPoint(1 - c.l[0] / 2, -c.l[1] / 2, -c.l[2] / 2), 1e-12);
        if (c.construit) {
            const int avant = element->NbEnfants();
            EXPECT_TRUE(page.Construire(contexte, false));
            EXPECT_EQ(element->NbEnfants(), avant + 1);
            // The build made the new box the current component; the next case has to start from
            // the element again.
            document->m_pComposantSelectionne = element;
            continue;
        }
        // The second form of the message takes the allowed range as arguments, from 1e-6 to 2.0,
        // half of the side 4.
        const std::string attendu = std::string(c.refus) == "34332"
                                        ? Texte(34332)
                                        : Format(Texte(34333).c_str(), 1e-6, 2.0);
        ExpectRefusSansTrace(page, attendu);
        // The preview of a refused size shows the refusal in the status bar.
        if (std::string(c.refus) == "34332") {
            EXPECT_FALSE(page.Construire(contexte, true));
            EXPECT_EQ(cadre->etat, Texte(34332));
            // A refused preview also switches the preview flag off, so no earlier shape stays on
            // show.
            EXPECT_EQ(document->m_bApercu, 0);
        }
    }
    // A text that is not a number was read as 0 by the page's caller; a value that is not a
    // number is ignored.
    CPageBoite page;
    page.Saisir(contexte, 6438, 4);
    // Neither the NaN nor the infinity replaces the 4 typed before.
    page.Saisir(contexte, 6438, std::nan(""));
    page.Saisir(contexte, 6438, HUGE_VAL);
    EXPECT_EQ(page.lx, 4);
    // 6442 is the height on the cylinder page. The box page does not know it and answers false.
    EXPECT_FALSE(page.Saisir(contexte, 6442, 1));
}

TEST_F(ConstructionPoints, BoxInATurnedFrameAndUnderAPlacedRegion) {
    region->InsererTransformation(0, T(T::Translation, 100, 0, 0, 0, 0, 0, 0));
    Repere(CDPoint(0, 0, 1), 90);
    CPageBoite page;
    Piquer(5, {CDPoint(0, 0, 0), CDPoint(10, 20, 30)});
    page.LirePoints(contexte);
    // The sides are measured along the turned axes: after 90 degrees about Z the frame's x runs
    // along the model's y, so the diagonal (10, 20, 30) gives sides 20, 10 and 30.
    EXPECT_NEAR(page.lx, 20, 1e-9);
    EXPECT_NEAR(page.ly, 10, 1e-9);
    EXPECT_NEAR(page.lz, 30, 1e-9);
    ASSERT_TRUE(page.Construire(contexte, true));
    const std::vector<CTransformation> apercu = Liste(Apercu());
    ASSERT_EQ(apercu.size(), 3u);
    // The records first cancel the region's placement (-100), then move to the picked centre, then
    // turn the box with the frame. In another order the box would miss the picked corners.
    EXPECT_EQ(apercu[0], T(T::Translation, -100, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(apercu[1], T(T::Translation, 5, 10, 15, 0, 0, 0, 0));
    EXPECT_EQ(apercu[2].type, T::Rotation);
    // The angle is multiplied by the axis's z, so 90 degrees about +Z and -90 degrees about -Z
    // both pass: they are the same turn.
    EXPECT_NEAR(apercu[2].valeurs[6] * apercu[2].valeurs[2], 90, 1e-9);
    // The frame off again: the sides follow it though no point is picked.
    document->m_bRepereTravail = false;
    page.LirePoints(contexte);
    // No point is selected here, yet the read measures the kept corners again in the model's axes
    // and lx goes from 20 back to 10.
    EXPECT_NEAR(page.lx, 10, 1e-9);
}

TEST_F(ConstructionPoints, RefusalsLeaveNoTrace) {
    // A scaling by zero above the target cannot be undone.
    region->InsererTransformation(0, T(T::Homothetie, 1, 0, 1, 0, 0, 0, 0));
    CPageBoite page;
    page.Saisir(contexte, 6438, 4);
    page.Saisir(contexte, 6439, 4);
    page.Saisir(contexte, 6440, 4);
    ExpectRefusSansTrace(page, Texte(87500));
    EXPECT_FALSE(page.Construire(contexte, true));
    EXPECT_EQ(cadre->etat, Texte(87500));
    EXPECT_EQ(document->m_bApercu, 0);
    // The singular scaling is removed so that the next refusal can only come from the place of
    // insertion.
    region->SupprimerTransformation(0);

    // A current component where the hierarchy takes nothing (a leaf outside the model).
    CComposant seule(CComposant::Sphere, 0, "");
    // The document now holds the address of a local component outside the tree. It is replaced by
    // null further down, before that local is destroyed.
    document->m_pComposantSelectionne = &seule;
    ExpectRefusSansTrace(page, "\"" + CComposant::NomParDefaut(CComposant::Boite) +
                                   "\" cannot be inserted at this place of the model.");
    EXPECT_FALSE(page.Construire(contexte, true));
    EXPECT_EQ(document->m_bApercu, 0);

    // Without a current component, the root receives the object.
    document->m_pComposantSelectionne = nullptr;
    // The sides of 4 typed at the start are still in the page, since the refusals and previews did
    // not clear it. The count of one entry confirms that they recorded nothing.
    EXPECT_TRUE(page.Construire(contexte, false));
    EXPECT_EQ(Entrees(), 1);
}

TEST_F(ConstructionPoints, CylinderConeAndPortion) {
    const struct Cas {
        const char* nom;
        CDPoint a, b;
        double r1, r2, angle2;
        int kind;
        // For equal radii the dimensions are radius then height. For a cone they are the second
        // radius, the first radius, then the height: radii 10 and 5 over 50 give {5, 10, 50}. The
        // fourth is the angle of a portion and stays 0 for a full turn.
        double dims[4];
    } cas[] = {
        {"cylinder", {0, 0, 0}, {0, 0, 50}, 10, 10, 360, 515, {10, 50, 0, 0}},
        {"reversed axis", {0, 0, 50}, {0, 0, 0}, 10, 10, 360, 515, {10, 50, 0, 0}},
        {"cone", {0, 0, 0}, {0, 0, 50}, 10, 5, 360, 771, {5, 10, 50, 0}},
        {"portion", {0, 0, 0}, {0, 0, 50}, 10, 10, 90, 1283, {10, 50, 0, 90}},
        {"along x", {0, 0, 0}, {30, 0, 0}, 4, 4, 360, 513, {4, 30, 0, 0}},
        {"pointed cone", {0, 5, 0}, {0, 25, 0}, 0, 5, 360, 770, {5, 0, 20, 0}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CPageCylindre page;
        Piquer(6, {c.a, c.b});
        page.LirePoints(contexte);
        EXPECT_EQ(page.groupe, 3);
        const CDPoint o(0, 0, 0);
        Piquer(6, {o, CDPoint(c.r1, 0, 0) == o ? CDPoint(0, 0, 0) : CDPoint(c.r1, 0, 0)});
        // A radius is read as the distance between two picked points. A radius of 0 cannot be
        // given that way, so the other branch clears the selection, types 0 into 6444 and sets by
        // hand the group that the picked radius would have led to.
        if (c.r1 > 0) {
            page.LirePoints(contexte);
            EXPECT_EQ(page.groupe, 4);
            EXPECT_TRUE(page.Construire(contexte, true));
        } else {
            document->m_pPointsControle->ViderSelectionPoints();
            page.Saisir(contexte, 6444, 0);
            page.groupe = 4;
        }
        // The second radius is picked only when it differs. Where it is not, the first one serves
        // for both, which is why those rows still build a cylinder.
        if (c.r2 != c.r1) {
            Piquer(6, {o, CDPoint(0, c.r2, 0)});
            page.LirePoints(contexte);
            EXPECT_EQ(page.groupe, 2);
        }
        page.Saisir(contexte, 6447, c.angle2);
        ASSERT_TRUE(page.Construire(contexte, true));
        EXPECT_EQ(Apercu().type, c.kind);
        // The angles are available only while the radii are equal, so a cone is never cut into a
        // portion.
        EXPECT_EQ(page.anglesActifs, c.r1 == c.r2);
        ASSERT_TRUE(page.Construire(contexte, false));
        CComposant* cyl = Construit();
        ASSERT_NE(cyl, nullptr);
        EXPECT_EQ(cyl->type, c.kind);
        EXPECT_DOUBLE_EQ(cyl->dim1, c.dims[0]);
        EXPECT_DOUBLE_EQ(cyl->dim2, c.dims[1]);
        EXPECT_DOUBLE_EQ(cyl->dim3, c.dims[2]);
        EXPECT_DOUBLE_EQ(cyl->dim4, c.dims[3]);
        // The placement uses the middle of the axis, so swapping its two ends gives the same
        // component, as the reversed row shows.
        const CDPoint centre((c.a.x + c.b.x) / 2, (c.a.y + c.b.y) / 2, (c.a.z + c.b.z) / 2);
        EXPECT_EQ(Liste(*cyl), std::vector<CTransformation>{
                                   T(T::Translation, centre.x, centre.y, centre.z, 0, 0, 0, 0)});
        document->m_pComposantSelectionne = element;
    }
}

TEST_F(ConstructionPoints, CylinderChecks) {
    CPageCylindre page;
    // A first radius of 0 with a second of 1e-6 is no shape.
    page.Saisir(contexte, 6442, 10);
    page.Saisir(contexte, 6444, 0);
    page.Saisir(contexte, 6445, 1e-6);
    ExpectRefusSansTrace(page, Texte(34332));
    // Typing a height while both axis points coincide moves them along the axis.
    ExpectPoint(page.point1, CDPoint(0, 0, -5), 1e-12);
    ExpectPoint(page.point2, CDPoint(0, 0, 5), 1e-12);
    page.Saisir(contexte, 6442, 80);
    ExpectPoint(page.point1, CDPoint(0, 0, -40), 1e-12);
    // A wall beyond the smaller radius.
    page.Saisir(contexte, 6444, 10);
    page.Saisir(contexte, 6445, 10);
    page.Saisir(contexte, 6443, 12);
    ExpectRefusSansTrace(page, Format(Texte(34333).c_str(), 1e-6, 10.0));
    // The spin controls subtract their delta.
    page.DeplacerAngle(6465, -3);
    // The first angle starts at 0, and 0 - (-3) = 3. The second starts at 360, and 360 - 10 = 350.
    EXPECT_EQ(page.angle1, 3);
    page.DeplacerAngle(6466, 10);
    EXPECT_EQ(page.angle2, 350);
}

TEST_F(ConstructionPoints, ObliqueAxisProposesAFrame) {
    for (bool barre : {true, false}) {
        SCOPED_TRACE(barre);
        cadre->avecBarreAxes = barre;
        CPageCylindre page;
        Piquer(6, {CDPoint(0, 0, 0), CDPoint(10, 10, 0)});
        page.LirePoints(contexte);
        page.Saisir(contexte, 6444, 3);
        page.Saisir(contexte, 6445, 3);
        const int avant = cadre->propositions;
        EXPECT_FALSE(page.Construire(contexte, true));
        EXPECT_EQ(cadre->propositions, avant + 1);
        // The axis is proposed as a unit vector: (10, 10, 0) divided by its length gives (0.7071,
        // 0.7071, 0).
        ExpectPoint(cadre->axePropose, CDPoint(std::sqrt(0.5), std::sqrt(0.5), 0), 1e-12);
        // Both previews fail, but the status text tells whether the frame's proposal was taken up
        // (34334) or not (34335).
        EXPECT_EQ(cadre->etat, Texte(barre ? 34334 : 34335));
        if (!barre) ExpectRefusSansTrace(page, Texte(34335));
    }
    // Once the frame is aligned, the axis is its first axis: a cylinder along X.
    CAxesRepere axes;
    axes.axes = {CDPoint(std::sqrt(0.5), std::sqrt(0.5), 0), CDPoint(0, 0, -std::sqrt(0.5)),
                 CDPoint()};
    axes.axes[1] = CDPoint(0, 0, 1);
    axes.axes[2] = CDPoint(std::sqrt(0.5), -std::sqrt(0.5), 0);
    // The second axis is the third crossed with the first, which gives (0, 0, 1). The three are
    // then perpendicular and right-handed, as rotations alone can produce.
    axes.axes[1] = CDPoint(axes.axes[2].y * axes.axes[0].z - axes.axes[2].z * axes.axes[0].y,
                           axes.axes[2].z * axes.axes[0].x - axes.axes[2].x * axes.axes[0].z,
                           axes.axes[2].x * axes.axes[0].y - axes.axes[2].y * axes.axes[0].x);
    RotationsRepere r;
    ASSERT_TRUE(axes.Calculer(r));
    // The two rotations found for these axes become the working frame. The same picks that were
    // refused as oblique now lie along its first axis.
    Repere(r.axe1, r.angle1, r.axe2, r.angle2);
    CPageCylindre page;
    Piquer(6, {CDPoint(0, 0, 0), CDPoint(10, 10, 0)});
    page.LirePoints(contexte);
    page.Saisir(contexte, 6444, 3);
    page.Saisir(contexte, 6445, 3);
    ASSERT_TRUE(page.Construire(contexte, true));
    EXPECT_EQ(Apercu().type, CComposant::CylindreX);
}

// The corners are picked after the extrusion, and the triangle's height along it decides the
// placement: at either end no translation is needed, at 7 a translation of 7 is.
TEST_F(ConstructionPoints, PrismCases) {
    const struct Cas {
        const char* nom;
        double zTriangle;
        double cote;  // triangle legs
        double epaisseur;
        bool construit;
        double translation;
    } cas[] = {
        {"triangle at the lower end", 0, 10, 0, true, 0},
        {"triangle at the upper end", 20, 10, 0, true, 0},
        {"triangle midway", 7, 10, 0, true, 7},
        {"wall inside the inscribed radius", 0, 10, 2.9, true, 0},
        {"wall beyond the inscribed radius", 0, 10, 3, false, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CPagePrisme page;
        Piquer(8, {CDPoint(0, 0, 0), CDPoint(0, 0, 20)});
        page.LirePoints(contexte);
        EXPECT_EQ(page.groupe, 2);
        EXPECT_EQ(page.longueur, 20);
        // Two points wait for the third.
        Piquer(8, {CDPoint(0, 0, c.zTriangle), CDPoint(c.cote, 0, c.zTriangle)});
        // With two of the three corners the read answers false and keeps both points selected, so
        // that the third pick completes the triangle.
        EXPECT_FALSE(page.LirePoints(contexte));
        EXPECT_EQ(Selection(), 2u);
        Piquer(8, {CDPoint(0, c.cote, c.zTriangle)});
        page.LirePoints(contexte);
        EXPECT_EQ(page.groupe, 3);
        page.Saisir(contexte, 6454, c.epaisseur);
        // The preview is accepted even for the wall that is too thick; that limit is applied by
        // the real build.
        ASSERT_TRUE(page.Construire(contexte, true));
        EXPECT_EQ(Apercu().type, CComposant::PrismeZ);
        // A triangle picked at the far end, z = 20, is brought back to 0. One at 7 stays there in
        // the preview, which carries the offset in its corners and has no record; the built prism
        // has its corners at 0 and a translation of 7.
        EXPECT_EQ(page.coins[0].z, c.zTriangle == 20 ? 0 : c.zTriangle);
        EXPECT_EQ(Apercu().NbTransformations(), 0);
        if (!c.construit) {
            // The inscribed radius is twice the area over the perimeter: legs of 10 give 100 / (10
            // + 10 + 14.142) = 2.929. A wall of 2.9 fits and one of 3 does not.
            const double r = 100 / (20 + 10 * std::sqrt(2.0));  // about 2.929
            ExpectRefusSansTrace(page, Format(Texte(34333).c_str(), 1e-6, r - 1e-6));
            continue;
        }
        ASSERT_TRUE(page.Construire(contexte, false));
        CComposant* p = Construit();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->type, CComposant::PrismeZ);
        EXPECT_EQ(p->dim1, 20);
        ASSERT_EQ(p->coinsPrisme.size(), 3u);
        ExpectPoint(p->coinsPrisme[1], CDPoint(10, 0, 0), 1e-12);
        // A zero translation is simplified away.
        const std::vector<CTransformation> attendue =
            c.translation == 0
                ? std::vector<CTransformation>{}
                : std::vector<CTransformation>{T(T::Translation, 0, 0, c.translation, 0, 0, 0, 0)};
        EXPECT_EQ(Liste(*p), attendue);
        document->m_pComposantSelectionne = element;
    }
    // Collinear corners.
    CPagePrisme page;
    Piquer(8, {CDPoint(0, 0, 0), CDPoint(0, 0, 20)});
    page.LirePoints(contexte);
    // Three corners on one line enclose no area, so the build is refused like a null size.
    Piquer(8, {CDPoint(0, 0, 0), CDPoint(5, 0, 0), CDPoint(10, 0, 0)});
    page.LirePoints(contexte);
    ExpectRefusSansTrace(page, Texte(34332));
}

TEST_F(ConstructionPoints, PrismFarEndInATurnedFrame) {
    // Frame turned 90 degrees about X: its Z is the model's -Y. The extrusion picked from
    // (0, 0, 0) to (0, -20, 0) runs along the frame's +Z; a triangle picked at the far end
    // goes to the near one.
    Repere(CDPoint(1, 0, 0), 90);
    CPagePrisme page;
    Piquer(8, {CDPoint(0, 0, 0), CDPoint(0, -20, 0)});
    page.LirePoints(contexte);
    EXPECT_NEAR(std::fabs(page.direction.z), 1, 1e-9);
    Piquer(8, {CDPoint(0, -20, 0), CDPoint(10, -20, 0), CDPoint(0, -20, 10)});
    page.LirePoints(contexte);
    ASSERT_TRUE(page.Construire(contexte, true));
    // In the frame's coordinates the triangle was picked at z = 20, the far end, and must come
    // back to 0. The comparison has a tolerance because the rotation rounds.
    EXPECT_NEAR(page.coins[0].z, 0, 1e-9);
}

TEST_F(ConstructionPoints, SphereCases) {
    const struct Cas {
        const char* nom;
        double epaisseur;
        bool construit;
    } cas[] = {
        {"hollow", 1, true}, {"wall equal to the radius", 10, true}, {"wall beyond", 10.5, false}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CPageSphere page;
        Piquer(7, {CDPoint(5, 5, 5), CDPoint(5, 5, 15)});
        page.LirePoints(contexte);
        ExpectPoint(page.centre, CDPoint(5, 5, 5), 0);
        EXPECT_EQ(page.rayon, 10);
        EXPECT_EQ(page.groupe, 2);
        page.Saisir(contexte, 6452, c.epaisseur);
        ASSERT_TRUE(page.Construire(contexte, true));
        EXPECT_EQ(Apercu().type, CComposant::Sphere);
        if (!c.construit) {
            // The wall may equal the radius, 10, which is the upper limit shown in the message;
            // 10.5 is beyond it.
            ExpectRefusSansTrace(page, Format(Texte(34333).c_str(), 1e-6, 10.0));
            continue;
        }
        ASSERT_TRUE(page.Construire(contexte, false));
        CComposant* s = Construit();
        EXPECT_EQ(s->type, CComposant::Sphere);
        EXPECT_EQ(s->dim1, 10);
        EXPECT_EQ(s->epaisseur, c.epaisseur);
        EXPECT_EQ(Liste(*s), std::vector<CTransformation>{T(T::Translation, 5, 5, 5, 0, 0, 0, 0)});
        document->m_pComposantSelectionne = element;
    }
    // The radius does not depend on the working frame.
    Repere(CDPoint(1, 1, 0), 33);
    CPageSphere page;
    Piquer(7, {CDPoint(1, 2, 3), CDPoint(4, 6, 3)});
    page.LirePoints(contexte);
    // The distance between the picks is the square root of 3 * 3 + 4 * 4, which is 5 in any
    // rotated frame.
    EXPECT_NEAR(page.rayon, 5, 1e-9);
}

// Detectors are made from the last pick to the first but numbered in pick order, hence _3, _2, _1.
// Their positions are relative to the placed region: 150 - 100 = 50 for the first pick.
TEST_F(ConstructionPoints, DetectorsInReverseOrderInTheReceivingFrame) {
    region->InsererTransformation(0, T(T::Translation, 100, 0, 0, 0, 0, 0, 0));
    CPageDetecteurs page;
    // Without any picked point there is nothing to build and the answer is false.
    EXPECT_FALSE(page.Construire(contexte, false));
    Piquer(9, {CDPoint(150, 0, 0), CDPoint(110, 5, 0), CDPoint(100, 0, 7)});
    EXPECT_TRUE(page.Construire(contexte, true));
    EXPECT_EQ(page.compte, 3);
    EXPECT_EQ(element->NbEnfants(), 0);
    ASSERT_TRUE(page.Construire(contexte, false));
    // Each detector has its own undo entry, so undoing the whole build takes three steps.
    EXPECT_EQ(Entrees(), 3);
    EXPECT_EQ(Selection(), 0u);
    EXPECT_EQ(page.compte, 0);
    ASSERT_EQ(element->NbEnfants(), 3);
    const struct {
        const char* nom;
        CDPoint position;
    } attendus[] = {{"_3", {0, 0, 7}}, {"_2", {10, 5, 0}}, {"_1", {50, 0, 0}}};
    // Each insertion goes last, so the element lists them in the order they were made.
    for (int i = 0; i < 3; ++i) {
        const CComposant* d = element->GetEnfant(i);
        EXPECT_EQ(d->type, CComposant::Detecteur);
        EXPECT_EQ(d->nom, attendus[i].nom);
        ExpectPoint(CDPoint(d->x, d->y, d->z), attendus[i].position, 1e-12, attendus[i].nom);
        EXPECT_EQ(d->modeAffichage, CComposant::AffichagePlein);
    }
    EXPECT_EQ(document->m_bApercu, 0);
}

TEST_F(ConstructionPoints, UndoingEachBuildGivesTheTreeBack) {
    const std::function<void()> constructions[] = {
        [&] {
            CPageBoite p;
            Piquer(5, {CDPoint(1, 2, 3), CDPoint(4, 8, 9)});
            p.LirePoints(contexte);
            ASSERT_TRUE(p.Construire(contexte, false));
        },
        [&] {
            CPageSphere p;
            Piquer(7, {CDPoint(1, 2, 3), CDPoint(4, 8, 9)});
            p.LirePoints(contexte);
            ASSERT_TRUE(p.Construire(contexte, false));
        },
        [&] {
            CPageDetecteurs p;
            Piquer(9, {CDPoint(1, 2, 3), CDPoint(4, 8, 9)});
            ASSERT_TRUE(p.Construire(contexte, false));
        },
    };
    // The region is turned so that the builds also have to work out records against a placement
    // above them, and the undo has to restore the tree with it.
    region->InsererTransformation(0, T(T::Rotation, 0, 1, 0, 5, 0, 0, 30));
    for (const auto& construire : constructions) {
        document->m_pComposantSelectionne = element;
        const std::string avant = Photo(*document->m_pRacine);
        const int entrees = Entrees();
        construire();
        // An assertion that fails inside one of the lambdas leaves only the lambda, so the loop
        // checks for itself that something was built. It then undoes back to the old count, as a
        // detector build adds more than one entry.
        ASSERT_GT(Entrees(), entrees);
        EXPECT_NE(Photo(*document->m_pRacine), avant);
        while (Entrees() > entrees) document->m_pAction->AnnulerDerniere();
        EXPECT_EQ(Photo(*document->m_pRacine), avant);
    }
}

// The kernel's placed solid of each built object against the picked points, for random working
// frames and random placements of the groups above the target.
TEST_F(ConstructionPoints, PlacedSolidsLandOnThePickedPoints) {
    // The seed is fixed so that a failure can be run again. The compiler is free to choose the
    // order of the u(gen) calls within one argument list, so another compiler may draw other
    // cases.
    std::mt19937 gen(5757);
    std::uniform_real_distribution<double> u(-1, 1);
    // z lies between 0.5 and 2.5, so the axis can never be null.
    const auto axeAleatoire = [&] { return CDPoint(u(gen), u(gen), u(gen) + 1.5); };
    const auto sommets = [](const TopoDS_Shape& s) {
        std::vector<CDPoint> v;
        // The explorer meets a shared vertex once for each edge using it. The repeats do no harm,
        // since the list is only searched for a match.
        for (TopExp_Explorer ex(s, TopAbs_VERTEX); ex.More(); ex.Next()) {
            const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()));
            v.emplace_back(p.X(), p.Y(), p.Z());
        }
        return v;
    };
    const auto contient = [](const std::vector<CDPoint>& v, const CDPoint& p, double tol) {
        for (const CDPoint& q : v)
            if (std::fabs(q.x - p.x) < tol && std::fabs(q.y - p.y) < tol &&
                std::fabs(q.z - p.z) < tol)
                return true;
        return false;
    };
    // Takes the centre of every face. For a cylinder the two end discs have theirs on the ends of
    // the axis, which are the picked points, while the side's centre lies halfway between.
    const auto centresFacesPlanes = [](const TopoDS_Shape& s) {
        std::vector<CDPoint> v;
        for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
            GProp_GProps g;
            BRepGProp::SurfaceProperties(ex.Current(), g);
            const gp_Pnt c = g.CentreOfMass();
            v.emplace_back(c.X(), c.Y(), c.Z());
        }
        return v;
    };
    for (int essai = 0; essai < 6; ++essai) {
        SCOPED_TRACE(essai);
        // Placements above the target.
        for (CComposant* c : {document->m_pRacine, region, element})
            while (c->NbTransformations() > 0) c->SupprimerTransformation(0);
        region->InsererTransformation(
            0, T(T::Translation, 50 * u(gen), 50 * u(gen), 50 * u(gen), 0, 0, 0, 0));
        const CDPoint a = axeAleatoire();
        region->InsererTransformation(
            1, T(T::Rotation, a.x, a.y, a.z, 20 * u(gen), 20 * u(gen), 5, 90 * u(gen)));
        // Scalings of one factor on every axis keep the kernel's geometry exact (unequal factors
        // deform curved faces through approximations); the box below takes unequal ones.
        const double f = 1.25 + u(gen) / 2;
        region->InsererTransformation(2, T(T::Homothetie, f, f, f, 0, 0, 0, 0));
        // The first factor is between 0.5 and 2.5 and the others are fixed, so none is 0 and the
        // scaling can be inverted.
        element->InsererTransformation(0, T(T::Homothetie, 1.5 + u(gen), 1.2, 0.7, 0, 0, 0, 0));
        element->InsererTransformation(1, T(T::Rotation, 1, 0, 0, 0, 3, 3, 40 * u(gen)));
        // A random working frame, and its matrix for the picks.
        Repere(axeAleatoire(), 120 * u(gen), axeAleatoire(), 60 * u(gen));
        const RotationTravail r = contexte.Rotation();
        // Turns an offset given along the working frame's axes into the model's. Box sides thus
        // keep their known lengths, and a cylinder or prism axis runs along a frame axis instead
        // of being refused as oblique.
        const auto dansModele = [&](double x, double y, double z) {
            return r.M.Transformer(CDPoint(x, y, z));
        };
        const CDPoint o(10 * u(gen), 10 * u(gen), 10 * u(gen));
        const auto plus = [](const CDPoint& p, const CDPoint& d) {
            return CDPoint(p.x + d.x, p.y + d.y, p.z + d.z);
        };
        const auto solide = [&]() {
            // The matrices are brought up to date before the placed shape is asked for, since the
            // build has just added components and records.
            document->m_pRacine->MettreAJourMatrices();
            CComposant* nouveau = Construit();
            EXPECT_NE(nouveau, nullptr);
            CComposant* el = nouveau ? nouveau->parent : nullptr;
            EXPECT_TRUE(el && el->type == CComposant::Element && el->NbEnfants() == 1);
            // The current component goes back to the element, so that the next build starts from
            // the same place as this one.
            document->m_pComposantSelectionne = element;
            return el ? el->ConstruireFormePlacee().Forme() : TopoDS_Shape();
        };
        // Each build goes into a new element of the region (the target element holds one).
        static_cast<ItemTest*>(element->itemArbre)->developpe = false;

        {
            SCOPED_TRACE("box");
            CPageBoite p;
            const CDPoint q = plus(o, dansModele(7, 11, 13));
            Piquer(5, {o, q});
            p.LirePoints(contexte);
            ASSERT_TRUE(p.Construire(contexte, false));
            const std::vector<CDPoint> v = sommets(solide());
            EXPECT_TRUE(contient(v, o, 1e-6));
            EXPECT_TRUE(contient(v, q, 1e-6));
        }
        {
            SCOPED_TRACE("cylinder");
            CPageCylindre p;
            const CDPoint q = plus(o, dansModele(0, 25, 0));
            Piquer(6, {o, q});
            p.LirePoints(contexte);
            p.Saisir(contexte, 6444, 6);
            p.Saisir(contexte, 6445, 6);
            ASSERT_TRUE(p.Construire(contexte, false));
            const std::vector<CDPoint> c = centresFacesPlanes(solide());
            EXPECT_TRUE(contient(c, o, 1e-6));
            EXPECT_TRUE(contient(c, q, 1e-6));
        }
        {
            SCOPED_TRACE("sphere");
            CPageSphere p;
            const CDPoint q = plus(o, CDPoint(3, 4, 0));
            Piquer(7, {o, q});
            p.LirePoints(contexte);
            ASSERT_TRUE(p.Construire(contexte, false));
            GProp_GProps g;
            BRepGProp::VolumeProperties(solide(), g);
            const gp_Pnt c = g.CentreOfMass();
            ExpectPoint(CDPoint(c.X(), c.Y(), c.Z()), o, 1e-6);
            // The radius is worked back from the volume, r = cbrt(3V / 4π), and must be the picked
            // distance 5 whatever the scaling above. The absolute value covers a solid whose
            // volume is counted as negative.
            EXPECT_NEAR(std::cbrt(std::fabs(g.Mass()) * 3 / (4 * M_PI)), 5, 1e-3);
        }
        {
            SCOPED_TRACE("prism");
            CPagePrisme p;
            const CDPoint q = plus(o, dansModele(0, 0, 15));
            Piquer(8, {o, q});
            p.LirePoints(contexte);
            const CDPoint t1 = plus(o, dansModele(8, 0, 0)), t2 = plus(o, dansModele(0, 6, 0));
            Piquer(8, {o, t1, t2});
            p.LirePoints(contexte);
            ASSERT_TRUE(p.Construire(contexte, false));
            const std::vector<CDPoint> v = sommets(solide());
            for (const CDPoint& s : {o, t1, t2}) EXPECT_TRUE(contient(v, s, 1e-6));
        }
        {
            SCOPED_TRACE("detector");
            CPageDetecteurs p;
            Piquer(9, {o});
            static_cast<ItemTest*>(element->itemArbre)->developpe = true;
            std::vector<const CComposant*> avant;
            // Detectors of the earlier trials stay in the region, so the new one is found as the
            // detector that was not among the children before the build.
            for (const auto& e : region->enfants) avant.push_back(e.get());
            ASSERT_TRUE(p.Construire(contexte, false));
            // A detector goes where it is put: into the region beside the full element.
            const CComposant* d = nullptr;
            for (const auto& e : region->enfants)
                if (e->EstDetecteur() &&
                    std::find(avant.begin(), avant.end(), e.get()) == avant.end())
                    d = e.get();
            ASSERT_TRUE(d);
            CMatrice m;
            d->GetMatriceCumulee(m, -1);
            // The detector's own coordinates, taken through the placements that apply to it, must
            // come back to the picked point.
            ExpectPoint(m.Transformer(CDPoint(d->x, d->y, d->z)), o, 1e-6);
        }
    }
}
