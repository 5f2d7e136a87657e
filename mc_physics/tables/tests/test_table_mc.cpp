#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/tests/BitsDouble.h"
#include "mc_physics/tables/CTableMC.h"

namespace {

CTableMC Grille(const std::vector<double>& x, const std::vector<double>& y) {
    CTableMC t;
    for (size_t i = 0; i < x.size(); ++i) t.AjouterPoint(x[i], y[i]);
    return t;
}

double Cubique(double x) { return 0.3 * x * x * x - 2.0 * x * x + x - 4.0; }

// lire() counts the faults of its reads: none on this thread, then none on another.
template <class Lire>
void SansFauteSurDeuxFils(Lire lire) {
    EXPECT_EQ(lire(), 0);
    int fautesAutreFil = -1;
    std::thread fil([&] { fautesAutreFil = lire(); });
    fil.join();
    EXPECT_EQ(fautesAutreFil, 0);
}

}  // namespace

TEST(TableMC, ConstructionDesGrillesLog) {
    CTableMC t;
    t.InitialiserGrilleLog(0, 1e-3, 1e3);
    ASSERT_EQ(t.GetDimension(), 2);
    EXPECT_DOUBLE_EQ(t.GetEnergie(0), 1e-3);
    EXPECT_DOUBLE_EQ(t.GetEnergie(1), 1e3);
    EXPECT_EQ(t.GetValeur(0), 0.0);
    EXPECT_EQ(t.GetValeur(1), 0.0);
    EXPECT_EQ(t.typeGrille, CTableMC::GRILLE_LOG10);

    t.InitialiserGrilleLogBornee(10, 0.0, 1e40);
    ASSERT_EQ(t.GetDimension(), 11);
    EXPECT_NEAR(t.GetEnergie(0), 1e-9, 1e-21);
    EXPECT_NEAR(t.GetEnergie(10), 1e30, 1e18);

    t.AjouterPoint(2e30, 1.0);
    EXPECT_EQ(t.typeGrille, CTableMC::GRILLE_QUELCONQUE);
}

