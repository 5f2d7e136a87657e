#include <gtest/gtest.h>

#include <CLHEP/Random/DoubConv.hh>
#include <CLHEP/Random/JamesRandom.h>
#include <CLHEP/Random/RandGamma.h>
#include <CLHEP/Random/RandGaussQ.h>
#include <CLHEP/Random/RandomEngine.h>
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "mc_base/CMoteurJames.h"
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

namespace {

// An engine returning a fixed list of values: exact 0 and 1 among them.
class MoteurListe : public CLHEP::HepRandomEngine {
public:
    explicit MoteurListe(std::vector<double> v) : valeurs(std::move(v)) {}
    double flat() override { return valeurs.at(rang++); }
    void flatArray(const int n, double* v) override {
        for (int i = 0; i < n; ++i) v[i] = flat();
    }
    void setSeed(long, int) override {}
    void setSeeds(const long*, int) override {}
    void saveStatus(const char[]) const override {}
    void restoreStatus(const char[]) override {}
    void showStatus() const override {}
    std::string name() const override { return "MoteurListe"; }
    std::vector<double> valeurs;
    size_t rang = 0;
};

}  // namespace

// The draw from an engine passed in is the thread's draw: the engine's own values in order.
TEST(GenerateursThreads, TirageDUnMoteurDonneSuitDuMoteur) {
    CreerGenerateursThreads();
    InitialiserGenerateurThread(12);
    CLHEP::HepRandomEngine* g = GetGenerateurThread();
    CLHEP::HepJamesRandom copie;
    ASSERT_TRUE(copie.get(g->put()));
    for (int i = 0; i < 1000; ++i) {
        const double attendu = copie.flat();
        ASSERT_EQ(i % 2 ? TirageUniforme(g) : TirageUniforme(), attendu) << i;
    }
    EXPECT_EQ(g->put(), copie.put());
    // An exact 0 or 1 is drawn again.
    MoteurListe liste({0.0, 1.0, 0.25, 1.0, 0.0, 0.75});
    EXPECT_EQ(TirageUniforme(&liste), 0.25);
    EXPECT_EQ(TirageUniforme(&liste), 0.75);
    EXPECT_EQ(liste.rang, 6u);
}

// The threads' engine draws CLHEP's HepJamesRandom sequence: for every seed, the same doubles in
// the same order (uniform, Gaussian and gamma deviates alike), and states that either engine
// writes the other reads and goes on from.
TEST(GenerateursThreads, ThreadEnginesDrawTheSequenceOfHepJamesRandom) {
    struct Cas {
        long graine;
        int lux;
        int tirages;
    };
    const Cas cas[] = {{0, 0, 1000}, {5, 3, 200000},       {12, 3, 5000},
                       {1, 0, 5000}, {987654321, 3, 5000}, {31, 7, 5000}};
    for (const Cas& c : cas) {
        CMoteurJames m;
        CLHEP::HepJamesRandom r;
        m.setSeed(c.graine, c.lux);
        r.setSeed(c.graine, c.lux);
        ASSERT_EQ(m.put(), r.put()) << c.graine;
        for (int i = 0; i < c.tirages; ++i)
            ASSERT_EQ(m.flat(), r.flat()) << c.graine << " draw " << i;
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(CLHEP::RandGaussQ::shoot(&m), CLHEP::RandGaussQ::shoot(&r)) << c.graine;
            ASSERT_EQ(CLHEP::RandGamma::shoot(&m, 0.7, 2.0), CLHEP::RandGamma::shoot(&r, 0.7, 2.0))
                << c.graine;
        }
        double a[7], b[7];
        m.flatArray(7, a);
        r.flatArray(7, b);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(a[i], b[i]) << c.graine;
        // States cross over both ways.
        CLHEP::HepJamesRandom suiteR;
        ASSERT_TRUE(suiteR.get(m.put()));
        CMoteurJames suiteM;
        ASSERT_TRUE(suiteM.get(r.put()));
        for (int i = 0; i < 1000; ++i) {
            const double x = r.flat();
            ASSERT_EQ(suiteR.flat(), x) << c.graine;
            ASSERT_EQ(suiteM.flat(), x) << c.graine;
            ASSERT_EQ(m.flat(), x) << c.graine;
        }
    }
    const long graines[] = {77, 78, 0};
    CMoteurJames m;
    CLHEP::HepJamesRandom r;
    m.setSeeds(graines, 0);
    r.setSeeds(graines, 0);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(m.flat(), r.flat()) << i;
    // A state of another engine is refused and changes nothing.
    const std::vector<unsigned long> avant = m.put();
    EXPECT_FALSE(m.get(std::vector<unsigned long>(avant.size(), 7ul)));
    EXPECT_EQ(m.put(), avant);
}

