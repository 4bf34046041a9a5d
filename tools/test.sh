#!/usr/bin/env bash
# Installs what is missing, builds the quiz and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh test

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure)
