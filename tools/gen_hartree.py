#!/usr/bin/env python3
"""Generates hartreeFunction.dat: one Compton-profile value per atomic subshell.

The value of a subshell is its one-electron Compton profile at zero projected momentum, J(0), in
atomic units, from the Hartree-Fock profiles of Biggs, Mendelsohn and Mann (At. Data Nucl. Data
Tables 16 (1975) 201) as xraylib carries them (ComptonProfile_Partial, per electron).

The subshells are those of the built-in table (atomic-shells.tsv with the places the program fixes, Z = 1 to 100, split by total
angular momentum, innermost first, some outer pairs merged). Each is identified by the EADL subshell
(epics/EADL/Z.txt, binding energies 91/913, occupations 91/912) whose binding energy is nearest on a
log scale, the electrons telling apart levels of equal energy; a subshell of the table that stands for both j-levels of one orbital gets the mean of their
values weighted by their EADL occupations. A j-level xraylib has no profile for takes its partner's, else that of the nearest element.

File layout, one block per element in ascending Z: a header line "Z n symbol" (n = the number of data
lines that follow), then one line per subshell: "index binding_energy_eV J0". CR-LF line ends.

usage: gen_hartree.py ATOMIC_SHELLS_TSV FIXED_SUBSHELLS_TSV EADL_DIR OUTPUT_FILE
"""
import math
import os
import sys

import xraylib

from donnees_tsv import ecrire_si_change
from endl import table_sous_couches
from gen_couches import Z_MAX, couches_par_element

# EADL subshell designator -> (xraylib shell, orbital n l, partner designator of the other j-level)
EADL = {1: (xraylib.K_SHELL, "1s", None),
        3: (xraylib.L1_SHELL, "2s", None), 5: (xraylib.L2_SHELL, "2p", 6), 6: (xraylib.L3_SHELL, "2p", 5),
        8: (xraylib.M1_SHELL, "3s", None), 10: (xraylib.M2_SHELL, "3p", 11), 11: (xraylib.M3_SHELL, "3p", 10),
        13: (xraylib.M4_SHELL, "3d", 14), 14: (xraylib.M5_SHELL, "3d", 13),
        16: (xraylib.N1_SHELL, "4s", None), 18: (xraylib.N2_SHELL, "4p", 19), 19: (xraylib.N3_SHELL, "4p", 18),
        21: (xraylib.N4_SHELL, "4d", 22), 22: (xraylib.N5_SHELL, "4d", 21),
        24: (xraylib.N6_SHELL, "4f", 25), 25: (xraylib.N7_SHELL, "4f", 24),
        27: (xraylib.O1_SHELL, "5s", None), 29: (xraylib.O2_SHELL, "5p", 30), 30: (xraylib.O3_SHELL, "5p", 29),
        32: (xraylib.O4_SHELL, "5d", 33), 33: (xraylib.O5_SHELL, "5d", 32),
        35: (xraylib.O6_SHELL, "5f", 36), 36: (xraylib.O7_SHELL, "5f", 35),
        41: (xraylib.P1_SHELL, "6s", None), 43: (xraylib.P2_SHELL, "6p", 44), 44: (xraylib.P3_SHELL, "6p", 43),
        46: (xraylib.P4_SHELL, "6d", 47), 47: (xraylib.P5_SHELL, "6d", 46),
        58: (xraylib.Q1_SHELL, "7s", None)}


def table_eadl(chemin, reaction):
    """{designator: value} of the subshell table C 91 / I reaction of an ENDL file."""
    return table_sous_couches(chemin, reaction)


def profil(z, designateur):
    """xraylib's one-electron J(0) of the EADL subshell: its own, else its partner j-level's, else,
    for an orbital xraylib leaves empty in this element (configurations differ), that of the
    nearest element that fills it; None when there is none."""
    partenaire = EADL[designateur][2]
    niveaux = [designateur] + ([partenaire] if partenaire else [])
    essais = [(z + dz, d) for dz in (0, -1, 1, -2, 2, -3, 3) if 1 <= z + dz <= Z_MAX for d in niveaux]
    for zz, d in essais:
        try:
            return xraylib.ComptonProfile_Partial(zz, EADL[d][0], 0.0)
        except ValueError:
            pass
    return None


def valeur_couche(z, designateurs, occupations):
    """Occupation-weighted J(0) over the j-levels of one orbital."""
    somme = poids = 0.0
    for d in designateurs:
        j0 = profil(z, d)
        if j0 is None:
            raise SystemExit(f"Z {z}: no Compton profile for EADL subshell {d}")
        w = occupations.get(d, 0.0) or 1.0
        somme += w * j0
        poids += w
    return somme / poids


def ecart(d, liaison, electrons, energies, occupations):
    """Distance of a subshell of the table from EADL subshell d: the binding energies' log ratio,
    plus a tenth of the relative difference of the electrons from d's own or d's whole orbital's
    occupation, which tells apart levels of (nearly) equal energy, such as 5f, 6d and 7s of uranium."""
    orbitale = sum(occupations.get(k, 0.0) for k in energies if EADL[k][1] == EADL[d][1])
    occ = min((abs(electrons - o) / max(electrons, o) for o in (occupations.get(d, 0.0), orbitale)))
    return abs(math.log(energies[d] / liaison)) + 0.1 * occ


def main(chemin_couches, chemin_fixes, dossier_eadl, sortie):
    couches = couches_par_element(chemin_couches, chemin_fixes)
    lignes = []
    for z in range(1, Z_MAX + 1):
        fichier = os.path.join(dossier_eadl, f"{z}.txt")
        occupations = table_eadl(fichier, 912)
        energies = {d: e * 1e6 for d, e in table_eadl(fichier, 913).items() if d in EADL}
        lignes.append(f"{z} {len(couches[z])} {xraylib.AtomicNumberToSymbol(z)}")
        for i, (electrons, liaison) in enumerate(couches[z]):
            b = float(liaison)
            d = min(energies, key=lambda k: ecart(k, b, electrons, energies, occupations))
            orbitale = [k for k in energies if EADL[k][1] == EADL[d][1]]
            # a subshell holding more electrons than its nearest j-level stands for the whole orbital
            choisis = orbitale if electrons > occupations.get(d, 0.0) + 1e-6 else [d]
            lignes.append(f"{i} {b:.6g} {valeur_couche(z, choisis, occupations):.6g}")
    ecrire_si_change(sortie, "\n".join(lignes) + "\n", encodage="ascii", fin_ligne="\r\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
