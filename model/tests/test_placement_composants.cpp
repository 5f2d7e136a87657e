// Component placement: world matrices against the products of the records, the simple
// placement, positions, simplification, copies of lists and lists made relative to a group.

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "model/CComposant.h"
#include "model/PlacementInverse.h"
#include "model/tests/OutilsComposants.h"

namespace {

using T = CTransformation;

// A record takes its kind, three values, a centre and an angle, in that order. A translation uses
// only the first three values.
T Translation(double x, double y, double z) { return T(T::Translation, x, y, z, 0, 0, 0, 0); }
// The angle, in degrees, comes before the centre here so that the centre can default to the
// origin. The record stores them the other way round, with the angle last.
T Rotation(double ax, double ay, double az, double angle, double cx = 0, double cy = 0,
           double cz = 0) {
    return T(T::Rotation, ax, ay, az, cx, cy, cz, angle);
}

// Appends in the given order: the insertion index is the current count, which grows with each
// record.
void Liste(CComposant& c, const std::vector<T>& liste) {
    for (const T& t : liste) c.InsererTransformation(c.NbTransformations(), t);
}

// Copies the records out of their pointers, so that comparing two lists compares values and not
// addresses.
std::vector<T> ListeDe(const CComposant& c) {
    std::vector<T> l;
    for (const auto& t : c.transformations) l.push_back(*t);
    return l;
}

// The product M(t1) M(t2) ... of the records of every list, in order.
CMatrice Produit(const std::vector<std::vector<T>>& listes) {
    // The matrix starts as the identity, so empty lists leave the product unchanged. Factors are
    // multiplied on the right: {{a}, {b, c}} gives M(a) M(b) M(c), and a point goes through c
    // first.
    CMatrice m;
    for (const auto& l : listes)
        for (const T& t : l) m = m * CMatrice(t);
    return m;
}

::testing::AssertionResult MatricesProches(const CMatrice& a, const CMatrice& b,
                                           double tolerance = 1e-9) {
    // The tolerance is absolute and applies to single entries. The first entry outside it is
    // reported with both values.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance)
            return ::testing::AssertionFailure()
                   << "entry " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

class Placement : public ComposantsTest {};

// The chain mixes a shift, turns, a scaling and a reflection because their products depend on
// order. A swapped factor or a forgotten level would change the result.
TEST_F(Placement, WorldMatricesAreProductsOfTheRecordsRootFirst) {
    const std::vector<T> lRacine = {Translation(10, 0, 0)};
    const std::vector<T> lRegion = {Rotation(0, 0, 1, 90), T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0)};
    const std::vector<T> lElement = {Rotation(1, 0, 0, 30, 0, 5, 0)};
    const std::vector<T> lBoite = {Translation(0, 0, 3), Rotation(0, 1, 0, 45),
                                   T(T::Reflexion, 1, 0, 0, 1, 0, 0, 0)};
    CComposant racine(CComposant::Structure, 0, "Root");
    Liste(racine, lRacine);
    CComposant* region = Ajouter(racine, CComposant::Region, "R");
    Liste(*region, lRegion);
    CComposant* element = Ajouter(*region, CComposant::Element, "E");
    Liste(*element, lElement);
    CComposant* boite = Ajouter(*element, CComposant::Boite, "B");
    Liste(*boite, lBoite);
    CComposant* detecteur = Ajouter(*element, CComposant::Detecteur, "D");
    // The detector is given a position, so the check below also shows that this position does not
    // reach its matrix.
    detecteur->x = 1;

    // World matrices are stored on the nodes and need this call after the records change; the
    // checks below read the stored values.
    racine.MettreAJourMatrices();
    const CMatrice attendueElement = Produit({lRacine, lRegion, lElement});
    const CMatrice attendueBoite = Produit({lRacine, lRegion, lElement, lBoite});
    EXPECT_TRUE(MatricesProches(element->matrice, attendueElement));
    EXPECT_TRUE(MatricesProches(boite->matrice, attendueBoite));
    EXPECT_EQ(detecteur->matrice, CMatrice());  // a detector keeps no world matrix
    // Updating from a group below the root gives the same matrices.
    boite->matrice = CMatrice();
    // The box matrix was reset just above, so an update that did nothing would show. The result
    // must still include the root and the region, although the call starts below them.
    element->MettreAJourMatrices();
    EXPECT_TRUE(MatricesProches(boite->matrice, attendueBoite));

    CMatrice m;
    // The second argument limits how many of the box's own records count; the groups above it
    // enter in full. With 1 only the first of its three records is used, with -1 the whole list.
    boite->GetMatriceCumulee(m, 1);
    EXPECT_TRUE(MatricesProches(m, Produit({lRacine, lRegion, lElement, {lBoite[0]}})));
    boite->GetMatriceCumulee(m, -1);
    EXPECT_TRUE(MatricesProches(m, attendueBoite));
    // The component's own last record acts first: the reflection about x = 1 sends (2, 0, 0)
    // to the origin, which the rest of the chain carries to the element's frame.
    const CDPoint p = boite->matrice.Transformer(2, 0, 0);
    // The reflection is left out of this chain and its effect put in by hand: x = 2 mirrored about
    // x = 1 gives 2 * 1 - 2 = 0.
    const CDPoint q =
        Produit({lRacine, lRegion, lElement, {lBoite[0], lBoite[1]}}).Transformer(0, 0, 0);
    EXPECT_NEAR(p.x, q.x, 1e-9);
    EXPECT_NEAR(p.y, q.y, 1e-9);
    EXPECT_NEAR(p.z, q.z, 1e-9);
}

// The start group's own records are part of the result and the target's are not. The result is
// therefore the frame in which the target's own list applies.
TEST_F(Placement, MatrixDownToTheParentIsTheProductOfTheGroupsOnTheWay) {
    const std::vector<T> lRacine = {Translation(10, 0, 0)};
    const std::vector<T> lRegion = {Rotation(0, 0, 1, 90), T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0)};
    const std::vector<T> lElement = {Rotation(1, 0, 0, 30, 0, 5, 0)};
    CComposant racine(CComposant::Structure, 0, "Root");
    Liste(racine, lRacine);
    CComposant* region = Ajouter(racine, CComposant::Region, "R");
    Liste(*region, lRegion);
    CComposant* element = Ajouter(*region, CComposant::Element, "E");
    Liste(*element, lElement);
    CComposant* boite = Ajouter(*element, CComposant::Boite, "B");
    Liste(*boite, {Translation(0, 0, 3)});
    CComposant* detecteur = Ajouter(*element, CComposant::Detecteur, "D");
    detecteur->x = 4;

