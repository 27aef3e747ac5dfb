#!/usr/bin/env bash
# Signals at random moments of many runs: each run must end with status 3
# and a run result that says it was a signal. Not part of the test suite
# (it takes minutes); run it after changing how a run ends.
#
# Usage: bench/signal_campaign.sh KALVIX [RUNS [PARALLEL]]
# Prints one line per run that went wrong, then the counts.
set -u
kalvix=$(realpath "$1")
runs=${2:-300}
parallel=${3:-4}
work=$(mktemp -d "${TMPDIR:-/tmp}/kalvix-signals.XXXXXX")
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

one_run() {
    local n=$1 kalvix=$2 work=$3
    local dir="$work/$n"
    mkdir -p "$dir"
    cd "$dir" || return
    # The run's kind, the signal and the moment follow from its number.
    local programs=("/x /t /r20" "--board KT-205 /n /t /+" "--screenshots shots /n /t /+" "--board KT-101 /t /+ /r2")
    local program=${programs[$((n % 4))]}
    local signal=TERM; [ $((n % 3)) -eq 1 ] && signal=HUP
    local twice=0; [ $((n % 5)) -eq 2 ] && twice=1
    local delay_ms=$(( (n * 7919) % 3000 ))
    # shellcheck disable=SC2086
    "$kalvix" --result result.json $program >stdout.txt 2>stderr.txt </dev/null &
    local pid=$!
    # Until the process catches the signal (its watch is in place).
    local bit; [ "$signal" = TERM ] && bit=$((1 << 14)) || bit=1
    for _ in $(seq 1 3000); do
        local mask
        mask=$((0x$(awk '/SigCgt/ {print $2}' /proc/$pid/status 2>/dev/null || echo 0)))
        [ $((mask & bit)) -ne 0 ] && break
        kill -0 $pid 2>/dev/null || break
        sleep 0.01
    done
    sleep "$(printf '0.%03d' "$delay_ms")"
    [ "$delay_ms" -ge 1000 ] && sleep $((delay_ms / 1000))
    local sent=1
    kill -"$signal" $pid 2>/dev/null || sent=0
    [ "$twice" -eq 1 ] && kill -"$signal" $pid 2>/dev/null
    wait $pid
    local status=$?
    local end
    end=$(python3 -c 'import json,sys; print(json.load(open("result.json"))["end"])' 2>/dev/null || echo none)
    if [ "$sent" -eq 0 ]; then
        echo "$n finished before the signal ($status $end)"
    elif [ "$status" -ne 3 ] || [ "$end" != signal ]; then
        echo "$n BAD: '$program' SIG$signal twice=$twice after ${delay_ms}ms: status $status, end $end: $(head -c 300 stderr.txt)"
    else
        echo "$n ok"
    fi
    cd "$work" && rm -rf "$dir"
}
export -f one_run

seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'one_run "$@"' _ {} "$kalvix" "$work" >"$work/log.txt"
grep -v " ok$" "$work/log.txt"
ok=$(grep -c " ok$" "$work/log.txt")
late=$(grep -c "finished before" "$work/log.txt")
bad=$(grep -c " BAD:" "$work/log.txt")
echo "signalled runs: $((ok + bad)), status 3 with a signal result: $ok, wrong: $bad, ended before the signal: $late"
[ "$bad" -eq 0 ]
