#include "dose/CCourbeDose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// D(t) = 1e4 exp(-0.7 t), t in mm: log-linear interpolation reproduces it exactly.
double Exponentielle(double t) { return 1e4 * std::exp(-0.7 * t); }

CCourbeDose CourbeExponentielle() {
    std::vector<double> t, d;
    for (double v : {1.0, 2.0, 4.0, 7.0, 10.0}) {
        t.push_back(v);
        d.push_back(Exponentielle(v));
    }
    CCourbeDose c;
    c.AjouterCourbe(t, d);
    return c;
}

CCourbeDose Courbe(const std::vector<double>& t, const std::vector<double>& d) {
    CCourbeDose c;
    c.AjouterCourbe(t, d);
    return c;
}

TEST(CourbeDose, EmptyCurveGivesZeroDoseAndZeroThickness) {
    const CCourbeDose c;
    bool hors = false;
    int n = 0;
    for (double t : {0.0, 1.0, 1e6}) EXPECT_EQ(c.GetDose(t, hors, n), 0.0);
    EXPECT_FALSE(hors);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(c.GetEpaisseur(5.0), 0.0);
    EXPECT_EQ(c.GetEpaisseur(0.0), 0.0);
    EXPECT_FALSE(c.EstValide());
}

TEST(CourbeDose, ExponentialCurveIsInterpolatedExactlyInsideAndOutside) {
    const CCourbeDose c = CourbeExponentielle();
    bool hors = false;
    int n = 0;
    for (double t : {1.5, 2.0, 3.3, 6.99, 9.5}) {
        EXPECT_NEAR(c.GetDose(t, hors, n) / Exponentielle(t), 1.0, 1e-12) << t;
    }
    EXPECT_FALSE(hors);
    EXPECT_EQ(n, 0);

    // Beyond the last point the last interval extrapolates, flagged and counted.
    EXPECT_NEAR(c.GetDose(15.0, hors, n) / Exponentielle(15.0), 1.0, 1e-12);
    EXPECT_TRUE(hors);
    EXPECT_EQ(n, 1);
    // Before the first point the first interval extrapolates; below 1e-6 mm counts as 1e-6.
    EXPECT_NEAR(c.GetDose(0.5, hors, n) / Exponentielle(0.5), 1.0, 1e-12);
    EXPECT_NEAR(c.GetDose(0.0, hors, n) / Exponentielle(1e-6), 1.0, 1e-12);
    EXPECT_NEAR(c.GetDose(-3.0, hors, n) / Exponentielle(1e-6), 1.0, 1e-12);
    EXPECT_EQ(n, 4);
}

TEST(CourbeDose, EndPointsGiveTheirDoseAndCountAsOutside) {
    const CCourbeDose c = CourbeExponentielle();
    bool hors = false;
    int n = 0;
    EXPECT_DOUBLE_EQ(c.GetDose(10.0, hors, n), Exponentielle(10.0));
    EXPECT_TRUE(hors);
    EXPECT_EQ(n, 1);
    EXPECT_DOUBLE_EQ(c.GetDose(1.0, hors, n), Exponentielle(1.0));
    EXPECT_EQ(n, 2);
    // The flag is the caller's: an inside thickness never clears it.
    c.GetDose(5.0, hors, n);
    EXPECT_TRUE(hors);
    EXPECT_EQ(n, 2);
}

TEST(CourbeDose, ThicknessThatIsNotANumberHasNoDose) {
    const CCourbeDose c = CourbeExponentielle();
    bool hors = false;
    int n = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(c.GetDose(nan, hors, n)));
    EXPECT_TRUE(hors);
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(std::isnan(c.GetEpaisseur(nan)));
}

