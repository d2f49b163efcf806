#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instructions that our program and its two floors (bench/floor_window, the toolkit's: one label, one line
# edit, one button; bench/floor_widgets, the window's: our main window's kinds of widgets in plain Qt)
# execute until their window is mapped, counted by callgrind: unlike the times of bench/startup.sh, the
# counts hardly move with the machine's load, so they show what a change to start-up gains.
# bench/map_probe (LD_PRELOAD) ends each program at its first window's exposure; --paint counts up to
# the end of the first paint instead.
# Needs valgrind (not installed by any group of scripts/install-deps).
#
#   bench/instructions.sh [--paint] [--keep DIR] [PROGRAM]   PROGRAM defaults to build/release/ui/tallirex
#   --keep DIR leaves the callgrind files in DIR, for callgrind_annotate.
set -Eeuo pipefail
trap 'echo "instructions.sh: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

program=build/release/ui/tallirex
floor=build/release/bench/floor_window
widgets=build/release/bench/floor_widgets
probe=build/release/bench/libmap_probe.so
keep=""
paint=()
while [ $# -gt 0 ]; do
    case "$1" in
    --paint) paint=(MAP_PROBE_PAINT=1); shift ;;
    --keep) keep=$2; shift 2 ;;
    -h | --help) sed -n '2,12p' "$0"; exit 0 ;;
    *) program=$1; shift ;;
    esac
done
for built in "$program" "$floor" "$widgets" "$probe"; do
    [ -e "$built" ] || { echo "instructions.sh: $built is not built (make build)" >&2; exit 1; }
done
command -v valgrind >/dev/null || { echo "instructions.sh: needs valgrind (apt-get install valgrind)" >&2; exit 1; }

work=$(mktemp -d)
trap 'xvfb_stop; rm -rf "$work"' EXIT
xvfb_start
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

# Prints the instructions of one start of "$1"; its callgrind file becomes $work/$2.out. The session bus is
# one that does not exist, so that D-Bus starts none (autolaunch, where dbus-x11 is installed).
count() {
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$DISPLAY" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
        DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-bus" "${paint[@]}" LD_PRELOAD="$PWD/$probe" \
        valgrind --tool=callgrind --callgrind-out-file="$work/$2.%p" "$1" >/dev/null 2>&1 || true
    # A child that the program forks before it execs writes a file of its own.
    mv "$(ls -S "$work/$2".* | head -1)" "$work/$2.out"
    rm -f "$work/$2".[0-9]*
    awk '/^summary:/ {print $2}' "$work/$2.out"
}

ours=$(count "$program" tallirex)
base=$(count "$floor" floor_window)
kinds=$(count "$widgets" floor_widgets)
printf 'instructions until the window is %s\n' "$([ ${#paint[@]} -gt 0 ] && echo painted || echo mapped)"
awk -v o="$ours" -v b="$base" -v k="$kinds" 'BEGIN {
    printf "tallirex      %8.1f M\n", o / 1e6
    printf "floor_window  %8.1f M   tallirex / it %5.2f\n", b / 1e6, o / b
    printf "floor_widgets %8.1f M   tallirex / it %5.2f\n", k / 1e6, o / k }'
if [ -n "$keep" ]; then
    mkdir -p "$keep"
    cp "$work/tallirex.out" "$work/floor_window.out" "$work/floor_widgets.out" "$keep/"
fi
