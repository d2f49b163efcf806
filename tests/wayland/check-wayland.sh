#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program in a Wayland session, on weston's headless backend (pixman renderer), where the
# compositor gives no keyboard focus, so the window is never activated:
#   1. Wayland only (WAYLAND_DISPLAY, no DISPLAY): it runs natively; in a screenshot its window,
#      Qt's own title bar included, is 281 pixels high and 545 wide plus that title bar's borders.
#   2. An X display beside it (a private Xvfb stands in for XWayland): it picks X11, so its window
#      shows on the X display, 545 by 281 at the top-left corner, and nothing on the compositor.
# Exits 77 (skipped) where weston or Qt's Wayland plugin is not installed.
#
#   tests/wayland/check-wayland.sh PROGRAM QT_PLATFORMS_PLUGIN_DIR
set -euo pipefail

program=$1
platforms=$2

skip() {
    echo "check-wayland: skipped: $*"
    exit 77
}
fail() {
    echo "check-wayland: FAIL: $*" >&2
    exit 1
}

command -v weston >/dev/null || skip "weston is not installed (Debian package weston)"
[ -e "$platforms/libqwayland-generic.so" ] ||
    skip "Qt's Wayland platform plugin is not installed (Debian package qt6-wayland)"
for tool in weston-screenshooter Xvfb xdpyinfo import identify; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

work=$(mktemp -d /tmp/tallirex-wayland.XXXXXX)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

# A private compositor: its own runtime folder and socket, a plain background and no panel, so that
# whatever is not background in a screenshot is our window.
runtime=$work/runtime
mkdir -m 700 "$runtime"
socket=tallirex-wl-$$
cat >"$work/weston.ini" <<'EOF'
[shell]
background-color=0xff204060
panel-position=none
animation=none
startup-animation=none
close-animation=none
locking=false
EOF
# --debug lets weston-screenshooter take screenshots.
XDG_RUNTIME_DIR=$runtime weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
    --socket="$socket" --width=1024 --height=768 --idle-time=0 --debug >"$work/weston.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    [ -S "$runtime/$socket" ] && break
    sleep 0.05
done
[ -S "$runtime/$socket" ] || fail "weston did not start: $(tail -5 "$work/weston.log")"

# A private X display: the first free one from :87 up, black background.
display=87
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do
    display=$((display + 1))
done
Xvfb ":$display" -br -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
    DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
done
DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 || fail "Xvfb :$display did not start"

# The bounding box (WIDTHxHEIGHT+X+Y) of what is not background on each screen; 0x0 when empty.
wayland_box() {
    local shot
    shot=$(mktemp -d "$work/shot.XXXXXX")
    (cd "$shot" && WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$runtime weston-screenshooter) ||
        fail "weston-screenshooter failed"
    identify -format '%@' "$shot"/*.png 2>/dev/null
    rm -rf "$shot"
}
x_box() {
    DISPLAY=":$display" import -window root "$work/x.png"
    identify -format '%@' "$work/x.png" 2>/dev/null
}
empty() { [[ $1 == 0x0+* ]]; }

# Waits until the screen shows something and two looks in a row agree; prints that box.
settled_box() {
    local look=$1 previous="" box
    for _ in $(seq 60); do
        box=$($look)
        if ! empty "$box" && [ "$box" = "$previous" ]; then
            echo "$box"
            return
        fi
        previous=$box
        sleep 0.25
    done
    echo "${box:-none}"
}

start() {
    env -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" "$@" "$program" \
        >"$work/program.log" 2>&1 &
    app=$!
    pids+=("$app")
}
stop() {
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
}

# ---- 1. Wayland only -----------------------------------------------------------------------------
start env -u DISPLAY WAYLAND_DISPLAY="$socket"
box=$(settled_box wayland_box)
kill -0 "$app" 2>/dev/null || fail "the program ended under Wayland: $(cat "$work/program.log")"
stop
read -r width height <<<"$(echo "$box" | sed -E 's/^([0-9]+)x([0-9]+).*/\1 \2/')"
echo "check-wayland: Wayland only: window $box"
[ "$height" = 281 ] || fail "under Wayland the window is $height pixels high with its title bar, not 281"
[ "$width" -ge 545 ] && [ "$width" -le 555 ] ||
    fail "under Wayland the window is $width pixels wide, not 545 plus the title bar's borders"

# ---- 2. an X display beside the compositor ---------------------------------------------------------
start env DISPLAY=":$display" WAYLAND_DISPLAY="$socket"
box=$(settled_box x_box)
on_wayland=$(wayland_box)
kill -0 "$app" 2>/dev/null || fail "the program ended with DISPLAY set: $(cat "$work/program.log")"
stop
echo "check-wayland: with DISPLAY: X window $box, on the compositor ${on_wayland:-nothing}"
[ "$box" = "545x281+0+0" ] || fail "with DISPLAY set the X display shows $box, not 545x281 at the top-left"
empty "$on_wayland" || fail "with DISPLAY set the compositor shows a window too ($on_wayland)"

echo "check-wayland: ok"