// An interval with a zero dose is linear, and an end that does not fall holds its dose: no
// dose climbs towards a floor. The solid-sphere curve that ends on a zero reads, at 10, 50, 99
// and 150 mm, doses that never rise.
TEST(CourbeDose, ZeroOrRisingEndsNeverMakeTheDoseRise) {
    const CCourbeDose c = Courbe({1.0, 2.0, 3.0, 4.0}, {100.0, 1.0, 0.0, 0.0});
    bool hors = false;
    int n = 0;
    EXPECT_NEAR(c.GetDose(1.5, hors, n), 10.0, 1e-12);  // both doses above zero: log-linear
    EXPECT_NEAR(c.GetDose(2.25, hors, n), 0.75, 1e-12);
    EXPECT_EQ(c.GetDose(3.5, hors, n), 0.0);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(c.GetDose(40.0, hors, n), 0.0);
    EXPECT_EQ(n, 1);

    // The curve: its last point a zero.
    const CCourbeDose zero = Courbe({1.0, 5.0, 10.0, 100.0}, {1e-3, 1e-8, 5.1e-13, 0.0});
    double avant = zero.GetDose(0.5, hors, n);
    for (double t : {1.0, 2.0, 5.0, 8.0, 10.0, 30.0, 50.0, 99.0, 100.0, 120.0, 150.0, 1000.0}) {
        const double ici = zero.GetDose(t, hors, n);
        EXPECT_GE(ici, 0.0) << t;
        EXPECT_LE(ici, avant) << t;
        avant = ici;
    }
    EXPECT_NEAR(zero.GetDose(55.0, hors, n), 5.1e-13 / 2, 1e-25);  // linear towards the zero
    // An end interval that rises is not extrapolated: its end dose holds beyond it.
    const CCourbeDose monte = Courbe({1.0, 5.0, 10.0}, {1e-9, 1e-8, 1e-7});
    EXPECT_EQ(monte.GetDose(150.0, hors, n), 1e-7);
    EXPECT_EQ(monte.GetDose(0.5, hors, n), 1e-9);
    // A falling end still extrapolates on its exponential: a decade per 5 mm.
    const CCourbeDose tombe = Courbe({0.0, 5.0}, {1.0, 0.1});
    EXPECT_NEAR(tombe.GetDose(10.0, hors, n), 0.01, 1e-12);
}

TEST(CourbeDose, InterpolationRuleAtItsSpecialPoints) {
    EXPECT_EQ(CCourbeDose::InterpolerLogLin(1.0, 2.0, 10.0, 1.0, 1.0), 10.0);
    EXPECT_EQ(CCourbeDose::InterpolerLogLin(1.0, 2.0, 10.0, 1.0, 2.0), 1.0);
    EXPECT_EQ(CCourbeDose::InterpolerLogLin(3.0, 3.0, 10.0, 1.0, 7.0), 10.0);
    EXPECT_EQ(CCourbeDose::InterpolerLogLin(1.0, 2.0, 0.0, 0.0, 1.5), 0.0);
    // A zero abscissa counts as 1e-10; x itself is not moved.
    EXPECT_NEAR(CCourbeDose::InterpolerLogLin(0.0, 1.0, 1.0, std::exp(-1.0), 0.5),
                std::exp(-(0.5 - 1e-10) / (1.0 - 1e-10)), 1e-15);
}

TEST(CourbeDose, ThicknessForADoseInvertsTheCurve) {
    const CCourbeDose c = CourbeExponentielle();
    for (double t : {1.0, 2.0, 4.0, 7.0, 10.0})
        EXPECT_NEAR(c.GetEpaisseur(Exponentielle(t)), t, 1e-12) << t;
    EXPECT_EQ(c.GetEpaisseur(0.0), 0.0);
    // Inside an interval ln t is linear in the dose: between (1, D1) and (2, D2) the dose half
    // way gives the geometric mean of the thicknesses.
    const double d1 = Exponentielle(1.0), d2 = Exponentielle(2.0);
    EXPECT_NEAR(c.GetEpaisseur(0.5 * (d1 + d2)), std::sqrt(2.0), 1e-12);
    // Above the first dose the first interval extrapolates.
    EXPECT_NEAR(c.GetEpaisseur(d1 + (d1 - d2)), 0.5, 1e-12);
}

