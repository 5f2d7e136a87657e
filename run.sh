#!/usr/bin/env bash
# Installs what is missing, builds Vostrel (Release) and starts it with the given arguments.
# Without a display it runs on a virtual screen, so `./run.sh -autotests` works headless.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build"
# Configure's report goes to a log, shown whole when configure fails (its errors name what is missing).
mkdir -p "$build"
if ! cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSTREL_SANITIZE=OFF >"$build/configure.log" 2>&1; then
  cat "$build/configure.log" >&2
  echo "run.sh: configure failed (log: $build/configure.log)" >&2
  exit 1
fi
cmake --build "$build" --target vostrel_programs -- -j"$(nproc)" 
exec "$here/scripts/with-display.sh" "$build/bin/Vostrel" "$@"
