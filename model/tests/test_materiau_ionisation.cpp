#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/Unites.h"
#include "model/CDonneesEffetDensite.h"
#include "model/CMateriau.h"
#include "model/tests/OutilsMateriaux.h"

namespace {

// Turns a base-10 X into the natural logarithm the correction is written in: above X1, delta = 2
// ln(10) X - C.
const double deuxLn10 = 2.0 * std::log(10.0);

// Plasma energy in eV of a material, from its electron density: 28.816 sqrt(rho <Z/A>) eV.
double EnergiePlasmaEv(const CMateriau& m) {
    // Sum of w Z / A, which needs listeZ, fractionsMassiques and elements to run in parallel.
    // Water gives 0.111894 / 1.008 + 0.888106 * 8 / 15.999 = 0.555, hence 28.816 * sqrt(0.555) =
    // 21.47 eV at density 1.
    double zSurA = 0;
    for (size_t i = 0; i < m.listeZ.size(); ++i)
        zSurA += m.fractionsMassiques[i] * m.listeZ[i] / m.elements[i]->masseMolaire;
    return 28.816 * std::sqrt(m.densite * zSurA);
}

double IEv(const CParametresIonisationMateriau& p) {
    return p.energieExcitationMoyenne * megaElectronVolt / electronVolt;
}

}  // namespace

TEST(EffetDensite, TableHoldsThePublishedRowsAndElementIndex) {
    const CDonneesEffetDensite& t = donneesEffetDensite;
    EXPECT_EQ(t.nombreMateriaux, 278);
    ASSERT_EQ(t.nomsMateriaux.size(), 278u);
    EXPECT_EQ(t.nomsMateriaux[0], "MAT_lH2");
    EXPECT_EQ(t.nomsMateriaux[13], "MAT_Al");
    EXPECT_EQ(t.nomsMateriaux[273], "MAT_WATER");
    EXPECT_DOUBLE_EQ(t.valeurs[13][0], 32.86 * electronVolt);
    const double fer[9] = {
        55.172 * electronVolt, 2.504, 4.2911, -0.0012, 3.1531, 0.1468, 2.9632, 0.12, 0.021};
    for (int j = 0; j < 9; ++j) EXPECT_DOUBLE_EQ(t.valeurs[26][j], fer[j]) << j;
    EXPECT_DOUBLE_EQ(t.valeurs[101][2], 10.5961);  // air
    // Row 0 is liquid hydrogen and Z = 0 is no element, so -1 marks "no row". Up to Z = 84 the row
    // equals Z; the gaps at 85 and 87 then move it back by one each, which is why radon is at 85
    // and Z = 97 at 95.
    EXPECT_EQ(t.indexZ[0], -1);
    EXPECT_EQ(t.indexZ[84], 84);
    EXPECT_EQ(t.indexZ[85], -1);  // astatine
    EXPECT_EQ(t.indexZ[86], 85);  // radon
    EXPECT_EQ(t.indexZ[87], -1);  // francium
    EXPECT_EQ(t.indexZ[97], 95);
    int gaz = 0;
    // Adds 1 for each Z whose tabulated state is 103, the gas state.
    for (int z = 0; z < CDonneesEffetDensite::NB_Z; ++z) gaz += t.etatZ[z] == 103;
    EXPECT_EQ(gaz, 12);
    // The lookup depends on the state as well as on Z: nitrogen has a row as a gas (103) but none
    // as 101. A Z outside the table gives -1 instead of a read past its end.
    EXPECT_EQ(t.GetIndexElement(7, 103), 7);
    EXPECT_EQ(t.GetIndexElement(7, 101), -1);
    EXPECT_EQ(t.GetIndexElement(13, 100), 13);
    EXPECT_EQ(t.GetIndexElement(98, 101), -1);
    EXPECT_EQ(t.GetIndexElement(0, 101), -1);
}

