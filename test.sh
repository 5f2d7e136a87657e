#!/usr/bin/env bash
# Installs what is missing, builds once with AddressSanitizer and UndefinedBehaviorSanitizer, the
# program's code at -O2 (faults that only show once optimised, such as a field read before it is
# set, show here too) and the test programs' own sources at -Og; runs every test once through
# CTest (window tests on virtual screens), then the validation bench at its reduced size.
# No test is retried: a test that fails once is a fault.
#   ./test.sh            the sanitized build in build-test/ (what CI runs)
#   ./test.sh --release  the same suite on the optimised build in build/, beside the program
# Each phase's time is printed at the end (scripts/ci-budget.sh reads those lines).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mode=sanitized
case "${1:-}" in
  "") ;;
  --release) mode=release ;;
  *) echo "usage: ./test.sh [--release]" >&2; exit 2 ;;
esac
jobs="$(nproc)"

timings=()
debut=$(date +%s)
# phase <name> <command...>: runs the command, records its time, returns its status.
phase() {
  local nom="$1" t rc=0
  shift
  t=$(date +%s)
  "$@" || rc=$?
  timings+=("$nom $(( $(date +%s) - t ))")
  return "$rc"
}
resume_temps() {
  local l
  for l in "${timings[@]}"; do echo "test.sh: phase ${l% *} ${l##* } s"; done
  echo "test.sh: phase total $(( $(date +%s) - debut )) s"
}

phase packages "$here/scripts/install-deps.sh"

if [ "$mode" = sanitized ]; then
  build="$here/build-test"
  # -g1 keeps stack traces readable at a fraction of the debug information.
  phase configure cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O2 -g1" -DCMAKE_C_FLAGS_DEBUG="-O2 -g1" -DVOSTREL_SANITIZE=ON \
    -DVOSTREL_TEST_CXX_FLAGS="-Og" >/dev/null
  phase build cmake --build "$build" -- -j"$jobs"
  # intercept_tls_get_addr=0 as the test programs set it themselves (platform/test_main), for
  # the sanitized program the bench runs.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan.supp"
else
  build="$here/build"
  phase configure cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVOSTREL_SANITIZE=OFF >/dev/null
  phase build cmake --build "$build" -- -j"$jobs"
fi

cd "$build"
# One virtual screen per job, handed to the window tests by CTest, instead of a server started
# and stopped for each test.
screens="$(mktemp -d "${TMPDIR:-/tmp}/vostrel-ecrans.XXXXXX")"
trap 'kill $(cat "$screens/pids" 2>/dev/null) 2>/dev/null || true; rm -rf "$screens"' EXIT
"$here/scripts/displays.sh" "$jobs" "$screens/resources.json" "$screens/pids"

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
rm -f Testing/Temporary/LastTestsFailed.log
# --no-tests=error: a suite that finds no test fails instead of passing empty.
phase suite ctest --output-on-failure --no-tests=error -j"$jobs" --timeout 900 \
  --resource-spec-file "$screens/resources.json" ||
  { status=1; failed+=("$mode suite: $(failedtests)"); }

if [ "$mode" = sanitized ]; then
  # The validation bench at the reduced size, on the installed (sanitized) program, against the
  # committed references.
  t=$(date +%s)
  set +e
  "$here/scripts/bench-run.sh" "$build/bin" 2>&1 | tee "$build/bench-run.log"
  bench=${PIPESTATUS[0]}
  set -e
  timings+=("bench $(( $(date +%s) - t ))")
  [ "$bench" -eq 0 ] || { status=1; failed+=("reduced bench: $(grep '^bench-run:' "$build/bench-run.log" | tail -1)"); }
fi

resume_temps
if [ "$status" -ne 0 ]; then
  echo "test.sh: FAILED"
  printf '  %s\n' "${failed[@]}"
fi
exit "$status"
