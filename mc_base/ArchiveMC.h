// Helpers of the Monte Carlo block of the model file.
#pragma once

#include <cfloat>
#include <cmath>

// First format version of the model file whose Monte Carlo block holds the flux definitions
// and the run spectra.
constexpr int VERSION_BLOC_MONTE_CARLO = 544;

// A double narrowed to the 4-byte float of the file: values beyond the float range are held
// at its largest finite value (a plain conversion of those is undefined); NaN stays NaN.
inline float ReelSimplePrecision(double v) {
    if (std::isnan(v)) return static_cast<float>(v);
    if (v > FLT_MAX) return FLT_MAX;
    if (v < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(v);
}