    // Found through the nodes themselves: the world matrices are never computed here.
    CMatrice m;
    // The region hangs directly under the root, so only the root's list is expected even though
    // the region has two records.
    ASSERT_TRUE(MatriceJusquAuParent(&racine, region, m));
    EXPECT_TRUE(MatricesProches(m, Produit({lRacine})));
    ASSERT_TRUE(MatriceJusquAuParent(&racine, element, m));
    EXPECT_TRUE(MatricesProches(m, Produit({lRacine, lRegion})));
    // The node's own records and position are not in it.
    for (const CComposant* feuille :
         {static_cast<const CComposant*>(boite), static_cast<const CComposant*>(detecteur)}) {
        ASSERT_TRUE(MatriceJusquAuParent(&racine, feuille, m));
        EXPECT_TRUE(MatricesProches(m, Produit({lRacine, lRegion, lElement})));
    }
    // From a group below the root, the groups above it are left out.
    ASSERT_TRUE(MatriceJusquAuParent(region, boite, m));
    // The root's shift by 10 is missing here because the walk starts at the region.
    EXPECT_TRUE(MatricesProches(m, Produit({lRegion, lElement})));

    // Not below the root (the root itself, another tree, a node above the start, none): false and
    // the matrix as it was.
    CComposant autre(CComposant::Structure, 0, "Other");
    CComposant* ailleurs = Ajouter(autre, CComposant::Boite, "X");
    // A recognisable shift by 7 is put in the output before each failing call, so a reset to the
    // identity would be noticed as well.
    const CMatrice avant = Produit({{Translation(7, 0, 0)}});
    for (const CComposant* cible :
         {static_cast<const CComposant*>(&racine), static_cast<const CComposant*>(ailleurs),
          static_cast<const CComposant*>(region), static_cast<const CComposant*>(nullptr)}) {
        m = avant;
        EXPECT_FALSE(MatriceJusquAuParent(element, cible, m));
        EXPECT_TRUE(MatricesProches(m, avant));
    }
    m = avant;
    EXPECT_FALSE(MatriceJusquAuParent(nullptr, boite, m));
    // A node does not count as below itself, even when it is a leaf.
    EXPECT_FALSE(MatriceJusquAuParent(boite, boite, m));
    EXPECT_TRUE(MatricesProches(m, avant));
}

