#!/usr/bin/env bash
# Installs what is missing, builds the quiz (the program only) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/aufruf.sh
nur_hilfe "$0" "$@"

bash tools/install-deps.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
cmake --build build -j"$(nproc)" --target webdesign-quiz
exec build/app/webdesign-quiz
