#!/usr/bin/env python3
"""Input files of the validation bench, made from analytic curves.

Dose-depth curves (line format, one file per particle): D(t) = A exp(-t / lambda), t in mm of
aluminium, written at thicknesses in g/cm2 (t / 3.7052, the factor the curve reader multiplies
by), the same doses in the double-slab, shell-sphere and solid-sphere blocks. The reader
interpolates ln D linearly in t, which is exact for these curves, so every dose the bench
computes is A exp(-t / lambda) of its thickness.

Electron spectrum (list format, MeV, differential flux per cm2 per MeV):
phi(E) = 1e8 exp(-E / 0.5) on 40 energies from 0.04 to 7 MeV, spaced logarithmically.

Usage: gen_donnees_banc.py <output folder>
"""
import math
import os
import sys

# Particle: (file, A in rad, lambda in mm).
COURBES = [
    ("DoseElec.dat", "ELECTRONS", 2.0e4, 1.5),
    ("DosePhot.dat", "PHOTONS", 3.0e2, 40.0),
    ("DoseProt.dat", "PROTONS", 5.0e3, 6.0),
]
FACTEUR_MM_PAR_GCM2 = 3.7052
PAR_LIGNE = 5


def lignes_nombres(valeurs, fmt):
    out = []
    for i in range(0, len(valeurs), PAR_LIGNE):
        out.append(" " + " ".join(fmt % v for v in valeurs[i:i + PAR_LIGNE]))
    return out


def epaisseurs_mm():
    # 30 points from 0.05 mm to 400 mm, logarithmically spaced.
    n = 30
    return [0.05 * (400.0 / 0.05) ** (i / (n - 1)) for i in range(n)]


def ecrire(chemin, lignes):
    temporaire = chemin + ".tmp"
    with open(temporaire, "w", newline="\r\n", encoding="latin-1") as f:
        f.write("\n".join(lignes) + "\n")
    os.replace(temporaire, chemin)


def courbe(nom, particule, a, lam):
    t = epaisseurs_mm()
    doses = [a * math.exp(-x / lam) for x in t]
    lignes = [" DOSE-DEPTH CURVE, LINE FORMAT, ANALYTIC",
              " %s D(T) = %.6E EXP(-T / %.6E MM)" % (particule, a, lam),
              " UNITS RAD", " THICKNESSES (G/CM2)"]
    lignes += lignes_nombres([x / FACTEUR_MM_PAR_GCM2 for x in t], "%.15E")
    for titre in ("DOUBLE SLAB", "SHELL SPHERE", "SOLID SPHERE"):
        lignes += ["", " " + titre]
        lignes += lignes_nombres(doses, "%.15E")
    lignes.append("")
    return lignes


def spectre():
    n = 40
    e = [0.04 * (7.0 / 0.04) ** (i / (n - 1)) for i in range(n)]
    flux = [1e8 * math.exp(-x / 0.5) for x in e]
    lignes = [" ELECTRON FLUX SPECTRUM, ANALYTIC: 1E8 EXP(-E / 0.5 MEV)",
              " ENERGIES (MEV)"]
    lignes += lignes_nombres(e, "%.10E")
    # The fluxes follow the energies after a blank line: a text line there would end the list.
    lignes += [""]
    lignes += lignes_nombres(flux, "%.10E")
    lignes.append("")
    return lignes


def main():
    dossier = sys.argv[1]
    os.makedirs(dossier, exist_ok=True)
    for nom, particule, a, lam in COURBES:
        ecrire(os.path.join(dossier, nom), courbe(nom, particule, a, lam))
    ecrire(os.path.join(dossier, "elcn12_2.dat"), spectre())


if __name__ == "__main__":
    main()
