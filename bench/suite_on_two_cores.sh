#!/usr/bin/env bash
# The whole suite (scripts/test.sh: three builds and their tests) as a
# 2-core CI machine runs it: a fresh clone of the current commit, pinned to
# two cores, without the compiler cache. Prints the wall time and the
# status. Usage: bench/suite_on_two_cores.sh [CORES] (default 0,1).
# On a shared machine other processes still use those cores: the figure is
# then an upper bound.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cores="${1:-0,1}"
clone="$(mktemp -d "${TMPDIR:-/tmp}/kalvix-suite.XXXXXX")"
trap 'rm -rf "$clone"' EXIT
git clone -q "$root" "$clone/kalvix" || exit 1
log="$clone/suite.log"
start=$(date +%s)
CCACHE_DISABLE=1 taskset -c "$cores" bash "$clone/kalvix/scripts/test.sh" >"$log" 2>&1
status=$?
seconds=$(( $(date +%s) - start ))
grep -E '^== |tests passed|tests failed' "$log"
printf 'suite on cores %s: status %d after %d min %d s\n' "$cores" "$status" $((seconds / 60)) $((seconds % 60))
if ((status != 0)); then tail -n 40 "$log"; fi
exit "$status"
