#!/usr/bin/env bash
# Runs atspi_baum.py against the real program: a private X display and D-Bus session
# (tests/anzeige.py), the accessibility bus started by D-Bus on first use, the program with
# accessibility switched on.
#   atspi.sh PROGRAM
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/../tools/aufruf.sh"
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
'' | -*) echo "atspi.sh: usage: atspi.sh PROGRAM" >&2; exit 2 ;;
esac
[ $# -eq 1 ] || unbekannt "$0" "$2"
programm=$1
# The tests' scripts are a package of the project's root.
export PYTHONPATH="$hier/..${PYTHONPATH:+:$PYTHONPATH}"

if [ -z "${ATSPI_INNEN:-}" ]; then
    # A walk that cannot run must not pass: what is missing is named, and the test fails.
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is not installed"; exit 1; }
    /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "FAIL: python3-pyatspi is not installed"; exit 1; }
    export ATSPI_INNEN=1
    exec /usr/bin/python3 -m tests.anzeige --dbus -- "$0" "$@"
fi

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$programm" &
quiz=$!
rc=0
/usr/bin/python3 -m tests.atspi_baum "$quiz" || rc=$?
kill "$quiz" 2>/dev/null || true
wait "$quiz" 2>/dev/null || true
exit "$rc"
