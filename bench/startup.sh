#!/usr/bin/env bash
# Start-up time and memory, next to a comparable Qt calculator (SpeedCrunch) as a yardstick.
# On a private Xvfb, each round launches each program in turn, polls until it has a viewable window
# (the moment it is mapped), reads VmRSS from /proc at that moment and kills it. Prints the medians.
#
#   bench/startup.sh [--rounds N] [PROGRAM]      PROGRAM defaults to build/release/ui/tallirex
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=7
program=build/release/ui/tallirex
while [ $# -gt 0 ]; do
    case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    -h | --help) sed -n '2,7p' "$0"; exit 0 ;;
    *) program=$1; shift ;;
    esac
done
[ -x "$program" ] || { echo "startup.sh: $program is not built (make build)" >&2; exit 1; }

# Tools, installed only when missing.
need=()
for pair in Xvfb:xvfb xdotool:xdotool xdpyinfo:x11-utils speedcrunch:speedcrunch; do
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
xvfb_pid=""
app_pid=""
cleanup() {
    if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# First free display from :97 up; no window manager, so a window is viewable as soon as it is mapped.
display=97
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 || { cat "$work/xvfb.log" >&2; exit 1; }

# Both programs see the same clean environment; SpeedCrunch keeps its settings in the scratch home.
run_env=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$display" HOME="$work/home"
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/run")
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"

# One launch of "$@": sets ms (launch to mapped window) and rss_kib (VmRSS at that moment).
measure() {
    local start now
    start=$(date +%s%N)
    "${run_env[@]}" "$@" >/dev/null 2>&1 &
    app_pid=$!
    until DISPLAY=":$display" xdotool search --onlyvisible --pid "$app_pid" >/dev/null 2>&1; do
        now=$(date +%s%N)
        if ! kill -0 "$app_pid" 2>/dev/null || [ $(((now - start) / 1000000)) -gt 20000 ]; then
            echo "startup.sh: $1 showed no window" >&2
            exit 1
        fi
    done
    now=$(date +%s%N)
    rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$app_pid/status")
    ms=$(((now - start) / 1000000))
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

names=(tallirex speedcrunch)
commands=("$program" speedcrunch)
# One unrecorded round warms the disk cache and lets SpeedCrunch write its first-run settings.
for i in "${!names[@]}"; do
    measure "${commands[$i]}"
done
for round in $(seq "$rounds"); do
    for i in "${!names[@]}"; do
        measure "${commands[$i]}"
        echo "$ms $rss_kib" >>"$work/${names[$i]}"
        printf 'round %d  %-12s %5d ms  %6s MiB\n' "$round" "${names[$i]}" "$ms" "$(mib "$rss_kib")" >&2
    done
done

echo
echo "Medians of $rounds rounds on Xvfb :$display (1280x1024x24, no window manager)"
printf '%-12s %24s %14s\n' program "ms to window mapped" "RSS MiB"
for name in "${names[@]}"; do
    ms=$(cut -d' ' -f1 "$work/$name" | median)
    rss=$(cut -d' ' -f2 "$work/$name" | median)
    printf '%-12s %24s %14s\n' "$name" "$ms" "$(mib "$rss")"
done
