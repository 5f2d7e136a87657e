#pragma once
// Stopwatch on the steady clock (wall time; never clock(), which is processor time on Linux).

#include <chrono>
#include <cstdint>

class Chronometre {
public:
    Chronometre() : debut_(std::chrono::steady_clock::now()) {}
    void Demarrer() { debut_ = std::chrono::steady_clock::now(); }
    double Secondes() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - debut_).count();
    }
    int64_t Millisecondes() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - debut_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point debut_;
};
