#!/usr/bin/env bash
# Writes the pictures of the user guide and the README (docs/images/) again from a built program,
# each through scripts/screenshot.sh on a fresh settings folder, with the example model open.
# The build is installed first (cmake --install) into a folder apart, and the example model and
# its curves copied into a user's folder beside it: the pictures show the paths a user of an
# installation reads and types, none of the build tree, and the runs write beside that copy.
#
#   scripts/doc-images.sh [build folder]     (default: build, else build-test)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-}"
if [ -z "$build" ]; then
  if [ -x "$here/build/bin/Vostrel" ]; then build="$here/build"; else build="$here/build-test"; fi
fi
[ -f "$build/bin/Models/ExampleShieldedDetector.ray" ] ||
  { echo "doc-images: no example model in $build/bin/Models (build the installation first)" >&2; exit 2; }
images="$here/docs/images"
mkdir -p "$images"

# A fixed, short name reads well in the pictures; a folder already there is someone's: left alone.
travail="${TMPDIR:-/tmp}/Vostrel"
mkdir "$travail" || { echo "doc-images: $travail is there already: remove it or set TMPDIR" >&2; exit 2; }
trap 'rm -rf "$travail"' EXIT
installation="$travail/Installation"
cmake --install "$build" --prefix "$installation" >"$travail/install.log" ||
  { cat "$travail/install.log" >&2; exit 1; }
# screenshot.sh starts <folder>/bin/<program>.
mkdir "$travail/lanceur"
ln -s "$installation" "$travail/lanceur/bin"
build="$travail/lanceur"
# The user's copy of the examples: the model with the curve it names beside it (as the
# installation lays them out), and three more curves.
mkdir -p "$travail/Example/Models" "$travail/Example/Curves"
cp "$installation/Models/ExampleShieldedDetector.ray" "$travail/Example/Models/"
cp "$installation/Curves/ExampleDoseElectron.dat" "$travail/Example/Curves/"
modele="$travail/Example/Models/ExampleShieldedDetector.ray"
for c in DoseElec DoseProt DosePhot; do cp "$installation/Validations/AutoTests/$c.dat" "$travail/Example/Curves/"; done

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
courbes="$travail/Example/Curves"
photo first-analysis -k alt+a -k s -k r -x "mousemove 550 442 click 1" -x "mousemove 336 393 click 1" \
  -x "mousemove 339 449 click 1" -x "mousemove 339 480 click 1" -x "mousemove 339 511 click 1" \
  -x "mousemove 640 450 click 1" -x "key ctrl+a" -x "type $courbes/DoseElec.dat" \
  -x "mousemove 640 481 click 1" -x "key ctrl+a" -x "type $courbes/DoseProt.dat" \
  -x "mousemove 640 512 click 1" -x "key ctrl+a" -x "type $courbes/DosePhot.dat" \
  -x "mousemove 825 609 click 1" -x "sleep 3" -x "mousemove 764 442 click 1" -x "sleep 3" \
  -x "mousemove 656 572 click 1" -x "sleep 25"
