#!/usr/bin/env bash
# The quiz for the browser: installs what is missing, builds Qt for WebAssembly once per machine
# (tools/qt-cross.sh), builds the quiz into build-web/site/ and runs its tests in headless
# Chromium (tests/web/). The exit code is non-zero if anything failed.
#   web.sh           all of it
#   web.sh --ohne-tests   build only
set -euo pipefail
cd "$(dirname "$0")/.."
tests=1
[ "${1:-}" = --ohne-tests ] && tests=0
start=$SECONDS

bash tools/install-deps.sh web
qt=$(bash tools/qt-cross.sh web)

# The emblem's pictures are drawn at build time by a helper that runs here, natively.
cmake -S assets/svgbild -B build-web/svgbild -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/svgbild -j"$(nproc)"

# Qt's toolchain finds emscripten through the stand-in emsdk folder of the Qt installation; a
# Node.js from elsewhere than Debian needs to be told where Debian keeps emscripten's modules.
export EMSDK=$qt/emsdk NODE_PATH=/usr/share/nodejs
"$qt/bin/qt-cmake" -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DQUIZ_SVGBILD="$PWD/build-web/svgbild/svgbild" >/dev/null
cmake --build build-web -j"$(nproc)" --target webdesign-quiz site-komprimiert

echo "web: build-web/site/ built in $((SECONDS - start)) s:"
ls -l build-web/site
if [ "$tests" = 1 ]; then
    # Debian's Python, which has python3-selenium.
    /usr/bin/python3 tests/web/im_browser.py build-web/site
    /usr/bin/python3 tests/web/auslieferung.py build-web/site
fi
echo "web: done in $((SECONDS - start)) s"
