// The material manager's and editor's rules without a window: formulas against an external
// parser, the editor's checks, sorting and numbering of the manager, its refusals, the density
// update after a change, and the replacement of a material in a tree.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "foundation/AccesRegistre.h"
#include "foundation/Application.h"
#include "foundation/tests/DossierTest.h"
#include "model/CComposant.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsMateriaux.h"
#include "model_tools/CEditionMateriau.h"
#include "model_tools/CGestionMateriaux.h"
#include "model_tools/CRemplacementMateriau.h"
#include "model_tools/LargeursColonnes.h"
#include "model_tools/tests/OutilsModeleMateriaux.h"
#include "platform/Registre.h"

namespace {

// One element of one formula as the data file gives it: the atom count feeds the recomputed mass
// fraction, and the stored fraction is compared directly.
struct Reference {
    int z;
    double atomes, fraction, masse;
};

// xraylib's answers, by formula.
std::map<std::string, std::vector<Reference>> LireReferences() {
    // Rows with the same formula text gather under one key, so the file needs one line per element
    // and no grouping marks.
    std::map<std::string, std::vector<Reference>> r;
    std::ifstream f(std::string(VOSTREL_TEST_DATA) + "/fractions_xraylib.tsv");
    std::string ligne;
    while (std::getline(f, ligne)) {
        if (ligne.empty() || ligne[0] == '#') continue;
        std::istringstream s(ligne);
        std::string formule;
        Reference x{};
        // Extraction stops at blanks, so a formula in the data file cannot contain one.
        s >> formule >> x.z >> x.atomes >> x.fraction >> x.masse;
        r[formule].push_back(x);
    }
    return r;
}

// An element missing from the composition gives -1, far from any mass fraction between 0 and 1, so
// a comparison within a tolerance fails instead of passing unnoticed.
double Fraction(const CMateriau& m, int z) {
    for (size_t i = 0; i < m.listeZ.size(); ++i)
        if (m.listeZ[i] == z) return m.fractionsMassiques[i];
    return -1;
}

}  // namespace

TEST(FormuleMateriau, CompositionsMatchAnExternalParser) {
    const auto references = LireReferences();
    // Without this count, an unreadable data file would give an empty map and the loop below would
    // pass with nothing tested.
    ASSERT_EQ(references.size(), 8u);
    const CTableElements& table = TableRemplie();
    for (const auto& [formule, elements] : references) {
        SCOPED_TRACE(formule);
        CMateriau m;
        // AppliquerFormule can rewrite the text it is given, as the UPu2O4 test shows, so it gets
        // a copy and not the map's constant key.
        std::string texte = formule;
        ASSERT_TRUE(CEditionMateriau::AppliquerFormule(m, texte, &table));
        // The loops below look up only the expected elements; equal sizes are what rules out an
        // extra one.
        ASSERT_EQ(m.listeZ.size(), elements.size());
        // The same atoms, weighed with this program's molar masses...
        double total = 0;
        for (const Reference& r : elements) total += r.atomes * table.GetElement(r.z)->masseMolaire;
        for (const Reference& r : elements) {
            EXPECT_NEAR(Fraction(m, r.z), r.atomes * table.GetElement(r.z)->masseMolaire / total,
                        1e-4)
                << r.z;
            // ...and xraylib's own fractions, whose molar masses are rounded (H 1.01, O 16.00).
            EXPECT_NEAR(Fraction(m, r.z), r.fraction, 5e-4) << r.z;
        }
    }
}

TEST(FormuleMateriau, WaterRowsShowTheElementTablesFractions) {
    CMateriau m;
    std::string texte = "H2O";
    ASSERT_TRUE(CEditionMateriau::AppliquerFormule(m, texte, &TableRemplie()));
    const auto lignes = CEditionMateriau::Lignes(m, &TableRemplie());
    // Two elements give three rows: the last is the reserve row, which belongs to no element of
    // the material.
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0].z, "1");
    EXPECT_EQ(lignes[0].element, " [H]   " + TableRemplie().GetElement(1)->nom);
    // Fractions are shown in percent with four decimals, and the two texts still add up to
    // 100.0000.
    EXPECT_EQ(lignes[0].fraction, "11.1898");
    EXPECT_EQ(lignes[1].fraction, "88.8102");
    EXPECT_TRUE(lignes[2].EstReserve());
    EXPECT_EQ(m.commentaire, "H2O");
}

