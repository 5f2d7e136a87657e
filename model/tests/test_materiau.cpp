/*
 * Exercises CMateriau from its reset state through CalculerGrandeurs, which derives atom and
 * electron densities, the radiation length and the physical state from density and composition.
 * Materials come from a helper that returns them ready to compute, and the tests then spoil one
 * input at a time. The rest covers what copies keep, when two materials are equal, how a name is
 * split, and how indexes and memory size behave.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/CMateriau.h"
#include "model/tests/OutilsMateriaux.h"

TEST(Materiau, EmptyMaterialHoldsTheResetValues) {
    const CMateriau m;
    EXPECT_EQ(m.numero, -1);
    EXPECT_EQ(m.etat, 100);
    EXPECT_DOUBLE_EQ(m.temperature, 298.0);
    EXPECT_DOUBLE_EQ(m.pression, 101325.0);
    EXPECT_DOUBLE_EQ(m.longueurRadiation, -1.0);
    EXPECT_FALSE(m.grandeursCalculees);
    EXPECT_TRUE(m.tablesTransport);
    // With no element at all the clamping of the index has nothing to fall back on, so the answer
    // is null.
    EXPECT_EQ(m.GetElement(0), nullptr);
}

TEST(Materiau, AluminiumAtomAndElectronDensities) {
    CMateriau al = Materiau("Aluminium", 2.7, {{13, 1.0}});
    al.CalculerGrandeurs();
    ASSERT_TRUE(al.grandeursCalculees);
    // 2.7 g/cm3 over 26.98 g/mol times Avogadro's number gives 6.026e22 atoms per cm3, or 6.026e28
    // per m3; thirteen electrons per atom make 7.83e29.
    EXPECT_NEAR(al.totalAtomesParVolume / 6.026e28, 1.0, 1e-3);
    EXPECT_NEAR(al.electronsParVolume / 7.83e29, 1.0, 2e-3);
    EXPECT_DOUBLE_EQ(al.electronsParVolume, 13 * al.totalAtomesParVolume);
    EXPECT_DOUBLE_EQ(al.densiteElectronique, al.electronsParVolume);
    ASSERT_EQ(al.atomesParVolume.size(), 1u);
    EXPECT_EQ(al.etat, 101);
}

// Radiation lengths of the Particle Data Group tables (X0 in g/cm2 over the density).
TEST(Materiau, RadiationLengthsMatchThePublishedValues) {
    // The expected lengths are in millimetres: aluminium's 24.01 g/cm2 over 2.699 g/cm3 is about
    // 8.90 cm. The comparison is relative, within 1 percent.
    struct Cas {
        const char* nom;
        double densite;
        std::vector<std::pair<int, double>> composition;
        double x0mm;
    };
    const Cas cas[] = {
        {"Aluminium", 2.699, {{13, 1.0}}, 88.97},
        {"Lead", 11.35, {{82, 1.0}}, 5.612},
        {"Water", 1.0, {{1, 0.111894}, {8, 0.888106}}, 360.8},
        {"Silicon", 2.329, {{14, 1.0}}, 93.70},
        {"Copper", 8.96, {{29, 1.0}}, 14.36},
        {"Tungsten", 19.3, {{74, 1.0}}, 3.504},
    };
    for (const auto& c : cas) {
        CMateriau m = Materiau(c.nom, c.densite, c.composition);
        m.CalculerGrandeurs();
        EXPECT_NEAR(m.longueurRadiation / c.x0mm, 1.0, 0.01) << c.nom;
    }
}

TEST(Materiau, UndeterminedStateFollowsTheGasDensityThreshold) {
    // The threshold itself still counts as gas: 0.01 gives 103 and 0.0100001 already gives 101.
    const std::pair<double, int> cas[] = {{0.01, 103}, {0.0100001, 101}, {0.001, 103}};
    for (const auto& [densite, etat] : cas) {
        CMateriau m = Materiau("Air", densite, {{7, 0.76}, {8, 0.24}});
        m.CalculerGrandeurs();
        EXPECT_EQ(m.etat, etat) << densite;
    }
    // A state given beforehand is kept, whatever the density.
    CMateriau liquide = Materiau("Water", 1.0, {{1, 0.111894}, {8, 0.888106}}, 102);
    liquide.CalculerGrandeurs();
    EXPECT_EQ(liquide.etat, 102);
}

TEST(Materiau, MaterialWithoutDensityOrLinksStaysUncomputed) {
    // Three separate obstacles: no density, elements not linked, and one number absent from the
    // table. Even when half of the composition is known, the results stay at -1 instead of being
    // partly filled.
    CMateriau vide = Materiau("Void", 0.0, {{13, 1.0}});
    CMateriau nonLie = Materiau("Aluminium", 2.7, {{13, 1.0}});
    nonLie.elements.clear();
    CMateriau inconnu = Materiau("Unknown", 2.0, {{13, 0.5}, {200, 0.5}});  // no element 200
    for (CMateriau* m : {&vide, &nonLie, &inconnu}) {
        m->CalculerGrandeurs();
        EXPECT_FALSE(m->grandeursCalculees) << m->nom;
        EXPECT_DOUBLE_EQ(m->totalAtomesParVolume, -1.0);
        EXPECT_DOUBLE_EQ(m->longueurRadiation, -1.0);
    }
}

TEST(Materiau, CopiesAreNeverComputed) {
    CMateriau al = Materiau("Aluminium", 2.7, {{13, 1.0}});
    al.numero = 4;
    al.commentaire = "Al";
    al.CalculerGrandeurs();
    al.tablesTransport = false;
    // The copy constructor puts the transport flag back to true, whereas the assignment further
    // down carries false over. Both drop the computed values but keep composition and links, so
    // the copy can be computed again.
    const CMateriau copie(al);
    EXPECT_FALSE(copie.grandeursCalculees);
    EXPECT_TRUE(copie.tablesTransport);
    EXPECT_EQ(copie.numero, 4);
    EXPECT_EQ(copie.commentaire, "Al");
    EXPECT_EQ(copie.listeZ, al.listeZ);
    EXPECT_EQ(copie.elements, al.elements);
    EXPECT_DOUBLE_EQ(copie.longueurRadiation, -1.0);
    EXPECT_EQ(copie.parametresIonisation.nbElements, 0);
    CMateriau affecte;
    affecte = al;
    EXPECT_FALSE(affecte.grandeursCalculees);
    EXPECT_FALSE(affecte.tablesTransport);
    affecte.CalculerGrandeurs();
    EXPECT_DOUBLE_EQ(affecte.longueurRadiation, al.longueurRadiation);
}

TEST(Materiau, EqualityIgnoresCaseNumberAndCommentButNotComposition) {
    const CMateriau a = Materiau("water", 1.0, {{1, 0.111894}, {8, 0.888106}});
    // A density difference of 5e-7 is ignored but 2e-6 is not, and a mass fraction that is off by
    // 1e-6 already makes the materials differ.
    CMateriau b = Materiau("WATER", 1.0000005, {{1, 0.111894}, {8, 0.888106}});
    b.numero = 9;
    b.commentaire = "H2O";
    EXPECT_TRUE(a.EstEgal(&b));
    CMateriau c = b;
    c.fractionsMassiques[1] = 0.888107;
    EXPECT_FALSE(a.EstEgal(&c));
    CMateriau d = b;
    d.densite = 1.000002;
    EXPECT_FALSE(a.EstEgal(&d));
    CMateriau e = b;
    e.listeZ[0] = 2;
    EXPECT_FALSE(a.EstEgal(&e));
    CMateriau sansNom = a;
    sansNom.nom.clear();
    // An unnamed material is not equal even to itself.
    EXPECT_FALSE(sansNom.EstEgal(&sansNom));
    EXPECT_FALSE(a.EstEgal(nullptr));
}

TEST(Materiau, NameSplitsIntoNameAndComment) {
    struct Cas {
        const char* texte;
        const char* nom;
        const char* commentaire;
    };
    // The last word is split off when it is bracketed or reads as a formula, so H2O and Ca(OH)2
    // move while steel stays. Nothing moves when no name would remain, as with [PE] alone, or when
    // text follows the closing bracket.
    const Cas cas[] = {
        {"Polyethylene [PE]", "Polyethylene", "PE"},
        {"  Water H2O ", "Water", "H2O"},
        {"Stainless steel", "Stainless steel", ""},
        {"[PE]", "[PE]", ""},
        {"Polyimide [film grade]", "Polyimide [film grade]", ""},
        {"Lime Ca(OH)2", "Lime", "Ca(OH)2"},
        {"Steel [a]b", "Steel [a]b", ""},
    };
    for (const auto& c : cas) {
        CMateriau m;
        // Attached before the split, since without a table no symbol of a formula is known.
        m.tableElements = &TableRemplie();
        m.nom = c.texte;
        m.SeparerNomEtCommentaire();
        EXPECT_EQ(m.nom, c.nom) << c.texte;
        EXPECT_EQ(m.commentaire, c.commentaire) << c.texte;
    }
}

TEST(Materiau, GetElementClampsTheIndex) {
    const CMateriau m = Materiau("Mix", 1.0, {{1, 0.2}, {6, 0.3}, {8, 0.5}});
    ASSERT_EQ(m.GetNombreElements(), 3);
    // Indexes below 0 give the first element and those past the end give the last.
    EXPECT_EQ(m.GetElement(-5)->numeroAtomique, 1);
    EXPECT_EQ(m.GetElement(1)->numeroAtomique, 6);
    EXPECT_EQ(m.GetElement(99)->numeroAtomique, 8);
}

TEST(Materiau, MemorySizeGrowsWithTheComposition) {
    CMateriau m = Materiau("Mix", 1.0, {{1, 0.5}, {8, 0.5}});
    const int avant = m.GetTailleMemoire();
    m.CalculerGrandeurs();
    // Each entry is a double of 8 bytes; the computed scalars add nothing.
    EXPECT_EQ(m.GetTailleMemoire(), avant + 16);  // two atoms-per-volume entries
    m.nom += "ab";
    // Two more characters add 4 bytes, so the name is counted at 2 bytes per character.
    EXPECT_EQ(m.GetTailleMemoire(), avant + 20);
}
