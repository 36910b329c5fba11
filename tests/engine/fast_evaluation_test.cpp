// The leaf evaluation from bits against the plain one, which stays as its
// check: the same score, and the same coverage, defenders and attackers as the
// plain attack map, at every leaf of whole search trees and on a few boards
// made for the purpose, with the built-in weights and with random ones.
#include "engine/fast_evaluation.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <random>

#include "engine/attack_bits.h"
#include "engine/attack_map.h"
#include "engine/evaluation.h"
#include "engine/move_generator.h"
#include "engine/piece_tables.h"
#include "tests/engine/engine_test_support.h"
#include "tests/rules/board_builder.h"

namespace kestrin {
namespace {

using testing::LoadedState;
using testing::MakePosition;

// Calls visit at every position `plies` moves below the one on the board,
// moving as the search does (a capture of a king ends the line there).
void ForEachLeaf(SearchState& state, int plies, const std::function<void()>& visit) {
    if (plies == 0) {
        visit();
        return;
    }
    const int ply = state.ply;
    state.moveCount[ply] = 0;
    if (!GenerateMoves(state)) return;
    for (int i = 0; i < state.moveCount[ply]; ++i) {
        const MadeMove made = MakeMove(state, ListedMove(state, ply, i));
        ForEachLeaf(state, plies - 1, visit);
        TakeBackMove(state, made);
    }
}

// The bit map against the plain one: column q of attackMap is coveredBy[q],
// the same counts of squares, and defenders less attackers is guardBalance.
void ExpectSameCoverage(SearchState& state) {
    SearchState plain = state;
    for (auto& row : plain.attackMap) row.fill(0);
    plain.coverCount.fill(0);
    BuildAttackMap(plain);
    AttackBits bits;
    BuildAttackBits(state, bits);
    for (int q = 0; q < kPieceCount; ++q) {
        PieceSet column = 0;
        int32_t balance = 0;
        for (int p = 0; p < kPieceCount; ++p) {
            if (!plain.attackMap[p][q]) continue;
            column |= PieceBit(p);
            balance += sideOf[p] == sideOf[q] ? 1 : -1;
        }
        ASSERT_EQ(bits.coveredBy[q], column) << "covered piece " << q;
        ASSERT_EQ(bits.Defenders(q) - bits.Attackers(q), balance) << "covered piece " << q;
        ASSERT_EQ(bits.Defenders(q) + bits.Attackers(q), std::popcount(column)) << q;
    }
    ASSERT_EQ(bits.coverCount, plain.coverCount);
}

struct LeafTally {
    int64_t leaves = 0;
    int64_t kingCovered = 0;  // leaves scored 9700
};

LeafTally ExpectSameAtEveryLeaf(const Position& root, int plies, const EngineParams& params) {
    SearchState state = LoadedState(root, plies);
    LeafTally tally;
    ForEachLeaf(state, plies, [&] {
        const int32_t fast = FastEvaluateLeaf(state, params);
        SearchState plain = state;
        ASSERT_EQ(fast, EvaluateLeaf(plain, params)) << "after " << plies << " plies";
        ExpectSameCoverage(state);
        ++tally.leaves;
        tally.kingCovered += fast == kKingCoveredAtLeaf;
    });
    return tally;
}

EngineParams RandomWeights(std::mt19937& random) {
    std::uniform_int_distribution<int32_t> weight(kLowestParam, kHighestParam);
    EngineParams params;
    for (auto& value : params.baseValue) value = weight(random);
    for (auto& value : params.mobilityWeight) value = weight(random);
    for (auto& value : params.pawnZoneBonus) value = weight(random);
    return params;
}

TEST(FastEvaluation, MatchesThePlainOneAtEveryLeafTwoPliesDeepOverTheCorpus) {
    const auto corpus = testing::LoadCorpus();
    ASSERT_GE(corpus.size(), 200u);
    LeafTally total;
    for (std::size_t i = 0; i < corpus.size(); i += 3) {
        SCOPED_TRACE(corpus[i].name);
        const LeafTally tally = ExpectSameAtEveryLeaf(corpus[i].position, 2, EngineParams{});
        total.leaves += tally.leaves;
        total.kingCovered += tally.kingCovered;
    }
    // Enough leaves, the signal value among them.
    EXPECT_GT(total.leaves, 50000);
    EXPECT_GT(total.kingCovered, 1000);
}

TEST(FastEvaluation, MatchesThePlainOneAtEveryLeafThreePliesDeep) {
    const auto corpus = testing::LoadCorpus();
    for (const char* name : {"000_initial.che", "030_middle.che", "120_ending.che"}) {
        SCOPED_TRACE(name);
        const auto found = std::find_if(corpus.begin(), corpus.end(),
                                        [&](const auto& item) { return item.name == name; });
        ASSERT_NE(found, corpus.end());
        EXPECT_GT(ExpectSameAtEveryLeaf(found->position, 3, EngineParams{}).leaves, 1000);
    }
}

TEST(FastEvaluation, MatchesThePlainOneWithRandomWeights) {
    const auto corpus = testing::LoadCorpus();
    std::mt19937 random(20240611);
    for (std::size_t i = 1; i < corpus.size(); i += 23) {
        SCOPED_TRACE(corpus[i].name);
        const EngineParams params = RandomWeights(random);
        ExpectSameAtEveryLeaf(corpus[i].position, 2, params);
    }
    EngineParams heaviest;
    heaviest.baseValue.fill(kHighestParam);
    heaviest.mobilityWeight.fill(kHighestParam);
    heaviest.pawnZoneBonus.fill(kHighestParam);
    ExpectSameAtEveryLeaf(InitialPosition(), 2, heaviest);
}

struct BoardCase {
    const char* what;
    Position position;
};

// Boards that put each rule of the evaluation on its own.
const BoardCase kBoards[] = {
    {"the opening, red to move", InitialPosition()},
    {"the opening, black to move", testing::BlackToMove(InitialPosition())},
    {"kings facing on an open file", MakePosition({{0, 5, 10}, {16, 5, 1}, {7, 1, 5}})},
    {"kings on one file with a piece between",
     MakePosition({{0, 5, 10}, {16, 5, 1}, {27, 5, 4}, {7, 1, 5}})},
    {"check by a piece more of the side to move cover",
     MakePosition({{0, 5, 10}, {5, 4, 7}, {8, 1, 5}, {16, 4, 1}, {23, 5, 5}})},
    {"check by an undefended rook, a red piece hanging",
     MakePosition({{0, 5, 10}, {9, 3, 3}, {16, 4, 1}, {23, 5, 3}})},
    {"no check, black pieces hanging",
     MakePosition({{0, 4, 10}, {7, 2, 5}, {16, 6, 1}, {23, 2, 8}, {26, 2, 2}})},
    {"a cannon with a screen and pieces behind it",
     MakePosition({{0, 4, 10}, {9, 5, 5}, {16, 6, 1}, {21, 7, 5}, {22, 9, 5}, {27, 5, 2}})},
    {"pawns across the river at the edges",
     MakePosition({{0, 4, 10}, {11, 1, 1}, {12, 9, 3}, {16, 6, 1}, {27, 1, 10}, {28, 5, 6}})},
    {"no kings at all", MakePosition({{7, 5, 5}, {23, 5, 1}, {13, 5, 4}})},
    {"a red king alone", MakePosition({{0, 5, 9}}, kBlack)},
};

TEST(FastEvaluation, MatchesThePlainOneOnBoardsMadeForEachRule) {
    for (const BoardCase& board : kBoards) {
        SCOPED_TRACE(board.what);
        SearchState state = LoadedState(board.position);
        SearchState plain = state;
        EXPECT_EQ(FastEvaluateLeaf(state, EngineParams{}), EvaluateLeaf(plain, EngineParams{}));
        ExpectSameCoverage(state);
    }
}

TEST(FastEvaluation, LeavesTheWorkingBoardAsItWas) {
    const SearchState before = LoadedState(InitialPosition());
    SearchState state = before;
    FastEvaluateLeaf(state, EngineParams{});
    EXPECT_EQ(state.grid, before.grid);
    EXPECT_EQ(state.pieceFile, before.pieceFile);
    EXPECT_EQ(state.pieceRank, before.pieceRank);
    EXPECT_EQ(state.sideToMove, before.sideToMove);
    EXPECT_EQ(state.ply, before.ply);
}

TEST(FastEvaluation, ScoresTheOpeningAtZeroAndFacingKingsAsTheSignal) {
    SearchState opening = LoadedState(InitialPosition());
    EXPECT_EQ(FastEvaluateLeaf(opening, EngineParams{}), 0);
    SearchState facing = LoadedState(MakePosition({{0, 5, 10}, {16, 5, 1}, {7, 1, 5}}));
    EXPECT_EQ(FastEvaluateLeaf(facing, EngineParams{}), kKingCoveredAtLeaf);
}

}  // namespace
}  // namespace kestrin
