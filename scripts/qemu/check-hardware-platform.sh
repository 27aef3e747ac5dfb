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

expect_not() {  # LOG N TEXT DESCRIPTION
  if section "$1" "$2" | grep -qF -- "$3"; then
    echo "FAILED: $4 (\"$3\" in the output of command $2)"
    section "$1" "$2" | sed 's/^/    | /'
    failures=$((failures + 1))
  else
    echo "ok: $4"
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

# Guest shell snippets that wait (at most a minute) until a program run in
# the background is where a signal should find it.
until_in_file() {  # FILE TEXT: the text has been printed
  echo "for i in \$(seq 120); do grep -q '$2' $1 && break; sleep 0.5; done"
}
until_raw_mode() {  # the platform has the serial line in raw mode (settings differ from ./before)
  echo "for i in \$(seq 120); do stty -g </dev/ttyS0 | cmp -s - before || break; sleep 0.5; done; sleep 3"
}

echo "== standard VGA board, kernel off the board"
# 1: the platform alone. 2: one self-check run of the program with every
# error reported. 3: the mode left behind. 4: the platform held in mode
# 13h, ended by SIGTERM. 5: the mode left behind. 6: the program's menu
# waiting for a key, ended by SIGTERM; the serial line's settings compared.
# 7: a crash (SIGSEGV) in mode 12h. 8: the mode left behind. 9: keys piped
# in: Esc past the title screen, Esc out of the menu. 10: too few keys.
# 11: every standard register, retrace and DAC self-check, by script.
standard_checks='Input Status Reg 1 Test\nSequencer Reg Test\nCRTC Reg Test\nGraphics Controller Reg Test\nAttribute Controller Reg Test\nMisc. Output Reg Test\nFeature Control Reg Test\nDAC State Reg Test\nPEL Mask Reg Test\nDAC Palette Reg Test\n'
run_machine "$logs/free-board.log" \
  "kalvix_hw_probe" \
  "kalvix --platform hardware /x /t /e99 /r1" \
  "kalvix_hw_probe" \
  "kalvix_hw_probe --hold 13 </dev/ttyS0 >out 2>&1 & $(until_in_file out 'holding'); kill \$!; wait \$!; \
   st=\$?; cat out; exit \$st" \
  "kalvix_hw_probe" \
  "stty -g </dev/ttyS0 >before; kalvix --platform hardware /m </dev/ttyS0 >out 2>&1 & $(until_raw_mode); \
   kill \$!; wait \$!; st=\$?; cat out; stty -g </dev/ttyS0 >after; \
   cmp -s before after && echo 'terminal settings back'; exit \$st" \
  "kalvix_hw_probe --hold 12 </dev/ttyS0 >out 2>&1 & $(until_in_file out 'holding'); kill -SEGV \$!; \
   wait \$!; st=\$?; cat out; exit \$st" \
  "kalvix_hw_probe" \
  "printf '\\033\\033' | kalvix --platform hardware /m" \
  "printf '\\033' | kalvix --platform hardware /m" \
  "printf '$standard_checks' > checks; kalvix --platform hardware /t /e99 /uchecks"
log="$logs/free-board.log"
expect "$log" 1 "probe: start-up mode 03h (BIOS data), 03h (int 10h AH=0Fh)" "start-up mode found"
expect "$log" 1 "probe: mode 13h set ok" "the board's BIOS sets a mode under the emulator"
expect "$log" 1 "probe: start-up mode restored ok" "the probe restores the start-up mode"
expect "$log" 1 "probe: PASSED" "platform probe"
rate="$(section "$log" 1 | awk '/^probe: vertical retrace/ {print $4}')"
# The probe counts retrace starts by polling 3DAh on the guest's
# instruction-counted clock, so the count does not depend on the host's
# speed. A frozen status bit counts 0, a bit that toggles on every read
# hundreds: 20-100 tells a real frame rate from both.
if [[ -n "$rate" ]] && ((rate >= 20 && rate <= 100)); then
  echo "ok: input status register shows a real frame rate ($rate Hz)"
else
  echo "FAILED: input status register timing: ${rate:-no} Hz, expected 20-100"
  failures=$((failures + 1))
fi

# No KT extensions: the unlock check fails (family 1) and the chip ID is
# outside the table, so the program runs as a KT-102.
expect "$log" 2 "KT-102 MANUFACTURING TEST" "identification falls back to the KT-102 texts"
# QEMU's adapter lets the palette be written while the display has it
# (no write protection) and reads its PEL mask as 00h: those two standard
# tests fail on it, the other six pass.
expect "$log" 2 "*** ATTRIBUTE CONTROLLER WRITE PROTECT VIOLATION" "attribute controller: write protection missing on this adapter"
expect "$log" 2 "Test failed on:  PEL Mask Register" "PEL mask: fails on this adapter"
expect "$log" 2 "Bit 7 stuck low(0)" "PEL mask: reads 00h, every bit stuck low"
for passing in "Misc. Output Register" "Feature Control Register" "Sequencer Registers" "CRTC Registers" \
               "Graphics Controller Registers"; do
  expect_not "$log" 2 "Test failed on:  $passing" "$passing: passes"
done
expect_not "$log" 2 "*** DAC STATE ERROR" "DAC state: passes"
expect_not "$log" 2 "*** CRTC WRITE PROTECT VIOLATION" "CRTC write protection: holds"
expect "$log" 2 "TESTING COMPLETE, *** ERRORS WERE DETECTED ***" "the self-check run completes"
expect "$log" 2 "=== END 2: status 0" "the program ends with status 0"
expect "$log" 3 "probe: start-up mode 03h" "the program left the start-up mode"

expect "$log" 4 "probe: holding mode 13h" "the platform holds mode 13h"
expect "$log" 4 "Terminated; video mode and terminal restored" "SIGTERM restores mode and terminal"
expect "$log" 4 "=== END 4: status 3" "SIGTERM ends the run with status 3"
expect "$log" 5 "probe: start-up mode 03h" "mode 03h is back after SIGTERM in mode 13h"
expect "$log" 6 "Terminated; video mode and terminal restored" "SIGTERM ends the program's menu"
expect "$log" 6 "=== END 6: status 3" "the program ends with status 3 after SIGTERM"
expect "$log" 6 "terminal settings back" "the terminal's settings are back after SIGTERM"
expect "$log" 7 "crashed (Segmentation fault); video mode and terminal restored" "a crash restores mode and terminal"
expect "$log" 7 "=== END 7: status 139" "a crash still ends as the crash"
expect "$log" 8 "probe: start-up mode 03h" "mode 03h is back after a crash in mode 12h"
expect "$log" 9 "Exiting KT-102 MANUFACTURING TEST" "keys piped in reach the program: Esc leaves the menu"
expect "$log" 9 "=== END 9: status 0" "the menu's end is a normal end"
expect "$log" 10 "no more scripted input: the program is waiting at main_menu" "piped keys that run out end the run"
expect "$log" 10 "=== END 10: status 3" "as an operator abort, status 3"

# What QEMU's board fails of the standard self-checks, and why; any other
# failure report is new and fails this test:
# - Input Status Register 1 ("No vertical retrace detected"): the emulated
#   CPU reads 3DAh too few times per frame to see the short retrace pulses.
# - attribute controller write protection: the palette can be written while
#   the display has it.
# - Feature Control: bits 0, 1 and 3 read back 0.
# - PEL mask: reads 00h whatever was written.
known_failures=("Test failed on:  Input Status Register 1" "ERROR DETECTING VERT/HORIZ RETRACE"
                "ATTRIBUTE CONTROLLER WRITE PROTECT VIOLATION"
                "Test failed on:  Feature Control Register" "Test failed on:  PEL Mask Register"
                "REGISTER WRITE/READ/COMPARE ERROR")
new_failures="$(section "$log" 11 | grep -aE '^\*\*\* |Test failed on:' | while IFS= read -r line; do
  known=0
  for k in "${known_failures[@]}"; do [[ "$line" == *"$k"* ]] && known=1; done
  ((known)) || echo "$line"
done)"
if [[ -n "$new_failures" ]]; then
  echo "FAILED: standard self-checks: failures QEMU's board is not known for:"
  echo "$new_failures" | sed 's/^/    | /'
  failures=$((failures + 1))
else
  echo "ok: standard self-checks: only QEMU's known failures"
fi
expect "$log" 11 "Test failed on:  PEL Mask Register" "standard self-checks ran (PEL mask: known failure)"
expect "$log" 11 "=== END 11: status 0" "the standard self-checks end with status 0"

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
