#!/usr/bin/env python3
"""Writes the reference attenuation coefficients (cm2/g) of the uncollided-photon tests of the
forward engine, for the processes the transport follows (no coherent scattering): up to 500 keV
xraylib's Compton plus photo-electric cross sections (CS_Compt + CS_Photo), above them the EPDL
incoherent, photo-electric, pair (nuclear field) and triplet (electron field) cross sections read
from the EPDL element files, log-log interpolated. Lines "Z energy_MeV mu_cm2_g source".

usage: ref_attenuation_photons.py EPDL_FOLDER OUTPUT_FILE
"""
import math
import os
import sys

import xraylib

from donnees_tsv import ecrire_si_change
from endl import lire_tables

ELEMENTS = (13, 82)
ENERGIES = (0.1, 1.0, 10.0)
AVOGADRO = 6.02214076e23
# Reaction descriptors: incoherent, photo-electric, pair production, triplet production.
REACTIONS = (72, 73, 74, 75)


def interpoler(lignes, e):
    points = [(l[0], l[1]) for l in lignes]
    if e < points[0][0]:
        return 0.0
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        if x0 <= e <= x1:
            if e == x0:
                return y0
            if y0 > 0 and y1 > 0:
                return math.exp(math.log(y0) + math.log(y1 / y0) * math.log(e / x0) / math.log(x1 / x0))
            return y0 + (y1 - y0) * (e - x0) / (x1 - x0)
    return points[-1][1]


def mu_epdl(dossier, z, e):
    barns = 0.0
    trouvees = set()
    for t in lire_tables(os.path.join(dossier, "%d.txt" % z)):
        if t.c in REACTIONS and t.i == 0 and t.x1 is None:
            barns += interpoler(t.lignes, e)
            trouvees.add(t.c)
    if trouvees != set(REACTIONS):
        raise SystemExit("EPDL %d: missing reactions %s" % (z, sorted(set(REACTIONS) - trouvees)))
    return barns * 1e-24 * AVOGADRO / xraylib.AtomicWeight(z)


def main(dossier, sortie):
    lignes = ["# Z energy_MeV mu_cm2_g source (xraylib %s, EPDL)" % xraylib.__version__]
    for z in ELEMENTS:
        for e in ENERGIES:
            if e <= 0.5:
                mu = xraylib.CS_Compt(z, e * 1000.0) + xraylib.CS_Photo(z, e * 1000.0)
                source = "xraylib"
            else:
                mu = mu_epdl(dossier, z, e)
                source = "EPDL"
            lignes.append("%d %.6g %.9g %s" % (z, e, mu, source))
    ecrire_si_change(sortie, "\n".join(lignes) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
