#!/usr/bin/env bash
# Instruction counts of a start to its first complete paint, under callgrind: the installed
# quiz, the start window written by hand and the bare window.
#   bench/profil.sh BUILD_DIR [OUT_DIR]       (PROFIL_BUS=0: without a D-Bus session)
# Then e.g.: callgrind_annotate --inclusive=yes OUT_DIR/callgrind.quiz | head -60
set -euo pipefail
hier=$(cd "$(dirname "$0")" && pwd)
. "$hier/../tools/aufruf.sh"
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
-*) unbekannt "$0" "$1" ;;
esac
[ $# -le 2 ] || unbekannt "$0" "$3"
bau=$(cd "${1:-build}" && pwd)
aus=$(realpath -m "${2:-$bau/profil}")
brauche Xvfb dbus-run-session valgrind cmake
cd "$hier/.."
exec dbus-run-session -- /usr/bin/python3 -m bench.profil "$bau" "$aus"
