// The detector list: world positions through placed groups (with and without a model tree),
// the selection that survives a refresh, simple objects and the plain records of the engines.
#include "sector_analysis/CDetecteurs.h"

#include "foundation/CTransformation.h"
#include "model/CComposant.h"
#include "sector_analysis/tests/ModeleDetecteurs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void ExpectPoint(const CDPoint& p, double x, double y, double z) {
    // A rotation by 90 degrees can leave rounding residue in a coordinate, so the comparison
    // allows 1e-9. The checks do not stop at the first miss: one failure can show up to three
    // wrong coordinates.
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

// Structure translated by (10, 0, 0) holding a region turned by 90 degrees about Z and then
// translated by (0, 5, 0); detector A at (1, 2, 3) in the region, B at (0, 0, 1) in the structure.
struct Modele {
    CComposant racine{CComposant::Structure, 0, "S"};
    // These three point into the tree under racine and own nothing, so the Modele has to outlive a
    // list that refers to it; the tests declare it first.
    CComposant* region;
    CComposant* a;
    CComposant* b;
    Modele() {
        racine.InsererTransformation(0, CTransformation(4097, 10, 0, 0, 0, 0, 0, 0));
        region = Ajouter(&racine, CComposant::Region, "R");
        // The order of the indices matters: the transformation at the higher index acts on a point
        // first. With these two swapped, A would land at (8, 6, 3) instead of (3, 1, 3).
        region->InsererTransformation(
            0, CTransformation(CTransformation::Rotation, 0, 0, 1, 0, 0, 0, 90));
        region->InsererTransformation(1, CTransformation(4097, 0, 5, 0, 0, 0, 0, 0));
        a = Detecteur(region, "A", 1, 2, 3);
        b = Detecteur(&racine, "B", 0, 0, 1);
    }
};

TEST(Detecteurs, WorldPositionsThroughRotatedAndTranslatedGroupsWithoutTree) {
    Modele m;
    ASSERT_EQ(m.a->itemArbre, nullptr);  // no model tree: every item is null
    CDetecteurs l;
    l.racine = &m.racine;
    l.AjouterDetecteursComposant(&m.racine);
    ASSERT_EQ(l.GetNombre(), 2);
    EXPECT_EQ(l.GetNom(0), "A");
    // (1, 2, 3) + (0, 5, 0) = (1, 7, 3), turned: (-7, 1, 3), then + (10, 0, 0).
    ExpectPoint(l.GetDetecteur(0).GetPosition(), 3, 1, 3);
    // B hangs directly under the structure, so only the (10, 0, 0) translation applies to it.
    ExpectPoint(l.GetDetecteur(1).GetPosition(), 10, 0, 1);
    EXPECT_EQ(l.GetDetecteur(0).GetNumeroMateriau(), -1);

    const std::vector<DetecteurSecteur> r = l.Enregistrements();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[1].nom, "B");
    ExpectPoint(r[0].position, 3, 1, 3);

    // GetNom reads the node while the entry's own nom keeps the text it got when added, so the two
    // differ after a rename.
    m.a->nom = "A renamed";  // the list shows the node's current name
    EXPECT_EQ(l.GetNom(0), "A renamed");
    EXPECT_EQ(l.GetDetecteur(0).nom, "A");
    // With two entries, -4 is read as index 0 and 9 as index 1.
    EXPECT_EQ(l.GetNom(-4), "A renamed");  // indices are clamped
    EXPECT_EQ(l.GetNom(9), "B");
    EXPECT_EQ(l.GetItemArbre(1), nullptr);
}

TEST(Detecteurs, EntriesWithoutNodeOrRootKeepTheirOwnValues) {
    CDetecteur d;
    d.nom = "free";
    d.position = CDPoint(1, 2, 3);
    // Without a node the stored position is already the answer.
    ExpectPoint(d.CalculerPositionAbsolue(), 1, 2, 3);
    EXPECT_EQ(d.GetNumeroMateriau(), 0);
    Modele m;
    CComposant ailleurs(CComposant::Detecteur, 0, "elsewhere");
    d.racine = &m.racine;
    d.noeud = &ailleurs;  // not below the root
    // Once a node is set the stored (1, 2, 3) no longer counts, and a node that is not found under
    // the root gives the origin.
    ExpectPoint(d.CalculerPositionAbsolue(), 0, 0, 0);
}

