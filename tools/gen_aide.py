#!/usr/bin/env python3
"""The program's help book from the user guide (Markdown).

gen_aide.py <guide.md> <images folder> <installation folder>

Writes <installation>/VostrelHelp.html (the whole guide on one page, for a browser) and the book
<installation>/Help/: one page per section (## and ###), so that a search answers with the
sections; the contents (VostrelHelp.hhc), the index (VostrelHelp.hhk: every section title and the
words of its `<!-- index: a; b -->` lines), the project (VostrelHelp.hhp), the dialogs' topics
(VostrelHelp.topics: "<number> TAB <page>#<number>", from the `<!-- help N -->` lines) and the
images. Only the Markdown the guide uses is read: headings, paragraphs, "- " lists with indented
continuation lines, images, links, **bold**, *italic* and `code`.
"""
import html
import os
import re
import shutil
import sys


def inline(t):
    out, i = [], 0
    for m in re.finditer(r"`([^`]*)`", t):
        out.append(formats(t[i:m.start()]))
        out.append("<code>" + html.escape(m.group(1), quote=False) + "</code>")
        i = m.end()
    out.append(formats(t[i:]))
    return "".join(out)


def formats(t):
    t = html.escape(t, quote=False)
    t = re.sub(r"!\[([^\]]*)\]\(([^)]+)\)", lambda m: '<img src="%s" alt="%s">' % (m.group(2), m.group(1)), t)
    t = re.sub(r"\[([^\]]+)\]\(([^)]+)\)", lambda m: '<a href="%s">%s</a>' % (m.group(2), m.group(1)), t)
    t = re.sub(r"\*\*([^*]+)\*\*", r"<b>\1</b>", t)
    t = re.sub(r"(?<![\w*])\*([^*\s][^*]*)\*(?![\w*])", r"<i>\1</i>", t)
    return t


def slug(titre):
    s = re.sub(r"[^a-z0-9]+", "-", titre.lower()).strip("-")
    return s or "section"


class Section:
    def __init__(self, niveau, titre, page):
        self.niveau, self.titre, self.page = niveau, titre, page
        self.corps = []      # HTML blocks
        self.index = []      # index words
        self.sujets = []     # dialog topics


def lire(guide):
    sections = []
    courante = None
    lignes = open(guide, encoding="utf-8").read().split("\n")
    bloc = []     # lines of the paragraph or list being read
    genre = None  # "p" or "ul"

    def fermer():
        nonlocal bloc, genre
        if bloc and courante is not None:
            if genre == "ul":
                items = "".join("<li>%s</li>\n" % inline(" ".join(x)) for x in bloc)
                courante.corps.append("<ul>\n%s</ul>" % items)
            else:
                courante.corps.append("<p>%s</p>" % inline(" ".join(bloc)))
        bloc, genre = [], None

    vues = set()
    for ligne in lignes:
        m = re.match(r"^(#{1,3}) +(.*\S)\s*$", ligne)
        if m:
            fermer()
            niveau, titre = len(m.group(1)), m.group(2)
            page = "index.html" if niveau == 1 else slug(titre) + ".html"
            while page in vues:
                page = page[:-5] + "-2.html"
            vues.add(page)
            courante = Section(niveau, titre, page)
            sections.append(courante)
            continue
        m = re.match(r"^\s*<!--\s*(help|index)\s*:?\s*(.*?)\s*-->\s*$", ligne)
        if m:
            if m.group(1) == "help":
                for n in m.group(2).split():
                    courante.sujets.append(int(n))
                    marque = "@@sujet%d@@" % int(n)
                    if genre == "ul" and bloc:
                        bloc[-1].insert(0, marque)  # the list item being read
                    else:
                        fermer()
                        courante.corps.append(marque)
            else:
                courante.index += [w.strip() for w in m.group(2).split(";") if w.strip()]
            continue
        if not ligne.strip():
            fermer()
            continue
        if ligne.startswith("- "):
            if genre != "ul":
                fermer()
                genre = "ul"
            bloc.append([ligne[2:].strip()])
        elif genre == "ul" and ligne.startswith("  "):
            bloc[-1].append(ligne.strip())
        else:
            if genre == "ul":
                fermer()
            genre = "p"
            bloc.append(ligne.strip())
    fermer()
    return sections


