#!/usr/bin/env bash
# The simulated board against an independent VGA: boots QEMU's standard
# board once, dumps every standard mode's registers and DAC there and runs
# the program's standard screens, each photographed by QEMU's monitor and
# dumped; then does the same on a simulated KT-102 (the identity the program
# gives QEMU's board) and compares the two with compare-boards.py, which
# names QEMU's known gaps. Usage: compare-with-standard-vga.sh BUILD_DIR
# Exit status 0 agreed, 1 differed or failed, 77 skipped (QEMU or a kernel missing).
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: compare-with-standard-vga.sh BUILD_DIR}" && pwd)"
dump="$build/tools/vga_dump/kalvix_vga_dump"
out="$build/qemu-logs/standard-vga"
rm -rf "$out"
mkdir -p "$out/qemu" "$out/sim"

# The standard screens, in the order compare-boards.py names them.
screens='Mode 3 Test Screen\nMode 1 Test Screen\nMode 7 Test Screen\nMode 4 Test Screen\nMode 6 Test Screen\nMode 10 Test Screen\nMode 11 Test Screen\nMode 12 Test Screen\nMode 13 Test Screen\nMode 13 Palette\n'

echo "== QEMU's standard VGA"
KALVIX_QEMU_SCREENDUMPS="$out/qemu" "$here/run-commands.sh" "$build" \
  "kalvix_vga_dump --hardware --out modes.txt modes; st=\$?; cat modes.txt; exit \$st" \
  "printf '$screens' > script; kalvix_vga_dump --hardware --handshake /dev/ttyS1 --out screens.txt screens /uscript; \
   st=\$?; cat screens.txt; exit \$st" > "$out/qemu.log" 2> "$out/qemu.stderr"
status=$?
if ((status == 77)); then
  cat "$out/qemu.stderr" >&2
  echo "SKIPPED: QEMU cannot run here"
  exit 77
fi
if ((status != 0)); then
  echo "FAILED: the test machine ended with status $status (see $out/qemu.stderr)"
  cat "$out/qemu.stderr"
  exit 1
fi
for n in 1 2; do
  if ! grep -q "^=== END $n: status 0" "$out/qemu.log"; then
    echo "FAILED: command $n in QEMU did not end with status 0:"
    sed 's/^/    | /' "$out/qemu.log"
    exit 1
  fi
done

echo "== the simulated KT-102"
(cd "$out/sim" && printf "$screens" > script &&
   "$dump" --board KT-102 --out modes.txt modes &&
   "$dump" --board KT-102 --out screens.txt --pictures . screens /uscript > program.log 2>&1) || {
  echo "FAILED: kalvix_vga_dump on the simulated board (see $out/sim)"
  exit 1
}

echo "== compared"
python3 "$here/compare-boards.py" "$out/qemu.log" "$out/qemu" "$out/sim/modes.txt" "$out/sim/screens.txt" "$out/sim"