TEST(Detecteurs, SelectionSurvivesTheRefresh) {
    struct Cas {
        std::vector<int32_t> avant, apres;
    };
    // Selected numbers count from 1. Entry 3 does not come back after a refresh, so its number is
    // dropped and later ones move down: 5 becomes 4, 4 becomes 3. Numbers that match no entry, 0
    // and 9, stay as they are, and the order is kept.
    const Cas cas[] = {{{2, 3, 5}, {2, 4}}, {{0, 3, 9, 4}, {0, 9, 3}}, {{1, 2}, {1, 2}}};
    for (const Cas& c : cas) {
        Modele m;
        CDetecteurs l;
        l.racine = &m.racine;
        for (int i = 0; i < 5; ++i) {
            CDetecteur d;
            d.nom = "D" + std::to_string(i + 1);
            if (i != 2) d.noeud = m.a;  // entry 3 was added by value, without node
            l.Ajouter(d);
        }
        l.selection = c.avant;
        l.choixFait = true;
        // Nettoyer must run while the old entries are still there, since it renumbers the
        // selection from them before emptying the list.
        l.Nettoyer();
        EXPECT_EQ(l.selection, c.apres);
        EXPECT_EQ(l.GetNombre(), 0);
        EXPECT_TRUE(l.choixFait);
        l.AjouterDetecteursComposant(l.racine);
        EXPECT_EQ(l.GetNombre(), 2);
    }
    CDetecteurs l;
    l.selection = {1};
    l.choixFait = true;
    // Unlike Nettoyer, Vider forgets the selection and the choice flag too.
    l.Vider();
    EXPECT_TRUE(l.selection.empty());
    EXPECT_FALSE(l.choixFait);
}

TEST(Detecteurs, SimpleObjectsHoldMatter) {
    CComposant racine(CComposant::Structure, 0, "S");
    CComposant* region = Ajouter(&racine, CComposant::Region, "R");
    CComposant* plein = Ajouter(region, CComposant::Element, "full");
    Detecteur(plein, "d", 0, 0, 0);
    Ajouter(plein, CComposant::Boite, "b")->densite = 2.7;
    CComposant* vide = Ajouter(&racine, CComposant::Element, "void");
    Detecteur(vide, "d2", 0, 0, 0);
    Ajouter(vide, CComposant::Boite, "v")->densite = 0;
    // An element with no child at all is left out, like the one whose only solid has zero density.
    Ajouter(&racine, CComposant::Element, "empty");
    CComposant* meme = Ajouter(&racine, CComposant::Element, "full");
    Ajouter(meme, CComposant::Sphere, "s")->densite = 1.0;

    CDetecteurs l;
    l.racine = &racine;
    l.AjouterObjetsSimples(&racine);
    ASSERT_EQ(l.GetNombre(), 2);  // same names keep separate entries
    EXPECT_EQ(l.GetNoeud(0), plein);
    EXPECT_EQ(l.GetNoeud(1), meme);
    ExpectPoint(l.GetDetecteur(0).GetPosition(), 0, 0, 0);

    CDetecteurs copie(l);
    EXPECT_EQ(copie.GetNombre(), 2);
    // The copy refers to the same root; the tree itself is not duplicated.
    EXPECT_EQ(copie.racine, &racine);
}

}  // namespace

TEST(Detecteurs, ChoiceLinesAndKeptSelection) {
    EXPECT_EQ(LignesChoixDetecteurs("Detector", {"A", "B"}),
              (std::vector<std::string>{"Detector   1 : A", "Detector   2 : B"}));
    EXPECT_EQ(LignesSelectionnees({2}, 3), (std::vector<int>{1}));
    // Numbers from 1 become lines from 0: 0, 4 and -2 fall outside 1 to 3 and are dropped, the
    // repeated 3 counts once, and the result is ascending.
    EXPECT_EQ(LignesSelectionnees({0, 3, 1, 4, -2, 3}, 3), (std::vector<int>{0, 2}));
}
