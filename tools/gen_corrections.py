"""Tables of the stopping-power corrections (Barkas function, K- and L-shell correction
coefficients and remainders, eta grid, screening constants) from stopping-corrections/.

usage: gen_corrections.py stopping-corrections-folder output.h
"""
import os
import sys

from donnees_tsv import ecrire_si_change
from tables_mc import colonne, echec, entete, nombre, table, tableau_c, tableau_c_2d, verifier

BARKAS = [(0.02, 21.5), (0.03, 20), (0.04, 18), (0.05, 15.6), (0.06, 15), (0.07, 14),
          (0.08, 13.5), (0.09, 13), (0.1, 12.2), (0.2, 9.25), (0.3, 7), (0.4, 6), (0.5, 4.5),
          (0.6, 3.5), (0.7, 3), (0.8, 2.5), (0.9, 2), (1, 1.7), (1.2, 1.2), (1.3, 1),
          (1.4, 0.86), (1.5, 0.7), (1.6, 0.61), (1.7, 0.52), (1.8, 0.5), (1.9, 0.43), (2, 0.42),
          (2.1, 0.3), (2.4, 0.2), (3, 0.13), (3.08, 0.1), (3.1, 0.09), (3.3, 0.08), (3.5, 0.07),
          (3.8, 0.06), (4, 0.051), (4.1, 0.04), (4.8, 0.03), (5, 0.024), (5.1, 0.02), (6, 0.013),
          (6.5, 0.01), (7, 0.009), (7.1, 0.008), (8, 0.006), (9, 0.0032), (10, 0.0025)]
THETA_K = [0.64, 0.65, 0.66, 0.68, 0.70, 0.72, 0.74, 0.75, 0.76, 0.78, 0.80, 0.82, 0.84, 0.85,
           0.86, 0.88, 0.90, 0.92, 0.94, 0.95]
ETA = [0.005, 0.007, 0.01, 0.015, 0.02, 0.03, 0.04, 0.05, 0.06, 0.08, 0.1, 0.15, 0.2, 0.3, 0.4,
       0.5, 0.6, 0.7, 0.8, 1.0, 1.2, 1.4, 1.5, 1.7, 2.0, 3.0, 5.0, 7.0, 10]
THETA_L = [0.24, 0.26, 0.28, 0.30, 0.32, 0.34, 0.35, 0.36, 0.38, 0.40, 0.42, 0.44, 0.45, 0.46,
           0.48, 0.50, 0.52, 0.54, 0.55, 0.56, 0.58, 0.60, 0.62, 0.64, 0.65, 0.66]
ZD = [0, 0, 0, 1.72, 2.09, 2.48, 2.82, 3.16, 3.53, 3.84, 4.15]
S_K = [1.9477, 1.9232, 1.8996, 1.8550, 1.8137, 1.7754, 1.7396, 1.7223, 1.7063, 1.6752, 1.6461,
       1.6189, 1.5933, 1.5811, 1.5693, 1.5467, 1.5254, 1.5053, 1.4863, 1.4772]
T_K = [2.5222, 2.5125, 2.5026, 2.4821, 2.4608, 2.4388, 2.4163, 2.4044, 2.3933, 2.3701, 2.3466,
       2.3229, 2.2992, 2.2872, 2.2753, 2.2515, 2.2277, 2.2040, 2.1804, 2.1686]
U_K = [1.9999, 2.0134, 2.0258, 2.0478, 2.0662, 2.0817, 2.0945, 2.0999, 2.1049, 2.1132, 2.1197,
       2.1246, 2.1280, 2.1292, 2.1301, 2.1310, 2.1310, 2.1300, 2.1283, 2.1271]
V_K = [8.3410, 8.3373, 8.3340, 8.3287, 8.3247, 8.3219, 8.3201, 8.3194, 8.3191, 8.3188, 8.3191,
       8.3199, 8.3211, 8.3218, 8.3226, 8.3244, 8.3264, 8.3285, 8.3308, 8.3320]
S_L = [15.3343, 13.9389, 12.7909, 11.8343, 11.0283, 10.3424, 10.0371, 9.7537, 9.2443, 8.8005,
       8.4114, 8.0683, 7.9117, 7.7641, 7.4931, 7.2506, 7.0327, 6.8362, 6.7452, 6.6584, 6.4969,
       6.3498, 6.2154, 6.0923, 6.0345, 5.9792]
