// Items of the check combo box (flat array in tree order) and of the tree combo box (tri-state
// check boxes, order of the checked items, paths, placement of the drop-down list).
#include "controls/CArbreCombo.h"
#include "controls/CCheckTreeData.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {
// The root "Items" and the given (text, id, level) items.
struct Element {
    const char* texte;
    int id, niveau;
};
// Items go in by tree order, so a parent must stand before its children. A refused item is
// reported by its text and the remaining ones are still added.
CCheckTreeData Donnees(const std::vector<Element>& elements) {
    CCheckTreeData d;
    for (const Element& e : elements)
        EXPECT_TRUE(d.AjouterElement(e.texte, e.id, e.niveau)) << e.texte;
    return d;
}
}  // namespace

TEST(CheckTreeData, SummariesOfNamesAndIds) {
    struct Cas {
        std::vector<Element> elements;
        std::vector<int> coches;  // ids checked (-1: the root)
        std::string resume, resumeIds;
        std::vector<int> ids;
    };
    const std::vector<Element> trois = {{"a", 3, 1}, {"b", 7, 1}, {"c", 9, 1}};
    // With everything checked, the ids text is "All Items" even for a single item, while the names
    // text gives that item's own name. A lone checked item such as "a" loses the parentheses in
    // the names but keeps them in the ids, "(3)". The root never appears in the id list.
    const Cas cas[] = {
        {{{"Solo", 5, 1}}, {-1}, "Solo", "All Items", {5}},
        {trois, {-1}, "All Items", "All Items", {3, 7, 9}},
        {trois, {3, 7}, "(a, b)", "(3, 7)", {3, 7}},
        {trois, {3}, "a", "(3)", {3}},
        {trois, {}, "", "", {}},
        {{{"g", 1, 1}, {"x", INT_MIN, 2}, {"y", INT_MAX, 2}, {"z", 0, 1}},
         {1},
         "(g, x, y)",
         "(1, -2147483648, 2147483647)",
         {1, INT_MIN, INT_MAX}},
    };
    for (const Cas& c : cas) {
        CCheckTreeData d = Donnees(c.elements);
        // Checking id 1 in the last case also checks x and y below it, which is why the expected
        // summary lists three items for one call.
        for (int id : c.coches) EXPECT_TRUE(d.SetCocheId(id, 1));
        std::vector<int> ids;
        EXPECT_EQ(d.GetResume(), c.resume);
        EXPECT_EQ(d.GetResumeIds(ids), c.resumeIds) << c.resume;
        EXPECT_EQ(ids, c.ids) << c.resume;
    }
    std::vector<int> ids;
    EXPECT_EQ(CCheckTreeData().GetResume(), "");
    EXPECT_EQ(CCheckTreeData().GetResumeIds(ids), "");
    EXPECT_TRUE(ids.empty());
}

TEST(CheckTreeData, LastCheckedChildChecksItsParentAndAnyUncheckUnchecksIt) {
    // root, g(1){x, y}, h(1){z}
    CCheckTreeData d = Donnees({{"g", 1, 1}, {"x", 2, 2}, {"y", 3, 2}, {"h", 4, 1}, {"z", 5, 2}});
    // SetCocheId takes an id and d[] takes an array position. Here the two agree, because the root
    // has position 0 and the items were given ids 1 to 5 in order.
    d.SetCocheId(2, 1);
    EXPECT_EQ(d[1].coche, 0);
    d.SetCocheId(3, 1);
    EXPECT_EQ(d[1].coche, 1);  // g: both children checked
    EXPECT_EQ(d[0].coche, 0);  // h is not
    d.SetCocheId(5, 1);
    EXPECT_EQ(d[4].coche, 1);
    EXPECT_EQ(d[0].coche, 1);  // everything checked: the root too
    d.SetCocheId(2, 0);
    EXPECT_EQ(d[1].coche, 0);
    EXPECT_EQ(d[0].coche, 0);
    // Unchecking x clears its ancestors g and the root, but its sibling y stays checked.
    EXPECT_EQ(d[3].coche, 1);
    // Checking a parent checks everything below it and nothing after it.
    d.SetCocheTous(0);
    // Started at the root, the call returns the item count, 6 here: the root and five items.
    EXPECT_EQ(d.PropagerVersBas(0), d.Nombre());
    d.SetCocheIndex(1, 1);
    // Position 1 is g, so x and y at 2 and 3 become checked, while h and z at 4 and 5 stay clear.
    EXPECT_EQ(d[2].coche + d[3].coche, 2);
    EXPECT_EQ(d[4].coche + d[5].coche, 0);
}