TEST(CourbeDose, OnePointCurveIsConstant) {
    const CCourbeDose c = Courbe({3.0}, {50.0});
    bool hors = false;
    int n = 0;
    EXPECT_EQ(c.GetDose(1.0, hors, n), 50.0);
    EXPECT_EQ(c.GetDose(3.0, hors, n), 50.0);
    EXPECT_TRUE(hors);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(c.GetEpaisseur(7.0), 3.0);
    EXPECT_FALSE(c.EstValide());

    CCourbeDose somme = c;
    ASSERT_TRUE(somme.AjouterCourbe({3.0, 5.0}, {1.0, 2.0}));
    EXPECT_EQ(somme.GetEpaisseurs(), (std::vector<double>{3.0, 5.0}));
    EXPECT_EQ(somme.GetDoses(), (std::vector<double>{51.0, 52.0}));
}

TEST(CourbeDose, AddingToAnEmptyCurveCopiesThePartialCurveAsItIs) {
    CCourbeDose c;
    ASSERT_TRUE(c.AjouterCourbe({3.0, 1.0, 2.0}, {1.0, 3.0, 2.0}));
    EXPECT_EQ(c.GetEpaisseurs(), (std::vector<double>{3.0, 1.0, 2.0}));
    EXPECT_EQ(c.GetDoses(), (std::vector<double>{1.0, 3.0, 2.0}));
    c.Trier();
    EXPECT_EQ(c.GetEpaisseurs(), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(c.GetDoses(), (std::vector<double>{3.0, 2.0, 1.0}));
}

TEST(CourbeDose, PartialCurvesOnOneGridAddPointByPoint) {
    const std::vector<double> t = {0.5, 1.0, 2.0, 5.0};
    const std::vector<double> e = {900.0, 300.0, 40.0, 2.0};
    const std::vector<double> p = {50.0, 30.0, 20.0, 10.0};
    const std::vector<double> g = {4.0, 3.0, 2.0, 1.0};
    CCourbeDose total;
    for (const auto* partielle : {&e, &p, &g}) ASSERT_TRUE(total.AjouterCourbe(t, *partielle));
    EXPECT_EQ(total.GetEpaisseurs(), t);
    for (std::size_t i = 0; i < t.size(); ++i)
        EXPECT_DOUBLE_EQ(total.GetDoses()[i], e[i] + p[i] + g[i]) << i;
    // Within 1e-6 mm a partial point coincides with a point of the curve.
    ASSERT_TRUE(total.AjouterCourbe({0.5 + 5e-7, 5.0 - 5e-7}, {1.0, 1.0}));
    EXPECT_EQ(total.GetNombrePoints(), 4);
    EXPECT_DOUBLE_EQ(total.GetDoses()[0], 955.0);
    EXPECT_DOUBLE_EQ(total.GetDoses()[3], 14.0);
}

TEST(CourbeDose, PartialCurveOnAnotherGridAddsAtEveryThicknessOfBoth) {
    // Both curves exponential, so each is read exactly between and beyond its points: the sum
    // must be E(t) + P(t) at every thickness of either grid.
    auto partielle = [](double t) { return 5.0 * std::exp(-0.2 * t); };
    CCourbeDose c = CourbeExponentielle();
    ASSERT_TRUE(
        c.AjouterCourbe({12.0, 3.0, 0.5}, {partielle(12.0), partielle(3.0), partielle(0.5)}));
    const std::vector<double> attendues = {0.5, 1.0, 2.0, 3.0, 4.0, 7.0, 10.0, 12.0};
    EXPECT_EQ(c.GetEpaisseurs(), attendues);
    for (std::size_t i = 0; i < attendues.size(); ++i) {
        const double somme = Exponentielle(attendues[i]) + partielle(attendues[i]);
        EXPECT_NEAR(c.GetDoses()[i] / somme, 1.0, 1e-12) << attendues[i];
    }
    // A partial point just below a point of the curve (within 1e-6 mm) is that point.
    CCourbeDose d = CourbeExponentielle();
    ASSERT_TRUE(d.AjouterCourbe({4.0 - 5e-7, 7.0}, {1.0, 1.0}));
    EXPECT_EQ(d.GetNombrePoints(), 5);
    EXPECT_DOUBLE_EQ(d.GetDoses()[2], Exponentielle(4.0) + 1.0);
}

TEST(CourbeDose, PartialCurveOfUnequalLengthsIsRefused) {
    CCourbeDose c = CourbeExponentielle();
    const std::vector<double> avant = c.GetDoses();
    EXPECT_FALSE(c.AjouterCourbe({1.0, 2.0}, {1.0}));
    EXPECT_EQ(c.GetDoses(), avant);
    CCourbeDose vide;
    EXPECT_FALSE(vide.AjouterCourbe({1.0}, {}));
    EXPECT_EQ(vide.GetNombrePoints(), 0);
}

TEST(CourbeDose, CopiesTakeThePointsAndTheDefaultUnits) {
    CCourbeDose source = CourbeExponentielle();
    source.SetUniteEpaisseur(CCourbeDose::UNITE_MILS_AL);
    source.SetUniteDose(CCourbeDose::UNITE_GRAY);

    const CCourbeDose copie(source);
    EXPECT_EQ(copie.GetEpaisseurs(), source.GetEpaisseurs());
    EXPECT_EQ(copie.GetDoses(), source.GetDoses());
    EXPECT_EQ(copie.GetUniteEpaisseur(), CCourbeDose::UNITE_G_CM2_AL);
    EXPECT_EQ(copie.GetUniteDose(), CCourbeDose::UNITE_RAD);
    EXPECT_EQ(copie.GetFacteurEpaisseur(), 3.7052);

    CCourbeDose cible;
    cible.SetUniteEpaisseur(CCourbeDose::UNITE_MM);
    cible = source;
    EXPECT_EQ(cible.GetDoses(), source.GetDoses());
    EXPECT_EQ(cible.GetUniteEpaisseur(), CCourbeDose::UNITE_G_CM2_AL);
    EXPECT_EQ(cible.GetUniteDose(), CCourbeDose::UNITE_RAD);

    source.Reinitialiser();
    EXPECT_EQ(source.GetNombrePoints(), 0);
    EXPECT_EQ(source.GetUniteEpaisseur(), CCourbeDose::UNITE_G_CM2_AL);
    EXPECT_EQ(source.GetUniteDose(), CCourbeDose::UNITE_RAD);
}

TEST(CourbeDose, ValidityCheckRefusesUnusableCurves) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> t, d;
        bool valide;
    } cas[] = {
        {{0.0, 1.0}, {10.0, 0.0}, true},
        {{1.0, 1.0, 2.0}, {10.0, 9.0, 1.0}, true},  // repeated thickness: still usable
        {{1.0}, {10.0}, false},
        {{1.0, nan}, {10.0, 1.0}, false},
        {{1.0, 2.0}, {inf, 1.0}, false},
        {{-1.0, 2.0}, {10.0, 1.0}, false},
        {{1.0, 2.0}, {10.0, -1.0}, false},
        {{2.0, 1.0}, {1.0, 10.0}, false},  // not sorted
    };
    for (const auto& c : cas)
        EXPECT_EQ(Courbe(c.t, c.d).EstValide(), c.valide) << c.t[0] << " " << c.d[0];
}

