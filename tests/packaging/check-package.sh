#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Debian package the way a user and a distribution would meet it.
#   check-package.sh STEP CPACK BUILD_DIR WORK_DIR [SOURCE_DIR BUILD_TYPE LAUNCHER]
# STEP "build" makes the package with CPack into WORK_DIR and unpacks it into WORK_DIR/root (dpkg -x);
# the other steps (contents, depends, validate, lintian, run) check what "build" left there;
# "reproducible" builds the package again from a copy of SOURCE_DIR made elsewhere and later, and
# compares the two byte for byte.
# A step whose tool is missing exits with 77, which ctest reports as skipped.
set -euo pipefail

step=$1 cpack=$2 build_dir=$3 work=$4
source_dir=${5:-} build_type=${6:-} launcher=${7:-}
root=$work/root

need() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "SKIP: $tool is missing (scripts/install-deps installs it)"
            exit 77
        fi
    done
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
the_deb() {
    local debs=("$work"/tallirex_*.deb)
    if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
        fail "no single tallirex_*.deb in $work; did package_build pass?"
    fi
    echo "${debs[0]}"
}

case $step in
build)
    need dpkg-deb dpkg-shlibdeps
    rm -rf "$work"
    mkdir -p "$work"
    "$cpack" -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
        { cat "$work/cpack.log"; fail "cpack failed"; }
    deb=$(the_deb)
    dpkg -x "$deb" "$root"
    echo "built $deb"
    ;;

contents)
    need dpkg-deb file
    deb=$(the_deb)
    listing=$(dpkg-deb --contents "$deb")
    echo "$listing"
    expected=(
        usr/bin/tallirex
        usr/share/applications/org.example.Tallirex.desktop
        usr/share/metainfo/org.example.Tallirex.metainfo.xml
        usr/share/icons/hicolor/scalable/apps/org.example.Tallirex.svg
        usr/share/man/man1/tallirex.1.gz
        usr/share/doc/tallirex/copyright
    )
    for size in 16 24 32 48 64 128 256; do
        expected+=("usr/share/icons/hicolor/${size}x${size}/apps/org.example.Tallirex.png")
    done
    missing=0
    for path in "${expected[@]}"; do
        # dpkg-deb lists "perms owner/group size date time ./path"
        if ! grep -qE "^-\S+ root/root +[0-9]+ \S+ \S+ \./$path\$" <<<"$listing"; then
            echo "FAIL: $path is not in the package as a file of root's" >&2
            missing=1
        fi
    done
    [ $missing -eq 0 ] || exit 1
    file -b "$root/usr/bin/tallirex" | grep -q ', stripped' || fail "usr/bin/tallirex is not stripped"
    # Each PNG is as big as the folder it sits in says.
    for size in 16 24 32 48 64 128 256; do
        png=$root/usr/share/icons/hicolor/${size}x${size}/apps/org.example.Tallirex.png
        file -b "$png" | grep -q "PNG image data, $size x $size," || fail "$png is not $size x $size: $(file -b "$png")"
    done
    gzip -t "$root/usr/share/man/man1/tallirex.1.gz" || fail "the manual page is not gzipped"
    ;;

depends)
    need dpkg-deb
    deb=$(the_deb)
    dpkg-deb --info "$deb"
    depends=$(dpkg-deb --field "$deb" Depends)
    for library in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
        grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library: $depends"
    done
    for field in Package:tallirex Version:2.0 Section:math Priority:optional \
        "Architecture:$(dpkg --print-architecture)"; do
        value=$(dpkg-deb --field "$deb" "${field%%:*}")
        [ "$value" = "${field#*:}" ] || fail "${field%%:*} is '$value', not '${field#*:}'"
    done
    ;;

validate)
    need desktop-file-validate appstreamcli
    desktop-file-validate "$root/usr/share/applications/org.example.Tallirex.desktop" ||
        fail "desktop-file-validate"
    appstreamcli validate --no-net --explain "$root/usr/share/metainfo/org.example.Tallirex.metainfo.xml" ||
        fail "appstreamcli validate"
    # The three must name one and the same desktop id.
    grep -qx 'Icon=org.example.Tallirex' "$root/usr/share/applications/org.example.Tallirex.desktop" ||
        fail "the desktop entry does not name the icon org.example.Tallirex"
    grep -q '<launchable type="desktop-id">org.example.Tallirex.desktop</launchable>' \
        "$root/usr/share/metainfo/org.example.Tallirex.metainfo.xml" || fail "the metainfo does not launch the desktop entry"
    ;;

