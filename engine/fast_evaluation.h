// The leaf evaluation again, built for the pruned search: the same score as
// EvaluateLeaf to the point, made from the attack map held as bit rows, with
// every relation sum taken over the set bits of a row only.
#pragma once

#include <cstdint>

#include "engine/engine_params.h"
#include "engine/search_state.h"

namespace kestrin {

// kKingCoveredAtLeaf or the score of the position for the side to move, as
// EvaluateLeaf gives it. Reads the working board only; the evaluation tables
// of the state are left alone.
int32_t FastEvaluateLeaf(const SearchState& state, const EngineParams& params);

}  // namespace kestrin