TEST(CheckTreeData, RefusesLevelsTheTreeCannotHold) {
    CCheckTreeData d;
    EXPECT_FALSE(d.AjouterElement("deep first", 1, 2));  // nothing before it at level 1
    // A refused first item leaves nothing behind, not even the root.
    EXPECT_TRUE(d.Vide());
    ASSERT_TRUE(d.AjouterElement("a", 1, 1));
    // An item may go at most one level deeper than the one before it: after level 1, level 2 is
    // accepted and level 3 is not. Levels of 0 or less are refused too, since level 0 belongs to
    // the root.
    EXPECT_FALSE(d.AjouterElement("jump", 2, 3));
    EXPECT_FALSE(d.AjouterElement("second root", 2, 0));
    EXPECT_FALSE(d.AjouterElement("negative", 2, -1));
    // One item per level, with the level as its id, makes a single chain down to the deepest level
    // allowed.
    for (int niveau = 2; niveau <= CCheckTreeData::NIVEAU_MAX; ++niveau)
        ASSERT_TRUE(d.AjouterElement("n", niveau, niveau)) << niveau;
    EXPECT_FALSE(d.AjouterElement("too deep", 99, CCheckTreeData::NIVEAU_MAX + 1));
    // The extra 1 is the root; none of the refused items was counted.
    EXPECT_EQ(d.Nombre(), 1 + CCheckTreeData::NIVEAU_MAX);
    EXPECT_EQ(d.NiveauMaxUtilise(), CCheckTreeData::NIVEAU_MAX);
    // Checking the deepest item checks the whole chain, up to the root.
    EXPECT_TRUE(d.SetCocheId(CCheckTreeData::NIVEAU_MAX, 1));
    // Each parent in the chain has just one child, so checking the last item completes every level
    // above it in turn.
    EXPECT_EQ(d[0].coche, 1);
    d.ToutSupprimer();
    EXPECT_TRUE(d.Vide());
    EXPECT_EQ(d.NiveauMaxUtilise(), 0);
}

TEST(CheckTreeData, TooltipCutsLongSummariesAtCharacters) {
    // A text of 1000 characters is returned whole. One more and it is cut to 997 characters plus
    // three dots, which makes 1000 again.
    EXPECT_EQ(CCheckTreeData::TexteInfobulle(std::string(1000, 'a')), std::string(1000, 'a'));
    EXPECT_EQ(CCheckTreeData::TexteInfobulle(std::string(1001, 'a')),
              std::string(997, 'a') + "...");
    // Two-byte characters count once and are never split.
    std::string e;
    // These 1001 characters take 2002 bytes; the expected cut keeps 997 of them, or 1994 bytes,
    // before the dots.
    for (int i = 0; i < 1001; ++i) e += "\xC3\xA9";
    std::string attendu;
    for (int i = 0; i < 997; ++i) attendu += "\xC3\xA9";
    EXPECT_EQ(CCheckTreeData::TexteInfobulle(e), attendu + "...");
}

