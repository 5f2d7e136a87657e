#!/usr/bin/env python3
"""Generates the atomic relaxation files of the nuclear-data folder from EADL (epics/EADL/Z.txt):

- Fluor/binding.dat: for Z = 1 to 100 in order, one line "subshell TAB binding energy (MeV)" per
  subshell of table 91/913, then one end line "-1 TAB 0" per element;
- Fluor/fl-tr-pr-Z.dat, Z = 1 to 100: per vacancy subshell of table 92/931 the vacancy line, the
  lines "origin probability photon_energy_MeV", then "-1" (empty for elements without radiative
  data);
- Auger/au-tr-pr-Z.dat, Z = 6 to 100: per vacancy subshell of table 92/932 the vacancy line, the
  lines "secondary tertiary probability electron_energy_MeV", then "-1".

usage: gen_relaxation.py EADL_DIR OUTPUT_DIR   (OUTPUT_DIR is the Bdd_nuc folder)
"""
import os
import sys

from donnees_tsv import ecrire_si_change
from endl import lire_tables, table_sous_couches, transitions

Z_MAX = 100
Z_AUGER_MIN = 6


def nombre(v):
    return f"{v:.10g}"


def blocs(liste, colonnes_entieres):
    lignes = []
    for vacance, rangs in liste:
        lignes.append(str(vacance))
        for r in rangs:
            champs = [str(int(v)) for v in r[:colonnes_entieres]] + [nombre(v) for v in r[colonnes_entieres:]]
            lignes.append(" ".join(champs))
        lignes.append("-1")
    return "".join(l + "\n" for l in lignes)


def main(dossier_eadl, sortie):
    liaisons = []
    for z in range(1, Z_MAX + 1):
        chemin = os.path.join(dossier_eadl, f"{z}.txt")
        tables = lire_tables(chemin)
        for d, e in table_sous_couches(chemin, 913, tables).items():
            liaisons.append(f"{d}\t{nombre(e)}")
        liaisons.append("-1\t0")
        ecrire_si_change(os.path.join(sortie, "Fluor", f"fl-tr-pr-{z}.dat"), blocs(transitions(tables, 931), 1))
        if z >= Z_AUGER_MIN:
            ecrire_si_change(os.path.join(sortie, "Auger", f"au-tr-pr-{z}.dat"), blocs(transitions(tables, 932), 2))
    ecrire_si_change(os.path.join(sortie, "Fluor", "binding.dat"), "\n".join(liaisons) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
