#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through CTest (window tests on a virtual screen); then builds the
# test programs optimised (Release, in build/ beside the program) and runs them again, so
# that faults which only show at -O2 fail too.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps.sh"
build="$here/build-test"
jobs="$(nproc)"
# -O1 keeps the sanitized tests quick; -g1 keeps stack traces readable at a fraction of the debug info.
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
  -DVOSTREL_SANITIZE=ON >/dev/null
cmake --build "$build" -- -j"$jobs"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
cd "$build"
# One virtual screen per job, handed to the window tests by CTest, instead of a server started
# and stopped for each test.
screens="$(mktemp -d "${TMPDIR:-/tmp}/vostrel-ecrans.XXXXXX")"
trap 'kill $(cat "$screens/pids" 2>/dev/null) 2>/dev/null || true; rm -rf "$screens"' EXIT
"$here/scripts/displays.sh" "$jobs" "$screens/resources.json" "$screens/pids"
# Each suite runs, and the script fails when either failed. LeakSanitizer's exit-time tracer
# now and then crashes on its own after a window test has passed (twice in a row seen on a clean
# clone); such a test gets up to two more runs.
# What failed is summed up last, where a log cut to its tail still shows it.
status=0
failed=()
# CTest stopped by an error of its own (a test program that cannot list its tests) lists no test.
failedtests() {
  if [ -s Testing/Temporary/LastTestsFailed.log ]; then
    tr '\n' ' ' < Testing/Temporary/LastTestsFailed.log
  else
    echo "no test listed as failed: CTest stopped on an error, see the log above"
  fi
}
ctest --output-on-failure -j"$jobs" --timeout 900 --repeat until-pass:3 \
  --resource-spec-file "$screens/resources.json" ||
  { status=1; failed+=("sanitized suite: $(failedtests)"); }
# The validation bench at the reduced size, on the installed (sanitized) program under Xvfb,
# against the committed references.
set +e
"$here/scripts/bench-run.sh" "$build/bin" 2>&1 | tee "$build/bench-run.log"
bench=${PIPESTATUS[0]}
set -e
[ "$bench" -eq 0 ] || { status=1; failed+=("reduced bench: $(grep '^bench-run:' "$build/bench-run.log" | tail -1)"); }

release="$here/build"
cmake -S "$here" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVOSTREL_SANITIZE=OFF >/dev/null
cmake --build "$release" --target vostrel_all_tests -- -j"$jobs"
unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS
cd "$release"
# A test slowed past its timing by a loaded machine gets one more run here too.
ctest --output-on-failure -j"$jobs" --timeout 900 --repeat until-pass:2 \
  --resource-spec-file "$screens/resources.json" ||
  { status=1; failed+=("optimised suite: $(failedtests)"); }
if [ "$status" -ne 0 ]; then
  echo "test.sh: FAILED"
  printf '  %s\n' "${failed[@]}"
fi
exit "$status"
