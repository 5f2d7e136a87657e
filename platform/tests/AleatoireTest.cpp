/*
 * Checks the random generator against known values, the stopwatch against real sleeps, and the
 * worker thread through start, stop and relaunch. The free functions CrtRand and CrtSrand keep a
 * state per thread, so the tests that use them set a seed or count on the untouched one.
 */
#include "platform/Aleatoire.h"
#include "platform/Chrono.h"
#include "platform/Travail.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(Aleatoire, SequenceOfTheWindowsRuntime) {
    // Seed 1, as that runtime gives it; srand restarts the sequence.
    EXPECT_EQ(CrtRand(), 41);
    EXPECT_EQ(CrtRand(), 18467);
    EXPECT_EQ(CrtRand(), 6334);
    EXPECT_EQ(CrtRand(), 26500);
    EXPECT_EQ(CrtRand(), 19169);
    CrtSrand(1);
    EXPECT_EQ(CrtRand(), 41);
    CrtSrand(12345);
    GenerateurCrt g(12345);
    // The free functions and a generator object must agree draw by draw from the same seed.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(CrtRand(), g.Tirer());
    GenerateurCrt un;
    EXPECT_EQ(un.Tirer(), 41);
}

TEST(Aleatoire, StaysWithinFifteenBitsAndWrapsTheState) {
    GenerateurCrt g(0xFFFFFFFFu);
    int maximum = 0;
    for (int i = 0; i < 100000; ++i) {
        const int r = g.Tirer();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, CRT_RAND_MAX);
        maximum = std::max(maximum, r);
    }
    // Guards against a range cut short: 100000 draws should come close to the top.
    EXPECT_GT(maximum, 32700);
}

TEST(Aleatoire, EachThreadHasItsOwnState) {
    CrtSrand(7);
    CrtRand();
    int premier = -1;
    std::thread([&] { premier = CrtRand(); }).join();
    EXPECT_EQ(premier, 41);  // a new thread starts at seed 1
}

TEST(Chrono, MeasuresWallTimeNotProcessorTime) {
    Chronometre c;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // Asleep, the process uses hardly any processor time, so a processor clock would read near
    // zero.
    EXPECT_GE(c.Secondes(), 0.055);
    EXPECT_GE(c.Millisecondes(), 55);
    c.Demarrer();
    EXPECT_LT(c.Secondes(), 0.05);
}

TEST(Travail, WorkerStopsOnRequest) {
    FilTravail f;
    std::atomic<long> tours{0};
    f.Lancer([&](const std::atomic<bool>& arret) {
        while (!arret) ++tours;
    });
    while (tours == 0) std::this_thread::yield();
    // The count has moved, so the task is surely inside its loop.
    EXPECT_TRUE(f.EnCours());
    f.Arreter();
    EXPECT_FALSE(f.EnCours());
    EXPECT_TRUE(f.ArretDemande());
    // Arreter has joined the thread, so nothing can raise the count any more.
    const long apres = tours;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(tours, apres);

    // Relaunched: the flag starts cleared again; a finished task is joined without a stop.
    bool fait = false;
    f.Lancer([&](const std::atomic<bool>& arret) { fait = !arret; });
    f.Joindre();
    EXPECT_TRUE(fait);
}

}  // namespace
