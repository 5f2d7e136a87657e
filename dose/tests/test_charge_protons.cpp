// Proton charging: the stopping tables read by their rules, the fluence carried through a shield
// without extrapolating the incident spectrum, the chord from hits, the one-way current of an
// isotropic field, a thin element that stops only the short-range protons, and the result table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dose/ChargeProtons.h"
#include "dose/FluxFaces.h"
#include "platform/Fichiers.h"
#include "platform/Ressources.h"
#include "platform/Texte.h"
#include "platform/tests/OutilsTest.h"

namespace {

const std::string kInstallation = VOSTREL_BIN_DIR;

TablesProtons TablesInstallees() {
    TablesProtons t;
    EXPECT_TRUE(LireTableArretProtons(kInstallation + "/Hydrogen in Aluminum", &t.parcoursAl,
                                      &t.arretAl, &t.energieParcoursAl));
    EXPECT_TRUE(LireTableArretProtons(kInstallation + "/Hydrogen in Silicon", nullptr, nullptr,
                                      &t.energieParcoursSi));
    return t;
}

// Flux 1e4 / E^2 per cm2 per MeV from e1 to e2 MeV.
CSpectreEnergie Spectre(double e1, double e2) {
    CSpectreEnergie s;
    for (double e = e1; e <= e2 * (1 + 1e-9); e *= std::pow(10.0, 0.02))
        s.GetTableBrute().InsererValeurs(e, 1e4 / (e * e));
    s.Initialisation(1);
    return s;
}

// Flux 2000 exp(-E / 5) over the whole grid, 0.001 to 1000 MeV: 1e4 protons per cm2 per s
// in all, with no edge inside the grid.
CSpectreEnergie SpectreExponentiel() {
    CSpectreEnergie s;
    for (double e : GrilleFluenceProtons())
        s.GetTableBrute().InsererValeurs(e, 2000 * std::exp(-e / 5));
    s.Initialisation(1);
    return s;
}

TEST(ChargeProtons, StoppingTablesFollowTheirUnits) {
    const std::string d = DossierTestFrais("srim");
    ASSERT_FALSE(d.empty());
    const std::string texte =
        "header\n-----------  ----\n  (MeV) (mm)\n"
        "10 keV 1 0.5 2 um\n2 MeV 3 0 5 mm\n1 GeV 4 0 1 m\nshort line\n500 eV 9 1 3000 A\n" +
        std::string(59, '-') + "\n7 MeV 1 1 1 mm\n";
    ASSERT_TRUE(EcrireFichierAtomique(d + "t", texte));
    CDataSet r, s, i;
    ASSERT_TRUE(LireTableArretProtons(d + "t", &r, &s, &i));
    ASSERT_EQ(r.Dimension(), 4);
    const double e[4] = {0.01, 2, 1000, 5e-4}, mm[4] = {0.002, 5, 1000, 3e-4},
                 sp[4] = {1.5, 3, 4, 10};
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(r.GetX(k), e[k]);
        EXPECT_DOUBLE_EQ(r.GetY(k), mm[k]);
        EXPECT_DOUBLE_EQ(s.GetY(k), sp[k]);
        EXPECT_DOUBLE_EQ(i.GetX(k), mm[k]);
        EXPECT_DOUBLE_EQ(i.GetY(k), e[k]);
    }
    // Without the dashed line the tables stay empty; a missing file is refused.
    ASSERT_TRUE(EcrireFichierAtomique(d + "u", "1 MeV 1 1 1 mm 2\n"));
    EXPECT_TRUE(LireTableArretProtons(d + "u", &r, &s, &i));
    EXPECT_EQ(r.Dimension(), 0);
    EXPECT_FALSE(LireTableArretProtons(d + "absent", &r, &s, &i));
    SupprimerArborescence(d);
    // The installed tables: a 10 MeV proton runs about 0.63 mm in aluminium (CSDA).
    const TablesProtons t = TablesInstallees();
    ASSERT_GT(t.parcoursAl.Dimension(), 20);
    EXPECT_NEAR(t.parcoursAl.Y(10.0, 100), 0.63, 0.05);
    EXPECT_GT(t.energieParcoursSi.Dimension(), 20);
}

