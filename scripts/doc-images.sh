#!/usr/bin/env bash
# Writes the pictures of the user guide and the README (docs/images/) again from a built program,
# each through scripts/screenshot.sh on a fresh settings folder, with the installation's example
# model open.
#
#   scripts/doc-images.sh [build folder]     (default: build, else build-test)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-}"
if [ -z "$build" ]; then
  if [ -x "$here/build/bin/Vostrel" ]; then build="$here/build"; else build="$here/build-test"; fi
fi
modele="$build/bin/Models/ExampleShieldedDetector.ray"
[ -f "$modele" ] || { echo "doc-images: no example model $modele (build the installation first)" >&2; exit 2; }
images="$here/docs/images"
mkdir -p "$images"

photo() {  # photo <name> [screenshot options...]
  local nom="$1"; shift
  "$here/scripts/screenshot.sh" -b "$build" -s 1280x800 -w 6 -o "$images/$nom.png" "$@" -- "$modele" >/dev/null
  echo "$images/$nom.png"
}

photo main-window
photo menu-file -k alt+f
photo menu-analysis -k alt+a
photo sector-analysis -k alt+a -k s -k r
photo options -k alt+o -k o
# The README's first analysis: the curve dialog filled (three line-format files), Run, the
# detector choice, and the chooser of the completed run. Positions are those of a 1280x800 screen
# and fresh settings.
courbes="$(realpath "$build/bin/Validations/AutoTests")"
photo first-analysis -k alt+a -k s -k r -x "mousemove 550 442 click 1" -x "mousemove 336 393 click 1" \
  -x "mousemove 339 449 click 1" -x "mousemove 339 480 click 1" -x "mousemove 339 511 click 1" \
  -x "mousemove 640 450 click 1" -x "key ctrl+a" -x "type $courbes/DoseElec.dat" \
  -x "mousemove 640 481 click 1" -x "key ctrl+a" -x "type $courbes/DoseProt.dat" \
  -x "mousemove 640 512 click 1" -x "key ctrl+a" -x "type $courbes/DosePhot.dat" \
  -x "mousemove 825 609 click 1" -x "sleep 3" -x "mousemove 764 442 click 1" -x "sleep 3" \
  -x "mousemove 656 572 click 1" -x "sleep 25"
# The run wrote its results beside the example model: the installation is left as it was built.
rm -rf "$build/bin/Models/ray"
