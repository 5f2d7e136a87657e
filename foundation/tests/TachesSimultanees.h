#pragma once
// Tasks of the thread pool run side by side, for the tests of what each thread sees.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "foundation/CPoolFils.h"

namespace essai_pool {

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

// n tasks that each wait for all n to have started (so each holds a thread of its own), then
// call releve one at a time.
template <class F>
void Simultanees(int n, F releve) {
    std::atomic<int> commences{0};
    std::mutex verrou;
    {
        CGroupeTaches groupe;
        for (int k = 0; k < n; ++k)
            groupe.Lancer([&] {
                ++commences;
                Attendre([&] { return commences.load() == n; });
                std::lock_guard<std::mutex> g(verrou);
                releve();
            });
    }
    EXPECT_EQ(commences.load(), n);
}

}  // namespace essai_pool
