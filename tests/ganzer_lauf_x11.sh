#!/usr/bin/env bash
# Takes the quiz once from start to "Ende" in the real program on a virtual X display, clicking
# like a pupil: the first option and "Weiter >" on every question screen.
#   ganzer_lauf_x11.sh PROGRAM [memcheck SUPPRESSIONS]
# With memcheck the program runs under valgrind, and any error it finds fails the run.
set -euo pipefail
programm=$1
modus=${2:-}

if [ -z "${GANZER_LAUF_DISPLAY:-}" ]; then
    for werkzeug in xvfb-run xdotool; do
        command -v "$werkzeug" >/dev/null || { echo "SKIP: $werkzeug is not installed"; exit 77; }
    done
    export GANZER_LAUF_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi

unset QT_QPA_PLATFORM
langsam=1
if [ "$modus" = memcheck ]; then
    log=$(mktemp)
    valgrind --tool=memcheck --error-exitcode=97 --leak-check=full --errors-for-leak-kinds=definite \
        --suppressions="$3" --log-file="$log" "$programm" &
    langsam=8
else
    "$programm" &
fi
pid=$!

# Twips to window pixels at 96 dpi.
px() { echo $(( ($1 + 7) / 15 )); }

# The one visible window of the quiz, waiting for it to appear.
fenster() {
    local ids
    for _ in $(seq 1 $((200 * langsam))); do
        ids=$(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null || true)
        if [ "$(printf '%s\n' "$ids" | grep -c .)" -eq 1 ]; then echo "$ids"; return; fi
        sleep 0.1
    done
    echo "no single visible window (found: ${ids:-none})" >&2
    kill "$pid" 2>/dev/null; exit 1
}

klick() { # window x y (twips)
    xdotool mousemove --window "$1" "$(px "$2")" "$(px "$3")" click 1
}

weg() { # waits until the window is hidden
    for _ in $(seq 1 $((100 * langsam))); do
        xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    echo "window $(xdotool getwindowname "$1") did not go" >&2
    kill "$pid" 2>/dev/null; exit 1
}

titel=()
for schritt in $(seq 0 13); do
    id=$(fenster)
    name=$(xdotool getwindowname "$id")
    titel+=("$name")
    sleep 0.6 # longer than a double click: a click right after a window shows is not taken
    case "$name" in
        "Grundlagen des Webdesigns") [ "$schritt" -eq 0 ] || { echo "start screen again" >&2; exit 1; }
                                     klick "$id" 7297 5257 ;;
        Frage\ *:)                   klick "$id" 600 2640; sleep 0.2; klick "$id" 7297 5257 ;;
        "Auswertung:")               [ "$schritt" -eq 13 ] || { echo "evaluation at step $schritt" >&2; exit 1; }
                                     klick "$id" 7267 5227; break ;;
        *)                           echo "unknown window '$name'" >&2; exit 1 ;;
    esac
    weg "$id"
done

rc=0
wait "$pid" || rc=$?
printf 'seen: %s\n' "${titel[@]}"
if [ "${#titel[@]}" -ne 14 ] || [ "$(printf '%s\n' "${titel[@]}" | grep -c '^Frage')" -ne 12 ] \
   || [ "$(printf '%s\n' "${titel[@]}" | sort -u | grep -c '^Frage')" -ne 12 ]; then
    echo "expected the start screen, twelve different questions and the evaluation" >&2; exit 1
fi
if [ "$modus" = memcheck ]; then
    grep -E 'ERROR SUMMARY|definitely lost' "$log"
    [ "$rc" -ne 97 ] || { cat "$log"; echo "memcheck found errors" >&2; exit 1; }
fi
[ "$rc" -eq 0 ] || { echo "exit code $rc" >&2; exit 1; }
echo "whole run done, exit code 0"
