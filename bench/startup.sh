#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start-up time and memory beside two floors and a comparable Qt calculator (SpeedCrunch, installed here
# when missing). The toolkit's floor, bench/floor_window, is a Qt window with one label, one line edit and
# one button; the window's floor, bench/floor_widgets, is a plain Qt window with our main window's kinds
# of widgets at their places (group boxes, labels, line edits, five editable base lists, a plain-text
# history, a check box, push buttons). Both are in Fusion, as we are.
# On a private Xvfb, each round launches each program in turn, waits for its window to be mapped (blocking
# on X events, see scripts/xvfb.sh, so the wait takes no CPU from the start it measures), reads VmRSS and
# the CPU time its threads have had from /proc at that moment and kills it. Prints the medians and our
# ratios to the others. The CPU time moves less than the time to the map where other work shares the
# machine.
#
#   bench/startup.sh [--rounds N] [--floor PATH] [--widgets PATH] [PROGRAM]
#   PROGRAM defaults to build/release/ui/tallirex, the floors to build/release/bench/floor_{window,widgets}.
set -Eeuo pipefail
trap 'echo "startup.sh: failed at line $LINENO: $BASH_COMMAND" >&2' ERR
cd "$(dirname "$0")/.."
source scripts/xvfb.sh

rounds=7
program=build/release/ui/tallirex
floor=build/release/bench/floor_window
widgets=build/release/bench/floor_widgets
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --floor) floor=$2; shift 2 ;;
    --widgets) widgets=$2; shift 2 ;;
    -h | --help) sed -n '2,14p' "$0"; exit 0 ;;
    *) program=$1; shift ;;
    esac
done
for built in "$program" "$floor" "$widgets"; do
    [ -x "$built" ] || { echo "startup.sh: $built is not built (make build)" >&2; exit 1; }
done

# Tools, installed only when missing.
need=()
for pair in Xvfb:xvfb xev:x11-utils xprop:x11-utils speedcrunch:speedcrunch; do
    command -v "${pair%%:*}" >/dev/null || need+=("${pair#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    echo "startup.sh: installing ${need[*]}" >&2
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi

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

# Every program sees the same clean environment; SpeedCrunch keeps its settings in the scratch home. The
# session bus is one that does not exist: without an address, D-Bus would start one for each program where
# dbus-x11 is installed (autolaunch), and that bus's X window outlives the program.
run_env=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$DISPLAY" HOME="$work/home"
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/run/no-bus")
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

# One launch of "$@": sets ms (launch to mapped window), rss_kib (VmRSS at that moment) and cpu_ms (the
# time on a CPU of the threads it has then, from the scheduler's nanoseconds).
measure() {
    local start end
    # Microseconds from bash itself: no process is started to read the clock.
    start=${EPOCHREALTIME/./}
    "${run_env[@]}" "$@" >/dev/null 2>&1 &
    app_pid=$!
    if ! xvfb_wait_map 20; then
        echo "startup.sh: $1 showed no window" >&2
        exit 1
    fi
    end=${EPOCHREALTIME/./}
    rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    cpu_ms=$(cat "/proc/$app_pid"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%d", ns / 1e6 + 0.5}')
    ms=$(((end - start + 500) / 1000))
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
    # The next round's map must be the next program's own.
    xvfb_wait_gone 10 || { echo "startup.sh: $1 left windows behind" >&2; exit 1; }
}

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
mib_more() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%+.1f", (a - b) / 1024}'; }

names=(tallirex floor_window floor_widgets speedcrunch)
commands=("$program" "$floor" "$widgets" speedcrunch)
# One unrecorded round warms the disk cache and lets SpeedCrunch write its first-run settings.
for i in "${!names[@]}"; do
    measure "${commands[$i]}"
done
for round in $(seq "$rounds"); do
    for i in "${!names[@]}"; do
        measure "${commands[$i]}"
        echo "$ms $rss_kib $cpu_ms" >>"$work/${names[$i]}"
        printf 'round %d  %-14s %5d ms  %6s MiB  %5d ms CPU\n' "$round" "${names[$i]}" "$ms" "$(mib "$rss_kib")" \
            "$cpu_ms" >&2
    done
done

declare -A med_ms med_rss med_cpu
echo
echo "Medians of $rounds rounds on Xvfb $DISPLAY (1280x1024x24, no window manager)"
printf '%-14s %20s %12s %14s\n' program "ms to window mapped" "CPU ms" "RSS MiB"
for name in "${names[@]}"; do
    med_ms[$name]=$(cut -d' ' -f1 "$work/$name" | median)
    med_rss[$name]=$(cut -d' ' -f2 "$work/$name" | median)
    med_cpu[$name]=$(cut -d' ' -f3 "$work/$name" | median)
    printf '%-14s %20s %12s %14s\n' "$name" "${med_ms[$name]}" "${med_cpu[$name]}" "$(mib "${med_rss[$name]}")"
done
echo
for other in floor_window floor_widgets speedcrunch; do
    printf 'tallirex / %-14s time %sx   CPU %sx   RSS %sx (%s MiB)\n' "$other" \
        "$(ratio "${med_ms[tallirex]}" "${med_ms[$other]}")" "$(ratio "${med_cpu[tallirex]}" "${med_cpu[$other]}")" \
        "$(ratio "${med_rss[tallirex]}" "${med_rss[$other]}")" "$(mib_more "${med_rss[tallirex]}" "${med_rss[$other]}")"
done
