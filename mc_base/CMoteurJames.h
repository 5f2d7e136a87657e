// The Marsaglia-Zaman RANMAR generator exactly as CLHEP's HepJamesRandom draws it (a lagged
// Fibonacci sequence u[i] - u[j] mod 1 over 97 doubles, lags 97 and 33, combined with the
// arithmetic sequence c - cd mod cm), with the three conditional wraps written as selections
// instead of branches: the same doubles in the same order, at about half the time of a draw
// (each wrap is taken half the time, which the processor cannot predict).
// Seeding goes through a HepJamesRandom that the engine keeps, whose state it then takes: every
// seed gives the very sequence of that engine, and the state reads and writes in its format.
#pragma once

#include <CLHEP/Random/JamesRandom.h>

#include <string>
#include <vector>

class CMoteurJames final : public CLHEP::HepRandomEngine {
public:
    // The state of a default HepJamesRandom.
    CMoteurJames();

    // Uniform in (0, 1), end points excluded.
    double flat() override {
        double uni;
        do {
            uni = u_[i97_] - u_[j97_];
            uni += uni < 0.0 ? 1.0 : 0.0;
            u_[i97_] = uni;
            i97_ = i97_ == 0 ? 96 : i97_ - 1;
            j97_ = j97_ == 0 ? 96 : j97_ - 1;
            c_ -= cd_;
            c_ += c_ < 0.0 ? cm_ : 0.0;
            uni -= c_;
            uni += uni < 0.0 ? 1.0 : 0.0;
        } while (uni <= 0.0 || uni >= 1.0);
        return uni;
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
    // Takes the state of the kept engine; false (state unchanged) for a state vector not of
    // HepJamesRandom's layout.
    bool Prendre();
    // Gives the current state to the kept engine.
    void Rendre() const;

    double u_[97] = {};
    double c_ = 0, cd_ = 0, cm_ = 0;
    int i97_ = 96, j97_ = 32;
    mutable CLHEP::HepJamesRandom graine_;
};
