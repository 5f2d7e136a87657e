/*
 * Checks a wall-clock stopwatch and worker threads that stop by cooperation: the worker polls its
 * state object, through TesterArret or the kernel's UserBreak, while the caller waits with a time
 * limit and reads the exit code. That code is -1 while the worker runs, 0 once its function has
 * returned, and 1 when an exception or a stop taken in TesterArret ended it.
 */
#include "foundation/CChronometre.h"
#include "foundation/CIndicateurArret.h"
#include "foundation/CThreadAbort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;

TEST(CChronometre, MeasuresWallTimeAndRestarts) {
    CChronometre chrono;
    const double t0 = chrono.GetTempsEcoule();
    EXPECT_GE(t0, 0.0);
    EXPECT_LT(t0, 0.5);
    std::this_thread::sleep_for(30ms);  // sleeping uses no processor time: wall time only
    const double t1 = chrono.GetTempsEcoule();
    EXPECT_GE(t1, 0.03);
    EXPECT_GE(chrono.GetTempsEcoule(), t1);
    chrono.Demarrer();
    EXPECT_LT(chrono.GetTempsEcoule(), t1);
}

TEST(CThreadInterruptible, BusyWorkerStopsWhenAskedAndCountsAsFailed) {
    CThreadInterruptible travail([](const CEtatThread& etat) {
        for (;;) {
            // The only way out of this endless loop, hence exit code 1 rather than the 0 of a
            // function that returns.
            etat.TesterArret();
            std::this_thread::sleep_for(1ms);
        }
    });
    EXPECT_FALSE(travail.Attendre(50));
    EXPECT_EQ(travail.CodeSortie(), -1);
    EXPECT_TRUE(InterrompreThread(travail));
    ASSERT_TRUE(travail.Attendre(5000));
    EXPECT_EQ(travail.CodeSortie(), 1);
    EXPECT_FALSE(InterrompreThread(travail));  // already ended
}

TEST(CThreadInterruptible, ExitCodesOfFinishedWorkers) {
    CThreadInterruptible reussi([](const CEtatThread&) {});
    ASSERT_TRUE(reussi.Attendre(5000));
    EXPECT_EQ(reussi.CodeSortie(), 0);
    CThreadInterruptible echec([](const CEtatThread&) { throw std::runtime_error("kernel"); });
    ASSERT_TRUE(echec.Attendre(5000));
    EXPECT_EQ(echec.CodeSortie(), 1);
}

// A caller that gives up and goes away leaves the worker its own inputs and result slot.
TEST(CThreadInterruptible, AbandonedWorkerWritesOnlyIntoWhatItShares) {
    auto resultat = std::make_shared<std::atomic<int>>(0);
    auto libre = std::make_shared<std::atomic<bool>>(false);
    {
        auto entree = std::make_shared<int>(41);
        CThreadInterruptible travail([entree, resultat, libre](const CEtatThread&) {
            while (!*libre) std::this_thread::sleep_for(1ms);
            *resultat = *entree + 1;
        });
        // Times out because libre is still false. Leaving the block must not join the worker:
        // libre is set only afterwards, so a join would hang here.
        EXPECT_FALSE(travail.Attendre(20));
    }  // the caller's object and its stack are gone; the worker is still running
    *libre = true;
    // Polls for about 5 s at least; 0 means not yet written, and the worker writes 41 + 1.
    for (int i = 0; i < 5000 && *resultat == 0; ++i) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(*resultat, 42);
}

TEST(CIndicateurArret, KernelUserBreakFollowsTheStopRequest) {
    auto vuAvant = std::make_shared<std::atomic<int>>(-1);
    CThreadInterruptible travail([vuAvant](const CEtatThread& etat) {
        Handle(CIndicateurArret) indicateur = new CIndicateurArret(etat);
        *vuAvant = indicateur->UserBreak() ? 1 : 0;
        while (!indicateur->UserBreak()) std::this_thread::sleep_for(1ms);
    });
    while (*vuAvant < 0) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(*vuAvant, 0);
    EXPECT_TRUE(InterrompreThread(travail));
    ASSERT_TRUE(travail.Attendre(5000));
    // UserBreak only reports the request, so the function returns normally and the code is 0.
    EXPECT_EQ(travail.CodeSortie(), 0);  // the kernel returned on its own, undone
}
