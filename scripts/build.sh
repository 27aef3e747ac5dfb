#!/usr/bin/env bash
# Configures and builds kalvix, with warnings as errors (the project's own
# builds). Usage: scripts/build.sh [build-dir] [cmake args...]
# Later cmake arguments win: -DCMAKE_BUILD_TYPE=Release, -DKALVIX_WERROR=OFF.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVIX_WERROR=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
