"""Helpers of the generators of the Monte Carlo physics tables: checked reading of the
published tables and writing of C++ headers of constant arrays."""

from donnees_tsv import lire_tsv


def echec(message):
    raise SystemExit("error: " + message)


def table(chemin, colonnes, lignes):
    """Rows of a table whose header must name these columns first and whose row count is fixed."""
    rangs = lire_tsv(chemin)
    if rangs and list(rangs[0].keys())[:len(colonnes)] != colonnes:
        echec(f"{chemin}: header {list(rangs[0].keys())} does not start with {colonnes}")
    if len(rangs) != lignes:
        echec(f"{chemin}: {len(rangs)} rows, {lignes} expected")
    return rangs


def nombre(chemin, texte):
    try:
        return float(texte)
    except ValueError:
        echec(f"{chemin}: '{texte}' is not a number")


def colonne(chemin, rangs, nom):
    return [nombre(chemin, r[nom]) for r in rangs]


def verifier(nom, valeurs, attendues, tolerance=1e-12):
    """Fails the build when the generated values differ from the values given here."""
    if len(valeurs) < len(attendues):
        echec(f"{nom}: {len(valeurs)} values, {len(attendues)} expected")
    for i, (v, a) in enumerate(zip(valeurs, attendues)):
        if abs(v - a) > tolerance * max(1.0, abs(a)):
            echec(f"{nom}[{i}] = {v!r}, {a!r} expected")


def tableau_c(nom, valeurs):
    corps = ",\n    ".join(", ".join(repr(float(v)) for v in valeurs[i:i + 6])
                           for i in range(0, len(valeurs), 6))
    return f"inline constexpr double {nom}[{len(valeurs)}] = {{\n    {corps}}};\n"


def tableau_c_2d(nom, rangs):
    n = len(rangs[0])
    lignes = ",\n    ".join("{" + ", ".join(repr(float(v)) for v in r) + "}" for r in rangs)
    return f"inline constexpr double {nom}[{len(rangs)}][{n}] = {{\n    {lignes}}};\n"


def entete(description, sources):
    return ("// Generated at build time by tools/" + description + " from " + sources +
            ". Do not edit.\n#pragma once\n\n")
