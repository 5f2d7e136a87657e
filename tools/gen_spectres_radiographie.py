#!/usr/bin/env python3
"""Built-in X-ray tube spectra of the board inspection: tungsten anode at 160, 100 and 60 kV.

Usage: gen_spectres_radiographie.py <output .cpp>

Each table has 160 bins of 1 keV (centres 0.5 .. 159.5 keV), photons per bin per mA at 1 m.
The shape is a thick-target model of a tungsten anode:
  - Kramers' continuum, dN/dE = k Z (E0 - E) / E per keV;
  - self-absorption in the anode, (1 - exp(-mu x)) / (mu x), mu = mu_W(E) rho_W, x the mean
    escape path of the photons towards the window;
  - a beryllium window and an aluminium filter, exp(-mu t) each;
  - the K lines (KA2, KA1, KB1, KB2) and the L lines (LA1, LB1) at xraylib's energies, with
    the K lines only above the K edge, added to the bin that holds them.
The model is then pinned to the tabulated rows of each tube: at every given bin the value is
the given one, and between two given bins the ratio given / model is interpolated with its
logarithm linear in energy. Bins from 0.5 to 3.5 keV and above the tube voltage are zero.
The escape path in the anode of each tube is chosen (bisection) so that the table's total matches
the tube's known total; the 60 kV tube has no total but a known peak, which is a given row.
"""
import math
import sys

import xraylib as xr

Z_W = 74
RHO_W = xr.ElementDensity(Z_W)
RHO_AL = xr.ElementDensity(13)
RHO_BE = xr.ElementDensity(4)
NBINS = 160

# Given rows: bin centre (keV) -> photons per bin.
ROWS = {
    160: {4.5: 6.5e-5, 5.5: 7.776055, 9.5: 1809046.11, 10.5: 1131727.578, 20.5: 15151537.91,
          30.5: 18016088.39, 40.5: 14983664.31, 57.5: 28549420.29, 58.5: 40032879.85,
          59.5: 67425930.16, 60.5: 8944978.46, 67.5: 18105360.23, 69.5: 11346597.31,
          80.5: 4938213.025, 99.5: 2981605.436, 100.5: 2898632.91, 159.5: 13752.26369},
    100: {4.5: 4e-5, 5.5: 4.798042, 9.5: 1097394.948518, 10.5: 683478.088765, 20.5: 8710656.7316,
          30.5: 9753865.563204, 40.5: 7526080.531803, 57.5: 7590787.814745, 58.5: 9631402.397303,
          59.5: 14659799.009403, 60.5: 3582238.993629, 67.5: 4634439.676187, 69.5: 3200534.135602,
          80.5: 1221908.960238, 99.5: 24857.997876},
    60: {4.5: 2.6e-5, 5.5: 3.079022, 9.5: 681382.121948, 10.5: 420620.58209, 20.5: 4815746.908659,
         24.5: 5243666.731077, 30.5: 4606780.946822, 40.5: 2744545.000917, 57.5: 265270.097397,
         58.5: 156508.87783, 59.5: 51303.639655},
}
TOTALS = {160: 1.0676e9, 100: 4.1984e8}
PEAK_60 = (24.5, 5243666.731077)

LINES_K = ("KA2_LINE", "KA1_LINE", "KB1_LINE", "KB2_LINE")
LINES_L = ("LA1_LINE", "LB1_LINE")


def modele(kv, x_anode):
    """Model photons per bin (arbitrary scale) for tube voltage kv and escape path x_anode (cm)."""
    t_al = 0.05       # cm
    t_be = 0.1        # cm
    v = [0.0] * NBINS
    for j in range(NBINS):
        e = j + 0.5
        if e < 4.0 or e >= kv:
            continue
        cont = Z_W * (kv - e) / e
        mu = xr.CS_Total(Z_W, e) * RHO_W * x_anode
        auto = (1.0 - math.exp(-mu)) / mu if mu > 1e-12 else 1.0
        filtre = math.exp(-xr.CS_Total(4, e) * RHO_BE * t_be - xr.CS_Total(13, e) * RHO_AL * t_al)
        v[j] = cont * auto * filtre
    raies = list(LINES_L)
    if kv > xr.EdgeEnergy(Z_W, xr.K_SHELL):
        raies += LINES_K
    for nom in raies:
        e = xr.LineEnergy(Z_W, getattr(xr, nom))
        j = int(math.floor(e))
        if e >= kv or j >= NBINS:
            continue
        force = xr.RadRate(Z_W, getattr(xr, nom))
        filtre = math.exp(-xr.CS_Total(4, e) * RHO_BE * t_be - xr.CS_Total(13, e) * RHO_AL * t_al)
        # Line yield relative to the continuum of the bin below the edge, a fixed share.
        fond = Z_W * (kv - e) / e
        v[j] += 3.0 * force * fond * filtre
    return v