TEST_F(Placement, RecordEditsOutsideTheListChangeNothing) {
    CComposant c(CComposant::Boite, 0, "");
    // Insertion accepts indices from 0 to the current count. On an empty list 1 is already too
    // far, and the refusal is reported as -1; otherwise the index used is returned.
    EXPECT_EQ(c.InsererTransformation(1, Translation(1, 0, 0)), -1);
    EXPECT_EQ(c.InsererTransformation(-1, Translation(1, 0, 0)), -1);
    EXPECT_EQ(c.InsererTransformation(0, Translation(1, 0, 0)), 0);
    // Inserting at 0 pushes the earlier translation to index 1.
    EXPECT_EQ(c.InsererTransformation(0, Rotation(0, 0, 1, 5)), 0);
    // For removal the count itself is out of range: with two records, 2 is a valid place to insert
    // but names no record to delete.
    c.SupprimerTransformation(2);
    c.SupprimerTransformation(-1);
    ASSERT_EQ(c.NbTransformations(), 2);
    EXPECT_EQ(c.transformations[0]->type, T::Rotation);
    c.SupprimerTransformation(0);
    EXPECT_EQ(ListeDe(c), std::vector<T>({Translation(1, 0, 0)}));
}

TEST_F(Placement, SimplePlacementEdits) {
    CComposant e(CComposant::Element, 0, "E");
    CComposant* c = Ajouter(e, CComposant::Boite, "B");
    // The value comes first and the edited component second. Editing a component that has no
    // record yet creates one.
    c->SetTransformationSimple(5, CComposant::PlacementTX);
    EXPECT_EQ(ListeDe(*c), std::vector<T>({Translation(5, 0, 0)}));
    // A translation whose three components have become zero is removed rather than kept as a
    // record without effect.
    c->SetTransformationSimple(0, CComposant::PlacementTX);
    EXPECT_EQ(c->NbTransformations(), 0);

    Liste(*c, {Translation(1, 2, 3), Rotation(0, 0, 1, 10)});
    // The list already turns about Z. The X rotation goes between the translation and that record,
    // not at the end.
    c->SetTransformationSimple(30, CComposant::PlacementRX);
    EXPECT_EQ(ListeDe(*c),
              std::vector<T>({Translation(1, 2, 3), Rotation(1, 0, 0, 30), Rotation(0, 0, 1, 10)}));
    // An angle of zero deletes the rotation about that axis and leaves its neighbours in place.
    c->SetTransformationSimple(0, CComposant::PlacementRX);
    EXPECT_EQ(ListeDe(*c), std::vector<T>({Translation(1, 2, 3), Rotation(0, 0, 1, 10)}));
    // The existing Z record is changed from 10 to 20 in place, while the Y rotation below is new
    // and goes in front of it.
    c->SetTransformationSimple(20, CComposant::PlacementRZ);
    c->SetTransformationSimple(7, CComposant::PlacementRY);
    EXPECT_EQ(ListeDe(*c),
              std::vector<T>({Translation(1, 2, 3), Rotation(0, 1, 0, 7), Rotation(0, 0, 1, 20)}));

    double tx, ty, tz, rz, rx, ry;
    // The outputs run rz, rx, ry after the translation. The list holds no X rotation, so rx reads
    // 0.
    EXPECT_TRUE(c->GetPlacementSimple(&tx, &ty, &tz, &rz, &rx, &ry));
    EXPECT_EQ(std::vector<double>({tx, ty, tz, rz, rx, ry}),
              std::vector<double>({1, 2, 3, 20, 0, 7}));

    // Each edit marks the element for rebuilding, unless its mesh failed.
    e.etatMaillage = CComposant::MaillageConstruit;
    // The Y angle is already 7, yet the element is still marked: the edit itself counts, not a
    // change of value.
    c->SetTransformationSimple(7, CComposant::PlacementRY);
    EXPECT_EQ(e.etatMaillage, CComposant::MaillageARefaire);
    e.etatMaillage = CComposant::MaillageEchoue;
    // The failed state has to survive edits, so it is not turned into a request to rebuild.
    c->SetTransformationSimple(8, CComposant::PlacementRY);
    EXPECT_EQ(e.etatMaillage, CComposant::MaillageEchoue);

    CComposant* d = Ajouter(e, CComposant::Detecteur, "D");
    e.etatMaillage = CComposant::MaillageConstruit;
    // A detector keeps its shift in its own coordinates and not in records. The rotation that
    // follows leaves no trace, and neither edit touches the element's mesh state.
    d->SetTransformationSimple(4, CComposant::PlacementTY);
    d->SetTransformationSimple(45, CComposant::PlacementRZ);
    EXPECT_EQ(d->y, 4);
    EXPECT_EQ(d->NbTransformations(), 0);
    EXPECT_EQ(e.etatMaillage, CComposant::MaillageConstruit);
}

