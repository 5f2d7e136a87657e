"""Tables of the energy-loss fluctuations of slow ions: the Yang et al. charge-state
coefficients a0-a3 (Z = 2-97) and the five rows b0-b3 of the variance parameters.

usage: gen_fluctuations.py yang-charge-state-coefficients.tsv yang-variance-parameters.tsv output.h
"""
import sys

from donnees_tsv import ecrire_si_change
from tables_mc import echec, entete, nombre, table, tableau_c_2d, verifier

TEMOINS_A = {
    2: [-0.3291, -0.8312, 0.2460, -1.0220],
    3: [-0.5615, -0.5898, 0.5205, -0.7258],
    4: [-0.5280, -0.4981, 0.5519, -0.5865],
    5: [-0.5125, -0.4625, 0.5660, -0.5190],
    97: [-0.4227, -0.3217, 1.6360, -0.6438],
}
VARIANCE = [[0.1014, 0.3700, 0.9642, 3.987],
            [0.1955, 0.6941, 2.522, 1.040],
            [0.05058, 0.08975, 0.1419, 10.80],
            [0.05009, 0.08660, 0.2751, 3.787],
            [0.01273, 0.03458, 0.3951, 3.812]]


def main(source_a, source_b, sortie):
    rangs = table(source_a, ["Z", "a0", "a1", "a2", "a3"], 96)
    a = []
    for i, r in enumerate(rangs):
        if int(r["Z"]) != i + 2:
            echec(f"{source_a}: row {i} holds Z = {r['Z']}, {i + 2} expected")
        a.append([nombre(source_a, r[c]) for c in ("a0", "a1", "a2", "a3")])
    for z, attendu in TEMOINS_A.items():
        verifier(f"charge-state row Z = {z}", a[z - 2], attendu)
    rangs_b = table(source_b, ["row", "case", "b0", "b1", "b2", "b3"], 5)
    b = [[nombre(source_b, r[c]) for c in ("b0", "b1", "b2", "b3")] for r in rangs_b]
    for i, attendu in enumerate(VARIANCE):
        verifier(f"variance row {i}", b[i], attendu)
    texte = entete("gen_fluctuations.py", "yang-charge-state-coefficients.tsv and yang-variance-parameters.tsv")
    texte += "// Yang et al. (1991): charge-state coefficients a0..a3, row Z - 2 (Z = 2-97), and the\n"
    texte += "// variance parameters b0..b3 of the five cases.\n"
    texte += tableau_c_2d("kCoefficientsEtatCharge", a)
    texte += tableau_c_2d("kParametresVariance", b)
    ecrire_si_change(sortie, texte)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        echec(__doc__)
    main(*sys.argv[1:])
