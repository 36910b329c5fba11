// Whole root searches kept as values, so that the pruned search can be held
// against the plain one: every root move as the callback saw it, the progress
// steps and the slots. The golden file serves as a record of plain runs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/candidate_slots.h"
#include "engine/engine_params.h"
#include "engine/pruned_root_search.h"
#include "engine/root_search.h"
#include "rules/position.h"

namespace kestrin::testing {

struct RootRun {
    std::vector<RootMoveScore> moves;  // in the order of the callbacks
    std::vector<int> progress;         // ProgressAfterRootMove after each of them
    CandidateSlots slots;
};

// RunRootSearch, the plain search the game used to play with.
RootRun ReferenceRun(const Position& position, int depth, const EngineParams& params = {});

// RunPrunedRootSearch with the given root window and memory.
RootRun PrunedRun(const Position& position, int depth, RootWindow window,
                  PrunedSearchMemory& memory, const EngineParams& params = {});

// The plain run of a corpus position as the golden file records it (moves and
// slots; no progress), or nothing if the file does not hold it.
std::optional<RootRun> GoldenRun(const std::string& positionName, int depth);

// The move the worker would choose from these slots with a clock reading `tick`.
Move ChosenMove(const CandidateSlots& slots, uint32_t tick);

// "piece 5 to (3, 8)", for failure messages.
std::string Describe(Move move);
std::string Describe(const CandidateSlots& slots);

}  // namespace kestrin::testing
