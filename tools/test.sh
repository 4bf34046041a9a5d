#!/usr/bin/env bash
# Installs what is missing, builds the quiz and runs every test: once in a normal build, once
# built with AddressSanitizer and UndefinedBehaviorSanitizer (leaks are checked at exit).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh test

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure)

# valgrind cannot run a program built with ASan: memcheck has its run in the normal build.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
(cd build-sanitize && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --output-on-failure -E memcheck)
