/*
 * Measures elapsed wall time by subtracting a stored start count from the current monotonic count,
 * then dividing by the clock's counts per second.
 */
#include "foundation/CChronometre.h"

#include <chrono>

using Horloge = std::chrono::steady_clock;

std::int64_t CChronometre::Compteur() {
    return static_cast<std::int64_t>(Horloge::now().time_since_epoch().count());
}

CChronometre::CChronometre()
    : debut_(Compteur()),
      frequence_(static_cast<double>(Horloge::period::den) / Horloge::period::num) {}

void CChronometre::Demarrer() { debut_ = Compteur(); }

double CChronometre::GetTempsEcoule() const {
    return (static_cast<double>(Compteur()) - static_cast<double>(debut_)) / frequence_;
}