// Interval and out-of-range flag of a lookup, on both grid kinds.
TEST(TableMC, DrapeauEtIntervalleDeLaRecherche) {
    CTableMC log;
    log.InitialiserGrilleLog(200, 1e-3, 1e9);
    for (int i = 0; i < log.GetDimension(); ++i) log.SetValeur(i, i);  // value = index
    CTableMC arb = Grille({1, 2, 4, 8}, {1, 2, 3, 4});
    struct Cas {
        const CTableMC* table;
        double energie;
        bool drapeau;
        double valeurAttendue;  // NaN: not checked
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Cas cas[] = {
        {&log, 1e-3, false, 0.0},  // first energy of a log grid is in range
        {&log, 5e-4, true, nan},   // below: interval 0
        {&log, 2e9, true, nan},    // above: interval 199
        {&log, 0.0, true, nan},    // not a logarithm: below the grid, no undefined conversion
        {&log, -1.0, true, nan},  {&log, nan, true, nan}, {&log, inf, true, nan},
        {&arb, 1.0, true, 1.0},  // first energy of an arbitrary grid raises the flag
        {&arb, 3.0, false, nan},  {&arb, 8.0, true, 4.0}, {&arb, 0.0, true, nan},
    };
    for (const Cas& c : cas) {
        bool drapeau = !c.drapeau;
        const double v = c.table->Valeur(c.energie, drapeau);
        EXPECT_EQ(drapeau, c.drapeau) << "E = " << c.energie;
        if (!std::isnan(c.valeurAttendue)) {
            EXPECT_DOUBLE_EQ(v, c.valeurAttendue) << "E = " << c.energie;
        }
    }
    // The log grid's intervals: interval 0 below, 199 above (value index interpolated log-log
    // through the end interval, i.e. extrapolated from points 199 and 200).
    bool d;
    EXPECT_NEAR(log.Valeur(std::sqrt(log.GetEnergie(1) * log.GetEnergie(2)), d), std::sqrt(2.0),
                1e-12);
    EXPECT_FALSE(d);
    const double e199 = log.GetEnergie(199), e200 = log.GetEnergie(200);
    EXPECT_NEAR(log.Valeur(2e9, d), log.Interpoler(199, 2e9), 1e-12);
    EXPECT_NEAR(log.Interpoler(199, std::sqrt(e199 * e200)), std::sqrt(199.0 * 200.0), 1e-9);
    EXPECT_NEAR(log.Valeur(3e-4, d), log.Interpoler(0, 3e-4), 1e-15);
}

TEST(TableMC, TableVideEtTableDUnPoint) {
    CTableMC vide;
    bool drapeau = false;
    EXPECT_EQ(vide.Valeur(1.0, drapeau), 0.0);
    EXPECT_FALSE(drapeau);  // untouched
    CTableMC un = Grille({2.0}, {7.0});
    EXPECT_EQ(un.Valeur(1.0, drapeau), 7.0);
    EXPECT_TRUE(drapeau);
    CTableMC unLog;
    unLog.InitialiserGrilleLog(1, 1.0, 10.0);
    unLog.donnees.Vider();
    unLog.donnees.InsererValeurs(5.0, 3.0);
    drapeau = false;
    EXPECT_EQ(unLog.Valeur(5.0, drapeau), 3.0);
    EXPECT_TRUE(drapeau);
}

TEST(TableMC, InterpolationSansSpline) {
    struct Cas {
        double x0, y0, x1, y1, e, attendu;
    };
    const Cas cas[] = {
        {1, 0, 100, 0, 10, 0.0},        // two zeros
        {1, 0, 3, 4, 2, 2.0},           // one zero: linear
        {0, 1, 2, 5, 1, 3.0},           // zero energy: linear
        {1, 1, 100, 10000, 10, 100.0},  // log-log
        {1, 5, 100, 6, 1, 5.0},         // exact ends
        {1, 5, 100, 6, 100, 6.0},
    };
    for (const Cas& c : cas) {
        const CTableMC t = Grille({c.x0, c.x1}, {c.y0, c.y1});
        EXPECT_NEAR(t.Interpoler(0, c.e), c.attendu, 1e-12 * std::max(1.0, c.attendu));
    }
}

TEST(TableMC, SetValeurEtRemiseAZero) {
    CTableMC t;
    t.InitialiserGrilleLog(4, 1, 1e4);
    EXPECT_EQ(t.SetValeur(-1, 1.0), 1);
    EXPECT_EQ(t.SetValeur(5, 1.0), 2);
    EXPECT_EQ(t.SetValeur(4, 9.0), 0);
    EXPECT_EQ(t.GetValeur(4), 9.0);
    t.RemiseAZeroValeurs();
    EXPECT_EQ(t.GetValeur(4), 0.0);
    EXPECT_DOUBLE_EQ(t.GetEnergie(4), 1e4);
}

// The not-a-knot spline reproduces any cubic: at the first points too (where a wrong end
// condition shows), on an even grid and on an uneven one.
TEST(TableMC, SplineReproduitUneCubique) {
    const std::vector<std::vector<double>> grilles = {
        {0, 1, 2, 3, 4, 5, 6, 7},
        {0.5, 0.7, 1.6, 2.0, 3.1, 3.3, 5.0, 6.2, 8.0},
        {1, 2, 3.5, 3.6, 7},
    };
    for (const auto& x : grilles) {
        std::vector<double> y;
        for (double v : x) y.push_back(Cubique(v));
        CTableMC t = Grille(x, y);
        ASSERT_TRUE(t.CalculerSpline());
        ASSERT_EQ(t.derivees2.size(), x.size());
        for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(t.derivees2[i], 1.8 * x[i] - 4.0, 1e-9);
        for (int i = 0; i + 1 < t.GetDimension(); ++i) {
            for (double f : {0.13, 0.5, 0.91}) {
                const double e = x[i] + f * (x[i + 1] - x[i]);
                EXPECT_NEAR(t.Interpoler(i, e), Cubique(e),
                            1e-12 * std::max(1.0, std::fabs(Cubique(e))));
            }
        }
    }
    // The second derivatives of the cubic sampled at 0..7 at the first three points.
    std::vector<double> x = {0, 1, 2, 3, 4, 5, 6, 7}, y;
    for (double v : x) y.push_back(0.5 * v * v * v - 2 * v * v);  // s = 3x - 4
    CTableMC t = Grille(x, y);
    ASSERT_TRUE(t.CalculerSpline());
    EXPECT_NEAR(t.derivees2[0], -4.0, 1e-9);
    EXPECT_NEAR(t.derivees2[1], -1.0, 1e-9);
    EXPECT_NEAR(t.derivees2[2], 2.0, 1e-9);
}

TEST(TableMC, SplineDUneDroiteEtRefus) {
    CTableMC droite = Grille({1, 2, 4, 5, 9, 12}, {3, 5, 9, 11, 19, 25});
    ASSERT_TRUE(droite.CalculerSpline());
    bool d;
    for (double e : {1.5, 3.0, 4.2, 7.7, 11.0}) EXPECT_DOUBLE_EQ(droite.Valeur(e, d), 2 * e + 1);

    CTableMC quatre = Grille({1, 2, 3, 4}, {1, 2, 3, 4});
    EXPECT_FALSE(quatre.CalculerSpline());
    EXPECT_FALSE(quatre.spline);
    CTableMC doublon = Grille({1, 2, 2, 3, 4}, {1, 2, 3, 4, 5});
    EXPECT_FALSE(doublon.CalculerSpline());
    EXPECT_FALSE(doublon.spline);
    EXPECT_TRUE(doublon.derivees2.empty());
}

TEST(TableMC, CopieEtVecteursBornes) {
    CTableMC a = Grille({1, 2, 3, 4, 5}, {1, 4, 9, 16, 25});
    a.CalculerSpline();
    CTableMC b;
    b.InitialiserGrilleLog(3, 1, 10);
    b = a;
    EXPECT_TRUE(b.spline);
    EXPECT_EQ(b.derivees2, a.derivees2);
    EXPECT_EQ(b.typeGrille, CTableMC::GRILLE_QUELCONQUE);

    CVecteurDeTables v;
    for (int i = 0; i < 3; ++i) v.Ajouter(Grille({1, 2}, {double(i), double(i)}));
    EXPECT_EQ(v.GetTable(-4).GetValeur(0), 0.0);
    EXPECT_EQ(v.GetTable(7).GetValeur(0), 2.0);
    EXPECT_EQ(v.GetTable(1).GetValeur(0), 1.0);

    CVecteurDeDonneesPhysiques dp;
    for (int i = 0; i < 2; ++i) {
        CDonneesPhysiques d;
        d.indiceMateriau = i;
        dp.Ajouter(d);
    }
    EXPECT_EQ(dp.GetDonnees(-1).indiceMateriau, 0);
    EXPECT_EQ(dp.GetDonnees(5).indiceMateriau, 1);
    CVecteurDeDonneesPhysiques copie;
    copie.Copier(&dp);
    copie.Copier(nullptr);
    EXPECT_EQ(copie.GetTaille(), 2);

    CVecteurDeTableauxPerteEnergie vp;
    CTableauxPerteEnergie tp;
    tp.energieParcoursTotal = Grille({1, 2}, {5, 5});
    vp.Ajouter(CTableauxPerteEnergie());
    vp.Ajouter(tp);
    EXPECT_EQ(vp.GetTableEnergieRangeTotal(9).GetDimension(), 2);
    EXPECT_EQ(vp.GetTableEnergieRangeTotal(-9).GetDimension(), 0);
}

// Log grids of different extents and steps read at a cycle of energies longer than any memory of
// recent logarithms, in an order that revisits them: every value is the power law the log-log
// interpolation reproduces, on every thread.
TEST(TableMC, LookUpsAtRevisitedEnergiesOnSeveralGrids) {
    struct Loi {
        int n;
        double emin, emax, exposant;
    };
    const Loi lois[] = {{120, 1e-4, 1e5, 2.0}, {37, 1e-3, 10, -1.5}, {500, 0.5, 2e3, 0.7}};
    std::vector<CTableMC> tables;
    for (const Loi& l : lois) {
        CTableMC t;
        t.InitialiserGrilleLog(l.n, l.emin, l.emax);
        for (int i = 0; i < t.GetDimension(); ++i)
            t.SetValeur(i, std::pow(t.GetEnergie(i), l.exposant));
        tables.push_back(t);
    }
    const double energies[] = {0.7, 3.0, 0.7, 1.1, 9.5, 3.0, 2.2,
                               0.9, 5.5, 1.1, 0.7, 8.0, 2.2, 0.7};
    auto lire = [&] {
        int fautes = 0;
        for (int tour = 0; tour < 3; ++tour)
            for (double E : energies)
                for (size_t k = 0; k < tables.size(); ++k) {
                    bool hors = true;
                    const double v = tables[k].Valeur(E, hors);
                    const double attendu = std::pow(E, lois[k].exposant);
                    if (hors || !(std::fabs(v - attendu) <= 1e-9 * attendu)) ++fautes;
                }
        return fautes;
    };
    SansFauteSurDeuxFils(lire);
}

// Log-log values after every way a table's points change (appended, set one by one in any
// order, zeroed, copied, changed behind the table's back through its data set): each lookup
// equals the three-logarithm formula on the current points, to the last bit.
TEST(TableMC, LogLogValuesFollowEveryChangeOfTheirPoints) {
    auto formule = [](const CTableMC& t, double e) {
        int k = 0;
        while (k + 2 < t.GetDimension() && t.GetEnergie(k + 1) <= e) ++k;
        const double x0 = t.GetEnergie(k), x1 = t.GetEnergie(k + 1), y0 = t.GetValeur(k),
                     y1 = t.GetValeur(k + 1);
        if (e == x0) return y0;
        if (e == x1) return y1;
        if (!(e > 0) || !(y0 > 0) || !(y1 > 0)) return y0 + (e - x0) * (y1 - y0) / (x1 - x0);
        return y0 * std::exp(std::log(y1 / y0) / std::log(x1 / x0) * std::log(e / x0));
    };
    auto verifier = [&](const CTableMC& t, const char* etape) {
        const double x0 = t.GetEnergie(0), x1 = t.GetEnergie(t.GetDimension() - 1);
        std::vector<double> energies;
        for (int j = 0; j <= 40; ++j)
            energies.push_back(x0 * std::pow(x1 / x0, j / 40.0) * (1.0 + 1e-3 * (1 + j % 3)));
        // Below the first point (the first interval extrapolated), at zero and below: linear.
        for (double e : {0.5 * x0, 1e-3 * x0, 0.0, -0.0, -x0}) energies.push_back(e);
        for (double e : energies) {
            if (!(e < x1)) continue;
            bool hors = false;
            EXPECT_EQ(t.Valeur(e, hors), formule(t, e)) << etape << " at E = " << e;
        }
    };

    CTableMC a = Grille({1, 2, 4, 8, 16, 32}, {5, 3, 2.5, 7, 1e-3, 0.2});
    verifier(a, "appended");
    a.SetValeur(2, 40.0);
    verifier(a, "one value set");
    a.SetValeur(4, 0.0);
    verifier(a, "a zero between two values");
    a.SetValeur(4, 9.0);
    verifier(a, "the zero replaced");
    a.donnees.SetY(3, 0.07);
    verifier(a, "a value changed in the data set");
    CTableMC b(a);
    b.SetValeur(1, 11.0);
    verifier(b, "copy changed");
    verifier(a, "original after its copy changed");
    a.AjouterPoint(64, 3.0);
    verifier(a, "appended after changes");
    a.RemiseAZeroValeurs();
    for (int i = a.GetDimension() - 1; i >= 0; --i) a.SetValeur(i, 1.0 + i * i);
    verifier(a, "zeroed then set from the end");

    CTableMC l;
    l.InitialiserGrilleLog(50, 1e-3, 1e3);
    for (int i = 0; i < l.GetDimension(); i += 2) l.SetValeur(i, std::pow(l.GetEnergie(i), 1.3));
    verifier(l, "log grid half set");
    for (int i = 1; i < l.GetDimension(); i += 2) l.SetValeur(i, 2.0 / l.GetEnergie(i));
    verifier(l, "log grid filled");
    CTableMC c;
    c = a;
    c.donnees.InsererValeurs(128, 4.0);
    verifier(c, "a point appended to the data set");
    c.SetValeur(6, 0.5);
    verifier(c, "then a value set");
}

namespace {

// A lookup with its interval placed by the logarithm: q = (log E - log x0) / step + 1 from the
// grid's end points (how a log grid takes its first logarithm and step when built), or by
// bisection on an arbitrary grid; then the interval's interpolation.
double ValeurParLogarithme(const CTableMC& t, double e, bool& hors) {
    const int n = t.GetDimension();
    if (n == 0) return 0.0;
    if (n == 1) {
        hors = true;
        return t.GetValeur(0);
    }
    int k;
    const std::vector<double>& x = t.donnees.GetTabX();
    if (!(e > 0) || !std::isfinite(e)) {
        hors = true;
        k = 0;
    } else if (t.typeGrille == CTableMC::GRILLE_QUELCONQUE) {
        hors = e <= x.front() || e >= x.back();
        if (e <= x.front()) k = 0;
        else if (e >= x.back()) k = n - 2;
        else k = static_cast<int>(std::upper_bound(x.begin(), x.end(), e) - x.begin()) - 1;
    } else {
        const bool decimal = t.typeGrille == CTableMC::GRILLE_LOG10;
        auto lg = [&](double v) { return decimal ? std::log10(v) : std::log(v); };
        const double lmin = lg(x.front()), pas = (lg(x.back()) - lmin) / (n - 1);
        // Interval floor(q) - 1 for 1 <= q < n; below, or no number, the first; above, the last.
        const double q = (lg(e) - lmin) / pas + 1.0;
        const bool dessus = pas > 0 && std::isfinite(q) && q >= n;
        hors = !(pas > 0 && q >= 1.0 && q < n);
        k = !hors ? static_cast<int>(q) - 1 : dessus ? n - 2 : 0;
    }
    // Log-log between two positive values: y0 (E / x0)^p, p = ln(y1 / y0) / ln(x1 / x0).
    const double x0 = t.GetEnergie(k), x1 = t.GetEnergie(k + 1), y0 = t.GetValeur(k),
                 y1 = t.GetValeur(k + 1);
    if (!t.spline && e > 0 && e != x0 && e != x1 && y0 > 0 && y1 > 0)
        return y0 * std::exp(std::log(y1 / y0) / std::log(x1 / x0) * std::log(e / x0));
    return t.Interpoler(k, e);
}

}  // namespace

// Every lookup equals, to the last bit and with the same flag, the interpolation over the
// interval the logarithm gives: log10, ln and arbitrary grids, log-log and spline tables, at
// the points and a few roundings off them, between them, at the ends, outside, at zero,
// negative and non-finite energies, and a log-uniform sweep; tables of 0, 1 and 2 points.
TEST(TableMC, LookUpEqualsTheIntervalOfTheLogarithmBitForBit) {
    struct Grille {
        const char* nom;
        int n;
        double emin, emax, exposant;
        int genre;  // 0 log10, 1 log10 with spline, 2 ln, 3 arbitrary, 4 log10 with zeros
    };
    const Grille grilles[] = {
        {"transport grid", 120, 1e-4, 1e5, -0.8, 0},
        {"transport grid, spline", 120, 1e-4, 1e5, 1.7, 1},
        {"two points", 1, 1.0, 10.0, 2.0, 0},
        {"no interval asked", 0, 1e-3, 1e3, 1.0, 0},
        {"coarse", 7, 3e-2, 40.0, 0.4, 0},
        {"fine", 2000, 0.5, 2e3, 1.1, 1},
        {"bounded ends", 10, 1e-9, 1e30, 0.5, 0},
        {"ranges", 119, 2.3e-6, 4.1e3, 1.0, 1},
        {"natural logarithm", 40, 1e-2, 1e2, -1.2, 2},
        {"arbitrary", 30, 1e-3, 1e3, 0.9, 3},
        {"zeros at the start", 60, 1e-3, 1e3, 1.5, 4},
    };
    std::vector<CTableMC> tables;
    for (const Grille& g : grilles) {
        CTableMC t;
        if (g.genre == 3) {
            for (int i = 0; i <= g.n; ++i) {
                const double e = g.emin * std::pow(g.emax / g.emin, (i + 0.3 * (i % 2)) / g.n);
                t.AjouterPoint(e, std::pow(e, g.exposant));
            }
        } else {
            t.InitialiserGrilleLog(g.n, g.emin, g.emax);
            for (int i = 0; i < t.GetDimension(); ++i)
                t.SetValeur(i, g.genre == 4 && i < 5
                                   ? 0.0
                                   : std::pow(t.GetEnergie(i), g.exposant) * (1 + 0.1 * (i % 3)));
            if (g.genre == 1) {
                ASSERT_TRUE(t.CalculerSpline()) << g.nom;
            }
            if (g.genre == 2) t.typeGrille = CTableMC::GRILLE_LN;
        }
        tables.push_back(t);
    }
    CTableMC vide, unPoint, deuxPoints;
    unPoint.AjouterPoint(2.0, 7.0);
    deuxPoints.AjouterPoint(1.0, 3.0);
    deuxPoints.AjouterPoint(4.0, 5.0);
    tables.push_back(vide);
    tables.push_back(unPoint);
    tables.push_back(deuxPoints);

    const double inf = std::numeric_limits<double>::infinity();
    const double speciales[] = {0.0,
                                -0.0,
                                -1.0,
                                -inf,
                                inf,
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::denorm_min(),
                                1e-300,
                                1e300,
                                std::numeric_limits<double>::max()};
    const double ecarts[] = {0.0,     1e-15,    -1e-15, 3e-10, -3e-10, 1e-9, -1e-9,
                             1.01e-9, -1.01e-9, 3e-9,   -3e-9, 1e-6,   -1e-6};
    // (table, energy): each table at its points and around them, then every table in turn at
    // the specials and a log-uniform sweep (a log-log table next to another at the same energy).
    std::vector<std::pair<size_t, double>> lectures;
    for (size_t k = 0; k < tables.size(); ++k) {
        const CTableMC& t = tables[k];
        const int n = t.GetDimension();
        for (int i = 0; i < n; ++i) {
            const double x = t.GetEnergie(i);
            lectures.push_back({k, std::nextafter(x, 0.0)});
            lectures.push_back({k, std::nextafter(x, inf)});
            for (double d : ecarts) lectures.push_back({k, x * (1.0 + d)});
            if (i + 1 < n) {
                const double y = t.GetEnergie(i + 1);
                lectures.push_back({k, 0.5 * (x + y)});
                lectures.push_back({k, std::sqrt(x * y)});
            }
        }
    }
    std::vector<double> communes(std::begin(speciales), std::end(speciales));
    std::uint64_t graine = 0x9E3779B97F4A7C15ull;
    for (int j = 0; j < 20000; ++j) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        communes.push_back(
            std::pow(10.0, -10.0 + 41.0 * static_cast<double>(graine >> 11) * 0x1.0p-53));
    }
    for (double e : communes)
        for (size_t k = 0; k < tables.size(); ++k) lectures.push_back({k, e});
    for (const auto& [k, e] : lectures) {
        const CTableMC& t = tables[k];
        const char* nom = k < std::size(grilles) ? grilles[k].nom : "table of 0, 1 or 2 points";
        bool hors = false, horsAttendu = false;
        const double v = t.Valeur(e, hors);
        const double attendu = ValeurParLogarithme(t, e, horsAttendu);
        EXPECT_EQ(Bits(v), Bits(attendu))
            << nom << ": E = " << e << ", " << v << " for " << attendu;
        EXPECT_EQ(hors, horsAttendu) << nom << ": E = " << e;
        if (t.GetDimension() == 0) {
            hors = true;
            t.Valeur(e, hors);
            EXPECT_TRUE(hors) << "an empty table leaves the flag as it was";
        }
    }
}

