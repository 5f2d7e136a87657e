#!/usr/bin/env bash
# Installs a build with `cmake --install` into a temporary prefix, makes it read-only and runs
# from it, with the user's folders (XDG) in the same temporary folder, Tavrin on a request for a
# missing file (its reply must come into the user's state folder) and, when Xvfb is there,
# Vostrel on the example model (its instance folder there too). Nothing may change in the
# installation.
#   scripts/check-install.sh <build folder> [temporary folder]
set -euo pipefail
scripts="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "$1" && pwd)"
base="$(mktemp -d "${2:-${TMPDIR:-/tmp}}/install.XXXXXX")"
trap 'chmod -R u+w "$base" 2>/dev/null; rm -rf "$base"' EXIT
prefix="$base/prefix"
cmake --install "$build" --prefix "$prefix" >"$base/install.log" || { cat "$base/install.log" >&2; exit 1; }
for f in Vostrel Tavrin VostrelHelp.html Help/VostrelHelp.hhp Lang/VostrelLangEN.lang MaterialTab.dat; do
  [ -e "$prefix/$f" ] || { echo "check-install: $f is not installed" >&2; exit 1; }
done
if ls "$prefix" | grep -q '^test_'; then echo "check-install: test programs installed" >&2; exit 1; fi
chmod -R a-w "$prefix"
find "$prefix" | sort >"$base/before"
touch "$base/marker"

export XDG_STATE_HOME="$base/state" XDG_CACHE_HOME="$base/cache" XDG_RUNTIME_DIR="$base/runtime"
export VOSTREL_TAVRIN_SANS_FENETRE=1
unset VOSTREL_INSTALL_DIR
echange="$XDG_STATE_HOME/vostrel/Temp"
mkdir -p "$echange"
printf '\357\273\277_ANGLAIS\r\nSTEP\r\n%s\r\n0.100000\r\n0\r\n0\r\n' "$base/missing.step" >"$echange/step.temp"
set +e
(cd "$base" && "$prefix/Tavrin" >"$base/tavrin.out" 2>&1)
status=$?
set -e
[ "$status" -ne 0 ] || { echo "check-install: Tavrin converted a missing file" >&2; exit 1; }
[ -s "$echange/echangeStep.temp" ] || { cat "$base/tavrin.out" >&2; echo "check-install: no reply in $echange" >&2; exit 1; }
[ "$(od -An -tx1 -N4 "$echange/echangeStep.temp" | tr -d ' ')" = ffffffff ] \
  || { echo "check-install: the reply is not a failure (-1)" >&2; exit 1; }
# Vostrel itself from the read-only copy, on the example model, on a virtual screen: its instance
# folder in the user's state folder.
if command -v Xvfb >/dev/null; then
  mkdir -p "$base/lanceur"
  ln -s "$prefix" "$base/lanceur/bin"
  (cd "$base" && "$scripts/screenshot.sh" -b "$base/lanceur" -w 2 -o "$base/vostrel.png" \
    -- "$prefix/Models/ExampleShieldedDetector.ray" >"$base/vostrel.log" 2>&1) \
    || { cat "$base/vostrel.log" >&2; echo "check-install: Vostrel did not start from the installation" >&2; exit 1; }
  [ -f "$XDG_STATE_HOME/vostrel/Temp1/info.proc" ] \
    || { cat "$base/vostrel.log" >&2; echo "check-install: no instance folder in $XDG_STATE_HOME/vostrel" >&2; exit 1; }
fi
find "$prefix" | sort | diff "$base/before" - >&2 || { echo "check-install: files appeared in the installation" >&2; exit 1; }
changes="$(find "$prefix" -newer "$base/marker")"
[ -z "$changes" ] || { echo "check-install: changed in the installation: $changes" >&2; exit 1; }
echo "check-install: installed, run read-only, exchange in $echange"
