// The engine playing itself from a starting position, with random choices so
// that every game takes its own course. Each position reached is offered to a
// callback, which decides whether to keep it.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "rules/position.h"

namespace kestrin::corpus {

struct GameSettings {
    int maxPlies = 160;
    // Share, in percent, of moves picked at random among those that do not
    // lose the king at once, instead of by the engine's own choice.
    int randomMovePercent = 15;
};

// Called with the position before each move and the number of moves played;
// return false to end the game early.
using PositionSink = std::function<bool(const Position&, int ply)>;

// Plays until a king is taken, the side to move has no move or maxPlies is
// reached. Returns the number of moves played.
int PlayGame(Position start, const GameSettings& settings, std::mt19937& rng,
             const PositionSink& sink);

// Plays one move on a position: the captured piece, if any, goes off the board
// keeping its rank byte. Returns the piece taken or kNoPiece.
int PlayMove(Position& position, Move move);

}  // namespace kestrin::corpus