TEST(CourbeDose, FormatNamesAndUnitFactors) {
    EXPECT_EQ(CCourbeDose::NomFormat(300), "Common Format (Total dose)");
    EXPECT_EQ(CCourbeDose::NomFormat(301), "KARVI Format (Total dose)");
    EXPECT_EQ(CCourbeDose::NomFormat(302), "Line Format (Total dose, one file)");
    EXPECT_EQ(CCourbeDose::NomFormat(303), "Line Format (Separated dose, one file)");
    EXPECT_EQ(CCourbeDose::NomFormat(304), "Line Format (Separated dose, three files)");
    EXPECT_EQ(CCourbeDose::NomFormat(305), "");
    // 1 g/cm2 of aluminium (2.699 g/cm3) is 3.7052 mm; 1 mil is 25.4 micrometres; 1 Gy = 100 rad.
    EXPECT_EQ(CCourbeDose::FacteurUniteEpaisseur(102), 3.7052);
    EXPECT_EQ(CCourbeDose::FacteurUniteEpaisseur(103), 0.0254);
    EXPECT_EQ(CCourbeDose::FacteurUniteEpaisseur(104), 1.0);
    EXPECT_EQ(CCourbeDose::FacteurUniteDose(101), 100.0);
    EXPECT_EQ(CCourbeDose::FacteurUniteDose(100), 1.0);
}

}  // namespace