def epingler(kv, v):
    """The model pinned to the given rows: exact at every given bin, log-linear ratio between."""
    rows = ROWS[kv]
    ancres = sorted((e, y) for e, y in rows.items() if y > 0 and e < kv)
    out = [0.0] * NBINS
    for j in range(NBINS):
        e = j + 0.5
        if e < 4.0 or e >= kv or v[j] <= 0:
            continue
        if e in rows:
            out[j] = rows[e]
            continue
        bas = [a for a in ancres if a[0] < e]
        haut = [a for a in ancres if a[0] > e]
        if not bas or not haut:
            continue
        (ea, ya), (eb, yb) = bas[-1], haut[0]
        ra = math.log(ya / v[int(ea)])
        rb = math.log(yb / v[int(eb)])
        r = ra + (rb - ra) * (e - ea) / (eb - ea)
        out[j] = v[j] * math.exp(r)
    return out


def table(kv):
    if kv not in TOTALS:
        return epingler(kv, modele(kv, 0.01))
    cible = TOTALS[kv]
    a, b = 0.005, 0.2
    fa = sum(epingler(kv, modele(kv, a))) - cible
    fb = sum(epingler(kv, modele(kv, b))) - cible
    if fa * fb > 0:
        # No path reaches the total: take the closer end (the check below decides).
        return epingler(kv, modele(kv, a if abs(fa) < abs(fb) else b))
    for _ in range(60):
        m = 0.5 * (a + b)
        fm = sum(epingler(kv, modele(kv, m))) - cible
        if fa * fm <= 0:
            b, fb = m, fm
        else:
            a, fa = m, fm
    return epingler(kv, modele(kv, 0.5 * (a + b)))


def verifier(tables):
    for kv, rows in ROWS.items():
        t = tables[kv]
        for e, y in rows.items():
            if t[int(e)] != y:
                raise SystemExit(f"{kv} kV: bin {e} is {t[int(e)]}, not {y}")
        for j in range(NBINS):
            if (j + 0.5 < 4.0 or j + 0.5 > kv) and t[j] != 0:
                raise SystemExit(f"{kv} kV: bin {j + 0.5} should be zero")
    for kv, total in TOTALS.items():
        s = sum(tables[kv])
        if abs(s - total) > 0.01 * total:
            raise SystemExit(f"{kv} kV: total {s:.6g} is not within 1 % of {total:.6g}")
    e, y = PEAK_60
    t = tables[60]
    if max(t) != y or t.index(max(t)) != int(e):
        raise SystemExit(f"60 kV: the peak is {max(t)} at {t.index(max(t)) + 0.5} keV, not {y} at {e}")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    tables = {kv: table(kv) for kv in (160, 100, 60)}
    verifier(tables)
    with open(sys.argv[1], "w", encoding="utf-8") as f:
        f.write("// Generated by tools/gen_spectres_radiographie.py: tungsten-anode tube spectra, photons per\n")
        f.write("// 1 keV bin per mA at 1 m, bins centred at 0.5 .. 159.5 keV.\n")
        f.write('#include "analyses/xray_inspection/ExpositionCartes.h"\n\n')
        for kv in (160, 100, 60):
            f.write(f"const double kSpectreTube{kv}[kBinsSpectreTube] = {{\n")
            for j in range(0, NBINS, 4):
                f.write("    " + ", ".join(repr(float(v)) for v in tables[kv][j:j + 4]) + ",\n")
            f.write("};\n\n")


if __name__ == "__main__":
    main()
