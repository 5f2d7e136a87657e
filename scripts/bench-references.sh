#!/usr/bin/env bash
# Makes the validation bench's references from a reduced run, once the analytic checks of the
# bench pass: the sector files of every model (Ray/ and RayMinimum/) and the Monte Carlo
# results (mtc/) are copied into the references folder, to be committed as a reviewed diff. A full-size bench on a user's machine
# gets its references the same way, with VOSTREL_BANC_REDUIT=0 and a references folder of its
# own.
# Usage: scripts/bench-references.sh [build folder] [references folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-test}"
refs="${2:-$here/analyses/validation/references}"
cmake --build "$build" --target Vostrel test_analyses
(cd "$build" && ctest -R 'Banc' --output-on-failure) || { echo "analytic checks failed: no reference made" >&2; exit 1; }
root="$(mktemp -d "${TMPDIR:-/tmp}/vostrel-refs.XXXXXX")"
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/Validations/AutoTests" "$root/config"
cp "$build"/bin/Validations/AutoTests/* "$root/Validations/AutoTests/"
# Without references the comparisons fail: the run's status is not looked at here.
VOSTREL_RACINE_BANC="$root" VOSTREL_BANC_REDUIT="${VOSTREL_BANC_REDUIT:-1}" VOSTREL_CONFIG_DIR="$root/config" \
  "$here/scripts/with-display.sh" "$build/bin/Vostrel" -autotests || true
rm -rf "$refs/Ray" "$refs/RayMinimum" "$refs/mtc"
mkdir -p "$refs/Ray" "$refs/RayMinimum" "$refs/mtc"
for d in Ray RayMinimum; do
  cp "$root/Validations/AutoTests/$d/"*_sector.dat "$root/Validations/AutoTests/$d/"*_sectorMM.dat "$refs/$d/"
done
cp "$root/Validations/AutoTests/mtc/"*.dat "$refs/mtc/"
echo "references written to $refs"
