#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mc_physics/tables/CConversionRangeEnergie.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "platform/Interface.h"
#include "platform/Ressources.h"

namespace {

template <class T>
void Configurer(T& c, CParticule& p) {
    c.tableElements = &TableRemplie();
    c.nombreElements = TableRemplie().nombreElements;
    c.particule = &p;
}

}  // namespace

TEST(ConversionRange, CasLimites) {
    CConversionRangeEnEnergiePourElectron e;
    Configurer(e, Particules().electron);
    CMateriau eau = MateriauTest("eau");
    const double e1 = e.EnergieDepuisRange(0.1, &eau);
    const double e2 = e.EnergieDepuisRange(0.1, &eau);
    EXPECT_EQ(e1, e2);
    EXPECT_EQ(e.constructionsTablesPertes, 1);
    EXPECT_EQ(e.tableRange.GetDimension(), 201);
    EXPECT_EQ(static_cast<int>(e.tablesPertes.size()), TableRemplie().nombreElements);

    CMateriau w = MateriauTest("W");
    EXPECT_EQ(e.EnergieDepuisRange(1e6, &w), 1e9);
    EXPECT_EQ(e.EnergieDepuisRange(1e-9, &w), 0.001);

    CMateriau vide = MateriauTest("Al");
    vide.densite = 0.0;
    EXPECT_EQ(e.EnergieDepuisRange(0.1, &vide), 0.0);

    CConversionRangeEnEnergiePourGamma g;
    Configurer(g, Particules().photon);
    g.EnergieDepuisRange(1.0, &eau);
    EXPECT_EQ(g.tableRange.GetDimension(), 101);

    // A neutral particle has no hadron loss.
    CConversionRangeEnEnergiePourProton n;
    Configurer(n, Particules().neutron);
    EXPECT_EQ(n.CalculerPerte(13, 10.0), 0.0);
    CConversionRangeEnEnergiePourProton p;
    Configurer(p, Particules().proton);
    EXPECT_GT(p.CalculerPerte(13, 10.0), 0.0);
}

// Below 30 keV an electron threshold is divided by 1 + 0.025 / (rho cut): halved for rho = 1
// and a cut of 0.025 mm (gold at that density, whose range of 30 keV exceeds the cut).
TEST(ConversionRange, DivisionDesPetitesEnergiesElectron) {
    CConversionRangeEnEnergiePourElectron e;
    Configurer(e, Particules().electron);
    CMateriau eau = MateriauTest("Au");
    eau.densite = 1.0;
    const double seuil = e.EnergieDepuisRange(0.025, &eau);
    const double tabule = e.ConvertirRangeEnEnergie(e.tableRange, 0.025);
    ASSERT_LT(tabule, 0.03);
    EXPECT_NEAR(seuil, std::max(tabule / 2.0, 0.001), 1e-15);
}

// Thresholds grow with the cut, for each particle and material.
TEST(ConversionRange, SeuilsCroissantsAvecLaCoupure) {
    CConversionRangeEnEnergiePourElectron e;
    CConversionRangeEnEnergiePourPositron p;
    CConversionRangeEnEnergiePourGamma g;
    Configurer(e, Particules().electron);
    Configurer(p, Particules().positron);
    Configurer(g, Particules().photon);
    CConversionRangeEnergie* convertisseurs[] = {&e, &p, &g};
    for (const char* nom : {"Al", "Si", "W", "eau"}) {
        CMateriau m = MateriauTest(nom);
        for (CConversionRangeEnergie* c : convertisseurs) {
            double precedent = 0.0;
            for (double coupure : {0.001, 0.01, 0.1, 1.0, 10.0}) {
                const double s = c->EnergieDepuisRange(coupure, &m);
                EXPECT_GE(s, precedent) << nom << " cut " << coupure;
                EXPECT_TRUE(std::isfinite(s));
                precedent = s;
            }
            EXPECT_GT(precedent, 0.001) << nom;
        }
    }
    // The electron threshold of 1 mm in water is a few hundred keV (range of 0.35 MeV ~ 1 mm).
    CMateriau eau = MateriauTest("eau");
    const double s = e.EnergieDepuisRange(1.0, &eau);
    EXPECT_GT(s, 0.25);
    EXPECT_LT(s, 0.45);
}

// A cut that is not a positive finite number is refused before any table is built; an empty
// element table is a reported failure, told once.
TEST(ConversionRange, RefusEtEchec) {
    CConversionRangeEnEnergiePourElectron e;
    Configurer(e, Particules().electron);
    CMateriau al = MateriauTest("Al");
    for (double coupure : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(e.EnergieDepuisRange(coupure, &al), CConversionRangeEnergie::ECHEC);
    }
    EXPECT_EQ(e.constructionsTablesPertes, 0);
    EXPECT_EQ(e.tableRange.GetDimension(), 0);
    // The bounded search ends on a NaN cut even when called directly.
    e.EnergieDepuisRange(1.0, &al);
    EXPECT_TRUE(std::isfinite(
        e.ConvertirRangeEnEnergie(e.tableRange, std::numeric_limits<double>::quiet_NaN())));

    CConversionRangeEnEnergiePourElectron sansElements;
    sansElements.particule = &Particules().electron;
    ChargerTextesAnglais();
    FileReponsesTest::Vider();
    EXPECT_EQ(sansElements.EnergieDepuisRange(1.0, &al), CConversionRangeEnergie::ECHEC);
    EXPECT_EQ(sansElements.EnergieDepuisRange(1.0, &al), CConversionRangeEnergie::ECHEC);
    EXPECT_TRUE(sansElements.tablesPertes.empty());
    const auto textes = FileReponsesTest::TextesMontres();
    ASSERT_EQ(textes.size(), 1u);
    EXPECT_EQ(textes[0], Texte(34142));
}
