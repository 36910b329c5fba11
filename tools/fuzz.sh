#!/bin/sh
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a fixed time over its seed
# corpus. Any crash, leak or sanitizer report fails the run; the input that
# caused it is left in build/fuzz/crashes/.
#
#   ./tools/fuzz.sh              every target for 60 seconds
#   ./tools/fuzz.sh --seconds N  every target for N seconds
#   ./tools/fuzz.sh --brief      about a minute in all (the test command uses this)
#   ./tools/fuzz.sh TARGET...    only the named targets
set -eu
cd "$(dirname "$0")/.."

seconds=60
brief=0
targets=""
while [ $# -gt 0 ]; do
    case $1 in
        --seconds) seconds=$2; shift 2 ;;
        --brief) brief=1; shift ;;
        *) targets="$targets $1"; shift ;;
    esac
done

./tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKESTRIN_FUZZ=ON -DKESTRIN_UI=OFF -DKESTRIN_BENCH=OFF >/dev/null
cmake --build build/fuzz -j "$(nproc)"

all_targets=$(cat build/fuzz/tests/fuzz/targets.txt)
[ -n "$targets" ] || targets=$all_targets
count=$(echo $targets | wc -w)
if [ $brief = 1 ]; then
    seconds=$((60 / count))
    [ $seconds -ge 5 ] || seconds=5
fi

mkdir -p build/fuzz/crashes
# The targets' private working folders go here, cleared at every run.
rm -rf build/fuzz/tmp && mkdir -p build/fuzz/tmp
export TMPDIR="$PWD/build/fuzz/tmp"
for target in $targets; do
    # Absolute paths: the targets work inside a temporary folder of their own.
    seeds=$PWD/tests/fuzz/corpus/$target
    work=$PWD/build/fuzz/corpus/$target
    mkdir -p "$work"
    echo "== $target for $seconds s"
    # New inputs go to the work folder; the committed seeds are only read.
    build/fuzz/tests/fuzz/$target -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$PWD/build/fuzz/crashes/$target-" "$work" "$seeds" 2>build/fuzz/$target.log ||
        { tail -40 build/fuzz/$target.log; echo "$target FAILED"; exit 1; }
    grep -E 'stat::number_of_executed_units|Done' build/fuzz/$target.log | tail -2
done
