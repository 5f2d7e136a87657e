/*
 * Checks how a list of materials stores, numbers and computes its entries, and how a context
 * prepares such a list for a calculation. A list computes a material on adding it only if
 * tableElements is already set; otherwise the material stays uncomputed until a context's Preparer
 * supplies the table. A material's number is separate from its position: numbers survive removals,
 * positions do not. The context points to the caller's list, tables and ion, and owns just its
 * list of distinct elements.
 */
#include <gtest/gtest.h>

#include "model/CContexteMateriaux.h"
#include "model/CListeMateriaux.h"
#include "model/tests/OutilsMateriaux.h"
#include "physics_data/CTableIons.h"
#include "physics_data/CTableParticules.h"

namespace {

// Takes the material by value, so a temporary can be numbered inside the call to Ajouter and the
// caller's object is left alone.
CMateriau Numerote(CMateriau m, int numero) {
    m.numero = numero;
    return m;
}

CMateriau Eau(const char* nom = "Water") {
    return Materiau(nom, 1.0, {{1, 0.111894}, {8, 0.888106}});
}
CMateriau Aluminium() { return Materiau("Aluminium", 2.7, {{13, 1.0}}); }
CMateriau Silice() { return Materiau("Silica", 2.32, {{8, 0.532565}, {14, 0.467435}}); }

}  // namespace

TEST(ListeMateriaux, EqualMaterialsAreRefused) {
    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    EXPECT_TRUE(l.Ajouter(Numerote(Eau("Water"), 1)));
    // Neither another number nor another letter case makes a material new: it is refused and the
    // list keeps one entry.
    EXPECT_FALSE(l.Ajouter(Numerote(Eau("WATER"), 2)));
    EXPECT_EQ(l.GetTaille(), 1);
    EXPECT_EQ(l.Rechercher(&l.materiaux[0]), 0);
    const CMateriau autre = Aluminium();
    EXPECT_EQ(l.Rechercher(&autre), -1);
}

TEST(ListeMateriaux, AddedMaterialsAreLinkedAndComputedOnlyWithATable) {
    CListeMateriaux sansTable;
    CMateriau m = Aluminium();
    // Drops the links made by the helper, so the element count checked below can come only from
    // the list's own linking.
    m.elements.clear();
    ASSERT_TRUE(sansTable.Ajouter(m));
    EXPECT_FALSE(sansTable.GetMateriau(0)->grandeursCalculees);
    // The stored material takes the list's table, here null.
    EXPECT_EQ(sansTable.GetMateriau(0)->tableElements, nullptr);

    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    ASSERT_TRUE(l.Ajouter(m));
    EXPECT_TRUE(l.GetMateriau(0)->grandeursCalculees);
    EXPECT_EQ(l.GetMateriau(0)->GetNombreElements(), 1);
}

TEST(ListeMateriaux, NumbersStayUniqueAndNewOnesAreAboveTheLargest) {
    CListeMateriaux l;
    // An empty list answers -1, which makes the first new number 0.
    EXPECT_EQ(l.GetNumeroMax(), -1);
    EXPECT_EQ(l.NouveauNumero(), 0);
    l.Ajouter(Numerote(Eau(), 0));
    l.Ajouter(Numerote(Aluminium(), 5));
    l.Ajouter(Numerote(Silice(), 2));
    EXPECT_EQ(l.GetNumeroMax(), 5);
    EXPECT_EQ(l.NouveauNumero(), 6);
    // A number already held goes to the newcomer as one above the largest.
    ASSERT_TRUE(l.Ajouter(Numerote(Materiau("Lead", 11.35, {{82, 1.0}}), 5)));
    // Number 5 belongs to aluminium, so lead gets 5 + 1 = 6 and the addition still succeeds.
    EXPECT_EQ(l.materiaux[3].numero, 6);
    // The answer is a position, not a number: 5 is at position 1 and 6 at position 3.
    EXPECT_EQ(l.RechercherNumero(5), 1);
    EXPECT_EQ(l.RechercherNumero(6), 3);
    EXPECT_EQ(l.RechercherNumero(7), -1);
    // Removing a material leaves the others' numbers, and the next new number stays above them.
    ASSERT_TRUE(l.Supprimer(0));
    EXPECT_EQ(l.NouveauNumero(), 7);
    // Water was removed just above, so it is not a duplicate; its requested number 2 is held by
    // silica and becomes 7.
    ASSERT_TRUE(l.Ajouter(Numerote(Eau(), 2)));
    EXPECT_EQ(l.materiaux.back().numero, 7);
}