// The simple form is an optional translation in first place, followed by rotations about the main
// axes through the origin. An axis may come back, as in Z, X, Z, but not twice in a row, and five
// records are too many.
TEST_F(Placement, SimpleFormOfAList) {
    struct Cas {
        const char* nom;
        std::vector<T> liste;
        bool simple;
    } cas[] = {
        {"empty", {}, true},
        {"translation and rotations",
         {Translation(1, 0, 0), Rotation(0, 0, 1, 5), Rotation(1, 0, 0, 6)},
         true},
        {"Z, X, Z", {Rotation(0, 0, 1, 5), Rotation(1, 0, 0, 6), Rotation(0, 0, 1, 7)}, true},
        {"Z twice in a row", {Rotation(0, 0, 1, 5), Rotation(0, 0, 1, 7)}, false},
        {"translation after a rotation", {Rotation(0, 0, 1, 5), Translation(1, 0, 0)}, false},
        {"two translations", {Translation(1, 0, 0), Translation(1, 0, 0)}, false},
        {"rotation off the origin", {Rotation(0, 0, 1, 5, 1, 0, 0)}, false},
        {"oblique axis", {Rotation(0, 0.6, 0.8, 5)}, false},
        {"scaling", {T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0)}, false},
        {"five records",
         {Translation(1, 0, 0), Rotation(0, 0, 1, 1), Rotation(1, 0, 0, 1), Rotation(0, 1, 0, 1),
          Rotation(0, 0, 1, 1)},
         false},
    };
    for (const Cas& k : cas) {
        CComposant c(CComposant::Boite, 0, "");
        Liste(c, k.liste);
        // Callers that want only the yes or no answer may pass null for the outputs.
        EXPECT_EQ(c.GetPlacementSimple(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                  k.simple)
            << k.nom;
    }
    CComposant d(CComposant::Detecteur, 0, "");
    // The values sit just off a multiple of 0.0001 to show the rounding to four decimals: 1.00004
    // reads as 1 and -2.00006 as -2.0001.
    d.x = 1.00004;
    d.y = -2.00006;
    double x, y, z;
    EXPECT_TRUE(d.GetPlacementSimple(&x, &y, &z, nullptr, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(x, 1.0);
    EXPECT_DOUBLE_EQ(y, -2.0001);
}

TEST_F(Placement, PositionThroughTheSimpleFormOrTheLastTranslation) {
    CComposant e(CComposant::Element, 0, "E");
    CComposant* c = Ajouter(e, CComposant::Boite, "B");
    Liste(*c, {Translation(1, 1, 1)});
    // A list in simple form has its translation replaced, so the count stays at 1.
    c->SetPosition(4, 5, 6);
    EXPECT_EQ(ListeDe(*c), std::vector<T>({Translation(4, 5, 6)}));

    CComposant* s = Ajouter(e, CComposant::Boite, "S");
    // The scaling takes this list out of the simple form, so its position is held by a translation
    // at the end of the list.
    Liste(*s, {Translation(1, 1, 1), T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0)});
    e.etatMaillage = CComposant::MaillageConstruit;
    s->SetPosition(7, 8, 9);
    EXPECT_EQ(ListeDe(*s),
              std::vector<T>({Translation(1, 1, 1), T(T::Homothetie, 2, 2, 2, 0, 0, 0, 0),
                              Translation(7, 8, 9)}));
    // Moving a primitive changes its element's solid, whatever the form of its list.
    EXPECT_EQ(e.etatMaillage, CComposant::MaillageARefaire);
    double x = 0, y = 0, z = 0;
    // With false the call reads the position into the arguments; with true, as further down, it
    // writes them to the component.
    s->AccederPosition(x, y, z, false);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({7, 8, 9}));
    // Position zero drops the translation at the end, taking the count from 3 to 2. The first
    // translation (1, 1, 1) is not part of this position, so it stays and the position reads as
    // zero.
    s->SetPosition(0, 0, 0);
    EXPECT_EQ(s->NbTransformations(), 2);
    s->AccederPosition(x, y, z, false);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({0, 0, 0}));

    x = 2;
    y = 3;
    z = 4;
    c->AccederPosition(x, y, z, true);
    EXPECT_EQ(ListeDe(*c), std::vector<T>({Translation(2, 3, 4)}));
    CComposant d(CComposant::Detecteur, 0, "");
    d.SetPosition(1, 2, 3);
    d.AccederPosition(x, y, z, false);
    EXPECT_EQ(std::vector<double>({x, y, z}), std::vector<double>({1, 2, 3}));
}

