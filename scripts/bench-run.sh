#!/usr/bin/env bash
# Runs the validation bench at the reduced size on an installation (its Vostrel and its
# Validations/AutoTests inputs), on a fresh bench root holding those inputs and the committed
# references, and checks what ./test.sh expects of it:
#   - the run ends with status 0, its report holds every stage banner, "Ok" for every
#     comparison, no "Echec" line and "AutoTests OK" last;
#   - its Monte Carlo stages ran forward on every model and adjoint on TestG4, and wrote both
#     performance summaries with a header and one row of positive figures;
#   - a second run archives the first report;
#   - a run with one altered reference value ends non-zero and its report names that file.
# The second and third runs leave the Monte Carlo stages out. The references' run times come
# from another machine: the copy used here carries the run limit as reference duration, so
# the regression check fails only for a run over its limit.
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
limite="${VOSTREL_BANC_LIMITE_MC:-120}"
for f in "$root"/Validations/ResultatsDeReference/mtc/*.dat; do
  [ -f "$f" ] || continue
  sed -E -i "s/^(Run time {12} : ).*$/\1$limite s  (Threads : 1)/" "$f"
done

# Run from the bench root, where the program's usage journal goes too.
run() {
  (cd "$root" && VOSTREL_RACINE_BANC="$root" VOSTREL_BANC_REDUIT=1 VOSTREL_CONFIG_DIR="$root/config" \
    VOSTREL_BANC_LIMITE_MC="$limite" VOSTREL_BANC_SANS_MC="${SANS_MC:-0}" \
    timeout 1800 "$here/scripts/with-display.sh" "$bin/Vostrel" -autotests)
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
  grep -qxF "$banner" "$root/report.txt" || fail "no banner \"$banner\" in $rep"
done
grep -aq "^Echec" "$root/report.txt" && fail "a comparison failed: $(grep -a -m1 -B1 "^Echec" "$root/report.txt" | tr '\n' ' ') ($rep)"
direct=$(grep -c "^Lancement du calcul Monte Carlo direct sur le modèle : " "$root/report.txt" || true)
adjoint=$(grep -c "^Lancement du calcul Monte Carlo adjoint sur le modèle : TestG4$" "$root/report.txt" || true)
[ "$direct" -eq 11 ] || fail "$direct forward Monte Carlo runs instead of 11: $rep"
[ "$adjoint" -eq 1 ] || fail "no adjoint Monte Carlo run of TestG4: $rep"
for csv in MonteCarloDirectPerformance.csv MonteCarloAdjointPerformance.csv; do
  f="$root/Validations/$csv"
  [ -f "$f" ] || fail "no performance summary $csv"
  [ "$(wc -l < "$f")" -eq 2 ] || fail "$csv does not hold a header and one row"
  head -1 "$f" | grep -q "^Date;" || fail "$csv has no header"
  tail -1 "$f" | tr -d '\r' | awk -F';' '{ for (i = 2; i < NF; ++i) { v = $i; sub(",", ".", v); if (!(v + 0 > 0)) exit 1 } exit (NF < 3) }' \
    || fail "$csv: a figure is not positive: $(tail -1 "$f")"
done
[ "$(grep -cx "Ok" "$root/report.txt")" -gt 0 ] || fail "no comparison in $rep"
[ "$(tail -1 "$root/report.txt")" = "AutoTests OK" ] || fail "the report does not end with AutoTests OK: $rep"
echo "bench-run: reduced bench passed in $(( $(date +%s) - start )) s ($(grep -cx Ok "$root/report.txt") comparisons)"
[ -n "${BENCH_ONLY_ONCE:-}" ] && exit 0

# A second run archives the first report.
first="$(basename "$rep")"
sleep 1
export SANS_MC=1
run || fail "the second run failed"
[ -f "$root/Validations/ArchivesRapports/$first" ] || fail "the first report was not archived"

# One altered reference value: that comparison fails, and the run.
ref="$root/Validations/ResultatsDeReference/Ray/boite_sectorMM.dat"
[ -f "$ref" ] || fail "no reference $ref"
awk 'BEGIN{done=0} { if (!done && NF >= 10 && $NF+0 > 1) { $NF = sprintf("%.6f", $NF * 1.5); done=1 } print }' \
  "$ref" > "$ref.new" && mv "$ref.new" "$ref"
if run; then fail "a run with an altered reference passed"; fi
tr -d '\r' < "$(report)" > "$root/report.txt"
# The report is Latin-1, read as text; the line after the altered file's is its failure and
# says what differed.
suite="$(grep -a -A1 -x "/Ray/boite_sectorMM.dat" "$root/report.txt" || true)"
case "$suite" in
  *$'\n'"Echec : "*) ;;
  *) fail "the altered comparison is not named" ;;
esac
case "$suite" in
  *"1 secteur(s) diff"*) ;;
  *) fail "the altered comparison does not say what differed: $suite" ;;
esac
echo "bench-run: archive and altered-reference checks passed"
