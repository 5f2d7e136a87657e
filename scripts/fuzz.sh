#!/usr/bin/env bash
# Coverage-guided fuzzing of the readers of outside input.
#
#   scripts/fuzz.sh [--data DIR] [--keep] [target|all] [seconds per target]   (default: all, 600 s)
#
# DIR is an external folder of the published physics data the build generates its tables from; by
# default the folder the build was configured with, or the archive of the tree.
#
# Builds build-fuzz/ with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer), writes
# the seeds (valid files from the program's own writers, the tests' fixtures), then runs each
# target for the given time with a 10 s time-out per input. A crash, a sanitizer report or a
# time-out is kept in build-fuzz/findings/<target>/ and makes the script fail. The corpus grown
# by a run stays in build-fuzz/corpus/<target>/ for the next one. The kept corpus of each target,
# fuzz/corpus/<target>/ (replayed once per input by the test fuzz_corpus.<target>), seeds every
# run; with --keep, the run's corpus and findings are merged into it, minimised.
set -euo pipefail

cd "$(dirname "$0")/.."
racine=$PWD
donnees=
garder=0
while [ $# -gt 0 ]; do
  case $1 in
    --data) [ $# -ge 2 ] || { echo "fuzz.sh: --data needs a folder" >&2; exit 2; }; donnees=$2; shift 2 ;;
    --keep) garder=1; shift ;;
    *) break ;;
  esac
done
cible=${1:-all}
secondes=${2:-600}
build=build-fuzz

# The data folder: the one given, else the one the build was configured with, else (empty) the
# archive of the tree; configure names what a folder lacks.
if [ -z "$donnees" ] && [ -f $build/CMakeCache.txt ]; then
  donnees=$(sed -n 's/^VOSTREL_DATA_SOURCES:PATH=//p' $build/CMakeCache.txt)
fi
if [ -n "$donnees" ]; then
  [ -d "$donnees" ] || { echo "fuzz.sh: no physics data folder at $donnees" >&2; exit 2; }
  donnees=$(cd "$donnees" && pwd)
fi

scripts/install-deps.sh
export CCACHE_BASEDIR=$racine CCACHE_NOHASHDIR=1
mkdir -p $build
if [ ! -f $build/build.ninja ]; then
  CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DVOSTREL_FUZZ=ON -DVOSTREL_BENCH=OFF -DVOSTREL_DATA_SOURCES="$donnees" \
    >$build/configure.log 2>&1 || { cat $build/configure.log >&2; exit 1; }
else
  cmake -S . -B $build -DVOSTREL_DATA_SOURCES="$donnees" >$build/configure.log 2>&1 \
    || { cat $build/configure.log >&2; exit 1; }
fi
cmake --build $build --target vostrel_fuzz -j"${VOSTREL_FUZZ_JOBS:-$(nproc)}"

cibles=(modele composants courbes spectres caches 3ds gdml sysbas novice griv reponse_convertisseur requete_convertisseur
        traces resultats_gras resultats_mc)
if [ "$cible" != all ]; then
  [[ " ${cibles[*]} " == *" $cible "* ]] || { echo "fuzz.sh: no target '$cible' (${cibles[*]})" >&2; exit 2; }
  cibles=("$cible")
fi

# Seeds: the writers' files over the benchmarks' models, the validation bench's model and the
# tests' fixtures, then the fixtures themselves (a curve or NOVICE seed carries the byte that
# picks its reader in front).
graines=$build/graines
rm -rf "$graines"
# The programs run in a folder of their own: side files (the usage journal) stay out of the tree.
mkdir -p "$build/travail"
(cd "$build/travail" && "$racine/$build/bin/fuzz_graines" "$racine/$graines" "$racine" \
  "$racine/$build/bin/Validations/AutoTests/TestG4.ray")
