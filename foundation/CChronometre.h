// Wall-clock stopwatch on the monotonic clock (never the processor-time clock).
#pragma once

#include <cstdint>

class CChronometre {
public:
    CChronometre();
    // Restarts the stopwatch.
    void Demarrer();
    // Seconds since construction or the last Demarrer(); reading does not stop it.
    double GetTempsEcoule() const;

private:
    static std::int64_t Compteur();

    std::int64_t debut_;
    double frequence_;  // counts per second
};
