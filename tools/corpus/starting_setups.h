// Where the self-play games start: the opening position for either side, the
// opening with a few pieces given away, and endings with pieces placed at
// random on squares that their kinds may occupy.
#pragma once

#include <random>

#include "rules/position.h"

namespace kestrin::corpus {

Position OpeningWithPiecesRemoved(std::mt19937& rng, int removals);

// Both kings and `extraPieces` others, valid, with neither king open to capture.
Position RandomEnding(std::mt19937& rng, int extraPieces);

// Pieces on the board, kings included.
int PiecesOnBoard(const Position& position);

// Whether the side to move could take the opposing king at once.
bool KingCanBeTaken(const Position& position);

}  // namespace kestrin::corpus