copier() {  # copier <target> <prefix byte in octal or ""> <files...>
  local t=$1 prefixe=$2; shift 2
  mkdir -p "$graines/$t"
  for f in "$@"; do
    [ -f "$f" ] || continue
    if [ -n "$prefixe" ]; then
      { printf "\\$prefixe"; cat "$f"; } > "$graines/$t/$prefixe-$(basename "$f")"
    else
      cp "$f" "$graines/$t/"
    fi
  done
}
copier courbes 000 dose/tests/data/commun_*.dat
copier courbes 001 dose/tests/data/karvi_*.dat
copier courbes 002 dose/tests/data/commun_gcm2.dat dose/tests/data/ligne_total.dat
copier courbes 003 dose/tests/data/separe_*.dat
copier spectres "" mc_base/tests/data/*.txt
copier 3ds "" /usr/share/assimp/models/3DS/*.3ds
copier gdml "" exchange/tests/data/gdml/*.gdml
copier sysbas "" exchange/tests/data/sysbas/*.sysbas
# A tracking printout and a GRAS dose file as the tests type them.
mkdir -p "$graines/traces" "$graines/resultats_gras"
printf '%s\n' '*********************************************************' \
  '* G4Track Information:   Particle = e-,   Track ID = 1,   Parent ID = 0' \
  'Step#      X         Y         Z        KineE    dEStep   StepLeng  TrakLeng    Volume     Process' \
  '    0      0 fm      0 fm      0 fm      1 MeV      0 eV      0 fm      0 fm     World    initStep' \
  '    1   -1.2 cm      3 um      4 mm    900 keV    100 keV   2 cm      2 cm     Plate     eIoni' \
  '* G4Track Information:   Particle = gamma,   Track ID = 2,   Parent ID = 1' \
  'Step# X(mm) Y(mm) Z(mm) KinE(MeV) dE(MeV) StepLeng TrackLeng NextVolume ProcName' \
  '1 1 2 3 0.5 0 1 1 World Transportation' > "$graines/traces/printout.txt"
printf 'GRAS DOSE ANALYSIS MODULE\nNAME,1,A\nDose,Gy,3.5,0.1\nGRAS DOSE ANALYSIS MODULE\nNAME,2,B\nDose,rad,1e2,0\n' \
  > "$graines/resultats_gras/dose.csv"

echec=0
for t in "${cibles[@]}"; do
  corpus=$build/corpus/$t
  trouve=$build/findings/$t
  garde=fuzz/corpus/$t
  mkdir -p "$corpus" "$trouve" "$graines/$t" "$garde"
  # Inputs up to 256 KiB; the formats whose faults need more (deep 3DS nesting, several GDML
  # files in one input) up to 1 MiB.
  case $t in 3ds|gdml) longueur=1048576 ;; *) longueur=262144 ;; esac
  echo "== fuzz_$t: $secondes s"
  # In a folder of its own: the readers' side files (the usage journal) stay out of the tree.
  if ! (cd "$build/travail" && "$racine/$build/bin/fuzz_$t" "$racine/$corpus" "$racine/$garde" "$racine/$graines/$t" \
      -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2560 -max_len=$longueur -print_final_stats=1 \
      -artifact_prefix="$racine/$trouve/") >"$build/fuzz_$t.log" 2>&1; then
    echo "fuzz_$t: finding kept in $trouve (log $build/fuzz_$t.log)"
    echec=1
  fi
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)" "$build/fuzz_$t.log" || true
  if [ $garder = 1 ]; then
    # A small set of inputs that reaches every edge the kept corpus, the run's and the findings
    # reach (edges only, not their hit counts: the suite replays it quickly). A finding is kept
    # once mended, so that it is replayed.
    nouveau=$build/garde/$t
    rm -rf "$nouveau"
    mkdir -p "$nouveau"
    (cd "$build/travail" && "$racine/$build/bin/fuzz_$t" -set_cover_merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2560 -max_len=$longueur \
      "$racine/$nouveau" "$racine/$garde" "$racine/$trouve" "$racine/$corpus" "$racine/$graines/$t") \
      >"$build/garde_$t.log" 2>&1 || { echo "fuzz_$t: merge failed (log $build/garde_$t.log)"; echec=1; continue; }
    # Inputs kept by name (not a SHA-1) are regression inputs: they stay whatever they cover.
    find "$garde" -type f -regextype posix-extended ! -regex '.*/[0-9a-f]{40}' -exec cp {} "$nouveau/" \;
    rm -rf "$garde"
    mv "$nouveau" "$garde"
    echo "fuzz/corpus/$t: $(ls "$garde" | wc -l) inputs"
  fi
done
exit $echec
