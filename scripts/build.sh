#!/usr/bin/env bash
# Configures and builds kalvix, with warnings as errors (the project's own
# builds). Usage: scripts/build.sh [build-dir] [cmake args...]
# Later cmake arguments win: -DCMAKE_BUILD_TYPE=Release, -DKALVIX_WERROR=OFF.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
# Ninja for a new build folder: it schedules every file of every target at
# once, where make waits for each target's dependencies to be done. A
# folder configured before keeps its generator.
generator=()
if [[ ! -f "$build/CMakeCache.txt" ]] && command -v ninja >/dev/null; then generator=(-G Ninja); fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVIX_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
