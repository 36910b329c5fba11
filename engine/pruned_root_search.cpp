#include "engine/pruned_root_search.h"

#include <algorithm>

namespace kestrin {

namespace {

// floor - term kept within the range the search can be given.
int32_t ValueFloor(int32_t scoreFloor, int32_t term) {
    const int64_t floor = int64_t{scoreFloor} - term;
    return static_cast<int32_t>(std::clamp<int64_t>(floor, -kUnbounded, kUnbounded));
}

}  // namespace

RootMoveScore PrunedSearchRootMove(SearchState& state, const EngineParams& params,
                                   PrunedSearchMemory& memory, int i, int32_t scoreFloor) {
    RootMoveScore scored;
    scored.move = ListedMove(state, 0, i);
    const bool captures = state.grid[Cell(scored.move.file, scored.move.rank)] != kNoPiece;
    const int32_t term = captures ? CaptureTerm(params) : 0;
    const int32_t valueFloor = ValueFloor(scoreFloor, term);
    const int32_t value = PrunedSearch(state, params, memory, scored.move.piece, scored.move.file,
                                       scored.move.rank, valueFloor);
    if (value > valueFloor) {
        scored.searchValue = value;
        scored.score = value + term;
    } else {
        scored.searchValue = valueFloor;
        scored.score = scoreFloor;
    }
    return scored;
}

}  // namespace kestrin