// Each thread draws from its own engine at every step: no two engines, of a team or of threads of
// their own, may share a cache line, or each draw evicts the other thread's engine. An engine that
// starts on a line of its own shares none with what the allocator places before it, whatever the
// allocator's padding (the sanitizers' allocator pads more than the program's).
TEST(GenerateursThreads, NoTwoEnginesShareACacheLine) {
    constexpr int kThreads = 8;
    constexpr std::uintptr_t kLigne = 64;
    omp_set_num_threads(kThreads);
    CreerGenerateursThreads();
    std::vector<const CLHEP::HepRandomEngine*> moteurs(kThreads, nullptr);
#pragma omp parallel num_threads(kThreads)
    {
        CGenerateurEquipe equipe;
        moteurs[static_cast<size_t>(omp_get_thread_num())] = GetGenerateurThread();
    }
    std::vector<const CLHEP::HepRandomEngine*> propres(4, nullptr);
    // The threads stay alive until every one has its engine: an engine freed at a thread's end
    // may be made again at the same place for a later thread.
    std::atomic<int> prets{0};
    std::vector<std::thread> fils;
    for (size_t k = 0; k < propres.size(); ++k)
        fils.emplace_back([&propres, &prets, k] {
            propres[k] = GetGenerateurThread();
            ++prets;
            while (prets.load() < static_cast<int>(propres.size())) std::this_thread::yield();
        });
    for (std::thread& f : fils) f.join();
    moteurs.insert(moteurs.end(), propres.begin(), propres.end());
    const std::uintptr_t taille = sizeof(CLHEP::HepJamesRandom);
    for (size_t a = 0; a < moteurs.size(); ++a) {
        ASSERT_NE(moteurs[a], nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(moteurs[a]) % kLigne, 0u) << "engine " << a;
        const std::uintptr_t debutA = reinterpret_cast<std::uintptr_t>(moteurs[a]) / kLigne;
        const std::uintptr_t finA =
            (reinterpret_cast<std::uintptr_t>(moteurs[a]) + taille - 1) / kLigne;
        for (size_t b = a + 1; b < moteurs.size(); ++b) {
            const std::uintptr_t debutB = reinterpret_cast<std::uintptr_t>(moteurs[b]) / kLigne;
            const std::uintptr_t finB =
                (reinterpret_cast<std::uintptr_t>(moteurs[b]) + taille - 1) / kLigne;
            EXPECT_TRUE(finA < debutB || finB < debutA)
                << "engines " << a << " and " << b << " share cache lines "
                << std::max(debutA, debutB) << "..";
        }
    }
}

namespace {

// HepJamesRandom's state vector: the engine's id, u[0..96], c, cd, cm (each double as two
// words), then j97; the draw takes u[i97] - u[j97] with i97 = j97 + 64 modulo 97.
constexpr size_t kDebutC = 1 + 2 * 97;

double Lire(const std::vector<unsigned long>& v, size_t k) {
    return CLHEP::DoubConv::longs2double(std::vector<unsigned long>{v[k], v[k + 1]});
}

void Ecrire(std::vector<unsigned long>& v, size_t k, double x) {
    const std::vector<unsigned long> mots = CLHEP::DoubConv::dto2longs(x);
    v[k] = mots[0];
    v[k + 1] = mots[1];
}

// Draws n numbers from both engines, which start from the same state, and compares them one by
// one, then their states; returns the number of draws that differ.
int Ecarts(CMoteurJames& m, CLHEP::HepJamesRandom& r, int n) {
    int ecarts = 0;
    for (int i = 0; i < n; ++i) ecarts += m.flat() != r.flat();
    return ecarts + (m.put() != r.put());
}

}  // namespace

// The integer draw against CLHEP over long runs: for several seeds, a million draws and more
// equal to the bit, the state read at uneven points equal to CLHEP's, and an engine restored
// from it going on with the same numbers.
TEST(CMoteurJames, MillionsOfDrawsEqualToHepJamesRandom) {
    const long graines[] = {0, 1, 31, 4357, 900000000};
    for (long graine : graines) {
        CMoteurJames m;
        CLHEP::HepJamesRandom r;
        m.setSeed(graine, 3);
        r.setSeed(graine, 3);
        // Stretches of every length up to a few lags, then long ones.
        for (int n = 1; n <= 100; ++n) ASSERT_EQ(Ecarts(m, r, n), 0) << graine << " stretch " << n;
        for (int k = 0; k < 12; ++k) {
            ASSERT_EQ(Ecarts(m, r, 100000 + 7919 * k), 0) << graine << " stretch " << k;
            CMoteurJames repris;
            ASSERT_TRUE(repris.get(r.put()));
            for (int i = 0; i < 500; ++i) {
                const double x = r.flat();
                ASSERT_EQ(m.flat(), x) << graine;
                ASSERT_EQ(repris.flat(), x) << graine;
            }
        }
    }
}

