#include "foundation/CPoolFils.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// Waits (at most 20 s) until the condition holds; answers it.
template <class F>
bool Attendre(F condition) {
  const auto debut = std::chrono::steady_clock::now();
  while (!condition()) {
    if (std::chrono::steady_clock::now() - debut > std::chrono::seconds(20)) return false;
    std::this_thread::yield();
  }
  return true;
}

// n tasks that each wait for all n to have started (so each holds a thread of its own); the
// threads they ran on.
std::set<std::thread::id> TachesSimultanees(int n) {
  std::atomic<int> commences{0};
  std::mutex verrou;
  std::set<std::thread::id> fils;
  {
    CGroupeTaches groupe;
    for (int k = 0; k < n; ++k)
      groupe.Lancer([&] {
        ++commences;
        Attendre([&] { return commences.load() == n; });
        std::lock_guard<std::mutex> g(verrou);
        fils.insert(std::this_thread::get_id());
      });
  }
  EXPECT_EQ(commences.load(), n);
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