// Every element of the table, alone in its tabulated state at 273.15 K and 101325 Pa, takes its
// row; the a of insulators and gases is recomputed and stays close to the published fit.
TEST(EffetDensite, OneElementMaterialsReproduceTheirTableRow) {
    const CDonneesEffetDensite& t = donneesEffetDensite;
    int lignes = 0;
    for (int z = 1; z < CDonneesEffetDensite::NB_Z; ++z) {
        const int idx = t.indexZ[z];
        if (idx < 0) continue;
        ++lignes;
        // The state is passed explicitly, because a row is taken only by a material in the state
        // it was tabulated for.
        CMateriau m = Materiau("E", t.etatZ[z] == 103 ? 0.001 : 5.0, {{z, 1.0}}, t.etatZ[z]);
        // Has to come before CalculerGrandeurs: the gas shift is ln(273.15 / T), so this
        // temperature makes it zero and gases can be compared with the unshifted row.
        m.temperature = 273.15;
        m.CalculerGrandeurs();
        ASSERT_TRUE(m.grandeursCalculees) << z;
        const CParametresIonisationMateriau& p = m.parametresIonisation;
        // Columns used here: 2 is C, 3 is X0, 4 is X1, 5 is a, 6 is m and 7 is delta0.
        const double* r = t.valeurs[idx];
        EXPECT_DOUBLE_EQ(p.cDensite, r[2]) << z;
        EXPECT_DOUBLE_EQ(p.x0Densite, r[3]) << z;
        EXPECT_DOUBLE_EQ(p.x1Densite, r[4]) << z;
        EXPECT_DOUBLE_EQ(p.mDensite, r[6]) << z;
        EXPECT_DOUBLE_EQ(p.delta0Densite, r[7]) << z;
        // A nonzero delta0 marks a conductor, whose a is kept as published. With delta0 = 0, a is
        // solved again so that the correction starts from zero at X0, hence the 5 % margin.
        if (r[7] != 0.0) {
            EXPECT_DOUBLE_EQ(p.aDensite, r[5]) << z;
        } else {
            EXPECT_NEAR(p.aDensite / r[5], 1.0, 0.05) << z;
            // Continuity at X0 of insulators: delta(X0) = 0.
            EXPECT_NEAR(p.CorrectionDensite(p.x0Densite), 0.0, 1e-9) << z;
        }
    }
    EXPECT_EQ(lignes, 95);
}

TEST(EffetDensite, AluminiumTakesRow13) {
    CMateriau al = Materiau("Aluminium", 2.7, {{13, 1.0}});
    al.CalculerGrandeurs();
    const CParametresIonisationMateriau& p = al.parametresIonisation;
    EXPECT_DOUBLE_EQ(p.cDensite, 4.2395);
    EXPECT_DOUBLE_EQ(p.x0Densite, 0.1708);
    EXPECT_DOUBLE_EQ(p.x1Densite, 3.0127);
    EXPECT_DOUBLE_EQ(p.aDensite, 0.08024);
    EXPECT_DOUBLE_EQ(p.mDensite, 3.6345);
    EXPECT_DOUBLE_EQ(p.delta0Densite, 0.12);
    EXPECT_NEAR(IEv(p), 166.0, 1.0);
}

// A density of 0.005 makes the material a gas, while row 13 describes condensed aluminium, so the
// row is passed over and the general formulas apply.
TEST(EffetDensite, ThinAluminiumIsAGasComputedAndShifted) {
    CMateriau al = Materiau("Aluminium", 0.005, {{13, 1.0}});
    al.CalculerGrandeurs();
    ASSERT_EQ(al.etat, 103);
    const CParametresIonisationMateriau& p = al.parametresIonisation;
    const double c = 1.0 + 2.0 * std::log(IEv(p) / EnergiePlasmaEv(al));
    // Negative, about -0.0871, so subtracting it raises C to about 10.62 and moves X0 and X1 up by
    // 0.0871 / 4.605 = 0.0189.
    const double corr = std::log(273.15 / 298.0);
    EXPECT_NEAR(p.cDensite, c - corr, 2e-3);
    EXPECT_DOUBLE_EQ(p.mDensite, 3.0);
    EXPECT_DOUBLE_EQ(p.delta0Densite, 0.0);
    // 10 <= C < 11.5: X0 = 1.6 + 0.2 (C - 10), X1 = 4, both shifted by the gas correction.
    ASSERT_GE(c, 10.0);
    // Stops the test if C leaves the interval, since the X0 and X1 expected below belong to this
    // case alone. C = 10.53 gives X0 = 1.706 before the shift.
    ASSERT_LT(c, 11.5);
    EXPECT_NEAR(p.x0Densite, 1.6 + 0.2 * (c - 10.0) - corr / deuxLn10, 1e-3);
    EXPECT_NEAR(p.x1Densite, 4.0 - corr / deuxLn10, 1e-12);
    // Solves 2 ln(10) X0 - C + a (X1 - X0)^3 = 0 for a, with the shifted values; here a is about
    // 0.22.
    EXPECT_NEAR(
        p.aDensite,
        deuxLn10 * (p.cDensite / deuxLn10 - p.x0Densite) / std::pow(p.x1Densite - p.x0Densite, 3.0),
        1e-12);
}

