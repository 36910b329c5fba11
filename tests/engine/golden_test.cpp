// Every corpus position searched at depths 1 to 3 must give exactly the root
// move values and slots kept in the golden file, so that any change to the
// engine that alters a score is caught. The file is made by kestrin-corpus.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/root_search.h"
#include "tests/engine/engine_test_support.h"

namespace kestrin {
namespace {

constexpr int kDepths = 3;

struct DepthResult {
    std::vector<std::string> moveLines;
    std::vector<std::string> slotLines;
};

using GoldenEntry = std::array<DepthResult, kDepths + 1>;  // by depth, 0 unused

std::map<std::string, GoldenEntry> ReadGolden() {
    std::map<std::string, GoldenEntry> golden;
    std::ifstream in(testing::CorpusFolder() / "golden.txt");
    std::string line;
    GoldenEntry* entry = nullptr;
    int depth = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "position") {
            std::string name;
            words >> name;
            entry = &golden[name];
        } else if (word == "depth") {
            words >> depth;
        } else if (entry != nullptr && depth >= 1 && depth <= kDepths) {
            if (word == "move") (*entry)[depth].moveLines.push_back(line);
            if (word == "slot") (*entry)[depth].slotLines.push_back(line);
        }
    }
    return golden;
}

const std::map<std::string, GoldenEntry>& Golden() {
    static const auto golden = ReadGolden();
    return golden;
}

const std::vector<testing::CorpusPosition>& Corpus() {
    static const auto corpus = testing::LoadCorpus();
    return corpus;
}

DepthResult SearchNow(const Position& position, int depth) {
    SearchState state;
    CandidateSlots slots;
    DepthResult result;
    RunRootSearch(state, EngineParams{}, position, depth, slots,
                  [&result](const RootMoveScore& s, int, int) {
                      std::ostringstream line;
                      line << "move " << int(s.move.piece) << ' ' << int(s.move.file) << ' '
                           << int(s.move.rank) << ' ' << s.searchValue << ' ' << s.score;
                      result.moveLines.push_back(line.str());
                      return true;
                  });
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Move& m = slots.moves[slot];
        std::ostringstream line;
        line << "slot " << slot << ' ' << int(m.piece) << ' ' << int(m.file) << ' ' << int(m.rank)
             << ' ' << slots.scores[slot];
        result.slotLines.push_back(line.str());
    }
    return result;
}

TEST(GoldenFile, CoversExactlyTheCorpus) {
    ASSERT_GE(Corpus().size(), 200u);
    std::vector<std::string> inGolden;
    for (const auto& [name, entry] : Golden()) inGolden.push_back(name);
    std::vector<std::string> inCorpus;
    for (const auto& item : Corpus()) inCorpus.push_back(item.name);
    EXPECT_EQ(inGolden, inCorpus);
}

std::vector<std::size_t> CorpusIndexes() {
    std::vector<std::size_t> indexes(Corpus().size());
    for (std::size_t i = 0; i < indexes.size(); ++i) indexes[i] = i;
    return indexes;
}

class GoldenPosition : public ::testing::TestWithParam<std::size_t> {};

TEST_P(GoldenPosition, GivesTheKeptValuesAtDepthsOneToThree) {
    const auto& item = Corpus()[GetParam()];
    const auto found = Golden().find(item.name);
    ASSERT_NE(found, Golden().end()) << item.name;
    for (int depth = 1; depth <= kDepths; ++depth) {
        SCOPED_TRACE(item.name + " at depth " + std::to_string(depth));
        const DepthResult now = SearchNow(item.position, depth);
        EXPECT_EQ(now.moveLines, found->second[depth].moveLines);
        EXPECT_EQ(now.slotLines, found->second[depth].slotLines);
    }
}

// One test per position, so that they run side by side and a failure names it.
INSTANTIATE_TEST_SUITE_P(Corpus, GoldenPosition, ::testing::ValuesIn(CorpusIndexes()),
                         [](const auto& item) {
                             std::string name = Corpus()[item.param].name;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

}  // namespace
}  // namespace kestrin
