// The score of the position on the working board for the side to move, made
// without moving anything: material, mobility and pawn advancement per piece,
// a bonus for the pieces each piece defends and attacks, and a one-move look
// at hanging pieces that depends on whether the side to move is in check.
#pragma once

#include <cstdint>

#include "engine/engine_params.h"
#include "engine/search_state.h"

namespace kestrin {

// The side to move could take the opposing king.
constexpr int32_t kKingCoveredAtLeaf = 9700;

// Fills the evaluation tables afresh and returns kKingCoveredAtLeaf or the
// score; the board, the side to move and the ply are left as they were.
int32_t EvaluateLeaf(SearchState& state, const EngineParams& params);

}  // namespace kestrin