TEST(EffetDensite, WaterIsComputedWithThePlasmaEnergyOfTheTable) {
    CMateriau eau = Materiau("Water", 1.0, {{1, 0.111894}, {8, 0.888106}});
    eau.CalculerGrandeurs();
    const CParametresIonisationMateriau& p = eau.parametresIonisation;
    // Ep = I exp((1 - C) / 2); the published plasma energy of water is 21.469 eV.
    const double ep = IEv(p) * std::exp((1.0 - p.cDensite) / 2.0);
    EXPECT_NEAR(ep, 21.469, 0.05);
    EXPECT_DOUBLE_EQ(p.mDensite, 3.0);
    // I below 100 eV: the first case of the condensed rules.
    EXPECT_DOUBLE_EQ(p.x1Densite, 2.0);
    // The two branches meet at C = 3.681, where 0.326 C - 1 = 0.2. With I = 75 eV and Ep = 21.47
    // eV, C is about 3.50 and X0 is 0.2.
    EXPECT_DOUBLE_EQ(p.x0Densite, p.cDensite < 3.681 ? 0.2 : 0.326 * p.cDensite - 1.0);
    EXPECT_GT(IEv(p), 60.0);
    EXPECT_LT(IEv(p), 80.0);
}

// Compounds of the density-effect table take the mean excitation energy of their fit; the
// others keep additivity over their elements.
TEST(EffetDensite, CompoundsOfTheTableTakeItsMeanExcitationEnergy) {
    struct Cas {
        const char* nom;
        double densite;
        std::vector<std::pair<int, double>> composition;
        double iEv;
    };
    const Cas cas[] = {
        {"Water", 1.0, {{1, 0.111898344}, {8, 0.888101656}}, 75.0},
        {"Polyethylene", 0.94, {{6, 0.856281431}, {1, 0.143718569}}, 57.4},
        {"Air", 0.00120479, {{6, 0.000124}, {7, 0.755268}, {8, 0.231781}, {18, 0.012827}}, 85.7},
        {"Plexiglass", 1.19, {{6, 0.599840265}, {1, 0.0805419164}, {8, 0.319617819}}, 74.0},
        {"Kapton",
         1.42,
         {{6, 0.691127344}, {1, 0.0263634205}, {7, 0.0732711315}, {8, 0.209238104}},
         79.6},
        {"Silicon dioxide", 2.32, {{14, 0.467434921}, {8, 0.532565079}}, 139.2},
        // Recognised by composition and kind, not by name: the vapour is another row.
        {"H2O", 0.000756182, {{1, 0.111898344}, {8, 0.888101656}}, 71.6},
        {"Water (rounded)", 1.0, {{8, 0.8881}, {1, 0.1119}}, 75.0},
        // Polyethylene, polypropylene and cyclohexane are all CH2: the name, else the nearest
        // density.
        {"Polypropylene", 0.94, {{6, 0.856281431}, {1, 0.143718569}}, 59.2},
        {"CH2 liquid", 0.78, {{6, 0.856281431}, {1, 0.143718569}}, 56.4},
        {"CH2 sheet", 0.95, {{6, 0.856281431}, {1, 0.143718569}}, 57.4},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        CMateriau m = Materiau(c.nom, c.densite, c.composition);
        m.CalculerGrandeurs();
        ASSERT_TRUE(m.grandeursCalculees);
        const CParametresIonisationMateriau& p = m.parametresIonisation;
        EXPECT_NEAR(IEv(p), c.iEv, 1e-9);
        EXPECT_NEAR(p.logEnergieExcitationMoyenne, std::log(p.energieExcitationMoyenne), 1e-12);
    }
    // Not in the table: additivity of ln I weighted by electrons.
    const std::vector<std::pair<int, double>> autres[] = {
        {{1, 0.5}, {8, 0.5}},
        {{1, 0.111898344}, {8, 0.878101656}, {26, 0.01}},
    };
    for (const auto& composition : autres) {
        // Both mixtures keep the name and density of water, so a match on those alone would
        // wrongly give 75 eV.
        CMateriau m = Materiau("Water", 1.0, composition);
        m.CalculerGrandeurs();
        double somme = 0, electrons = 0;
        for (size_t i = 0; i < m.listeZ.size(); ++i) {
            // Electrons per volume brought by element i, its weight in the mean of ln I. At equal
            // masses hydrogen counts for about two thirds: 0.5 / 1.008 = 0.496 against 0.5 * 8 /
            // 15.999 = 0.250 for oxygen.
            const double n = m.atomesParVolume[i] * m.listeZ[i];
            somme += n * std::log(m.elements[i]->parametresIonisation.energieExcitationMoyenne);
            electrons += n;
        }
        EXPECT_NEAR(m.parametresIonisation.logEnergieExcitationMoyenne, somme / electrons, 1e-12);
    }
}

