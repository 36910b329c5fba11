// The engine's view of the pieces: an uncoloured kind per piece index and the
// range of indexes of each side. The first index of a side is its king.
#pragma once

#include <array>

#include "rules/position.h"

namespace kestrin {

constexpr int kKing = 0;
constexpr int kAdvisor = 1;
constexpr int kElephant = 2;
constexpr int kHorse = 3;
constexpr int kRook = 4;
constexpr int kCannon = 5;
constexpr int kPawn = 6;

// Piece index 0..32 to uncoloured kind; entry 32 (no piece) is -1.
inline constexpr std::array<int, 33> engineKindOf = {
    0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6,  //
    0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 6, 6, 6,  //
    -1};

inline constexpr std::array<int, 2> firstPieceOf = {0, 16};
inline constexpr std::array<int, 2> lastPieceOf = {15, 31};

}  // namespace kestrin
