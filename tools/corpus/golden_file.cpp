#include "tools/corpus/golden_file.h"

#include "engine/root_search.h"

namespace kestrin::corpus {

void WriteGoldenEntry(std::FILE* out, const std::string& name, const Position& position) {
    static SearchState state;  // large; one is enough for the whole run
    std::fprintf(out, "position %s\n", name.c_str());
    for (int depth = 1; depth <= kGoldenDepths; ++depth) {
        std::fprintf(out, "depth %d\n", depth);
        CandidateSlots slots;
        RunRootSearch(state, EngineParams{}, position, depth, slots,
                      [out](const RootMoveScore& scored, int, int) {
                          std::fprintf(out, "move %d %d %d %d %d\n", scored.move.piece,
                                       scored.move.file, scored.move.rank, scored.searchValue,
                                       scored.score);
                          return true;
                      });
        for (int slot = 0; slot < kSlotCount; ++slot) {
            const Move& move = slots.moves[slot];
            std::fprintf(out, "slot %d %d %d %d %d\n", slot, move.piece, move.file, move.rank,
                         slots.scores[slot]);
        }
    }
}

}  // namespace kestrin::corpus
