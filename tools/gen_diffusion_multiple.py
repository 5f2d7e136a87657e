"""Correction data of the Urban multiple-scattering transport cross section, shared by the
electron and hadron multiple-scattering models: Zdat, Tdat, celectron, cpositron, sig0 and
hecorr, from urban-msc/.

usage: gen_diffusion_multiple.py urban-msc-folder output.h
"""
import os
import sys

from donnees_tsv import ecrire_si_change
from tables_mc import colonne, echec, entete, nombre, table, tableau_c, tableau_c_2d, verifier

ZDAT = [4, 6, 13, 20, 26, 29, 32, 38, 47, 50, 56, 64, 74, 79, 82]
TDAT = [1e-4, 2e-4, 4e-4, 7e-4, 0.001, 0.002, 0.004, 0.007, 0.01, 0.02, 0.04, 0.07, 0.1, 0.2,
        0.4, 0.7, 1, 2, 4, 7, 10, 20]
SIG0 = [0.2672, 0.5922, 2.653, 6.235, 11.69, 13.24, 16.12, 23.00, 35.13, 39.95, 50.85, 67.19,
        91.15, 104.4, 113.1]
HECORR = [120.70, 117.50, 105.00, 92.92, 79.23, 74.51, 68.29, 57.39, 41.97, 36.14, 24.53,
          10.21, -7.855, -16.84, -22.30]
# (table, Z): first five columns, last three columns.
TEMOINS = {
    ("celectron", 4): ([1.125, 1.072, 1.051, 1.047, 1.047], [1.093, 1.089, 1.087]),
    ("celectron", 82): ([55.6, 47.34, 15.92, 7.81, 5.755], [0.936, 0.939, 0.949]),
    ("cpositron", 4): ([2.589, 2.044, 1.658, 1.446, 1.347], [1.108, 1.103, 1.100]),
    ("cpositron", 82): ([56.38, 44.29, 30.50, 21.18, 16.51], [1.328, 1.307, 1.282]),
}


def facteurs(chemin, tdat):
    colonnes = ["Z"] + [f"T_{t:g}_MeV" for t in tdat]
    rangs = table(chemin, colonnes, len(ZDAT))
    valeurs = []
    for r, z in zip(rangs, ZDAT):
        if int(r["Z"]) != z:
            echec(f"{chemin}: row of Z = {r['Z']}, {z} expected")
        valeurs.append([nombre(chemin, r[c]) for c in colonnes[1:]])
    return valeurs


def main(dossier, sortie):
    zgrille = table(os.path.join(dossier, "z-grid.tsv"), ["iZ", "Z", "sigma_H_barn", "h_slope"], 15)
    tgrille = table(os.path.join(dossier, "t-grid.tsv"), ["iT", "T_MeV"], 22)
    zdat = colonne("z-grid.tsv", zgrille, "Z")
    tdat = colonne("t-grid.tsv", tgrille, "T_MeV")
    sig0 = colonne("z-grid.tsv", zgrille, "sigma_H_barn")
    hecorr = colonne("z-grid.tsv", zgrille, "h_slope")
    verifier("Zdat", zdat, ZDAT)
    verifier("Tdat", tdat, TDAT)
    verifier("sig0", sig0, SIG0)
    verifier("hecorr", hecorr, HECORR)
    tables = {
        "celectron": facteurs(os.path.join(dossier, "celectron.tsv"), TDAT),
        "cpositron": facteurs(os.path.join(dossier, "cpositron.tsv"), TDAT),
    }
    for (nom, z), (debut, fin) in TEMOINS.items():
        rang = tables[nom][ZDAT.index(z)]
        verifier(f"{nom} Z = {z} first columns", rang[:5], debut)
        verifier(f"{nom} Z = {z} last columns", rang[-3:], fin)
    texte = entete("gen_diffusion_multiple.py", "urban-msc/")
    texte += "// Urban multiple scattering: atomic numbers and kinetic energies (MeV) of the grids,\n"
    texte += "// correction factors [Z][T] for negative and positive particles, high-energy\n"
    texte += "// transport cross sections (barn) and their slopes in beta^2.\n"
    texte += tableau_c("kZdatDiffusion", zdat)
    texte += tableau_c("kTdatDiffusion", tdat)
    texte += tableau_c_2d("kCelectronDiffusion", tables["celectron"])
    texte += tableau_c_2d("kCpositronDiffusion", tables["cpositron"])
    texte += tableau_c("kSig0Diffusion", sig0)
    texte += tableau_c("kHecorrDiffusion", hecorr)
    ecrire_si_change(sortie, texte)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        echec(__doc__)
    main(*sys.argv[1:])
