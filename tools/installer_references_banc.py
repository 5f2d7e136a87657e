#!/usr/bin/env python3
"""Copies the validation bench's committed references (Ray/, RayMinimum/, mtc/) into an
installation's Validations/ResultatsDeReference/.

The references are those of the reduced bench (VOSTREL_BANC_REDUIT=1). Their Monte Carlo run
times were measured on another machine, so each "Run time" line of mtc/ is given the reduced
run's limit as reference duration: the performance check then fails only for a run over its
limit, as the run itself does.

Usage: installer_references_banc.py <references folder> <installation folder> <limit in s>
"""
import os
import re
import shutil
import sys

LIGNE_DUREE = re.compile(rb"^(Run time {12} : ).*?(\r?)$", re.M)


def main():
    source, installation, limite = sys.argv[1], sys.argv[2], int(sys.argv[3])
    cible = os.path.join(installation, "Validations", "ResultatsDeReference")
    temporaire = cible + ".tmp"
    shutil.rmtree(temporaire, ignore_errors=True)
    shutil.copytree(source, temporaire)
    duree = b"%d s  (Threads : 1)" % limite
    dossier_mtc = os.path.join(temporaire, "mtc")
    for nom in sorted(os.listdir(dossier_mtc)) if os.path.isdir(dossier_mtc) else []:
        chemin = os.path.join(dossier_mtc, nom)
        with open(chemin, "rb") as f:
            texte = f.read()
        texte = LIGNE_DUREE.sub(lambda m: m.group(1) + duree + m.group(2), texte)
        with open(chemin, "wb") as f:
            f.write(texte)
    # The previous copy is replaced whole: no reference of an older checkout stays behind.
    shutil.rmtree(cible, ignore_errors=True)
    os.replace(temporaire, cible)


if __name__ == "__main__":
    main()