// A lookup within the grid's ends is the lookup of the energy brought to them, to the last bit:
// log-log, spline, natural-logarithm and arbitrary grids, inside, at and beyond both ends, at
// zero and non-finite energies; tables of fewer than two points answer 0.
TEST(TableMC, LookUpWithinTheGridIsTheLookUpOfTheBoundedEnergy) {
    std::vector<CTableMC> tables(7);
    tables[0].InitialiserGrilleLog(120, 1e-4, 1e5);
    tables[1].InitialiserGrilleLog(60, 0.02, 3e3);
    tables[2].InitialiserGrilleLog(40, 1e-2, 1e2);
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < tables[k].GetDimension(); ++i)
            tables[k].SetValeur(i,
                                std::pow(tables[k].GetEnergie(i), 0.7 - k) * (1 + 0.1 * (i % 3)));
    ASSERT_TRUE(tables[1].CalculerSpline());
    tables[2].typeGrille = CTableMC::GRILLE_LN;
    tables[3] = Grille({0.5, 1.0, 3.0, 4.0, 9.0}, {0.0, 2.0, 3.0, 1.0, 8.0});
    tables[4] = Grille({2.0}, {7.0});
    tables[6] = Grille({1.0, 4.0}, {3.0, 5.0});
    const double inf = std::numeric_limits<double>::infinity();
    const double energies[] = {-1.0,
                               0.0,
                               1e-9,
                               1e-4,
                               0.02,
                               0.5,
                               0.7,
                               1.0,
                               2.2,
                               9.0,
                               1e2,
                               3e3,
                               4e3,
                               1e5,
                               1e7,
                               inf,
                               std::numeric_limits<double>::quiet_NaN()};
    for (size_t k = 0; k < tables.size(); ++k) {
        const CTableMC& t = tables[k];
        const int n = t.GetDimension();
        for (double e : energies) {
            double attendu = 0.0;
            if (n >= 2) {
                bool hors;
                attendu = t.Valeur(std::clamp(e, t.GetEnergie(0), t.GetEnergie(n - 1)), hors);
            }
            EXPECT_EQ(Bits(t.ValeurDansLaGrille(e)), Bits(attendu))
                << "table " << k << ", E = " << e;
        }
    }
}

