#!/usr/bin/env python3
"""Generates the reference material file MaterialTab.dat of the installation.

Inputs: nist-materials.tsv (name, density and composition by mass fraction of reference
materials), the element table's own data (symbols and molar masses) and the English language file
(element names, strings 34417 + Z). Output: the reference file in its current layout, UTF-8 with a
byte-order mark and CR-LF line ends:

    # Reference materials file : updated the MM/DD/YYYY
    Aluminium [Al]
    2.699 13000 1.
    ...
    # END

A record is a name line (name, then a comment in square brackets: the element symbol or the
chemical formula) and a data line (density in g/cm3, then pairs of element code Z x 1000 and mass
fraction). Elements above uranium go on a continuation line after the density. Every record is
checked here against the reader's rules (unique names, no name read as a comment line, density
above 0 after the cut to six decimals, fractions adding up to 1).

usage: gen_materiaux.py NIST_MATERIALS_TSV ELEMENTS_TSV LANGUAGE_FILE OUTPUT
"""
import datetime
import decimal
import sys

from donnees_tsv import ecrire_si_change, lire_tsv

LEFT_OUT = {"Galactic"}  # 1e-25 g/cm3 reads as 0 once cut to six decimals
ACRONYMS = {"ICRP", "ICRU", "BGO", "DNA", "MS20", "M3", "CR39", "NTP", "A-150", "B-100", "C-552",
            "FREON-12", "FREON-12B2", "FREON-13", "FREON-13B1", "FREON-13I1"}
RENAMED = {"STAINLESS-STEEL": "Stainless steel", "lPROPANE": "Liquid propane"}
Z_MAX_FIRST_LINE = 92

# Materials of common use in equipment that the published table lacks, made of its own materials
# by mass: glass-reinforced epoxy laminate (bisphenol-A epoxy resin C21H24O4 with E-glass taken as
# silica) and plain carbon steel.
MIXTURES = [
    ("FR4 epoxy glass", 1.85, [("EPOXY", 0.528), ("SILICON_DIOXIDE", 0.472)]),
    ("Carbon steel", 7.85, [("Fe", 0.988), ("C", 0.002), ("Mn", 0.008), ("Si", 0.002)]),
]
ATOM_COUNTS = {"EPOXY": [(6, 21), (1, 24), (8, 4)]}


def fixed(text):
    """Fixed notation keeping every significant digit, trailing zeros dropped, point kept."""
    t = format(decimal.Decimal(text).normalize(), "f")
    return t if "." in t else t + "."


def readable_name(name, element_names, symbols):
    liquid = name[1:].rstrip("0123456789")
    if name.startswith("l") and liquid in symbols:
        return "Liquid " + element_names[symbols[liquid]].lower()
    if name in RENAMED:
        return RENAMED[name]
    if name != name.upper():  # written with its own letter case: "PbWO4"
        return name.replace(",", ".").replace("_", " ")
    words = name.replace(",", ".").split("_")
    out = []
    for i, w in enumerate(words):
        if w.upper() in ACRONYMS:
            out.append(w.upper())
        else:
            w = w.lower()
            out.append(w[:1].upper() + w[1:] if i == 0 else w)
    return " ".join(out)


def formula(counts, symbol_of):
    return "".join(symbol_of[z] + (str(n) if n != "1" else "") for z, n in counts)


def main(nist, elements_tsv, language, output):
    symbol_of, molar = {}, {}
    for r in lire_tsv(elements_tsv):
        symbol_of[int(r["Z"])] = r["symbol"]
        molar[int(r["Z"])] = float(r["molar_mass"])
    symbols = {s: z for z, s in symbol_of.items()}
    element_names = {}
    with open(language, encoding="utf-8") as f:
        for line in f:
            number, _, text = line.rstrip("\r\n").partition("\t")
            if number.isdigit() and 34418 <= int(number) <= 34417 + 111:
                element_names[int(number) - 34417] = text.strip()

    rows = {r["name"]: r for r in lire_tsv(nist)}
    records = []  # (name, comment, density text, [(Z, fraction text)])

    def composition(r):
        pairs = r["composition_Z_massfraction"].split()
        return [(int(pairs[i]), pairs[i + 1]) for i in range(0, len(pairs), 2)]

    ordered = sorted(rows.values(), key=lambda r: (0 if r["name"] in symbols else 1,
                                                   int(r["index"])))
    for r in ordered:
        if r["name"] in LEFT_OUT:
            continue
        comp = composition(r)
        if r["given_as"] == "element" and r["name"] == symbol_of[comp[0][0]]:
            z = comp[0][0]
            name, comment = element_names[z], symbol_of[z]
        else:
            name = readable_name(r["name"], element_names, symbols)
            comment = ""
            if r["atom_counts"]:
                c = r["atom_counts"].split()
                comment = formula([(int(c[i]), c[i + 1]) for i in range(0, len(c), 2)], symbol_of)
        records.append((name, comment, r["density_g_cm3"], comp))

    for name, density, parts in MIXTURES:
        mass = {}
        for source, w in parts:
            if source in ATOM_COUNTS:
                total = sum(molar[z] * n for z, n in ATOM_COUNTS[source])
                comp = [(z, molar[z] * n / total) for z, n in ATOM_COUNTS[source]]
            else:
                comp = [(z, float(f)) for z, f in composition(rows[source])]
            for z, f in comp:
                mass[z] = mass.get(z, 0.0) + w * f
        records.append((name, "", repr(density),
                        [(z, "%.9g" % mass[z]) for z in sorted(mass)]))

    seen = set()
    lines = ["# Reference materials file : updated the "
             + datetime.date.today().strftime("%m/%d/%Y")]
    for name, comment, density, comp in records:
        key = name.upper()
        if key in seen:
            raise SystemExit(f"{output}: two materials named {name!r}")
        seen.add(key)
        # A name may begin with a digit: the record before it adds up, so it is no continuation.
        if not name or name[0] in "Cc#" and len(name) > 1 and name[1] in "* ":
            raise SystemExit(f"{output}: {name!r} would not read as a name line")
        if any(c in comment for c in " []") or ("]" in name):
            raise SystemExit(f"{output}: bad comment of {name!r}")
        if int(float(density) * 1e6 + 0.5) <= 0:
            raise SystemExit(f"{output}: density of {name!r} reads as 0")
        total = sum(float(f) for _, f in comp)
        if not 0.9995 <= total <= 1.0005 or any(not 1 <= z <= 111 for z, _ in comp):
            raise SystemExit(f"{output}: composition of {name!r} does not add up")
        lines.append(name + (f" [{comment}]" if comment else ""))
        pairs = " ".join(f"{z * 1000} {fixed(f)}" for z, f in comp)
        if any(z > Z_MAX_FIRST_LINE for z, _ in comp):
            lines += [fixed(density), pairs]
        else:
            lines.append(fixed(density) + " " + pairs)
    text = "\ufeff" + "\n".join(lines) + "\n# END"
    # The date line changes every day: compare the rest so that an unchanged table is not rewritten.
    try:
        with open(output, encoding="utf-8-sig", newline="") as f:
            old = f.read().split("\r\n", 1)
        if len(old) == 2 and old[1] == text.split("\n", 1)[1].replace("\n", "\r\n"):
            return
    except OSError:
        pass
    ecrire_si_change(output, text, fin_ligne="\r\n")


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    main(*sys.argv[1:])
