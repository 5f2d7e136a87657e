// Component tree: where the hierarchy rule puts a new component and which groups it creates,
// the tree-control mirror, removal, searches, paths, names and cavities.

#include <cctype>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "model/CComposant.h"
#include "model/tests/OutilsComposants.h"
#include "platform/Fichiers.h"

namespace {

// Root (expanded) -> R1 -> E1 [B1 box of material 3, C1 void cylinder], E2 [D1 detector],
// E3 [K1 CAD solid], E4 (empty). Every component is shown in the control.
struct Modele {
    // Declared before racine and so destroyed after it: the components' itemArbre handles point at
    // items this control owns.
    ArbreTest arbre;
    CComposant racine{CComposant::Structure, 0, "Root"};
    Modele() {
        CComposant* r1 = Ajouter(racine, CComposant::Region, "R1");
        // The elements get the indices 0 to 3 in R1 in the order they are added, and the index
        // column of casAjout relies on that order.
        CComposant* e1 = Ajouter(*r1, CComposant::Element, "E1");
        CComposant* b1 = Ajouter(*e1, CComposant::Boite, "B1");
        b1->materiau = 3;
        b1->densite = 2.7;
        Ajouter(*e1, CComposant::CylindreZ, "C1")->materiau = 0;
        Ajouter(*Ajouter(*r1, CComposant::Element, "E2"), CComposant::Detecteur, "D1");
        Ajouter(*Ajouter(*r1, CComposant::Element, "E3"), CComposant::SolideCAO, "K1");
        Ajouter(*r1, CComposant::Element, "E4");
        // The whole tree is shown in one go once it is built. With null for both handles, Root
        // becomes the first item under the control's own root.
        racine.InsererDansArbre(&arbre, nullptr, nullptr);
        Developper("Root");
    }
    // Answers null when the name is missing and also when several components share it, so the
    // tests need unique names here. The search includes the root itself, which Developper("Root")
    // in the constructor relies on.
    CComposant* Trouver(const std::string& nom) {
        const auto l = racine.RechercherParNom(nom);
        return l.size() == 1 ? l[0] : nullptr;
    }
    void Developper(const std::string& nom, bool oui = true) {
        // The name must be unique and the component shown in the control, since neither pointer is
        // checked.
        static_cast<ItemTest*>(Trouver(nom)->itemArbre)->developpe = oui;
    }
    // Adds up structures, regions, elements and leaves, the root included. The fresh model gives 1
    // + 1 + 4 + 4 = 10.
    int Nombre() const {
        int s = 0, r = 0, e = 0, f = 0;
        racine.Compter(s, r, e, f);
        return s + r + e + f;
    }
};

struct CasAjout {
    const char* nom;
    const char* selection;
    int32_t kind;
    // Items expanded besides Root, which the Modele constructor already expands.
    std::vector<const char*> developpes;
    // Where the new component lands: its parent's name, that parent's parent's name, its index.
    const char* parent;
    // An empty string means that the parent is the root and has nothing above it.
    const char* grandParent;
    int index;
    // The answer: "new" (the new component), or a group's name.
    const char* resultat;
    // The answer of the simulated addition.
    const char* simulation;
};

// The outcome depends on the selected component, on whether its item is expanded and on what it
// already holds. A box on the expanded E1 lands at index 2, after B1 and C1; with B1 selected it
// lands at index 1, just after B1. With E1 collapsed the box goes to R1 instead, which wraps it in
// a new element: the simulation answers R1, the real call answers that element, and the box has
// index 0 inside it.
const CasAjout casAjout[] = {
    {"box on a collapsed element goes into a new element after it",
     "E1",
     CComposant::Boite,
     {"R1"},
     "Element",
     "R1",
     0,
     "Element",
     "R1"},
    {"box on an expanded element of primitives joins it",
     "E1",
     CComposant::Boite,
     {"R1", "E1"},
     "E1",
     "R1",
     2,
     "new",
     "E1"},
    {"box on a box of an expanded element goes just after it",
     "B1",
     CComposant::Boite,
     {"R1", "E1"},
     "E1",
     "R1",
     1,
     "new",
     "E1"},
    {"detector on an expanded element of primitives goes into the region after it",
     "E1",
     CComposant::Detecteur,
     {"R1", "E1"},
     "R1",
     "Root",
     1,
     "new",
     "R1"},
    {"CAD solid on an expanded non-empty element gets its own element",
     "E1",
     CComposant::SolideCAO,
     {"R1", "E1"},
     "Element",
     "R1",
     0,
     "Element",
     "R1"},
    {"CAD solid on an empty element joins it",
     "E4",
     CComposant::SolideCAO,
     {"R1", "E4"},
     "E4",
     "R1",
     0,
     "new",
     "E4"},
    {"detector on an expanded region goes directly into it",
     "R1",
     CComposant::Detecteur,
     {"R1"},
     "R1",
     "Root",
     4,
     "new",
     "R1"},
    {"box on an expanded element of detectors gets its own element",
     "E2",
     CComposant::Boite,
     {"R1", "E2"},
     "Element",
     "R1",
     0,
     "Element",
     "R1"},
    {"detector on an expanded element of detectors joins it",
     "E2",
     CComposant::Detecteur,
     {"R1", "E2"},
     "E2",
     "R1",
     1,
     "new",
     "E2"},
    {"box on a collapsed region goes into a new region and element",
     "R1",
     CComposant::Boite,
     {},
     "Element",
     "Region",
     0,
     "Region",
     "Root"},
    {"region on the root is appended to it",
     "Root",
     CComposant::Region,
     {},
     "Root",
     "",
     1,
     "new",
     "Root"},
    {"element on an expanded region is appended to it",
     "R1",
     CComposant::Element,
     {"R1"},
     "R1",
     "Root",
     4,
     "new",
     "R1"},
    {"element on an element goes after it in the region",
     "E1",
     CComposant::Element,
     {"R1", "E1"},
     "R1",
     "Root",
     1,
     "new",
     "R1"},
    {"structure on the root is appended to it",
     "Root",
     CComposant::Structure,
     {},
     "Root",
     "",
     1,
     "new",
     "Root"},
};

// GoogleTest finds this overload by argument type and prints the case's text in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CasAjout& c, std::ostream* os) { *os << c.nom; }

class Hierarchie : public ComposantsTest, public ::testing::WithParamInterface<CasAjout> {};

TEST_P(Hierarchie, NewComponentLandsAtItsLevelWithTheMissingGroups) {
    const CasAjout& k = GetParam();
    Modele m;
    // Expansion has to be set before the call, because the rule reads it from the control.
    for (const char* n : k.developpes) m.Developper(n);
    CComposant* selection = m.Trouver(k.selection);
    ASSERT_NE(selection, nullptr);

    // Simulated first: the tree and the control do not change.
    auto x = std::make_unique<CComposant>(k.kind, 0, "X");
    // Starts in contour display so that a switch to solid display can be seen.
    x->modeAffichage = CComposant::AffichageContours;
    ElementArbre item = nullptr;
    const int avant = m.Nombre();
    // The last argument asks for a simulation: the answer is the group that would receive the
    // component, while x stays with the caller and is used again for the real addition.
    CComposant* simule = selection->AjouterComposant(x, nullptr, nullptr, item, &m.arbre, true);
    ASSERT_NE(simule, nullptr);
    EXPECT_EQ(simule->nom, k.simulation);
    ASSERT_NE(x, nullptr);
    // Only a component that this group would receive is set to solid display.
    EXPECT_EQ(x->modeAffichage,
              simule == selection ? CComposant::AffichagePlein : CComposant::AffichageContours);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(m.Nombre(), avant);
    EXPECT_TRUE(MiroirDe(m.racine, m.arbre.racine.enfants[0]));

    // The addition empties x, so the address is kept to follow the component, which the tree owns
    // from then on.
    CComposant* const brute = x.get();
    CComposant* res = selection->AjouterComposant(x, nullptr, nullptr, item, &m.arbre, false);
    ASSERT_NE(res, nullptr);
    EXPECT_EQ(x, nullptr);
    ASSERT_NE(brute->parent, nullptr);
    EXPECT_EQ(brute->parent->nom, k.parent);
    EXPECT_EQ(brute->parent->parent ? brute->parent->parent->nom : "", k.grandParent);
    EXPECT_EQ(brute->GetIndexDansParent(), k.index);
    // When groups had to be made, the answer is the outermost new group and not the added
    // component.
    if (std::string(k.resultat) == "new") EXPECT_EQ(res, brute);
    else EXPECT_EQ(res->nom, k.resultat);
    // The item handed out belongs to the added component even when the answer is a group.
    EXPECT_EQ(item, brute->itemArbre);
    EXPECT_TRUE(MiroirDe(m.racine, m.arbre.racine.enfants[0]));
    // Exactly the groups that were missing were made.
    const int groupes = std::string(k.resultat) == "Region"    ? 2
                        : std::string(k.resultat) == "Element" ? 1
                                                               : 0;
    // For a box on the collapsed R1 the count goes from 10 to 13: the box, a new element and a new
    // region.
    EXPECT_EQ(m.Nombre(), avant + 1 + groupes);
    // A group made for the component holds nothing else.
    if (groupes) EXPECT_EQ(brute->parent->NbEnfants(), 1);
}

// GoogleTest needs a distinct suffix for each case, made of letters, digits and underscores, so
// two rows must not have texts that become equal here. The cast is there because isalnum is
// undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Cas, Hierarchie, ::testing::ValuesIn(casAjout), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.nom; *p; ++p)
        n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

// A box added to an empty model: one region, one element, the region answered, the box's item out.
TEST_F(ComposantsTest, BoxOnAnEmptyModelMakesARegionAndAnElement) {
    ArbreTest arbre;
    CComposant racine(CComposant::Structure, 0, "Root");
    // The root's item is left collapsed here, yet the box still goes below the root: there is no
    // level above that could take it instead.
    racine.InsererDansArbre(&arbre, nullptr, nullptr);
    auto x = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    // Kept because x is empty after the addition.
    CComposant* boite = x.get();
    ElementArbre item = nullptr;
    CComposant* res = racine.AjouterComposant(x, nullptr, nullptr, item, &arbre, false);
    ASSERT_EQ(racine.NbEnfants(), 1);
    EXPECT_EQ(res, racine.enfants[0].get());
    EXPECT_EQ(res->type, CComposant::Region);
    EXPECT_EQ(res->nom, "Region");
    ASSERT_EQ(res->NbEnfants(), 1);
    EXPECT_EQ(res->enfants[0]->type, CComposant::Element);
    EXPECT_EQ(boite->parent, res->enfants[0].get());
    EXPECT_EQ(item, boite->itemArbre);
    EXPECT_TRUE(MiroirDe(racine, arbre.racine.enfants[0]));
    // Without a control, the rule still places the component (nothing shown, nothing expanded).
    CComposant seule(CComposant::Structure, 0, "S");
    auto y = std::make_unique<CComposant>(CComposant::Detecteur, 0, "");
    ElementArbre rien = nullptr;
    // The answer is the detector itself, so no region or element was made for it, unlike for the
    // box above.
    EXPECT_EQ(seule.AjouterComposant(y, nullptr, nullptr, rien, nullptr, false)->type,
              CComposant::Detecteur);
    EXPECT_EQ(seule.NbEnfants(), 1);
    EXPECT_EQ(rien, nullptr);
}

// Each receiver stands alone, with no parent to pass the component up to. That makes the
// difference for an element on an element: it is refused here, while in casAjout the region above
// E1 takes it.
TEST_F(ComposantsTest, HierarchyRefusesWhatNoLevelCanHold) {
    struct Cas {
        int32_t receveur, nouveau;
    } cas[] = {
        {CComposant::Element, CComposant::Region}, {CComposant::Element, CComposant::Element},
        {CComposant::Region, CComposant::Region},  {CComposant::Region, CComposant::Structure},
        {CComposant::Boite, CComposant::Boite},    {CComposant::Boite, CComposant::Detecteur}};
    for (const Cas& k : cas) {
        CComposant p(k.receveur, 0, "P");
        auto x = std::make_unique<CComposant>(k.nouveau, 0, "X");
        ElementArbre item = nullptr;
        // A refusal answers null and leaves the component with the caller, so x must still be set.
        EXPECT_EQ(p.AjouterComposant(x, nullptr, nullptr, item, nullptr, false), nullptr)
            << k.receveur << " " << k.nouveau;
        EXPECT_NE(x, nullptr);
        EXPECT_EQ(p.NbEnfants(), 0);
    }
}

TEST_F(ComposantsTest, InsertionIndicesOutsideTheListChangeNothing) {
    CComposant e(CComposant::Element, 0, "E");
    // Set to built so that a change can be seen: refused insertions must keep this state, and the
    // accepted one must ask for a new mesh.
    e.etatMaillage = CComposant::MaillageConstruit;
    // Valid indices run from 0 to NbEnfants() inclusive. The element is empty, so 0 is the only
    // valid one and -1 and 1 lie just outside.
    for (int index : {-1, 1}) {
        auto c = std::make_unique<CComposant>(CComposant::Boite, 0, "");
        EXPECT_EQ(e.InsererEnfant(index, c), nullptr);
        EXPECT_NE(c, nullptr);
    }
    EXPECT_EQ(e.etatMaillage, CComposant::MaillageConstruit);
    auto c = std::make_unique<CComposant>(CComposant::Boite, 0, "");
    EXPECT_EQ(e.InsererEnfant(0, c)->parent, &e);
    EXPECT_EQ(e.etatMaillage, CComposant::MaillageARefaire);
}

TEST_F(ComposantsTest, RemovalDeletesItemsAndMeshCacheFiles) {
    Modele m;
    CComposant* e1 = m.Trouver("E1");
    CComposant* e3 = m.Trouver("E3");
    // An element has to be given a shape here, whereas K1 below already has one from its kind.
    e1->formeCAO = std::make_unique<CFormeCAO>();
    e1->formeCAO->maillage->sommets = {CFPoint(0, 0, 0)};
    ASSERT_TRUE(e1->formeCAO->MettreEnCache("occ"));
    CComposant* k1 = m.Trouver("K1");
    k1->formeCAO->maillage->sommets = {CFPoint(0, 0, 0)};
    ASSERT_TRUE(k1->formeCAO->MettreEnCache("step"));
    // The paths are read now because the removals below destroy the components that answer them.
    const std::string occ = e1->formeCAO->CheminCache("occ"),
                      step = k1->formeCAO->CheminCache("step");
    ASSERT_TRUE(FichierExiste(occ) && FichierExiste(step));

    CComposant* r1 = m.Trouver("R1");
    // A null pointer or a component that is not a child removes nothing and answers 0.
    EXPECT_EQ(r1->SupprimerEnfant(nullptr, &m.arbre), 0);
    CComposant etranger(CComposant::Element, 0, "X");
    EXPECT_EQ(r1->SupprimerEnfant(&etranger, &m.arbre), 0);
    EXPECT_EQ(r1->SupprimerEnfant(e1, &m.arbre), 1);
    // K1 sits below E3, so this shows that removing a group also deletes the cache files of its
    // descendants.
    EXPECT_EQ(r1->SupprimerEnfant(e3, &m.arbre), 1);
    EXPECT_FALSE(FichierExiste(occ));
    EXPECT_FALSE(FichierExiste(step));
    // E2 and E4 are left.
    EXPECT_EQ(r1->NbEnfants(), 2);
    EXPECT_EQ(r1->etatMaillage, CComposant::MaillageARefaire);
    EXPECT_TRUE(MiroirDe(m.racine, m.arbre.racine.enfants[0]));
}

TEST_F(ComposantsTest, EmptyGroupsGoButTheRootStays) {
    for (bool avecArbre : {true, false}) {
        SCOPED_TRACE(avecArbre ? "with the control" : "without a control");
        Modele m;
        VArbreModele* arbre = avecArbre ? &m.arbre : nullptr;
        CComposant* e2 = m.Trouver("E2");
        // Leaves E2 as empty as E4, so that two groups are due to go.
        e2->SupprimerEnfant(e2->enfants[0].get(), arbre);
        EXPECT_TRUE(m.racine.SupprimerGroupesVides(arbre));
        // Looked up again by name, since e2 points at a destroyed component once the empty groups
        // are gone.
        EXPECT_EQ(m.Trouver("E2"), nullptr);
        EXPECT_EQ(m.Trouver("E4"), nullptr);
        EXPECT_NE(m.Trouver("E1"), nullptr);
        if (avecArbre) EXPECT_TRUE(MiroirDe(m.racine, m.arbre.racine.enfants[0]));
        // A region left with one empty element goes with it; the root stays, empty.
        CComposant* r1 = m.Trouver("R1");
        while (r1->NbEnfants() > 0) r1->SupprimerEnfant(r1->enfants[0].get(), arbre);
        // Added without the control, so Lone has no item even in the round that passes one.
        Ajouter(*r1, CComposant::Element, "Lone");
        // One call clears both levels: Lone goes first, which leaves R1 empty, and R1 follows. The
        // answer is true while the root still holds something, as above, and false now that it is
        // empty.
        EXPECT_FALSE(m.racine.SupprimerGroupesVides(arbre));
        EXPECT_EQ(m.racine.NbEnfants(), 0);
    }
}

TEST_F(ComposantsTest, PathNamesTheAncestorsBelowTheRootAndThePosition) {
    CComposant racine(CComposant::Structure, 0, "Root");
    CComposant* e1 = Ajouter(*Ajouter(racine, CComposant::Region, "R1"), CComposant::Element, "E1");
    Ajouter(*e1, CComposant::Boite, "Box");
    CComposant* b = Ajouter(*e1, CComposant::Boite, "Box");
    // No tree items: the position is still this component's own.
    EXPECT_EQ(b->GetChemin(false), "R1 -> E1 -> Box 2");
    EXPECT_EQ(b->GetChemin(true), "R1 -> E1 -> Box");
    EXPECT_EQ(e1->enfants[0]->GetChemin(false), "R1 -> E1 -> Box 1");
    EXPECT_EQ(racine.GetChemin(false), "");
}

// The comparison is strict: boxes that meet only at the corner (1, 1, 1) or on the plane z = 1 do
// not overlap, and one box inside another does. In the last case the ranges cross in x and z but
// not in y, and one separated axis is enough.
TEST_F(ComposantsTest, BoxesOverlapOnlyWhenTheyShareVolume) {
    struct Cas {
        CDPoint min1, max1, min2, max2;
        bool recouvrent;
    } cas[] = {{{0, 0, 0}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}, false},
               {{0, 0, 0}, {1, 1, 1}, {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, true},
               {{0, 0, 0}, {1, 1, 1}, {0.5, 0.5, 1}, {1.5, 1.5, 2}, false},
               {{0, 0, 0}, {4, 4, 4}, {1, 1, 1}, {2, 2, 2}, true},
               {{0, 0, 0}, {1, 1, 1}, {0.2, 3, 0.2}, {0.8, 4, 0.8}, false}};
    for (const Cas& k : cas) {
        CComposant a(CComposant::Boite, 0, ""), b(CComposant::Boite, 0, "");
        a.boiteMin = k.min1;
        a.boiteMax = k.max1;
        b.boiteMin = k.min2;
        b.boiteMax = k.max2;
        EXPECT_EQ(a.BoitesSeRecouvrent(b), k.recouvrent);
        // Asked both ways round, as the answer must not depend on which box is the receiver.
        EXPECT_EQ(b.BoitesSeRecouvrent(a), k.recouvrent);
    }
}

TEST_F(ComposantsTest, SearchesAndCounts) {
    Modele m;
    Ajouter(*m.Trouver("E2"), CComposant::Detecteur, "D2");
    Ajouter(*m.Trouver("R1"), CComposant::Element, "B1");  // an element named like a box
    int detecteurs = 0;
    m.racine.ListerDetecteurs(detecteurs);
    // D1 and the D2 just added.
    EXPECT_EQ(detecteurs, 2);
    EXPECT_EQ(m.racine.CompterElements(), 5);
    int s = 0, r = 0, e = 0, f = 0;
    m.racine.Compter(s, r, e, f);
    // The added element and detector bring the four elements and four leaves of Modele to five
    // each; the root counts as the one structure.
    EXPECT_EQ(std::vector<int>({s, r, e, f}), std::vector<int>({1, 1, 5, 5}));
    // The element search skips the box B1, the general one finds both, and case matters.
    EXPECT_EQ(m.racine.RechercherElementsParNom("B1").size(), 1u);
    EXPECT_EQ(m.racine.RechercherParNom("B1").size(), 2u);
    EXPECT_EQ(m.racine.RechercherParNom("b1").size(), 0u);
}

TEST_F(ComposantsTest, NearestLeafUsesTheRecordsAndTheOffset) {
    CComposant racine(CComposant::Structure, 0, "Root");
    CComposant* r = Ajouter(racine, CComposant::Region, "R");
    // Groups pass their transformations down: with R's 100 in x, A lies at (100, 10, 0). B has no
    // transformation of its own, and its decalage puts it at (100, 0, 5).
    r->InsererTransformation(0, CTransformation(4097, 100, 0, 0, 0, 0, 0, 0));
    CComposant* e = Ajouter(*r, CComposant::Element, "E");
    CComposant* a = Ajouter(*e, CComposant::Boite, "A");
    a->InsererTransformation(0, CTransformation(4097, 0, 10, 0, 0, 0, 0, 0));
    CComposant* b = Ajouter(*e, CComposant::Boite, "B");
    b->decalage = CDPoint(0, 0, 5);
    Ajouter(*e, CComposant::Detecteur, "D")->x = 100;  // detectors are never the answer
    CMatrice identite;
    // Goes in as the limit to beat and comes out as the distance found, so it starts very large.
    double distance = 1e30;
    ElementArbre item = nullptr;
    bool trouve = false;
    // A is at distance 1 from the point, while B is about 10.3 away.
    EXPECT_EQ(racine.RechercherPlusProche(100, 9, 0, identite, distance, item, nullptr, trouve), a);
    EXPECT_TRUE(trouve);
    EXPECT_NEAR(distance, 1, 1e-12);
    // Reset because the 1 left by the first search would still be the limit, and B is also at
    // distance 1 from the next point.
    distance = 1e30;
    EXPECT_EQ(racine.RechercherPlusProche(100, 0, 4, identite, distance, item, nullptr, trouve), b);
    // Every leaf is farther from the origin than this limit, so the search answers null.
    double loin = 0.5;
    // Cleared first, since the earlier searches set it and the check below needs to see that it
    // stays false.
    trouve = false;
    EXPECT_EQ(racine.RechercherPlusProche(0, 0, 0, identite, loin, item, nullptr, trouve), nullptr);
    EXPECT_FALSE(trouve);
}

struct CadreTest : VCadreModele {
    ArbreTest arbre;
    bool actifs = true;
    CComposant* courant = nullptr;
    CComposant* centreSur = nullptr;
    int redessins = 0;
    VArbreModele* ArbreModele() override { return &arbre; }
    bool DocumentEtVueActifs() override { return actifs; }
    CComposant* GetComposantCourant() override { return courant; }
    void SetComposantCourant(CComposant* c) override { courant = c; }
    // Records which component was current at the moment of centring, which still shows after
    // ZoomerSur has put the former one back.
    void CentrerSurSelection() override { centreSur = courant; }
    void MettreAJourVues() override { ++redessins; }
};

TEST_F(ComposantsTest, SelectionAndZoomGoThroughTheMainFrame) {
    CComposant racine(CComposant::Structure, 0, "Root");
    CComposant* b = Ajouter(racine, CComposant::Boite, "B");
    // No main frame is registered yet, so both calls answer false.
    EXPECT_FALSE(b->SelectionnerDansArbre());
    EXPECT_FALSE(b->ZoomerSur());
    CadreTest cadre;
    DefinirCadreModele(&cadre);
    racine.InsererDansArbre(&cadre.arbre, nullptr, nullptr);
    EXPECT_TRUE(b->SelectionnerDansArbre());
    EXPECT_EQ(cadre.arbre.selection, b->itemArbre);
    cadre.courant = &racine;
    EXPECT_TRUE(b->ZoomerSur());
    // ZoomerSur makes b current for the centring only: the view was fitted on b, yet the root is
    // the current component again afterwards.
    EXPECT_EQ(cadre.centreSur, b);
    EXPECT_EQ(cadre.courant, &racine);
    EXPECT_EQ(cadre.redessins, 1);
    cadre.actifs = false;
    EXPECT_FALSE(b->ZoomerSur());
    // Unregistered before cadre goes out of scope, because the registration does not own it and
    // would be left pointing at a dead object.
    DefinirCadreModele(nullptr);
    // The item text follows the cleaned name.
    b->nom = "   ";
    // With a density the blank name becomes that of the kind, "Box"; in NamesAreCleaned the box
    // without one is named "Void".
    b->densite = 1;
    b->ActualiserNomArbre(&cadre.arbre);
    EXPECT_EQ(static_cast<ItemTest*>(b->itemArbre)->texte, "Box");
}

TEST_F(ComposantsTest, NamesAreCleaned) {
    CComposant g(CComposant::Region, 0, "Box _IDF_12");
    CComposant* vide = Ajouter(g, CComposant::Boite, "Hole");
    CComposant* plein = Ajouter(g, CComposant::Boite, " \t\n ");
    plein->densite = 2.7;
    CComposant* d = Ajouter(g, CComposant::Detecteur, "D");
    // Called on the region only; the children's names are cleaned by the same call.
    g.NormaliserNom();
    // The marker goes together with its digits, but the space before it stays.
    EXPECT_EQ(g.nom, "Box ");
    // A name that was given is replaced too: this box was left at its default density, so "Hole"
    // becomes "Void".
    EXPECT_EQ(vide->nom, "Void");
    EXPECT_EQ(plein->nom, "Box");
    EXPECT_EQ(d->nom, "D");
    // These stay as they are: the marker is removed only at the end of a name, and double spaces
    // inside are kept.
    for (const char* garde : {"Box _IDF_12 Top", "Plain  name"}) {
        CComposant h(CComposant::Element, 0, garde);
        h.NormaliserNom();
        EXPECT_EQ(h.nom, garde);
    }
    CComposant blanc(CComposant::CylindreY, 0, "   ");
    blanc.NommerParDefaut();
    EXPECT_EQ(blanc.nom, "Cylinder Y");

    // Mode 0 keeps the last occurrence of a repeated word, so "a b a c" loses its first a and
    // gives "b a c"; mode 1 keeps the first and gives "a b c". Mode 2 leaves repeated words alone
    // and only reduces double spaces to one, without touching the tab.
    struct Cas {
        const char* nom;
        int mode;
        const char* attendu;
    } cas[] = {{"a b a c", 0, "b a c"},
               {"a b a c", 1, "a b c"},
               {"a a a", 0, "a"},
               {"a a a", 1, "a"},
               {"x  y\tz  x", 2, "x y\tz x"},
               {"Tank Tank Lid Tank", 1, "Tank Lid"}};
    for (const Cas& k : cas) {
        CComposant c(CComposant::Boite, 0, k.nom);
        c.SupprimerMotsEnDouble(k.mode);
        EXPECT_EQ(c.nom, k.attendu) << k.nom << " mode " << k.mode;
    }

    CComposant det(CComposant::Detecteur, 0, "D");
    det.commentaire = "near the battery MATERIAU : Si";
    det.RetirerTexteMateriau();
    // The text before the marker is what goes; the marker and the material after it stay.
    EXPECT_EQ(det.commentaire, "MATERIAU : Si");
    std::string t = " \t padded \n";
    CComposant::SupprimerBlancsExtremes(t);
    EXPECT_EQ(t, "padded");
}

// Distance from p to the line through a and b, in the plane z = const.
double DistanceDroite(const CDPoint& p, const CDPoint& a, const CDPoint& b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The cross product of a-b and a-p is the area of their parallelogram, and dividing by the
    // base a-b gives the height. For a = (0, 0), b = (10, 0) and p = (3, 2) that is 20 / 10 = 2.
    // The points a and b must differ, or the division is by zero.
    return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(dx * dx + dy * dy);
}

TEST_F(ComposantsTest, InnerTriangleSidesLieAtTheWallThickness) {
    CComposant p(CComposant::PrismeZ, 0, "");
    p.coinsPrisme = {CDPoint(0, 0, 0), CDPoint(12, 1, 0), CDPoint(3, 9, 0)};
    p.CalculerTriangleInterieur(0.75);
    ASSERT_EQ(p.triangleInterieur.size(), 3u);
    const auto& c = p.coinsPrisme;
    const auto& t = p.triangleInterieur;
    for (int i = 0; i < 3; ++i) {
        // Wraps round, so that i = 2 pairs with corner 0 and the third side is checked too. Inner
        // corner i belongs to outer corner i.
        const int j = (i + 1) % 3;
        // Inner side i-j is parallel to outer side i-j at distance 0.75.
        EXPECT_NEAR(DistanceDroite(t[i], c[i], c[j]), 0.75, 1e-9);
        EXPECT_NEAR(DistanceDroite(t[j], c[i], c[j]), 0.75, 1e-9);
    }
}

TEST_F(ComposantsTest, CavitiesOfHollowPrimitives) {
    CComposant boite(CComposant::Boite, 0, "");
    boite.dim1 = 10;
    boite.dim2 = 10;
    boite.dim3 = 1;
    boite.epaisseur = 1;
    boite.materiau = 3;
    boite.densite = 2.7;
    CComposant cavite(CComposant::Boite, 0, "");
    // A value to be overwritten: the cavity has no wall of its own, so its thickness must come out
    // as 0.
    cavite.epaisseur = 5;
    boite.CalculerCavite(cavite);
    // Each dimension loses the wall on both sides: 10 - 2 * 1 = 8. The third would be 1 - 2 = -1
    // and is held at 0.
    EXPECT_EQ(std::vector<double>({cavite.dim1, cavite.dim2, cavite.dim3, cavite.epaisseur}),
              std::vector<double>({8, 8, 0, 0}));
    boite.ConvertirEnCavite();
    EXPECT_EQ(std::vector<double>({boite.dim1, boite.dim2, boite.dim3, boite.epaisseur}),
              std::vector<double>({8, 8, 0, 0}));
    // Converting in place also turns the box into void, so material and density go to 0;
    // CalculerCavite only fills the other component.
    EXPECT_EQ(boite.materiau, 0);
    EXPECT_EQ(boite.densite, 0);

    CComposant cylindre(CComposant::CylindreX, 0, "");
    cylindre.dim1 = 1;
    cylindre.dim2 = 5;
    cylindre.epaisseur = 2;
    cylindre.ConvertirEnCavite();
    // The radius 1 less the wall of 2 is held at 0, and the other dimension does not change.
    EXPECT_EQ(cylindre.dim1, 0);
    EXPECT_EQ(cylindre.dim2, 5);

    // A cone whose small end closes: radius 0 there, shorter height, centre moved towards the
    // large end, the move inserted first and composed into the matrix.
    CComposant cone(CComposant::ConeZ, 0, "");
    cone.dim1 = 1;
    cone.dim2 = 5;
    cone.dim3 = 10;
    cone.epaisseur = 1;
    cone.InsererTransformation(0, CTransformation(4098, 1, 0, 0, 0, 0, 0, 90));
    // Angle of the slanted side, from the radii 1 and 5 over the height 10. The wall is measured
    // at right angles to that side, so it takes 1 / cos(a), about 1.077, off each radius. The
    // large one becomes about 3.923, while the small one would be -0.077 and closes at 0. The
    // height h, about 9.807, is where the inner side reaches the axis.
    const double a = std::atan2(-4.0, 10.0);
    const double r2 = 5 - 1 / std::cos(a);
    const double h = std::fabs(r2 / std::tan(a));
    CComposant c2(CComposant::ConeZ, 0, "");
    cone.CalculerCavite(c2);
    EXPECT_DOUBLE_EQ(c2.dim1, 0);
    EXPECT_DOUBLE_EQ(c2.dim2, r2);
    EXPECT_DOUBLE_EQ(c2.dim3, h);
    ASSERT_EQ(c2.NbTransformations(), 1);
    // Half the lost height, about 0.096 along the axis: the centre moves by half because only one
    // end of the cavity moves.
    EXPECT_DOUBLE_EQ(c2.transformations[0]->valeurs[2], (10 - h) * 0.5);
    cone.ConvertirEnCavite();
    EXPECT_DOUBLE_EQ(cone.dim1, 0);
    EXPECT_DOUBLE_EQ(cone.dim3, h);
    // The cone had one transformation already; the move comes before it in the list.
    ASSERT_EQ(cone.NbTransformations(), 2);
    EXPECT_EQ(cone.transformations[0]->type, CTransformation::Translation);
    EXPECT_DOUBLE_EQ(cone.matrice(2, 3), (10 - h) * 0.5);
    for (double d : {cone.dim1, cone.dim2, cone.dim3}) EXPECT_GE(d, 0);

    // A wall thicker than the cone: no cavity, the dimensions stay.
    CComposant plein(CComposant::ConeX, 0, "");
    // Both radii are smaller than the wall. Unlike the box and the cylinder above, whose
    // dimensions are held at 0, the cone is then left as it was.
    plein.dim1 = 1;
    plein.dim2 = 1;
    plein.dim3 = 4;
    plein.epaisseur = 3;
    plein.ConvertirEnCavite();
    EXPECT_EQ(std::vector<double>({plein.dim1, plein.dim2, plein.dim3}),
              std::vector<double>({1, 1, 4}));

    CComposant prisme(CComposant::PrismeY, 0, "");
    prisme.coinsPrisme = {CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0)};
    prisme.epaisseur = 1;
    prisme.CalculerTriangleInterieur(1);
    // A copy, not a reference, because the conversion below overwrites triangleInterieur.
    const auto interieur = prisme.triangleInterieur;
    prisme.ConvertirEnCavite();
    // The conversion swaps the two triangles: the inner one becomes the outline, and the former
    // outline, with its corner (10, 0, 0), takes its place.
    EXPECT_EQ(prisme.coinsPrisme[1], interieur[1]);
    EXPECT_EQ(prisme.triangleInterieur[1], CDPoint(10, 0, 0));
    // A wall thicker than the inscribed circle (radius 10 / (2 + sqrt 2) here) leaves no cavity:
    // the triangle closes on the incentre instead of turning over.
    CComposant epais(CComposant::PrismeZ, 0, "");
    epais.DefinirTriangle(5, CDPoint(0, 0, 0), CDPoint(10, 0, 0), CDPoint(0, 10, 0), 4,
                          CComposant::PrismeZ, 1);
    epais.ConvertirEnCavite();
    // Radius of the inscribed circle, about 2.93. Two sides lie on the axes, so the incentre is
    // (r, r), and all three corners must end up there.
    const double r = 10 / (2 + std::sqrt(2.0));
    for (const CDPoint& p : epais.coinsPrisme) EXPECT_EQ(p, CDPoint(r, r, 0));
}

}  // namespace
