#!/usr/bin/env bash
# Checks the layering of the folder libraries from the includes of the sources (tests aside).
#
#   scripts/check-layers.sh [source folder]     (default: the checkout holding this script)
#
# The folders of VOSTREL_FOLDERS in the top-level CMakeLists.txt are the layers, lowest first;
# a folder's core and its ui/ count apart (a ui/ at any depth, as gras_gmsh/gras/ui/, is the folder's ui). The check fails, naming file and line, when
#   - a core folder includes a core folder listed after it, or any ui/ folder;
#   - a ui/ folder includes a core or a ui/ folder listed after its own: it includes its own core,
#     the cores and the ui/ folders below it (above app/, the window toolkit controls/ and app/ui);
#   - a core folder includes a wxWidgets or OpenGL header;
#   - a header outside cad/ and converter/ includes a geometry kernel header (*.hxx), the few
#     headers of the code that works on shapes aside (noyau_entetes below): the others hold
#     shapes through cad/CFormeNoyau.h, so that most sources never read the kernel's headers;
#   - the includes close a cycle between folder libraries;
#   - inside a folder split by role (mc_physics, mc_runs: the SUBDIRS of vostrel_library in its
#     CMakeLists.txt, lowest first), a role folder includes a role folder listed after it.
# programs/ stands above every folder. Includes resolve against the including file's folder, then
# the top of the tree; one naming a folder but no file of the tree is a generated header of it.
set -euo pipefail
racine="$(cd "${1:-$(dirname "$0")/..}" && pwd)"
cd "$racine"

dossiers="$(awk '
  /^set\(VOSTREL_FOLDERS/ { dedans = 1; sub(/^set\(VOSTREL_FOLDERS/, "") }
  dedans { ligne = $0; fin = sub(/\).*/, "", ligne); printf "%s ", ligne; if (fin) exit }
' CMakeLists.txt | xargs)"
[ -n "$dossiers" ] || { echo "check-layers: no VOSTREL_FOLDERS list in CMakeLists.txt" >&2; exit 2; }

# Folders split by role and their role folders, lowest first ("folder:role,role,...").
roles=""
for d in ${VOSTREL_DOSSIERS_ROLES-mc_physics mc_runs}; do
  [ -f "$d/CMakeLists.txt" ] || continue
  liste="$(awk '/vostrel_library\(/ { dedans = 1 } dedans { print } dedans && /\)/ { exit }' "$d/CMakeLists.txt" |
    tr '\n' ' ' | sed -nE 's/.*SUBDIRS(([[:space:]]+[a-z0-9_]+)+).*/\1/p' | xargs)"
  [ -n "$liste" ] && roles="$roles $d:${liste// /,}"
done

# Sources of the layers and of programs/, test folders aside.
mapfile -t sources < <(find $dossiers programs -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) \
  -not -path '*/tests/*' -not -path '*/tests_*/*' -not -path '*/test_main/*' 2>/dev/null | sort)
[ "${#sources[@]}" -gt 0 ] || { echo "check-layers: no sources under $racine" >&2; exit 2; }

# Headers of the shape code that may include the kernel's headers.
noyau_entetes="foundation/CartesFormeCAO.h foundation/CIndicateurArret.h construction/Tesselation.h
  model_tools/CDetectionChevauchement.h exchange/CExportCAO.h exchange/CStepImport.h
  exchange/IndicateurArret.h gras_gmsh/gmsh/CGestionGMSH.h"

