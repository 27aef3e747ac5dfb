#!/usr/bin/env bash
# The host side of run-commands.sh's screen dumps: answers each "shot N"
# from the machine's second serial line once QEMU's monitor has written the
# screen to DIR/shot-N.ppm. Usage: photographer.sh WORK_DIR DIR
# (WORK_DIR holds the FIFOs shots.in/out and monitor.in/out.)
set -uo pipefail
work="$1"
dir="$2"
# Opened for reading and writing, so that no open waits for QEMU.
exec 3<>"$work/shots.out" 4<>"$work/shots.in" 5<>"$work/monitor.in" 6<>"$work/monitor.out"
cat <&6 > "$work/monitor.log" &
trap 'kill $! 2>/dev/null' EXIT

# A PPM is complete when it holds its header's width x height x 3 bytes.
complete_ppm() {  # FILE
  [[ -s "$1" ]] || return 1
  local header size
  header="$(head -c 20 "$1" | tr '\n\0' '  ')"
  read -r magic width height _ <<< "$header"
  [[ "$magic" == P6 && "$width" =~ ^[0-9]+$ && "$height" =~ ^[0-9]+$ ]] || return 1
  size="$(stat -c %s "$1")"
  ((size >= width * height * 3 + ${#magic} + ${#width} + ${#height} + 7))
}

while IFS= read -r -u 3 line; do
  line="${line%$'\r'}"
  [[ "$line" =~ ^shot\ ([0-9]+)$ ]] || continue
  n="${BASH_REMATCH[1]}"
  file="$dir/shot-$n.ppm"
  rm -f "$file"
  printf 'screendump %s\n' "$file" >&5
  # QEMU writes the file in one go; a minute covers a machine under load.
  for _ in $(seq 600); do
    complete_ppm "$file" && break
    sleep 0.1
  done
  complete_ppm "$file" || echo "photographer: no complete screen dump $file after a minute" >&2
  printf 'done\n' >&4
done