TEST(FormuleMateriau, TextThatIsNotAFormulaKeepsTheComposition) {
    // The same material goes through all four texts, so a composition damaged by one refusal would
    // also show in the following rounds.
    CMateriau m = Materiau("Steel", 7.8, {{26, 0.98}, {6, 0.02}});
    for (std::string texte : {"stainless steel, 304", "Xx2", "Fe(", ""}) {
        SCOPED_TRACE(texte);
        EXPECT_FALSE(CEditionMateriau::AppliquerFormule(m, texte, &TableRemplie()));
        // A refused text is still kept as the comment; only the composition is protected.
        EXPECT_EQ(m.commentaire, texte);
        EXPECT_EQ(m.listeZ, (std::vector<int>{26, 6}));
        EXPECT_EQ(m.fractionsMassiques, (std::vector<double>{0.98, 0.02}));
    }
}

TEST(FormuleMateriau, ElementsAboveUraniumLeaveTextAndCompositionAndOkReportsTheSum) {
    CMateriau m;
    m.nom = "Fuel";
    m.densite = 10;
    // Plutonium goes with its count, so "Pu2" leaves the text as a whole. The element numbers then
    // come out in ascending order, oxygen before uranium, although the formula names uranium
    // first.
    std::string texte = "UPu2O4";
    std::vector<int> retires;
    ASSERT_TRUE(CEditionMateriau::AppliquerFormule(m, texte, &TableRemplie(), &retires));
    EXPECT_EQ(texte, "UO4");
    EXPECT_EQ(m.commentaire, "UO4");
    EXPECT_EQ(retires, std::vector<int>{94});
    EXPECT_EQ(m.listeZ, (std::vector<int>{8, 92}));
    double somme = 0;
    // What remains is not scaled back to 100 %. With molar masses near 238, 244 and 16, the
    // formula weighs about 790 and UO4 about 302, so the sum is near 38 % and the check answers
    // that it is too low.
    EXPECT_EQ(CEditionMateriau::Verifier(m, somme), 34536);
    EXPECT_GT(somme, 0);
    EXPECT_LT(somme, 50);
}

TEST(EditeurMateriau, ChecksOfOk) {
    struct Cas {
        const char* nom;
        double densite;
        std::vector<std::pair<int, double>> composition;
        int attendu;
    };
    // The cases sit on both sides of each limit. A density of 100 passes and 100.0001 does not;
    // sums of 99.95 % and 100.05 % pass, while 99.8 % and 100.2 % give two different codes. An
    // empty composition answers like a sum that is too low. Aluminium listed twice as 0.5 adds up
    // to 100 % but has its own code, and an element at zero is accepted.
    const Cas cas[] = {
        {"A", 100, {{13, 1.0}}, 0},
        {"A", 100.0001, {{13, 1.0}}, 34534},
        {"A", 1e-15, {{13, 1.0}}, 34533},
        {"", 2.7, {{13, 1.0}}, 34532},
        {"A", 2.7, {{13, 0.9995}}, 0},
        {"A", 2.7, {{13, 1.0005}}, 0},
        {"A", 2.7, {{13, 0.998}}, 34536},
        {"A", 2.7, {{13, 1.002}}, 34535},
        {"A", 2.7, {}, 34536},
        {"A", 2.7, {{13, 0.5}, {13, 0.5}}, 34537},
        {"A", 2.7, {{13, 1.0}, {8, 0.0}}, 0},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.nom) + " " + std::to_string(c.densite) + " " +
                     std::to_string(c.attendu));
        CMateriau m = Materiau(c.nom, c.densite, c.composition);
        // Starts at a value no sum can have, so the comparison with 99.8 proves that Verifier
        // wrote it.
        double somme = -1;
        EXPECT_EQ(CEditionMateriau::Verifier(m, somme), c.attendu);
        // The empty composition shares this code but has no 99.8 % to report, so it is left out.
        if (c.attendu == 34536 && !c.composition.empty()) {
            EXPECT_NEAR(somme, 99.8, 1e-9);
        }
    }
    // A zero fraction is dropped from what is stored.
    CMateriau m = Materiau("A", 2.7, {{13, 1.0}, {8, 0.0}});
    CEditionMateriau::Finaliser(m);
    EXPECT_EQ(m.listeZ, std::vector<int>{13});
    EXPECT_TRUE(m.grandeursCalculees);
}

