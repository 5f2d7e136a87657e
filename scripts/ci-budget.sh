#!/usr/bin/env bash
# Runs .ci/run as CI does, on a fresh clone of the current commit, restricted to N processors
# (taskset, which nproc and so every -j of the run reads too), and prints the time of each phase.
#   scripts/ci-budget.sh [-n N | --cpus LIST] [--cold] [--keep]
#     -n N    processors 0..N-1 (default: all of them)
#     --cpus LIST  the processors of a taskset list instead (2-14: beside a run held to 0-1)
#     --cold  an empty compiler cache of its own instead of the machine's ccache folder
#     --keep  keep the clone and its log (default: removed after the run; the log stays)
# The clone sits beside this checkout. CI's limit is 90 minutes; the budget is half of it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
n="$(nproc)"
cpus=""
cold=0
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    -n) n="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --cold) cold=1; shift ;;
    --keep) keep=1; shift ;;
    *) echo "usage: scripts/ci-budget.sh [-n N | --cpus LIST] [--cold] [--keep]" >&2; exit 2 ;;
  esac
done
total="$(nproc --all)"
[ "$n" -ge 1 ] && [ "$n" -le "$total" ] || { echo "ci-budget: -n takes 1 to $total" >&2; exit 2; }
if [ -z "$cpus" ]; then
  cpus="0-$((n - 1))"
else
  n="$(taskset -c "$cpus" nproc)" || { echo "ci-budget: --cpus takes a taskset list" >&2; exit 2; }
fi

commit="$(git -C "$here" rev-parse HEAD)"
clone="$(dirname "$here")/ci-budget.$(date +%Y%m%d-%H%M%S).$$"
log="$clone.log"
git clone -q --no-hardlinks "$here" "$clone"
git -C "$clone" checkout -q "$commit"
if [ -n "$(git -C "$here" status --porcelain --untracked-files=no)" ]; then
  echo "ci-budget: uncommitted changes are not in the clone: it runs $commit" >&2
fi
cleanup() {
  [ "$keep" -eq 1 ] || rm -rf "$clone"
  [ "$cold" -eq 1 ] && [ "$keep" -eq 0 ] && rm -rf "$clone.ccache"
  return 0
}
trap cleanup EXIT
if [ "$cold" -eq 1 ]; then
  export CCACHE_DIR="$clone.ccache"
  cache="empty"
else
  cache="the machine's ($(ccache -k cache_dir 2>/dev/null || echo ccache absent))"
fi

echo "ci-budget: $commit on processors $cpus ($n of $total), compiler cache $cache; log $log"
set +e
taskset -c "$cpus" "$clone/.ci/run" > "$log" 2>&1
rc=$?
set -e
echo "ci-budget: .ci/run ended with status $rc"
grep '^test.sh: phase ' "$log" | sed 's/^test.sh: phase /  /' || echo "  no phase times in the log"
secs="$(grep '^test.sh: phase total ' "$log" | awk '{print $4}')"
if [ -n "$secs" ]; then
  echo "ci-budget: $((secs / 60)) min $((secs % 60)) s of the 45-minute budget at $n processors"
fi
grep -A20 '^test.sh: FAILED' "$log" || true
exit "$rc"
