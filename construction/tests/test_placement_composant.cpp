// Placement of a new component under its future parent: the inverse of each record kind, the
// order of the inverted records over a tree, the refusal of a zero scaling, and the cumulative
// placement they undo, against random trees.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "construction/PlacementComposant.h"
#include "model/CComposant.h"

namespace {

using T = CTransformation;

// Multiplies the records in list order, each appended on the right of the running product. The
// order matters to RandomTreesAreUndone, where placement * ProduitListe(liste) cancels from the
// middle outwards: the first record of the list meets the last record of the placement.
CMatrice ProduitListe(const std::vector<CTransformation>& liste) {
    CMatrice m;
    for (const CTransformation& t : liste) m.Composer(t);
    return m;
}

// The tolerance is absolute for each of the 16 entries, and a failure prints its row and column.
void ExpectIdentite(const CMatrice& m, double tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0 : 0.0, tol) << r << "," << c;
}

// Structure -> region -> element, each with the records given.
struct Arbre {
    // The root is held by value and owns the two other nodes; region and element are borrowed
    // pointers into it, valid as long as this object lives.
    CComposant racine{CComposant::Structure, 0, "S"};
    CComposant* region = nullptr;
    CComposant* element = nullptr;
    Arbre() {
        auto r = std::make_unique<CComposant>(CComposant::Region, 0, "R");
        // InsererEnfant takes the unique_ptr by reference and returns the address of the node once
        // it sits in the tree, so that address is what has to be kept, not r.
        region = racine.InsererEnfant(0, r);
        auto e = std::make_unique<CComposant>(CComposant::Element, 0, "E");
        element = region->InsererEnfant(0, e);
    }
};

}  // namespace

