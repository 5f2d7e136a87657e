#!/usr/bin/env bash
# Installs what is missing, builds Vostrel (Release) and starts it with the given arguments.
# Without a display it runs on a virtual screen, so `./run.sh -autotests` works headless.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSTREL_SANITIZE=OFF >/dev/null
cmake --build "$build" --target vostrel_programs -- -j"$(nproc)" 
exec "$here/scripts/with-display.sh" "$build/bin/Vostrel" "$@"