TEST(EditeurMateriau, RowsReadBackOnlyWhenTheyHoldAnElementAndAFraction) {
    // Only two of the six rows survive. Neptunium is above uranium, the reserve row has no number,
    // and the blanks around 14 and 40 do no harm.
    const std::vector<LigneComposition> lignes = {
        {"13", " [Al]   Aluminium", "60.0"}, {"8", " [O]   Oxygen", "150"},  // above 100: ignored
        {"93", " [Np]   Neptunium", "10"},   {"6", " [C]   Carbon", "abc"},  // not a number
        {" 14 ", " [Si]   Silicon", " 40 "}, {"", "...", ""}};
    CMateriau m;
    // The table has to be set before the rows are read: the composition also holds pointers to
    // elements, checked below against this same table.
    m.tableElements = &TableRemplie();
    CEditionMateriau::LireComposition(lignes, m);
    EXPECT_EQ(m.listeZ, (std::vector<int>{13, 14}));
    EXPECT_EQ(m.fractionsMassiques, (std::vector<double>{0.6, 0.4}));
    ASSERT_EQ(m.elements.size(), 2u);
    EXPECT_EQ(m.elements[1], TableRemplie().GetElement(14));
}

TEST(EditeurMateriau, ProposedFractionOfAChosenElement) {
    std::vector<LigneComposition> lignes = {{"1", "h", "30"}, {"8", "o", "50"}, {"", "...", ""}};
    // The other rows hold 30 + 50 = 80, which leaves 20 for the reserve row. Row 1 already has a
    // fraction, so it is offered its own 50 and not the 70 that hydrogen leaves.
    EXPECT_DOUBLE_EQ(CEditionMateriau::FractionProposee(lignes, 2), 20);  // what is left
    EXPECT_DOUBLE_EQ(CEditionMateriau::FractionProposee(lignes, 1), 50);  // the row's own
    lignes[1].fraction = "90";
    // 30 + 90 = 120 would leave -20; the proposal stops at zero.
    EXPECT_DOUBLE_EQ(CEditionMateriau::FractionProposee(lignes, 2), 0);  // nothing left
}

TEST(EditeurMateriau, DensityTextsAndReading) {
    EXPECT_EQ(CEditionMateriau::TexteDensite(2.7), "2.700");
    EXPECT_EQ(CEditionMateriau::TexteDensite(1), "1.000");
    // With three fixed decimals this density would read 0.001 and lose its second digit, hence the
    // exponent. Zero keeps the fixed form.
    EXPECT_EQ(CEditionMateriau::TexteDensite(0.0012), "1.200e-03");
    EXPECT_EQ(CEditionMateriau::TexteDensite(0), "0.000");
    // The number at the start of the text is read and the unit after it ignored; a text with no
    // number gives 0.
    EXPECT_DOUBLE_EQ(CEditionMateriau::LireDensite("2.5 g/cm3"), 2.5);
    EXPECT_DOUBLE_EQ(CEditionMateriau::LireDensite("1e-3"), 1e-3);
    EXPECT_DOUBLE_EQ(CEditionMateriau::LireDensite("abc"), 0);
    EXPECT_EQ(CEditionMateriau::SymboleDeChoix(" [Fe]   Iron"), "Fe");
}

// ---- Manager -------------------------------------------------------------------------------

namespace {

// Builds a list in the given order. The materials share one composition because these tests depend
// only on names, densities and numbers; the number is set separately since the helper does not
// take it.
CListeMateriaux Liste(const std::vector<std::tuple<std::string, double, int>>& materiaux) {
    CListeMateriaux l;
    for (const auto& [nom, densite, numero] : materiaux) {
        CMateriau m = Materiau(nom, densite, {{13, 1.0}});
        m.numero = numero;
        l.materiaux.push_back(m);
    }
    return l;
}

// The values in ordre are positions in the list, not material numbers.
std::vector<std::string> Noms(const CListeMateriaux& l, const std::vector<int>& ordre) {
    std::vector<std::string> n;
    for (int i : ordre) n.push_back(l.materiaux[static_cast<size_t>(i)].nom);
    return n;
}

}  // namespace

