/*
 * Checks CTableIons, which turns the isotopes of a CTableElements into nuclei with a name, nuclear
 * code, mass and mean life. The TEST_F cases read one pair of tables that is built once for the
 * suite, so they must not change it; tests that refill or edit a table make their own. Filling has
 * an order: the element table first, then the tableElements pointer, then Remplir on the ions. The
 * plain TEST cases cover the static helpers, the empty table and the lookup of alpha.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "foundation/Unites.h"
#include "physics_data/CTableElements.h"
#include "physics_data/CTableIons.h"
#include "platform/Ressources.h"

namespace {

// Holds the shared tables as static pointers because SetUpTestSuite runs once, before any fixture
// object exists. The pointers are valid only between SetUpTestSuite and TearDownTestSuite.
class TableIons : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ChargerLangue((std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
        elements = new CTableElements;
        elements->Remplir();
        ions = new CTableIons;
        ions->tableElements = elements;
        ions->Remplir();
    }
    static void TearDownTestSuite() {
        // The ion table goes first because it holds a pointer to the element table.
        delete ions;
        delete elements;
        ions = nullptr;
        elements = nullptr;
    }
    static CTableElements* elements;
    static CTableIons* ions;
};
CTableElements* TableIons::elements = nullptr;
CTableIons* TableIons::ions = nullptr;

// The code is 1000000000 + 10000 * Z + 10 * A: for Z = 92 and A = 238 that is 1000000000 + 920000
// + 2380 = 1000922380. Z and A are each accepted up to 999, and Z may be 0; a negative value or
// 1000 gives code 0.
TEST(CodeIon, NuclearCodesFollowThePdgScheme) {
    struct Cas {
        int Z, A, code;
    } cas[] = {
        {2, 4, 1000020040}, {6, 12, 1000060120}, {92, 238, 1000922380},  {111, 272, 1001112720},
        {1, 1, 1000010010}, {0, 1, 1000000010},  {999, 999, 1009999990}, {-1, 4, 0},
        {2, -4, 0},         {1000, 4, 0},        {2, 1000, 0},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(CTableIons::GetCodeIon(c.Z, c.A), c.code) << c.Z << " " << c.A;
}

TEST(NomIon, MassNumberThenSymbolWithAStarWhenRadioactive) {
    EXPECT_EQ(CTableIons::GetNomIon(12, "C", true), "12C");
    EXPECT_EQ(CTableIons::GetNomIon(14, "C", false), "14C*");
    EXPECT_EQ(CTableIons::GetNomIon(238, "U", true), "238U");
}

TEST(VieMoyenne, MeanLifeIsHalfLifeOverLn2) {
    // A negative half-life marks a stable nuclide and must come back as exactly -1; dividing it by
    // ln 2 would give about -1.44 and lose the marker.
    EXPECT_EQ(CTableIons::VieMoyenne(-1.0), -1.0);
    EXPECT_EQ(CTableIons::VieMoyenne(0.0), 0.0);
    // Carbon 14: T1/2 = 5700 y, tau = 8223 y.
    EXPECT_NEAR(CTableIons::VieMoyenne(5700 * annee) / annee, 8223.4, 0.1);
}

// Without tableElements, Remplir reports false and leaves the list empty. Alpha then keeps the
// placeholder name "bidon", and a lookup by code gives a null pointer rather than that
// placeholder.
TEST(TableIonsVide, NothingToFillWithoutAnElementTable) {
    CTableIons vide;
    EXPECT_EQ(vide.tableElements, nullptr);
    EXPECT_TRUE(vide.noyaux.empty());
    EXPECT_FALSE(vide.Remplir());
    EXPECT_TRUE(vide.noyaux.empty());
    EXPECT_EQ(vide.alpha.nom, "bidon");
    EXPECT_EQ(vide.GetIon(CTableIons::CODE_ALPHA), nullptr);
}

TEST_F(TableIons, FirstNucleiAreHydrogensThenHeliums) {
    const std::vector<std::string> debut = {"1H",  "2H",  "3H*", "4H*", "5H*",
                                            "6H*", "7H*", "3He", "4He"};
    // Ends the test before the loop could index past the list; the strict comparison also demands
    // that more nuclei follow these nine.
    ASSERT_GT(ions->noyaux.size(), debut.size());
    for (size_t i = 0; i < debut.size(); ++i) EXPECT_EQ(ions->noyaux[i].nom, debut[i]);
}

TEST_F(TableIons, OneNucleusPerIsotopeInTableOrder) {
    // One index runs through both loops, so a nucleus that is missing or out of order shifts all
    // later comparisons. The check after the loops catches surplus nuclei at the end of the list.
    size_t i = 0;
    for (int Z = 1; Z <= elements->nombreElements; ++Z) {
        const CElement* e = elements->GetElement(Z);
        for (const CIsotope& iso : e->isotopes) {
            ASSERT_LT(i, ions->noyaux.size());
            const CParticule& n = ions->noyaux[i++];
            SCOPED_TRACE(n.nom);
            // A negative demiVie means stable. Zero counts as radioactive, so an isotope without a
            // known half-life gets the star too.
            EXPECT_EQ(n.nom, CTableIons::GetNomIon(iso.nombreMasse, e->symbole, iso.demiVie < 0));
            EXPECT_EQ(n.famille, "nucleus");
            EXPECT_EQ(n.sousType, std::to_string(Z));
            EXPECT_EQ(n.charge, Z);
            EXPECT_DOUBLE_EQ(n.chargeCoulomb, Z * 1.602176487e-19);
            EXPECT_EQ(n.nombreBaryonique, iso.nombreMasse);
            EXPECT_EQ(n.nombreLeptonique, 0);
            EXPECT_EQ(n.parite, 1);
            EXPECT_EQ(n.codePDG, 1000000000 + 10000 * Z + 10 * iso.nombreMasse);
            EXPECT_EQ(n.codeAntiparticule, -n.codePDG);
            EXPECT_EQ(n.stable, iso.demiVie < 0);
            EXPECT_TRUE(n.EstUnIon());
            // Hydrogen nuclei of any mass number are ions but not heavy ions; heavy starts at Z =
            // 2.
            EXPECT_EQ(n.EstUnIonLourd(), Z > 1);
        }
    }
    EXPECT_EQ(i, ions->noyaux.size());
}

TEST_F(TableIons, EveryNuclearCodeAppearsOnceAndEveryStableIsotopeIsPresent) {
    // Counts start at zero on first access, so a code shared by two nuclei ends at 2 and is
    // reported with its value.
    std::map<int, int> occurrences;
    for (const CParticule& n : ions->noyaux) ++occurrences[n.codePDG];
    for (const auto& [code, nb] : occurrences) EXPECT_EQ(nb, 1) << code;
    int stables = 0;
    for (int Z = 1; Z <= elements->nombreElements; ++Z)
        for (const CIsotope& iso : elements->GetElement(Z)->isotopes) {
            if (iso.demiVie >= 0) continue;
            ++stables;
            const CParticule* n = ions->GetIon(CTableIons::GetCodeIon(Z, iso.nombreMasse));
            ASSERT_NE(n, nullptr) << Z << " " << iso.nombreMasse;
            EXPECT_TRUE(n->stable);
            // The lifetime of a stable nucleus is the marker -1, not a duration.
            EXPECT_EQ(n->dureeVie, -1.0);
        }
    EXPECT_GT(stables, 250);  // some 250 stable nuclides are known
}

// CODATA 2006 rest energies (the adjustment of the constants object): the nucleus is the atom
// less its electrons' masses and binding energy.
TEST_F(TableIons, LightNucleiMassesMatchCodata) {
    // The tolerance below is 1e-5 MeV, or 10 eV. Hydrogen's electron is bound by 13.6 eV, so even
    // for the proton a mass that ignored the binding energy would fail.
    struct Cas {
        int code;
        double masseMeV;
    } cas[] = {
        {1000010010, 938.272013},   // proton
        {1000010020, 1875.612793},  // deuteron
        {1000010030, 2808.920906},  // triton
        {1000020030, 2808.391383},  // helion
        {1000020040, 3727.379109},  // alpha
    };
    for (const Cas& c : cas) {
        const CParticule* n = ions->GetIon(c.code);
        ASSERT_NE(n, nullptr) << c.code;
        EXPECT_NEAR(n->GetMasse(), c.masseMeV, 1e-5) << n->nom;
    }
    const CConstantes k;
    // The loop has already asserted that this code is present, so the pointer can be used without
    // another check.
    EXPECT_NEAR(ions->GetIon(1000010010)->GetMasse(), k.masseProtonMeV, 1e-5);
}

TEST_F(TableIons, HeavyNucleusLosesItsElectronsAndTheirBinding) {
    // Uranium 238: M_atom = 238.0507883 u; its 92 electrons are bound by some 0.761 MeV in all.
    const CParticule* u = ions->GetIon(1000922380);
    ASSERT_NE(u, nullptr);
    const CIsotope* iso = nullptr;
    // Looks the isotope up by mass number, since its position in the list says nothing about A.
    for (const CIsotope& i : elements->GetElement(92)->isotopes)
        if (i.nombreMasse == 238) iso = &i;
    ASSERT_NE(iso, nullptr);
    const CConstantes k;
    const double atome = iso->masseIsotopique * k.uniteMasseAtomiqueMeV;
    // Atom minus nucleus is 92 * 0.51099891 - 0.761 = 47.012 - 0.761 = 46.251 MeV. The 3e-3
    // tolerance is far below the binding term, so leaving that term out would fail.
    EXPECT_NEAR(atome - u->GetMasse(), 92 * k.masseElectronMeV - 0.761, 3e-3);
    EXPECT_NEAR(u->GetMasse(), 221696.6, 0.1);
}

TEST_F(TableIons, AlphaIsTheHeliumFourNucleus) {
    const CParticule& a = ions->alpha;
    EXPECT_EQ(a.nom, "4He");
    EXPECT_EQ(a.famille, "nucleus");
    EXPECT_EQ(a.sousType, "2");
    EXPECT_EQ(a.GetCharge(), 2);
    EXPECT_EQ(a.nombreBaryonique, 4);
    EXPECT_EQ(a.GetCodePDG(), 1000020040);
    EXPECT_EQ(a.codeAntiparticule, -1000020040);
    EXPECT_TRUE(a.stable);
    EXPECT_EQ(a.dureeVie, -1);
    EXPECT_NEAR(a.GetMasse(), 3727.379, 1e-3);
    // Compares a ratio, because an absolute tolerance on a value near 1e-27 would accept almost
    // anything.
    EXPECT_NEAR(a.masseKg / 6.64465620e-27, 1.0, 1e-8);  // CODATA 2006 alpha mass
    EXPECT_TRUE(a.EstUnIonLourd());
}

TEST_F(TableIons, RadioactiveNucleiCarryTheirMeanLife) {
    const CParticule* tritium = ions->GetIon(1000010030);
    ASSERT_NE(tritium, nullptr);
    EXPECT_FALSE(tritium->stable);
    // Dividing by annee brings the lifetime back to years: 12.32 / 0.6931 = 17.77.
    EXPECT_NEAR(tritium->dureeVie / annee, 12.32 / std::log(2.0), 1e-9);
    // Hydrogen 4 has no half-life in the data: not stable, starred, lifetime 0.
    const CParticule* h4 = ions->GetIon(1000010040);
    ASSERT_NE(h4, nullptr);
    EXPECT_FALSE(h4->stable);
    EXPECT_EQ(h4->nom, "4H*");
    EXPECT_EQ(h4->dureeVie, 0.0);
}

// The second Remplir must clear the list first; appending would double the count.
TEST_F(TableIons, FillingAgainRebuildsRatherThanAppends) {
    CTableIons copie;
    copie.tableElements = elements;
    ASSERT_TRUE(copie.Remplir());
    ASSERT_TRUE(copie.Remplir());
    EXPECT_EQ(copie.noyaux.size(), ions->noyaux.size());
}

// Alpha is found by its code, wherever helium 4 sits in the list.
TEST(TableIonsAlpha, AlphaIsFoundByCodeNotPosition) {
    // Uses its own element table because the isotope lists are cut below, which would spoil the
    // shared one.
    CTableElements elements;
    elements.Remplir();
    std::vector<CIsotope>& hydrogene = elements.GetElement(1)->isotopes;
    // Makes sure that resize(2) really removes isotopes; otherwise helium 4 would not move and the
    // test would prove nothing.
    ASSERT_GT(hydrogene.size(), 2u);
    hydrogene.resize(2);  // helium 4 moves from index 8 to index 3
    CTableIons ions;
    ions.tableElements = &elements;
    ASSERT_TRUE(ions.Remplir());
    EXPECT_EQ(ions.noyaux[3].nom, "4He");
    EXPECT_EQ(ions.alpha.nom, "4He");
    EXPECT_EQ(ions.alpha.GetCodePDG(), CTableIons::CODE_ALPHA);

    std::vector<CIsotope>& helium = elements.GetElement(2)->isotopes;
    for (auto it = helium.begin(); it != helium.end(); ++it)
        if (it->nombreMasse == 4) {
            helium.erase(it);
            // Erasing invalidates the iterator, so the loop must end here.
            break;
        }
    // Refills the same object, whose alpha was set by the first fill. With helium 4 gone, alpha
    // must fall back to the placeholder with code 0 instead of keeping the old nucleus.
    ASSERT_TRUE(ions.Remplir());
    EXPECT_EQ(ions.alpha.nom, "bidon");
    EXPECT_EQ(ions.alpha.GetCodePDG(), 0);
}

}  // namespace
