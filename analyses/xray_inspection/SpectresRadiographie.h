#pragma once
// Built-in tungsten-anode tube spectra (generated at build time by tools/gen_spectres_radiographie.py):
// photons per 1 keV bin per mA of tube current at 1 m, bins centred at 0.5 .. 159.5 keV, zero
// from 0.5 to 3.5 keV and above the tube voltage.

constexpr int kBinsSpectreTube = 160;
extern const double kSpectreTube160[kBinsSpectreTube];
extern const double kSpectreTube100[kBinsSpectreTube];
extern const double kSpectreTube60[kBinsSpectreTube];
