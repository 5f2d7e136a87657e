// Units and constants: exact doubles where the value is fixed by the sequence of
// operations, physics cross-checks where it is not.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "foundation/CConstantes.h"
#include "foundation/Unites.h"

namespace {

// Operands the compiler cannot fold, to compare constant folding with run-time arithmetic.
volatile double v60 = 60.0, v24 = 24.0, vJours = 365.2421905, vCm = 0.01, vAl = 9460730472580800.0,
                vPc = 3.261564, vEv = 1.602176487e-19;

// Each expected value has at least one volatile operand, so it is computed at run time and must
// equal the constant to the last bit. Regrouping the factors of a unit can change its rounding and
// fail the test, even though the algebra is the same.
TEST(Unites, DerivedUnitsAreTheRunTimeProductsInTableOrder) {
    const double h = 60.0 * v60;
    const double j = h * v24;
    EXPECT_EQ(heure, h);
    EXPECT_EQ(jour, j);
    // Grouped as (60 * 60 * 24) * 365.2421905, that is 86400 * 365.2421905 = 31556925.2592 s.
    EXPECT_EQ(annee, j * vJours);
    // Two roundings take place here: 0.01 has no exact double, and the product ends at
    // 1.0000000000000002e-06 instead of 1e-6.
    EXPECT_EQ(centimetre3, vCm * vCm * vCm);
    EXPECT_EQ(parsec, vAl * vPc);
    EXPECT_EQ(kiloElectronVolt, vEv * 1000.0);
    // Scaled from the electronvolt in one multiplication; going through the kiloelectronvolt would
    // round twice and could give another last bit.
    EXPECT_EQ(megaElectronVolt, vEv * 1e6);
}

// The expected values are decimal literals, so this test also catches a wrong base value, which
// the products of the previous test would miss if both sides shared it.
TEST(Unites, ValuesAreTheTabulatedDoubles) {
    struct Cas {
        const char* nom;
        double valeur;
        double attendu;
    };
    const Cas cas[] = {
        {"seconde", seconde, 1.0},
        {"femtoseconde", femtoseconde, 1e-15},
        {"picoseconde", picoseconde, 1e-12},
        {"nanoseconde", nanoseconde, 1e-9},
        {"microseconde", microseconde, 1e-6},
        {"milliseconde", milliseconde, 1e-3},
        {"minute", minute, 60.0},
        {"heure", heure, 3600.0},
        {"jour", jour, 86400.0},
        {"annee", annee, 31556925.2592},
        {"metre", metre, 1.0},
        {"centimetre", centimetre, 0.01},
        {"centimetre3", centimetre3, 1.0000000000000002e-06},
        {"uniteAstronomique", uniteAstronomique, 149597870691.0},
        {"anneeLumiere", anneeLumiere, 9460730472580800.0},
        {"parsec", parsec, 3.0856777923072524e16},
        {"barn", barn, 1e-28},
        {"microbarn", microbarn, 1e-34},
        {"barnEnCm2", barnEnCm2, 1e-24},
        {"joule", joule, 1.0},
        {"electronVolt", electronVolt, 1.602176487e-19},
        {"kiloElectronVolt", kiloElectronVolt, 1.602176487e-16},
        {"megaElectronVolt", megaElectronVolt, 1.602176487e-13},
        {"pascal", pascal, 1.0},
        {"atmosphere", atmosphere, 101325.0},
    };
    // EXPECT_EQ on doubles has no tolerance; the name is printed because the values alone would
    // not tell which row failed.
    for (const Cas& c : cas) EXPECT_EQ(c.valeur, c.attendu) << c.nom;
}

// Guards against well-meant replacements by rounder definitions. A year of 365.25 days would be
// 31557600 s, about 675 s longer than annee, and the geometric parsec is about 2.1e9 m shorter
// than the one used here, well past the 2e8 m threshold.
TEST(Unites, YearIsTropicalAndParsecIsInLightYears) {
    EXPECT_NE(annee, jour * 365.25);
    EXPECT_NE(centimetre3, 1e-6);
    // 648000/pi astronomical units is the geometric parsec; ours is 3.261564 light-years.
    EXPECT_GT(std::fabs(parsec - 648000.0 / M_PI * uniteAstronomique), 2e8);
}

TEST(Unites, HalfLifeConvertsBetweenUnits) {
    // A duration is held in seconds: multiply by a unit to enter it, divide by a unit to read it.
    // Here 12.32 years read back as about 4499.78 days.
    const double t = 12.32 * annee;
    // The two sides round in a different order, so they are compared within 4 units in the last
    // place instead of exactly.
    EXPECT_DOUBLE_EQ(t / heure, 12.32 * 365.2421905 * 24.0);
    EXPECT_DOUBLE_EQ(t / jour, 12.32 * 365.2421905);
}

using Champ = double CConstantes::*;

// The field is held as a pointer to member, so one table serves any instance: k.*c.champ reads the
// row's field from k.
struct ValeurConstante {
    const char* nom;
    Champ champ;
    double attendu;
};

// The 48 fields; those the table leaves as "computed" have the values of the stated
// operations evaluated in IEEE double precision.
const ValeurConstante kConstantes[] = {
    {"pi", &CConstantes::pi, 3.141592653589793},
    {"degreEnRadian", &CConstantes::degreEnRadian, 0.017453292519943295},
    {"radianEnDegre", &CConstantes::radianEnDegre, 57.29577951308232},
    {"deuxPi", &CConstantes::deuxPi, 6.283185307179586},
    {"piSurDeux", &CConstantes::piSurDeux, 1.5707963267948966},
    {"piCarre", &CConstantes::piCarre, 9.869604401089358},
    {"chargeElementaire", &CConstantes::chargeElementaire, 1.602176487e-19},
    {"vitesseLumiere", &CConstantes::vitesseLumiere, 299792458.0},
    {"vitesseLumiereCarre", &CConstantes::vitesseLumiereCarre, 8.987551787368176e16},
    {"nombreAvogadro", &CConstantes::nombreAvogadro, 6.02214179e23},
    {"permeabiliteVide", &CConstantes::permeabiliteVide, 1.2566370614359173e-6},
    {"permittiviteVide", &CConstantes::permittiviteVide, 8.854187817620389e-12},
    {"constantePlanck", &CConstantes::constantePlanck, 6.62606896e-34},
    {"constantePlanckReduite", &CConstantes::constantePlanckReduite, 1.054571628251774e-34},
    {"hbarC", &CConstantes::hbarC, 3.161526205706616e-26},
    {"constantePlanckErg", &CConstantes::constantePlanckErg, 6.62606896e-27},
    {"constanteBoltzmann", &CConstantes::constanteBoltzmann, 1.3806504e-23},
    {"constanteGravitation", &CConstantes::constanteGravitation, 6.67428e-11},
    {"masseTerre", &CConstantes::masseTerre, 5.9736e24},
    {"muTerre", &CConstantes::muTerre, 398600.0},
    {"muLune", &CConstantes::muLune, 4902.0},
    {"muSoleil", &CConstantes::muSoleil, 1.327e11},
    {"j2Terre", &CConstantes::j2Terre, 0.0010826359},
    {"rayonTerreMoyen", &CConstantes::rayonTerreMoyen, 6371.0},
    {"rayonTerreEquatorial", &CConstantes::rayonTerreEquatorial, 6378.1366},
    {"rayonTerrePolaire", &CConstantes::rayonTerrePolaire, 6356.7523},
    {"rayonTerreEquatorialCarre", &CConstantes::rayonTerreEquatorialCarre, 40680626.48825956},
    {"rayonTerrePolaireCarre", &CConstantes::rayonTerrePolaireCarre, 40408299.803555295},
    {"masseProtonMeV", &CConstantes::masseProtonMeV, 938.272013},
    {"masseNeutronMeV", &CConstantes::masseNeutronMeV, 939.565346},
    {"masseElectronMeV", &CConstantes::masseElectronMeV, 0.51099891},
    {"uniteMasseAtomiqueMeV", &CConstantes::uniteMasseAtomiqueMeV, 931.494028},
    {"masseProtonKg", &CConstantes::masseProtonKg, 1.672621637e-27},
    {"masseNeutronKg", &CConstantes::masseNeutronKg, 1.674927211e-27},
    {"masseElectronKg", &CConstantes::masseElectronKg, 9.10938215e-31},
    {"uniteMasseAtomiqueKg", &CConstantes::uniteMasseAtomiqueKg, 1.660538782e-27},
    {"chargeElectron", &CConstantes::chargeElectron, -1.0},
    {"chargeProton", &CConstantes::chargeProton, 1.0},
    {"e2Sur4PiEpsilon0", &CConstantes::e2Sur4PiEpsilon0, 2.307077127736162e-28},
    {"constanteStructureFine", &CConstantes::constanteStructureFine, 0.007297352536796448},
    {"rayonClassiqueElectron", &CConstantes::rayonClassiqueElectron, 2.817940286685958e-15},
    {"longueurOndeComptonReduite", &CConstantes::longueurOndeComptonReduite,
     3.8615926426422036e-13},
    {"rayonBohr", &CConstantes::rayonBohr, 5.291772081957617e-11},
    {"alphaRe2", &CConstantes::alphaRe2, 5.794672551048669e-32},
    {"deuxPiMec2Re2", &CConstantes::deuxPiMec2Re2, 2.54954929921041e-29},
    {"zeroCelsius", &CConstantes::zeroCelsius, 273.15},
    {"pressionNormale", &CConstantes::pressionNormale, 101325.0},
    {"seuilDensiteGaz", &CConstantes::seuilDensiteGaz, 0.01},
};

TEST(CConstantes, FieldsAreTheTabulatedDoubles) {
    // Counts the rows of the table, not the members of the class: a field added to CConstantes
    // needs its own row here, and the 48 raised with it.
    static_assert(sizeof(kConstantes) / sizeof(kConstantes[0]) == 48, "48 fields");
    const CConstantes k;
    for (const ValeurConstante& c : kConstantes) EXPECT_EQ(k.*c.champ, c.attendu) << c.nom;
}

TEST(CConstantes, InstancesAndCopiesAreBitIdentical) {
    const CConstantes a;
    const CConstantes b;
    CConstantes c(a);
    CConstantes d;
    // Default construction already gives d the right values, so pi is spoiled first; otherwise an
    // assignment that copied nothing would pass unnoticed for that field.
    d.pi = 0.0;
    d = b;
    for (const ValeurConstante& v : kConstantes) {
        // memcmp compares the representation, which is stricter than ==: it would tell 0.0 from
        // -0.0. The three checks cover a second instance, a copy and an assigned object, in that
        // order.
        EXPECT_EQ(std::memcmp(&(a.*v.champ), &(b.*v.champ), sizeof(double)), 0) << v.nom;
        EXPECT_EQ(std::memcmp(&(a.*v.champ), &(c.*v.champ), sizeof(double)), 0) << v.nom;
        EXPECT_EQ(std::memcmp(&(a.*v.champ), &(d.*v.champ), sizeof(double)), 0) << v.nom;
    }
}

// The table test pins each number by itself; this one ties the fields to one another, so a
// mistyped expected value copied into both places would still show up where a relation covers it.
TEST(CConstantes, AgreeWithThePhysicsTheyEncode) {
    const CConstantes k;
    // Maxwell: mu0 eps0 c^2 = 1.
    EXPECT_NEAR(k.permeabiliteVide * k.permittiviteVide * k.vitesseLumiereCarre, 1.0, 1e-15);
    // Published values of the electron's length scales and of alpha.
    EXPECT_NEAR(1.0 / k.constanteStructureFine, 137.035999, 1e-5);
    // The tolerances are absolute and scaled to each length: 1e-21 against 2.8e-15 is a relative
    // error of about 4e-7.
    EXPECT_NEAR(k.rayonClassiqueElectron, 2.8179403e-15, 1e-21);
    EXPECT_NEAR(k.rayonBohr, 0.52917721e-10, 1e-17);
    EXPECT_NEAR(k.longueurOndeComptonReduite, 386.15926e-15, 1e-20);
    // re = alpha^2 a0, and the two products of re.
    EXPECT_NEAR(k.rayonClassiqueElectron /
                    (k.constanteStructureFine * k.constanteStructureFine * k.rayonBohr),
                1.0, 1e-14);
    // Compared as a ratio to 1, because the product itself is near 5.8e-32 and an absolute
    // tolerance of 1e-15 on it would accept even zero.
    EXPECT_NEAR(k.alphaRe2 / (k.constanteStructureFine * k.rayonClassiqueElectron *
                              k.rayonClassiqueElectron),
                1.0, 1e-15);
    // The electron's mass enters in MeV, so the product is in MeV times square metres; using the
    // mass in kilograms would break the ratio.
    EXPECT_NEAR(k.deuxPiMec2Re2 / (k.deuxPi * k.masseElectronMeV * k.rayonClassiqueElectron *
                                   k.rayonClassiqueElectron),
                1.0, 1e-15);
    // Exact equality: both factors are rounded doubles, and their product must still round to 180,
    // which the algebra alone does not guarantee.
    EXPECT_EQ(k.pi * k.radianEnDegre, 180.0);
}

}  // namespace
