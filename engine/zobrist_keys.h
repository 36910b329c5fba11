// Random keys for hashing positions of the working board: one per piece index
// and board cell, one for the side to move and one per remaining depth. A
// position's key is the exclusive or of the keys of its pieces' squares, so a
// move updates it with two or three exclusive ors.
#pragma once

#include <array>
#include <cstdint>

#include "engine/search_state.h"
#include "rules/position.h"

namespace kestrin {

using PieceCellKeys = std::array<std::array<uint64_t, kGridCells>, kPieceCount>;

struct ZobristKeys {
    PieceCellKeys pieceOnCell{};
    uint64_t blackToMove = 0;
    std::array<uint64_t, kMaxPlies + 1> remainingDepth{};
};

// Fixed keys, the same in every run, so that a search is reproducible.
extern const ZobristKeys kZobrist;

// The key of the pieces on the working board (without side or depth).
uint64_t PiecesKey(const SearchState& state);

}  // namespace kestrin