// A draw of exactly 0 is drawn again, as CLHEP does: states made so that the draw of a given
// rank gives 0 (u[i] = u[j] + c - cd modulo 1 at that rank), at several positions of the indices.
TEST(CMoteurJames, ZeroDrawnAgainAsHepJamesRandomDoes) {
    constexpr double kUnite = 1.0 / (1 << 24);
    for (int avance : {0, 1, 30, 31, 32, 33, 50, 64, 65, 96}) {
        for (int rang : {0, 1, 5, 29, 30, 32}) {
            CLHEP::HepJamesRandom r;
            r.setSeed(77, 3);
            for (int i = 0; i < avance; ++i) r.flat();
            std::vector<unsigned long> v = r.put();
            const int j = static_cast<int>(v.back());
            const int i = (j + 64) % 97;
            const auto entier = [&](size_t k) { return static_cast<long>(Lire(v, k) / kUnite); };
            const long cm = entier(kDebutC + 4), cd = entier(kDebutC + 2);
            long c = entier(kDebutC);
            for (int t = 0; t <= rang; ++t) c = (c - cd + cm) % cm;
            // Within 33 draws the draw of rank t reads u[i - t] and u[j - t] as they were.
            const int it = (i - rang + 97) % 97, jt = (j - rang + 97) % 97;
            const long u = (entier(1 + 2 * static_cast<size_t>(jt)) + c) % (1 << 24);
            Ecrire(v, 1 + 2 * static_cast<size_t>(it), u * kUnite);
            ASSERT_TRUE(r.get(v));
            CMoteurJames m;
            ASSERT_TRUE(m.get(v));
            CLHEP::HepJamesRandom temoin;
            ASSERT_TRUE(temoin.get(v));
            // The rank's draw is 0: CLHEP's engine has stepped once more when it returns it.
            for (int t = 0; t <= rang; ++t) temoin.flat();
            ASSERT_EQ(static_cast<int>(temoin.put().back()), (j - rang - 2 + 2 * 97) % 97);
            for (int n : {rang, 1, 1, 40})
                ASSERT_EQ(Ecarts(m, r, n), 0) << avance << " " << rang << " " << n;
        }
    }
}

// States that are not whole numbers of 2^-24 (not made by seeding, but accepted by CLHEP) are
// drawn as CLHEP draws them, and read back unchanged.
TEST(CMoteurJames, OtherStatesDrawnAsHepJamesRandomDoes) {
    CLHEP::HepJamesRandom base;
    base.setSeed(12, 3);
    const std::vector<unsigned long> v0 = base.put();
    struct Cas {
        size_t mot;
        double valeur;
    };
    const Cas cas[] = {{1 + 2 * 40, 0.3},   {1 + 2 * 7, -0.0},    {1 + 2 * 96, 1.0},
                       {1 + 2 * 3, -0.25},  {kDebutC, 0.9999999}, {kDebutC, 1.0},
                       {kDebutC + 2, 0.75}, {kDebutC + 4, 0.5}};
    for (const Cas& c : cas) {
        std::vector<unsigned long> v = v0;
        Ecrire(v, c.mot, c.valeur);
        CMoteurJames m;
        CLHEP::HepJamesRandom r;
        ASSERT_TRUE(m.get(v));
        ASSERT_TRUE(r.get(v));
        EXPECT_EQ(m.put(), v) << c.mot;
        EXPECT_EQ(Ecarts(m, r, 3000), 0) << c.mot;
        // Seeding again brings back the integer sequence.
        m.setSeed(5, 3);
        r.setSeed(5, 3);
        EXPECT_EQ(Ecarts(m, r, 3000), 0) << c.mot;
    }
}

// Draws taken by runs for a caller's loop are the sequence's next ones, in order, whatever the
// runs asked and however they mix with single draws; the state read after them is CLHEP's.
TEST(CMoteurJames, RunsOfDrawsFollowTheSequence) {
    CMoteurJames m;
    CLHEP::HepJamesRandom r;
    m.setSeed(41, 3);
    r.setSeed(41, 3);
    int ecarts = 0, tires = 0;
    for (int essai = 0; essai < 3000; ++essai) {
        const int demande = 1 + (essai * 7) % 45;
        for (int restants = demande; restants > 0;) {
            const double* u = nullptr;
            const int k = m.Tirages(restants, u);
            ASSERT_GE(k, 1);
            ASSERT_LE(k, restants);
            for (int q = k - 1; q >= 0; --q) ecarts += u[q] != r.flat();
            restants -= k;
            tires += k;
        }
        if (essai % 3 == 0) ecarts += m.flat() != r.flat();
        if (essai % 17 == 0) ASSERT_EQ(m.put(), r.put()) << essai;
    }
    EXPECT_EQ(ecarts, 0);
    EXPECT_GT(tires, 60000);
    EXPECT_EQ(m.put(), r.put());
    // A state drawn by the kept engine gives its runs one draw at a time.
    std::vector<unsigned long> v = r.put();
    Ecrire(v, 1 + 2 * 10, 0.3);
    ASSERT_TRUE(m.get(v));
    ASSERT_TRUE(r.get(v));
    for (int i = 0; i < 100; ++i) {
        const double* u = nullptr;
        ASSERT_EQ(m.Tirages(5, u), 1);
        ASSERT_EQ(u[0], r.flat()) << i;
    }
    EXPECT_EQ(m.put(), r.put());
}
