#!/usr/bin/env python3
"""Generates the Seltzer-Berger bremsstrahlung tables Brem_SB/br1 ... br100 of the nuclear-data
folder from the NRC set (nrc_brems/nrc_brems_grid and nrc_brems_Z).

Layout of brZ, whitespace-separated: Z, nx = 54, ny = 49, the 54 reduced photon energies k/T
(x), the ln of the 49 electron kinetic energies in MeV (y), then 49 rows of 54 values: row j is
the j-th block of 54 values of nrc_brems_Z (energy-major), the scaled cross section
(beta^2 / Z^2) k dsigma/dk in mb. The grid ends at 1 GeV.

usage: gen_brem_sb.py NRC_BREMS_DIR OUTPUT_DIR   (OUTPUT_DIR is the Bdd_nuc/Brem_SB folder)
"""
import math
import os
import sys

from donnees_tsv import ecrire_si_change


def nombres(chemin):
    with open(chemin) as f:
        try:
            return [float(v) for v in f.read().split()]
        except ValueError:
            raise SystemExit(f"{chemin}: non-numeric value")


def lire_grille(dossier):
    chemin = os.path.join(dossier, "nrc_brems_grid")
    v = nombres(chemin)
    if len(v) < 3:
        raise SystemExit(f"{chemin}: header cut short")
    nz, ne, nx = (int(a) for a in v[:3])
    if len(v) != 3 + ne + nx:
        raise SystemExit(f"{chemin}: {len(v) - 3} values where {ne} + {nx} are expected")
    return nz, v[3:3 + ne], v[3 + ne:]


def texte_table(z, energies, x, valeurs):
    lignes = [f"{z} {len(x)} {len(energies)}", " ".join(f"{a:.7g}" for a in x),
              " ".join(f"{math.log(t):.17g}" for t in energies)]
    for j in range(len(energies)):
        lignes.append(" ".join(f"{a:.7g}" for a in valeurs[j * len(x):(j + 1) * len(x)]))
    return "\n".join(lignes) + "\n"


def main(dossier, sortie):
    nz, energies, x = lire_grille(dossier)
    for z in range(1, nz + 1):
        chemin = os.path.join(dossier, f"nrc_brems_{z}")
        valeurs = nombres(chemin)
        if len(valeurs) != len(energies) * len(x):
            raise SystemExit(f"{chemin}: {len(valeurs)} values where {len(energies) * len(x)} are expected")
        ecrire_si_change(os.path.join(sortie, f"br{z}"), texte_table(z, energies, x, valeurs))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
