#include <gtest/gtest.h>

#include <CLHEP/Random/RandomEngine.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "mc_physics/models/CFluctuations.h"
#include "mc_physics/models/CModeleElectronIonisation.h"
#include "mc_physics/models/CModelesHadronArret.h"
#include "mc_physics/tests/OutilsPhysique.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CTableIons.h"

namespace {

struct Moments {
    double moyenne = 0, variance = 0, minimum = 1e300;
};

template <class F>
Moments Echantillon(int n, F tirage) {
    double s = 0, s2 = 0;
    Moments m;
    for (int i = 0; i < n; ++i) {
        const double x = tirage();
        s += x;
        s2 += x * x;
        m.minimum = std::min(m.minimum, x);
    }
    m.moyenne = s / n;
    m.variance = s2 / n - m.moyenne * m.moyenne;
    return m;
}

// Proton kinematics of the Gaussian regime: Bohr's variance, L in metres.
double VarianceBohr(const CParticule* p, CMateriau* m, double T, double tmax, double Lmm) {
    const CConstantes c;
    const double M = p->GetMasse(), g = T / M + 1, b2 = 1 - 1 / (g * g), q = p->GetCharge();
    return (1 - b2 / 2) * c.deuxPiMec2Re2 * m->electronsParVolume * q * q * tmax * (Lmm / 1000.0) /
           b2;
}

}  // namespace

