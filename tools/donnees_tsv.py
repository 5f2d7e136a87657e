"""Reading of the tab-separated tables the generators turn into the program's data.

A table starts with comment lines beginning with '#', then one header line naming the
columns, then one row per line, fields separated by one tab.
"""


def lire_tsv(chemin):
    """Rows of the table as dictionaries keyed by column name (values are texts)."""
    lignes = []
    entete = None
    with open(chemin, encoding="utf-8") as f:
        for n, ligne in enumerate(f, 1):
            ligne = ligne.rstrip("\r\n")
            if not ligne or ligne.startswith("#"):
                continue
            champs = ligne.split("\t")
            if entete is None:
                entete = champs
                continue
            if len(champs) < len(entete):
                champs += [""] * (len(entete) - len(champs))
            elif len(champs) > len(entete):
                raise SystemExit(f"{chemin}:{n}: {len(champs)} fields, header has {len(entete)}")
            lignes.append(dict(zip(entete, champs)))
    if entete is None:
        raise SystemExit(f"{chemin}: no header line")
    return lignes


def ecrire_si_change(chemin, texte, encodage="utf-8", fin_ligne="\n"):
    """Writes the file through a temporary name, leaving it untouched when the text is the same."""
    import os
    donnees = texte.replace("\n", fin_ligne).encode(encodage)
    try:
        with open(chemin, "rb") as f:
            if f.read() == donnees:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(chemin)), exist_ok=True)
    temp = chemin + ".tmp"
    with open(temp, "wb") as f:
        f.write(donnees)
    os.replace(temp, chemin)
