// The plain negamax: its signal values, that it puts the board back exactly,
// and agreement with the reference engine on corpus positions.
#include "engine/search.h"

#include <gtest/gtest.h>

#include "engine/evaluation.h"
#include "engine/move_generator.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/reference_engine.h"
#include "tests/rules/board_builder.h"

namespace kestrin {
namespace {

using testing::LoadedState;
using testing::MakePosition;

int32_t SearchAt(const Position& position, int depth, int piece, int file, int rank) {
    SearchState state = LoadedState(position, depth);
    return Search(state, EngineParams{}, piece, file, rank);
}

// The red advisor on (5, 9) shields its king from the black rook on (5, 3).
const Position kShieldingAdvisor =
    MakePosition({{0, 5, 10}, {1, 5, 9}, {16, 4, 1}, {23, 5, 3}, {24, 9, 1}});

TEST(Search, TakingTheKingScoresAtOnceWithoutTouchingTheBoard) {
    const Position position = MakePosition({{0, 4, 10}, {16, 6, 1}, {7, 6, 5}});
    SearchState state = LoadedState(position, 3);
    const SearchState before = state;
    int64_t leaves = 0;
    EXPECT_EQ(CountingSearch(state, EngineParams{}, 7, 6, 1, leaves), kKingTaken);
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(state.grid, before.grid);
    EXPECT_EQ(state.pieceFile, before.pieceFile);
    EXPECT_EQ(state.ply, 0);
}

TEST(Search, ExposingTheOwnKingScoresByDepth) {
    EXPECT_EQ(SearchAt(kShieldingAdvisor, 1, 1, 4, 8), -kKingCoveredAtLeaf);
    for (int depth : {2, 3, 4})
        EXPECT_EQ(SearchAt(kShieldingAdvisor, depth, 1, 4, 8), -kKingCanBeTaken);
}

TEST(Search, BringingTheKingsFaceToFaceScoresAsAnExposedKing) {
    const Position position = MakePosition({{0, 5, 10}, {16, 4, 1}, {7, 1, 10}});
    EXPECT_EQ(SearchAt(position, 1, 0, 4, 10), -kKingCoveredAtLeaf);
}

TEST(Search, LeavingEveryAnswerLostScoresForTheMover) {
    // The black king on (4, 1) can only step to (4, 2) or (5, 1); the red rook on
    // (5, 5) holds file 5 and the other rook, going to (9, 2), takes rank 2.
    const Position position = MakePosition({{0, 6, 10}, {16, 4, 1}, {7, 5, 5}, {8, 9, 9}});
    EXPECT_EQ(SearchAt(position, 2, 8, 9, 2), kKingCoveredAtLeaf);
    EXPECT_EQ(SearchAt(position, 3, 8, 9, 2), kKingCanBeTaken);
}

TEST(Search, LeavingTheOpponentNoMoveScoresTenThousand) {
    // Black's last piece is the pawn that the red rook takes; Black has no king.
    const Position position = MakePosition({{0, 4, 10}, {7, 5, 9}, {27, 5, 6}});
    for (int depth : {2, 3}) EXPECT_EQ(SearchAt(position, depth, 7, 5, 6), -kNoMoveFound);
}

TEST(Search, AtDepthFourAForcedLossScoresLikeAnImmediateOne) {
    EXPECT_EQ(SearchAt(kShieldingAdvisor, 4, 1, 4, 8), -kKingCanBeTaken);
    // Red's king on (6, 10) can flee only to (6, 9) and (5, 10). After any
    // pawn move the black rook from (9, 3) to (6, 3) checks along file 6 while the
    // other rook holds file 5, and every red reply leaves the king to be taken.
    const Position position =
        MakePosition({{0, 6, 10}, {11, 1, 4}, {16, 4, 1}, {23, 5, 5}, {24, 9, 3}});
    EXPECT_EQ(SearchAt(position, 4, 11, 1, 3), -kKingCanBeTaken);
}

// Every root move of a position, searched, must leave the board exactly as it
// was, the rank byte of each captured piece included.
void ExpectEveryRootMoveRestoresTheBoard(const Position& position, int depth) {
    SearchState state = LoadedState(position, depth);
    state.moveCount[0] = 0;
    GenerateMoves(state);
    const SearchState before = state;
    for (int i = 0; i < before.moveCount[0]; ++i) {
        Search(state, EngineParams{}, before.movePiece[0][i], before.moveFile[0][i],
               before.moveRank[0][i]);
        ASSERT_EQ(state.grid, before.grid) << i;
        ASSERT_EQ(state.pieceFile, before.pieceFile) << i;
        ASSERT_EQ(state.pieceRank, before.pieceRank) << i;
        ASSERT_EQ(state.sideToMove, before.sideToMove) << i;
        ASSERT_EQ(state.ply, 0) << i;
        ASSERT_EQ(state.moveCount[0], before.moveCount[0]);
        ASSERT_EQ(state.movePiece[0], before.movePiece[0]);
    }
}

TEST(Search, RestoresTheBoardAfterEveryRootMove) {
    const auto corpus = testing::LoadCorpus();
    ASSERT_FALSE(corpus.empty());
    for (std::size_t i = 0; i < corpus.size(); i += 7) {
        SCOPED_TRACE(corpus[i].name);
        ExpectEveryRootMoveRestoresTheBoard(corpus[i].position, 2);
    }
    // Captured pieces with odd rank bytes keep them.
    Position taken = InitialPosition();
    taken.squares[27] = {0, 3};
    taken.squares[11] = {0, 9};
    ExpectEveryRootMoveRestoresTheBoard(taken, 3);
}

// The fast search and the reference engine must give every root move the same
// value: the value does not depend on the order in which moves are tried.
void ExpectSearchMatchesReference(const Position& position, int depth) {
    bool takesKing = false;
    for (const testing::RuleMove& move : testing::RuleMoves(position, takesKing)) {
        const auto [piece, file, rank] = move;
        SearchState state = LoadedState(position, depth);
        ASSERT_EQ(Search(state, EngineParams{}, piece, file, rank),
                  testing::ReferenceSearch(position, EngineParams{}, move, depth))
            << piece << " to " << file << "," << rank;
    }
}

TEST(Search, AgreesWithTheReferenceAtDepthOneOverTheCorpus) {
    for (const auto& item : testing::LoadCorpus()) {
        SCOPED_TRACE(item.name);
        ExpectSearchMatchesReference(item.position, 1);
    }
}

TEST(Search, AgreesWithTheReferenceAtDepthsTwoAndThreeOnASample) {
    const auto corpus = testing::LoadCorpus();
    for (std::size_t i = 0; i < corpus.size(); i += 20) {
        SCOPED_TRACE(corpus[i].name);
        ExpectSearchMatchesReference(corpus[i].position, 2);
    }
    // Depth 3 on small endings, where the reference stays quick.
    int checked = 0;
    for (const auto& item : corpus) {
        int pieces = 0;
        for (const Square& square : item.position.squares) pieces += square.file != 0;
        if (pieces > 8 || checked == 4) continue;
        SCOPED_TRACE(item.name);
        ExpectSearchMatchesReference(item.position, 3);
        ++checked;
    }
    EXPECT_EQ(checked, 4);
}

}  // namespace
}  // namespace kestrin
