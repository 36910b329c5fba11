#include "tests/engine/root_runs.h"

#include <fstream>
#include <map>
#include <sstream>

#include "tests/engine/engine_test_support.h"

namespace kestrin::testing {

namespace {

template <typename RunSearch>
RootRun Record(RunSearch runSearch) {
    RootRun run;
    runSearch(run.slots, [&run](const RootMoveScore& scored, int i, int n) {
        run.moves.push_back(scored);
        run.progress.push_back(ProgressAfterRootMove(i, n));
        return true;
    });
    return run;
}

Move MoveOf(int piece, int file, int rank) {
    return {static_cast<int8_t>(piece), static_cast<int8_t>(file), static_cast<int8_t>(rank)};
}

using GoldenRuns = std::map<std::pair<std::string, int>, RootRun>;

// Lines "position NAME", "depth D", "move P F R VALUE SCORE" and
// "slot S P F R SCORE"; anything after the figures is ignored.
GoldenRuns ReadGoldenFile() {
    GoldenRuns runs;
    std::ifstream in(CorpusFolder() / "golden.txt");
    std::string name;
    RootRun* run = nullptr;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "position") {
            words >> name;
        } else if (word == "depth") {
            int depth = 0;
            words >> depth;
            run = &runs[{name, depth}];
        } else if (word == "move" && run != nullptr) {
            int piece, file, rank;
            RootMoveScore scored;
            words >> piece >> file >> rank >> scored.searchValue >> scored.score;
            scored.move = MoveOf(piece, file, rank);
            run->moves.push_back(scored);
        } else if (word == "slot" && run != nullptr) {
            int slot, piece, file, rank, score;
            words >> slot >> piece >> file >> rank >> score;
            if (slot < 0 || slot >= kSlotCount) continue;
            run->slots.moves[slot] = MoveOf(piece, file, rank);
            run->slots.scores[slot] = score;
        }
    }
    return runs;
}

}  // namespace

RootRun ReferenceRun(const Position& position, int depth, const EngineParams& params) {
    SearchState state;
    return Record([&](CandidateSlots& slots, auto afterEachMove) {
        RunRootSearch(state, params, position, depth, slots, afterEachMove);
    });
}

RootRun PrunedRun(const Position& position, int depth, RootWindow window,
                  PrunedSearchMemory& memory, const EngineParams& params) {
    SearchState state;
    return Record([&](CandidateSlots& slots, auto afterEachMove) {
        RunPrunedRootSearch(state, params, memory, position, depth, window, slots, afterEachMove);
    });
}

std::optional<RootRun> GoldenRun(const std::string& positionName, int depth) {
    static const GoldenRuns runs = ReadGoldenFile();
    const auto found = runs.find({positionName, depth});
    if (found == runs.end()) return std::nullopt;
    return found->second;
}

Move ChosenMove(const CandidateSlots& slots, uint32_t tick) {
    static uint32_t givenTick = 0;
    givenTick = tick;
    RandomChoice random([] { return givenTick; });
    return slots.moves[ChooseSlot(slots, random)];
}

std::string Describe(Move move) {
    std::ostringstream text;
    text << "piece " << int(move.piece) << " to (" << int(move.file) << ", " << int(move.rank)
         << ")";
    return text.str();
}

std::string Describe(const CandidateSlots& slots) {
    std::ostringstream text;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        text << "[" << Describe(slots.moves[slot]) << ": " << slots.scores[slot] << "] ";
    }
    return text.str();
}

}  // namespace kestrin::testing