TEST(ListeMateriaux, RemovalKeepsOrderAndRecomputes) {
    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    l.Ajouter(Numerote(Eau(), 1));
    l.Ajouter(Numerote(Aluminium(), 2));
    l.Ajouter(Numerote(Silice(), 3));
    // Indexes are positions from 0, so 3 is already one past the end of three materials.
    EXPECT_FALSE(l.Supprimer(3));
    EXPECT_FALSE(l.Supprimer(-1));
    ASSERT_TRUE(l.Supprimer(1));
    ASSERT_EQ(l.GetTaille(), 2);
    EXPECT_EQ(l.GetMateriau(0)->nom, "Water");
    EXPECT_EQ(l.GetMateriau(1)->nom, "Silica");
    // Silica moved from position 2 to 1; a material that changes place has to be left computed
    // too.
    for (const CMateriau& m : l.materiaux) EXPECT_TRUE(m.grandeursCalculees) << m.nom;
}

TEST(ListeMateriaux, OutOfRangeIndexes) {
    CListeMateriaux l;
    // Even the fallback to the first material has nothing to return from an empty list, so callers
    // still have to test for null.
    EXPECT_EQ(l.GetMateriauOuPremier(0), nullptr);
    l.Ajouter(Numerote(Eau(), 1));
    l.Ajouter(Numerote(Aluminium(), 2));
    EXPECT_EQ(l.GetMateriau(-1), nullptr);
    EXPECT_EQ(l.GetMateriau(2), nullptr);
    // Out of range on either side gives the first material, where GetMateriau gives null. Both
    // point into the list's own storage, so a pointer must not be kept across an addition that
    // makes it grow.
    EXPECT_EQ(l.GetMateriauOuPremier(-1), &l.materiaux[0]);
    EXPECT_EQ(l.GetMateriauOuPremier(2), &l.materiaux[0]);
    EXPECT_EQ(l.GetMateriauOuPremier(1), &l.materiaux[1]);
}

// The storage's growth copies the materials already listed: they stay computed.
TEST(ListeMateriaux, MaterialsStayComputedWhenTheListGrows) {
    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    ASSERT_TRUE(l.Ajouter(Numerote(Aluminium(), 0)));
    const double atomesAluminium = l.materiaux[0].totalAtomesParVolume;
    // 2.7 g/cm3 is 2.7e6 g/m3; times Avogadro's number over 26.9815 g/mol this is about 6.03e28
    // atoms per m3.
    EXPECT_NEAR(atomesAluminium, 2.7e6 * 6.02214076e23 / 26.9815, 1e-3 * atomesAluminium);
    ASSERT_TRUE(l.Ajouter(Numerote(Materiau("Iron", 7.874, {{26, 1.0}}), 1)));
    ASSERT_TRUE(l.Ajouter(Numerote(Materiau("Lead", 11.35, {{82, 1.0}}), 2)));
    ASSERT_TRUE(l.Ajouter(Numerote(Silice(), 3)));
    ASSERT_TRUE(l.Ajouter(Numerote(Eau(), 4)));
    for (const CMateriau& m : l.materiaux) {
        SCOPED_TRACE(m.nom);
        EXPECT_TRUE(m.grandeursCalculees);
        EXPECT_GT(m.totalAtomesParVolume, 0);
        EXPECT_GT(m.longueurRadiation, 0);
        EXPECT_GT(m.parametresIonisation.energieExcitationMoyenne, 0);
    }
    EXPECT_DOUBLE_EQ(l.materiaux[0].totalAtomesParVolume, atomesAluminium);
}

