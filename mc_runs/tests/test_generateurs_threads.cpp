#include <gtest/gtest.h>

#include <CLHEP/Random/RandomEngine.h>
#include <omp.h>

#include <thread>
#include <vector>

#include "mc_base/GenerateursThreads.h"

namespace {

class LiberationGenerateurs : public ::testing::Environment {
public:
    void TearDown() override { LibererGenerateursThreads(); }
};
const ::testing::Environment* const liberation =
    ::testing::AddGlobalTestEnvironment(new LiberationGenerateurs);

std::vector<double> Suite(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) v.push_back(TirageUniforme());
    return v;
}

}  // namespace

TEST(GenerateursThreads, TailleGardeeAvecLeTableau) {
    omp_set_num_threads(8);
    CreerGenerateursThreads();
    EXPECT_EQ(GetNombreGenerateursThreads(), 8);
    // A driver lowering the OpenMP default changes neither the offer nor what is freed.
    omp_set_num_threads(2);
#pragma omp parallel num_threads(2)
    {
        CGenerateurEquipe equipe;
        TirageUniforme();
    }
    EXPECT_EQ(GetNombreGenerateursThreads(), 8);
    LibererGenerateursThreads();
    EXPECT_EQ(GetNombreGenerateursThreads(), 0);
    omp_set_num_threads(4);
    CreerGenerateursThreads();
    EXPECT_EQ(GetNombreGenerateursThreads(), 4);
}

TEST(GenerateursThreads, EquipeSuitesDistinctesEtReproductibles) {
    omp_set_num_threads(4);
    CreerGenerateursThreads();
    std::vector<std::vector<double>> suites(2), resemees(2);
    const void* moteurs[2] = {nullptr, nullptr};
#pragma omp parallel num_threads(2)
    {
        CGenerateurEquipe equipe;
        const int i = omp_get_thread_num();
        moteurs[i] = GetGenerateurThread();
        suites[i] = Suite(50);
        // Batch seeding: the same index on either thread repeats one sequence.
        InitialiserGenerateurThread(i == 0 ? 17 : 23);
        resemees[i] = Suite(50);
    }
    EXPECT_NE(moteurs[0], moteurs[1]);
    EXPECT_NE(suites[0], suites[1]);
#pragma omp parallel num_threads(2)
    {
        CGenerateurEquipe equipe;
        const int i = omp_get_thread_num();
        // Swapped: thread 1 takes index 17 this time.
        InitialiserGenerateurThread(i == 0 ? 23 : 17);
        suites[i] = Suite(50);
    }
    EXPECT_EQ(suites[1], resemees[0]);
    EXPECT_EQ(suites[0], resemees[1]);
    // Outside the team the calling thread has an engine of its own.
    EXPECT_NE(GetGenerateurThread(), moteurs[0]);
}

// A draw on another thread (the user-interface thread) during a team's run does not move the
// team's sequences.
TEST(GenerateursThreads, TiragesHorsEquipeSansEffet) {
    omp_set_num_threads(2);
    CreerGenerateursThreads();
    auto executer = [](bool perturber) {
        std::vector<std::vector<double>> s(2);
        std::thread ui;
#pragma omp parallel num_threads(2)
        {
            CGenerateurEquipe equipe;
            const int i = omp_get_thread_num();
            InitialiserGenerateurThread(100 + i);
            s[i] = Suite(20);
#pragma omp barrier
#pragma omp master
            if (perturber) {
                ui = std::thread([] { Suite(1000); });
                ui.join();
            }
#pragma omp barrier
            const std::vector<double> suite = Suite(20);
            s[i].insert(s[i].end(), suite.begin(), suite.end());
        }
        return s;
    };
    const auto reference = executer(false);
    EXPECT_EQ(executer(true), reference);
    Suite(1000);  // the test thread draws outside any team
    const auto apres = executer(false);
    EXPECT_EQ(apres, reference);
}

TEST(GenerateursThreads, JamaisZeroNiUn) {
    CreerGenerateursThreads();
    InitialiserGenerateurThread(5);
    double mini = 1.0, maxi = 0.0;
    for (int i = 0; i < 10000000; ++i) {
        const double u = TirageUniforme();
        mini = std::min(mini, u);
        maxi = std::max(maxi, u);
    }
    EXPECT_GT(mini, 0.0);
    EXPECT_LT(maxi, 1.0);
}
