#!/usr/bin/env bash
# The layering check (check-layers.sh) on small trees written in a temporary folder: a tree that
# keeps the rules passes; each breach fails, naming its file and line.
#
#   scripts/test-check-layers.sh [temporary folder]
set -uo pipefail
ici="$(cd "$(dirname "$0")" && pwd)"
base="${1:-${TMPDIR:-/tmp}}"
mkdir -p "$base"
arbre="$(mktemp -d "$base/couches.XXXXXX")" || exit 2
trap 'rm -rf "$arbre"' EXIT
echecs=0

# A tree of three folders, bas (lowest), milieu, haut, each with a core header and a ui/ header,
# milieu split by role into r1 (lower) and r2, each with a header; the sources given as
# "path|include" pairs are added to it.
export VOSTREL_DOSSIERS_ROLES=milieu
ecrire_arbre() {
  rm -rf "$arbre/t"; mkdir -p "$arbre/t"
  printf 'set(VOSTREL_FOLDERS\n  bas milieu\n  haut)\n' >"$arbre/t/CMakeLists.txt"
  local d
  for d in bas milieu haut; do
    mkdir -p "$arbre/t/$d/ui"
    printf '#pragma once\n' >"$arbre/t/$d/$d.h"
    printf '#pragma once\n' >"$arbre/t/$d/ui/${d}_ui.h"
  done
  printf 'vostrel_library(milieu SUBDIRS r1\n  r2 DEPS vostrel_bas)\n' >"$arbre/t/milieu/CMakeLists.txt"
  for d in r1 r2; do
    mkdir -p "$arbre/t/milieu/$d"
    printf '#pragma once\n' >"$arbre/t/milieu/$d/$d.h"
  done
  local paire chemin include
  for paire in "$@"; do
    chemin="${paire%%|*}"; include="${paire#*|}"
    mkdir -p "$(dirname "$arbre/t/$chemin")"
    printf '// a source\n#include "%s"\n' "$include" >>"$arbre/t/$chemin"
  done
}

# cas <name> <expected: pass | the text the failure names> <path|include>...
cas() {
  local nom="$1" attendu="$2"; shift 2
  ecrire_arbre "$@"
  local sortie statut
  sortie="$("$ici/check-layers.sh" "$arbre/t" 2>&1)"; statut=$?
  if [ "$attendu" = pass ]; then
    if [ $statut -ne 0 ]; then echo "FAIL $nom: refused a sound tree"; echo "$sortie"; echecs=$((echecs + 1)); fi
  elif [ $statut -eq 0 ] || [[ "$sortie" != *"$attendu"* ]]; then
    echo "FAIL $nom: expected a failure naming '$attendu' (status $statut)"; echo "$sortie"; echecs=$((echecs + 1))
  fi
}

cas "a ui/ takes its own core, the cores and ui/ below it" pass \
  "milieu/ui/a.cpp|milieu/milieu.h" "milieu/ui/b.cpp|bas/bas.h" "milieu/ui/c.cpp|bas/ui/bas_ui.h" \
  "haut/ui/d.cpp|milieu/ui/milieu_ui.h" "haut/e.cpp|bas/bas.h" "programs/f.cpp|haut/ui/haut_ui.h"
cas "a ui/ including a core folder above it" "milieu/ui/a.cpp:2: milieu/ui includes haut" \
  "milieu/ui/a.cpp|haut/haut.h"
cas "a ui/ including a core folder above it, from a header" "bas/ui/x.h:2: bas/ui includes milieu" \
  "bas/ui/x.h|milieu/milieu.h"
cas "a ui/ including a ui/ folder above it" "bas/ui/a.cpp:2: bas/ui includes haut/ui" \
  "bas/ui/a.cpp|haut/ui/haut_ui.h"
cas "a core including a core folder above it" "bas/a.cpp:2: bas includes milieu" \
  "bas/a.cpp|milieu/milieu.h"
cas "a core including its own ui/" "milieu/a.cpp:2: core folder milieu includes the ui/ folder milieu/ui" \
  "milieu/a.cpp|milieu/ui/milieu_ui.h"
cas "a core including a window header" "window or OpenGL header wx/frame.h" \
  "bas/a.cpp|wx/frame.h"
cas "a role folder takes the roles below it, its ui/ every role" pass \
  "milieu/r2/a.cpp|milieu/r1/r1.h" "milieu/r2/b.h|../r1/r1.h" "milieu/r1/c.cpp|r1.h" \
  "milieu/ui/d.cpp|milieu/r2/r2.h" "milieu/e.cpp|milieu/r2/r2.h" "milieu/r2/f.cpp|milieu/milieu.h"
cas "a role folder including a role above it" "milieu/r1/a.cpp:2: milieu/r1 includes milieu/r2" \
  "milieu/r1/a.cpp|milieu/r2/r2.h"
cas "a role folder including a role above it, by a relative path" \
  "milieu/r1/b.h:2: milieu/r1 includes milieu/r2" "milieu/r1/b.h|../r2/r2.h"

[ $echecs -eq 0 ] && echo "test-check-layers: every case as expected"
exit $((echecs > 0))