TEST_F(Placement, SimplificationKeepsTheMatrixOfRigidLists) {
    CComposant c(CComposant::Boite, 0, "");
    // Turning by 90 degrees about Z after a shift along X equals shifting along Y after the turn:
    // R T(1, 0, 0) = T(0, 1, 0) R. The simplified list must have the translation first.
    Liste(c, {Rotation(0, 0, 1, 90), Translation(1, 0, 0)});
    c.SimplifierTransformations(false);
    ASSERT_EQ(c.NbTransformations(), 2);
    EXPECT_EQ(c.transformations[0]->type, T::Translation);
    EXPECT_NEAR(c.transformations[0]->valeurs[0], 0, 1e-12);
    EXPECT_NEAR(c.transformations[0]->valeurs[1], 1, 1e-12);
    EXPECT_EQ(c.transformations[1]->type, T::Rotation);
    EXPECT_NEAR(c.transformations[1]->valeurs[2], 1, 1e-12);
    // Entry 6 is the angle in degrees, and entries 0 to 2 hold the axis.
    EXPECT_NEAR(c.transformations[1]->valeurs[6], 90, 1e-9);

    // Five rigid motions with an oblique axis and an off-centre turn still amount to one rotation
    // and one translation, hence at most two records.
    const std::vector<T> longue = {Translation(3, -1, 2), Rotation(0.6, 0.8, 0, 33, 2, 0, 1),
                                   Rotation(0, 0, 1, -70), Translation(0, 5, 0),
                                   Rotation(0.6, 0, 0.8, 12)};
    CComposant g(CComposant::Region, 0, "");
    CComposant* enfant = Ajouter(g, CComposant::Boite, "");
    Liste(*enfant, longue);
    // The records belong to the child while the call is made on the group, so the argument true
    // must carry the work down the tree.
    g.SimplifierTransformations(true);
    EXPECT_LE(enfant->NbTransformations(), 2);
    // The records themselves may differ completely; only their product has to stay the same.
    EXPECT_TRUE(MatricesProches(Produit({ListeDe(*enfant)}), Produit({longue})));

    // Reflections, point symmetries and scalings have no such form: the list and the subtree stay.
    for (const T& t :
         {T(T::Reflexion, 1, 0, 0, 0, 0, 0, 0), T(T::SymetriePoint, 0, 0, 0, 1, 1, 1, 0),
          T(T::Homothetie, 2, 1, 1, 0, 0, 0, 0)}) {
        CComposant h(CComposant::Region, 0, "");
        Liste(h, {Rotation(0, 0, 1, 10), t, Translation(1, 0, 0)});
        CComposant* b = Ajouter(h, CComposant::Boite, "");
        // These two turns could merge into a single one of 20 degrees. Still finding two proves
        // that the walk stopped at the group that could not be simplified.
        Liste(*b, {Rotation(0, 0, 1, 10), Rotation(0, 0, 1, 10)});
        h.SimplifierTransformations(true);
        EXPECT_EQ(h.NbTransformations(), 3) << t.type;
        EXPECT_EQ(b->NbTransformations(), 2) << t.type;
    }
}

