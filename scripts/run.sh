#!/usr/bin/env bash
# The main job: set up, build, and run the unattended default test sequence
# on the default simulated board (KT-50X, 4 MB), headless. /t lets every
# operator wait end by itself after three seconds of virtual time.
# Extra arguments go to kalvix (launcher options first, then switches).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
if (($#)); then
  exec "$root/build/app/kalvix" "$@"
fi
exec "$root/build/app/kalvix" /t
