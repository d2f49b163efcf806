# SPDX-License-Identifier: MIT
# A private X display for the scripts that run the program on one (scripts/screenshot, bench/startup.sh).
# Source it, then:
#
#   xvfb_start [WxH]  starts Xvfb on a free display number (Xvfb -displayfd picks it and writes it once the
#                     server is ready, so nothing polls), with a screen of W by H pixels (1280x1024 unless
#                     given), exports DISPLAY
#   xvfb_watch        starts watching the display's top-level windows (xev on the root window)
#   xvfb_wait_map S   blocks until a top-level window is mapped, at most S seconds; sets xvfb_window
#   xvfb_wait_gone S  blocks until every top-level window created so far is destroyed, at most S seconds
#   xvfb_stop         ends the watcher and the server (also the scripts' EXIT trap)
#
# There is no window manager, so a window is viewable the moment it is mapped. The waits block on xev's
# output (read with a timeout), so they take no CPU from the program being started.

xvfb_pid=""
xvfb_dir=""
xvfb_window=""
declare -A xvfb_live=()

xvfb_start() {
    local number=""
    xvfb_dir=$(mktemp -d)
    mkfifo "$xvfb_dir/displayfd"
    Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp 3>"$xvfb_dir/displayfd" >"$xvfb_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The server writes its display number when it accepts connections; EOF means it ended first.
    read -r number <"$xvfb_dir/displayfd" || true
    if [ -z "$number" ]; then
        cat "$xvfb_dir/xvfb.log" >&2
        echo "xvfb.sh: Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=":$number"
}

# Reads one line of xev's output into xvfb_line. Fails with 1 when nothing came within the timeout, and
# with 2 when xev is gone (or the caller is a subshell, which does not inherit the coprocess).
xvfb_read_line() {
    local status=0
    if [ -z "${XVFB_XEV[0]:-}" ]; then
        echo "xvfb.sh: xev is not running" >&2
        return 2
    fi
    IFS= read -r -t "$1" xvfb_line 2>/dev/null <&"${XVFB_XEV[0]}" || status=$?
    if [ "$status" -gt 128 ]; then
        return 1
    elif [ "$status" -ne 0 ]; then
        echo "xvfb.sh: xev's output ended" >&2
        return 2
    fi
}

# Reads one event from xev into xvfb_event (its name), xvfb_event_window and xvfb_event_override; fails
# as xvfb_read_line does.
xvfb_read_event() {
    local timeout=$1 line
    while true; do
        xvfb_read_line "$timeout" || return
        case "$xvfb_line" in
        *" event, serial "*) break ;;
        esac
    done
    xvfb_event=${xvfb_line%% *}
    xvfb_event_window=""
    xvfb_event_override=""
    # The second line names the window the event is about (the first names the root, which reports it).
    xvfb_read_line "$timeout" || return
    line=$xvfb_line
    [[ $line =~ window\ (0x[0-9a-f]+) ]] && xvfb_event_window=${BASH_REMATCH[1]}
    [[ $line =~ override\ (YES|NO) ]] && xvfb_event_override=${BASH_REMATCH[1]}
    case "$xvfb_event" in
    CreateNotify) xvfb_live[$xvfb_event_window]=1 ;;
    DestroyNotify) unset "xvfb_live[$xvfb_event_window]" ;;
    esac
    return 0
}

xvfb_watch() {
    coproc XVFB_XEV { exec xev -root -event substructure -event property 2>/dev/null; }
    # xev starts listening at some moment after it starts: set a property on the root window until xev
    # reports it, so that no window created afterwards goes unseen. Only here is anything retried.
    local tries status
    for tries in $(seq 50); do
        xprop -root -f TALLIREX_XVFB_WATCH 8s -set TALLIREX_XVFB_WATCH ready
        while true; do
            status=0
            xvfb_read_event 0.1 || status=$?
            [ "$status" -eq 0 ] || break
            [ "$xvfb_event" != PropertyNotify ] || return 0
        done
        [ "$status" -eq 1 ] || return 1
    done
    echo "xvfb.sh: xev reported nothing" >&2
    return 1
}

# Override-redirect windows (menus, tooltips, drag icons) are not what a program opens as its window.
xvfb_wait_map() {
    local deadline=$((${EPOCHSECONDS} + $1))
    local status
    while [ "$EPOCHSECONDS" -le "$deadline" ]; do
        status=0
        xvfb_read_event 1 || status=$?
        [ "$status" -ne 2 ] || return 1
        if [ "$status" -eq 0 ] && [ "$xvfb_event" = MapNotify ] && [ "$xvfb_event_override" = NO ]; then
            xvfb_window=$xvfb_event_window
            return 0
        fi
    done
    return 1
}

xvfb_wait_gone() {
    local deadline=$((${EPOCHSECONDS} + $1))
    local status
    while [ ${#xvfb_live[@]} -gt 0 ] && [ "$EPOCHSECONDS" -le "$deadline" ]; do
        status=0
        xvfb_read_event 1 || status=$?
        [ "$status" -ne 2 ] || return 1
    done
    [ ${#xvfb_live[@]} -eq 0 ]
}

xvfb_stop() {
    if [ -n "${XVFB_XEV_PID:-}" ]; then kill "$XVFB_XEV_PID" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_dir" ]; then rm -rf "$xvfb_dir"; fi
    xvfb_pid=""
    xvfb_dir=""
}
