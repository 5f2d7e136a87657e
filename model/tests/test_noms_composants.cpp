// Search of components by a part of their name and the clean-up of coded names.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/tests/EnvironnementTest.h"
#include "model/CComposant.h"
#include "model/NomsComposants.h"
#include "platform/Ressources.h"

namespace {

// The fixture builds a fresh root group named "Satellite" before a test body runs, so tests can
// hang nodes under it without seeing each other's trees. That name contains none of the texts
// searched for below, so the root is never an expected match.
class NomsComposants : public EnvironnementShell {
protected:
    void SetUp() override {
        EnvironnementShell::SetUp();
        racine = std::make_unique<CComposant>(CComposant::Structure, 0, "Satellite");
    }
    // Appends the node as the last child and returns a borrowed pointer. Tests use it to build the
    // next level or to compare addresses and never delete it.
    static CComposant* Ajouter(CComposant* parent, int32_t type, const std::string& nom) {
        auto c = std::make_unique<CComposant>(type, 0, nom);
        // A density of 0 marks a void, which the name clean-up renames, so nodes get a non-zero
        // one unless a test resets it.
        c->densite = 2.7;
        return parent->InsererEnfant(parent->NbEnfants(), c);
    }
    std::unique_ptr<CComposant> racine;
};

TEST_F(NomsComposants, NameComparison) {
    // With casse true the case of letters matters; with false it is ignored, for Cyrillic and
    // accented letters too. An empty texte matches nothing.
    struct Cas {
        const char* nom;
        const char* texte;
        bool casse, attendu;
    } cas[] = {
        {"Big Box 2", "box", false, true},
        {"BIG BOX", "box", false, true},
        {"Big Box", "box", true, false},
        {"Big Box", "Box", true, true},
        {"Box", "", false, false},
        {"Box", "Boxes", false, false},
        {"Панель СОЛНЕЧНАЯ", "солнечная", false, true},
        {"панель", "ПАНЕЛЬ", false, true},
        {"панель", "ПАНЕЛЬ", true, false},
        {"Ёлка", "ёл", false, true},
        {"Émetteur", "éme", false, true},
        {"天线 A", "天线", false, true},
        // A Cyrillic letter and a Latin one never compare equal through their low bytes.
        {"\xD0\xB1", "1", false, false},
        {"ПАНЕЛЬ", "панел", false, true},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(NomContient(c.nom, c.texte, c.casse), c.attendu)
            << c.nom << " / " << c.texte << " / " << c.casse;
    // Lengths count characters: a 3-letter Cyrillic text fits a 3-letter name.
    EXPECT_TRUE(NomContient("абв", "АБВ", false));
    // In UTF-8 the name takes 4 bytes and the text 6, but the rule is 2 characters against 3.
    EXPECT_FALSE(NomContient("аб", "абв", false));
}

TEST_F(NomsComposants, SearchVisitsAGroupBeforeItsChildrenAndFindsTheNextOne) {
    CComposant* r = Ajouter(racine.get(), CComposant::Region, "Panel region");
    CComposant* e = Ajouter(r, CComposant::Element, "E1");
    CComposant* p1 = Ajouter(e, CComposant::Boite, "panel front");
    CComposant* r2 = Ajouter(racine.get(), CComposant::Region, "R2");
    CComposant* e2 = Ajouter(r2, CComposant::Element, "E2");
    CComposant* p2 = Ajouter(e2, CComposant::Boite, "PANEL back");
    EXPECT_EQ(RechercherComposant(racine.get(), "panel", false), r);
    // With case respected, "Panel region" is passed over and the walk goes down to "panel front".
    EXPECT_EQ(RechercherComposant(racine.get(), "panel", true), p1);
    EXPECT_EQ(RechercherComposant(racine.get(), "", false), nullptr);
    EXPECT_EQ(RechercherComposant(racine.get(), "nothing", false), nullptr);
    // The start node bounds the search: "panel front" lies in the other region and is not seen.
    EXPECT_EQ(RechercherComposant(r2, "panel", false), p2);
    // Find next: the group's own descendants first, then on; after the last one, none.
    EXPECT_EQ(RechercherSuivant(racine.get(), racine.get(), "panel", false), r);
    EXPECT_EQ(RechercherSuivant(racine.get(), r, "panel", false), p1);
    // After the leaf p1 the walk has to climb through E1 and its region before it can enter R2.
    EXPECT_EQ(RechercherSuivant(racine.get(), p1, "panel", false), p2);
    EXPECT_EQ(RechercherSuivant(racine.get(), p2, "panel", false), nullptr);
    // A current component that left the model gives none (the caller starts again from the top).
    CComposant hors(CComposant::Boite, 0, "panel");
    // The detached node's own name matches, yet the result is null because its place in the tree
    // cannot be found.
    EXPECT_EQ(RechercherSuivant(racine.get(), &hors, "panel", false), nullptr);
}

TEST_F(NomsComposants, DeepModelIsWalkedWithoutRecursion) {
    CComposant* c = racine.get();
    // Each new node becomes the parent of the next, giving a chain 20000 levels deep where one
    // call per level could exhaust the stack.
    for (int i = 0; i < 20000; ++i) c = Ajouter(c, CComposant::Structure, "S");
    CComposant* feuille = Ajouter(c, CComposant::Boite, "target");
    EXPECT_EQ(RechercherComposant(racine.get(), "TARGET", false), feuille);
    // The root, 20000 groups and the leaf make 20002.
    EXPECT_EQ(ComposantsEnOrdre(racine.get()).size(), 20002u);
}

TEST_F(NomsComposants, CodedNamesAreCleaned) {
    // A code starting with "*DIT" goes up to the next blank, and trailing blanks go too. With
    // semicolons the first non-empty piece moves to the end: "A;B" gives ";B; A", and ";A;;B"
    // gives the same.
    struct Cas {
        const char* nom;
        const char* attendu;
    } noms[] = {
        {"PANEL *DIT0042 FRONT", "PANEL FRONT"},
        {"PANEL*DIT0042 FRONT", "PANELFRONT"},
        {"PANEL *DIT0042", "PANEL"},
        {"*DIT1 PANEL *DIT2 FRONT", "PANEL FRONT"},
        {"PANEL   ", "PANEL"},
        {"A;B;C", ";B;C A"},
        {"A;B", ";B; A"},
        {"A;B;C;D", ";B;CD A"},
        {";A;;B", ";B; A"},
        {"PANEL FRONT PANEL", "FRONT PANEL"},
        {"ПАНЕЛЬ *DIT7 ПЕРЕДНЯЯ", "ПАНЕЛЬ ПЕРЕДНЯЯ"},
        {"Антенна;Блок", ";Блок; Антенна"},
    };
    for (const Cas& n : noms) {
        CComposant c(CComposant::Boite, 0, n.nom);
        c.densite = 1;
        TraiterNomBRUNDLEX(c, nullptr);
        EXPECT_EQ(c.nom, n.attendu) << n.nom;
    }
    // The type decides how a comment is cut: a box loses only the "*SOL" code and trailing blanks,
    // while a detector keeps the text from "MATERIAU" on, or all of it without that tag.
    struct CasCommentaire {
        int32_t type;
        const char* commentaire;
        const char* attendu;
    } commentaires[] = {
        {CComposant::Boite, "shield *SOL12   ", "shield"},
        {CComposant::Boite, "x MATERIAU : Al", "x MATERIAU : Al"},
        {CComposant::Detecteur, "d12 *SOL3 MATERIAU : Si", "MATERIAU : Si"},
        {CComposant::Detecteur, "no tag", "no tag"},
    };
    for (const CasCommentaire& k : commentaires) {
        CComposant c(k.type, 0, "N");
        c.densite = 1;
        c.commentaire = k.commentaire;
        TraiterNomBRUNDLEX(c, nullptr);
        EXPECT_EQ(c.commentaire, k.attendu) << k.commentaire;
    }
}

TEST_F(NomsComposants, VoidsAreNamedAfterTheVoidMaterialButDetectorsKeepTheirNames) {
    CComposant* r = Ajouter(racine.get(), CComposant::Region, "R *DIT1");
    CComposant* e = Ajouter(r, CComposant::Element, "");
    CComposant* vide = Ajouter(e, CComposant::Boite, "Hole");
    vide->densite = 0;
    CComposant* det = Ajouter(e, CComposant::Detecteur, "D1");
    det->densite = 0;
    // One call on the root reaches the nodes below it, down to the leaves.
    TraiterNomBRUNDLEX(*racine, nullptr);
    EXPECT_EQ(r->nom, "R");
    // The element was created with an empty name and must be given one.
    EXPECT_FALSE(e->nom.empty());
    // The expected name is read from the text resources, so the test does not repeat the wording.
    EXPECT_EQ(vide->nom, Texte(34303));
    EXPECT_EQ(det->nom, "D1");
}

}  // namespace