// Same shift as above, applied to a table row: C goes from 10.54 to about 10.627. C / (2 ln 10),
// X0 and X1 all move by the same 0.0189, so the recomputed a does not depend on the temperature.
TEST(EffetDensite, NitrogenGasTakesRow7AndRecomputesA) {
    CMateriau n2 = Materiau("Nitrogen", 0.00125, {{7, 1.0}});
    n2.CalculerGrandeurs();
    ASSERT_EQ(n2.etat, 103);
    const CParametresIonisationMateriau& p = n2.parametresIonisation;
    const double corr = std::log(273.15 / 298.0);
    EXPECT_NEAR(p.cDensite, 10.54 - corr, 1e-12);
    EXPECT_NEAR(p.x0Densite, 1.7378 - corr / deuxLn10, 1e-12);
    EXPECT_NEAR(p.x1Densite, 4.1323 - corr / deuxLn10, 1e-12);
    EXPECT_NEAR(p.aDensite,
                deuxLn10 * (p.cDensite / deuxLn10 - p.x0Densite) /
                    std::pow(p.x1Densite - p.x0Densite, p.mDensite),
                1e-12);
}

// Astatine and francium are gaps inside the table and Z = 100 lies beyond its last row. At density
// 5 they are condensed, so C is compared without a gas shift.
TEST(EffetDensite, ElementsWithoutRowAreComputed) {
    for (int z : {85, 87, 100}) {
        CMateriau m = Materiau("E", 5.0, {{z, 1.0}});
        m.CalculerGrandeurs();
        const CParametresIonisationMateriau& p = m.parametresIonisation;
        EXPECT_DOUBLE_EQ(p.delta0Densite, 0.0) << z;
        EXPECT_DOUBLE_EQ(p.mDensite, 3.0) << z;
        EXPECT_NEAR(p.cDensite, 1.0 + 2.0 * std::log(IEv(p) / EnergiePlasmaEv(m)), 2e-3) << z;
    }
}

TEST(EffetDensite, CorrectionIsContinuousAndLinearAboveX1) {
    for (const auto& [z, densite] : {std::pair<int, double>{13, 2.7}, {7, 0.00125}, {82, 11.35}}) {
        CMateriau m = Materiau("E", densite, {{z, 1.0}});
        m.CalculerGrandeurs();
        const CParametresIonisationMateriau& p = m.parametresIonisation;
        const double x1 = p.x1Densite, x0 = p.x0Densite;
        // Just below X1 the term a (X1 - X)^m tends to zero, so the middle formula joins the
        // straight line.
        EXPECT_NEAR(p.CorrectionDensite(x1 - 1e-9), p.CorrectionDensite(x1), 1e-6) << z;
        EXPECT_DOUBLE_EQ(p.CorrectionDensite(x1 + 1.0), deuxLn10 * (x1 + 1.0) - p.cDensite);
        if (p.delta0Densite > 0) {
            // Below X0 a conductor keeps delta0 * 10^(2 (X - X0)); one unit below, aluminium's
            // 0.12 becomes 0.0012. Other materials have no correction there.
            EXPECT_DOUBLE_EQ(p.CorrectionDensite(x0 - 1.0), p.delta0Densite * std::pow(10.0, -2.0));
        } else {
            EXPECT_DOUBLE_EQ(p.CorrectionDensite(x0 - 1.0), 0.0);
        }
    }
}

