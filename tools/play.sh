#!/bin/sh
# Installs what is missing, builds the optimised build and starts the game.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)"
echo "Kestrin is built, but its window is not there yet: only the rules can be tried, through the tests."