TEST_F(Placement, PositionsBecomeFirstTranslations) {
    CComposant e(CComposant::Element, 0, "E");
    CComposant* b = Ajouter(e, CComposant::Boite, "B");
    b->x = 1;
    b->z = 2;
    Liste(*b, {Rotation(0, 0, 1, 5)});
    CComposant* zero = Ajouter(e, CComposant::Boite, "Z");
    CComposant* d = Ajouter(e, CComposant::Detecteur, "D");
    d->x = 3;
    // Called on the element, the conversion also treats its children.
    e.ConvertirPositionEnTranslation();
    // The shift goes in front of the existing rotation, so the rotation does not turn it.
    EXPECT_EQ(ListeDe(*b), std::vector<T>({Translation(1, 0, 2), Rotation(0, 0, 1, 5)}));
    // The coordinate is cleared once it has become a record; otherwise the shift would be held
    // twice.
    EXPECT_EQ(b->x, 0);
    // A component at the origin gets no empty translation.
    EXPECT_EQ(zero->NbTransformations(), 0);
    // A detector's position stays in its coordinates, since it is not placed by records.
    EXPECT_EQ(d->x, 3);
    EXPECT_EQ(d->NbTransformations(), 0);
}

TEST_F(Placement, CopiedRecordsKeepOnlyTheParametersOfTheirKind) {
    CComposant c(CComposant::Boite, 0, "");
    // All seven parameters are non-zero in each record, so a parameter that is wrongly kept or
    // wrongly cleared shows up.
    Liste(c, {T(T::Translation, 1, 2, 3, 4, 5, 6, 7), T(T::Rotation, 1, 2, 3, 4, 5, 6, 7),
              T(T::Reflexion, 1, 2, 3, 4, 5, 6, 7), T(T::SymetriePoint, 1, 2, 3, 4, 5, 6, 7),
              T(T::Homothetie, 1, 2, 3, 4, 5, 6, 7), T(9999, 1, 2, 3, 4, 5, 6, 7)});
    // This entry does not follow from the records. Finding it in the target shows that the matrix
    // is copied as it stands and not computed again.
    c.matrice.m[3] = 42;
    CComposant cible(CComposant::Boite, 0, "");
    EXPECT_TRUE(c.CopierTransformations(&cible));
    EXPECT_EQ(cible.matrice.m[3], 42);
    // A translation or scaling keeps its three values, a reflection adds the centre, a point
    // symmetry has only the centre, and a rotation keeps everything. A record of unknown kind is
    // copied too, with all its parameters zero.
    EXPECT_EQ(ListeDe(cible),
              std::vector<T>(
                  {T(T::Translation, 1, 2, 3, 0, 0, 0, 0), T(T::Rotation, 1, 2, 3, 4, 5, 6, 7),
                   T(T::Reflexion, 1, 2, 3, 4, 5, 6, 0), T(T::SymetriePoint, 0, 0, 0, 4, 5, 6, 0),
                   T(T::Homothetie, 1, 2, 3, 0, 0, 0, 0), T(9999, 0, 0, 0, 0, 0, 0, 0)}));
    CComposant d(CComposant::Detecteur, 0, "");
    // A detector as the source is refused.
    EXPECT_FALSE(d.CopierTransformations(&cible));
}

TEST_F(Placement, MeshesOfEveryElementAreInvalidated) {
    CComposant s(CComposant::Structure, 0, "");
    CComposant* r = Ajouter(s, CComposant::Region, "");
    CComposant* e1 = Ajouter(*r, CComposant::Element, "");
    // The second element sits in a region of its own, so the walk has to cover more than one
    // branch.
    CComposant* e2 = Ajouter(*Ajouter(s, CComposant::Region, ""), CComposant::Element, "");
    for (CComposant* c : {&s, r, e1, e2}) c->etatMaillage = CComposant::MaillageConstruit;
    s.InvaliderMaillages();
    EXPECT_EQ(e1->etatMaillage, CComposant::MaillageARefaire);
    EXPECT_EQ(e2->etatMaillage, CComposant::MaillageARefaire);
    // Only elements change state; the region keeps its built state although the walk passes
    // through it.
    EXPECT_EQ(r->etatMaillage, CComposant::MaillageConstruit);
}

