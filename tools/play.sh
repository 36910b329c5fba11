#!/bin/sh
# Installs what is missing, builds the optimised game and starts it in the
# play folder play/, where it keeps its settings, its music choice and the
# records saved with the default folder.
set -eu
cd "$(dirname "$0")/.."
./tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target kestrin

# The music and an 8-byte "chess.cfg" with the music on, so that switching
# the music off is remembered between games; both only if not there yet.
mkdir -p play
[ -e play/chess.mid ] || cp ui/resources/chess.mid play/chess.mid
[ -e play/chess.cfg ] || printf '\000\000\000\000\001\000\000\000' >play/chess.cfg

cd play
exec ../build/release/ui/kestrin