// The interval kept from one table for the next table of the same grid read at the same energy
// is that table's own: lookups interleaved over tables of one grid (log-log and spline) and of
// grids of the same size with other ends (first point, last point or both moved), at repeated
// energies, equal the interval of the logarithm to the last bit, with the same flag; and so
// after a table is made again on another grid or given other values.
TEST(TableMC, IntervalKeptForTheSameGridIsEveryTablesOwn) {
    struct Grille {
        int n;
        double emin, emax;
        double exposant;
        bool spline;
    };
    // Neighbours in the list differ in one of the grid's step, first point or size (60 and 30
    // points of step 0.1 from 1 MeV: the same points up to 1 GeV).
    const Grille grilles[] = {
        {120, 1e-4, 1e5, 1.3, false}, {120, 1e-4, 1e5, -0.6, true},
        {120, 1e-4, 3e5, 1.3, true},  {120, 2e-4, 2e5, 1.3, false},
        {120, 1e-3, 1e3, 1.3, false}, {60, 1.0, 1e6, 1.3, false},
        {30, 1.0, 1e3, 0.8, false},   {120, std::nextafter(1e-4, 1.0), 1e5, 1.3, false},
        {120, 1e-4, 1e5, 0.4, false},
    };
    std::vector<CTableMC> tables;
    auto remplir = [](CTableMC& t, const Grille& g, double facteur) {
        t.InitialiserGrilleLog(g.n, g.emin, g.emax);
        for (int i = 0; i < t.GetDimension(); ++i)
            t.SetValeur(i, facteur * std::pow(t.GetEnergie(i), g.exposant) * (1 + 0.2 * (i % 2)));
        if (g.spline) t.CalculerSpline();
    };
    for (const Grille& g : grilles) {
        tables.emplace_back();
        remplir(tables.back(), g, 1.0);
    }
    const double energies[] = {0.37, 0.37, 2.5, 0.37, 1e-3, 1e-3, 77.0,
                               2.5,  5e3,  5e3, 0.37, 4e4,  4e4,  1.0000001e-4};
    auto verifier = [&](const char* etape) {
        for (int tour = 0; tour < 2; ++tour)
            for (double e : energies)
                for (size_t k = 0; k < tables.size(); ++k) {
                    const size_t j = tour == 0 ? k : tables.size() - 1 - k;
                    bool hors = false, horsAttendu = false;
                    const double v = tables[j].Valeur(e, hors);
                    const double attendu = ValeurParLogarithme(tables[j], e, horsAttendu);
                    EXPECT_EQ(Bits(v), Bits(attendu)) << etape << ": table " << j << ", E = " << e;
                    EXPECT_EQ(hors, horsAttendu) << etape << ": table " << j << ", E = " << e;
                    const CTableMC& t = tables[j];
                    const double borne =
                        std::clamp(e, t.GetEnergie(0), t.GetEnergie(t.GetDimension() - 1));
                    bool h;
                    const double dansLaGrille = t.ValeurDansLaGrille(e);
                    EXPECT_EQ(Bits(dansLaGrille), Bits(t.Valeur(borne, h)))
                        << etape << ": table " << j << ", E = " << e;
                }
    };
    verifier("first tables");
    remplir(tables[2], grilles[4], 2.0);
    remplir(tables[4], grilles[0], 3.0);
    remplir(tables[6], grilles[5], 0.5);
    verifier("grids exchanged");
    remplir(tables[0], grilles[0], 5.0);
    verifier("other values");
}