// The generated tables are the published ones.
TEST(Fluctuations, TablesDeYang) {
    const CFluctuations f;
    const double a[][5] = {{2, -0.3291, -0.8312, 0.2460, -1.0220},
                           {3, -0.5615, -0.5898, 0.5205, -0.7258},
                           {4, -0.5280, -0.4981, 0.5519, -0.5865},
                           {5, -0.5125, -0.4625, 0.5660, -0.5190},
                           {97, -0.4227, -0.3217, 1.6360, -0.6438}};
    for (const auto& r : a)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(f.coefficientsEtatCharge[int(r[0]) - 2][j], r[j + 1]);
    const double b[5][4] = {{0.1014, 0.3700, 0.9642, 3.987},
                            {0.1955, 0.6941, 2.522, 1.040},
                            {0.05058, 0.08975, 0.1419, 10.80},
                            {0.05009, 0.08660, 0.2751, 3.787},
                            {0.01273, 0.03458, 0.3951, 3.812}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(f.parametresVariance[i][j], b[i][j]);
}

TEST(Fluctuations, Poisson) {
    CFluctuations f;
    InitialiserGenerateurThread(31);
    for (double m : {0.5, 5.0, 16.0, 16.5, 1e4}) {
        const int n = 40000;
        const Moments e = Echantillon(n, [&] { return double(f.TirerPoissonEntier(m)); });
        EXPECT_NEAR(e.moyenne, m, 4 * std::sqrt(m / n)) << m;
        EXPECT_NEAR(e.variance / m, 1.0, 4 * std::sqrt(2.0 / n) + (m > 16 ? 0.01 : 0)) << m;
        const Moments r = Echantillon(n, [&] { return f.TirerPoisson(m); });
        EXPECT_NEAR(r.moyenne, m, 4 * std::sqrt(m / n))
            << m;  // the unrounded form keeps the mean too
    }
    EXPECT_EQ(f.TirerPoissonEntier(1e19), 2000000000);
}

// The sampled mean is the mean loss in every regime; no sample is negative.
TEST(Fluctuations, MoyenneConserveeDansChaqueRegime) {
    CListeMateriaux liste = ListeTest({"eau"});
    CMateriau* eau = &liste.materiaux[0];
    CFluctuations f;
    CModeleElectronIonisation mi;
    InitialiserGenerateurThread(555);
    CParticule* e = &Particules().electron;
    const double coupure = 0.01;
    for (double L : {0.01, 0.1, 1.0}) {
        const double D = mi.PerteEnergieRestreinte(e, eau, 1.0, coupure) * L;
        const int n = 40000;
        const Moments m =
            Echantillon(n, [&] { return f.CalculFluctuations(e, eau, 1.0, coupure, L, D); });
        EXPECT_NEAR(m.moyenne / D, 1.0, 4 * std::sqrt(m.variance / n) / D + 1e-3) << L;
        EXPECT_GE(m.minimum, 0.0);
    }
    // 100 MeV protons over 1 cm: the Gaussian regime with Bohr's variance.
    CParticule* p = &Particules().proton;
    CModeleHadronBetheEtBloch bb;
    const double tmax = 0.2;
    const double D = bb.PerteEnergieRestreinte(p, eau, 100.0, tmax) * 10.0;
    const double s2 = VarianceBohr(p, eau, 100.0, tmax, 10.0);
    ASSERT_GT(D / std::sqrt(s2), 10.0);
    const int n = 40000;
    const Moments g =
        Echantillon(n, [&] { return f.CalculFluctuations(p, eau, 100.0, tmax, 10.0, D); });
    EXPECT_NEAR(g.moyenne / D, 1.0, 4 * std::sqrt(s2 / n) / D);
    EXPECT_NEAR(g.variance / s2, 1.0, 0.03);
    EXPECT_GE(g.minimum, 0.0);
    // Where D / s < 2 the gamma law keeps mean D, width s and no negative loss.
    const double Dg = 2.5, Lg = 4000.0;
    const double s2g = VarianceBohr(p, eau, 100.0, tmax, Lg);
    ASSERT_LT(Dg / std::sqrt(s2g), 2.0);
    const Moments gg =
        Echantillon(n, [&] { return f.CalculFluctuations(p, eau, 100.0, tmax, Lg, Dg); });
    EXPECT_NEAR(gg.moyenne / Dg, 1.0, 0.02);
    EXPECT_NEAR(gg.variance / s2g, 1.0, 0.05);
    EXPECT_GE(gg.minimum, 0.0);
    // 50 MeV alphas: the slow-ion model, mean D and its variance.
    CTableIons ions;
    ions.tableElements = &TableRemplie();
    ASSERT_TRUE(ions.Remplir());
    CParticule* alpha = &ions.alpha;
    const double Da = 0.5, La = 0.1, tmaxA = 0.02;
    const double s2a = f.Dispersion(alpha, eau, 50.0, tmaxA, La);
    const Moments a =
        Echantillon(n, [&] { return f.CalculFluctuationsIon(alpha, eau, 50.0, tmaxA, La, Da); });
    EXPECT_NEAR(a.moyenne / Da, 1.0, 4 * std::sqrt(s2a / n) / Da + 0.01);
    EXPECT_NEAR(a.variance / s2a, 1.0, 0.05);
    EXPECT_GE(a.minimum, 0.0);
    // Above 10 / Mp x q x M (79.5 MeV for an alpha) it is the universal model's sample.
    InitialiserGenerateurThread(9);
    const double ion = f.CalculFluctuationsIon(alpha, eau, 100.0, tmaxA, La, Da);
    InitialiserGenerateurThread(9);
    EXPECT_EQ(ion, f.CalculFluctuations(alpha, eau, 100.0, tmaxA, La, Da));
}

// The charge-state factor of the slow-ion variance is the Yang et al. fit: 1 / (1 + a0 E^a1 +
// a2 E^a3) with E in MeV/u and the row of Z, plus b0 h / ((x - b1)^2 + h^2) with h = b2 (1 - e^-y)
// (b2 y (1 - y/2) for y = b3 x <= 0.2), x = E for protons and E / (q sqrt(q Z)) for ions, whose
// term is multiplied by q (q / Z)^(1/3). Rows and parameters from the publication.
TEST(Fluctuations, FacteurEtatChargeSelonYang) {
    CTableIons ions;
    ions.tableElements = &TableRemplie();
    ASSERT_TRUE(ions.Remplir());
    CParticule* proton = &Particules().proton;
    CParticule* alpha = &ions.alpha;
    struct Ligne {
        double Z, a0, a1, a2, a3;
    };
    const Ligne lignes[] = {
        {2.5, -0.3291, -0.8312, 0.2460, -1.0220},  {3.34, -0.5615, -0.5898, 0.5205, -0.7258},
        {4.0, -0.5280, -0.4981, 0.5519, -0.5865},  {5.9, -0.5125, -0.4625, 0.5660, -0.5190},
        {97.0, -0.4227, -0.3217, 1.6360, -0.6438}, {1.0, -0.3291, -0.8312, 0.2460, -1.0220},
        {150.0, -0.4227, -0.3217, 1.6360, -0.6438}};
    const double bProton[4] = {0.1955, 0.6941, 2.522, 1.040},
                 bIon[4] = {0.01273, 0.03458, 0.3951, 3.812};
    const double u = 931.494028;
    const CFluctuations f;
    for (const Ligne& l : lignes)
        for (CParticule* p : {proton, alpha})
            for (double T : {0.05, 0.1, 1.0, 5.0, 50.0}) {
                const double q = p->GetCharge(), E = T * u / p->GetMasse();
                const double ss = 1 + l.a0 * std::pow(E, l.a1) + l.a2 * std::pow(E, l.a3);
                const double s1 = ss < 0.001 ? 1000.0 : 1 / ss;
                const double* b = q < 1.5 ? bProton : bIon;
                const double x = q < 1.5 ? E : E / (q * std::sqrt(q * l.Z));
                const double y = b[3] * x;
                const double h = b[2] * (y <= 0.2 ? y * (1 - y / 2) : 1 - std::exp(-y));
                const double facteur = q < 1.5 ? 1.0 : q * std::pow(q / l.Z, 1.0 / 3.0);
                const double attendu = s1 + facteur * b[0] * h / ((x - b[1]) * (x - b[1]) + h * h);
                EXPECT_NEAR(f.Facteur(p, nullptr, T, l.Z), attendu, 1e-12 * std::fabs(attendu))
                    << l.Z << " " << q << " " << T;
            }
}

TEST(Fluctuations, CasLimites) {
    CListeMateriaux liste = ListeTest({"eau"});
    CMateriau* eau = &liste.materiaux[0];
    CFluctuations f;
    CParticule* e = &Particules().electron;
    EXPECT_EQ(f.CalculFluctuations(e, eau, 1.0, 0.01, 0.1, 5e-10), 5e-10);
    EXPECT_EQ(f.CalculFluctuationsIon(&Particules().proton, eau, 1.0, 0.01, 0.1, 5e-10), 5e-10);
    EXPECT_EQ(f.CalculFluctuations(nullptr, eau, 1.0, 0.01, 0.1, 0.01), 0.01);
    EXPECT_EQ(f.CalculFluctuations(e, nullptr, 1.0, 0.01, 0.1, 0.01), 0.01);
    // tmax at or below E0 of the material keeps the mean loss.
    eau->CalculerGrandeurs();
    const double e0 = eau->parametresIonisation.energie0Fluct;
    EXPECT_EQ(f.CalculFluctuations(e, eau, 1.0, e0, 0.1, 0.01), 0.01);
    // Z = 1 uses the row of Z = 2; Z = 120 the row of Z = 97.
    CParticule* p = &Particules().proton;
    EXPECT_EQ(f.Facteur(p, eau, 1.0, 1.0), f.Facteur(p, eau, 1.0, 2.0));
    EXPECT_EQ(f.Facteur(p, eau, 1.0, 120.0), f.Facteur(p, eau, 1.0, 97.0));
}

// A sample depends only on its arguments and on the engine's state: through calls that change
// the material, the cut and the mean loss, the object that served them all draws the same loss
// and the same deviates as a new object given the same engine state.
TEST(Fluctuations, TirageIndependantDesAppelsPrecedents) {
    CListeMateriaux liste = ListeTest({"eau", "Al", "Au"});
    CParticule* e = &Particules().electron;
    CParticule* p = &Particules().proton;
    CTableIons ions;
    ions.tableElements = &TableRemplie();
    ASSERT_TRUE(ions.Remplir());
    CParticule* alpha = &ions.alpha;
    struct Cas {
        CParticule* particule;
        int materiau;
        double T, tmax, L, D;
        bool ion;  // the slow-ion model
    };
    std::vector<Cas> cas;
    for (int m = 0; m < 3; ++m) {
        for (double tmax : {0.001, 0.01, 0.1})
            for (double D : {1e-4, 2e-3, 0.02, 0.3})
                cas.push_back({e, m, 1.0, tmax, 0.05, D, false});
        // Slow protons and alphas, one after the other: the charge-state factor of each.
        for (double D : {1e-4, 0.01, 0.3}) {
            cas.push_back({p, m, 2.0, 0.004, 0.02, D, true});
            cas.push_back({alpha, m, 20.0, 0.01, 0.02, D, true});
        }
    }
    cas.push_back({p, 0, 100.0, 0.2, 10.0, 7.0, false});  // Gaussian regime
    cas.push_back({p, 1, 100.0, 0.2, 0.1, 0.05, false});  // Urban's model for a fast proton
    cas.push_back({e, 2, 1.0, 1e-5, 0.05, 0.01, false});  // tmax below E0: the mean loss, no draw
    cas.push_back({alpha, 1, 100.0, 0.01, 0.02, 0.01, true});  // a fast alpha: the universal model
    const auto tirer = [](CFluctuations& f, const Cas& c, CMateriau* m) {
        return c.ion ? f.CalculFluctuationsIon(c.particule, m, c.T, c.tmax, c.L, c.D)
                     : f.CalculFluctuations(c.particule, m, c.T, c.tmax, c.L, c.D);
    };
    CFluctuations f;
    CLHEP::HepRandomEngine* g = GetGenerateurThread();
    InitialiserGenerateurThread(77);
    const int n = int(cas.size());
    for (int passe = 0; passe < 3; ++passe)
        for (int i = 0; i < n; ++i) {
            // Forward, backward, then by a stride prime to the count.
            const Cas& c = cas[passe == 0 ? i : passe == 1 ? n - 1 - i : (7 * i) % n];
            CMateriau* m = &liste.materiaux[c.materiau];
            const std::vector<unsigned long> etat = g->put();
            const double perte = tirer(f, c, m);
            const std::vector<unsigned long> apres = g->put();
            ASSERT_TRUE(g->get(etat));
            CFluctuations neuf;
            EXPECT_EQ(perte, tirer(neuf, c, m)) << passe << " " << i;
            EXPECT_EQ(g->put(), apres) << passe << " " << i;
        }
}

// The knock-on sum of the ionisation term, two quotients at a time, equals the sum taken term by
// term from the last draw down, bit for bit: every length up to 41, draws over [0, 1) with
// their ends, and w2, wr of thin and thick steps, from a zero and a non-zero start.
TEST(Fluctuations, SommeIonisationEgaleALaSommeTermeATerme) {
    std::mt19937_64 alea(2024);
    std::uniform_real_distribution<double> uniforme(0.0, 1.0);
    const double presqueUn = std::nextafter(1.0, 0.0);
    const struct {
        double w2, wr;
    } cas[] = {{1e-5, 0.99}, {2.3e-5, 0.5}, {1e-4, 1.0 - 1e-9}, {3e-6, 1e-3}, {7.7e-6, 0.9987}};
    int comparees = 0;
    for (const auto& c : cas)
        for (int k = 0; k <= 41; ++k)
            for (double depart : {0.0, 1.3e-3}) {
                std::vector<double> u(static_cast<size_t>(k) + 1);
                for (double& x : u) x = uniforme(alea);
                if (k >= 2) {
                    u[0] = 0.0;
                    u[static_cast<size_t>(k - 1)] = presqueUn;
                }
                double attendu = depart;
                for (int q = k - 1; q >= 0; --q)
                    attendu += c.w2 / (1.0 - c.wr * u[static_cast<size_t>(q)]);
                const double somme =
                    CFluctuations::SommeIonisation(depart, u.data(), k, c.w2, c.wr);
                EXPECT_EQ(std::memcmp(&somme, &attendu, sizeof somme), 0)
                    << "k " << k << " w2 " << c.w2 << " wr " << c.wr << ": " << somme << " against "
                    << attendu;
                ++comparees;
            }
    EXPECT_EQ(comparees, 5 * 42 * 2);
}