// The relative list must satisfy root * region * relative = absolute. In the partly shared case
// only the shift by 5 is common, so the result has to undo the region's other two records, last
// one first, before turning 40 degrees about X.
TEST_F(Placement, RelativeListPlacesANewGroupWhereTheAbsoluteListDoes) {
    struct Cas {
        const char* nom;
        std::vector<T> racine, region, absolue;
    } cas[] = {
        {"nothing shared",
         {Translation(1, 2, 3)},
         {Rotation(0, 0, 1, 30)},
         {Rotation(1, 0, 0, 10), Translation(0, 0, 4)}},
        {"prefix shared",
         {},
         {Translation(5, 0, 0), Rotation(0, 1, 0, 20)},
         {Translation(5, 0, 0), Rotation(0, 1, 0, 20), T(T::Reflexion, 0, 0, 1, 0, 0, 2, 0)}},
        {"partly shared",
         {},
         {Translation(5, 0, 0), Rotation(0, 1, 0, 20), Translation(0, 1, 0)},
         {Translation(5, 0, 0), Rotation(1, 0, 0, 40)}},
        {"all of it shared", {}, {Translation(5, 0, 0)}, {Translation(5, 0, 0)}},
        {"point symmetry", {T(T::SymetriePoint, 0, 0, 0, 1, 1, 1, 0)}, {}, {Translation(1, 0, 0)}},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.nom);
        CComposant racine(CComposant::Structure, 0, "");
        Liste(racine, k.racine);
        CComposant* region = Ajouter(racine, CComposant::Region, "");
        Liste(*region, k.region);
        std::vector<T> relative = k.absolue;
        // The vector goes in holding the absolute list and comes back holding the relative one.
        region->TransformationsRelatives(relative);
        EXPECT_TRUE(MatricesProches(Produit({k.racine, k.region, relative}), Produit({k.absolue})));
    }
    // The shared prefix is dropped rather than undone.
    CComposant r(CComposant::Region, 0, "");
    Liste(r, {Translation(5, 0, 0)});
    std::vector<T> l = {Translation(5, 0, 0), Rotation(0, 0, 1, 9)};
    r.TransformationsRelatives(l);
    // Equality of records is checked here, not of matrices: a list that undid the shift by 5 and
    // applied it again would have the same product but fail.
    EXPECT_EQ(l, std::vector<T>({Rotation(0, 0, 1, 9)}));
}

TEST_F(Placement, ImportedGroupsTakeTheirLevelAndARelativeList) {
    // The root starts with kind 0 and no name, to show that the first import completes it: asked
    // for a region, it becomes a structure with a default name.
    CComposant racine(0, 0, "");
    racine.nom.clear();
    // The context brings in the absolute list of the new group and takes back the group created,
    // as courant.
    CContexteImportGroupe contexte;
    contexte.transformations = {Translation(0, 0, 7)};
    CComposant* region = racine.CreerGroupeImporte(contexte, CComposant::Region, "Hull");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(racine.type, CComposant::Structure);
    EXPECT_EQ(racine.nom, "Structure");
    EXPECT_EQ(region->type, CComposant::Region);
    EXPECT_EQ(region->nom, "Hull");
    EXPECT_EQ(contexte.courant, region);
    // Nothing above the region has records, so its relative list equals the absolute one.
    EXPECT_EQ(ListeDe(*region), contexte.transformations);

    // An element asked of the structure gets a region of its own first.
    contexte.transformations = {Translation(0, 0, 7), Rotation(0, 0, 1, 45)};
    CComposant* element = racine.CreerGroupeImporte(contexte, CComposant::Element, "Box");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->type, CComposant::Element);
    EXPECT_EQ(element->parent->type, CComposant::Region);
    EXPECT_EQ(element->parent->nom, "Region");
    EXPECT_EQ(element->parent->parent, &racine);
    // The new element did not go into "Hull": the root now has that region and the one made for
    // the element.
    EXPECT_EQ(racine.NbEnfants(), 2);
    CMatrice monde;
    element->GetMatriceCumulee(monde, -1);
    // The check covers the whole chain down to the element, so it does not matter how the records
    // are shared between the region and the element.
    EXPECT_TRUE(MatricesProches(monde, Produit({contexte.transformations})));

    // An element asked of an element goes to the region that holds it; a kind 0 node takes none.
    CComposant* frere = element->CreerGroupeImporte(contexte, CComposant::Element, "");
    ASSERT_NE(frere, nullptr);
    EXPECT_EQ(frere->parent, element->parent);
    CComposant vide(0, 0, "");
    // Unlike a request for a region, one for an element or a structure does not turn a kind 0 node
    // into a structure; the result is null.
    EXPECT_EQ(vide.CreerGroupeImporte(contexte, CComposant::Element, ""), nullptr);
    EXPECT_EQ(vide.CreerGroupeImporte(contexte, CComposant::Structure, ""), nullptr);
}

}  // namespace
