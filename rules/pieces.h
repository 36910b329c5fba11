// The 32 pieces by their fixed indexes: 0..15 Red, 16..31 Black, and within a
// side king, two advisors, two elephants, two horses, two rooks, two cannons
// and five pawns. The index 32 means no piece: an empty square, no capture,
// nothing selected.
#pragma once

#include <array>
#include <cstdint>

#include "rules/piece_kind.h"
#include "rules/side.h"

namespace kestrin {

// Held as wide as a cell of the board grid, which stores one.
using PieceIndex = int32_t;

constexpr int kPieceCount = 32;
constexpr int kPiecesPerSide = 16;
constexpr PieceIndex kNoPiece = 32;
constexpr PieceIndex kRedKing = 0;
constexpr PieceIndex kBlackKing = 16;

constexpr bool IsPiece(PieceIndex piece) { return piece >= 0 && piece < kPieceCount; }

// A side's pieces are the indexes from its king to its last pawn.
constexpr PieceIndex KingOf(Side side) { return side == kRed ? kRedKing : kBlackKing; }
constexpr PieceIndex LastPieceOf(Side side) { return KingOf(side) + kPiecesPerSide - 1; }

// The types of one side's sixteen pieces, in index order.
inline constexpr std::array<PieceType, kPiecesPerSide> kTypesInIndexOrder = {
    PieceType::King,     PieceType::Advisor, PieceType::Advisor, PieceType::Elephant,
    PieceType::Elephant, PieceType::Horse,   PieceType::Horse,   PieceType::Rook,
    PieceType::Rook,     PieceType::Cannon,  PieceType::Cannon,  PieceType::Pawn,
    PieceType::Pawn,     PieceType::Pawn,    PieceType::Pawn,    PieceType::Pawn};

// How many pieces of each type a side has, and where within the side's
// indexes the first of them stands, by type.
inline constexpr std::array<PieceIndex, kPieceTypeCount> kPiecesOfType = [] {
    std::array<PieceIndex, kPieceTypeCount> counts{};
    for (const PieceType type : kTypesInIndexOrder) ++counts[TypeIndex(type)];
    return counts;
}();

inline constexpr std::array<PieceIndex, kPieceTypeCount> kFirstOfType = [] {
    std::array<PieceIndex, kPieceTypeCount> firsts{};
    for (PieceIndex index = kPiecesPerSide - 1; index >= 0; --index)
        firsts[TypeIndex(kTypesInIndexOrder[static_cast<std::size_t>(index)])] = index;
    return firsts;
}();
static_assert(kPiecesOfType[TypeIndex(PieceType::Pawn)] == 5);
static_assert(kFirstOfType[TypeIndex(PieceType::Pawn)] == 11);

// Piece index 0..32 to kind and side; entry 32 (no piece) is None in both, so
// an empty cell never matches a kind or a side.
inline constexpr std::array<Side, kPieceCount + 1> sideOf = [] {
    std::array<Side, kPieceCount + 1> sides{};
    for (PieceIndex piece = 0; piece < kPieceCount; ++piece)
        sides[piece] = piece < kPiecesPerSide ? kRed : kBlack;
    sides[kNoPiece] = Side::None;
    return sides;
}();

inline constexpr std::array<PieceKind, kPieceCount + 1> kindOf = [] {
    std::array<PieceKind, kPieceCount + 1> kinds{};
    for (PieceIndex piece = 0; piece < kPieceCount; ++piece)
        kinds[piece] = KindOfSide(sideOf[piece], kTypesInIndexOrder[piece % kPiecesPerSide]);
    kinds[kNoPiece] = PieceKind::None;
    return kinds;
}();

}  // namespace kestrin
