#!/usr/bin/env bash
# Every item of every menu under /t: picks the item with a key script that
# ends right after the choice, so the item has to end by itself; the run
# then ends at the menu the item came back to, when the script is found
# used up. Prints, per item, the host time of the whole run, its status and
# the wait the run ended at (main_menu or menu_select: the item ended by
# itself), and a last line with the slowest run.
# Usage: bench/menu_items_unattended.sh [build-dir] [board...]
#        (default boards: KT-50X KT-305)
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
shift || true
boards=("$@")
[ ${#boards[@]} -eq 0 ] && boards=(KT-50X KT-305)
kalvix="$build/app/kalvix"
[ -x "$kalvix" ] || { echo "no $kalvix: build first" >&2; exit 2; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2

# Main menu rows: 14 on the left, 24 on the right; the right rows that open
# a menu of their own, with at most how many items it can have.
declare -A SUBMENU_SIZE=([11]=40 [12]=40 [14]=20 [15]=20 [16]=30 [20]=25 [23]=25)

slowest=0
slowest_run=""
failures=0

# "Down*N", or nothing for N = 0.
down() { [ "$1" -gt 0 ] && echo "Down*$1"; }

# run BOARD LABEL KEYS: one run, one line.
run() {
    local board="$1" label="$2" keys="$3"
    local start end seconds status wait
    start=$(date +%s.%N)
    timeout 600 "$kalvix" --clock=2026-12-21T08:00:00 --board "$board" --keys "$keys" /m /t >out.txt 2>err.txt
    status=$?
    end=$(date +%s.%N)
    seconds=$(echo "$end - $start" | bc)
    wait=$(sed -n 's/.*the program is waiting at \([^;]*\);.*/\1/p' err.txt | head -1)
    printf '%-8s %-12s %6.2f s  status %d  %s\n' "$board" "$label" "$seconds" "$status" "${wait:-(no wait named)}"
    last_wait="$wait"
    if (($(echo "$seconds > $slowest" | bc))); then
        slowest=$seconds
        slowest_run="$board $label"
    fi
    case "$wait" in main_menu* | menu_select*) ;; *) failures=$((failures + 1)) ;; esac
}

for board in "${boards[@]}"; do
    for i in $(seq 0 13); do run "$board" "left $i" "Enter $(down "$i") Enter"; done
    for i in $(seq 0 23); do
        size=${SUBMENU_SIZE[$i]:-0}
        if [ "$size" -eq 0 ]; then
            run "$board" "right $i" "Enter Right $(down "$i") Enter"
            continue
        fi
        # The first item's name comes round again once the menu has wrapped.
        first=""
        for j in $(seq 0 $((size - 1))); do
            run "$board" "right $i.$j" "Enter Right $(down "$i") Enter $(down "$j") Enter"
            # Not a menu on this chip: the item ran and the main menu is back.
            [ -z "$first" ] && case "$last_wait" in main_menu*) break ;; esac
            [ -z "$first" ] && first="$last_wait" && continue
            [ "$last_wait" = "$first" ] && break
        done
    done
done
echo "slowest: $slowest s ($slowest_run); runs not back at a menu: $failures"
