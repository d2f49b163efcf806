#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The program with the Orca screen reader, as a blind user meets it: a private X display with openbox,
# a private session bus with the accessibility bus, speech-dispatcher writing what it is given to speak
# into a file, and Orca with its debug log. xdotool types a conversion, a calculation, an error, a
# result too big to show, language switches from the buttons and footers, and opens the working of
# the calculation; the "SPEECH OUTPUT" lines of Orca's log must say the results whole and once, name the
# base fields by their labels with their value once after the label, speak the fields visited first,
# follow the focus to the language button that replaces a pressed one, and read the working from its
# first step to its answer. Then every text that shows, single-line and multi-line (the working's among
# them), is asked over AT-SPI at every offset and boundary, and must answer. A second run has F2 with no
# working, a first result too big, Clear, a print and a save through their real dialogs each say so,
# the words whole (nothing interrupts Orca after them), those after a dialog after the focus's return;
# the menus opened with the Menu key and Shift+F10 spoken from their first item, every item with its
# key; and the caret moved onto a history line that has a working speaks the hint after the line. A
# later run reads a conversion's and a column product's working line by line with Down, each line its
# sentence for the ear, whole.
#
#   check-orca.sh PROGRAM
#
# Exits 77 (skipped) where Orca or a tool it needs is missing. Every wait is bounded; after three
# failures (ORCA_GIVE_UP=N for more, to see them all) the rest would only wait out their timeouts.
set -uo pipefail

program=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

