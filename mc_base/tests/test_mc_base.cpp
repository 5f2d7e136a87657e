// What the Monte Carlo runs share, against values found apart from the code: the engine's
// numbers against the reference generator it follows, the per-thread engines of a team
// (reproducible from their seed indices, independent of one another and of the draws of a
// thread outside the team), the particle's momentum from its total energy, and the integrals
// of power-law spectra.

#include <cmath>
#include <vector>

#include <CLHEP/Random/JamesRandom.h>
#include <gtest/gtest.h>
#include <omp.h>

#include "mc_base/CMobile.h"
#include "mc_base/CMoteurJames.h"
#include "mc_base/FluxEnergie.h"
#include "mc_base/GenerateursThreads.h"
#include "physics_data/CParticule.h"

namespace {

std::vector<double> Suite(CLHEP::HepRandomEngine& g, int n) {
    std::vector<double> v(static_cast<size_t>(n));
    for (double& x : v) x = g.flat();
    return v;
}

// The reference stream of a seed index, as a run's batch seeds its thread.
std::vector<double> Reference(long index, int n) {
    CLHEP::HepJamesRandom h;
    h.setSeed(index, 3);
    return Suite(h, n);
}

}  // namespace

// 200 draws cross several blocks of the engine; a state taken mid-block and given to another
// engine goes on with the same numbers.
TEST(MoteurJames, DrawsTheReferenceSequenceOfEverySeedAndResumesFromItsState) {
    for (long graine : {0L, 1L, 19780503L, 123456789L}) {
        SCOPED_TRACE(graine);
        CMoteurJames m;
        m.setSeed(graine, 3);
        CLHEP::HepJamesRandom h;
        h.setSeed(graine, 3);
        const std::vector<double> a = Suite(m, 137), b = Suite(h, 137);
        EXPECT_EQ(a, b);
        for (double u : a) {
            EXPECT_GT(u, 0.0);
            EXPECT_LT(u, 1.0);
        }
        CMoteurJames suite;
        ASSERT_TRUE(suite.get(m.put()));
        EXPECT_EQ(Suite(suite, 63), Suite(h, 63));
    }
}

// Two team threads seeded with their indices draw the reference streams of those indices, the
// same again when run twice; the calling thread's draws between the two halves move neither.
TEST(GenerateursThreads, TeamThreadsDrawReproducibleIndependentStreams) {
    ASSERT_EQ(CreerGenerateursThreads(), 1);
    const int n = std::min(2, GetNombreGenerateursThreads());
    ASSERT_GE(n, 1);
    constexpr int kMoitie = 40;
    auto executer = [&](long base) {
        std::vector<std::vector<double>> tirages(static_cast<size_t>(n));
#pragma omp parallel num_threads(n)
        {
            CGenerateurEquipe equipe;
            const int k = omp_get_thread_num();
            InitialiserGenerateurThread(base + k);
            for (int i = 0; i < kMoitie; ++i)
                tirages[static_cast<size_t>(k)].push_back(TirageUniforme());
        }
        // Draws of the calling thread outside the team: from its own engine.
        InitialiserGenerateurThread(base);
        for (int i = 0; i < 500; ++i) TirageUniforme();
#pragma omp parallel num_threads(n)
        {
            CGenerateurEquipe equipe;
            const int k = omp_get_thread_num();
            for (int i = 0; i < kMoitie; ++i)
                tirages[static_cast<size_t>(k)].push_back(TirageUniforme());
        }
        return tirages;
    };
    const auto premier = executer(7);
    const auto second = executer(7);
    EXPECT_EQ(premier, second);
    for (int k = 0; k < n; ++k)
        EXPECT_EQ(premier[static_cast<size_t>(k)], Reference(7 + k, 2 * kMoitie)) << k;
    if (n == 2) EXPECT_NE(premier[0], premier[1]);
    CreerGenerateursThreads();
}