TEST(GestionMateriaux, SortingIsStableAndFollowsTheHeaders) {
    const CListeMateriaux l =
        Liste({{"Void", 0, 0}, {"b", 2.7, 1}, {"C", 1.0, 2}, {"a", 2.7, 3}, {"d", 1.0, 4}});
    // A new state sorts by column 0 ascending, which is the list's own order; that is why the
    // click on column 0 below reverses it.
    EtatTri tri;
    EXPECT_EQ(Noms(l, CGestionMateriaux::OrdreLignes(l, tri)),
              (std::vector<std::string>{"Void", "b", "C", "a", "d"}));
    tri.Cliquer(0);  // same column: descending, the reverse of the list
    EXPECT_FALSE(tri.croissant);
    EXPECT_EQ(Noms(l, CGestionMateriaux::OrdreLignes(l, tri)),
              (std::vector<std::string>{"d", "a", "C", "b", "Void"}));
    tri.Cliquer(3);  // another column starts ascending; equal densities keep their order
    EXPECT_TRUE(tri.croissant);
    EXPECT_EQ(Noms(l, CGestionMateriaux::OrdreLignes(l, tri)),
              (std::vector<std::string>{"Void", "C", "d", "b", "a"}));
    // Descending is not the ascending result read backwards, which would give a, b, d, C, Void.
    // Equal densities stay in list order in both directions: b before a, C before d.
    tri.Cliquer(3);
    EXPECT_EQ(Noms(l, CGestionMateriaux::OrdreLignes(l, tri)),
              (std::vector<std::string>{"b", "a", "C", "d", "Void"}));
    // A comparison by character codes would put "C" and "Void" before "a".
    tri.Cliquer(1);  // names ignore case
    EXPECT_EQ(Noms(l, CGestionMateriaux::OrdreLignes(l, tri)),
              (std::vector<std::string>{"a", "b", "C", "d", "Void"}));
    tri.Cliquer(1);
    tri.Cliquer(1);
    EXPECT_TRUE(tri.croissant);  // twice on one header: back to ascending
    // A click outside the columns is refused and leaves the current column as it was.
    EXPECT_FALSE(tri.Cliquer(-1));
    EXPECT_EQ(tri.colonne, 1);
}

TEST(GestionMateriaux, CellTexts) {
    CMateriau m = Materiau("Water", 1, {{1, 0.11}, {8, 0.89}});
    EXPECT_EQ(CGestionMateriaux::TexteCellule(m, 0), "");
    EXPECT_EQ(CGestionMateriaux::TexteCellule(m, 2), "-");
    EXPECT_EQ(CGestionMateriaux::TexteCellule(m, 3), "1.000000");
    // A negative density stands for an unknown one and is shown as a word instead of a number.
    m.densite = -1;
    m.commentaire = "H2O";
    EXPECT_EQ(CGestionMateriaux::TexteCellule(m, 2), "H2O");
    EXPECT_EQ(CGestionMateriaux::TexteCellule(m, 3), "unk.");
}

TEST(GestionMateriaux, NewMaterialsTakeOneAboveTheLargestNumber) {
    CListeMateriaux vide;
    // An empty list starts at 1, not 0, the number that the void material has in these lists.
    EXPECT_EQ(CGestionMateriaux(vide, nullptr, -1).NouveauNumero(), 1);
    // The last material has number 7, but 9 is taken earlier in the list.
    CListeMateriaux l = Liste({{"Void", 0, 0}, {"A", 1, 9}, {"B", 2, 7}});
    CGestionMateriaux g(l, nullptr, -1);
    // The new number is 9 + 1 = 10. Counting from the last material would give 8, and the next
    // addition would then collide with 9. The name is stored without its blank.
    ASSERT_EQ(g.Ajouter(Materiau("New one", 3, {{6, 1.0}})), 0);
    EXPECT_EQ(l.materiaux.back().numero, 10);
    EXPECT_EQ(l.materiaux.back().nom, "Newone");
    ASSERT_EQ(g.Ajouter(Materiau("Other", 3, {{6, 1.0}})), 0);
    EXPECT_EQ(l.materiaux.back().numero, 11);
}

