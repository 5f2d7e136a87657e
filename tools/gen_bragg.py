"""Coefficient table of the low-energy (Bragg) hadron stopping model: A0-A4 of the electronic
stopping of protons in the elements Z = 1-92, from bragg-icru49-proton.tsv.

usage: gen_bragg.py bragg-icru49-proton.tsv output.h
"""
import sys

from donnees_tsv import ecrire_si_change
from tables_mc import echec, entete, nombre, table, tableau_c_2d, verifier

# Rows every build checks (Z: A0, A1, A2, A3, A4).
LIGNES_TEMOINS = {
    1: [1.254, 1.440, 242.6, 12000, 0.1159],
    2: [1.229, 1.397, 484.5, 5873, 0.05225],
    6: [2.631, 2.601, 1701, 1279, 0.01638],
    8: [2.652, 3.000, 1920, 2000, 0.0223],
    13: [4.154, 4.739, 2766, 164.5, 0.02023],
    29: [3.696, 4.194, 4649, 81.13, 0.02242],
    82: [5.319, 5.982, 17400, 586.3, 0.002871],
    92: [7.290, 8.204, 19180, 586.3, 0.002673],
}


def main(source, sortie):
    rangs = table(source, ["Z", "symbol", "A0", "A1", "A2", "A3", "A4"], 92)
    coefficients = []
    for i, r in enumerate(rangs):
        if int(r["Z"]) != i + 1:
            echec(f"{source}: row {i + 1} holds Z = {r['Z']}")
        coefficients.append([nombre(source, r[c]) for c in ("A0", "A1", "A2", "A3", "A4")])
    for z, attendu in LIGNES_TEMOINS.items():
        verifier(f"Bragg row Z = {z}", coefficients[z - 1], attendu)
    texte = entete("gen_bragg.py", "bragg-icru49-proton.tsv")
    texte += "// ICRU Report 49 electronic stopping of protons: A0..A4 per element, row Z - 1.\n"
    texte += tableau_c_2d("kCoefficientsBraggProton", coefficients)
    ecrire_si_change(sortie, texte)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        echec(__doc__)
    main(*sys.argv[1:])
