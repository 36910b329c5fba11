// The root of a search run with the pruned search. It lists, scores and ranks
// the root moves exactly as RunRootSearch does, and fills the candidate slots
// with the same moves and scores; only the time differs. For the game's worker
// each root move is searched just far enough to tell whether it beats the
// third slot, since no other move can enter a slot. For the analyser every
// root move gets its exact score.
#pragma once

#include <cstdint>

#include "engine/candidate_slots.h"
#include "engine/engine_params.h"
#include "engine/pruned_search.h"
#include "engine/root_search.h"
#include "engine/search_state.h"
#include "rules/position.h"

namespace kestrin {

enum class RootWindow {
    kSlotsOnly,      // a move that cannot enter the slots gets a bound, not its score
    kEveryMoveExact  // every root move gets its exact score
};

// Below every score: with it as floor a root move's score is exact.
constexpr int32_t kNoScoreFloor = -kUnbounded;

// Scores root move i of the list as SearchRootMove does when its score lies
// above `scoreFloor` (the score compared in the slots, after the capture
// term). Otherwise it reports `scoreFloor` itself as the score, which enters
// no slot whose score is the floor, and the floor less the capture term as
// the search value. So what a root move reports depends on the moves before
// it only through the floor.
RootMoveScore PrunedSearchRootMove(SearchState& state, const EngineParams& params,
                                   PrunedSearchMemory& memory, int i, int32_t scoreFloor);

// RunRootSearch with the pruned search: the same slots, the same callbacks
// after each root move (with exact scores for the moves that can enter a slot,
// or for all moves with kEveryMoveExact), the same way to abandon the search.
template <typename AfterEachMove>
bool RunPrunedRootSearch(SearchState& state, const EngineParams& params, PrunedSearchMemory& memory,
                         const Position& root, int depth, RootWindow window, CandidateSlots& slots,
                         AfterEachMove&& afterEachMove) {
    slots = CandidateSlots{};
    BeginPrunedSearch(memory);
    const int n = BeginRootSearch(state, root, depth);
    for (int i = 0; i < n; ++i) {
        // The slots compare strictly, so a move scoring no more than the third
        // slot enters none of them.
        const int32_t floor = window == RootWindow::kSlotsOnly ? slots.scores[2] : kNoScoreFloor;
        const RootMoveScore scored = PrunedSearchRootMove(state, params, memory, i, floor);
        slots.Offer(scored.move, scored.score);
        if (!afterEachMove(scored, i, n)) return false;
    }
    return true;
}

}  // namespace kestrin
