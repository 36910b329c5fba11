#include "engine/search_state.h"

namespace kestrin {

void LoadPosition(SearchState& state, const Position& position) {
    for (int i = 0; i < kPieceCount; ++i) {
        state.pieceFile[i] = position.squares[i].file;
        state.pieceRank[i] = position.squares[i].rank;
    }
    state.sideToMove = position.SideToMove();
    BuildGrid(position, state.grid);
}

void StorePosition(const SearchState& state, Position& position) {
    for (int i = 0; i < kPieceCount; ++i) {
        position.squares[i] = {state.pieceFile[i], state.pieceRank[i]};
    }
    position.SetSideToMove(state.sideToMove);
}

Move ListedMove(const SearchState& state, int ply, int i) {
    return {state.movePiece[ply][i], state.moveFile[ply][i], state.moveRank[ply][i]};
}

}  // namespace kestrin
