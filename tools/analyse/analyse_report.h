// The lines that kestrin-analyse prints, one function per kind of line:
//   move <piece> <file> <rank> <search value> <value after the capture term> <notation>
//   slot <0|1|2> <piece> <file> <rank> <score>
//   chosen <piece> <file> <rank>
#pragma once

#include <cstdio>

#include "engine/candidate_slots.h"
#include "engine/root_search.h"
#include "rules/position.h"

namespace kestrin::analyse {

// One root move, in list order, ending with the move written as on paper in
// the root position (the player's four symbols, as in the game's move list).
void PrintMoveLine(std::FILE* out, const RootMoveScore& scored, const Position& root);
void PrintSlotLines(std::FILE* out, const CandidateSlots& slots);
void PrintChosenLine(std::FILE* out, const Move& chosen);

}  // namespace kestrin::analyse
