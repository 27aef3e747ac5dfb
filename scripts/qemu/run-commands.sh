#!/usr/bin/env bash
# Boots a small Linux machine in QEMU (software emulation, no KVM) with the
# standard VGA adapter and runs shell command lines in it, one after the
# other, with kalvix and kalvix_hw_probe on the PATH. Prints the serial
# console: each command between "=== RUN n: ..." and "=== END n: status s".
# Usage: run-commands.sh BUILD_DIR COMMAND...
# Environment: KALVIX_QEMU_TIMEOUT (seconds, default 900: a hang guard),
#              KALVIX_QEMU_OPTIONS (extra QEMU options),
#              KALVIX_QEMU_CLOCK (the guest's clock options, default
#              "-icount shift=3,sleep=on"; empty: the host's time),
#              KALVIX_QEMU_APPEND (extra kernel options),
#              KALVIX_QEMU_SCREENDUMPS (a directory: see below).
# With KALVIX_QEMU_SCREENDUMPS the machine gets a second serial line
# (/dev/ttyS1) to a photographer on this side: each line "shot N" the
# machine writes there is answered, once QEMU's monitor has written its
# picture of the screen to DIR/shot-N.ppm, with a line "done" (see
# kalvix_vga_dump --handshake).
# Exit status 77 when QEMU or a kernel cannot be had.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: run-commands.sh BUILD_DIR COMMAND...}" && pwd)"
shift

qemu="$(command -v qemu-system-x86_64 || true)"
if [[ -z "$qemu" ]]; then
  echo "run-commands: qemu-system-x86_64 not installed (Debian package qemu-system-x86)" >&2
  exit 77
fi
if ! kernel="$("$here/fetch-kernel.sh" "$build/qemu-cache")"; then
  exit 77
fi

work="$(mktemp -d "$build/qemu-run.XXXXXX")"
trap 'rm -rf "$work"' EXIT
printf '%s\n' "$@" > "$work/commands"
programs=("$build/app/kalvix" "$build/hw/kalvix_hw_probe")
if [[ -x "$build/tools/vga_dump/kalvix_vga_dump" ]]; then programs+=("$build/tools/vga_dump/kalvix_vga_dump"); fi
"$here/make-initramfs.sh" "$work/initramfs.cpio.gz" "$work/commands" "${programs[@]}"

photographer=()
if [[ -n "${KALVIX_QEMU_SCREENDUMPS:-}" ]]; then
  shots="$(cd "$KALVIX_QEMU_SCREENDUMPS" && pwd)"
  mkfifo "$work/shots.in" "$work/shots.out" "$work/monitor.in" "$work/monitor.out"
  photographer=(-chardev "pipe,id=shots,path=$work/shots" -serial chardev:shots
                -chardev "pipe,id=monitor,path=$work/monitor" -mon chardev=monitor,mode=readline)
  "$here/photographer.sh" "$work" "$shots" &
  photographer_pid=$!
  trap 'kill "$photographer_pid" 2>/dev/null; rm -rf "$work"' EXIT
fi

# retrace=precise: input status 1 (3DAh) follows the CRTC timings on
# QEMU's clock instead of toggling on every read.
# -icount: the guest's clock counts executed instructions (8 ns each), not
# the host's time, so what the guest measures (how many status reads fit in
# a frame, which retrace pulses a polling loop sees) is the same on a fast,
# a slow or a loaded host; only the wall time of the run changes.
# KALVIX_QEMU_CLOCK="" gives the guest the host's time instead.
clock="${KALVIX_QEMU_CLOCK--icount shift=3,sleep=on}"
# The kernel stays off the board: no graphics or framebuffer driver
# (nomodeset, no modules in the initramfs), its messages on the serial
# line only, no screen blanker.
append="console=ttyS0 quiet loglevel=1 nomodeset consoleblank=0 panic=-1 ${KALVIX_QEMU_APPEND:-}"
status=0
# shellcheck disable=SC2086
timeout --foreground "${KALVIX_QEMU_TIMEOUT:-900}" "$qemu" \
  -machine pc -accel tcg $clock -m 256 -vga std,retrace=precise -display none -monitor none -no-reboot \
  -kernel "$kernel" -initrd "$work/initramfs.cpio.gz" -append "$append" \
  -serial "file:$work/serial.log" "${photographer[@]}" ${KALVIX_QEMU_OPTIONS:-} || status=$?
tr -d '\r' < "$work/serial.log" || true
if ((status == 124)); then
  echo "run-commands: the machine did not finish within ${KALVIX_QEMU_TIMEOUT:-900} s" >&2
fi
exit "$status"