TEST(ChargeProtons, FluenceBehindAShieldIsNeverExtrapolated) {
    const TablesProtons t = TablesInstallees();
    const CSpectreEnergie in = Spectre(1, 100);
    CSpectreEnergie out;
    ASSERT_TRUE(TransporterFluence(0.0, t, in, out));
    const CDataSet& b = out.GetTableBrute();
    for (int k = 0; k < b.Dimension(); ++k) {
        const double e = b.GetX(k);
        EXPECT_GE(b.GetY(k), 0) << e;
        if (e < 0.99 || e > 101) EXPECT_EQ(b.GetY(k), 0) << e;
        else if (e > 1.01 && e < 99) EXPECT_NEAR(b.GetY(k) / (1e4 / (e * e)), 1, 0.02) << e;
    }
    // Behind 1 mm the exit spectrum starts at 0 and stays positive below 100 MeV.
    ASSERT_TRUE(TransporterFluence(1.0, t, in, out));
    EXPECT_GT(out.GetTableBrute().Y(5.0, 100), 0);
    // Every entry energy above the spectrum: nothing reaches the point.
    EXPECT_FALSE(TransporterFluence(1e6, t, in, out));
}

TEST(ChargeProtons, ChordFromHits) {
    EXPECT_DOUBLE_EQ(CordeDepuisImpacts({}), 0);
    EXPECT_DOUBLE_EQ(CordeDepuisImpacts({2}), 2);
    EXPECT_DOUBLE_EQ(CordeDepuisImpacts({1, 4}), 3);
    EXPECT_DOUBLE_EQ(CordeDepuisImpacts({2, 5, 7}), 4);
    EXPECT_DOUBLE_EQ(CordeDepuisImpacts({1, 2, 5, 9}), 5);
}

TEST(ChargeProtons, IsotropicFieldGivesTheOneWayCurrent) {
    const TablesProtons t = TablesInstallees();
    const CSpectreEnergie in = SpectreExponentiel();
    const double phi = 1e4;
    // A thick element: every entering proton stops; no shielding.
    for (const auto& [nt, np] : {std::pair<int, int>{20, 40}, std::pair<int, int>{21, 41}}) {
        const std::vector<double> zero(static_cast<size_t>(nt * np), 0.0);
        for (const Vecteur& n : {Vecteur(0, 0, 1), Vecteur(1, 0, 0)}) {
            const double j = CourantSurface(
                n, nt, np, zero,
                [&](const Vecteur& v) { return v.ProduitScalaire(n) < 0 ? 1e4 : 0.0; }, t, in);
            EXPECT_NEAR(j / (phi / 4), 1, 0.02) << nt << "x" << np;
        }
    }
}

TEST(ChargeProtons, ThinElementStopsOnlyShortRangeProtons) {
    const TablesProtons t = TablesInstallees();
    const CSpectreEnergie in = SpectreExponentiel();
    const int nt = 10, np = 20;
    const std::vector<double> zero(static_cast<size_t>(nt * np), 0.0);
    const Vecteur n(0, 0, 1);
    // Chord 0.1 mm of silicon everywhere inside: only protons below E_c stop.
    const double c = 0.1;
    const double ec = t.energieParcoursSi.Y(c, 100);
    ASSERT_GT(ec, 1);
    ASSERT_LT(ec, 100);
    const double j = CourantSurface(
        n, nt, np, zero, [&](const Vecteur& v) { return v.z < 0 ? c : 0.0; }, t, in);
    double s = 0;
    for (int a = 0; a < nt; ++a)
        for (int b = 0; b < np; ++b) s += std::fabs(std::max(0.0, DirectionGrille(a, b, nt, np).z));
    const double attendu = 1e4 * (1.0 - std::exp(-ec / 5)) * s / (nt * np);
    EXPECT_NEAR(j / attendu, 1, 0.02);
    // A chord below 1e-6 mm collects nothing.
    EXPECT_EQ(CourantSurface(
                  n, nt, np, zero, [](const Vecteur&) { return 1e-7; }, t, in),
              0.0);
}

TEST(ChargeProtons, ResultTablePairsEachElementWithItsCurrent) {
    const std::string t = TexteResultatsCharge({{"Boitier", 1e10}, {"B", 0}}, {"Sans forme"},
                                               "\t\t\t 2026/01/02\t03:04:05\n");
    // Longest name 7: margins of 3, column width 10.
    EXPECT_NE(t.find("#  N\xC2\xB0  |   Charging     |   Name   |\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 00001 |\t 1.602e-009 | Boitier  |\n"), std::string::npos) << t;
    EXPECT_NE(t.find(" 00002 |\t 0.000e+000 | B        |\n"), std::string::npos) << t;
    EXPECT_NE(t.find("# Skipped (no shape): Sans forme\n"), std::string::npos);
    EXPECT_NE(t.find("PROTON CHARGING CALCULATION RESULTS\t\t\t 2026/01/02\t03:04:05\n"),
              std::string::npos);
}

}  // namespace
