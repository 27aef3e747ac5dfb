#!/usr/bin/env bash
# The live window under a virtual X server: kalvix starts in a window on the
# main menu, the window is captured (xwd), its title read, F12 saves a
# screenshot, Esc typed into it ends the program. Run inside xvfb-run.
# Usage: window_smoke.sh KALVIX WORKDIR [close]
# With "close" the run is ended with the window open instead (a terminate
# signal: there is no window manager here to press its close button).
# Prints "window-smoke: ..." lines; exits with kalvix's status, 1 when a
# step failed.
set -u
kalvix=$1
work=$2
how=${3:-keys}
mkdir -p "$work"
echo "window-smoke: display $DISPLAY"

# The server takes connections once it has said it is ready, but a loaded
# machine has been seen to refuse the first one: wait (up to a minute) until
# a client gets through before kalvix tries.
for _ in $(seq 1 300); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.2
done
if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
    echo "window-smoke: the X server $DISPLAY never took a connection"
    exit 1
fi

# The X and SDL libraries keep allocations to the end of the process; in a
# sanitizer build their leak report would hide the real verdict.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
"$kalvix" --display window --screenshots "$work/shots" --clock 2026-12-21T08:38:04 /m \
    >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!

window=""
# A loaded machine (or a sanitizer build) can take a while to open it:
# up to three minutes.
for _ in $(seq 1 900); do
    window=$(xdotool search --onlyvisible --name "kalvix" 2>/dev/null | head -1)
    [ -n "$window" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then break; fi
    sleep 0.2
done
if [ -z "$window" ]; then
    echo "window-smoke: no window appeared"
    kill "$pid" 2>/dev/null
    wait "$pid"
    echo "window-smoke: kalvix ended with $?"
    cat "$work/stderr.txt"
    exit 1
fi
echo "window-smoke: window $window"

# Let the menu draw and a few frames reach the window: its first wait for a
# key leaves a screenshot (a loaded machine can take many seconds to get
# there), then the window shows the next frames.
for _ in $(seq 1 1800); do
    [ -n "$(ls -A "$work/shots" 2>/dev/null)" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
# Capture until the picture has reached the window: a mostly black capture
# (fewer non-zero bytes than a twentieth of its pixels) is taken again, for
# up to a minute, and the test judges the last one.
for _ in $(seq 1 120); do
    sleep 0.5
    xwd -silent -id "$window" -out "$work/window.xwd" || { echo "window-smoke: xwd failed"; kill "$pid"; exit 1; }
    size=$(stat -c %s "$work/window.xwd")
    lit=$(tr -d '\000' <"$work/window.xwd" | wc -c)
    [ "$lit" -gt $((size / 80 + 4096)) ] && break
    kill -0 "$pid" 2>/dev/null || break
done
echo "window-smoke: captured"

if [ "$how" = close ]; then
    kill -TERM "$pid"
    wait "$pid"
    status=$?
    echo "window-smoke: kalvix ended with $status"
    exit "$status"
fi

xdotool windowfocus --sync "$window" 2>/dev/null || true
# The title bar tells where the program is: the title screen waits.
for _ in $(seq 1 600); do
    title=$(xdotool getwindowname "$window" 2>/dev/null)
    case "$title" in *"waiting for the operator"*) break ;; esac
    sleep 0.1
done
echo "window-smoke: title $title"
# F12 saves what the window shows, beside the wait screenshots (up to two
# minutes for a loaded machine to take the key).
for _ in $(seq 1 60); do
    xdotool key --clearmodifiers F12
    for _ in $(seq 1 20); do
        ls "$work/shots"/*F12.png >/dev/null 2>&1 && break 2
        sleep 0.1
    done
done
ls "$work/shots"/*F12.png >/dev/null 2>&1 && echo "window-smoke: F12 screenshot saved"

# Esc ends the title screen, Esc again leaves the main menu and the program.
# One Esc every two seconds, for up to two minutes: a loaded machine can
# be slow to take each.
for _ in $(seq 1 60); do
    kill -0 "$pid" 2>/dev/null || break
    xdotool key --clearmodifiers Escape
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
done
if kill -0 "$pid" 2>/dev/null; then
    echo "window-smoke: still running after the keys"
    kill "$pid"
    wait "$pid"
    exit 1
fi
wait "$pid"
status=$?
echo "window-smoke: kalvix ended with $status"
exit "$status"