TEST(GestionMateriaux, DuplicateNamesAreTestedInTheirStoredForm) {
    CListeMateriaux l = Liste({{"Void", 0, 0}, {"Alu2", 2.7, 1}, {"Lead", 11.3, 2}});
    // Blanks are removed and case is ignored before names are compared: "Alu 2" becomes "Alu2",
    // already in row 1, and three blanks become an empty name, which has its own refusal.
    CGestionMateriaux g(l, nullptr, -1);
    EXPECT_EQ(g.Ajouter(Materiau("Alu 2", 2.7, {{13, 1.0}})), CGestionMateriaux::NOM_UTILISE);
    EXPECT_EQ(g.Ajouter(Materiau("LEAD", 11.3, {{82, 1.0}})), CGestionMateriaux::NOM_UTILISE);
    EXPECT_EQ(g.Ajouter(Materiau("   ", 1, {{6, 1.0}})), CGestionMateriaux::NOM_BLANC);
    EXPECT_EQ(l.GetTaille(), 3);
    // Modifying a material may keep its own name, not take another's.
    EXPECT_EQ(g.Modifier(1, Materiau("alu 2", 2.8, {{13, 1.0}})), 0);
    EXPECT_EQ(l.materiaux[1].nom, "alu2");
    // Components refer to a material by number, so a modified row must keep the one it had or its
    // carriers would lose it.
    EXPECT_EQ(l.materiaux[1].numero, 1);
    EXPECT_EQ(g.Modifier(1, Materiau("Le ad", 2.8, {{13, 1.0}})), CGestionMateriaux::NOM_UTILISE);
    EXPECT_EQ(g.Modifier(2, Materiau(" ", 2.8, {{13, 1.0}})), CGestionMateriaux::NOM_BLANC);
    EXPECT_EQ(l.materiaux[2].nom, "Lead");
}

TEST(GestionMateriaux, RefusalsOfModifyAndDelete) {
    CComposant racine(CComposant::Structure, 0, "S");
    AjouterBoite(racine, "Box", 1, 2.7);
    auto detecteur = std::make_unique<CComposant>(CComposant::Detecteur, 0, "D");
    detecteur->materiau = 3;
    // The detector goes beside the box, under the same element, and is the only component that
    // carries number 3.
    racine.GetEnfant(0)->InsererEnfant(1, detecteur);
    CListeMateriaux l = Liste(
        {{"Void", 0, 0}, {"Al", 2.7, 1}, {"World", 0.001, 2}, {"Free", 1, 3}, {"Free2", 1, 4}});
    // The last argument is the number of the world material, in use even though no component of
    // the tree carries it.
    CGestionMateriaux g(l, &racine, 2);
    EXPECT_EQ(g.PeutModifier(0), CGestionMateriaux::MODIFICATION_VIDE);
    // Modifier applies the rule of PeutModifier itself, so a caller that did not ask first is
    // refused too.
    EXPECT_EQ(g.Modifier(0, Materiau("X", 1, {{6, 1.0}})), CGestionMateriaux::MODIFICATION_VIDE);
    EXPECT_EQ(g.Supprimer(0), CGestionMateriaux::SUPPRESSION_VIDE);
    EXPECT_EQ(g.Supprimer(1), CGestionMateriaux::MATERIAU_UTILISE);  // a box carries it
    EXPECT_EQ(g.Supprimer(2), CGestionMateriaux::MATERIAU_UTILISE);  // the world material
    EXPECT_EQ(g.Supprimer(9), CGestionMateriaux::AUCUNE_SELECTION);
    EXPECT_EQ(l.GetTaille(), 5);
    EXPECT_EQ(g.Supprimer(3), 0);  // only a detector names it
    EXPECT_EQ(l.GetTaille(), 4);
    EXPECT_EQ(l.RechercherNumero(3), -1);
}

TEST(GestionMateriaux, ADensityChangeReachesOnlyTheCarriersOfTheMaterial) {
    CComposant racine(CComposant::Structure, 0, "S");
    auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    CComposant* r = racine.InsererEnfant(0, region);
    CComposant* a = AjouterBoite(*r, "A", 1, 2.7);
    CComposant* b = AjouterBoite(*r, "B", 2, 8.9);
    CComposant* variante = AjouterBoite(racine, "Variant", 1, 3.1);  // a deliberate density
    CComposant* c = AjouterBoite(racine, "C", 1, 2.7);
    auto plan = std::make_unique<CComposant>(CComposant::Region, 0, "empty");
    // A region without children, which the density update has to pass through without trouble.
    racine.InsererEnfant(racine.NbEnfants(), plan);
    // Gives the groups their material and density from what they contain; it must run before the
    // region's density is noted below.
    racine.PropagerMateriaux();
    const double avant = r->densite;
    CListeMateriaux l = Liste({{"Void", 0, 0}, {"Al", 2.7, 1}, {"Cu", 8.9, 2}});
    CGestionMateriaux g(l, &racine, -1);

    // Without a density change nothing is rewritten.
    a->densite = 2.7;
    variante->densite = 3.1;
    ASSERT_EQ(g.Modifier(1, Materiau("Al", 2.7, {{13, 1.0}})), 0);
    EXPECT_DOUBLE_EQ(variante->densite, 3.1);

    // A component follows when it has the material's number and its former density: A and C go
    // from 2.7 to 2.8. The variant has number 1 too, but its 3.1 differs from the former 2.7, so
    // it stays.
    ASSERT_EQ(g.Modifier(1, Materiau("Al", 2.8, {{13, 1.0}})), 0);
    EXPECT_DOUBLE_EQ(l.materiaux[1].densite, 2.8);
    EXPECT_DOUBLE_EQ(a->densite, 2.8);
    EXPECT_DOUBLE_EQ(c->densite, 2.8);
    EXPECT_DOUBLE_EQ(b->densite, 8.9);
    EXPECT_DOUBLE_EQ(variante->densite, 3.1);
    EXPECT_DOUBLE_EQ(a->parent->densite, 2.8);  // the element's answer follows its box
    EXPECT_DOUBLE_EQ(c->parent->densite, 2.8);
    // The region holds aluminium and copper together, and its own density is not touched.
    EXPECT_DOUBLE_EQ(r->densite, avant);
    EXPECT_EQ(a->materiau, 1);
    EXPECT_EQ(b->materiau, 2);
}