namespace {
// a{a1{a11, a12}, a2}, b, c{c1}
struct Arbre {
    // The fields hold the indices that Ajouter returned, so tests can name items without relying
    // on how indices are numbered.
    CArbreCombo t;
    int a, a1, a11, a12, a2, b, c, c1;
    explicit Arbre(bool cases = true) {
        t.ActiverCases(cases);
        a = t.Ajouter(CArbreCombo::AUCUN, "a");
        a1 = t.Ajouter(a, "a1");
        a11 = t.Ajouter(a1, "a11");
        a12 = t.Ajouter(a1, "a12");
        a2 = t.Ajouter(a, "a2");
        b = t.Ajouter(CArbreCombo::AUCUN, "b");
        c = t.Ajouter(CArbreCombo::AUCUN, "c");
        c1 = t.Ajouter(c, "c1");
    }
    // Walks the checked items from the first to the next until AUCUN; partly checked items are not
    // part of this walk.
    std::vector<int> Coches() const {
        std::vector<int> v;
        for (int e = t.GetPremierCoche(); e != CArbreCombo::AUCUN; e = t.GetCocheSuivant(e))
            v.push_back(e);
        return v;
    }
};
}  // namespace

TEST(ArbreCombo, TriStateChecks) {
    Arbre x;
    EXPECT_EQ(x.t.GetEtat(x.a11), CArbreCombo::ETAT_DECOCHE);
    ASSERT_EQ(x.t.SetEtatCoche(x.a, CArbreCombo::OP_COCHER), 1);
    for (int e : {x.a, x.a1, x.a11, x.a12, x.a2})
        EXPECT_EQ(x.t.GetEtat(e), CArbreCombo::ETAT_COCHE) << e;
    EXPECT_EQ(x.t.GetEtat(x.b), CArbreCombo::ETAT_DECOCHE);

    // a12 remains checked, so a1 becomes partial, and a becomes partial in turn.
    x.t.SetEtatCoche(x.a11, CArbreCombo::OP_DECOCHER);
    EXPECT_EQ(x.t.GetEtat(x.a1), CArbreCombo::ETAT_PARTIEL);
    EXPECT_EQ(x.t.GetEtat(x.a), CArbreCombo::ETAT_PARTIEL);
    // a12 was checked, so toggling clears it. With a11 already clear, a1 has no checked child left
    // and goes from partial to unchecked.
    x.t.SetEtatCoche(x.a12, CArbreCombo::OP_BASCULER);
    EXPECT_EQ(x.t.GetEtat(x.a1), CArbreCombo::ETAT_DECOCHE);
    EXPECT_EQ(x.t.GetEtat(x.a), CArbreCombo::ETAT_PARTIEL);  // a2 still checked
    x.t.SetEtatCoche(x.a2, CArbreCombo::OP_BASCULER);
    EXPECT_EQ(x.t.GetEtat(x.a), CArbreCombo::ETAT_DECOCHE);

    // Toggling a partly checked item unchecks its sub-tree.
    x.t.SetEtatCoche(x.a11, CArbreCombo::OP_COCHER);
    ASSERT_EQ(x.t.GetEtat(x.a), CArbreCombo::ETAT_PARTIEL);
    std::vector<int> modifies;
    x.t.SetEtatCoche(x.a, CArbreCombo::OP_BASCULER, &modifies);
    EXPECT_EQ(x.t.GetEtat(x.a11), CArbreCombo::ETAT_DECOCHE);
    EXPECT_EQ(x.t.GetEtat(x.a1), CArbreCombo::ETAT_DECOCHE);
    // Only items whose state changed are reported, in tree order: a and a1 were partial and a11
    // was checked. a12 and a2 were already unchecked, so they are absent.
    EXPECT_EQ(modifies, (std::vector<int>{x.a, x.a1, x.a11}));

    // Recompute passes a checked item's state down again and fixes its ancestors.
    x.t.SetEtatCoche(x.c, CArbreCombo::OP_COCHER);
    // Recomputing from the leaf must leave c checked, since its only child is checked.
    x.t.SetEtatCoche(x.c1, CArbreCombo::OP_RECALCULER);
    EXPECT_EQ(x.t.GetEtat(x.c), CArbreCombo::ETAT_COCHE);
    x.t.SetEtatCoche(x.c, CArbreCombo::OP_RECALCULER);
    EXPECT_EQ(x.t.GetEtat(x.c1), CArbreCombo::ETAT_COCHE);
    // Unknown operations keep the state.
    x.t.SetEtatCoche(x.b, 9);
    EXPECT_EQ(x.t.GetEtat(x.b), CArbreCombo::ETAT_DECOCHE);
    // AUCUN names no item, so the call answers 0 instead of the 1 seen for a valid item.
    EXPECT_EQ(x.t.SetEtatCoche(CArbreCombo::AUCUN, CArbreCombo::OP_COCHER), 0);
}

