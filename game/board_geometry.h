// Where the squares lie in the window's pixels: the board is drawn at a fixed
// scale, 50 pixels from one line crossing to the next, each piece in a 48 x 48
// cell whose top-left corner is 43 pixels up and left of the square's number
// times 50.
#pragma once

#include <optional>

#include "rules/position.h"

namespace kestrin {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const Rect&) const = default;
};

struct PixelPoint {
    int x = 0;
    int y = 0;

    bool operator==(const PixelPoint&) const = default;
};

constexpr int kSquarePitch = 50;
constexpr int kPieceCellSize = 48;
constexpr int kClientWidth = 462;
constexpr int kClientHeight = 515;

// The region a new game repaints, and the whole client area.
constexpr Rect kBoardRedrawRect{0, 0, 457, 507};
constexpr Rect kClientRect{0, 0, kClientWidth, kClientHeight};

// Top-left corner of the piece cell of square (file, rank).
constexpr PixelPoint CellTopLeft(int file, int rank) {
    return {kSquarePitch * file - 43, kSquarePitch * rank - 43};
}

// The 48 x 48 cell of a square, right and bottom exclusive plus one, as the
// blink step repaints it.
constexpr Rect CellRect(int file, int rank) {
    return {kSquarePitch * file - 43, kSquarePitch * rank - 43, kSquarePitch * file + 5,
            kSquarePitch * rank + 5};
}

// The smallest rectangle holding the two 50 x 50 blocks whose top-left corners
// are a and b: what a travelling piece has to repaint for one step.
Rect BlockUnion(PixelPoint a, PixelPoint b);

// The square whose 49 x 49 hit area holds the pixel, or nothing for the one-pixel
// gaps between squares and everything off the board.
std::optional<Square> SquareAtPixel(int x, int y);

}  // namespace kestrin
