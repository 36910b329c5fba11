#include "engine/move_generator.h"

#include "engine/board_areas.h"
#include "engine/piece_tables.h"

namespace kestrin {

namespace {

// Writes moves straight into the list of one ply. Every Try/List returns true
// when the move just listed takes the opposing king, which ends the list.
class MoveLister {
  public:
    explicit MoveLister(SearchState& searchState)
        : state(searchState),
          ply(searchState.ply),
          side(searchState.sideToMove),
          enemyKing(firstPieceOf[1 - searchState.sideToMove]) {}

    bool ListPiece(int piece) {
        const int file = state.pieceFile[piece];
        const int rank = state.pieceRank[piece];
        switch (engineKindOf[piece]) {
            case kKing: return ListKing(piece, file, rank);
            case kAdvisor: return ListAdvisor(piece, file, rank);
            case kElephant: return ListElephant(piece, file, rank);
            case kHorse: return ListHorse(piece, file, rank);
            case kRook: return ListRook(piece, file, rank);
            case kCannon: return ListCannon(piece, file, rank);
            default: return ListPawn(piece, file, rank);
        }
    }

  private:
    int Occupant(int file, int rank) const { return state.grid[Cell(file, rank)]; }
    bool IsEmpty(int file, int rank) const { return Occupant(file, rank) == kNoPiece; }
    bool IsEnemy(int file, int rank) const { return sideOf[Occupant(file, rank)] == 1 - side; }

    bool List(int piece, int file, int rank) {
        int32_t& count = state.moveCount[ply];
        state.movePiece[ply][count] = static_cast<int8_t>(piece);
        state.moveFile[ply][count] = static_cast<int8_t>(file);
        state.moveRank[ply][count] = static_cast<int8_t>(rank);
        ++count;
        return Occupant(file, rank) == enemyKing;
    }

    // Lists the move unless the target holds a piece of the mover's own side.
    bool Try(int piece, int file, int rank) {
        if (sideOf[Occupant(file, rank)] == side) return false;
        return List(piece, file, rank);
    }

    bool TryInPalace(int piece, int file, int rank) {
        return InPalace(side, file, rank) && Try(piece, file, rank);
    }

    bool TryElephant(int piece, int file, int rank, int midFile, int midRank) {
        return InOwnHalf(side, file, rank) && IsEmpty(midFile, midRank) && Try(piece, file, rank);
    }

    bool TryHorse(int piece, int file, int rank, int legFile, int legRank) {
        return OnBoard(file, rank) && IsEmpty(legFile, legRank) && Try(piece, file, rank);
    }

    // Two kings on one file with nothing between them: the king to move may
    // take the other one, and that capture comes before its ordinary steps.
    bool KingsFace(int file) const {
        const int otherKing = enemyKing;
        if (state.pieceFile[otherKing] != file) return false;
        const int blackRank = state.pieceRank[firstPieceOf[kBlack]];
        const int redRank = state.pieceRank[firstPieceOf[kRed]];
        for (int rank = blackRank + 1; rank < redRank; ++rank) {
            if (!IsEmpty(file, rank)) return false;
        }
        return true;
    }

    bool ListKing(int piece, int file, int rank) {
        if (KingsFace(file)) return List(piece, file, state.pieceRank[enemyKing]);
        return TryInPalace(piece, file, rank + 1) || TryInPalace(piece, file, rank - 1) ||
               TryInPalace(piece, file + 1, rank) || TryInPalace(piece, file - 1, rank);
    }

    bool ListAdvisor(int piece, int file, int rank) {
        return TryInPalace(piece, file + 1, rank + 1) || TryInPalace(piece, file + 1, rank - 1) ||
               TryInPalace(piece, file - 1, rank + 1) || TryInPalace(piece, file - 1, rank - 1);
    }

    bool ListElephant(int piece, int f, int r) {
        return TryElephant(piece, f + 2, r + 2, f + 1, r + 1) ||
               TryElephant(piece, f + 2, r - 2, f + 1, r - 1) ||
               TryElephant(piece, f - 2, r + 2, f - 1, r + 1) ||
               TryElephant(piece, f - 2, r - 2, f - 1, r - 1);
    }

    bool ListHorse(int piece, int f, int r) {
        return TryHorse(piece, f + 2, r + 1, f + 1, r) || TryHorse(piece, f + 2, r - 1, f + 1, r) ||
               TryHorse(piece, f - 2, r + 1, f - 1, r) || TryHorse(piece, f - 2, r - 1, f - 1, r) ||
               TryHorse(piece, f + 1, r + 2, f, r + 1) || TryHorse(piece, f - 1, r + 2, f, r + 1) ||
               TryHorse(piece, f + 1, r - 2, f, r - 1) || TryHorse(piece, f - 1, r - 2, f, r - 1);
    }

    // Empty squares are listed and the ray goes on; the first piece ends it
    // and is listed if it is an enemy.
    template <int stepFile, int stepRank>
    bool RookRay(int piece, int file, int rank) {
        for (int f = file + stepFile, r = rank + stepRank; OnBoard(f, r);
             f += stepFile, r += stepRank) {
            if (IsEmpty(f, r)) {
                if (List(piece, f, r)) return true;
                continue;
            }
            return IsEnemy(f, r) && List(piece, f, r);
        }
        return false;
    }

    bool ListRook(int piece, int f, int r) {
        return RookRay<1, 0>(piece, f, r) || RookRay<-1, 0>(piece, f, r) ||
               RookRay<0, 1>(piece, f, r) || RookRay<0, -1>(piece, f, r);
    }

    // Empty squares before the first piece (the screen) are listed; beyond the
    // screen only the next piece counts, listed if it is an enemy.
    template <int stepFile, int stepRank>
    bool CannonRay(int piece, int file, int rank) {
        int f = file + stepFile;
        int r = rank + stepRank;
        for (; OnBoard(f, r) && IsEmpty(f, r); f += stepFile, r += stepRank) {
            if (List(piece, f, r)) return true;
        }
        for (f += stepFile, r += stepRank; OnBoard(f, r); f += stepFile, r += stepRank) {
            if (!IsEmpty(f, r)) return IsEnemy(f, r) && List(piece, f, r);
        }
        return false;
    }

    bool ListCannon(int piece, int f, int r) {
        return CannonRay<1, 0>(piece, f, r) || CannonRay<-1, 0>(piece, f, r) ||
               CannonRay<0, 1>(piece, f, r) || CannonRay<0, -1>(piece, f, r);
    }

    // A pawn steps forward, and sideways once it has crossed the river.
    bool ListPawn(int piece, int f, int r) {
        const int forward = side == kRed ? r - 1 : r + 1;
        const bool acrossRiver = side == kRed ? r <= 5 : r >= 6;
        if (forward >= 1 && forward <= 10 && Try(piece, f, forward)) return true;
        if (!acrossRiver) return false;
        return (f + 1 <= 9 && Try(piece, f + 1, r)) || (f - 1 >= 1 && Try(piece, f - 1, r));
    }

    SearchState& state;
    const int ply;
    const int side;
    const int enemyKing;
};

}  // namespace

int GenerateMoves(SearchState& state) {
    MoveLister lister(state);
    const int side = state.sideToMove;
    for (int piece = firstPieceOf[side]; piece <= lastPieceOf[side]; ++piece) {
        if (state.pieceFile[piece] == 0) continue;
        if (lister.ListPiece(piece)) return 0;
    }
    return 1;
}

}  // namespace kestrin
