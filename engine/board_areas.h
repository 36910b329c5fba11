// The areas of the board that limit where the engine's pieces go: the board
// itself, each side's palace and each side's half below the river.
#pragma once

#include "rules/position.h"

namespace kestrin {

constexpr bool OnBoard(int file, int rank) {
    return file >= 1 && file <= 9 && rank >= 1 && rank <= 10;
}

constexpr bool InPalace(int side, int file, int rank) {
    if (file < 4 || file > 6) return false;
    return side == kRed ? rank >= 8 && rank <= 10 : rank >= 1 && rank <= 3;
}

constexpr bool InOwnHalf(int side, int file, int rank) {
    if (file < 1 || file > 9) return false;
    return side == kRed ? rank >= 6 && rank <= 10 : rank >= 1 && rank <= 5;
}

}  // namespace kestrin
