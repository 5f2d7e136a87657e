#!/usr/bin/env bash
# Checks that a clone alone builds: clones the current commit into an empty temporary folder (no
# data folder beside it), configures it and builds the targets that generate the installation's
# data and the built-in tables from the published physics data, no program.
#   scripts/check-clone.sh [--keep]     (--keep: leave the clone and print its folder)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
keep=0
[ "${1:-}" = --keep ] && keep=1
base="$(mktemp -d "${TMPDIR:-/tmp}/vostrel-clone.XXXXXX")"
[ $keep = 1 ] || trap 'rm -rf "$base"' EXIT
clone="$base/a/vostrel"
mkdir -p "$base/a"
git clone -q --no-hardlinks "$here" "$clone"
git -C "$clone" checkout -q "$(git -C "$here" rev-parse HEAD)"
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
  echo "check-clone: uncommitted changes are not in the clone: it checks $(git -C "$here" rev-parse --short HEAD)" >&2
fi
[ ! -e "$base/a/shared" ] && [ ! -e "$base/shared" ] || { echo "check-clone: a shared/ folder sits beside the clone" >&2; exit 1; }

build="$clone/build"
export CCACHE_BASEDIR="$clone" CCACHE_NOHASHDIR=1
cmake -S "$clone" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSTREL_SANITIZE=OFF -DVOSTREL_BENCH=OFF \
  >"$base/configure.log" 2>&1 || { cat "$base/configure.log" >&2; echo "check-clone: configure failed" >&2; exit 1; }
grep -q "^VOSTREL_DATA_SOURCES:PATH=$" "$build/CMakeCache.txt" \
  || { echo "check-clone: the clone was not configured on the archive of the tree" >&2; exit 1; }
cmake --build "$build" -j"$(nproc)" --target vostrel_data vostrel_hartree vostrel_table_materiaux vostrel_tables_mc \
  vostrel_donnees_relaxation_brems vostrel_donnees_photons \
  generated/physics_data/DonneesElements.cpp generated/physics_data/DonneesCouches.cpp \
  generated/model/DonneesEffetDensite.cpp
for f in MaterialTab.dat Bdd_nuc/hartreeFunction.dat; do
  [ -s "$build/bin/$f" ] || { echo "check-clone: $f was not generated" >&2; exit 1; }
done
echo "check-clone: a clone alone configures and generates its data"
[ $keep = 0 ] || echo "check-clone: kept in $clone"
