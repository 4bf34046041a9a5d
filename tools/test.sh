#!/usr/bin/env bash
# Installs what is missing, builds the quiz and runs every test twice: in a normal build, and
# in one built with AddressSanitizer and UndefinedBehaviorSanitizer (leaks are checked at exit).
# Both halves always run; the exit code is non-zero if either failed.
set -uo pipefail
cd "$(dirname "$0")/.."
. tools/aufruf.sh
nur_hilfe "$0" "$@"

bash tools/install-deps.sh test || exit

laufzeitordner

# halb NAME BUILD_DIR CTEST_ARGS -- CMAKE_ARGS: configures, builds and tests one half; its
# ctest summary (or where it stopped) goes to BUILD_DIR/zusammenfassung.
halb() {
    local name=$1 bau=$2 ctest_args=() rc=0
    shift 2
    while [ "$1" != -- ]; do ctest_args+=("$1"); shift; done
    shift
    echo "=== $name: $bau"
    mkdir -p "$bau"
    if ! cmake -S . -B "$bau" "$@" || ! cmake --build "$bau" -j"$(nproc)"; then
        echo "$name: build failed" > "$bau/zusammenfassung"
        return 1
    fi
    (cd "$bau" && ctest -j"$(nproc)" --output-on-failure "${ctest_args[@]}") | tee "$bau/ctest.log"
    rc=${PIPESTATUS[0]}
    { echo "$name:"; grep -E '^[0-9]+% tests passed|^\s+[0-9]+ - |Errors while' "$bau/ctest.log"; } \
        > "$bau/zusammenfassung"
    return "$rc"
}

normal=0 saniert=0
halb "normal build" build -- -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DQUIZ_WERROR=ON -DQUIZ_BENCHMARKS=ON || normal=$?

# valgrind cannot run a program built with ASan: memcheck has its run in the normal build.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0 \
    halb "sanitizer build" build-sanitize -E memcheck -- \
    -DCMAKE_BUILD_TYPE=Debug -DQUIZ_SANITIZE=ON -DBUILD_TESTING=ON -DQUIZ_WERROR=ON -DQUIZ_BENCHMARKS=ON || saniert=$?

echo "=== summary"
cat build/zusammenfassung build-sanitize/zusammenfassung
[ "$normal" -eq 0 ] && [ "$saniert" -eq 0 ]
