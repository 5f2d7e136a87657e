#!/usr/bin/env bash
# Starts N virtual 24-bit screens for a test run and writes CTest's resource file naming them,
# so that each window test gets a screen of its own without starting a server of its own.
#   scripts/displays.sh <N> <resource file> <pid file>
# The servers' process ids go to the pid file; `kill $(cat <pid file>)` stops them.
set -euo pipefail
n="$1"; spec="$2"; pids="$3"
: > "$pids"
ids=()
for ((i = 0; i < n; ++i)); do
  fd="$(mktemp)"
  # The server picks a free display number and writes it once it accepts clients.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$fd" >/dev/null 2>&1 &
  echo $! >> "$pids"
  t=0
  while [ ! -s "$fd" ] && [ "$t" -lt 100 ]; do sleep 0.1; t=$((t + 1)); done
  d="$(tr -dc '0-9' < "$fd")"
  rm -f "$fd"
  [ -n "$d" ] || { echo "displays.sh: a virtual screen did not start" >&2; exit 1; }
  ids+=("$d")
done
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
  sep=""
  for d in "${ids[@]}"; do printf '%s{"id": "%s", "slots": 1}' "$sep" "$d"; sep=", "; done
  printf ']}]}\n'
} > "$spec"
