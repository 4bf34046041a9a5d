#!/usr/bin/env bash
# Measures the installed quiz from outside on a virtual X display of its own, beside a bare Qt
# window and the start window written by hand, in a D-Bus session as on a desktop (and once
# without one), and prints the table.
#   bench/run.sh [BUILD_DIR]            a full measurement (a few minutes)
#   bench/run.sh --einmal [BUILD_DIR]   tiny counts, to see that it works (CTest)
# Build first: cmake -S . -B build-rel -DCMAKE_BUILD_TYPE=Release -DQUIZ_BENCHMARKS=ON && cmake --build build-rel -j2
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/../tools/aufruf.sh"
einmal=()
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
--einmal) einmal=(--einmal); shift ;;
-*) unbekannt "$0" "$1" ;;
esac
[ $# -le 1 ] || unbekannt "$0" "$2"
bau=$(cd "${1:-build}" && pwd)
# The system's Python, where python3-xlib lives.
brauche Xvfb dbus-run-session cmake python:Xlib.ext.damage python:Xlib.ext.xtest
cd "$hier/.."
exec dbus-run-session -- /usr/bin/python3 -m bench.tabelle "${einmal[@]}" "$bau"