TEST(ArbreCombo, WithoutCheckBoxesEveryCheckOperationAnswersZero) {
    Arbre x(false);
    // Valid items are used here, so the zero comes from the disabled check boxes and not from a
    // bad index.
    EXPECT_EQ(x.t.SetEtatCoche(x.a, CArbreCombo::OP_COCHER), 0);
    EXPECT_EQ(x.t.GetEtat(x.a), 0);
    EXPECT_EQ(x.t.GetPremierCoche(), CArbreCombo::AUCUN);
}

TEST(ArbreCombo, CheckedItemsInOrderSkipUncheckedSubTrees) {
    Arbre x;
    EXPECT_TRUE(x.Coches().empty());
    x.t.SetEtatCoche(x.a12, CArbreCombo::OP_COCHER);
    x.t.SetEtatCoche(x.c, CArbreCombo::OP_COCHER);
    // a and a1 are only partial and are left out, yet the walk still goes through them to reach
    // a12. Checking c brings in c1 as well.
    EXPECT_EQ(x.Coches(), (std::vector<int>{x.a12, x.c, x.c1}));
    x.t.SetEtatCoche(x.a, CArbreCombo::OP_COCHER);
    EXPECT_EQ(x.Coches(), (std::vector<int>{x.a, x.a1, x.a11, x.a12, x.a2, x.c, x.c1}));
    // Depth-first order of every item.
    std::vector<int> ordre;
    for (int e = x.t.GetPremierRacine(); e != CArbreCombo::AUCUN; e = x.t.GetElementSuivant(e))
        ordre.push_back(e);
    // Unlike the walk over checked items, this one includes the unchecked b, between a2 and c.
    EXPECT_EQ(ordre, (std::vector<int>{x.a, x.a1, x.a11, x.a12, x.a2, x.b, x.c, x.c1}));
}

