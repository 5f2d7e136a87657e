#!/usr/bin/env bash
# Runs the validation bench at the reduced size on an installation (its Vostrel and its
# Validations/AutoTests inputs), on a fresh bench root holding those inputs and the committed
# references, and checks what ./test.sh expects of it:
#   - the run ends with status 0, its report holds every stage banner, "Ok" for every
#     comparison and "AutoTests OK" last;
#   - a second run archives the first report;
#   - a run with one altered reference value ends non-zero and its report names that file.
# Usage: scripts/bench-run.sh <installation folder> [references folder] [--keep <root>]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$(cd "$1" && pwd)"
refs="${2:-$here/analyses/validation/references}"
root="$(mktemp -d "${TMPDIR:-/tmp}/vostrel-banc.XXXXXX")"
keep="${KEEP_BENCH_ROOT:-}"
cleanup() { [ -n "$keep" ] || rm -rf "$root"; }
trap cleanup EXIT

mkdir -p "$root/Validations/AutoTests" "$root/Validations/ResultatsDeReference" "$root/config"
for f in DoseElec.dat DosePhot.dat DoseProt.dat elcn12_2.dat TestG4.ray; do
  cp "$bin/Validations/AutoTests/$f" "$root/Validations/AutoTests/"
done
if [ -d "$refs" ]; then cp -r "$refs/." "$root/Validations/ResultatsDeReference/"; fi

# Run from the bench root, where the program's usage journal goes too.
run() {
  (cd "$root" && VOSTREL_RACINE_BANC="$root" VOSTREL_BANC_REDUIT=1 VOSTREL_CONFIG_DIR="$root/config" \
    "$here/scripts/with-display.sh" "$bin/Vostrel" -autotests)
}
report() { ls -t "$root"/Validations/AutoTestsLog_*.txt | head -1; }
fail() { echo "bench-run: $*" >&2; exit 1; }

start=$(date +%s)
run || fail "the reduced bench failed (status $?); report: $(report)"
rep="$(report)"
tr -d '\r' < "$rep" > "$root/report.txt"
for banner in "Création des modèles" "Création de la liste des modèles" "Calculs Ray-Tracing" \
              "Post-Traitement des fichiers secteurs" "Comparaisons des fichiers secteurs" GDML Geant4 \
              "MonteCarlo Direct" "MonteCarlo Adjoint"; do
  iconv -f latin1 -t utf-8 "$root/report.txt" | grep -qxF "$banner" || fail "no banner \"$banner\" in $rep"
done
grep -qx "Echec" "$root/report.txt" && fail "a comparison failed: $rep"
[ "$(grep -cx "Ok" "$root/report.txt")" -gt 0 ] || fail "no comparison in $rep"
[ "$(tail -1 "$root/report.txt")" = "AutoTests OK" ] || fail "the report does not end with AutoTests OK: $rep"
echo "bench-run: reduced bench passed in $(( $(date +%s) - start )) s ($(grep -cx Ok "$root/report.txt") comparisons)"
[ -n "${BENCH_ONLY_ONCE:-}" ] && exit 0

# A second run archives the first report.
first="$(basename "$rep")"
sleep 1
run || fail "the second run failed"
[ -f "$root/Validations/ArchivesRapports/$first" ] || fail "the first report was not archived"

# One altered reference value: that comparison fails, and the run.
ref="$root/Validations/ResultatsDeReference/Ray/boite_sectorMM.dat"
[ -f "$ref" ] || fail "no reference $ref"
awk 'BEGIN{done=0} { if (!done && NF >= 10 && $NF+0 > 1) { $NF = sprintf("%.6f", $NF * 1.5); done=1 } print }' \
  "$ref" > "$ref.new" && mv "$ref.new" "$ref"
if run; then fail "a run with an altered reference passed"; fi
tr -d '\r' < "$(report)" > "$root/report.txt"
grep -B1 -x "Echec" "$root/report.txt" | grep -qx "/Ray/boite_sectorMM.dat" || fail "the altered comparison is not named"
echo "bench-run: archive and altered-reference checks passed"