lintian)
    need lintian
    deb=$(the_deb)
    allow_root=()
    [ "$(id -u)" -ne 0 ] || allow_root=(--allow-root)
    # Exit status 2 on any error; warnings are shown, and the README says why those left are left.
    lintian "${allow_root[@]}" --fail-on error --display-info "$deb" || fail "lintian reports errors"
    echo "lintian: no errors"
    ;;

run)
    need Xvfb xdotool xwininfo timeout
    program=$root/usr/bin/tallirex
    [ -x "$program" ] || fail "$program is missing; did package_build pass?"

    # Qt warns on every start of a root's session that lacks one.
    mkdir -m 0700 "$work/runtime" 2>/dev/null || true
    export XDG_RUNTIME_DIR=$work/runtime

    # On the offscreen platform the program starts and stays up, saying nothing but the plugin's own notice
    # that it cannot pass the fixed size on to a window manager.
    set +e
    QT_QPA_PLATFORM=offscreen timeout -s TERM 2 "$program" >"$work/offscreen.out" 2>&1
    status=$?
    set -e
    cat "$work/offscreen.out"
    [ $status -eq 124 ] || fail "offscreen: ended with $status within 2 s"
    ! grep -vx 'This plugin does not support propagateSizeHints()' "$work/offscreen.out" ||
        fail "offscreen: printed the lines above"

    # On a private X server its main window is mapped and viewable.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb=$!
    program_pid=
    cleanup() {
        [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
        kill "$xvfb" 2>/dev/null || true
        wait 2>/dev/null || true
    }
    trap cleanup EXIT
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    DISPLAY=:$(head -n1 "$work/display")
    export DISPLAY
    env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$program" >"$work/x11.out" 2>&1 &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Таллирекс ' | head -n1) ||
        { cat "$work/x11.out"; fail "no visible window named Таллирекс within 20 s"; }
    xwininfo -id "$window" | grep -E 'Map State|Width|Height|xwininfo'
    xwininfo -id "$window" | grep -q 'Map State: IsViewable' || fail "the main window is not viewable"
    kill -0 "$program_pid" || fail "the program ended"
    cat "$work/x11.out"
    ;;

reproducible)
    need dpkg-deb cmp tar
    deb=$(the_deb)
    # Another folder, with a longer path, and files dated otherwise, as a second checkout would be.
    other=$work/second-checkout/in/another/place
    rm -rf "$work/second-checkout"
    mkdir -p "$other/src"
    tar -C "$source_dir" --exclude=./build -cf - . | tar -C "$other/src" -xf -
    find "$other/src" -exec touch -h -d '2001-02-03 04:05:06' {} +
    launch=()
    [ -z "$launcher" ] || launch=(-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher")
    {
        cmake -S "$other/src" -B "$other/build" -DCMAKE_BUILD_TYPE="$build_type" -DBUILD_TESTING=OFF \
            -DTALLIREX_BENCH=OFF "${launch[@]}" &&
            cmake --build "$other/build" -j "$(nproc)" &&
            (cd "$other/build" && "$cpack" -G DEB -B "$other/package")
    } >"$work/second-checkout/build.log" 2>&1 || { tail -n 40 "$work/second-checkout/build.log"; fail "the second build failed"; }
    again=$(ls "$other"/package/tallirex_*.deb)
    if ! cmp "$deb" "$again"; then
        diff <(dpkg-deb --info "$deb") <(dpkg-deb --info "$again") || true
        diff <(dpkg-deb --contents "$deb") <(dpkg-deb --contents "$again") || true
        mkdir -p "$work/second-checkout/root"
        dpkg -x "$again" "$work/second-checkout/root"
        (cd "$root" && find . -type f -exec cmp {} "$work/second-checkout/root/{}" \;) || true
        fail "the same sources built elsewhere give another package"
    fi
    echo "the same package, byte for byte: $(sha256sum <"$deb")"
    rm -rf "$work/second-checkout"
    ;;

*)
    fail "unknown step $step"
    ;;
esac