TEST(ArbreCombo, PathsNameWholeItemsOnly) {
    Arbre x;
    CArbreCombo s;
    const int p = s.Ajouter(CArbreCombo::AUCUN, "Model");
    const int q = s.Ajouter(p, "Box/1");  // the plain separator inside a text
    const int r = s.Ajouter(q, "Lid");
    struct Cas {
        const CArbreCombo* t;
        std::string chemin, separateur;
        int attendu;
    };
    // Each piece between separators must equal an item's whole text, case included. Leading,
    // trailing and doubled separators fail because they leave an empty piece. "Model/Box/1" split
    // at "/" looks for an item "Box", which does not exist, whereas the longer separator keeps
    // "Box/1" in one piece.
    const Cas cas[] = {
        {&x.t, "a/a1/a12", "/", x.a12},
        {&x.t, "c", "/", x.c},
        {&x.t, "c/c1", "/", x.c1},
        {&x.t, "a/a1", "/", x.a1},
        {&x.t, "a/a1/", "/", CArbreCombo::AUCUN},
        {&x.t, "/a/a1", "/", CArbreCombo::AUCUN},
        {&x.t, "a//a1", "/", CArbreCombo::AUCUN},
        {&x.t, "a/a1/a1", "/", CArbreCombo::AUCUN},
        {&x.t, "A/a1", "/", CArbreCombo::AUCUN},
        {&x.t, "a/a", "/", CArbreCombo::AUCUN},
        {&x.t, "", "/", CArbreCombo::AUCUN},
        {&s, "Model*_/_*Box/1*_/_*Lid", "*_/_*", r},
        {&s, "Model*_/_*Box/1", "*_/_*", q},
        {&s, "Model/Box/1", "/", CArbreCombo::AUCUN},
        {&s, "Model*_/_*Box", "*_/_*", CArbreCombo::AUCUN},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(c.t->ChercherChemin(c.chemin, c.separateur), c.attendu) << c.chemin;
    // From a start item: its following siblings are searched, not those before it.
    EXPECT_EQ(x.t.ChercherChemin("c", "/", x.b), x.c);
    // The search starts at b and moves forward, so it never sees a, which stands before it.
    EXPECT_EQ(x.t.ChercherChemin("a", "/", x.b), CArbreCombo::AUCUN);
}

TEST(ArbreCombo, DeletingRemovesTheSubTreeAndKeepsOtherIndices) {
    Arbre x;
    // Extreme and negative data values show that the deletions below leave the data of other items
    // unchanged.
    x.t.SetDonnee(x.c1, INTPTR_MIN);
    x.t.SetDonnee(x.b, -1);
    EXPECT_TRUE(x.t.Supprimer(x.a1));
    EXPECT_FALSE(x.t.Valide(x.a11));
    // a11 went together with its parent a1, so deleting it again is refused.
    EXPECT_FALSE(x.t.Supprimer(x.a11));
    EXPECT_EQ(x.t.GetPremierEnfant(x.a), x.a2);
    EXPECT_EQ(x.t.GetDonnee(x.c1), INTPTR_MIN);
    EXPECT_EQ(x.t.GetDonnee(x.b), -1);
    EXPECT_TRUE(x.t.Supprimer(x.c));
    // c was the last root; once it is gone b has no following sibling, and the next root added is
    // linked after b.
    EXPECT_EQ(x.t.GetFrereSuivant(x.b), CArbreCombo::AUCUN);
    const int d = x.t.Ajouter(CArbreCombo::AUCUN, "d");
    EXPECT_EQ(x.t.GetFrereSuivant(x.b), d);
    // c's old index is still refused as a parent after d was added, so d did not take it over. An
    // item with an empty text is refused as well.
    EXPECT_EQ(x.t.Ajouter(x.c, "orphan"), CArbreCombo::AUCUN);
    EXPECT_EQ(x.t.Ajouter(x.b, ""), CArbreCombo::AUCUN);
    EXPECT_EQ(x.t.ChercherChemin("d", "/"), d);
}

TEST(ArbreCombo, DropListOpensUpwardsNearTheBottomAndAlignsRightNearTheRight) {
    struct Cas {
        RectEcran combo;
        int ecranL, ecranH;
        RectEcran attendu;
    };
    // The list is 400 x 200 and normally hangs from the combo's bottom left corner. In the second
    // case 922 + 200 = 1122 exceeds 1080, so it opens upwards from 900 to 700. In the fourth, 1700
    // + 400 = 2100 exceeds 1920, so its right edge moves to the combo's, 1900. Touching the screen
    // edge exactly still counts as fitting. In the last case the alternatives would start at -290
    // and -190, so the normal position is kept.
    const Cas cas[] = {
        {{100, 100, 300, 122}, 1920, 1080, {100, 122, 500, 322}},      // room everywhere
        {{100, 900, 300, 922}, 1920, 1080, {100, 700, 500, 900}},      // near the bottom
        {{100, 900, 300, 922}, 1920, 1122, {100, 922, 500, 1122}},     // just fits
        {{1700, 100, 1900, 122}, 1920, 1080, {1500, 122, 1900, 322}},  // near the right
        {{1700, 900, 1900, 922}, 1920, 1080, {1500, 700, 1900, 900}},  // both
        {{1500, 100, 1700, 122}, 1900, 1080, {1500, 122, 1900, 322}},  // right edge exactly
        {{10, 10, 110, 32}, 100, 200, {10, 32, 410, 232}},             // no room above or left
    };
    for (const Cas& c : cas) {
        const RectEcran r = CalculerRectListe(c.combo, 400, 200, c.ecranL, c.ecranH);
        EXPECT_EQ(r.gauche, c.attendu.gauche) << c.combo.gauche << "," << c.combo.haut;
        EXPECT_EQ(r.haut, c.attendu.haut) << c.combo.gauche << "," << c.combo.haut;
        // The list keeps its full size even where it runs off the screen.
        EXPECT_EQ(r.Largeur(), 400);
        EXPECT_EQ(r.Hauteur(), 200);
    }
}
