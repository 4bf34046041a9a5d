#!/usr/bin/env bash
# The browser benchmark: after tools/web.sh, builds the bare Qt window the same way and times
# both pages in headless Chromium (bench/web/messung.py), then runs Lighthouse (from the npm
# registry) on both on its mobile and desktop profiles (bench/web/lighthouse.py).
#   bench/web.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/aufruf.sh
case ${1:-} in
-h | --help) hilfe "$0"; exit 0 ;;
'' | *[!0-9]*) [ -z "${1:-}" ] || unbekannt "$0" "$1" ;;
esac
[ $# -le 1 ] || unbekannt "$0" "$2"
[ -f build-web/site/index.html ] || { echo "bench/web.sh: run tools/web.sh first" >&2; exit 1; }
qt=$(bash tools/qt-cross.sh web)
fuer_emscripten "$qt"
fuer_qt build-web/leer "$qt"
"$qt/bin/qt-cmake" -S bench/web -B build-web/leer -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQUIZ_SVGBILD="$PWD/build-web/svgbild/svgbild" >/dev/null
cmake --build build-web/leer -j"$(nproc)"
/usr/bin/python3 -m bench.web.messung build-web/site build-web/leer/site --runden "${1:-7}"
lighthouse=$(bash tools/npm-paket.sh --befehl lighthouse lighthouse@12.8.2)
/usr/bin/python3 -m bench.web.lighthouse build-web/site build-web/leer/site --lighthouse "$lighthouse" --runden 3
