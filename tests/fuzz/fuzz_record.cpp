// A game record is whatever file the player picks: its first 68 bytes are read
// over the initial setup, checked, and a valid one is played from.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "rules/check.h"
#include "rules/movement.h"

using namespace kestrin;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Position position = InitialPosition();
    std::memcpy(&position, data, size < kPositionBytes ? size : kPositionBytes);

    // The rules must survive any record, valid or not.
    ComputeCheckFlags(position);
    if (!IsValidPosition(position)) return 0;

    BoardGrid grid;
    BuildGrid(position, grid);
    for (int piece = 0; piece < 32; ++piece) {
        const Square from = position.squares[piece];
        if (from.file == 0) continue;
        for (int file = 0; file <= 10; ++file)
            for (int rank = 0; rank <= 11; ++rank)
                CanMove(grid, piece, from.file, from.rank, file, rank);
    }
    return 0;
}