// Reads at a grid's first point (a cross section below its threshold, read there at every step)
// between reads at one energy: tables of one grid (log-log, spline, a zero first value) and of
// grids whose first point is an energy read inside another one's intervals, or lies within the
// comparisons' margin of it; each read equals the interval of the logarithm to the last bit, with
// the same flag, and a read within the grid the read of the bounded energy; on two threads.
TEST(TableMC, FirstPointReadsBetweenReadsAtOneEnergy) {
    struct Grille {
        int n;
        double emin, emax, exposant;
        bool spline, premierNul;
    };
    const double e0 = 0.0129;  // first point of the grids below, inside the first grid's interval
    const Grille grilles[] = {
        {120, 1e-4, 1e5, -0.9, false, false}, {120, 1e-4, 1e5, 1.4, true, false},
        {120, 1e-4, 1e5, 0.6, false, true},   {120, e0, 1e5, -0.7, false, true},
        {120, e0, 1e5, -0.7, true, false},    {60, e0 * (1 + 5e-10), 1e3, 1.1, false, false},
        {60, e0 * 1.02, 1e3, 0.3, false, false},
    };
    std::vector<CTableMC> tables;
    for (const Grille& g : grilles) {
        CTableMC t;
        t.InitialiserGrilleLog(g.n, g.emin, g.emax);
        for (int i = 0; i < t.GetDimension(); ++i)
            t.SetValeur(i, g.premierNul && i == 0
                               ? 0.0
                               : std::pow(t.GetEnergie(i), g.exposant) * (1 + 0.1 * (i % 3)));
        if (g.spline) {
            ASSERT_TRUE(t.CalculerSpline());
        }
        tables.push_back(t);
    }
    std::vector<double> energies = {e0, 2.5e-3, e0, 1e-5, 2.5e-3, 0.3, e0 * 1.02, 0.3, 0.011};
    for (const CTableMC& t : tables) {
        const double x0 = t.GetEnergie(0);
        for (double e : {x0, std::nextafter(x0, 0.0), std::nextafter(x0, 1.0), 0.5 * x0})
            energies.push_back(e);
        energies.push_back(0.3);
    }
    // Each table read at an energy in turn, then after every table's read below its first point.
    auto lire = [&] {
        int fautes = 0;
        for (int tour = 0; tour < 2; ++tour)
            for (size_t j = 0; j < energies.size(); ++j)
                for (size_t i = 0; i < tables.size() * (tables.size() + 1); ++i) {
                    const double e = energies[tour == 0 ? j : energies.size() - 1 - j];
                    const size_t lue = i % tables.size(), avant = i / tables.size();
                    if (avant > 0) {
                        const CTableMC& a = tables[avant - 1];
                        const double x0 = a.GetEnergie(0);
                        bool h = false;
                        if (Bits(a.ValeurDansLaGrille(0.5 * x0)) !=
                            Bits(ValeurParLogarithme(a, x0, h)))
                            ADD_FAILURE() << "grid of first point " << x0 << ", below it";
                    }
                    const CTableMC& t = tables[tour == 0 ? lue : tables.size() - 1 - lue];
                    bool hors = false, horsAttendu = false;
                    const double v = t.Valeur(e, hors);
                    const double attendu = ValeurParLogarithme(t, e, horsAttendu);
                    const double borne =
                        std::clamp(e, t.GetEnergie(0), t.GetEnergie(t.GetDimension() - 1));
                    const double dansLaGrille = t.ValeurDansLaGrille(e);
                    bool h = false;
                    const double attenduDansLaGrille = ValeurParLogarithme(t, borne, h);
                    if (Bits(v) != Bits(attendu) || hors != horsAttendu ||
                        Bits(dansLaGrille) != Bits(attenduDansLaGrille)) {
                        ADD_FAILURE() << "grid of first point " << t.GetEnergie(0) << ", E = " << e
                                      << ": " << v << " for " << attendu << ", within the grid "
                                      << dansLaGrille << " for " << attenduDansLaGrille;
                        ++fautes;
                    }
                }
        return fautes;
    };
    SansFauteSurDeuxFils(lire);
}