// The inverse is judged by its matrix rather than by its values, so one loop serves five kinds of
// record. The two scalings without an inverse must be refused.
TEST(PlacementComposant, EachKindIsUndoneByItsInverse) {
    const struct {
        const char* nom;
        CTransformation t;
        // The return value expected from InverserEnregistrement. NaN is listed beside zero because
        // a plain comparison with 0 would let it through.
        bool inversible;
    } cas[] = {
        {"translation", T(T::Translation, 3, -4, 5, 0, 0, 0, 0), true},
        {"rotation off origin", T(T::Rotation, 0, 0, 1, 10, 20, 0, 37), true},
        {"oblique rotation", T(T::Rotation, 1, 2, 2, -5, 1, 3, -110), true},
        {"reflection", T(T::Reflexion, 1, 1, 0, 4, 0, 0, 0), true},
        {"point symmetry", T(T::SymetriePoint, 0, 0, 0, 1, 2, 3, 0), true},
        {"scaling", T(T::Homothetie, 2, 0.5, -4, 0, 0, 0, 0), true},
        {"scaling by zero", T(T::Homothetie, 2, 0, 1, 0, 0, 0, 0), false},
        {"scaling by nan", T(T::Homothetie, 1, std::nan(""), 1, 0, 0, 0, 0), false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The output starts from a recognisable record, so a refusal that had already written part
        // of a result would show.
        CTransformation inverse(T::Translation, 9, 9, 9, 0, 0, 0, 0);
        const CTransformation avant = inverse;
        ASSERT_EQ(InverserEnregistrement(c.t, inverse), c.inversible);
        if (!c.inversible) {
            EXPECT_EQ(inverse, avant);
            continue;
        }
        // An inverse stays within its own kind: the scaling (2, 0.5, -4) becomes the scaling (0.5,
        // 2, -0.25), and the rotation by 37 degrees a rotation, not a general matrix.
        EXPECT_EQ(inverse.type, c.t.type);
        ExpectIdentite(CMatrice(c.t) * CMatrice(inverse), 1e-12);
        ExpectIdentite(CMatrice(inverse) * CMatrice(c.t), 1e-12);
    }
}

// The placement of the element is T(1) * T(100) * R(30) * S(2, 4, 8), root first. Its inverse
// therefore starts with the inverse of the scaling, the last record of the nearest node, and ends
// with the root's translation.
TEST(PlacementComposant, NearestNodeFirstEachInReverseOrder) {
    Arbre a;
    a.racine.InsererTransformation(0, T(T::Translation, 1, 0, 0, 0, 0, 0, 0));
    a.region->InsererTransformation(0, T(T::Translation, 100, 0, 0, 0, 0, 0, 0));
    a.element->InsererTransformation(0, T(T::Rotation, 0, 0, 1, 0, 0, 0, 30));
    a.element->InsererTransformation(1, T(T::Homothetie, 2, 4, 8, 0, 0, 0, 0));

    std::vector<CTransformation> liste;
    ASSERT_TRUE(PlacementInverse(a.element, liste));
    // The values can be compared exactly: 2, 4 and 8 are powers of two, so their reciprocals carry
    // no rounding, and the other inverses are changes of sign.
    const std::vector<CTransformation> attendu = {
        T(T::Homothetie, 0.5, 0.25, 0.125, 0, 0, 0, 0),
        T(T::Rotation, 0, 0, 1, 0, 0, 0, -30),
        T(T::Translation, -100, 0, 0, 0, 0, 0, 0),
        T(T::Translation, -1, 0, 0, 0, 0, 0, 0),
    };
    EXPECT_EQ(liste, attendu);

    // Inserted at the head of a component's own records.
    CComposant boite(CComposant::Boite, 0, "");
    // The box's own record must end up last, at index 4. The four inverses in front of it cancel
    // the parent's placement, which leaves the box where this translation alone would put it.
    boite.InsererTransformation(0, T(T::Translation, 5, 10, 15, 0, 0, 0, 0));
    ASSERT_EQ(InsererPlacementInverse(boite, a.element), 4);
    ASSERT_EQ(boite.NbTransformations(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(*boite.transformations[static_cast<size_t>(i)], attendu[static_cast<size_t>(i)])
            << i;
    EXPECT_EQ(*boite.transformations[4], T(T::Translation, 5, 10, 15, 0, 0, 0, 0));

    // The list goes in with one record, so finding it empty proves that the function clears its
    // output. A null parent has nothing to undo and counts as a success.
    std::vector<CTransformation> vide{T()};
    EXPECT_TRUE(PlacementInverse(nullptr, vide));
    EXPECT_TRUE(vide.empty());
}

// The zero factor sits on the region while the element's own translation can be inverted. Going up
// from the element, a usable record comes first, so the empty list shows that no partial result is
// left behind.
TEST(PlacementComposant, ZeroScalingAboveRefusesAndLeavesTheObject) {
    Arbre a;
    a.element->InsererTransformation(0, T(T::Translation, 7, 0, 0, 0, 0, 0, 0));
    a.region->InsererTransformation(0, T(T::Homothetie, 1, 1, 0, 0, 0, 0, 0));
    std::vector<CTransformation> liste;
    EXPECT_FALSE(PlacementInverse(a.element, liste));
    EXPECT_TRUE(liste.empty());
    CComposant boite(CComposant::Boite, 0, "");
    boite.InsererTransformation(0, T(T::Translation, 1, 2, 3, 0, 0, 0, 0));
    // -1 is the refusal, where a success returns the number of records inserted. The box must
    // still hold its single translation.
    EXPECT_EQ(InsererPlacementInverse(boite, a.element), -1);
    ASSERT_EQ(boite.NbTransformations(), 1);
    EXPECT_EQ(*boite.transformations[0], T(T::Translation, 1, 2, 3, 0, 0, 0, 0));
}

TEST(PlacementComposant, RandomTreesAreUndone) {
    std::mt19937 gen(57);
    std::uniform_real_distribution<double> u(-1, 1);
    std::uniform_int_distribution<int> genre(0, 4);
    // The ranges keep the records invertible: the rotation axis has z between 0.5 and 2.5 and the
    // mirror normal has y in the same range, so neither can be null. The order in which the
    // arguments draw their numbers is up to the compiler, so the trees may differ between
    // platforms.
    const auto enregistrement = [&] {
        switch (genre(gen)) {
            case 0: return T(T::Translation, 100 * u(gen), 100 * u(gen), 100 * u(gen), 0, 0, 0, 0);
            case 1:
                return T(T::Rotation, u(gen), u(gen), u(gen) + 1.5, 50 * u(gen), 50 * u(gen),
                         50 * u(gen), 180 * u(gen));
            // Factors lie in 0.5 to 2.5 for x and y and in -2.5 to -0.5 for z, so none is zero and
            // a scaling of this kind also mirrors.
            case 2: return T(T::Homothetie, 1.5 + u(gen), 1.5 + u(gen), -1.5 - u(gen), 0, 0, 0, 0);
            case 3: return T(T::Reflexion, u(gen), u(gen) + 1.5, u(gen), 20 * u(gen), 0, 0, 0);
            default: return T(T::SymetriePoint, 0, 0, 0, 30 * u(gen), 30 * u(gen), 30 * u(gen), 0);
        }
    };
    for (int essai = 0; essai < 50; ++essai) {
        SCOPED_TRACE(essai);
        Arbre a;
        for (CComposant* c : {&a.racine, a.region, a.element})
            for (int i = 0; i < 3; ++i) c->InsererTransformation(i, enregistrement());
        const CMatrice placement = MatricePlacement(a.element);
        // The records alone, composed root first, give the same matrix as the model's own.
        CMatrice cumulee;
        a.element->GetMatriceCumulee(cumulee, -1);
        // The margin grows with the entry because translations add up to hundreds: for an entry of
        // 300 it is about 3e-4, for a zero entry 1e-6.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(placement.m[i], cumulee.m[i], 1e-6 * (1 + std::fabs(cumulee.m[i])));
        std::vector<CTransformation> liste;
        ASSERT_TRUE(PlacementInverse(a.element, liste));
        // Three nodes with three records each give nine inverses; none may be merged or dropped.
        EXPECT_EQ(liste.size(), 9u);
        ExpectIdentite(placement * ProduitListe(liste), 1e-8);
    }
}

// The braces hold first axis, first angle, second axis, second angle. With the switch off, the 90
// degrees given are ignored and points pass unchanged.
TEST(PlacementComposant, WorkingFrameRotation) {
    const RotationTravail eteint =
        LireRotationTravail(false, {CDPoint(0, 0, 1), 90, CDPoint(1, 0, 0), 0});
    EXPECT_FALSE(eteint.tournee);
    EXPECT_EQ(eteint.angle, 0);
    const CDPoint p(1, 2, 3);
    EXPECT_EQ(eteint.VersRepere(p), p);

    const RotationTravail z90 =
        LireRotationTravail(true, {CDPoint(0, 0, 1), 90, CDPoint(1, 0, 0), 0});
    ASSERT_TRUE(z90.tournee);
    // Going into the frame turns the point by -90 degrees about z: (10, 20, 30) becomes (20, -10,
    // 30). Enregistrement is the opposite turn, by +90, and brings it back to (10, 20, 30).
    const CDPoint q = z90.VersRepere(CDPoint(10, 20, 30));
    EXPECT_NEAR(q.x, 20, 1e-9);
    EXPECT_NEAR(q.y, -10, 1e-9);
    EXPECT_NEAR(q.z, 30, 1e-9);
    const CDPoint retour = CMatrice(z90.Enregistrement()).Transformer(q);
    EXPECT_NEAR(retour.x, 10, 1e-9);
    EXPECT_NEAR(retour.y, 20, 1e-9);

    // A zero first angle and a second angle about a null axis amount to no rotation, even though
    // the switch is on and 45 is not zero.
    const RotationTravail nul = LireRotationTravail(true, {CDPoint(0, 0, 1), 0, CDPoint(), 45});
    EXPECT_FALSE(nul.tournee);
}

TEST(PlacementComposant, ReceivingNodeFollowsTheInsertionUpTheTree) {
    Arbre a;
    auto det = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D");
    CComposant* d = a.element->InsererEnfant(0, det);
    // Without a tree every group counts as collapsed, so a box asked on a detector leaf goes
    // beside it, and every non-empty group above passes it on: one dry run stops at the
    // element, the insertion itself climbs to the structure, which makes a region for it.
    auto boite = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    ElementArbre item = nullptr;
    EXPECT_EQ(d->AjouterComposant(boite, nullptr, nullptr, item, nullptr, true), a.element);
    EXPECT_EQ(NoeudReceveur(d, boite, nullptr), &a.racine);
    // Neither the dry run nor NoeudReceveur takes the box; it has to remain available for the real
    // insertion below.
    ASSERT_NE(boite, nullptr);
    EXPECT_EQ(NoeudReceveur(a.region, boite, nullptr), &a.racine);
    EXPECT_EQ(NoeudReceveur(nullptr, boite, nullptr), nullptr);
    // The raw address is taken first, because the real insertion moves the box into the tree.
    CComposant* const brute = boite.get();
    ASSERT_NE(d->AjouterComposant(boite, nullptr, nullptr, item, nullptr, false), nullptr);
    ASSERT_NE(brute->parent, nullptr);
    ASSERT_NE(brute->parent->parent, nullptr);
    // The box ends three levels below the structure, inside an element and a region made for it,
    // which agrees with the receiving node announced above.
    EXPECT_EQ(brute->parent->parent->parent, &a.racine);
    // A leaf outside any tree holds nothing.
    CComposant seule(CComposant::Sphere, 0, "");
    // The sphere has no parent to pass the request to, so the climb ends with null instead of a
    // node.
    auto autre = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    EXPECT_EQ(NoeudReceveur(&seule, autre, nullptr), nullptr);
}