# One record per include: file, line, quoted (q) or angled (a), name, resolved path or "-".
grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "${sources[@]}" /dev/null |
while IFS= read -r ligne; do
  fichier="${ligne%%:*}"; reste="${ligne#*:}"; numero="${reste%%:*}"; texte="${reste#*:}"
  if [[ "$texte" =~ include[[:space:]]*\"([^\"]+)\" ]]; then sorte=q; nom="${BASH_REMATCH[1]}"
  elif [[ "$texte" =~ include[[:space:]]*\<([^\>]+)\> ]]; then sorte=a; nom="${BASH_REMATCH[1]}"
  else continue; fi
  chemin="-"
  if [ "$sorte" = q ]; then
    local_="${fichier%/*}/$nom"
    if [ -f "$local_" ]; then
      chemin="$local_"
      [[ "$chemin" != *../* ]] || chemin="$(realpath -m --relative-to=. "$chemin")"
    elif [ -f "$nom" ]; then chemin="$nom"; fi
  fi
  printf '%s\t%s\t%s\t%s\t%s\n' "$fichier" "$numero" "$sorte" "$nom" "$chemin"
done |
awk -F'\t' -v dossiers="$dossiers" -v noyau_entetes="$noyau_entetes" -v roles="$roles" '
  function unite(chemin,   p, n, i) {
    n = split(chemin, p, "/")
    if (!(p[1] in rang)) return ""
    for (i = 2; i < n; i++) if (p[i] == "ui") return p[1] "/ui"
    return p[1]
  }
  # The role folder of a core source of a folder split by role ("" elsewhere).
  function role(chemin,   p, n) {
    n = split(chemin, p, "/")
    return (n > 2 && (p[1], p[2]) in rang_role) ? p[2] : ""
  }
  function couche(u) { sub(/\/ui$/, "", u); return rang[u] }
  function est_ui(u) { return u ~ /\/ui$/ || u == "programs" }
  function faute(msg) { print msg; fautes++ }
  # Tarjan: the strongly connected components of the unit graph.
  function visite(v,   w, i) {
    index_[v] = bas[v] = ++compteur; pile[++haut] = v; sur_pile[v] = 1
    for (i = 1; i <= nsucc[v]; i++) {
      w = succ[v, i]
      if (!(w in index_)) { visite(w); if (bas[w] < bas[v]) bas[v] = bas[w] }
      else if (sur_pile[w] && index_[w] < bas[v]) bas[v] = index_[w]
    }
    if (bas[v] == index_[v]) {
      ncomp++
      do { w = pile[haut--]; sur_pile[w] = 0; comp[w] = ncomp; taille[ncomp]++ } while (w != v)
    }
  }
  BEGIN {
    n = split(dossiers, liste, " ")
    for (i = 1; i <= n; i++) rang[liste[i]] = i
    rang["programs"] = n + 1
    m = split(noyau_entetes, liste, " ")
    for (i = 1; i <= m; i++) noyau_permis[liste[i]] = 1
    m = split(roles, liste, " ")
    for (i = 1; i <= m; i++) {
      split(liste[i], r, ":"); k = split(r[2], noms, ",")
      for (j = 1; j <= k; j++) rang_role[r[1], noms[j]] = j
    }
  }
  {
    fichier = $1; ligne = $2; sorte = $3; nom = $4; cible = $5
    de = unite(fichier)
    if (de == "") next
    if (nom ~ /^(wx|GL|GLES|GLES2|GLES3|EGL|OpenGL)\// || nom ~ /^(glew|glut|gl|glu)\.h$/) {
      if (!est_ui(de))
        faute(fichier ":" ligne ": core folder " de " includes the window or OpenGL header " nom)
      next
    }
    if (sorte == "a" && nom ~ /^[A-Za-z0-9_]+\.hxx$/ && fichier ~ /\.h$/ && !(fichier in noyau_permis)) {
      split(fichier, p, "/")
      if (p[1] != "cad" && p[1] != "converter")
        faute(fichier ":" ligne ": header includes the geometry kernel header " nom \
              " (hold shapes through cad/CFormeNoyau.h, the kernel in the sources)")
    }
    if (sorte != "q") next
    if (cible == "-") {
      # A generated header of a folder (or no header of the tree: a text written by the code).
      split(nom, p, "/")
      if (!(p[1] in rang) || index(nom, "/") == 0) next
      vers = p[1]
    } else {
      vers = unite(cible)
      if (vers == "") next
    }
    if (vers == de) {
      rd = role(fichier); rv = (cible == "-") ? "" : role(cible)
      split(fichier, p, "/")
      if (rd != "" && rv != "" && rang_role[p[1], rv] > rang_role[p[1], rd])
        faute(fichier ":" ligne ": " p[1] "/" rd " includes " p[1] "/" rv ", a role listed after it (" nom ")")
      next
    }
    if (!((de, vers) in arete)) {
      arete[de, vers] = fichier ":" ligne
      succ[de, ++nsucc[de]] = vers
      noeuds[de]; noeuds[vers]
    }
    if (!est_ui(de) && est_ui(vers))
      faute(fichier ":" ligne ": core folder " de " includes the ui/ folder " vers " (" nom ")")
    else if (couche(vers) > couche(de))
      faute(fichier ":" ligne ": " de " includes " vers ", listed after it (" nom ")")
  }
  END {
    for (v in noeuds) if (!(v in index_)) visite(v)
    # Each cycle once, from an include that goes up the list back to the folder it starts from.
    for (v in noeuds) {
      c = comp[v]
      if (taille[c] < 2 || (c in signale)) continue
      for (i = 1; i <= nsucc[v]; i++) {
        w = succ[v, i]
        if (comp[w] == c && couche(w) > couche(v)) { chemin_cycle(w, v, c); signale[c] = 1; break }
      }
    }
    if (fautes) { printf "check-layers: %d fault(s)\n", fautes > "/dev/stderr"; exit 1 }
    print "check-layers: " NR " includes, no fault"
  }
  # Breadth-first from a to b inside component c: the cycle b -> a -> ... -> b, each step with
  # the file and line of one include that makes it.
  function chemin_cycle(a, b, c,   tete, n, file_, x, y, i, vu, avant, pas, k, texte, lieux) {
    file_[1] = a; vu[a] = 1; tete = 1; n = 1
    while (tete <= n && !(b in vu)) {
      x = file_[tete++]
      for (i = 1; i <= nsucc[x]; i++) {
        y = succ[x, i]
        if (comp[y] == c && !(y in vu)) { vu[y] = 1; avant[y] = x; file_[++n] = y }
      }
    }
    k = 0
    for (x = b; x != a; x = avant[x]) pas[++k] = x
    pas[++k] = a
    texte = "cycle " b " -> " a
    lieux = arete[b, a]
    for (i = k; i > 1; i--) {
      texte = texte " -> " pas[i - 1]
      lieux = lieux ", " arete[pas[i], pas[i - 1]]
    }
    faute(lieux ": " texte)
  }
'
