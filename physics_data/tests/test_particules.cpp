/*
 * Checks the CParticule record and the six named particles that CTableParticules fills in. The
 * first tests cover construction, reset and classification; the fixture tests then compare filled
 * tables with published values, with the constants object and with copies. The last group loads
 * language libraries to check the localised names. That language state lives outside the tables,
 * so the fixture that replaces it puts the English library back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/CConstantes.h"
#include "physics_data/CParticule.h"
#include "physics_data/CTableParticules.h"
#include "platform/Ressources.h"

namespace {

// Every field of two particles, compared exactly.
void ExpectMemesChamps(const CParticule& a, const CParticule& b) {
    // These are EXPECT checks, so one call reports all differing fields instead of stopping at the
    // first. The doubles have no tolerance, and a field added to CParticule is compared only once
    // it is listed here.
    EXPECT_EQ(a.nom, b.nom);
    EXPECT_EQ(a.famille, b.famille);
    EXPECT_EQ(a.sousType, b.sousType);
    EXPECT_EQ(a.masse, b.masse);
    EXPECT_EQ(a.masseKg, b.masseKg);
    EXPECT_EQ(a.charge, b.charge);
    EXPECT_EQ(a.chargeCoulomb, b.chargeCoulomb);
    EXPECT_EQ(a.spin, b.spin);
    EXPECT_EQ(a.isospin, b.isospin);
    EXPECT_EQ(a.projectionIsospin, b.projectionIsospin);
    EXPECT_EQ(a.parite, b.parite);
    EXPECT_EQ(a.pariteC, b.pariteC);
    EXPECT_EQ(a.nombreLeptonique, b.nombreLeptonique);
    EXPECT_EQ(a.nombreBaryonique, b.nombreBaryonique);
    EXPECT_EQ(a.codePDG, b.codePDG);
    EXPECT_EQ(a.codeAntiparticule, b.codeAntiparticule);
    EXPECT_EQ(a.stable, b.stable);
    EXPECT_EQ(a.dureeVie, b.dureeVie);
}

// Reference for an unset particle, used for the reset, for unfilled tables and for the generic
// localised name.
const CParticule defaut;

TEST(Particule, DefaultParticleIsTheStableNamelessPlaceholder) {
    EXPECT_EQ(defaut.nom, "bidon");
    EXPECT_EQ(defaut.famille, "unknown");
    EXPECT_EQ(defaut.sousType, "unknown");
    EXPECT_EQ(defaut.GetMasse(), 0.0);
    EXPECT_EQ(defaut.GetCharge(), 0.0);
    EXPECT_EQ(defaut.GetCodePDG(), 0);
    EXPECT_TRUE(defaut.stable);
    EXPECT_EQ(defaut.dureeVie, 0.0);
    EXPECT_FALSE(defaut.EstUnHadron());
    EXPECT_FALSE(defaut.EstUnIon());
    EXPECT_FALSE(defaut.EstUnIonLourd());

    // Starts from filler values and stable = false, so that a field Initialiser forgets to reset
    // shows up against the default particle.
    CParticule p("x", "baryon", "2", 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, false, 14);
    p.Initialiser();
    ExpectMemesChamps(p, defaut);
}

TEST(Particule, ValueConstructorKeepsTheFieldOrder) {
    // Each number differs from the others, so two swapped constructor arguments cannot go
    // unnoticed. The real fields carry a half, which would be lost if one of them passed through
    // an integer.
    const CParticule p("n", "f", "s", 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8, 9, 10, 11, 12, 13,
                       false, 14.5);
    EXPECT_EQ(p.nom, "n");
    EXPECT_EQ(p.famille, "f");
    EXPECT_EQ(p.sousType, "s");
    // The lifetime comes last here, out of step with the other reals, because the constructor
    // takes it after the stable flag.
    const std::vector<double> reels = {
        p.masse,   p.masseKg,           p.charge,  p.chargeCoulomb, p.spin,
        p.isospin, p.projectionIsospin, p.dureeVie};
    EXPECT_EQ(reels, (std::vector<double>{1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 14.5}));
    const std::vector<int> entiers = {p.parite,           p.pariteC, p.nombreLeptonique,
                                      p.nombreBaryonique, p.codePDG, p.codeAntiparticule};
    EXPECT_EQ(entiers, (std::vector<int>{8, 9, 10, 11, 12, 13}));
    EXPECT_FALSE(p.stable);
}

// Hadron, ion and heavy-ion tests over families, charges, lepton and baryon numbers, subtypes.
TEST(Particule, HadronAndIonClassification) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In these rows a heavy ion is also an ion, and an ion is also a hadron. An ion needs one of
    // the exact family names "nucleus", "noyau" or "ion" and a charge that is not zero. A misspelt
    // family such as "Nucleus" stays a hadron through its baryon number. Heavy depends on the
    // number read from the subtype, not on the charge: with charge 6, "12abc" reads 12 and is
    // heavy, while "x7" reads 0 and is not. A subtype too long for an integer still counts as
    // heavy.
    struct Cas {
        const char* famille;
        const char* sousType;
        double charge;
        int leptons, baryons;
        bool hadron, ion, ionLourd;
    } cas[] = {
        {"baryon", "nucleon", 1, 0, 1, true, false, false},  // proton
        {"baryon", "nucleon", 0, 0, 1, true, false, false},  // neutron
        {"lepton", "e-", -1, 1, 0, false, false, false},     // electron
        {"boson", "gamma", 0, 0, 0, false, false, false},    // photon
        {"meson", "pi+", 1, 0, 0, true, false, false},       // a meson whatever its baryon number
        {"nucleus", "6", 0, 0, 12, true, false, false},      // neutral nucleus: no ion
        {"nucleus", "1", 1, 0, 1, true, true, false},        // hydrogen nucleus
        {"nucleus", "2", 2, 0, 4, true, true, true},         // alpha
        {"noyau", "26", 26, 0, 56, true, true, true},
        {"ion", "92", 92, 0, 238, true, true, true},
        {"Nucleus", "6", 6, 0, 12, true, false, false},  // whole, exact text comparison
        {"nucleus ", "6", 6, 0, 12, true, false, false},
        {"nucleus", "6", 6, 1, 12, false, false, false},  // a lepton number makes no baryon
        {"nucleus", "6", nan, 0, 12, true, true, true},   // NaN charge counts as charged
        {"nucleus", "", 1, 0, 1, true, true, false},      // no digit reads 0
        {"nucleus", "01", 1, 0, 1, true, true, false},
        {"nucleus", "12abc", 6, 0, 12, true, true, true},  // leading digits only
        {"nucleus", "99999999999999999999", 6, 0, 12, true, true, true},
        {"nucleus", "x7", 6, 0, 12, true, true, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(std::string(c.famille) + " / " + c.sousType);
        // Only the family, subtype, charge, lepton number and baryon number vary between rows; the
        // other arguments are fixed filler.
        const CParticule p("p", c.famille, c.sousType, 1, 0, c.charge, 0, 0, 0, 0, 0, 0, c.leptons,
                           c.baryons, 0, 0, true, -1);
        EXPECT_EQ(p.EstUnHadron(), c.hadron);
        EXPECT_EQ(p.EstUnIon(), c.ion);
        EXPECT_EQ(p.EstUnIonLourd(), c.ionLourd);
    }
}

class TableParticules : public ::testing::Test {
protected:
    // Each test gets a fresh fixture object and so a freshly filled table, which it may modify
    // without affecting the others.
    void SetUp() override { table.Remplir(); }
    CTableParticules table;
    const CConstantes k;
};

TEST_F(TableParticules, MembersAreDefaultParticlesBeforeFilling) {
    // Uses a table that was never filled, because the fixture's own table has already been through
    // Remplir.
    const CTableParticules vide;
    for (const CParticule* p :
         {&vide.electron, &vide.positron, &vide.photon, &vide.gamma, &vide.proton, &vide.neutron})
        ExpectMemesChamps(*p, defaut);
}

// Values against CODATA 2006 (the constants' adjustment) and the PDG numbering scheme.
TEST_F(TableParticules, FilledMembersCarryTheirPublishedConstants) {
    const double e = 1.602176487e-19;
    // The rows follow the constructor's argument order, with the charge first in elementary
    // charges and then in coulombs. Electron and positron name each other as antiparticle (11 and
    // -11), while both photon records have antiparticle code 0. The photons also carry lifetime 0,
    // unlike the other stable particles, which carry -1.
    const CParticule attendus[] = {
        {"electron", "lepton", "e-", 0.51099891, 9.10938215e-31, -1, -e, 0.5, 0, 0, 0, 0, 1, 0, 11,
         -11, true, -1},
        {"positron", "lepton", "e+", 0.51099891, 9.10938215e-31, 1, e, 0.5, 0, 0, 0, 0, -1, 0, -11,
         11, true, -1},
        {"photon", "boson", "gamma", 0, 0, 0, 0, 1, 0, 0, -1, -1, 0, 0, 22, 0, true, 0},
        {"gamma", "boson", "photon", 0, 0, 0, 0, 1, 0, 0, -1, -1, 0, 0, 22, 0, true, 0},
        {"proton", "baryon", "nucleon", 938.272013, 1.672621637e-27, 1, e, 0.5, 0.5, 0.5, 1, 0, 0,
         1, 2212, -2212, true, -1},
        {"neutron", "baryon", "nucleon", 939.565346, 1.674927211e-27, 0, 0, 0.5, 0.5, -0.5, 1, 0, 0,
         1, 2112, -2112, false, 886.7},
    };
    // Must keep the same order as the expected rows, since the loop pairs the two arrays by index.
    const CParticule* membres[] = {&table.electron, &table.positron, &table.photon,
                                   &table.gamma,    &table.proton,   &table.neutron};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(attendus[i].nom);
        ExpectMemesChamps(*membres[i], attendus[i]);
    }
}

// Equality with the constants is exact, so the table must carry their values without any
// recomputing. The last loop converts kilograms to MeV through c squared: for the electron,
// 9.10938e-31 * 8.98755e16 = 8.1871e-14 J, divided by 1.60218e-13 J per MeV, gives 0.5110.
TEST_F(TableParticules, MassesAreThoseOfTheConstantsObject) {
    EXPECT_EQ(table.positron.GetMasse(), table.electron.GetMasse());
    EXPECT_EQ(table.positron.masseKg, table.electron.masseKg);
    EXPECT_EQ(table.electron.GetMasse(), k.masseElectronMeV);
    EXPECT_EQ(table.proton.GetMasse(), k.masseProtonMeV);
    EXPECT_EQ(table.proton.masseKg, k.masseProtonKg);
    EXPECT_EQ(table.neutron.GetMasse(), k.masseNeutronMeV);
    // E = m c2 ties each pair of masses together.
    for (const CParticule* p : {&table.electron, &table.proton, &table.neutron})
        EXPECT_NEAR(
            p->masseKg * k.vitesseLumiereCarre / (1e6 * k.chargeElementaire) / p->GetMasse(), 1.0,
            1e-7)
            << p->nom;
}

TEST_F(TableParticules, PhotonAndGammaDifferOnlyInNameAndSubtype) {
    // Works on a copy; once name and subtype are overwritten with the photon's, any remaining
    // difference fails the full comparison.
    CParticule g = table.gamma;
    EXPECT_EQ(g.nom, "gamma");
    EXPECT_EQ(g.sousType, "photon");
    g.nom = table.photon.nom;
    g.sousType = table.photon.sousType;
    ExpectMemesChamps(g, table.photon);
}

TEST_F(TableParticules, OnlyTheNeutronDecaysAndOnlyTheBaryonsAreHadrons) {
    for (const CParticule* p :
         {&table.electron, &table.positron, &table.photon, &table.gamma, &table.proton}) {
        EXPECT_TRUE(p->stable) << p->nom;
        EXPECT_FALSE(p->EstUnIon()) << p->nom;
    }
    EXPECT_FALSE(table.neutron.stable);
    EXPECT_EQ(table.neutron.dureeVie, 886.7);
    EXPECT_TRUE(table.proton.EstUnHadron());
    EXPECT_TRUE(table.neutron.EstUnHadron());
    EXPECT_FALSE(table.electron.EstUnHadron());
    EXPECT_FALSE(table.positron.EstUnHadron());
    EXPECT_FALSE(table.photon.EstUnHadron());
}

TEST_F(TableParticules, FillingAgainAndCopyingGiveTheSameRecords) {
    // The copy is taken before the name is changed. The comparison therefore shows both that
    // Remplir writes the name again and that the change did not reach the copy.
    CTableParticules copie(table);
    table.electron.nom = "changed";
    table.Remplir();
    const CParticule* a[] = {&table.electron, &table.positron, &table.photon,
                             &table.gamma,    &table.proton,   &table.neutron};
    const CParticule* b[] = {&copie.electron, &copie.positron, &copie.photon,
                             &copie.gamma,    &copie.proton,   &copie.neutron};
    for (int i = 0; i < 6; ++i) ExpectMemesChamps(*a[i], *b[i]);
}

// The fixture library gives every string a distinct text and leaves out the positron's 36195.
class NomsLocalises : public TableParticules {
protected:
    void SetUp() override {
        // The override replaces the base version, so without this call the table would stay
        // unfilled and have no codes to look up.
        TableParticules::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no name is checked
        // against the wrong library.
        ASSERT_TRUE(ChargerLangue((std::string(VOSTREL_TEST_DATA) + "/particules.lang")));
    }
    void TearDown() override {
        // Later tests in the same program see whichever library was loaded last, including an
        // emptied one, so the English one is restored here.
        ChargerLangue((std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang"));
    }
};

// The string is chosen by codePDG and not by nom: photon and gamma share code 22 and so share one
// text.
TEST_F(NomsLocalises, EachCodeTakesItsOwnString) {
    EXPECT_EQ(table.electron.GetNomLocalise(), "Text 36190");
    EXPECT_EQ(table.neutron.GetNomLocalise(), "Text 36191");
    EXPECT_EQ(table.photon.GetNomLocalise(), "Text 36192");
    EXPECT_EQ(table.gamma.GetNomLocalise(), "Text 36192");
    EXPECT_EQ(table.proton.GetNomLocalise(), "Text 36193");
    EXPECT_EQ(defaut.GetNomLocalise(), "Nameless");
    // A copy of the proton that differs only in its code loses the proton's text, and an unlisted
    // code falls back to the generic name.
    CParticule ion = table.proton;
    ion.codePDG = 1000020040;
    EXPECT_EQ(ion.GetNomLocalise(), "Nameless");
}

TEST_F(NomsLocalises, MissingStringKeepsTheGenericName) {
    EXPECT_EQ(table.positron.GetNomLocalise(), "Nameless");
    // With the library emptied the generic name is gone as well, so the result is an empty string
    // instead of "Nameless".
    ViderLangue();
    EXPECT_EQ(table.electron.GetNomLocalise(), "");
}

TEST(NomsLocalisesAnglais, TheEnglishLibraryNamesEveryParticle) {
    // Loads the library itself, so the result does not depend on which tests ran before.
    ASSERT_TRUE(ChargerLangue((std::string(VOSTREL_SOURCE_DIR) + "/data/Lang/VostrelLangEN.lang")));
    CTableParticules table;
    table.Remplir();
    EXPECT_EQ(table.electron.GetNomLocalise(), "Electron");
    EXPECT_EQ(table.positron.GetNomLocalise(), "Positron");
    EXPECT_EQ(table.photon.GetNomLocalise(), "Photon");
    EXPECT_EQ(table.proton.GetNomLocalise(), "Proton");
    EXPECT_EQ(table.neutron.GetNomLocalise(), "Neutron");
}

}  // namespace
