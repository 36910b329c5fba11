// The position record, the board grid and the piece tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kestrin {

constexpr int kNoPiece = 32;
constexpr int kRedKing = 0;
constexpr int kBlackKing = 16;
constexpr int kRed = 0;
constexpr int kBlack = 1;

// Kinds 0..6 are Red's king, advisor, elephant, horse, rook, cannon, pawn;
// Black's kinds are the same plus 7.
using PieceKind = int;

// Piece index 0..32 to kind and side; entry 32 (no piece) is -1 in both, so an
// empty cell never matches a kind or a side.
extern const std::array<int, 33> kindOf;
extern const std::array<int, 33> sideOf;

struct Square {
    int8_t file = 0;  // 1..9, 0 = off the board
    int8_t rank = 0;  // 1..10

    bool operator==(const Square&) const = default;
};

struct Move {
    int8_t piece = 0;
    int8_t file = 0;
    int8_t rank = 0;

    bool operator==(const Move&) const = default;
};

// The 68-byte game position. Its bytes are the game record format, so the side
// to move is held as four little-endian bytes whatever the host's byte order.
struct Position {
    std::array<Square, 32> squares{};
    std::array<uint8_t, 4> sideBytes{};

    int32_t SideToMove() const;
    void SetSideToMove(int32_t side);

    bool operator==(const Position&) const = default;
};

constexpr std::size_t kPositionBytes = 68;

// Resets to the initial setup: every square cleared, then each piece on its
// starting square, Red to move.
void ResetPosition(Position& position);
Position InitialPosition();

// Cell file * 12 + rank; border files 0 and 10 and ranks 0 and 11 stay empty.
constexpr int kGridFiles = 11;
constexpr int kGridRanks = 12;
constexpr int kGridCells = kGridFiles * kGridRanks;
using BoardGrid = std::array<int32_t, kGridCells>;

constexpr int Cell(int file, int rank) { return file * kGridRanks + rank; }

void BuildGrid(const Position& position, BoardGrid& grid);

}  // namespace kestrin
