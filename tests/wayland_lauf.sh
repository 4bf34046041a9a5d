#!/usr/bin/env bash
# Runs a command as a client of a Wayland compositor of its own: weston with its headless
# backend, in a private runtime folder, inside a D-Bus session, on Qt's Wayland platform.
#   wayland_lauf.sh COMMAND [ARGS...]
# QT_WAYLAND_PLUGIN names Qt's Wayland platform plugin; without it (or without weston) the
# run fails and says what is missing.
set -euo pipefail
. "$(dirname "$0")/../tools/aufruf.sh"
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
'' | -*) echo "wayland_lauf.sh: usage: wayland_lauf.sh COMMAND [ARGS...]" >&2; exit 2 ;;
esac

for werkzeug in weston dbus-run-session; do
    command -v "$werkzeug" >/dev/null || { echo "FAIL: $werkzeug is not installed"; exit 1; }
done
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
socket=quiz-wayland-$$
weston=
aufraeumen() {
    if [ -n "$weston" ]; then
        kill "$weston" 2>/dev/null || true
        wait "$weston" 2>/dev/null || true
    fi
    rm -rf "$laufzeit"
}
trap aufraeumen EXIT

# Weston's own log goes to a file, and is shown if anything fails.
XDG_RUNTIME_DIR=$laufzeit weston --backend=headless-backend.so --socket="$socket" --no-config \
    --idle-time=0 --width=1024 --height=768 --log="$laufzeit/weston.log" &
weston=$!

# Wait for the compositor's socket; give up at once if weston ends first.
for _ in $(seq 1 200); do
    [ -S "$laufzeit/$socket" ] && break
    if ! kill -0 "$weston" 2>/dev/null; then
        rc=0; wait "$weston" || rc=$?; weston=
        echo "FAIL: weston ended before it offered its socket (exit code $rc); its log:" >&2
        cat "$laufzeit/weston.log" >&2
        exit 1
    fi
    sleep 0.05
done
[ -S "$laufzeit/$socket" ] || { echo "FAIL: weston offered no socket within 10 seconds" >&2; exit 1; }

rc=0
env -u DISPLAY XDG_RUNTIME_DIR="$laufzeit" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland \
    dbus-run-session -- "$@" || rc=$?
# Asked to end, weston ends with 0; any other status says it ended during the run (a crash:
# 139), which kill -0 cannot tell while the dead process is not yet reaped.
kill "$weston" 2>/dev/null || true
ende=0
wait "$weston" || ende=$?
weston=
if [ "$ende" -ne 0 ]; then
    echo "FAIL: weston ended during the run (exit status $ende)" >&2
    [ "$rc" -ne 0 ] || rc=1
fi
if [ "$rc" -ne 0 ]; then
    echo "FAIL: '$*' ended with exit code $rc; weston's log:" >&2
    cat "$laufzeit/weston.log" >&2
fi
exit "$rc"
