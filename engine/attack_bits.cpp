#include "engine/attack_bits.h"

#include <bit>

#include "engine/board_areas.h"
#include "engine/piece_tables.h"

namespace kestrin {

namespace {

// ---- Short steps, worked out once for every square --------------------------

// A square reached in one step, provided the square `mustBeEmpty` is empty.
// Cell 0 is a border cell, always empty, so a step without a condition names it.
struct Step {
    uint8_t target = 0;
    uint8_t mustBeEmpty = 0;
};

struct StepList {
    std::array<Step, 8> steps{};
    int count = 0;

    constexpr void Add(int file, int rank, int emptyFile = 0, int emptyRank = 0) {
        steps[count++] = {static_cast<uint8_t>(Cell(file, rank)),
                          static_cast<uint8_t>(Cell(emptyFile, emptyRank))};
    }
};

using StepTable = std::array<std::array<StepList, kGridCells>, 2>;  // [side][cell]

template <typename AddSteps>
constexpr StepTable MakeStepTable(AddSteps addSteps) {
    StepTable table{};
    for (int side = 0; side < 2; ++side) {
        for (int file = 1; file <= 9; ++file) {
            for (int rank = 1; rank <= 10; ++rank) {
                addSteps(table[side][Cell(file, rank)], side, file, rank);
            }
        }
    }
    return table;
}

// The king's palace steps; the facing cover depends on the board and is added
// separately.
constexpr StepTable kKingSteps = MakeStepTable([](StepList& list, int side, int f, int r) {
    const int targets[4][2] = {{f, r + 1}, {f, r - 1}, {f + 1, r}, {f - 1, r}};
    for (const auto& t : targets) {
        if (InPalace(side, t[0], t[1])) list.Add(t[0], t[1]);
    }
});

constexpr StepTable kAdvisorSteps = MakeStepTable([](StepList& list, int side, int f, int r) {
    const int targets[4][2] = {{f + 1, r + 1}, {f + 1, r - 1}, {f - 1, r + 1}, {f - 1, r - 1}};
    for (const auto& t : targets) {
        if (InPalace(side, t[0], t[1])) list.Add(t[0], t[1]);
    }
});

constexpr StepTable kElephantSteps = MakeStepTable([](StepList& list, int side, int f, int r) {
    const int steps[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& s : steps) {
        const int tf = f + 2 * s[0];
        const int tr = r + 2 * s[1];
        if (InOwnHalf(side, tf, tr)) list.Add(tf, tr, f + s[0], r + s[1]);
    }
});

constexpr StepTable kHorseSteps = MakeStepTable([](StepList& list, int, int f, int r) {
    // target offset, then the leg square's offset
    const int steps[8][4] = {{2, 1, 1, 0}, {2, -1, 1, 0}, {-2, 1, -1, 0}, {-2, -1, -1, 0},
                             {1, 2, 0, 1}, {-1, 2, 0, 1}, {1, -2, 0, -1}, {-1, -2, 0, -1}};
    for (const auto& s : steps) {
        if (OnBoard(f + s[0], r + s[1])) list.Add(f + s[0], r + s[1], f + s[2], r + s[3]);
    }
});

constexpr StepTable kPawnSteps = MakeStepTable([](StepList& list, int side, int f, int r) {
    const int forward = side == kRed ? r - 1 : r + 1;
    const bool acrossRiver = side == kRed ? r <= 5 : r >= 6;
    if (forward >= 1 && forward <= 10) list.Add(f, forward);
    if (!acrossRiver) return;
    if (f + 1 <= 9) list.Add(f + 1, r);
    if (f - 1 >= 1) list.Add(f - 1, r);
});

constexpr bool KindsRunInOrder() {
    constexpr int kKindOfOffset[16] = {kKing,  kAdvisor, kAdvisor, kElephant, kElephant, kHorse,
                                       kHorse, kRook,    kRook,    kCannon,   kCannon,   kPawn,
                                       kPawn,  kPawn,    kPawn,    kPawn};
    for (int p = 0; p < kPieceCount; ++p) {
        if (engineKindOf[p] != kKindOfOffset[p % 16]) return false;
    }
    return true;
}
static_assert(KindsRunInOrder(), "CoverSide relies on the order of kinds within a side");

// ---- Rays, read off occupancy bits ------------------------------------------

// Occupied squares of each rank (bit = file) and of each file (bit = rank).
struct Occupancy {
    std::array<uint32_t, kGridRanks> byRank{};
    std::array<uint32_t, kGridFiles> byFile{};
};

// The occupied squares of one line beyond `from`, in the direction of the ray.
template <bool upward>
uint32_t Beyond(uint32_t line, int from) {
    return upward ? line & (~uint32_t{0} << (from + 1)) : line & ((uint32_t{1} << from) - 1);
}

template <bool upward>
int Nearest(uint32_t occupied) {
    return upward ? std::countr_zero(occupied) : std::bit_width(occupied) - 1;
}

template <bool upward>
uint32_t WithoutNearest(uint32_t occupied) {
    return occupied & ~(uint32_t{1} << Nearest<upward>(occupied));
}

class AttackBuilder {
  public:
    AttackBuilder(const SearchState& searchState, AttackBits& attackBits)
        : state(searchState), bits(attackBits) {
        for (int p = 0; p < kPieceCount; ++p) {
            const int file = state.pieceFile[p];
            if (file == 0) continue;
            const int rank = state.pieceRank[p];
            occupancy.byRank[rank] |= uint32_t{1} << file;
            occupancy.byFile[file] |= uint32_t{1} << rank;
        }
    }

