/*
 * Checks the element table, the element record, the ionisation parameters and the element list.
 * Tests on the fixture share one filled table and only read it; those that change records work on
 * copies or on objects of their own. The data are tested both against reference values and against
 * themselves, for instance isotopic masses against molar masses. Tests of derived quantities
 * recompute them from independent formulas or literals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "foundation/Unites.h"
#include "physics_data/CTableElements.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

// Builds the table once for the whole suite, as filling it for each test would repeat the same
// work; a test must therefore leave it unchanged.
class TableElements : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before Remplir, which fetches the element names from the language strings; a
        // later test expects "Iron".
        ChargerLangue((std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        table = new CTableElements;
        table->Remplir();
    }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    static CTableElements* table;
    // Null when the element has no such isotope. Callers dereference the result directly, so they
    // may ask only for mass numbers the table holds.
    const CIsotope* Isotope(int Z, int A) {
        for (const CIsotope& i : table->GetElement(Z)->isotopes)
            if (i.nombreMasse == A) return &i;
        return nullptr;
    }
};
CTableElements* TableElements::table = nullptr;

// Elements with no isotope found in nature.
const std::set<int> sansComposition = {43,  61,  84,  85,  86,  87,  88,  89,  91,  93,
                                       94,  95,  96,  97,  98,  99,  100, 101, 102, 103,
                                       104, 105, 106, 107, 108, 109, 110, 111};

TEST_F(TableElements, SlotsAnswerOnlyForFilledAtomicNumbers) {
    // Constructed but not filled: the slots exist, but the count is 0, so even Z = 1 gives null.
    CTableElements vide;
    EXPECT_EQ(vide.GetElement(1), nullptr);
    EXPECT_EQ(table->nombreElements, 111);
    EXPECT_EQ(table->GetElement(0), nullptr);
    EXPECT_EQ(table->GetElement(112), nullptr);
    EXPECT_EQ(table->GetElement(-3), nullptr);
    ASSERT_NE(table->GetElement(111), nullptr);
    EXPECT_EQ(table->GetElement(111)->symbole, "Rg");
    for (int Z = 1; Z <= 111; ++Z) EXPECT_EQ(table->GetElement(Z)->numeroAtomique, Z);
}

TEST_F(TableElements, SymbolLookupIsExactAndKnowsThuliumsOldSymbol) {
    EXPECT_EQ(table->GetElementParSymbole("Fe"), table->GetElement(26));
    EXPECT_EQ(table->GetElementParSymbole("fe"), nullptr);
    EXPECT_EQ(table->GetElementParSymbole(""), nullptr);
    EXPECT_EQ(table->GetElementParSymbole("Tm"), table->GetElement(69));
    EXPECT_EQ(table->GetElementParSymbole("Tu"), table->GetElement(69));
    std::set<std::string> symboles;
    for (int Z = 1; Z <= 111; ++Z) symboles.insert(table->GetElement(Z)->symbole);
    // 111 distinct symbols mean no duplicates, so the first match of the symbol lookup is the only
    // one.
    EXPECT_EQ(symboles.size(), 111u);
}

TEST_F(TableElements, NaturalAbundancesAddUpToOneHundredPercent) {
    for (int Z = 1; Z <= 111; ++Z) {
        double somme = 0;
        for (const CIsotope& i : table->GetElement(Z)->isotopes) somme += i.abondance;
        // An exact 0 is right here because only zeros are added; the other sums get 0.1 for the
        // rounding of tabulated abundances.
        if (sansComposition.count(Z)) EXPECT_EQ(somme, 0.0) << "Z " << Z;
        else EXPECT_NEAR(somme, 100.0, 0.1) << "Z " << Z;
    }
}

TEST_F(TableElements, IsotopesAscendOneMassNumberAtATimeWithIncreasingMasses) {
    for (int Z = 1; Z <= 111; ++Z) {
        const auto& iso = table->GetElement(Z)->isotopes;
        ASSERT_FALSE(iso.empty()) << "Z " << Z;
        for (size_t k = 0; k < iso.size(); ++k) {
            // Mass in u stays close to the mass number: uranium 238 has 238.0508, a difference of
            // 0.0508.
            EXPECT_NEAR(iso[k].masseIsotopique, iso[k].nombreMasse, 0.2)
                << "Z " << Z << " A " << iso[k].nombreMasse;
            if (k == 0) continue;
            // No mass number is skipped, so within one element an isotope's position is A minus
            // the first A.
            EXPECT_EQ(iso[k].nombreMasse, iso[k - 1].nombreMasse + 1) << "Z " << Z;
            EXPECT_GT(iso[k].masseIsotopique, iso[k - 1].masseIsotopique) << "Z " << Z;
        }
    }
}

TEST_F(TableElements, IsotopeRangesOfTheData) {
    struct Cas {
        int Z, premier, dernier;
    } cas[] = {{1, 1, 7},       {4, 5, 16},      {6, 8, 22},     {26, 45, 72},
               {36, 69, 100},   {51, 104, 139},  {86, 195, 228}, {92, 217, 242},
               {105, 255, 270}, {109, 265, 279}, {111, 272, 283}};
    for (const Cas& c : cas) {
        const auto& iso = table->GetElement(c.Z)->isotopes;
        EXPECT_EQ(iso.front().nombreMasse, c.premier) << "Z " << c.Z;
        EXPECT_EQ(iso.back().nombreMasse, c.dernier) << "Z " << c.Z;
        // Size and end points together exclude gaps: iron runs from 45 to 72, hence 28 entries.
        EXPECT_EQ(static_cast<int>(iso.size()), c.dernier - c.premier + 1) << "Z " << c.Z;
    }
}

TEST_F(TableElements, MolarMassesMatchStandardAtomicWeights) {
    // IUPAC standard atomic weights (conventional values)
    struct Cas {
        int Z;
        double poids;
    } cas[] = {{1, 1.008},   {2, 4.0026},  {6, 12.011},  {7, 14.007},  {8, 15.999},  {13, 26.982},
               {14, 28.085}, {26, 55.845}, {29, 63.546}, {47, 107.87}, {50, 118.71}, {74, 183.84},
               {79, 196.97}, {82, 207.2},  {90, 232.04}, {92, 238.03}};
    // The tolerance is relative, 0.2 %: about 0.002 for hydrogen and 0.48 for uranium.
    for (const Cas& c : cas)
        EXPECT_NEAR(table->GetElement(c.Z)->masseMolaire, c.poids, 0.002 * c.poids) << "Z " << c.Z;
}

TEST_F(TableElements, AbundanceWeightedIsotopicMassesGiveTheMolarMass) {
    for (int Z = 1; Z <= 111; ++Z) {
        // Without natural abundances the weighted sum would be 0 and could not match the molar
        // mass.
        if (sansComposition.count(Z)) continue;
        const CElement* e = table->GetElement(Z);
        double m = 0;
        // Abundances are in percent, hence the division by 100. For beryllium, with one isotope at
        // 100 %, the sum is simply that isotope's mass.
        for (const CIsotope& i : e->isotopes) m += i.abondance * i.masseIsotopique / 100.0;
        EXPECT_NEAR(m, e->masseMolaire, 0.002 * e->masseMolaire) << "Z " << Z;
    }
}

TEST_F(TableElements, HalfLivesKeepTheirConventions) {
    EXPECT_EQ(Isotope(1, 1)->demiVie, -1.0);
    // The year is written out in seconds, so 12.32 years come to about 3.89e8 s.
    EXPECT_DOUBLE_EQ(Isotope(1, 3)->demiVie, 12.32 * 31556925.2592);
    // 0 means that no half-life is known, which differs from the -1 of a stable isotope.
    for (int A = 4; A <= 7; ++A) EXPECT_EQ(Isotope(1, A)->demiVie, 0.0) << A;
    EXPECT_DOUBLE_EQ(Isotope(6, 14)->demiVie, 5700 * annee);
    EXPECT_DOUBLE_EQ(Isotope(6, 9)->demiVie, 126.5 * milliseconde);
    EXPECT_EQ(Isotope(6, 12)->abondance, 98.93);
    for (auto za : {std::pair{36, 80},
                    {36, 86},
                    {52, 124},
                    {54, 124},
                    {54, 126},
                    {42, 98},
                    {44, 98},
                    {69, 169}})
        EXPECT_EQ(Isotope(za.first, za.second)->demiVie, -1.0) << za.first << "-" << za.second;
    // natural and radioactive
    for (auto za : {std::pair{20, 48},
                    {48, 113},
                    {48, 116},
                    {92, 234},
                    {92, 235},
                    {92, 238},
                    {19, 40},
                    {37, 87}}) {
        // A natural isotope can be radioactive, so abundance must not be used to decide stability;
        // the sign of the half-life does that.
        EXPECT_GT(Isotope(za.first, za.second)->demiVie, 0.0) << za.first << "-" << za.second;
        EXPECT_GT(Isotope(za.first, za.second)->abondance, 0.0) << za.first << "-" << za.second;
    }
    EXPECT_DOUBLE_EQ(Isotope(92, 238)->demiVie, 4.468e9 * annee);
    EXPECT_EQ(Isotope(92, 238)->masseIsotopique, 238.050788247);
    // Radioactive isotopes with no natural share keep abundance 0 although their elements do have
    // a natural composition.
    EXPECT_EQ(Isotope(71, 177)->abondance, 0.0);
    EXPECT_EQ(Isotope(80, 197)->abondance, 0.0);
}

TEST_F(TableElements, OnlyThreeIsotopesCarryAPhotonLine) {
    int avecRaie = 0;
    for (int Z = 1; Z <= 111; ++Z)
        for (const CIsotope& i : table->GetElement(Z)->isotopes) {
            // Energies and intensities are parallel lists, read by the same index.
            EXPECT_EQ(i.energiesRaies.size(), i.intensitesRaies.size());
            avecRaie += !i.energiesRaies.empty();
        }
    // The three are nitrogen 13, boron 13 and iron 60, each looked at below.
    EXPECT_EQ(avecRaie, 3);
    // Stops the test before index 0 is read from a list that might be empty.
    ASSERT_EQ(Isotope(7, 13)->energiesRaies.size(), 1u);
    EXPECT_EQ(Isotope(7, 13)->energiesRaies[0], 0.2774);
    EXPECT_EQ(Isotope(5, 13)->intensitesRaies[0], 7.6);
    EXPECT_DOUBLE_EQ(Isotope(26, 60)->demiVie, 1500000 * annee);
    EXPECT_EQ(Isotope(26, 60)->energiesRaies[0], 58.60302);
}

TEST_F(TableElements, NaturalCompositionsOfSingleIsotopeElements) {
    EXPECT_EQ(Isotope(4, 9)->abondance, 100.0);
    EXPECT_EQ(Isotope(4, 9)->demiVie, -1.0);
    EXPECT_EQ(Isotope(83, 209)->abondance, 100.0);
    // 2e19 years are about 6.3e26 s, so the bound leaves a margin. Bismuth 209 is thus radioactive
    // in the table although it makes up the whole natural element.
    EXPECT_GT(Isotope(83, 209)->demiVie, 1e26);  // 2e19 years
    EXPECT_EQ(Isotope(66, 159)->abondance, 0.0);
    EXPECT_DOUBLE_EQ(Isotope(66, 159)->demiVie, 144.4 * jour);
    EXPECT_EQ(Isotope(90, 232)->abondance, 100.0);
}

TEST_F(TableElements, GroundStateConfigurations) {
    EXPECT_EQ(table->GetElement(26)->configuration, "[Ar] 3d6 4s2");
    // A single electron is written without a count: "4s" here, "4s2" for iron.
    EXPECT_EQ(table->GetElement(29)->configuration, "[Ar] 3d10 4s");
    EXPECT_EQ(table->GetElement(78)->configuration, "[Xe] 4f14 5d9 6s");
    EXPECT_EQ(table->GetElement(79)->configuration, "[Xe] 4f14 5d10 6s");
}

TEST_F(TableElements, NamesAndConstantsOfTheRecords) {
    const CElement* fe = table->GetElement(26);
    EXPECT_EQ(fe->nom, "Iron");
    EXPECT_EQ(fe->nomFrancais, "fer");
    // The two bytes are the UTF-8 form of e acute; the hex escape ends at "r", which is not a hex
    // digit.
    EXPECT_EQ(table->GetElement(4)->nomFrancais, "b\xc3\xa9ryllium");
    EXPECT_EQ(fe->nombreMasseReference, 56);
    EXPECT_EQ(fe->energieSeuilDeplacement, 17.0);
    EXPECT_EQ(fe->densite, 7.874);
    EXPECT_DOUBLE_EQ(fe->energieMasse, 931.494028 * 55.845);
    EXPECT_EQ(table->GetElement(1)->gcrC, 18500.0);
    // The reference mass number is a table value, not the molar mass rounded: lithium's is 6,
    // though its molar mass is near 7.
    EXPECT_EQ(table->GetElement(3)->nombreMasseReference, 6);
    EXPECT_DOUBLE_EQ(table->GetElement(30)->gcrC, 9.32 * 8.8e-4);
    EXPECT_EQ(table->GetElement(30)->gcrGamma, 2.63);
    EXPECT_EQ(table->GetElement(84)->gcrC, 0.0);
    EXPECT_EQ(table->GetElement(111)->nom, "Roentgenium");
}

TEST_F(TableElements, SuperheavyElementsKeepResetConstants) {
    for (int Z = 104; Z <= 111; ++Z) {
        const CElement* e = table->GetElement(Z);
        EXPECT_EQ(e->densite, 0.0);
        EXPECT_EQ(e->energieMasse, 0.0);
        EXPECT_EQ(e->energieIonisation, 0.0);
        EXPECT_EQ(e->energieExcitationMoyenne, 0.0);
        EXPECT_EQ(e->nombreMasseReference, 0);
        // The reset value of this field is 25, not 0, so a missing constant cannot be recognised
        // by testing for zero.
        EXPECT_EQ(e->energieSeuilDeplacement, 25.0);
        // Follows from the zero density; the calculation still ran, as the flag below shows.
        EXPECT_EQ(e->atomesParVolume, 0.0);
        EXPECT_EQ(e->electronsParVolume, 0.0);
        EXPECT_GT(e->masseMolaire, 260.0);
        EXPECT_TRUE(e->grandeursCalculees);
    }
}

TEST_F(TableElements, EachElementHasOneMeanExcitationEnergy) {
    for (int Z = 1; Z <= 103; ++Z) {
        const CElement* e = table->GetElement(Z);
        EXPECT_GT(e->energieExcitationMoyenne, 0.0) << Z;
        // The record holds eV and the ionisation parameters MeV: 286 eV for iron becomes 2.86e-4.
        EXPECT_DOUBLE_EQ(e->parametresIonisation.energieExcitationMoyenne,
                         e->energieExcitationMoyenne * 1e-6)
            << Z;
    }
    EXPECT_EQ(table->GetElement(26)->energieExcitationMoyenne, 286.0);
    EXPECT_EQ(table->GetElement(99)->energieExcitationMoyenne, 990.0);
    EXPECT_EQ(table->GetElement(100)->energieExcitationMoyenne, 1000.0);
    // The values do not rise steadily with Z: they drop from 1000 eV at Z = 100 to 959.5 here.
    EXPECT_EQ(table->GetElement(101)->energieExcitationMoyenne, 959.5);
    EXPECT_EQ(table->GetElement(103)->energieExcitationMoyenne, 978.5);
}

TEST_F(TableElements, DerivedQuantitiesOfIron) {
    const CElement* fe = table->GetElement(26);
    // 7.874 g/cm3 is 7.874e6 g/m3, which gives about 8.49e28 atoms per m3; 1e15 on that allows for
    // rounding only.
    EXPECT_NEAR(fe->atomesParVolume, 6.02214179e23 / 55.845 * 7.874e6, 1e15);
    EXPECT_DOUBLE_EQ(fe->electronsParVolume, fe->atomesParVolume * 26);
    // Coulomb correction against its exact series a2 sum 1/(n (n2 + a2)), a = alpha Z
    const double a2 = std::pow(26 / 137.035999, 2);
    double serie = 0;
    // n is converted to double before squaring, since 99999 squared overflows a 32-bit int. The
    // terms left out add only about 5e-11, far below the tolerance of 1e-4.
    for (int n = 1; n < 100000; ++n) serie += 1.0 / (n * (double(n) * n + a2));
    EXPECT_NEAR(fe->facteurCoulomb / (a2 * serie), 1.0, 1e-4);
    const double re = 2.8179403e-15, alpha = 1 / 137.036;
    // Logarithms of 184.15 Z^(-1/3) and 1194 Z^(-2/3), about 4.13 and 4.91 for iron.
    const double Lrad = std::log(184.15) - std::log(26.0) / 3,
                 Lprad = std::log(1194.0) - 2 * std::log(26.0) / 3;
    // The constants above are rounded, so the ratio is compared to 1e-6 and not to the last digit.
    EXPECT_NEAR(fe->facteurRadTsai /
                    (4 * alpha * re * re * 26 * (26 * (Lrad - fe->facteurCoulomb) + Lprad)),
                1.0, 1e-6);
    const CParametresIonisationElement& p = fe->parametresIonisation;
    EXPECT_NEAR(p.z13, std::cbrt(26.0), 1e-12);
    EXPECT_GT(p.betheBlochBas, 0.0);
    EXPECT_LT(p.bBas, 0.0);
}

TEST(ElementRecord, TsaiFactorUsesTabulatedLogarithmsForTheLightestElements) {
    CElement he;
    he.numeroAtomique = 2;
    // Comes first because the radiation factor below uses the Coulomb correction.
    he.CalculerFacteurCoulomb();
    he.CalculerFacteurRadTsai();
    const CConstantes c;
    // Helium takes the tabulated 4.79 and 5.621; the general formula would give about 4.98 and
    // 6.62. Boron, below, already follows the formula.
    EXPECT_DOUBLE_EQ(he.facteurRadTsai,
                     4 * c.alphaRe2 * 2 * (2 * (4.79 - he.facteurCoulomb) + 5.621));
    CElement b;
    b.numeroAtomique = 5;
    b.CalculerFacteurCoulomb();
    b.CalculerFacteurRadTsai();
    const double Lrad = std::log(184.15) - std::log(5.0) / 3,
                 Lprad = std::log(1194.0) - 2 * std::log(5.0) / 3;
    EXPECT_DOUBLE_EQ(b.facteurRadTsai,
                     4 * c.alphaRe2 * 5 * (5 * (Lrad - b.facteurCoulomb) + Lprad));
}

TEST(ElementRecord, AssignmentEmptiesCopiesAndRecomputes) {
    CTableElements t;
    t.Remplir();
    CElement e = *t.GetElement(26);
    EXPECT_EQ(e.symbole, "Fe");
    EXPECT_EQ(e.isotopes.size(), 28u);
    e.energieSeuilDeplacement = 40;
    // Assigning an empty record must clear everything, including the threshold just changed and
    // the 28 isotopes.
    e = CElement();
    EXPECT_EQ(e.numeroAtomique, 0);
    EXPECT_TRUE(e.isotopes.empty());
    // The reset configuration is one space, not an empty string.
    EXPECT_EQ(e.configuration, " ");
    EXPECT_EQ(e.energieSeuilDeplacement, 25.0);

    CElement source = *t.GetElement(8);
    source.parametresIonisation.aBas = 12345.0;  // marks constants computed elsewhere
    CElement recalcule;
    // Kept apart from the declaration on purpose: "CElement recalcule = source" would run the copy
    // constructor and not the assignment tested here.
    recalcule = source;
    EXPECT_NE(recalcule.parametresIonisation.aBas, 12345.0);
    EXPECT_EQ(recalcule.parametresIonisation.aBas, t.GetElement(8)->parametresIonisation.aBas);
    CElement copie;
    // Copier keeps the marked constant as it stands, whereas assignment computes it afresh.
    copie.Copier(source);
    EXPECT_EQ(copie.parametresIonisation.aBas, 12345.0);
    EXPECT_EQ(copie.isotopes.size(), source.isotopes.size());
    // Self-assignment must leave the record alone; emptying it first would lose the data, and
    // recomputing would lose the mark.
    copie = copie;
    EXPECT_EQ(copie.parametresIonisation.aBas, 12345.0);
}

TEST(ElementRecord, DerivedQuantitiesAreComputedOnceUntilReset) {
    CElement e;
    e.numeroAtomique = 13;
    e.masseMolaire = 26.98;
    e.densite = 2.7;
    e.CalculerGrandeursDerivees();
    const double n = e.atomesParVolume;
    EXPECT_GT(n, 0.0);
    e.densite = 5.4;
    // The quantities are already marked as computed, so the new density has no effect yet.
    e.CalculerGrandeursDerivees();
    EXPECT_EQ(e.atomesParVolume, n);
    // The reset clears the mark but also the inputs, which is why all three are set again. Twice
    // the density (5.4 against 2.7) then gives twice the atoms per volume.
    e.Initialiser();
    e.numeroAtomique = 13;
    e.masseMolaire = 26.98;
    e.densite = 5.4;
    e.CalculerGrandeursDerivees();
    EXPECT_DOUBLE_EQ(e.atomesParVolume, 2 * n);
    CElement vide;
    vide.CalculerGrandeursDerivees();
    // A record without an atomic number is not marked, so it can still be filled and computed
    // later.
    EXPECT_FALSE(vide.grandeursCalculees);
}

TEST(IonisationParameters, ClampsTheTableAndReportsAtomicNumbersBelowOne) {
    ChargerLangue((std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    FileReponsesTest::Vider();
    CParametresIonisationElement p;
    p.Calculer(120);
    // 120 is taken as the last entry, Z = 103, whose value is 978.5 eV.
    EXPECT_DOUBLE_EQ(p.energieExcitationMoyenne, 978.5e-6);
    p.Calculer(26.7);
    // The fraction is dropped, not rounded: 26.7 reads the entry of iron, 26.
    EXPECT_DOUBLE_EQ(p.energieExcitationMoyenne, 286e-6);
    EXPECT_TRUE(FileReponsesTest::TextesMontres().empty());
    p.Calculer(0.5);
    // Only an atomic number below 1 is reported; neither the clamp at the top nor the fraction
    // shows a message.
    ASSERT_EQ(FileReponsesTest::TextesMontres().size(), 1u);
    EXPECT_EQ(FileReponsesTest::TextesMontres()[0], Texte(34914));
    // The calculation goes on after the message and still yields a usable value, 19.2 eV.
    EXPECT_DOUBLE_EQ(p.energieExcitationMoyenne, 19.2e-6);
}

TEST(ElementList, KeepsDistinctElementsInAscendingZ) {
    // Declared before the lists, so it outlives them; they hold pointers into its records.
    CTableElements t;
    t.Remplir();
    CListeElements liste;
    EXPECT_TRUE(liste.Ajouter(t.GetElement(26)));
    EXPECT_TRUE(liste.Ajouter(t.GetElement(1)));
    // A refused element leaves the list as it was, hence the size of 3 after five calls.
    EXPECT_FALSE(liste.Ajouter(t.GetElement(26)));
    EXPECT_FALSE(liste.Ajouter(nullptr));
    EXPECT_TRUE(liste.Ajouter(t.GetElement(8)));
    ASSERT_EQ(liste.elements.size(), 3u);
    EXPECT_EQ(liste.elements[0]->numeroAtomique, 1);
    EXPECT_EQ(liste.elements[1]->numeroAtomique, 8);
    EXPECT_EQ(liste.elements[2]->numeroAtomique, 26);
    CListeElements copie(liste);
    // Compares pointers: the copy refers to the same records of the table and does not duplicate
    // them.
    EXPECT_EQ(copie.elements, liste.elements);
    liste.tableElements = &t;
    liste.Vider();
    EXPECT_TRUE(liste.elements.empty());
    EXPECT_EQ(liste.tableElements, nullptr);
}

}  // namespace
