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

MadeMove MakeMove(SearchState& state, Move move) {
    const MadeMove made{move, state.pieceFile[move.piece], state.pieceRank[move.piece],
                        state.grid[Cell(move.file, move.rank)]};
    if (made.taken != kNoPiece) state.pieceFile[made.taken] = 0;
    state.grid[Cell(move.file, move.rank)] = move.piece;
    state.grid[Cell(made.fromFile, made.fromRank)] = kNoPiece;
    state.pieceFile[move.piece] = move.file;
    state.pieceRank[move.piece] = move.rank;
    state.sideToMove = 1 - state.sideToMove;
    ++state.ply;
    return made;
}

void TakeBackMove(SearchState& state, const MadeMove& made) {
    const Move move = made.move;
    --state.ply;
    state.sideToMove = 1 - state.sideToMove;
    state.pieceFile[move.piece] = made.fromFile;
    state.pieceRank[move.piece] = made.fromRank;
    state.grid[Cell(made.fromFile, made.fromRank)] = move.piece;
    state.grid[Cell(move.file, move.rank)] = made.taken;
    if (made.taken != kNoPiece) state.pieceFile[made.taken] = move.file;
}

}  // namespace kestrin