    // Within a side the pieces come in a fixed order of kinds, so each kind
    // is a run of indexes and needs no look-up.
    void CoverSide(int side) {
        const int first = firstPieceOf[side];
        CoverKing(first);
        for (int p = first + 1; p <= first + 2; ++p) CoverByTable(p, kAdvisorSteps);
        for (int p = first + 3; p <= first + 4; ++p) CoverByTable(p, kElephantSteps);
        for (int p = first + 5; p <= first + 6; ++p) CoverByTable(p, kHorseSteps);
        for (int p = first + 7; p <= first + 8; ++p) CoverRays<false>(p);
        for (int p = first + 9; p <= first + 10; ++p) CoverRays<true>(p);
        for (int p = first + 11; p <= first + 15; ++p) CoverByTable(p, kPawnSteps);
    }

  private:
    // The piece on `cell`, if any, is covered by `piece`; the square is not counted.
    void MarkOccupant(int piece, int cell) {
        const int occupant = state.grid[cell];
        if (occupant == kNoPiece) return;
        bits.coveredBy[occupant] |= PieceBit(piece);
        ++bits.coverers[sideOf[occupant] ^ sideOf[piece]][occupant];
    }

    void Cover(int piece, int cell) {
        ++bits.coverCount[piece];
        MarkOccupant(piece, cell);
    }

    bool IsOnBoard(int piece) const { return state.pieceFile[piece] != 0; }

    int CellOf(int piece) const { return Cell(state.pieceFile[piece], state.pieceRank[piece]); }

    void CoverByTable(int piece, const StepTable& table) {
        if (IsOnBoard(piece)) CoverSteps(piece, table[sideOf[piece]][CellOf(piece)]);
    }

    void CoverKing(int king) {
        if (!IsOnBoard(king)) return;
        CoverSteps(king, kKingSteps[sideOf[king]][CellOf(king)]);
        CoverFacingKing(king, state.pieceFile[king]);
    }

    void CoverSteps(int piece, const StepList& list) {
        for (int i = 0; i < list.count; ++i) {
            const Step step = list.steps[i];
            if (state.grid[step.mustBeEmpty] == kNoPiece) Cover(piece, step.target);
        }
    }

    // Two kings on one file with nothing between them cover each other.
    void CoverFacingKing(int king, int file) {
        const int otherKing = firstPieceOf[1 - sideOf[king]];
        if (state.pieceFile[otherKing] != file) return;
        const int blackRank = state.pieceRank[firstPieceOf[kBlack]];
        const int redRank = state.pieceRank[firstPieceOf[kRed]];
        const uint32_t between =
            Beyond<true>(Beyond<false>(occupancy.byFile[file], redRank), blackRank);
        if (between == 0) Cover(king, Cell(file, state.pieceRank[otherKing]));
    }

    template <bool cannon>
    void CoverRays(int piece) {
        if (!IsOnBoard(piece)) return;
        const int file = state.pieceFile[piece];
        const int rank = state.pieceRank[piece];
        CoverRay<cannon, true, true>(piece, file, rank);
        CoverRay<cannon, true, false>(piece, file, rank);
        CoverRay<cannon, false, true>(piece, file, rank);
        CoverRay<cannon, false, false>(piece, file, rank);
    }

    // A rook covers every square up to and including the first piece; a cannon
    // the empty squares before the screen and the first piece beyond it.
    template <bool cannon, bool alongRank, bool upward>
    void CoverRay(int piece, int file, int rank) {
        const int from = alongRank ? file : rank;
        const int edge = upward ? (alongRank ? 9 : 10) : 1;
        const uint32_t line = alongRank ? occupancy.byRank[rank] : occupancy.byFile[file];
        const uint32_t occupied = Beyond<upward>(line, from);
        if (occupied == 0) {
            bits.coverCount[piece] += upward ? edge - from : from - edge;
            return;
        }
        const int first = Nearest<upward>(occupied);
        const int distance = upward ? first - from : from - first;
        if constexpr (!cannon) {
            bits.coverCount[piece] += distance;
            MarkOccupant(piece, alongRank ? Cell(first, rank) : Cell(file, first));
        } else {
            bits.coverCount[piece] += distance - 1;
            const uint32_t pastScreen = WithoutNearest<upward>(occupied);
            if (pastScreen == 0) return;
            const int second = Nearest<upward>(pastScreen);
            Cover(piece, alongRank ? Cell(second, rank) : Cell(file, second));
        }
    }

    const SearchState& state;
    AttackBits& bits;
    Occupancy occupancy;
};

}  // namespace

void BuildAttackBits(const SearchState& state, AttackBits& bits) {
    AttackBuilder builder(state, bits);
    builder.CoverSide(kRed);
    builder.CoverSide(kBlack);
}

}  // namespace kestrin
