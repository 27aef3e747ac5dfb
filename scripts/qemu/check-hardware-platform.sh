#!/usr/bin/env bash
# The raw-hardware platform on QEMU's standard VGA board: boots the test
# machine, runs the platform probe and kalvix with --platform hardware,
# and checks what a generic VGA board without the KT extensions must show.
# A second boot with a framebuffer driver checks that the platform refuses
# to start. Usage: check-hardware-platform.sh BUILD_DIR
# Exit status 0 passed, 1 failed, 77 skipped (QEMU or a kernel missing).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: check-hardware-platform.sh BUILD_DIR}" && pwd)"
logs="$build/qemu-logs"
mkdir -p "$logs"
failures=0

run_machine() {  # LOG COMMAND...
  local log="$1"
  shift
  "$here/run-commands.sh" "$build" "$@" > "$log" 2> "$log.stderr"
  local status=$?
  if ((status == 77)); then
    cat "$log.stderr" >&2
    echo "SKIPPED: QEMU cannot run here"
    exit 77
  fi
  if ((status != 0)); then
    echo "FAILED: the test machine ended with status $status (see $log.stderr)"
    cat "$log.stderr"
    failures=$((failures + 1))
  fi
}

# The output of command N of LOG, between its RUN and END markers.
section() {  # LOG N
  awk -v n="$2" '
    $0 ~ "^=== RUN " n ":" { inside = 1; next }
    $0 ~ "^=== END " n ":" { print; inside = 0 }
    inside' "$1"
}

expect() {  # LOG N TEXT DESCRIPTION
  if section "$1" "$2" | grep -qF -- "$3"; then
    echo "ok: $4"
  else
    echo "FAILED: $4 (expected \"$3\" in the output of command $2)"
    section "$1" "$2" | sed 's/^/    | /'
    failures=$((failures + 1))
  fi
}

echo "== standard VGA board, kernel off the board"
run_machine "$logs/free-board.log" \
  "kalvix_hw_probe"
expect "$logs/free-board.log" 1 "probe: start-up mode 03h (BIOS data), 03h (int 10h AH=0Fh)" "start-up mode found"
expect "$logs/free-board.log" 1 "probe: mode 13h set ok" "the board's BIOS sets a mode under the emulator"
expect "$logs/free-board.log" 1 "probe: start-up mode restored ok" "start-up mode restored"
expect "$logs/free-board.log" 1 "probe: PASSED" "platform probe"
rate="$(section "$logs/free-board.log" 1 | awk '/^probe: vertical retrace/ {print $4}')"
if [[ -n "$rate" ]] && ((rate >= 50 && rate <= 100)); then
  echo "ok: input status register shows a real frame rate ($rate Hz)"
else
  echo "FAILED: input status register timing: ${rate:-no} Hz, expected 50-100"
  failures=$((failures + 1))
fi
expect "$logs/free-board.log" 1 "=== END 1: status 0" "probe ends with status 0"

echo "== the same board owned by a framebuffer driver"
KALVIX_QEMU_APPEND="vga=0x314" run_machine "$logs/owned-board.log" "kalvix_hw_probe"
expect "$logs/owned-board.log" 1 "the framebuffer device /dev/fb0" "a framebuffer owning the board is named"
expect "$logs/owned-board.log" 1 "Boot with nomodeset" "the boot options that free it are given"
expect "$logs/owned-board.log" 1 "=== END 1: status 3" "the platform refuses to start, status 3"

if ((failures)); then
  echo "$failures check(s) FAILED; logs in $logs"
  exit 1
fi
echo "all checks passed; logs in $logs"
