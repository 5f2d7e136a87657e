#!/usr/bin/env bash
# Starts N virtual 24-bit screens (each with a window manager when VOSTREL_GESTIONNAIRE_FENETRES=1,
# scripts/ecran.sh) for a test run and writes CTest's resource file naming them, so that each
# window test gets a screen of its own without starting a server of its own.
#   scripts/displays.sh <N> <resource file> <pid file>
# The servers' and window managers' process ids go to the pid file; `kill $(cat <pid file>)`
# stops them.
set -euo pipefail
. "$(dirname "$0")/ecran.sh"
n="$1"; spec="$2"; pids="$3"
: > "$pids"
ids=()
for ((i = 0; i < n; ++i)); do
  demarrer_ecran 1920x1080 || { echo "displays.sh: a virtual screen did not start" >&2; exit 1; }
  echo "$ecran_pid" >> "$pids"
  [ -z "$gestionnaire_pid" ] || echo "$gestionnaire_pid" >> "$pids"
  ids+=("$ecran_numero")
done
{
  printf '{"version": {"major": 1, "minor": 0}, "local": [{"display": ['
  sep=""
  for d in "${ids[@]}"; do printf '%s{"id": "%s", "slots": 1}' "$sep" "$d"; sep=", "; done
  printf ']}]}\n'
} > "$spec"
