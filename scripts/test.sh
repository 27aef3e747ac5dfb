#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite: a normal build, one under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a Release build as a
# user configures it (plain -DCMAKE_BUILD_TYPE=Release, warnings not errors:
# GCC 12 at -O3 warns falsely inside the standard library). The Release
# suite leaves out the QEMU runs (the hardware platform, the comparison
# with QEMU's standard board), which the normal build has covered and which
# do not depend on the optimisation; the
# benchmarks are built (and so kept compiling) by the normal build only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
jobs="$(nproc)"

echo "== normal build"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
"$root/scripts/build.sh" "$root/build-sanitize" -DKALVIX_SANITIZE=ON -DKALVIX_BENCHMARKS=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

echo "== Release build, as a user builds it"
"$root/scripts/build.sh" "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DKALVIX_WERROR=OFF -DKALVIX_BENCHMARKS=OFF
ctest --test-dir "$root/build-release" --output-on-failure -j "$jobs" -E '^hw_(platform_in_qemu|standard_vga_against_qemu)$'
