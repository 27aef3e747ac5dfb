#!/usr/bin/env bash
# The fault-by-test matrix: builds kalvix and the matrix tool, runs the
# self-checks against every single fault of the catalog on all cores, and
# leaves the full table in build/fault-matrix/ (a build artefact, not in git).
# Usage: bench/fault_matrix.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
"$root/scripts/build.sh" "$build" >/dev/null
"$build/tools/fault_matrix/kalvix_fault_matrix" --kalvix "$build/app/kalvix" --out "$build/fault-matrix" --jobs "$(nproc)"
