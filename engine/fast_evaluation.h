// The leaf evaluation again, built for the pruned search: the same score as
// EvaluateLeaf to the point, made from the attack map held as bits. Every
// piece that covers q earns the same share of q's value, a thirty-second if it
// defends q and an eighth if it attacks q, so the relation bonuses of a side
// add up to the shares of the pieces its pieces cover, counted once per
// coverer: the sums come from the number of defenders and attackers of each
// piece instead of from a walk over the pairs of the map.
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
