// The pruned search against the plain one at depth 4 on every corpus position.
// The plain search takes seconds per position here, so these tests carry the
// CTest label "slow" and run apart from the normal run:
//     ctest --test-dir build/release -L slow
#include <gtest/gtest.h>

#include "tests/engine/engine_test_support.h"
#include "tests/engine/pruned_equivalence.h"
#include "tests/engine/root_runs.h"

namespace kestrin {
namespace {

const std::vector<testing::CorpusPosition>& Corpus() {
    static const auto corpus = testing::LoadCorpus();
    return corpus;
}

class PrunedDeepPosition : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PrunedDeepPosition, MatchesThePlainSearchAtDepthFour) {
    const testing::CorpusPosition& item = Corpus()[GetParam()];
    PrunedSearchMemory memory;
    testing::ExpectPrunedMatchesReference(item.position, 4, testing::ReferenceRun(item.position, 4),
                                          memory);
}

std::vector<std::size_t> CorpusIndexes() {
    std::vector<std::size_t> indexes(Corpus().size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
    return indexes;
}

INSTANTIATE_TEST_SUITE_P(Corpus, PrunedDeepPosition, ::testing::ValuesIn(CorpusIndexes()),
                         [](const auto& param) {
                             const std::string& name = Corpus()[param.param].name;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace kestrin
