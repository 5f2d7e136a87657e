#!/usr/bin/env bash
# Starts a built program on a virtual 24-bit screen with a window manager, waits, and writes a PNG
# of the whole screen.
#
#   scripts/screenshot.sh [options] [-- program arguments]
#     -o FILE    picture to write (default: screenshot.png)
#     -b DIR     build folder whose bin/ holds the programs (default: build, else build-test)
#     -p NAME    program to start (default: Vostrel)
#     -w SECS    seconds to wait after the first window shows (default: 4)
#     -k KEYS    keys sent with xdotool after the wait, e.g. -k alt+f (repeatable; 1 s apart)
#     -x ARGS    any xdotool command after the wait, e.g. -x "mousemove 960 60 click 1" (repeatable,
#                run in order with the -k keys; 1 s apart)
#     -s WxH     screen size (default: 1920x1080)
#     -c DIR     settings folder (default: a fresh one, so every picture starts from defaults)
#
# Examples:
#   scripts/screenshot.sh -o /tmp/frame.png
#   scripts/screenshot.sh -o /tmp/open.png -- data/Models/sample.ray
#   scripts/screenshot.sh -b build-test -k alt+f -o /tmp/menu.png
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"

sortie="screenshot.png"; build=""; programme="Vostrel"; attente=4; taille="1920x1080"; config=""
actions=()
while getopts "o:b:p:w:k:x:s:c:h" opt; do
  case "$opt" in
    o) sortie="$OPTARG" ;;
    b) build="$OPTARG" ;;
    p) programme="$OPTARG" ;;
    w) attente="$OPTARG" ;;
    k) actions+=("key --clearmodifiers $OPTARG") ;;
    x) actions+=("$OPTARG") ;;
    s) taille="$OPTARG" ;;
    c) config="$OPTARG" ;;
    h) sed -n '2,18p' "$0"; exit 0 ;;
    *) sed -n '2,18p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

if [ -z "$build" ]; then
  if [ -x "$here/build/bin/$programme" ]; then build="$here/build"; else build="$here/build-test"; fi
fi
exe="$(realpath -m "$build/bin/$programme")"
[ -x "$exe" ] || { echo "screenshot: no program $exe (build it first)" >&2; exit 2; }
for outil in Xvfb xdotool import; do
  command -v "$outil" >/dev/null || { echo "screenshot: $outil missing (scripts/install-deps.sh)" >&2; exit 2; }
done
case "$sortie" in /*) ;; *) sortie="$PWD/$sortie" ;; esac

temp="$(mktemp -d)"
nettoyer() {
  [ -n "${pid_prog:-}" ] && kill "$pid_prog" 2>/dev/null && wait "$pid_prog" 2>/dev/null || true
  [ -n "${pid_x:-}" ] && kill "$pid_x" 2>/dev/null && wait "$pid_x" 2>/dev/null || true
  rm -rf "$temp"
}
trap nettoyer EXIT
[ -n "$config" ] || { config="$temp/config"; mkdir -p "$config"; }

# What a user sees: the windows under a window manager.
. "$here/scripts/ecran.sh"
VOSTREL_GESTIONNAIRE_FENETRES="${VOSTREL_GESTIONNAIRE_FENETRES:-1}" demarrer_ecran "$taille" "$temp/xvfb.log" ||
  { echo "screenshot: the virtual screen did not start: $(cat "$temp/xvfb.log")" >&2; exit 1; }
pid_x=$ecran_pid
export DISPLAY=":$ecran_numero"

# Sanitized builds: no leak report when the program is stopped.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}" VOSTREL_CONFIG_DIR="$config"
# Started in a folder of its own: the usage journal it keeps in the current folder stays out of the
# checkout, and the next picture is not told that this run was stopped.
mkdir -p "$temp/run"
args=()
for a in "$@"; do
  if [ -e "$a" ]; then args+=("$(realpath "$a")"); else args+=("$a"); fi
done
set -- "${args[@]+"${args[@]}"}"
(cd "$temp/run" && exec "$exe" "$@") >"$temp/programme.log" 2>&1 &
pid_prog=$!

# Wait for the first window (at most 60 s), then let it paint.
for _ in $(seq 600); do
  xdotool search --onlyvisible --pid "$pid_prog" >/dev/null 2>&1 && break
  kill -0 "$pid_prog" 2>/dev/null || break
  sleep 0.1
done
sleep "$attente"
for a in "${actions[@]+"${actions[@]}"}"; do
  # shellcheck disable=SC2086  # the words of one xdotool command
  xdotool $a
  sleep 1
done

import -window root "$sortie"
if ! kill -0 "$pid_prog" 2>/dev/null; then
  wait "$pid_prog" && rc=0 || rc=$?
  pid_prog=""
  echo "screenshot: $programme ended (status $rc) before the picture; its output:" >&2
  tail -20 "$temp/programme.log" >&2
fi
echo "$sortie"
