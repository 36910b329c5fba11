#!/bin/sh
# Installs what is missing, then builds and runs every test twice: in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer, and in the optimised
# build the game itself uses. The engine's thread tests also run under
# ThreadSanitizer. Any failure stops the run with a non-zero status. Tests
# labelled "slow" are left out; `ctest --test-dir build/release -L slow` runs them.
set -eu
cd "$(dirname "$0")/.."

./tools/install-deps.sh

jobs=$(nproc)
ctest_args="--output-on-failure --timeout 900 -j $jobs"

build() {  # build <folder> <cmake options...>
    folder=$1
    shift
    echo "== Building $folder"
    cmake -S . -B "$folder" -DKESTRIN_WERROR=ON "$@" >/dev/null
    cmake --build "$folder" -j "$jobs"
}

build build/asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_SANITIZE=ON -DKESTRIN_BENCH=OFF
echo "== Tests with AddressSanitizer and UndefinedBehaviorSanitizer"
ASAN_OPTIONS=halt_on_error=1:detect_stack_use_after_return=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build/asan -LE slow $ctest_args

build build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRIN_TSAN=ON -DKESTRIN_UI=OFF -DKESTRIN_BENCH=OFF
echo "== Thread tests with ThreadSanitizer"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    ctest --test-dir build/tsan -L tsan --no-tests=ignore $ctest_args

if [ -x tools/fuzz.sh ]; then
    echo "== Fuzzing every file reader briefly"
    ./tools/fuzz.sh --brief
fi

build build/release -DCMAKE_BUILD_TYPE=Release
echo "== Tests in the optimised build"
ctest --test-dir build/release -LE slow $ctest_args
