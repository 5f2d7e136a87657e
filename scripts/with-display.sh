#!/usr/bin/env bash
# Runs a command on a display: the one CTest handed this test out of test.sh's virtual screens,
# else the current one, else a virtual 24-bit screen of its own (the default 8-bit screen of
# Xvfb has no usable GL visual).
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
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