TEST(RemplacementMateriau, LeavesAndGroupAnswersTakeTheReplacingMaterial) {
    CComposant racine(CComposant::Structure, 0, "S");
    auto region = std::make_unique<CComposant>(CComposant::Region, 0, "R");
    CComposant* r = racine.InsererEnfant(0, region);
    CComposant* a = AjouterBoite(*r, "A", 1, 2.7);
    CComposant* a2 = AjouterBoite(*r, "A2", 1, 2.7);
    CComposant* b = AjouterBoite(racine, "B", 2, 8.9);
    racine.PropagerMateriaux();
    ASSERT_EQ(r->materiau, 1);

    // Parents come before their children. The root is listed although it also holds B, while B and
    // its element are absent.
    const auto concernes = CRemplacementMateriau::ComposantsConcernes(&racine, 1);
    EXPECT_EQ(concernes, (std::vector<CComposant*>{&racine, r, a->parent, a, a2->parent, a2}));

    const CMateriau cuivre = [] {
        CMateriau m = Materiau("Cu", 8.96, {{29, 1.0}});
        m.numero = 2;
        return m;
    }();
    // The answer counts the two boxes only; the elements and the region also change but are not
    // counted. A second run therefore finds nothing and answers 0.
    EXPECT_EQ(CRemplacementMateriau::Remplacer(&racine, 1, cuivre), 2);
    for (CComposant* c : {a, a2, a->parent, a2->parent, r}) {
        EXPECT_EQ(c->materiau, 2) << c->nom;
        EXPECT_DOUBLE_EQ(c->densite, 8.96) << c->nom;
    }
    EXPECT_DOUBLE_EQ(b->densite, 8.9);  // already of the target: untouched
    EXPECT_EQ(CRemplacementMateriau::Remplacer(&racine, 1, cuivre), 0);
    EXPECT_TRUE(CRemplacementMateriau::ComposantsConcernes(&racine, 1).empty());
}

TEST(LargeursColonnesMateriaux, WidthsOutsideTheRangeKeepTheDefaults) {
    const std::string dossier = CreerDossierTest("largeurs");
    setenv("VOSTREL_CONFIG_DIR", (dossier + "/config").c_str(), 1);
    // Closing after the variable is set makes the next access open the registry in the test's
    // folder instead of keeping one already open.
    RegistreFermer();
    ASSERT_TRUE(CreerCleRegistreApplication());
    EXPECT_EQ(LireLargeursColonnes("ListMat col ", {25, 158, 80, 80}),
              (std::vector<int>{25, 158, 80, 80}));
    // Each width is judged alone on reading: 5 is too small and 2001 too large, so these two
    // columns fall back to 158 and 80, while 30 and the upper limit 2000 are kept.
    ASSERT_TRUE(EcrireLargeursColonnes("ListMat col ", {30, 5, 2001, 2000}));
    EXPECT_EQ(LireLargeursColonnes("ListMat col ", {25, 158, 80, 80}),
              (std::vector<int>{30, 158, 80, 2000}));
    // Closed before the variable and the folder go, so that no later test keeps a registry whose
    // folder has been deleted.
    RegistreFermer();
    unsetenv("VOSTREL_CONFIG_DIR");
    SupprimerArborescence(dossier);
}
