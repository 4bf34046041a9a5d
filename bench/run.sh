#!/usr/bin/env bash
# Runs the benchmarks on a virtual X display, in a D-Bus session as on a desktop, and prints
# the table.
#   bench/run.sh [BUILD_DIR]            a full measurement (about a minute)
#   bench/run.sh --einmal [BUILD_DIR]   each benchmark once, on a tiny count (CI)
# Build first: cmake -S . -B build -DCMAKE_BUILD_TYPE=Release && cmake --build build
set -euo pipefail
einmal=""
if [ "${1:-}" = --einmal ]; then einmal=--einmal; shift; fi
bau=$(cd "${1:-build}" && pwd)
hier=$(cd "$(dirname "$0")" && pwd)
for werkzeug in xvfb-run dbus-run-session python3; do
    command -v "$werkzeug" >/dev/null || { echo "SKIP: $werkzeug is not installed"; exit 77; }
done
unset QT_QPA_PLATFORM
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- python3 "$hier/tabelle.py" $einmal "$bau"
