/*
 * Picks the stopping ratio from Z1: 1 for light ions, a helium fit that reads tNucleon, or a
 * velocity fit that reads beta2.
 */
#include "mc_physics/models/ChargeEffective.h"

#include <algorithm>
#include <cmath>

double RapportChargeEffective(double Z1, double Z2, double tNucleon, double beta2) {
    // Written as negations so that a NaN charge or energy also returns 1.
    if (!(Z1 >= 1.5) || !(tNucleon > 0)) return 1.0;
    if (Z1 < 2.5) {
        const double B = std::log(std::max(tNucleon * 1000.0, 1.0));
        const double a =
            0.7446 + B * (0.1429 + B * (0.01562 - 0.00267 * B)) + 1.325e-6 * std::pow(B, 8);
        const double gamma = 1.0 - std::exp(-std::min(a, 50.0));
        const double c = 1.0 + (0.007 + 5e-5 * Z2) * std::exp(-(7.6 - B) * (7.6 - B));
        return std::min(gamma * c * c, 1.0);
    }
    const double vr = 137.036 * std::sqrt(std::max(beta2, 0.0)) / std::pow(Z1, 2.0 / 3.0);
    const double q = 1.0 - std::exp(-0.95 * vr);
    return q * q;
}
