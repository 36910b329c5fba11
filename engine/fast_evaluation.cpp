#include "engine/fast_evaluation.h"

#include <array>
#include <bit>

#include "engine/attack_bits.h"
#include "engine/evaluation.h"
#include "engine/pawn_zones.h"
#include "engine/piece_tables.h"

namespace kestrin {

namespace {

int32_t PieceValue(const SearchState& state, const EngineParams& params, const AttackBits& bits,
                   int p) {
    const int kind = engineKindOf[p];
    int32_t value = params.baseValue[kind] + params.mobilityWeight[kind] * bits.coverCount[p];
    if (kind == kPawn) {
        const int zone = PawnZoneTable[sideOf[p]][state.pieceRank[p]][state.pieceFile[p]];
        value += params.pawnZoneBonus[zone];
    }
    return value;
}

// More pieces of the other side than of its own cover p.
bool IsHanging(const AttackBits& bits, int p) { return bits.Attackers(p) > bits.Defenders(p); }

// The value of p to its side together with what its defenders and attackers
// earn from it: the defenders are on p's side, the attackers on the other, so
// an attacker's share counts against p's side.
int32_t Worth(const AttackBits& bits, int p, int32_t value) {
    return value + bits.Defenders(p) * (value >> 5) - bits.Attackers(p) * (value >> 3);
}

// In check, the side to move stands to lose its best hanging piece unless it
// can take the checker; otherwise it can take the opponent's best one. The
// first checker is the lowest index among the other side's pieces.
int32_t HangingTerm(const AttackBits& bits, int toMove,
                    const std::array<int32_t, 2>& largestHanging) {
    const int other = 1 - toMove;
    const PieceSet checkers = bits.coveredBy[firstPieceOf[toMove]] & PiecesOfSide(other);
    if (checkers == 0) return largestHanging[other];
    if (IsHanging(bits, std::countr_zero(checkers))) return 0;
    return -largestHanging[toMove];
}

}  // namespace

int32_t FastEvaluateLeaf(const SearchState& state, const EngineParams& params) {
    const int toMove = state.sideToMove;
    AttackBits bits;
    BuildAttackBits(state, bits);
    if (bits.coveredBy[firstPieceOf[1 - toMove]] & PiecesOfSide(toMove)) return kKingCoveredAtLeaf;

    // One pass over the pieces: the material of both sides with their relation
    // bonuses, and each side's most valuable hanging piece.
    std::array<int32_t, 2> material{};
    std::array<int32_t, 2> largestHanging{};
    for (int p = 0; p < kPieceCount; ++p) {
        if (state.pieceFile[p] == 0) continue;
        const int side = sideOf[p];
        const int32_t value = PieceValue(state, params, bits, p);
        material[side] += Worth(bits, p, value);
        if (value > largestHanging[side] && IsHanging(bits, p)) largestHanging[side] = value;
    }
    return material[toMove] - material[1 - toMove] + HangingTerm(bits, toMove, largestHanging);
}

}  // namespace kestrin
