#!/usr/bin/env python3
"""Generates the built-in element and isotope data of the element table.

Inputs: the program's own element table (identity, configuration, constants, mass-number range),
the isotopes whose values the program fixes, the NUBASE2020/AME2020 nuclide evaluation, from which
every other isotopic mass and half-life is taken, and the natural isotopic compositions (NIST), which
give the abundances marked "eval" (the compilation the program's own abundances belong to).
Output: a C++ source defining donneesElements[] and donneesIsotopes[] (physics_data/DonneesElements.h).

usage: gen_elements.py ELEMENTS_TSV ISOTOPES_TSV NUCLIDES_TSV ABUNDANCES_TSV OUTPUT_CPP
"""
import re
import sys

from donnees_tsv import ecrire_si_change, lire_tsv

UNITES = {"ps": "picoseconde", "ns": "nanoseconde", "us": "microseconde", "ms": "milliseconde",
          "s": None, "min": "minute", "h": "heure", "d": "jour", "y": "annee"}
NOMBRE = re.compile(r"^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?$")
PRODUIT = re.compile(r"^[-+]?[\d.eE+-]+\*[\d.eE+-]+$")


def nombre(texte, ou):
    if not NOMBRE.match(texte):
        raise SystemExit(f"{ou}: not a number: {texte!r}")
    return texte


def reel_cpp(texte):
    """A C++ double literal for a decimal text (kept as written, so the double is the same)."""
    return texte if any(c in texte for c in ".eE") else texte + ".0"


def constante(texte, ou):
    """A typed constant: a number, or the product "a*b" written so in the data."""
    if PRODUIT.match(texte):
        a, b = texte.split("*")
        return f"{reel_cpp(nombre(a, ou))} * {reel_cpp(nombre(b, ou))}"
    return reel_cpp(nombre(texte, ou))


def demi_vie_typee(texte, ou):
    """"-1", "0" or "value unit" -> C++ expression in seconds."""
    if texte in ("-1", "0"):
        return texte + ".0"
    parts = texte.split()
    if len(parts) != 2 or parts[1] not in UNITES:
        raise SystemExit(f"{ou}: half-life {texte!r}: expected -1, 0 or a value and a unit")
    unite = UNITES[parts[1]]
    valeur = reel_cpp(nombre(parts[0], ou))
    return valeur if unite is None else f"{valeur} * {unite}"


def chaine_cpp(texte):
    return '"' + texte.replace("\\", "\\\\").replace('"', '\\"') + '"'


def main(chemin_elements, chemin_isotopes, chemin_nuclides, chemin_abondances, sortie):
    nuclides = {}
    for r in lire_tsv(chemin_nuclides):
        if r["isomer"] == "0":
            nuclides[(int(r["Z"]), int(r["A"]))] = r
    naturelles = {(int(r["Z"]), int(r["A"])): r["abundance_percent"]
                  for r in lire_tsv(chemin_abondances) if r["natural"] == "1"}
    types = {}
    for r in lire_tsv(chemin_isotopes):
        cle = (int(r["Z"]), int(r["A"]))
        if cle in types:
            raise SystemExit(f"{chemin_isotopes}: isotope {cle} given twice")
        types[cle] = r

    lignes_el = []
    lignes_iso = []
    utilises = set()
    elements = lire_tsv(chemin_elements)
    if [int(e["Z"]) for e in elements] != list(range(1, 112)):
        raise SystemExit(f"{chemin_elements}: expected Z = 1 to 111 in order")
    for e in elements:
        z = int(e["Z"])
        ou = f"{chemin_elements}: Z {z}"
        premier, dernier = int(e["A_first"]), int(e["A_last"])
        if dernier < premier:
            raise SystemExit(f"{ou}: empty mass-number range")
        debut = len(lignes_iso)
        masse_prec = 0.0
        for a in range(premier, dernier + 1):
            ouA = f"isotope Z {z} A {a}"
            t = types.get((z, a), {})
            utilises.add((z, a))
            n = nuclides.get((z, a))
            masse = t.get("mass_u", "")
            if not masse:
                if n is None or not n["atomic_mass_u"]:
                    raise SystemExit(f"{ouA}: no mass in the data nor in the evaluation")
                masse = n["atomic_mass_u"]
            masse = nombre(masse, ouA)
            if float(masse) <= masse_prec:
                raise SystemExit(f"{ouA}: mass {masse} not above the previous isotope's")
            masse_prec = float(masse)
            demi = t.get("half_life", "")
            if demi:
                demi = demi_vie_typee(demi, ouA)
            else:
                valeur = n["half_life_s"] if n is not None else ""
                if valeur == "-1":
                    raise SystemExit(f"{ouA}: stable in the evaluation but not listed as natural")
                demi = reel_cpp(nombre(valeur, ouA)) if valeur else "0.0"
            abondance = t.get("abundance_percent", "")
            if abondance == "eval":
                abondance = naturelles.get((z, a), "")
                if not abondance:
                    raise SystemExit(f"{ouA}: no natural abundance in the isotopic compositions")
            abondance = reel_cpp(nombre(abondance, ouA)) if abondance else "0.0"
            raie = t.get("line_keV", "")
            intensite = t.get("line_percent", "")
            if bool(raie) != bool(intensite):
                raise SystemExit(f"{ouA}: a photon line needs its energy and its intensity")
            raie = reel_cpp(nombre(raie, ouA)) if raie else "0.0"
            intensite = reel_cpp(nombre(intensite, ouA)) if intensite else "0.0"
            lignes_iso.append(f"    {{{a}, {masse}, {demi}, {abondance}, {raie}, {intensite}}},  // {z}-{a}")
        complet = e["density"] != "-"
        if complet:
            ref = int(e["reference_A"])
            champs = [constante(e[c], ou) for c in
                      ("density", "ionisation", "threshold", "gcr_C", "gcr_DeltaC", "gcr_gamma", "gcr_alpha")]
        else:
            ref = 0
            champs = ["0.0"] * 7
        lignes_el.append(
            f"    {{{z}, {chaine_cpp(e['symbol'])}, {chaine_cpp(e['french_name'])}, "
            f"{reel_cpp(nombre(e['molar_mass'], ou))}, {ref}, {chaine_cpp(e['configuration'])}, "
            f"{'true' if complet else 'false'}, {', '.join(champs)}, {debut}, {len(lignes_iso) - debut}}},")
    orphelins = sorted(set(types) - utilises)
    if orphelins:
        raise SystemExit(f"{chemin_isotopes}: isotopes outside their element's range: {orphelins}")

    texte = (
        "// Generated by tools/gen_elements.py from the element and isotope tables and the\n"
        "// NUBASE2020/AME2020 nuclide evaluation. Do not edit.\n"
        '#include "physics_data/DonneesElements.h"\n'
        '#include "foundation/Unites.h"\n\n'
        f"const DonneeIsotope donneesIsotopes[{len(lignes_iso)}] = {{\n" + "\n".join(lignes_iso) + "\n};\n"
        f"const int nbDonneesIsotopes = {len(lignes_iso)};\n\n"
        "const DonneeElement donneesElements[NB_DONNEES_ELEMENTS] = {\n" + "\n".join(lignes_el) + "\n};\n")
    ecrire_si_change(sortie, texte)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
