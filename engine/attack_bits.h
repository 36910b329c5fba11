// The attack map of the leaf evaluation held as bit rows: bit q of row p is set
// when piece p reaches the square on which piece q stands. The same map is kept
// by columns too, so that "who covers q" is one word. Rays of rooks and cannons
// are read off per-rank and per-file occupancy bits instead of being walked.
#pragma once

#include <array>
#include <cstdint>

#include "engine/search_state.h"

namespace kestrin {

using PieceSet = uint32_t;  // bit p stands for piece index p

constexpr PieceSet PieceBit(int piece) { return PieceSet{1} << piece; }

// The pieces of one side: Red holds bits 0..15, Black bits 16..31.
constexpr PieceSet PiecesOfSide(int side) { return side == kRed ? 0x0000FFFFu : 0xFFFF0000u; }

struct AttackBits {
    std::array<PieceSet, kPieceCount> covers{};     // row p: the pieces that p reaches
    std::array<PieceSet, kPieceCount> coveredBy{};  // column q: the pieces that reach q
    std::array<int32_t, kPieceCount> coverCount{};  // squares reached, as BuildAttackMap counts
};

// The same coverage as BuildAttackMap, for the position on the working board.
// `bits` must be zero on entry.
void BuildAttackBits(const SearchState& state, AttackBits& bits);

}  // namespace kestrin
