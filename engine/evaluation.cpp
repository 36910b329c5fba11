#include "engine/evaluation.h"

#include "engine/attack_map.h"
#include "engine/pawn_zones.h"
#include "engine/piece_tables.h"

namespace kestrin {

namespace {

void ClearTables(SearchState& state) {
    for (auto& row : state.attackMap) row.fill(0);
    state.coverCount.fill(0);
    state.pieceValue.fill(0);
    state.relationBonus.fill(0);
    state.guardBalance.fill(0);
}

bool CoversPieceOfSide(const SearchState& state, int side, int covered) {
    for (int p = firstPieceOf[side]; p <= lastPieceOf[side]; ++p) {
        if (state.attackMap[p][covered]) return true;
    }
    return false;
}

void ComputePieceValues(SearchState& state, const EngineParams& params) {
    for (int p = 0; p < kPieceCount; ++p) {
        if (state.pieceFile[p] == 0) continue;
        const int kind = engineKindOf[p];
        int32_t value = params.baseValue[kind] + params.mobilityWeight[kind] * state.coverCount[p];
        if (kind == kPawn) {
            const int zone = PawnZoneTable[sideOf[p]][state.pieceRank[p]][state.pieceFile[p]];
            value += params.pawnZoneBonus[zone];
        }
        state.pieceValue[p] = value;
    }
}

// A defended piece is worth a thirty-second of its value to its defender, an
// attacked one an eighth to its attacker.
void ApplyRelations(SearchState& state) {
    for (int p = 0; p < kPieceCount; ++p) {
        for (int q = 0; q < kPieceCount; ++q) {
            if (!state.attackMap[p][q]) continue;
            if (sideOf[p] == sideOf[q]) {
                state.relationBonus[p] += state.pieceValue[q] >> 5;
                state.guardBalance[q] += 1;
            } else {
                state.relationBonus[p] += state.pieceValue[q] >> 3;
                state.guardBalance[q] -= 1;
            }
        }
    }
}

int32_t MaterialOf(const SearchState& state, int side) {
    int32_t sum = 0;
    for (int p = firstPieceOf[side]; p <= lastPieceOf[side]; ++p) {
        if (state.pieceFile[p] != 0) sum += state.pieceValue[p] + state.relationBonus[p];
    }
    return sum;
}

// The most valuable piece of a side that more enemies than friends cover.
int32_t LargestHangingValue(const SearchState& state, int side) {
    int32_t largest = 0;
    for (int p = firstPieceOf[side]; p <= lastPieceOf[side]; ++p) {
        if (state.guardBalance[p] < 0 && state.pieceValue[p] > largest)
            largest = state.pieceValue[p];
    }
    return largest;
}

// The first piece of `side` that covers the king of the other side, or -1.
int FirstChecker(const SearchState& state, int side) {
    const int king = firstPieceOf[1 - side];
    for (int p = firstPieceOf[side]; p <= lastPieceOf[side]; ++p) {
        if (state.attackMap[p][king]) return p;
    }
    return -1;
}

// In check, the side to move stands to lose its best hanging piece unless it
// can take the checker; otherwise it can take the opponent's best one.
int32_t HangingTerm(const SearchState& state, int toMove, int other) {
    const int checker = FirstChecker(state, other);
    if (checker < 0) return LargestHangingValue(state, other);
    if (state.guardBalance[checker] < 0) return 0;
    return -LargestHangingValue(state, toMove);
}

}  // namespace

int32_t EvaluateLeaf(SearchState& state, const EngineParams& params) {
    const int toMove = state.sideToMove;
    const int other = 1 - toMove;
    ClearTables(state);
    BuildAttackMap(state);
    if (CoversPieceOfSide(state, toMove, firstPieceOf[other])) return kKingCoveredAtLeaf;
    ComputePieceValues(state, params);
    ApplyRelations(state);
    const int32_t material = MaterialOf(state, toMove) - MaterialOf(state, other);
    return material + HangingTerm(state, toMove, other);
}

}  // namespace kestrin
