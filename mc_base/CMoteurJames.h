// The Marsaglia-Zaman RANMAR generator exactly as CLHEP's HepJamesRandom draws it (a lagged
// Fibonacci sequence u[i] - u[j] mod 1 over 97 numbers, lags 97 and 33, combined with the
// arithmetic sequence c - cd mod cm): the same doubles in the same order.
// Every number of the state HepJamesRandom's seeding makes is a multiple of 2^-24 in [0, 1)
// (c, cd and cm too), and the sums and differences of the sequence are exact in doubles: the
// engine keeps the state as 24-bit integers, where each wrap modulo 1 is a mask and the wrap
// modulo cm a sign mask (no branches, which the processor could not predict: each wrap is
// taken half the time), and a draw is the integer times 2^-24. The draws are made by blocks of
// up to 33: u[i] - u[j] reads no number the same block writes (lags 97 and 33), and the k-th c
// of a block is c - k cd modulo cm, so that a block is computed lane by lane, and flat() takes
// the next draw of the block. A state of other values (a vector given to get) is drawn by the
// kept HepJamesRandom itself.
// Seeding goes through a HepJamesRandom that the engine keeps, whose state it then takes: every
// seed gives the very sequence of that engine, and the state reads and writes in its format
// (the state after the draws taken, whatever is left of the block).
#pragma once

#include <CLHEP/Random/JamesRandom.h>

#include <cstdint>
#include <string>
#include <vector>

class CMoteurJames final : public CLHEP::HepRandomEngine {
public:
    // The state of a default HepJamesRandom.
    CMoteurJames();

    // Uniform in (0, 1), end points excluded.
    double flat() override {
        while (reste_ == 0) Remplir();
        return bloc_[--reste_];
    }
    // Draws for a caller's loop, without a call per draw: k of them (1 <= k <= n, n > 0) at
    // tirages[0 .. k), to be taken from the last one down; they count as drawn.
    int Tirages(int n, const double*& tirages) {
        while (reste_ == 0) Remplir();
        const int k = n < reste_ ? n : reste_;
        reste_ -= k;
        tirages = bloc_ + reste_;
        return k;
    }
    void flatArray(const int size, double* vect) override;
    void setSeed(long seed, int lux = 0) override;
    void setSeeds(const long* seeds, int lux = 0) override;
    void saveStatus(const char filename[] = "JamesRand.conf") const override;
    void restoreStatus(const char filename[] = "JamesRand.conf") override;
    void showStatus() const override;
    std::string name() const override { return CLHEP::HepJamesRandom::engineName(); }
    std::vector<unsigned long> put() const override;
    bool get(const std::vector<unsigned long>& v) override;
    bool getState(const std::vector<unsigned long>& v) override;

private:
    static constexpr std::int32_t kMasque = (1 << 24) - 1;
    static constexpr double kUnite = 1.0 / (1 << 24);
    static constexpr int kBloc = 33;

    // Draws the next block (one draw of the kept engine for a state of other values).
    void Remplir();
    // Takes the state of the kept engine; false (state unchanged) for a state vector not of
    // HepJamesRandom's layout.
    bool Prendre();
    // Gives the current state to the kept engine (nothing to give when it draws itself).
    void Rendre() const;

    // The block's draws, the next one last; how many are left.
    double bloc_[kBloc] = {};
    int reste_ = 0;
    // The state after the block, in units of 2^-24 (when entier_).
    std::int32_t u_[97] = {};
    std::int32_t c_ = 0, cd_ = 0, cm_ = 0;
    int i97_ = 96, j97_ = 32;
    bool entier_ = false;
    // Of the block: c and the indices before it, its size n and its draws (0 left out).
    std::int32_t cAvant_ = 0;
    int iAvant_ = 96, jAvant_ = 32, tailleAvant_ = 0, tiragesBloc_ = 0;
    // (kBloc - k) cd modulo cm: what the block's draws take off c, the last draw first.
    std::int32_t decalages_[kBloc] = {};
    mutable CLHEP::HepJamesRandom graine_;
};
