// The comparison of one pruned root search with the plain one, shared by the
// corpus tests of the normal run and the deep ones.
#pragma once

#include "engine/pruned_search.h"
#include "rules/position.h"
#include "tests/engine/root_runs.h"

namespace kestrin::testing {

// The worker's run (third slot as floor) and the analyser's run (every move
// exact) of the pruned search, each held against `reference`, the plain run
// of the same position and depth: the same slots and choices, the same
// progress steps (when the reference has them), the exact run's every score,
// and the worker's reports never below the true score, and equal to it for
// every move of the final slots.
void ExpectPrunedMatchesReference(const Position& position, int depth, const RootRun& reference,
                                  PrunedSearchMemory& memory);

}  // namespace kestrin::testing
