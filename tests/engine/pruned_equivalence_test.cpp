// The pruned search against the plain one over the whole corpus: the worker's
// slots (moves and scores), its progress steps and its choice with the same
// clock, and every root move's exact score as the analyser prints it. Depths
// 1 and 2 run the plain search afresh; at depth 3 the golden file stands in
// for it, and it runs afresh on a sample. Depth 4 runs here on the corpus
// positions where the plain search is quick; pruned_deep_tests (label "slow")
// covers the whole corpus at depth 4.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/engine_test_support.h"
#include "tests/engine/pruned_equivalence.h"
#include "tests/engine/root_runs.h"

namespace kestrin {
namespace {

using testing::CorpusPosition;
using testing::ExpectPrunedMatchesReference;
using testing::GoldenRun;
using testing::ReferenceRun;
using testing::RootRun;

const std::vector<CorpusPosition>& Corpus() {
    static const auto corpus = testing::LoadCorpus();
    return corpus;
}

constexpr std::size_t kFreshDepthThreeEvery = 8;

TEST(PrunedCorpus, HoldsEnoughPositions) { EXPECT_GE(Corpus().size(), 200u); }

class PrunedCorpusPosition : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PrunedCorpusPosition, MatchesThePlainSearchAtDepthsOneToThree) {
    const CorpusPosition& item = Corpus()[GetParam()];
    PrunedSearchMemory memory;  // kept from search to search, as the worker keeps it
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(item.name + " at depth " + std::to_string(depth));
        RootRun reference;
        if (depth < 3 || GetParam() % kFreshDepthThreeEvery == 0) {
            reference = ReferenceRun(item.position, depth);
        } else {
            const auto golden = GoldenRun(item.name, depth);
            ASSERT_TRUE(golden.has_value()) << "not in the golden file";
            reference = *golden;
        }
        ExpectPrunedMatchesReference(item.position, depth, reference, memory);
    }
}

std::vector<std::size_t> CorpusIndexes() {
    std::vector<std::size_t> indexes(Corpus().size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
    return indexes;
}

INSTANTIATE_TEST_SUITE_P(Corpus, PrunedCorpusPosition, ::testing::ValuesIn(CorpusIndexes()),
                         [](const auto& param) {
                             const std::string& name = Corpus()[param.param].name;
                             return name.substr(0, name.find('.'));
                         });

// Few pieces keep the plain depth-4 search quick even with sanitizers.
std::vector<const CorpusPosition*> SmallPositions(int pieceLimit, std::size_t count) {
    std::vector<const CorpusPosition*> chosen;
    for (const CorpusPosition& item : Corpus()) {
        int pieces = 0;
        for (const Square& square : item.position.squares) pieces += square.file != 0;
        if (pieces <= pieceLimit && chosen.size() < count) chosen.push_back(&item);
    }
    return chosen;
}

TEST(PrunedCorpus, MatchesThePlainSearchAtDepthFourOnSmallPositions) {
    const auto sample = SmallPositions(9, 6);
    ASSERT_EQ(sample.size(), 6u);
    PrunedSearchMemory memory;
    for (const CorpusPosition* item : sample) {
        SCOPED_TRACE(item->name);
        ExpectPrunedMatchesReference(item->position, 4, ReferenceRun(item->position, 4), memory);
    }
}

// The game's worker, end to end: with the same clock it plays, search after
// search, the moves that the plain search's slots give.
uint32_t Tick123456() { return 123456; }

TEST(PrunedWorker, PlaysThePlainSearchsChoices) {
    Engine engine(Tick123456);
    RandomChoice random(Tick123456);  // follows the worker's own generator
    for (std::size_t i = 0; i < Corpus().size(); i += 29) {
        const CorpusPosition& item = Corpus()[i];
        for (int depth : {1, 2, 3}) {
            SCOPED_TRACE(item.name + " at depth " + std::to_string(depth));
            const RootRun reference = ReferenceRun(item.position, depth);
            const Move expected = reference.slots.moves[ChooseSlot(reference.slots, random)];
            EXPECT_EQ(testing::Describe(testing::SearchedMove(engine, item.position, depth)),
                      testing::Describe(expected));
        }
    }
}

}  // namespace
}  // namespace kestrin
