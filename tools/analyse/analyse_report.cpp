#include "tools/analyse/analyse_report.h"

namespace kestrin::analyse {

void PrintMoveLine(std::FILE* out, const RootMoveScore& scored) {
    std::fprintf(out, "move %d %d %d %d %d\n", scored.move.piece, scored.move.file,
                 scored.move.rank, scored.searchValue, scored.score);
}

void PrintSlotLines(std::FILE* out, const CandidateSlots& slots) {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const Move& move = slots.moves[slot];
        std::fprintf(out, "slot %d %d %d %d %d\n", slot, move.piece, move.file, move.rank,
                     slots.scores[slot]);
    }
}

void PrintChosenLine(std::FILE* out, const Move& chosen) {
    std::fprintf(out, "chosen %d %d %d\n", chosen.piece, chosen.file, chosen.rank);
}

}  // namespace kestrin::analyse