TEST(Fluctuations, TwoLevelModelOfHeliumAndWater) {
    CMateriau he = Materiau("Helium", 0.000166, {{2, 1.0}});
    he.CalculerGrandeurs();
    const CParametresIonisationMateriau& p = he.parametresIonisation;
    // Helium has no electrons beyond its first two, so the second level is empty and the first
    // carries the whole of I.
    EXPECT_DOUBLE_EQ(p.f2Fluct, 0.0);
    EXPECT_DOUBLE_EQ(p.f1Fluct, 1.0);
    EXPECT_NEAR(p.energie1Fluct, p.energieExcitationMoyenne, 1e-18);
    EXPECT_DOUBLE_EQ(p.tauxIonisationExcitation, 0.4);
    // 1e-5 MeV, that is 10 eV.
    EXPECT_NEAR(p.energie0Fluct, 1e-5, 1e-15);

    CMateriau eau = Materiau("Water", 1.0, {{1, 0.111894}, {8, 0.888106}});
    eau.CalculerGrandeurs();
    const CParametresIonisationMateriau& q = eau.parametresIonisation;
    // Z weighted by mass fractions, not by numbers of atoms: 7.217 for water. It gives f2 = 2 /
    // 7.217 = 0.277 and E2 = 10 eV * 7.217^2, about 521 eV or 5.21e-4 MeV.
    const double zeff = 0.111894 + 8 * 0.888106;
    EXPECT_DOUBLE_EQ(q.f2Fluct, 2.0 / zeff);
    EXPECT_NEAR(q.energie2Fluct, 10.0 * zeff * zeff * 1e-6, 1e-15);
    // The two levels have to reproduce ln I, which ties E1 to the other values: changing f2 or E2
    // alone would break the mean loss.
    EXPECT_NEAR(q.f1Fluct * q.logEnergie1Fluct + q.f2Fluct * q.logEnergie2Fluct,
                q.logEnergieExcitationMoyenne, 1e-12);
}

TEST(ParametresIonisation, MeanValuesOfOneElementAreTheElements) {
    CMateriau cu = Materiau("Copper", 8.96, {{29, 1.0}});
    cu.CalculerGrandeurs();
    const CElement* e = TableRemplie().GetElement(29);
    const CParametresIonisationMateriau& p = cu.parametresIonisation;
    EXPECT_NEAR(p.energieExcitationMoyenne / e->parametresIonisation.energieExcitationMoyenne, 1.0,
                1e-12);
    EXPECT_DOUBLE_EQ(p.taul, e->parametresIonisation.taul);
    ASSERT_EQ(p.nbElements, 1);
    EXPECT_DOUBLE_EQ(p.densite, 8.96);
    // Shell corrections: 2 n / ne times the element's coefficients, that is 2 / Z of them.
    for (int j = 0; j < 3; ++j)
        EXPECT_NEAR(p.correctionsCouches[j],
                    2.0 / 29.0 * e->parametresIonisation.correctionCouches[j],
                    1e-12 * std::fabs(e->parametresIonisation.correctionCouches[j]) + 1e-300);
}

// Copy construction gives a blank record with no elements, C = 0 and state 100, so its values have
// to be computed again before they are read.
TEST(ParametresIonisation, CopiesStartReset) {
    CMateriau al = Materiau("Aluminium", 2.7, {{13, 1.0}});
    al.CalculerGrandeurs();
    const CParametresIonisationMateriau copie(al.parametresIonisation);
    EXPECT_EQ(copie.nbElements, 0);
    EXPECT_DOUBLE_EQ(copie.cDensite, 0.0);
    EXPECT_EQ(copie.etat, 100);
}

TEST(ParametresIonisation, ThreadsComputeTheirOwnCopiesAlike) {
    CMateriau modele = Materiau("Aluminium", 2.7, {{13, 1.0}});
    std::vector<CMateriau> copies(16, modele);
#pragma omp parallel for num_threads(4)
    // Each iteration writes only to its own copies[i], and the model was never computed, so every
    // result comes from the thread's own call. LierElements goes first because the calculation
    // reads the linked elements. The expectations wait until the loop has ended and all threads
    // have joined.
    for (int i = 0; i < 16; ++i) {
        copies[i].LierElements();
        copies[i].CalculerGrandeurs();
    }
    for (const CMateriau& m : copies) {
        EXPECT_DOUBLE_EQ(m.parametresIonisation.cDensite, 4.2395);
        EXPECT_DOUBLE_EQ(m.longueurRadiation, copies[0].longueurRadiation);
    }
}
