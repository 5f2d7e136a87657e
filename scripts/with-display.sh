#!/usr/bin/env bash
# Runs a command on a display: the one CTest handed this test out of test.sh's virtual screens,
# else the current one, else a virtual 24-bit screen of its own (the default 8-bit screen of Xvfb
# has no usable GL visual), with a window manager when VOSTREL_GESTIONNAIRE_FENETRES=1.
set -euo pipefail
if [ -n "${CTEST_RESOURCE_GROUP_0_DISPLAY:-}" ]; then
  # "id:<display number>,slots:1"
  id="${CTEST_RESOURCE_GROUP_0_DISPLAY#id:}"
  export DISPLAY=":${id%%,*}"
  exec "$@"
fi
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
. "$(dirname "$0")/ecran.sh"
demarrer_ecran 1920x1080 || { echo "with-display.sh: a virtual screen did not start" >&2; exit 1; }
trap 'kill $gestionnaire_pid "$ecran_pid" 2>/dev/null || true' EXIT
export DISPLAY=":$ecran_numero"
rc=0
"$@" || rc=$?
exit "$rc"
