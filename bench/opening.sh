#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How long the working window takes to appear after F2, beside the history's font dialog after a click on
# its button, both measured the same way: from the moment xdotool is asked for the key or the click until
# the new window is mapped (blocking on X events, see scripts/xvfb.sh). Each round starts the program
# afresh on a private Xvfb, converts 255 from base 10 to base 16, then opens the working twice (the first
# time builds the window) and, in another fresh start, the font dialog twice. Prints the medians in ms.
#
#   bench/opening.sh [--rounds N] [PROGRAM]    PROGRAM defaults to build/release/ui/tallirex
set -Eeuo pipefail
trap 'echo "opening.sh: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

rounds=7
program=build/release/ui/tallirex
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    -h | --help) sed -n '2,9p' "$0"; exit 0 ;;
    *) program=$1; shift ;;
    esac
done
[ -x "$program" ] || { echo "opening.sh: $program is not built (make build)" >&2; exit 1; }
for tool in Xvfb xev xprop xdotool; do
    command -v "$tool" >/dev/null || { echo "opening.sh: $tool is missing (scripts/install-deps test)" >&2; exit 1; }
done

work=$(mktemp -d)
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    xvfb_stop
    rm -rf "$work"
}
trap cleanup EXIT
xvfb_start
xvfb_watch
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

start() {
    env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-bus" "$program" >"$work/program.log" 2>&1 &
    app_pid=$!
    xvfb_wait_map 10 || { cat "$work/program.log" >&2; echo "opening.sh: no window" >&2; exit 1; }
    main=$xvfb_window
    xdotool windowfocus --sync "$main"
    xdotool type --delay 20 255
    xdotool key Tab
    xdotool type --delay 20 10
    xdotool key Tab
    xdotool type --delay 20 16
    xdotool key Return
    sleep 0.5
}

stop() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    xvfb_wait_gone 10 || true
}

# Milliseconds from now until a window is mapped, after running "$@".
timed() {
    local before=$EPOCHREALTIME
    "$@"
    xvfb_wait_map 10 || { echo "opening.sh: nothing appeared after $*" >&2; exit 1; }
    awk -v a="$before" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

closeAgain() {
    xdotool key Escape
    sleep 0.5
    xdotool windowfocus --sync "$main"
    sleep 0.2
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/working-first"
: >"$work/working-again"
: >"$work/font-first"
: >"$work/font-again"
for ((round = 1; round <= rounds; round++)); do
    start
    timed xdotool key F2 >>"$work/working-first"
    closeAgain
    timed xdotool key F2 >>"$work/working-again"
    stop

    start
    # The font button, in the history's box; no window manager, so the window's client area is at 0,0.
    xdotool mousemove 490 176
    timed xdotool click 1 >>"$work/font-first"
    closeAgain
    timed xdotool click 1 >>"$work/font-again"
    stop
done

printf 'ms until mapped (median of %d)   first   again\n' "$rounds"
printf 'working window (F2)            %6s  %6s\n' "$(median <"$work/working-first")" "$(median <"$work/working-again")"
printf 'font dialog (its button)       %6s  %6s\n' "$(median <"$work/font-first")" "$(median <"$work/font-again")"
