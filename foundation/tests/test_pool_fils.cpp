#include "foundation/CPoolFils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "foundation/tests/TachesSimultanees.h"
#include "platform/Processus.h"

namespace {

using essai_pool::Attendre;
using essai_pool::Simultanees;

// The threads n simultaneous tasks ran on.
std::set<std::thread::id> TachesSimultanees(int n) {
    std::set<std::thread::id> fils;
    Simultanees(n, [&] { fils.insert(std::this_thread::get_id()); });
    return fils;
}

}  // namespace

TEST(CPoolFils, IdleThreadsTakeTheNextTasksInsteadOfNewOnes) {
    CPoolFils& pool = CPoolFils::Commun();
    const std::set<std::thread::id> premiers = TachesSimultanees(4);
    ASSERT_EQ(premiers.size(), 4u);
    EXPECT_EQ(premiers.count(std::this_thread::get_id()), 0u);
    ASSERT_TRUE(Attendre([&] { return pool.GetNombreLibres() >= 4; }));
    const int avant = pool.GetNombreFils();
    EXPECT_EQ(TachesSimultanees(4), premiers);
    EXPECT_EQ(pool.GetNombreFils(), avant);
}

TEST(CPoolFils, TasksWaitingForTheirOwnTasksFinish) {
    // Each outer task waits for inner tasks that wait for each other: a pool of fixed size would
    // never finish this.
    std::atomic<int> internes{0};
    {
        CGroupeTaches groupe;
        for (int k = 0; k < 3; ++k)
            groupe.Lancer([&] {
                const std::set<std::thread::id> fils = TachesSimultanees(3);
                internes += static_cast<int>(fils.size());
            });
    }
    EXPECT_EQ(internes.load(), 9);
}

TEST(CPoolFils, AFailingTaskLeavesTheGroupAndThePoolWorking) {
    std::atomic<int> faites{0};
    {
        CGroupeTaches groupe;
        groupe.Lancer([] { throw std::runtime_error("task"); });
        for (int k = 0; k < 4; ++k) groupe.Lancer([&] { ++faites; });
        groupe.Attendre();
        EXPECT_EQ(faites.load(), 4);
        groupe.Lancer([&] { ++faites; });
    }
    EXPECT_EQ(faites.load(), 5);
    // A task handed to the pool alone runs too.
    std::atomic<bool> fait{false};
    EXPECT_TRUE(CPoolFils::Commun().Lancer([&] { fait = true; }));
    EXPECT_TRUE(Attendre([&] { return fait.load(); }));
}

// Threads the pool starts for a caller held on one processor (a thread of a computation) may
// run on every processor the caller had before its hold, as do the idle ones it hands tasks to.
TEST(CPoolFils, ThreadsStartedByAHeldCallerAreNotHeld) {
    const std::vector<int> tous = ProcesseursPermis();
    if (tous.size() < 2) GTEST_SKIP() << "one processor";
    CPoolFils& pool = CPoolFils::Commun();
    std::vector<std::vector<int>> vus;
    std::thread([&] {
        FilSurProcesseur place(tous.front());
        ASSERT_TRUE(place.Retenu());
        // More tasks at once than idle threads: at least one thread is started for them.
        Simultanees(pool.GetNombreLibres() + 2, [&] { vus.push_back(ProcesseursPermis()); });
    }).join();
    ASSERT_FALSE(vus.empty());
    for (const std::vector<int>& v : vus) EXPECT_EQ(v, tous);
}

TEST(CGroupeTaches, DestructorWaitsForRunningTasks) {
    std::atomic<bool> fin{false};
    {
        CGroupeTaches groupe;
        groupe.Lancer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            fin = true;
        });
    }
    EXPECT_TRUE(fin.load());
}
