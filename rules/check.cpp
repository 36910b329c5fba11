#include "rules/check.h"

#include "rules/movement.h"

namespace kestrin {

namespace {

// 1 if any piece of [first, last] could move onto the square of `king`.
int Attacks(const Position& position, const BoardGrid& grid, int first, int last, int king) {
    const Square target = position.squares[king];
    for (int i = first; i <= last; ++i) {
        const Square from = position.squares[i];
        if (from.file == 0) continue;
        if (CanMove(grid, i, from.file, from.rank, target.file, target.rank)) return 1;
    }
    return 0;
}

}  // namespace

CheckFlags ComputeCheckFlags(const Position& position) {
    CheckFlags flags;
    BoardGrid grid;
    BuildGrid(position, grid);
    if (position.squares[kBlackKing].file != 0) {
        flags.blackKingAttacked = Attacks(position, grid, 0, 15, kBlackKing);
    }
    if (position.squares[kRedKing].file != 0) {
        flags.redKingAttacked = Attacks(position, grid, 16, 31, kRedKing);
    }
    return flags;
}

int IsValidPosition(const Position& position) {
    const int32_t side = position.SideToMove();
    if (side != kRed && side != kBlack) return 0;
    for (int i = 0; i < 32; ++i) {
        const Square square = position.squares[i];
        if (square.file == 0) continue;
        if (square.file < 1 || square.file > 9 || square.rank < 1 || square.rank > 10) return 0;
        for (int earlier = 0; earlier < i; ++earlier) {
            if (position.squares[earlier] == square) return 0;
        }
        if (!IsSquareAllowed(kindOf[i], square.file, square.rank)) return 0;
    }
    return 1;
}

}  // namespace kestrin
