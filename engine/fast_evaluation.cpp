#include "engine/fast_evaluation.h"

#include <array>
#include <bit>

#include "engine/attack_bits.h"
#include "engine/evaluation.h"
#include "engine/pawn_zones.h"
#include "engine/piece_tables.h"

namespace kestrin {

namespace {

template <typename Visit>
void ForEachPiece(PieceSet pieces, Visit visit) {
    while (pieces != 0) {
        visit(std::countr_zero(pieces));
        pieces &= pieces - 1;
    }
}

PieceSet PiecesOnBoard(const SearchState& state) {
    PieceSet pieces = 0;
    for (int p = 0; p < kPieceCount; ++p) {
        if (state.pieceFile[p] != 0) pieces |= PieceBit(p);
    }
    return pieces;
}

struct LeafValues {
    std::array<int32_t, kPieceCount> value{};
    std::array<int32_t, kPieceCount> defendedShare{};  // what a defender earns: value >> 5
    std::array<int32_t, kPieceCount> attackedShare{};  // what an attacker earns: value >> 3
};

LeafValues ValuesOf(const SearchState& state, const EngineParams& params, const AttackBits& bits,
                    PieceSet onBoard) {
    LeafValues values;
    ForEachPiece(onBoard, [&](int p) {
        const int kind = engineKindOf[p];
        int32_t value = params.baseValue[kind] + params.mobilityWeight[kind] * bits.coverCount[p];
        if (kind == kPawn) {
            const int zone = PawnZoneTable[sideOf[p]][state.pieceRank[p]][state.pieceFile[p]];
            value += params.pawnZoneBonus[zone];
        }
        values.value[p] = value;
        values.defendedShare[p] = value >> 5;
        values.attackedShare[p] = value >> 3;
    });
    return values;
}

// What piece p earns for the pieces it covers, friends and enemies.
int32_t RelationBonus(const AttackBits& bits, const LeafValues& values, int p) {
    const PieceSet own = PiecesOfSide(sideOf[p]);
    int32_t bonus = 0;
    ForEachPiece(bits.covers[p] & own, [&](int q) { bonus += values.defendedShare[q]; });
    ForEachPiece(bits.covers[p] & ~own, [&](int q) { bonus += values.attackedShare[q]; });
    return bonus;
}

int32_t MaterialOf(const AttackBits& bits, const LeafValues& values, PieceSet pieces) {
    int32_t sum = 0;
    ForEachPiece(pieces, [&](int p) { sum += values.value[p] + RelationBonus(bits, values, p); });
    return sum;
}

// More enemy pieces than friendly ones cover p.
bool IsHanging(const AttackBits& bits, int p) {
    const PieceSet own = PiecesOfSide(sideOf[p]);
    return std::popcount(bits.coveredBy[p] & ~own) > std::popcount(bits.coveredBy[p] & own);
}

int32_t LargestHangingValue(const AttackBits& bits, const LeafValues& values, PieceSet pieces) {
    int32_t largest = 0;
    ForEachPiece(pieces, [&](int p) {
        if (values.value[p] > largest && IsHanging(bits, p)) largest = values.value[p];
    });
    return largest;
}

// In check, the side to move stands to lose its best hanging piece unless it
// can take the checker; otherwise it can take the opponent's best one. The
// first checker is the lowest index among the other side's pieces.
int32_t HangingTerm(const AttackBits& bits, const LeafValues& values, PieceSet onBoard,
                    int toMove) {
    const int other = 1 - toMove;
    const PieceSet checkers = bits.coveredBy[firstPieceOf[toMove]] & PiecesOfSide(other);
    if (checkers == 0) return LargestHangingValue(bits, values, onBoard & PiecesOfSide(other));
    if (IsHanging(bits, std::countr_zero(checkers))) return 0;
    return -LargestHangingValue(bits, values, onBoard & PiecesOfSide(toMove));
}

}  // namespace

int32_t FastEvaluateLeaf(const SearchState& state, const EngineParams& params) {
    const int toMove = state.sideToMove;
    const int other = 1 - toMove;
    AttackBits bits;
    BuildAttackBits(state, bits);
    if (bits.coveredBy[firstPieceOf[other]] & PiecesOfSide(toMove)) return kKingCoveredAtLeaf;
    const PieceSet onBoard = PiecesOnBoard(state);
    const LeafValues values = ValuesOf(state, params, bits, onBoard);
    const int32_t material = MaterialOf(bits, values, onBoard & PiecesOfSide(toMove)) -
                             MaterialOf(bits, values, onBoard & PiecesOfSide(other));
    return material + HangingTerm(bits, values, onBoard, toMove);
}

}  // namespace kestrin