def brut(t):
    """The topic marks made anchors (they go through the text's escaping as plain words)."""
    return re.sub(r"@@sujet(\d+)@@ ?", r'<a name="\1" id="\1"></a>', t)


def entree(nom, lien):
    a = lambda t: html.escape(t, quote=True)
    return ('<LI><OBJECT type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s">'
            "</OBJECT>\n" % (a(nom), a(lien)))


def ecrire(chemin, texte):
    tmp = chemin + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="\n") as f:
        f.write(texte)
    os.replace(tmp, chemin)


def main():
    guide, images, sortie = sys.argv[1:4]
    sections = lire(guide)
    if not sections or sections[0].niveau != 1:
        sys.exit("gen_aide: %s does not start with a level-1 heading" % guide)
    livre = os.path.join(sortie, "Help")
    os.makedirs(os.path.join(livre, "images"), exist_ok=True)
    for nom in sorted(os.listdir(images)):
        if nom.endswith(".png"):
            shutil.copyfile(os.path.join(images, nom), os.path.join(livre, "images", nom))

    entete = '<!DOCTYPE html>\n<html lang="en">\n<head><meta charset="utf-8"><title>%s</title></head>\n<body>\n'
    unique = [entete % html.escape(sections[0].titre)]
    for s in sections:
        corps = brut("\n".join(s.corps))
        h = "h%d" % s.niveau
        ecrire(os.path.join(livre, s.page),
               entete % html.escape(s.titre) + "<%s>%s</%s>\n%s\n</body>\n</html>\n" % (h, html.escape(s.titre), h, corps))
        unique.append('<%s id="%s">%s</%s>\n%s\n' % (h, s.page[:-5], html.escape(s.titre), h,
                                                   corps.replace('src="images/', 'src="Help/images/')))
    unique.append("</body>\n</html>\n")
    ecrire(os.path.join(sortie, "VostrelHelp.html"), "".join(unique))

    # Contents: the guide, its ## sections, their ### sections.
    c = ["<HTML><BODY>\n<UL>\n", entree(sections[0].titre, sections[0].page), "<UL>\n"]
    ouvert = False
    for s in sections[1:]:
        if s.niveau == 2:
            if ouvert:
                c.append("</UL>\n")
                ouvert = False
            c.append(entree(s.titre, s.page))
        else:
            if not ouvert:
                c.append("<UL>\n")
                ouvert = True
            c.append(entree(s.titre, s.page))
    if ouvert:
        c.append("</UL>\n")
    c.append("</UL>\n</UL>\n</BODY></HTML>\n")
    ecrire(os.path.join(livre, "VostrelHelp.hhc"), "".join(c))

    mots = []
    for s in sections[1:]:
        mots.append((s.titre, s.page))
        mots += [(w, s.page) for w in s.index]
    mots = sorted(set(mots), key=lambda x: (x[0].lower(), x[1]))
    ecrire(os.path.join(livre, "VostrelHelp.hhk"),
           "<HTML><BODY>\n<UL>\n" + "".join(entree(w, p) for w, p in mots) + "</UL>\n</BODY></HTML>\n")

    sujets = sorted((n, s.page) for s in sections for n in s.sujets)
    doubles = [n for i, (n, _) in enumerate(sujets) if i and sujets[i - 1][0] == n]
    if doubles:
        sys.exit("gen_aide: help topics given twice: %s" % doubles)
    ecrire(os.path.join(livre, "VostrelHelp.topics"), "".join("%d\t%s#%d\n" % (n, p, n) for n, p in sujets))
    ecrire(os.path.join(livre, "VostrelHelp.hhp"),
           "[OPTIONS]\nContents file=VostrelHelp.hhc\nIndex file=VostrelHelp.hhk\nTitle=Vostrel help\n"
           "Default topic=index.html\nCharset=UTF-8\n")


if __name__ == "__main__":
    main()
