#!/usr/bin/env bash
# Runs a command on a display: the current one, else a virtual 24-bit screen
# (the default 8-bit screen of Xvfb has no usable GL visual).
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
