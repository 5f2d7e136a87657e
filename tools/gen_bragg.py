"""Coefficient tables of the low-energy (Bragg) hadron stopping model: A0-A4 of the electronic
stopping of protons in the elements Z = 1-92 (bragg-icru49-proton.tsv) and of helium ions in the
same elements (bragg-icru49-helium.tsv), both from ICRU Report 49. A table lacking an element, or
holding one twice, fails the build naming the file and the element.

usage: gen_bragg.py bragg-icru49-proton.tsv bragg-icru49-helium.tsv output.h
"""
import sys

from donnees_tsv import ecrire_si_change, lire_tsv
from tables_mc import echec, entete, nombre, tableau_c_2d, verifier

COLONNES = ["Z", "symbol", "A0", "A1", "A2", "A3", "A4"]
Z_MAX = 92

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

# Helium rows of ICRU Report 49 every build checks.
LIGNES_TEMOINS_HELIUM = {
    1: [0.35485, 0.6456, 6.01525, 20.8933, 4.3515],
    6: [3.83523, 0.42993, 12.6125, 227.41, 188.97],
    8: [2.81015, 0.4759, 50.0253, 10.556, 1.0382],
    13: [2.5, 0.625, 45.7, 0.1, 4.359],
    14: [2.1, 0.65, 49.34, 1.788, 4.133],
    29: [3.114, 0.5236, 76.67, 7.62, 6.385],
    74: [6.335, 0.4825, 255.1, 2.834, 0.8228],
    82: [6.18, 0.52, 170.0, 4.0, 3.224],
    92: [5.218, 0.5828, 245.0, 3.838, 1.25],
}


def coefficients_par_z(source):
    """Rows A0-A4 indexed Z - 1 for Z = 1 to 92, each element exactly once."""
    rangs = lire_tsv(source)
    if rangs and list(rangs[0].keys())[:len(COLONNES)] != COLONNES:
        echec(f"{source}: header {list(rangs[0].keys())} does not start with {COLONNES}")
    lignes = {}
    for r in rangs:
        z = int(nombre(source, r["Z"]))
        if not 1 <= z <= Z_MAX:
            echec(f"{source}: element Z = {z} outside 1-{Z_MAX}")
        if z in lignes:
            echec(f"{source}: element Z = {z} ({r['symbol']}) given twice")
        lignes[z] = [nombre(source, r[c]) for c in COLONNES[2:]]
    manquants = [z for z in range(1, Z_MAX + 1) if z not in lignes]
    if manquants:
        echec(f"{source}: no coefficients for the element(s) Z = {', '.join(map(str, manquants))}")
    return [lignes[z] for z in range(1, Z_MAX + 1)]


def main(source, source_helium, sortie):
    coefficients = coefficients_par_z(source)
    for z, attendu in LIGNES_TEMOINS.items():
        verifier(f"Bragg row Z = {z}", coefficients[z - 1], attendu)
    helium = coefficients_par_z(source_helium)
    for z, attendu in LIGNES_TEMOINS_HELIUM.items():
        verifier(f"Bragg helium row Z = {z}", helium[z - 1], attendu)
    texte = entete("gen_bragg.py", "bragg-icru49-proton.tsv and bragg-icru49-helium.tsv")
    texte += "// ICRU Report 49 electronic stopping of protons: A0..A4 per element, row Z - 1.\n"
    texte += tableau_c_2d("kCoefficientsBraggProton", coefficients)
    texte += "// ICRU Report 49 electronic stopping of helium ions: A0..A4 per element, row Z - 1.\n"
    texte += tableau_c_2d("kCoefficientsBraggHelium", helium)
    ecrire_si_change(sortie, texte)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        echec(__doc__)
    main(*sys.argv[1:])