# T_L at theta 0.35 is 28.1449 in the source, between 28.6128 and 27.6991; 28.4149 (two digits
# swapped) would break the monotonic fall of the list.
T_L = [35.0669, 33.4344, 32.0073, 30.7466, 29.6226, 28.6128, 28.1449, 27.6991, 26.8674, 26.1061,
       25.4058, 24.7587, 24.4531, 24.1583, 23.5992, 23.0771, 22.5880, 22.1285, 21.9090, 21.6958,
       21.2872, 20.9006, 20.5341, 20.1859, 20.0183, 19.8546]
U_L = [0.1215, 0.5265, 0.8411, 1.0878, 1.2828, 1.4379, 1.5032, 1.5617, 1.6608, 1.7401, 1.8036,
       1.8543, 1.8756, 1.8945, 1.9262, 1.9508, 1.9696, 1.9836, 1.9890, 1.9935, 2.0001, 2.0039,
       2.0053, 2.0049, 2.0040, 2.0028]


def reste(chemin, grille_eta, grille_theta):
    colonnes = ["eta"] + [f"th{i}_{t:g}" for i, t in enumerate(grille_theta)]
    rangs = table(chemin, colonnes, len(grille_eta))
    verifier(f"{chemin} eta", colonne(chemin, rangs, "eta"), grille_eta)
    return [[nombre(chemin, r[c]) for c in colonnes[1:]] for r in rangs]


def main(dossier, sortie):
    f = lambda nom: os.path.join(dossier, nom)
    barkas = table(f("barkas.tsv"), ["W", "F"], 47)
    w = colonne("barkas.tsv", barkas, "W")
    fw = colonne("barkas.tsv", barkas, "F")
    verifier("Barkas W", w, [p[0] for p in BARKAS])
    verifier("Barkas F", fw, [p[1] for p in BARKAS])
    eta = colonne("eta-grid.tsv", table(f("eta-grid.tsv"), ["eta_index", "eta"], 29), "eta")
    verifier("eta", eta, ETA)
    k = table(f("k-shell.tsv"), ["theta_index", "theta_K", "S_K", "T_K", "U_K", "V_K"], 20)
    l = table(f("l-shell.tsv"), ["theta_index", "theta_L", "S_L", "T_L", "U_L"], 26)
    zd = colonne("screening-zd.tsv", table(f("screening-zd.tsv"), ["index", "ZD"], 11), "ZD")
    verifier("ZD", zd, ZD)
    listes = {}
    for nom, rangs, attendu in (("theta_K", k, THETA_K), ("S_K", k, S_K), ("T_K", k, T_K),
                                ("U_K", k, U_K), ("V_K", k, V_K), ("theta_L", l, THETA_L),
                                ("S_L", l, S_L), ("T_L", l, T_L), ("U_L", l, U_L)):
        listes[nom] = colonne(nom, rangs, nom)
        verifier(nom, listes[nom], attendu)
    rk = reste(f("k-shell-remainder-RK.tsv"), ETA, THETA_K)
    a = reste(f("l-shell-remainder-A.tsv"), ETA[:28], THETA_L)
    b = reste(f("l-shell-remainder-B.tsv"), ETA[:28], THETA_L)
    # The two values that break their neighbours' trend are kept as the source has them.
    verifier("R_K(eta 0.01, theta 0.70)", [rk[2][4]], [3.2686e-06])
    verifier("A(eta 0.015, theta 0.46)", [a[3][13]], [8.537e-02])
    texte = entete("gen_corrections.py", "stopping-corrections/")
    texte += "// Barkas function F(W); K shell: theta, S, T, U, V and remainder R_K[eta][theta];\n"
    texte += "// L shell: theta, S, T, U and remainders A, B[eta][theta]; eta grid; screening ZD.\n"
    texte += tableau_c("kBarkasW", w) + tableau_c("kBarkasF", fw)
    texte += tableau_c("kEtaCorrections", eta) + tableau_c("kZDCorrections", zd)
    for nom in ("theta_K", "S_K", "T_K", "U_K", "V_K", "theta_L", "S_L", "T_L", "U_L"):
        texte += tableau_c("k" + nom.replace("_", ""), listes[nom])
    texte += tableau_c_2d("kRK", rk) + tableau_c_2d("kAL", a) + tableau_c_2d("kBL", b)
    ecrire_si_change(sortie, texte)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        echec(__doc__)
    main(*sys.argv[1:])
