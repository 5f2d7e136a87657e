#!/usr/bin/env python3
"""Silicon's mass energy-absorption and total attenuation coefficients at the tube bins.

Usage: ref_xraylib_muen_si.py <output .tsv>

One line per 1 keV bin centre from 4.5 to 159.5 keV: energy (keV), mu_en/rho and mu/rho
(cm2/g), from xraylib's CS_Energy and CS_Total. The X-ray inspection tests compare the dose
rate of a thin silicon die with the fluence times mu_en/rho.
"""
import sys

import xraylib as xr


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("# E(keV)\tmu_en/rho(cm2/g)\tmu/rho(cm2/g)\n")
        for j in range(4, 160):
            e = j + 0.5
            f.write(f"{e}\t{xr.CS_Energy(14, e):.8g}\t{xr.CS_Total(14, e):.8g}\n")


if __name__ == "__main__":
    main()