skip() {
    echo "check-orca.sh: skipped: $*"
    exit 77
}
for tool in Xvfb xkbcomp dbus-daemon speech-dispatcher xdotool openbox timeout ps; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (scripts/install-deps test)"
done
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || skip "at-spi-bus-launcher is not installed (at-spi2-core)"
generic=$(ls /usr/lib/speech-dispatcher-modules/sd_generic /usr/lib/*/speech-dispatcher-modules/sd_generic \
    2>/dev/null | head -n 1)
[ -n "$generic" ] || skip "speech-dispatcher's generic output module is missing"
# Debian's Python, where Orca and pyatspi live, whatever python3 comes first in PATH.
python=/usr/bin/python3
"$python" -c 'import importlib.util as u, sys; sys.exit(not (u.find_spec("orca") and u.find_spec("pyatspi")))' \
    2>/dev/null || skip "Orca or python3-pyatspi is not installed"

work=$(mktemp -d)
pids=()
failures=0

# Ends what this script started, newest first, each by its id, with any child it left (the bus and the
# registry that at-spi-bus-launcher starts, speech-dispatcher's output module).
stop_all() {
    local pid child i
    local -a all=()
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        for child in $(ps -o pid= --ppid "$pid" 2>/dev/null); do
            all+=("$child")
        done
        all+=("$pid")
    done
    for pid in "${all[@]}"; do
        kill "$pid" 2>/dev/null
    done
    # Two seconds to end on their own (Orca takes a moment), then no choice.
    local alive deadline=$((SECONDS + 2))
    while true; do
        alive=0
        for pid in "${all[@]}"; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done
        if [ "$alive" -eq 0 ] || [ "$SECONDS" -ge "$deadline" ]; then
            break
        fi
        sleep 0.1
    done
    for pid in "${all[@]}"; do
        kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    done
    wait "${pids[@]}" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && xvfb_stop
    rm -rf "$work"
}
trap stop_all EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# After a few failures (ORCA_GIVE_UP, 3 unless set) the rest would only wait out their timeouts.
give_up_if_lost() {
    if [ "$failures" -ge "${ORCA_GIVE_UP:-3}" ]; then
        echo "check-orca.sh: giving up after $failures failures; what Orca said:"
        spoken_since 1 | sed 's/^/    | /'
        exit 1
    fi
}

# ---- the session ----

# shellcheck source=../../scripts/xvfb.sh
source "$root/scripts/xvfb.sh"
xvfb_start || skip "Xvfb does not start here"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset SPEECHD_ADDRESS AT_SPI_BUS_ADDRESS QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export LANG=C.UTF-8 LC_ALL=C.UTF-8 NO_AT_BRIDGE=0 GSETTINGS_BACKEND=memory

{
    read -r DBUS_SESSION_BUS_ADDRESS
    read -r bus_pid
} < <(timeout 10 dbus-daemon --session --fork --print-address=1 --print-pid=1)
[ -n "${bus_pid:-}" ] || skip "no session bus"
pids+=("$bus_pid")
export DBUS_SESSION_BUS_ADDRESS

"$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)

# speech-dispatcher hands every message to a command that appends it to a file; libao's null driver
# stands in for a sound card.
mkdir -p "$work/speechd/modules"
echo "default_driver=null" >"$HOME/.libao"
cat >"$work/speechd/speechd.conf" <<EOF
CommunicationMethod "unix_socket"
SocketPath "default"
AudioOutputMethod "libao"
LogLevel 3
DefaultModule "file"
AddModule "file" "sd_generic" "file.conf"
DefaultLanguage "en"
EOF
cat >"$work/speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $work/spoken.txt"
AddVoice "en" "MALE1" "en"
AddVoice "ru" "MALE1" "ru"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ru" "ru" "utf-8"
EOF
speech-dispatcher -s -t 0 -C "$work/speechd" -m "$(dirname "$generic")" -L "$work" >"$work/speechd.out" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] && break
    sleep 0.1
done
[ -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ] || skip "speech-dispatcher does not start here"

openbox >"$work/openbox.log" 2>&1 &
pids+=($!)

log="$work/orca.log"
"$python" "$here/run-orca.py" "$log" >"$work/orca.out" 2>&1 &
pids+=($!)

# ---- reading what Orca said ----

# Utterances in Orca's log from line $1 on, one a line.
spoken_since() {
    tail -n +"$1" "$log" 2>/dev/null | sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*$/\1/p"
}

# What say-all read from line $1 on, one line of text a line: Orca hands these to speech itself.
read_since() {
    # A piece that ends with its line break spans two lines of the log: joined, the break dropped.
    tail -n +"$1" "$log" 2>/dev/null | sed -e "/DEFAULT SAY ALL: .*[^)]$/{N;s/\n *' (/' (/}" |
        sed -n "s/^[0-9:.]* - DEFAULT SAY ALL: \[[^]]*\] '\(.*\)' ([0-9]*-[0-9]*, current: [0-9]*)$/\1/p"
}

mark() { wc -l <"$log"; }

# expect WHAT PATTERN [SECONDS]: waits until Orca has said an utterance matching the extended regular
# expression since the last mark; a failure shows what was said instead.
expect() {
    local what=$1 pattern=$2 deadline=$((SECONDS + ${3:-8}))
    while [ "$SECONDS" -le "$deadline" ]; do
        spoken_since "$from" | grep -Eq -- "$pattern" && return 0
        sleep 0.1
    done
    fail "$what: Orca never said /$pattern/; it said:"
    spoken_since "$from" | sed 's/^/    | /'
    give_up_if_lost
    return 1
}

# expect_read WHAT LINE...: say-all has read these lines since the last mark, in this order (other lines
# between them allowed); a failure shows what it read.
expect_read() {
    local what=$1 deadline=$((SECONDS + 10)) wanted
    shift
    wanted=$(printf '%s\n' "$@")
    while [ "$SECONDS" -le "$deadline" ]; do
        if read_since "$from" | awk -v wanted="$wanted" '
            BEGIN { n = split(wanted, w, "\n"); i = 1 }
            i <= n && $0 == w[i] { i++ }
            END { exit i <= n }'; then
            return 0
        fi
        sleep 0.2
    done
    fail "$what: say-all did not read, in order:"
    printf '    > %s\n' "$@"
    echo "  it read:"
    read_since "$from" | sed 's/^/    | /'
    give_up_if_lost
    return 1
}

# said_once WHAT PATTERN: exactly one utterance since the last mark matches.
said_once() {
    local count
    count=$(spoken_since "$from" | grep -Ec -- "$2")
    if [ "$count" -ne 1 ]; then
        fail "$1: Orca said /$2/ $count times:"
        spoken_since "$from" | sed 's/^/    | /'
    fi
}

# refuse WHAT PATTERN: nothing said since the last mark matches.
refuse() {
    if spoken_since "$from" | grep -Eq -- "$2"; then
        fail "$1: Orca said /$2/:"
        spoken_since "$from" | sed 's/^/    | /'
    fi
}

# Utterances in Orca's log since the last mark, each as its line there (counted from the mark), a tab
# and the utterance.
utterances_since_mark() {
    tail -n +"$from" "$log" 2>/dev/null | grep -n '' |
        sed -n "s/^\([0-9]*\):[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*$/\1\t\2/p"
}

# first_said PATTERN: the line of the first utterance since the last mark that matches; nothing if none.
first_said() {
    local n text
    while IFS=$'\t' read -r n text; do
        if [[ $text =~ $1 ]]; then
            echo "$n"
            return
        fi
    done < <(utterances_since_mark)
}

# said_whole WHAT PATTERN [AFTER]: an utterance since the last mark matches PATTERN, after one that
# matches AFTER where given (the focus back in the window), and in the half second after it Orca
# interrupted nothing: no speech that followed cut it.
said_whole() {
    local what=$1 pattern=$2 after=${3:-} at before
    at=$(first_said "$pattern")
    if [ -z "$at" ]; then
        fail "$what: Orca never said /$pattern/; it said:"
        spoken_since "$from" | sed 's/^/    | /'
        return 1
    fi
    if [ -n "$after" ]; then
        before=$(first_said "$after")
        if [ -z "$before" ] || [ "$before" -gt "$at" ]; then
            fail "$what: Orca said /$pattern/ before /$after/; it said:"
            spoken_since "$from" | sed 's/^/    | /'
            return 1
        fi
    fi
    sleep 0.5
    if tail -n +"$((from + at))" "$log" | grep -q "DEFAULT: Interrupting presentation"; then
        fail "$what: Orca's speech was interrupted after /$pattern/, cutting it"
        return 1
    fi
}

# press KEYS...: marks the log, then presses the keys.
press() {
    from=$(($(mark) + 1))
    xdotool key --delay 80 "$@"
}

type_text() {
    xdotool type --delay 80 "$1"
}

# From the number field: 255 from base 10 to base 16 typed into the converter's fields, and Enter.
convert_255_to_16() {
    type_text 255
    press Tab
    type_text 10
    press Tab
    type_text 16
    press Return
}

from=1
expect "Orca starts" "^Screen reader on" 30 || exit 1

# ---- the program ----

# The Cyrillic letters of the Russian shortcuts get keys of their own. Left to itself, xdotool maps a
# spare key for each press and maps it back at once; a program still busy (a slow machine, a sanitizer
# build) reads that key after the change back and gets no letter at all.
xkbcomp -xkb "$DISPLAY" - 2>/dev/null |
    awk '/^xkb_symbols/ { s = 1 }
         s && /^};/ { print "    key <I248> { [ Cyrillic_er, Cyrillic_ER ] };"
                      print "    key <I230> { [ Cyrillic_pe, Cyrillic_PE ] };"; s = 0 }
         { print }' |
    xkbcomp -w 0 - "$DISPLAY" 2>/dev/null
xkbcomp -xkb "$DISPLAY" - 2>/dev/null | grep -q Cyrillic_pe || fail "the Cyrillic keys could not be mapped"

"$program" >"$work/program.out" 2>&1 &
program_pid=$!
pids+=("$program_pid")
expect "the number field has the focus at start" "^Какое число: text" 20 || {
    cat "$work/program.out"
    exit 1
}

# A conversion: the result is spoken after Enter, whole, while the focus stays in the base field.
type_text 255
press Tab
expect "the from-base field is named by its label" "^Из какой системы: editable combo box"
type_text 10
press Tab
expect "the to-base field is named by its label" "^В какую систему: editable combo box"
type_text 16
press Return
expect "a conversion's result is spoken" "^Получилось: FF\.?$"

# Back over the fields holding values: named by their labels, the value once after the label, and the
# whole number.
press shift+Tab
expect "a base field holding a value keeps its label" "^Из какой системы: editable combo box"
expect "a base field's value follows its label" "^10\.?$"
refuse "a base field holding a value is not named by it" "^10 editable combo box"
refuse "a base field speaks its value once" "^(10 )?selected\.?$"
press shift+Tab
expect "the number is spoken whole when the focus lands on it" "^255 selected"
refuse "the number loses its last digit" "^25 selected"

# An error: the box is spoken, and no result.
press Tab
expect "the from-base field again" "^Из какой системы: editable combo box"
refuse "a base field speaks its value once" "^(10 )?selected\.?$"
type_text 2
press Return
expect "the error box is spoken" "не может существовать такое число"
refuse "no result after an error" "^Получилось"
press Return
sleep 0.5

# A calculation, to the calculator over the check box: each field spoken on its first visit, the
# operation spoken as the arrow keys change it, the result after the run button.
press shift+Tab shift+Tab
expect "the check box" "КАЛЬКУЛЯТОР check box"
press space
expect "the calculator is shown" "^checked"
press Tab
expect "the first number field is spoken on its first visit" "^Первое число: text"
type_text 1
press Tab
expect "the first base field is named apart from the second" "^Какой системы: первого числа editable combo box"
type_text 2
press Tab
expect "the operation list is named by its label" "^Действие combo box"
press Down
expect "the arrow keys in the operation list are spoken" "^\+$"
press Tab
expect "the second number field is spoken on its first visit" "^Второе число: text"
type_text 1
press Tab
expect "the second base field is named apart from the first" "^Какой системы: второго числа editable combo box"
type_text 2
press Tab
expect "the result base field" "^В какую систему: editable combo box"
type_text 2
press Tab
expect "the run button" "^Вычислить push button"
press Return
expect "a calculation's result is spoken" "^Получилось: 10\.?$"

# The calculation's working read aloud: F2 opens it, the window and its text are named, the first step
# is spoken as the focus comes to it, say-all (the keypad's plus) reads on to the answer, and Escape
# hands the focus back.
press F2
expect "the working window is named" "Решение"
expect "the first step is spoken on opening" "^Вычисление 1 по основанию 2 плюс 1 по основанию 2, ответ в системе 2\.?$"
press KP_Add
expect_read "say-all reads every step to the answer" \
    "Вычисление 1 по основанию 2 плюс 1 по основанию 2, ответ в системе 2." \
    "Действие в десятичной системе, 1 плюс 1 равно 2." \
    "2 разделить на 2 равно 1, остаток 0." \
    "1 меньше 2, деление закончено." \
    "Последнее частное 1, за ним остатки снизу вверх, 1 0 по основанию 2." \
    "Разряд 0, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме." \
    "Разряд 1, остался перенос 1, пишем 1." \
    "Ответ, 1 по основанию 2 плюс 1 по основанию 2 равно 1 0 по основанию 2."
press Escape
expect "back in the main window from the working" "^Вычислить push button"

# A result too big to show, FFFF * FFFF: its text is spoken once when it comes, and once where Tab
# reaches the result field, which tells how its working opens.
press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect "back at the first number" "^Первое число: text"
type_text FFFF
press Tab
expect "the first base again" "^Какой системы: первого числа editable combo box"
type_text 16
press Tab Down Down Tab
expect "the second number again" "^Второе число: text"
type_text FFFF
press Tab
expect "the second base again" "^Какой системы: второго числа editable combo box"
type_text 16
press Tab Tab Return
expect "a result too big to show is spoken" "^Получилось: Слишком большой ответ\.?$"
sleep 0.5
said_once "a result too big to show is spoken once" "Слишком большой ответ"
press Tab
expect "the result field holding the too-big text" "^Получилось: text"
expect "the result field tells how to open its working" "Решение: F2"
sleep 0.5
said_once "the too-big text in its field is spoken once" "Слишком большой ответ"

# Language switches from the buttons, which hand the focus to the button that takes their place, and
# footers, each in its language.
press shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
expect "the English button" "^Enlish +push button"
press space
expect "a switch speaks the new language" "^English\.?$"
expect "the focus goes to the button that takes the pressed one's place" "^Русский push button"
refuse "the focus stays on the language buttons" "check box"
press alt+p
expect "the footer is spoken" "^Tallirex - ver2\.0\. The Tallirex team, tallirex@example\.org\. Russia, Novosibirsk, 2026"
press space
expect "a switch back speaks the new language" "^Русский\.?$"
expect "the focus goes back to the English button" "^Enlish +push button"
refuse "the focus stays on the language buttons" "Справка|Help"
press alt+Cyrillic_pe
expect "the Russian footer is spoken" "^Таллирекс - версия 2\.0\. Команда Таллирекс, tallirex@example\.org\. Россия, Новосибирск, 2026"

# The help text is named by its window's title.
press F1
expect "the help window opens" "^Закрыть push button"
press Tab
expect "the help text is named" "^Помошь read only text"
press Escape
expect "back in the main window" "^Enlish +push button"

# speech-dispatcher was given the words too.
grep -q "^Получилось: FF" "$work/spoken.txt" 2>/dev/null || fail "speech-dispatcher never got the result to speak"

# ---- every text query answers ----

# A working open again, so that its text is asked too: in the calculator, the too-big one's.
press Tab Tab
expect "the first number once more" "^Первое число: text"
press F2
expect "the too-big result's working opens" "^Вычисление F F F F по основанию 16 умножить на F F F F"
if ! timeout 120 "$python" "$here/probe-text.py" "$program_pid" >"$work/probe.out"; then
    cat "$work/probe.out"
    fail "a text query over AT-SPI went unanswered"
fi
cat "$work/probe.out"
grep -q "multi-line texts (.*Решение" "$work/probe.out" || fail "the working's text was not asked"
press Escape
expect "back in the main window before closing" "^Первое число: text"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended during the run"

# ---- the program closes as ever ----

# close_program: Ctrl+Q, and the program ends well.
close_program() {
    press ctrl+q
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        fail "the program did not close on Ctrl+Q"
    else
        wait "$program_pid"
        status=$?
        if [ "$status" -ne 0 ]; then
            fail "the program exited with $status; it printed:"
            sed 's/^/    : /' "$work/program.out"
        fi
    fi
}
close_program

# Starts the program afresh, what Orca says counted from then on, and waits until the number field has
# the focus; $1 tells which start it is.
start_program() {
    "$program" >"$work/program.out" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
    from=$(($(mark) + 1))
    expect "the number field has the focus at the $1 start" "^Какое число: text" 20 || {
        cat "$work/program.out"
        return 1
    }
}

# ---- a second run: a first result too big, the words after commands, menus from the keyboard ----

start_program second || exit 1

press F2
expect "F2 with no working says so" "^Решения нет\.?$"
said_whole "F2's word is not cut" "^Решения нет\.?$"

# The first result too big: its field stays greyed, out of Tab's reach, so the result tells how to open
# the working, and so does the run button, once the focus has left it.
press shift+Tab
expect "the check box from the number field" "КАЛЬКУЛЯТОР check box"
press space
expect "the calculator is shown" "^checked"
press Tab
expect "the first number" "^Первое число: text"
type_text FFFF
press Tab
expect "the first base" "^Какой системы: первого числа editable combo box"
type_text 16
press Tab Down Down Down
expect "the operation" "^\*$"
press Tab
expect "the second number" "^Второе число: text"
type_text FFFF
press Tab
expect "the second base" "^Какой системы: второго числа editable combo box"
type_text 16
press Tab
expect "the result base" "^В какую систему: editable combo box"
type_text 10
press Tab
expect "the run button" "^Вычислить push button"
press Return
expect "a first result too big tells how to open its working" \
    "^Получилось: Слишком большой ответ\. Решение: F2\.?$"
sleep 0.5
said_once "the hint is said once with the result" "Решение: F2"
press Tab
expect "the calculator's clear button, the greyed field left out" "^Очистить push button"
press shift+Tab
expect "the run button" "^Вычислить push button"
expect "the run button tells how to open the working" "^Решение: F2\.?$"
press Tab space
expect "Clear says so" "^Очищено\.?$"
said_whole "Clear's word is not cut" "^Очищено\.?$"

# Two conversions; the result field's menu from the Menu key, spoken from its first item at once.
press Tab
expect "the number field" "^Какое число: text"
convert_255_to_16
expect "the conversion" "^Получилось: FF\.?$"
press Return
expect "the conversion again" "^Получилось: FF\.?$"
press Tab Tab
expect "the result field" "^Получилось: read only text"
press Menu
expect "the Menu key's menu is spoken from its first item" "^Копировать[[:space:]]Ctrl\+C"
press Up
expect "the working's item speaks its key" "^Показать решение[[:space:]]F2"
press Escape

# The history's lines: moving onto one with a working speaks the hint after the line, whole; Shift+F10
# opens the line's menu, spoken from its first item, every item speaking.
press Tab Tab
expect "the history" "^ИСТОРИЯ text"
press ctrl+End Up
expect "a line with a working" "^255\[10\] = FF\[16\]"
said_whole "the hint follows the line" "^Решение: F2\.?$" "^255\[10\] = FF\[16\]"
press Up
expect "the placeholder line" "^Здесь будут выводиться"
sleep 0.5
refuse "a line without a working has no hint" "Решение: F2"
press shift+F10
expect "Shift+F10's menu is spoken from its first item" "^Выделить всё[[:space:]]Ctrl\+A"
press Down
expect "the print item is spoken on a line without a working" "^Печать истории…[[:space:]]Ctrl\+P"
press Escape Down
expect "the line with a working again" "^255\[10\] = FF\[16\]"
press shift+F10
expect "the line's menu from its first item" "^Выделить всё[[:space:]]Ctrl\+A"
press Down
expect "the history's working item speaks its key" "^Показать решение[[:space:]]F2"
press Down
expect "the print item speaks its key" "^Печать истории…[[:space:]]Ctrl\+P"
press Escape
expect "back in the history" "^ИСТОРИЯ text"

# A print sent and a save that worked each say so, after the focus is back from their dialog.
press ctrl+p
expect "the print dialog" "^Печать dialog"
sleep 1
press Return
expect "a print sent says so" "^Отправлено на печать\.?$" 15
said_whole "the print's word comes whole after the focus" "^Отправлено на печать\.?$" "^ИСТОРИЯ text"
[ -s "$HOME/Konvertor.pdf" ] || fail "the history was not printed (to a PDF file)"
press ctrl+s
expect "the save dialog" "^Сохранить как dialog"
sleep 1
press Return
expect "a save says so" "^Сохранено\.?$" 15
said_whole "the save's word comes whole after the focus" "^Сохранено\.?$" "^ИСТОРИЯ text"
[ -s "$HOME/Konvertor.txt" ] || fail "the history was not saved"

# The working window's menu, and its print item.
press F2
expect "the working opens" "^Решение read only text"
press shift+F10
expect "the working's menu is spoken from its first item" "^Выделить всё[[:space:]]Ctrl\+A"
press Up
expect "the working's print item speaks its key" "^Печать…[[:space:]]Ctrl\+P"
press Escape Escape
expect "back from the working" "^ИСТОРИЯ text"
close_program

# ---- a third run: the drop-down lists walked, the history edited with Backspace, the dialogs' lists ----

start_program third || exit 1

# Every drop-down list, the calculator's shown, gives its items to a client that walks the tree, and has
# a name.
press shift+Tab
expect "the check box before the lists are walked" "КАЛЬКУЛЯТОР check box"
press space
expect "the calculator is shown for the lists" "^checked"
if ! timeout 60 "$python" "$here/probe-lists.py" "$program_pid" >"$work/lists.out"; then
    fail "a drop-down list of the window was unnamed or gave no items:"
fi
cat "$work/lists.out"
grep -qF 'probe-lists.py: "Действие" holding "": + | - | *' "$work/lists.out" ||
    fail "the operation list was not walked"
grep -q '^probe-lists.py: "Из какой системы:" holding "": 2 | 3 .* | 16$' "$work/lists.out" ||
    fail "the from-base field's list was not walked"
press space Tab
expect "the number field again" "^Какое число: text"
convert_255_to_16
expect "the conversion for the history" "^Получилось: FF\.?$"

# Backspace in the history speaks the character that went, not a space; nothing says "unselected".
press Tab Tab Tab Tab
expect "the history for editing" "^ИСТОРИЯ text"
press ctrl+End
sleep 0.3
press BackSpace
expect "Backspace speaks the character that went" "^\]$"
press BackSpace
expect "a second Backspace speaks its character" "^6$"
refuse "Backspace speaks a space" "^ ?$|^space$"

# The save dialog: the file name once as it opens; its lists named and walked, its texts answered.
press ctrl+s
expect "the save dialog" "^Сохранить как dialog"
expect "the file name field" "^Имя файла: text"
sleep 1
said_once "the file name is spoken once as the dialog opens" "Konvertor\.txt"
if ! timeout 60 "$python" "$here/probe-lists.py" "$program_pid" >"$work/lists.out"; then
    fail "a drop-down list of the save dialog was unnamed or gave no items:"
fi
cat "$work/lists.out"
grep -q '"All files (\*)"' "$work/lists.out" || fail "the save dialog's file type list was not walked"
if ! timeout 120 "$python" "$here/probe-text.py" "$program_pid" >"$work/probe.out"; then
    cat "$work/probe.out"
    fail "a text query of the save dialog over AT-SPI went unanswered"
fi
cat "$work/probe.out"
press Tab
expect "the file type list is named" "^All files \(\*\) combo box"
refuse "a list of the dialog is unnamed" "^combo box"
refuse "a selection changed by nobody is spoken" "Text unselected"
press Escape
expect "back from the save dialog" "^ИСТОРИЯ text"

# The print dialog's printer list by its label.
press ctrl+p
expect "the print dialog" "^Печать dialog"
expect "the printer list is named by its label" "^Название: combo box"
refuse "a list of the dialog is unnamed" "^combo box"
press Escape
expect "back from the print dialog" "^ИСТОРИЯ text"
close_program

# ---- a fourth run: the working read line by line ----

# read_lines WHAT LINE...: from the working's first line, each Down speaks the next line whole, so that
# what Orca said since the mark is these lines in this order, one an utterance, nothing between them.
read_lines() {
    local what=$1 first=$2 said
    shift 2
    # The first line comes with the focus; the others one a Down.
    expect "$what: the first line with the focus" "^$(printf '%s' "$first" | sed 's/[][\.*^$+?(){}|]/\\&/g')$" || return 1
    local line
    for line in "$@"; do
        press Down
        expect "$what: Down reads the next line whole" \
            "^$(printf '%s' "$line" | sed 's/[][\.*^$+?(){}|]/\\&/g')$" || return 1
        said=$(spoken_since "$from")
        if [ "$said" != "$line" ]; then
            fail "$what: Down said more than the line \"$line\":"
            printf '%s\n' "$said" | sed 's/^/    | /'
        fi
    done
}

read_workings_by_line() {
    start_program fourth || return 1

    # After a conversion: F2 opens its working; Down reads its steps one by one, as said for the ear.
    convert_255_to_16
    expect "the conversion" "^Получилось: FF\.?$"
    press F2
    read_lines "the conversion's working" \
        "Перевод 255 по основанию 10 в систему с основанием 16." \
        "Из десятичной системы в систему 16, делим на 16, пока число не меньше 16, последнее частное первая цифра, за ним остатки снизу вверх." \
        "Деление на 16 записано по шагам, каждый шаг ниже." \
        "255 разделить на 16 равно 15, остаток 15, цифра F." \
        "15 меньше 16, деление закончено." \
        "Последнее частное F, то есть 15, за ним остатки снизу вверх, F F по основанию 16." \
        "Проверка, ответ обратно в десятичную систему, должно получиться 255." \
        "F F по основанию 16 равно 15 умножить на 16 в степени 1 плюс 15 умножить на 16 в степени 0, равно 15 умножить на 16 плюс 15 умножить на 1, равно 240 плюс 15, равно 255 по основанию 10, верно." \
        "Ответ, 255 по основанию 10 равно F F по основанию 16."
    # The title is bold to a screen reader, over its line; the step below it is not.
    if ! timeout 30 "$python" - "$program_pid" >"$work/weight.out" 2>&1 <<'PYTHON'
import sys
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
Atspi.set_timeout(3000, 3000)
def walk(obj):
    yield obj
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            yield from walk(child)
desktop = Atspi.get_desktop(0)
apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
app = next(a for a in apps if a is not None and a.get_process_id() == int(sys.argv[1]))
text = next(o for o in walk(app) if o.get_name() == "Решение" and "Text" in o.get_interfaces())
whole = Atspi.Text.get_text(text, 0, Atspi.Text.get_character_count(text))
first = whole.index("\n") + 1
title, start, end = Atspi.Text.get_attribute_run(text, 0, False)
step, _, _ = Atspi.Text.get_attribute_run(text, first, False)
print("title", dict(title), start, end, "step", dict(step))
sys.exit(0 if title.get("weight") == "700" and (start, end) == (0, first) and step.get("weight") != "700" else 1)
PYTHON
    then
        fail "the working's title is not bold over its line to a screen reader:"
        sed 's/^/    : /' "$work/weight.out"
    fi
    # Ctrl+Right on a line speaks the word it comes to.
    press Up Up
    expect "back on a line" "^Проверка, ответ"
    press ctrl+Right
    expect "Ctrl+Right speaks the word it passes" "^Проверка,? ?$"
    # Say-all to the end, which is where Qt's own text warned.
    press ctrl+Home KP_Add
    expect_read "say-all reads the conversion's working to its end" \
        "Ответ, 255 по основанию 10 равно F F по основанию 16."
    press Escape
    expect "back in the main window from the conversion's working" "^В какую систему: editable combo box"

    # After a column product, 11₂ × 11₂: its layout one line, each place one.
    press shift+Tab shift+Tab shift+Tab
    expect "the check box" "КАЛЬКУЛЯТОР check box"
    press space
    expect "the calculator is shown" "^checked"
    press Tab
    expect "the first number" "^Первое число: text"
    type_text 11
    press Tab
    type_text 2
    press Tab Down Down Down
    expect "the operation" "^\*$"
    press Tab
    type_text 11
    press Tab
    type_text 2
    press Tab
    type_text 2
    press Tab Return
    expect "the product" "^Получилось: 1001\.?$"
    press F2
    read_lines "the column product's working" \
        "Вычисление 1 1 по основанию 2 умножить на 1 1 по основанию 2, ответ в системе 2." \
        "Первое число в десятичную систему." \
        "1 1 по основанию 2 равно 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 2 плюс 1 умножить на 1, равно 2 плюс 1, равно 3 по основанию 10." \
        "Второе число в десятичную систему." \
        "1 1 по основанию 2 равно 1 умножить на 2 в степени 1 плюс 1 умножить на 2 в степени 0, равно 1 умножить на 2 плюс 1 умножить на 1, равно 2 плюс 1, равно 3 по основанию 10." \
        "Действие в десятичной системе, 3 умножить на 3 равно 9." \
        "Результат в систему 2, делим на 2, пока число не меньше 2, последнее частное первая цифра, за ним остатки снизу вверх." \
        "Деление на 2 записано по шагам, каждый шаг ниже." \
        "9 разделить на 2 равно 4, остаток 1." \
        "4 разделить на 2 равно 2, остаток 0." \
        "2 разделить на 2 равно 1, остаток 0." \
        "1 меньше 2, деление закончено." \
        "Последнее частное 1, за ним остатки снизу вверх, 1 0 0 1 по основанию 2." \
        "Столбиком, все числа в системе 2." \
        "Столбиком по основанию 2, 1 1 умножить на 1 1, получается 1 0 0 1." \
        "Частичные произведения." \
        "1 1 умножить на 1 равно 1 1, умножение на 1 даёт само число." \
        "1 1 умножить на 1 равно 1 1, умножение на 1 даёт само число." \
        "Пишем со сдвигом влево на 1, 1 1 0." \
        "Складываем частичные произведения столбиком." \
        "Столбиком по основанию 2, 1 1 0 плюс 1 1, получается 1 0 0 1." \
        "Разряд 0, 0 плюс 1 равно 1, пишем 1." \
        "Разряд 1, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме." \
        "Разряд 2, 1 плюс 1 равно 2, равно 1 0 по основанию 2, пишем 0, 1 в уме." \
        "Разряд 3, остался перенос 1, пишем 1." \
        "Ответ, 1 1 по основанию 2 умножить на 1 1 по основанию 2 равно 1 0 0 1 по основанию 2."
    press Escape
    expect "back from the product's working" "^Вычислить push button"
    close_program
    if grep -q "setPosition" "$work/program.out"; then
        fail "the program warned of a cursor out of range:"
        grep "setPosition" "$work/program.out" | sed 's/^/    : /'
    fi
}
read_workings_by_line

if [ "$failures" -gt 0 ]; then
    echo "check-orca.sh: $failures failures; what Orca said:"
    spoken_since 1 | sed 's/^/    | /'
    exit 1
fi
echo "check-orca.sh: Orca said what was expected:"
spoken_since 1 | sed 's/^/    | /'
echo "check-orca.sh: speech-dispatcher was given $(wc -l <"$work/spoken.txt") lines to speak"
