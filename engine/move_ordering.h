// The order in which the pruned search tries the moves of a node. The sooner
// it meets a move good enough to cut the node off, the fewer lines it has to
// look at; the values it finds do not depend on the order. First the move that
// was best when the node was met before, then captures, the most valuable
// victim first and the cheapest attacker first among equal victims, then the
// quiet moves that cut off a sibling at the same ply (killers), and the other
// quiet moves by how often they have cut off the search before (history).
#pragma once

#include <array>
#include <cstdint>

#include "engine/engine_params.h"
#include "engine/search_state.h"
#include "rules/position.h"

namespace kestrin {

using MoveScores = std::array<int32_t, kMaxMoves>;

class MoveOrdering {
  public:
    // Forgets the killers and the history, as at the start of a search.
    void Clear();

    // Scores every move of the list of ply `ply`; a higher score is tried first.
    void ScoreMoves(const SearchState& state, const EngineParams& params, int ply, Move hashMove,
                    MoveScores& scores) const;

    // `move`, made in the position now on the working board at ply `ply` with
    // `remainingDepth` plies to go, cut off the search there.
    void RewardCut(const SearchState& state, int ply, Move move, int remainingDepth);

  private:
    static constexpr int kKillersPerPly = 2;
    std::array<std::array<Move, kKillersPerPly>, kMaxPlies> killers{};
    std::array<std::array<int32_t, kGridCells>, kPieceCount> history{};
};

// Moves the best-scored of the moves i..count-1 of the list of ply `ply` (and
// its score) to place i. Selecting one move at a time costs least when a node
// is cut off after its first few moves.
void PickNextMove(SearchState& state, int ply, int i, MoveScores& scores);

}  // namespace kestrin