TEST(ListeMateriaux, CopyHoldsComputedMaterialsWithTheirNumbers) {
    CListeMateriaux l;
    l.tableElements = &TableRemplie();
    l.Ajouter(Numerote(Eau(), 3));
    l.Ajouter(Numerote(Aluminium(), 8));
    const CListeMateriaux copie(l);
    CListeMateriaux affectee;
    // Assignment is checked beside copy construction because the two are separate operations, and
    // both have to leave computed materials.
    affectee = l;
    EXPECT_EQ(copie.tableElements, l.tableElements);
    ASSERT_EQ(copie.GetTaille(), 2);
    ASSERT_EQ(affectee.GetTaille(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(copie.materiaux[i].grandeursCalculees);
        EXPECT_TRUE(affectee.materiaux[i].grandeursCalculees);
        EXPECT_DOUBLE_EQ(copie.materiaux[i].electronsParVolume, l.materiaux[i].electronsParVolume);
        EXPECT_EQ(copie.materiaux[i].numero, l.materiaux[i].numero);
        EXPECT_EQ(copie.materiaux[i].listeZ, l.materiaux[i].listeZ);
        EXPECT_EQ(copie.materiaux[i].fractionsMassiques, l.materiaux[i].fractionsMassiques);
    }
    // Without an element table nothing can be computed: the copy stays as it was given.
    CListeMateriaux sansTable;
    sansTable.Ajouter(Numerote(Eau(), 1));
    const CListeMateriaux copieSansTable(sansTable);
    EXPECT_FALSE(copieSansTable.materiaux[0].grandeursCalculees);
    l.Vider();
    EXPECT_EQ(l.GetTaille(), 0);
    // Emptying also forgets the table, so it has to be set again before new materials can be
    // computed on adding.
    EXPECT_EQ(l.tableElements, nullptr);
}

TEST(ContexteMateriaux, PrepareComputesMaterialsAndListsEachElementOnce) {
    CTableParticules particules;
    particules.Remplir();
    CTableIons ions;
    CListeMateriaux l;
    l.Ajouter(Numerote(Silice(), 1));  // no table: stored uncomputed
    l.Ajouter(Numerote(Eau(), 2));
    CContexteMateriaux c(&particules, &TableRemplie(), &ions);
    c.listeMateriaux = &l;
    // Supplies the context's element table to the list, which has none, and computes the materials
    // in place.
    ASSERT_TRUE(c.Preparer());
    for (const CMateriau& m : l.materiaux) EXPECT_TRUE(m.grandeursCalculees) << m.nom;
    ASSERT_TRUE(c.listeElements);
    std::vector<int> z;
    for (const CElement* e : c.listeElements->elements) {
        z.push_back(static_cast<int>(e->numeroAtomique));
        EXPECT_TRUE(e->grandeursCalculees);
        // The element list points to the table's own records, so the table has to outlive it.
        EXPECT_EQ(e, TableRemplie().GetElement(z.back()));
    }
    // Oxygen is in both materials but listed once, and the order is by Z although silica was added
    // first.
    EXPECT_EQ(z, (std::vector<int>{1, 8, 14}));
    EXPECT_EQ(c.GetNombreMateriaux(), 2);
    EXPECT_EQ(c.GetMateriau(1), &l.materiaux[1]);

    // A thread's copy shares the tables and the materials, and copies the element list.
    CParticule ion;
    c.ion = &ion;
    CContexteMateriaux copie;
    ASSERT_TRUE(copie.Copier(c));
    // A context that is already filled refuses a second copy.
    EXPECT_FALSE(copie.Copier(c));
    EXPECT_EQ(copie.listeMateriaux, &l);
    EXPECT_EQ(copie.tableElements, c.tableElements);
    EXPECT_NE(copie.listeElements.get(), c.listeElements.get());
    // Two separate lists holding the same element pointers, so freeing one leaves the other
    // usable.
    EXPECT_EQ(copie.listeElements->elements, c.listeElements->elements);
    // The ion is not passed on, although c has one: each copy has to be given its own.
    EXPECT_EQ(copie.GetIon(), nullptr);
    c.LibererElements();
    EXPECT_FALSE(c.listeElements);
}

TEST(ContexteMateriaux, WithoutTablesOrListNothingIsPrepared) {
    CContexteMateriaux vide;
    EXPECT_FALSE(vide.Preparer());
    EXPECT_EQ(vide.GetMateriau(0), nullptr);
    EXPECT_EQ(vide.GetNombreMateriaux(), 0);
    EXPECT_EQ(vide.GetElectron(), nullptr);
    CListeMateriaux l;
    l.Ajouter(Numerote(Eau(), 1));
    CContexteMateriaux sansTable(nullptr, nullptr, nullptr);
    sansTable.listeMateriaux = &l;
    // A list alone is not enough: without tables the preparation fails and leaves the material
    // uncomputed.
    EXPECT_FALSE(sansTable.Preparer());
    EXPECT_FALSE(l.materiaux[0].grandeursCalculees);
}

TEST(ContexteMateriaux, ParticleRecordsByCode) {
    CTableParticules particules;
    particules.Remplir();
    CParticule ion;
    CContexteMateriaux c(&particules, &TableRemplie(), nullptr);
    c.ion = &ion;
    EXPECT_EQ(c.GetParticule(2112), &particules.neutron);
    EXPECT_EQ(c.GetParticule(22), &particules.photon);
    EXPECT_EQ(c.GetParticule(2212), &particules.proton);
    // The codes are those of the Particle Data Group. This one, the base of its nuclear codes,
    // gives the ion attached by the caller, which is held by pointer and has to outlive the
    // context.
    EXPECT_EQ(c.GetParticule(1000000000), &ion);
    EXPECT_EQ(c.GetParticule(11), &particules.electron);
    // The positron shares the electron's record, so the sign of the charge has to come from the
    // code and not from the record.
    EXPECT_EQ(c.GetParticule(-11), &particules.electron);
}
