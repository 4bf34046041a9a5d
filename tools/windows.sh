#!/usr/bin/env bash
# Installs what is missing, builds Qt for Windows once (cached outside the checkout), cross-builds
# the quiz and its installer package, and runs the Windows tests under Wine.
# Results: build-windows/webdesign-quiz.exe and build-windows/webdesign-quiz.msi.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/aufruf.sh
nur_hilfe "$0" "$@"

bash tools/install-deps.sh windows
qt=$(bash tools/qt-cross.sh windows)

# The emblem's pictures are rendered at build time by a tool that runs here, on Linux.
svgbild build-windows/werkzeug

fuer_qt build-windows/bau "$qt"
cmake -S . -B build-windows/bau -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQUIZ_SVGBILD="$PWD/build-windows/werkzeug/svgbild" -DBUILD_TESTING=ON -DQUIZ_WERROR=ON
cmake --build build-windows/bau -j"$(nproc)"
cp build-windows/bau/webdesign-quiz.exe build-windows/bau/webdesign-quiz.msi build-windows/
ls -l build-windows/webdesign-quiz.exe build-windows/webdesign-quiz.msi

# Wine wants a runtime folder too.
laufzeitordner
cd build-windows/bau
ctest -j"$(nproc)" --output-on-failure
