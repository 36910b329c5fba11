#include "game/board_geometry.h"

#include <algorithm>

namespace kestrin {

namespace {

constexpr int kBlockSize = 50;
constexpr int kBoardOffset = 7;  // the line of pixels left of and above square (1, 1)

}  // namespace

Rect BlockUnion(PixelPoint a, PixelPoint b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + kBlockSize,
            std::max(a.y, b.y) + kBlockSize};
}

std::optional<Square> SquareAtPixel(int x, int y) {
    // Division truncates towards zero, so pixels left of or above the board give a
    // remainder of 0 or less and are refused with the gaps between squares.
    const int qx = (x - kBoardOffset) / kSquarePitch;
    const int mx = (x - kBoardOffset) % kSquarePitch;
    const int qy = (y - kBoardOffset) / kSquarePitch;
    const int my = (y - kBoardOffset) % kSquarePitch;
    if (mx < 1 || mx > 49 || my < 1 || my > 49) return std::nullopt;
    const int file = qx + 1;
    const int rank = qy + 1;
    if (file < 1 || file > 9 || rank < 1 || rank > 10) return std::nullopt;
    return Square{static_cast<int8_t>(file), static_cast<int8_t>(rank)};
}

}  // namespace kestrin
