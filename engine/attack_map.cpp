#include "engine/attack_map.h"

#include "engine/board_areas.h"
#include "engine/piece_tables.h"

namespace kestrin {

namespace {

// Records the squares one piece covers.
class Coverer {
  public:
    Coverer(SearchState& searchState, int coveringPiece)
        : state(searchState),
          piece(coveringPiece),
          side(sideOf[coveringPiece]),
          file(searchState.pieceFile[coveringPiece]),
          rank(searchState.pieceRank[coveringPiece]) {}

    void CoverByKind() {
        switch (engineKindOf[piece]) {
            case kKing: CoverKing(); break;
            case kAdvisor: CoverAdvisor(); break;
            case kElephant: CoverElephant(); break;
            case kHorse: CoverHorse(); break;
            case kRook: CoverRook(); break;
            case kCannon: CoverCannon(); break;
            default: CoverPawn(); break;
        }
    }

  private:
    bool IsEmpty(int f, int r) const { return state.grid[Cell(f, r)] == kNoPiece; }

    void Cover(int f, int r) {
        ++state.coverCount[piece];
        const int occupant = state.grid[Cell(f, r)];
        if (occupant != kNoPiece) state.attackMap[piece][occupant] = 1;
    }

    void CoverInPalace(int f, int r) {
        if (InPalace(side, f, r)) Cover(f, r);
    }

    void CoverElephantStep(int f, int r, int midFile, int midRank) {
        if (InOwnHalf(side, f, r) && IsEmpty(midFile, midRank)) Cover(f, r);
    }

    void CoverHorseStep(int f, int r, int legFile, int legRank) {
        if (OnBoard(f, r) && IsEmpty(legFile, legRank)) Cover(f, r);
    }

    // Two kings on one file with nothing between them cover each other.
    void CoverFacingKing() {
        const int otherKing = firstPieceOf[1 - side];
        if (state.pieceFile[otherKing] != file) return;
        const int blackRank = state.pieceRank[firstPieceOf[kBlack]];
        const int redRank = state.pieceRank[firstPieceOf[kRed]];
        for (int r = blackRank + 1; r < redRank; ++r) {
            if (!IsEmpty(file, r)) return;
        }
        Cover(file, state.pieceRank[otherKing]);
    }

    void CoverKing() {
        CoverInPalace(file, rank + 1);
        CoverInPalace(file, rank - 1);
        CoverInPalace(file + 1, rank);
        CoverInPalace(file - 1, rank);
        CoverFacingKing();
    }

    void CoverAdvisor() {
        CoverInPalace(file + 1, rank + 1);
        CoverInPalace(file + 1, rank - 1);
        CoverInPalace(file - 1, rank + 1);
        CoverInPalace(file - 1, rank - 1);
    }

    void CoverElephant() {
        CoverElephantStep(file + 2, rank + 2, file + 1, rank + 1);
        CoverElephantStep(file + 2, rank - 2, file + 1, rank - 1);
        CoverElephantStep(file - 2, rank + 2, file - 1, rank + 1);
        CoverElephantStep(file - 2, rank - 2, file - 1, rank - 1);
    }

    void CoverHorse() {
        CoverHorseStep(file + 2, rank + 1, file + 1, rank);
        CoverHorseStep(file + 2, rank - 1, file + 1, rank);
        CoverHorseStep(file - 2, rank + 1, file - 1, rank);
        CoverHorseStep(file - 2, rank - 1, file - 1, rank);
        CoverHorseStep(file + 1, rank + 2, file, rank + 1);
        CoverHorseStep(file - 1, rank + 2, file, rank + 1);
        CoverHorseStep(file + 1, rank - 2, file, rank - 1);
        CoverHorseStep(file - 1, rank - 2, file, rank - 1);
    }

    // Every square up to and including the first piece.
    template <int stepFile, int stepRank>
    void RookRay() {
        for (int f = file + stepFile, r = rank + stepRank; OnBoard(f, r);
             f += stepFile, r += stepRank) {
            Cover(f, r);
            if (!IsEmpty(f, r)) return;
        }
    }

    void CoverRook() {
        RookRay<1, 0>();
        RookRay<-1, 0>();
        RookRay<0, 1>();
        RookRay<0, -1>();
    }

    // The empty squares before the screen, then the first piece beyond it.
    template <int stepFile, int stepRank>
    void CannonRay() {
        int f = file + stepFile;
        int r = rank + stepRank;
        for (; OnBoard(f, r) && IsEmpty(f, r); f += stepFile, r += stepRank) Cover(f, r);
        for (f += stepFile, r += stepRank; OnBoard(f, r); f += stepFile, r += stepRank) {
            if (!IsEmpty(f, r)) {
                Cover(f, r);
                return;
            }
        }
    }

    void CoverCannon() {
        CannonRay<1, 0>();
        CannonRay<-1, 0>();
        CannonRay<0, 1>();
        CannonRay<0, -1>();
    }

    void CoverPawn() {
        const int forward = side == kRed ? rank - 1 : rank + 1;
        const bool acrossRiver = side == kRed ? rank <= 5 : rank >= 6;
        if (forward >= 1 && forward <= 10) Cover(file, forward);
        if (!acrossRiver) return;
        if (file + 1 <= 9) Cover(file + 1, rank);
        if (file - 1 >= 1) Cover(file - 1, rank);
    }

    SearchState& state;
    const int piece;
    const int side;
    const int file;
    const int rank;
};

}  // namespace

void BuildAttackMap(SearchState& state) {
    for (int piece = 0; piece < kPieceCount; ++piece) {
        if (state.pieceFile[piece] == 0) continue;
        Coverer(state, piece).CoverByKind();
    }
}

}  // namespace kestrin