// p c = sqrt(E^2 - (m c^2)^2) with E = T + m c^2, for an electron and a proton; no type, no momentum.
TEST(Mobile, MomentumIsThatOfTheTotalEnergy) {
    CParticule electron, proton;
    electron.masse = 0.51099895;
    proton.masse = 938.27208816;
    CMobile m;
    m.Initialiser();
    m.energieCinetique = 1.0;
    EXPECT_EQ(m.GetImpulsion(), 0.0);
    for (CParticule* p : {&electron, &proton})
        for (double t : {1e-3, 1.0, 100.0, 1e4}) {
            m.particule = p;
            m.energieCinetique = t;
            const double e = t + p->masse;
            EXPECT_NEAR(m.GetImpulsion(), std::sqrt(e * e - p->masse * p->masse), 1e-9 * e)
                << p->masse << " " << t;
        }
    // A reset particle weighs 1, has no energy, and needs its boundary searched.
    m.poids = 0.25;
    m.Initialiser();
    EXPECT_EQ(m.poids, 1.0);
    EXPECT_EQ(m.energieCinetique, 0.0);
    EXPECT_EQ(m.particule, nullptr);
    EXPECT_TRUE(m.rechercheNecessaire);
}

// A copy starts with no search direction; an assignment keeps the target's.
TEST(Mobile, CopiesLeaveTheSearchDirectionOut) {
    CMobile a;
    a.Initialiser();
    a.directionRecherche = Vecteur(0, 0, 1);
    a.position = CDPoint(1, 2, 3);
    const CMobile copie(a);
    EXPECT_EQ(copie.directionRecherche.z, 0.0);
    EXPECT_EQ(copie.position.y, 2.0);
    CMobile b;
    b.Initialiser();
    b.directionRecherche = Vecteur(1, 0, 0);
    b = a;
    EXPECT_EQ(b.directionRecherche.x, 1.0);
    EXPECT_EQ(b.position.z, 3.0);
}

// f(E) = E^-2 per cm2 per MeV on [1, 10] MeV from four points: the total is 1 - 1/10, the
// cumulative table 1 - 1/E, the groups' integrals sum to the total. A power law is a straight
// line log-log, which is how the groups are interpolated.
TEST(SpectreEnergie, IntegralsOfAPowerLawAreItsPrimitive) {
    for (int mode : {10, 40}) {
        SCOPED_TRACE(mode);
        CSpectreEnergie s;
        for (double e : {10.0, 1.0, 2.0, 5.0}) s.GetTableBrute().InsererValeurs(e, 1.0 / (e * e));
        s.Initialisation(mode);
        EXPECT_DOUBLE_EQ(s.GetEnergieMin(), 1.0);
        EXPECT_DOUBLE_EQ(s.GetEnergieMax(), 10.0);
        const double tolerance = mode == 10 ? 2e-3 : 2e-4;
        EXPECT_NEAR(s.GetTotal(), 0.9, 0.9 * tolerance);
        const CDataSet& c = s.GetTableCumulee();
        ASSERT_GT(c.Dimension(), 4);
        for (int i = 0; i < c.Dimension(); ++i)
            EXPECT_NEAR(c.GetY(i), 1.0 - 1.0 / c.GetX(i), 0.9 * tolerance) << c.GetX(i);
        // Each group's integral is 1/E_i - 1/E_i+1 (a two-point rule: looser on the coarse grid).
        const CDataSet& g = s.GetTableIntegralesGroupes();
        ASSERT_EQ(g.Dimension(), s.GetNombreGroupes() - 1);
        const CDataSet& bornes = s.GetTableGroupes();
        const double toleranceGroupe = mode == 10 ? 5e-3 : 3e-4;
        double somme = 0;
        for (int i = 0; i < g.Dimension(); ++i) {
            const double attendu = 1.0 / bornes.GetX(i) - 1.0 / bornes.GetX(i + 1);
            EXPECT_NEAR(g.GetY(i), attendu, attendu * toleranceGroupe) << g.GetX(i);
            somme += g.GetY(i);
        }
        EXPECT_NEAR(somme, 0.9, 0.9 * toleranceGroupe);
    }
}

// ln y linear in x: on y = exp(-x) the interpolation is exact anywhere in the segment.
TEST(SpectreEnergie, LogarithmicInterpolationIsExactOnAnExponential) {
    for (double x : {1.0, 1.3, 2.0, 2.7, 3.0})
        EXPECT_NEAR(InterpolerLinLog(1, 3, std::exp(-1.0), std::exp(-3.0), x, true), std::exp(-x),
                    1e-14)
            << x;
    EXPECT_NEAR(InterpolerLinLog(1, 3, 1, 3, 1.5, false), 1.5, 1e-14);
}
