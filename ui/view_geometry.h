// The board view's own measures, on top of the board's geometry: the shrunk
// selected piece and the last-move marks.
#pragma once

#include "game/board_geometry.h"

namespace kestrin {

// While the selection blinks the piece is drawn at the standard small icon
// size, its corner moved so that it shrinks about its centre.
constexpr int kHeldPieceSize = 32;
constexpr int kHeldPieceInset = 8;

// The mark geometry: origin (-19, -19) and a square size of 50, so that the
// centre of square (f, r), where its lines cross, is (50f - 19, 50r - 19).
constexpr PixelPoint kMarkOrigin{-19, -19};
constexpr int kMarkSquareSize = 50;

constexpr PixelPoint SquareCentre(int file, int rank) {
    return {kMarkOrigin.x + kMarkSquareSize * file, kMarkOrigin.y + kMarkSquareSize * rank};
}

// The small box marks the source of the last move on its now empty point, the
// large one the target, drawn over the edge of the piece that stands there.
constexpr int kSourceMarkHalf = kMarkSquareSize * 3 / 16;  // 9
constexpr int kTargetMarkHalf = kMarkSquareSize * 7 / 16;  // 21

// The corners of a mark's outline, both inclusive: (cx - d, cy - d) and (cx + d, cy + d).
constexpr Rect MarkBox(int file, int rank, int half) {
    const PixelPoint centre = SquareCentre(file, rank);
    return {centre.x - half, centre.y - half, centre.x + half, centre.y + half};
}

}  // namespace kestrin
