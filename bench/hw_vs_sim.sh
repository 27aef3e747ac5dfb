#!/usr/bin/env bash
# Times one self-check run of the program on the simulated PC and on
# QEMU's standard VGA board through the raw-hardware platform, and prints
# both times and their ratio. Both boards identify as family 1 (the
# simulated KT-101; the emulated board has no KT extensions), so both run
# the same set: the standard register tests, video memory, retrace, DAC.
# Usage: bench/hw_vs_sim.sh [BUILD_DIR] [program switches, default "/x /t /e99 /r1":
# one pass of the self-checks, every test run even after a failure]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift || true
switches="${*:-/x /t /e99 /r1}"
kalvix="$build/app/kalvix"

echo "self-check run: kalvix $switches"

start=$(date +%s.%N)
set +e
"$kalvix" --board KT-101 $switches > "$build/hw_vs_sim.sim.log" 2>&1
sim_status=$?
set -e
end=$(date +%s.%N)
sim_seconds=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.2f", e - s }')
echo "simulated KT-101:        ${sim_seconds} s (status $sim_status)"

# Timed inside the guest, so QEMU's boot does not count, on the host's time
# (not the suite's instruction-counted clock).
guest_command="s=\$(cut -d' ' -f1 /proc/uptime); kalvix --platform hardware $switches > /run/kalvix/run.log 2>&1; \
st=\$?; e=\$(cut -d' ' -f1 /proc/uptime); echo \"elapsed \$s \$e status \$st\""
set +e
KALVIX_QEMU_CLOCK="" "$root/scripts/qemu/run-commands.sh" "$build" "$guest_command" > "$build/hw_vs_sim.qemu.log" 2>&1
qemu_status=$?
set -e
if ((qemu_status == 77)); then
  echo "QEMU cannot run here; no hardware-platform time"
  exit 0
fi
read -r hw_seconds hw_status < <(awk '/^elapsed / { printf "%.2f %s\n", $3 - $2, $5 }' "$build/hw_vs_sim.qemu.log")
if [[ -z "${hw_seconds:-}" ]]; then
  echo "the QEMU run gave no time; see $build/hw_vs_sim.qemu.log"
  exit 1
fi
echo "QEMU standard VGA board: ${hw_seconds} s (status $hw_status; software-emulated CPU, BIOS under libx86emu)"
awk -v h="$hw_seconds" -v s="$sim_seconds" 'BEGIN {
  if (s > 0) printf "ratio hardware / simulated: %.2f\n", h / s; else print "ratio: simulated run too short to measure" }'
