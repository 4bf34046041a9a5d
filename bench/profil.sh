#!/usr/bin/env bash
# Instruction counts of a start to its first complete paint, under callgrind: the installed
# quiz, the start window written by hand and the bare window.
#   bench/profil.sh BUILD_DIR [OUT_DIR]       (PROFIL_BUS=0: without a D-Bus session)
# Then e.g.: callgrind_annotate --inclusive=yes OUT_DIR/callgrind.quiz | head -60
set -euo pipefail
bau=$(cd "${1:-build}" && pwd)
aus=${2:-$bau/profil}
hier=$(cd "$(dirname "$0")" && pwd)
for werkzeug in Xvfb dbus-run-session valgrind cmake; do
    command -v "$werkzeug" >/dev/null || { echo "SKIP: $werkzeug is not installed"; exit 77; }
done
exec dbus-run-session -- /usr/bin/python3 "$hier/profil.py" "$bau" "$aus"