// The lower bounds lie at or below the lookups they bound, at every energy: log-log tables on
// the transport grid of steep, gentle and alternating slopes, with zeros, with negative values
// (linear), of subnormal values and after values changed; within 1e-9 of every point on both
// sides and at the points, between them, at and beyond the ends, at zero and non-finite
// energies, in an order that leaves the interval tried first on a neighbour of the next one.
// They stand close to the value where the grid gives the interval (the transport grid's tables
// hold below a relative 1e-7 in nine readings of ten) and are -infinity for a spline, a
// natural-logarithm, an arbitrary or a changed grid, and beyond the ends for Minorant.
TEST(TableMC, LowerBoundsLieAtOrBelowTheLookUp) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Cas {
        const char* nom;
        int n;
        double emin, emax;
        double (*valeur)(double e, int i);
        bool connue;  // bounds finite within the grid
    };
    const Cas cas[] = {
        {"cross section", 120, 1e-4, 1e6, [](double e, int) { return 3.0 / (e + 0.01); }, true},
        {"rising", 120, 1e-4, 1e6, [](double e, int) { return std::pow(e, 1.7); }, true},
        {"steep", 30, 1e-3, 1e3, [](double e, int) { return std::pow(e, 12.0); }, true},
        {"alternating", 60, 1e-2, 1e2, [](double, int i) { return i % 2 ? 1e-200 : 1e200; }, true},
        {"zeros first", 60, 1e-3, 1e3, [](double e, int i) { return i < 7 ? 0.0 : e; }, true},
        {"signs", 40, 1e-2, 1e2, [](double e, int i) { return (i % 3 - 1) * e; }, true},
        {"subnormal", 20, 1.0, 10.0,
         [](double, int i) { return (i + 1) * 3 * std::numeric_limits<double>::denorm_min(); },
         true},
        {"ranges, spline", 119, 2.3e-6, 4.1e3, [](double e, int) { return e * std::sqrt(e); },
         false},
        {"natural logarithm", 40, 1e-2, 1e2, [](double e, int) { return 1.0 / e; }, false},
        {"arbitrary", 30, 1e-3, 1e3, [](double e, int) { return e; }, false},
        {"energies changed", 30, 1e-3, 1e3, [](double e, int) { return e; }, false},
    };
    std::vector<CTableMC> tables;
    for (const Cas& c : cas) {
        CTableMC t;
        if (std::string(c.nom) == "arbitrary") {
            for (int i = 0; i <= c.n; ++i) {
                const double e = c.emin * std::pow(c.emax / c.emin, (i + 0.3 * (i % 2)) / c.n);
                t.AjouterPoint(e, c.valeur(e, i));
            }
        } else {
            t.InitialiserGrilleLog(c.n, c.emin, c.emax);
            for (int i = 0; i < t.GetDimension(); ++i) t.SetValeur(i, c.valeur(t.GetEnergie(i), i));
        }
        if (std::string(c.nom) == "ranges, spline") {
            EXPECT_TRUE(t.CalculerSpline());
        }
        if (std::string(c.nom) == "natural logarithm") t.typeGrille = CTableMC::GRILLE_LN;
        if (std::string(c.nom) == "energies changed")
            t.donnees.Vider(), t.AjouterPoint(1.0, 2.0), t.AjouterPoint(2.0, 3.0);
        tables.push_back(t);
    }
    // A table whose values changed after it was first read.
    tables.push_back(tables[0]);
    const size_t changee = tables.size() - 1;

    std::vector<double> energies = {
        -1.0, 0.0, 1e-300, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1e300};
    const double ecarts[] = {0.0,   1e-15,       -1e-15,       5e-10, -5e-10, 1e-9,
                             -1e-9, 1.000001e-9, -1.000001e-9, 2e-9,  -2e-9,  1e-6};
    std::uint64_t graine = 0x2545F4914F6CDD1Dull;
    for (size_t k = 0; k < tables.size(); ++k) {
        const CTableMC& t = tables[k];
        for (int i = 0; i < t.GetDimension(); ++i) {
            const double x = t.GetEnergie(i);
            energies.push_back(std::nextafter(x, 0.0));
            energies.push_back(std::nextafter(x, inf));
            for (double d : ecarts) energies.push_back(x * (1.0 + d));
            if (i + 1 < t.GetDimension()) energies.push_back(std::sqrt(x * t.GetEnergie(i + 1)));
        }
    }
    for (int j = 0; j < 5000; ++j) {
        graine = graine * 6364136223846793005ull + 1442695040888963407ull;
        energies.push_back(
            std::pow(10.0, -7.0 + 15.0 * static_cast<double>(graine >> 11) * 0x1.0p-53));
    }
    int serrees = 0, finies = 0, lues = 0;
    for (int tour = 0; tour < 2; ++tour) {
        if (tour == 1)
            for (int i = 0; i < tables[changee].GetDimension(); i += 3)
                tables[changee].SetValeur(i, 0.5 * tables[changee].GetValeur(i));
        for (size_t j = 0; j < energies.size(); ++j)
            for (size_t k = 0; k < tables.size(); ++k) {
                // Forwards, then the energies in reverse: each bound first tries the interval of
                // its table's last one.
                const double e = energies[tour == 0 ? j : energies.size() - 1 - j];
                const CTableMC& t = tables[k];
                const char* nom = k < std::size(cas) ? cas[k].nom : "values changed";
                const bool connue = k < std::size(cas) ? cas[k].connue : true;
                const int n = t.GetDimension();
                const double bas = t.GetEnergie(0), haut = t.GetEnergie(n - 1);
                const double minorant = t.MinorantDansLaGrille(e), valeur = t.ValeurDansLaGrille(e);
                bool hors = false;
                const double minorantHors = t.Minorant(e), valeurHors = t.Valeur(e, hors);
                ASSERT_FALSE(minorant > valeur)
                    << nom << ": E = " << e << ", " << minorant << " above " << valeur;
                ASSERT_FALSE(minorantHors > valeurHors)
                    << nom << ": E = " << e << ", " << minorantHors << " above " << valeurHors;
                ++lues;
                if (!connue) {
                    EXPECT_EQ(minorant, -inf) << nom << ": E = " << e;
                    EXPECT_EQ(minorantHors, -inf) << nom << ": E = " << e;
                    continue;
                }
                // Beyond the ends Valeur extrapolates: no bound.
                if (!(e >= bas && e <= haut)) EXPECT_EQ(minorantHors, -inf) << nom << ": E = " << e;
                else EXPECT_EQ(Bits(minorantHors), Bits(minorant)) << nom << ": E = " << e;
                if (minorant > -inf) {
                    ++finies;
                    EXPECT_EQ(std::isnan(minorant), false) << nom << ": E = " << e;
                }
                if (k == 0 && valeur - minorant <= 1e-7 * valeur) ++serrees;
            }
    }
    EXPECT_EQ(lues, 2 * static_cast<int>(energies.size() * tables.size()));
    EXPECT_GT(finies, lues / 3);
    EXPECT_GT(serrees, 0);
    // Readings of the cross section at energies spread over its grid: most bounds close.
    int proches = 0, total = 0;
    for (int j = 0; j < 2000; ++j) {
        const double e = 1e-4 * std::pow(1e10, (j + 0.5) / 2000.0);
        const double v = tables[0].ValeurDansLaGrille(e), b = tables[0].MinorantDansLaGrille(e);
        ++total;
        if (b > 0 && b >= v / 1.25) ++proches;
    }
    EXPECT_GT(proches, 0.9 * total);
}
