#!/usr/bin/env bash
# Runs atspi_baum.py against the real program: a virtual X display, a private D-Bus session
# with the accessibility bus, the program with accessibility switched on.
#   atspi.sh PROGRAM
set -euo pipefail
programm=$1
hier=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ATSPI_INNEN:-}" ]; then
    launcher=/usr/libexec/at-spi-bus-launcher
    for werkzeug in xvfb-run dbus-run-session "$launcher" /usr/bin/python3; do
        command -v "$werkzeug" >/dev/null || { echo "SKIP: $werkzeug is not installed"; exit 77; }
    done
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
    export ATSPI_INNEN=1
    exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- "$0" "$@"
fi

unset QT_QPA_PLATFORM
/usr/libexec/at-spi-bus-launcher --launch-immediately &
bus=$!
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$programm" &
quiz=$!
rc=0
/usr/bin/python3 "$hier/atspi_baum.py" || rc=$?
kill "$quiz" "$bus" 2>/dev/null || true
wait "$quiz" 2>/dev/null || true
exit "$rc"
