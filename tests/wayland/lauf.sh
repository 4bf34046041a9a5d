#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own, headless, as a pupil's desktop
# runs it: GNOME's mutter or KDE's KWin (or weston, for tests/wayland/weston_vorzeitig.c). The
# compositor and the command share a private runtime folder and a D-Bus session; the command runs
# on Qt's Wayland platform. With --fenster the windows the compositor showed are checked as it
# reports them (tests/wayland/fensterbericht.py).
#   lauf.sh [--fenster] mutter|kwin|weston COMMAND [ARGS...]
# QT_WAYLAND_PLUGIN names Qt's Wayland platform plugin; without it (or without the compositor)
# the run fails and says what is missing. A compositor that ends during the run fails it, with
# its exit status and its log.
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/../../tools/aufruf.sh"
fenster=
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
--fenster) fenster=1; shift ;;
esac
kompositor=${1:-}
case $kompositor in
mutter | kwin | weston) shift ;;
*) echo "lauf.sh: usage: lauf.sh [--fenster] mutter|kwin|weston COMMAND [ARGS...]" >&2; exit 2 ;;
esac
[ $# -gt 0 ] || { echo "lauf.sh: no command to run" >&2; exit 2; }

# Compositor and client share one session bus, as in a desktop session (mutter asks for one).
if [ -z "${QUIZ_WAYLAND_BUS:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is not installed (dbus-daemon)"; exit 1; }
    exec env QUIZ_WAYLAND_BUS=1 dbus-run-session -- "$0" ${fenster:+--fenster} "$kompositor" "$@"
fi

declare -A paket=([mutter]=mutter [kwin]="kwin-wayland, with kwin-style-breeze" [weston]=weston)
declare -A programm=([mutter]=mutter [kwin]=kwin_wayland [weston]=weston)
command -v "${programm[$kompositor]}" >/dev/null \
    || { echo "FAIL: ${programm[$kompositor]} is not installed (${paket[$kompositor]})"; exit 1; }
if [ -n "${QT_WAYLAND_PLUGIN:-}" ] && [ ! -e "$QT_WAYLAND_PLUGIN" ]; then
    echo "FAIL: Qt's Wayland platform is not installed ($QT_WAYLAND_PLUGIN; package qt6-wayland)"
    exit 1
fi

# Built with the leak checker: Mesa's EGL, which Qt's Wayland platform starts, unloads its
# software driver before the check, and a block the driver kept (128 bytes, once) is known only
# by the frames below it; the slow unwinder reaches them (tests/lsan.supp names Mesa's EGL).
if [ -n "${LSAN_OPTIONS:-}" ]; then
    export LSAN_OPTIONS=$LSAN_OPTIONS:fast_unwind_on_malloc=0
fi

laufzeit=$(mktemp -d)   # mode 0700, as a Wayland runtime folder must be
chmod 0700 "$laufzeit"
# No settings of this machine's user reach the compositor; KWin finds its window script here.
mkdir -p "$laufzeit/konfig" "$laufzeit/daten"
socket=quiz-wayland-$$
log=$laufzeit/kompositor.log
pid=
aufraeumen() {
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    rm -rf "$laufzeit"
}
trap aufraeumen EXIT

# starten: becomes the compositor, its settings and runtime folder the private ones.
starten() {
    export XDG_RUNTIME_DIR=$laufzeit XDG_CONFIG_HOME=$laufzeit/konfig XDG_DATA_HOME=$laufzeit/daten
    unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
    case $kompositor in
    mutter)
        # The geometry and window-state topics are mutter's own record of where it put a window.
        MUTTER_DEBUG=geometry,window-state exec mutter --wayland --headless --no-x11 \
            --virtual-monitor 1024x768 --wayland-display="$socket" ;;
    kwin)
        # kwin_wayland carries a file capability (to raise its own limits) that a container may
        # refuse to execute; a copy without it runs the same compositor.
        cp "$(command -v kwin_wayland)" "$laufzeit/kwin_wayland"
        mkdir -p "$laufzeit/daten/kwin/scripts"
        cp -r "$hier/kwin-fenster" "$laufzeit/daten/kwin/scripts/quiz-fenster"
        QT_LOGGING_RULES=kwin_scripting.debug=true exec "$laufzeit/kwin_wayland" --virtual \
            --socket "$socket" --width 1024 --height 768 ;;
    weston)
        exec weston --backend=headless-backend.so --socket="$socket" --no-config --idle-time=0 \
            --width=1024 --height=768 ;;
    esac
}
(starten) > "$log" 2>&1 &
pid=$!
# Its status when it was asked to end (SIGTERM): KWin says 15.
normal=0
[ "$kompositor" != kwin ] || normal=15

zeige_log() {
    echo "$kompositor's log:" >&2
    cat "$log" >&2
}
# Wait for the compositor's socket; give up at once if the compositor ends first.
for _ in $(seq 1 400); do
    [ -S "$laufzeit/$socket" ] && break
    if ! kill -0 "$pid" 2>/dev/null; then
        rc=0; wait "$pid" || rc=$?; pid=
        echo "FAIL: $kompositor ended before it offered its socket (exit status $rc)" >&2
        zeige_log
        exit 1
    fi
    sleep 0.05
done
[ -S "$laufzeit/$socket" ] || { echo "FAIL: $kompositor offered no socket within 20 seconds" >&2; zeige_log; exit 1; }

rc=0
env -u DISPLAY XDG_RUNTIME_DIR="$laufzeit" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland "$@" || rc=$?
# Asked to end, the compositor ends with its usual status; any other says it ended during the
# run (a crash: 139), which kill -0 cannot tell while the dead process is not yet reaped.
kill "$pid" 2>/dev/null || true
ende=0
wait "$pid" || ende=$?
pid=
if [ "$ende" -ne "$normal" ]; then
    echo "FAIL: $kompositor ended during the run (exit status $ende)" >&2
    [ "$rc" -ne 0 ] || rc=1
fi
if [ "$rc" -eq 0 ] && [ -n "$fenster" ]; then
    /usr/bin/python3 "$hier/fensterbericht.py" "$kompositor" "$log" || rc=$?
fi
if [ "$rc" -ne 0 ]; then
    echo "FAIL: '$*' ended with exit code $rc" >&2
    zeige_log
fi
exit "$rc"
