// The lines that kestrin-analyse prints, one function per kind of line:
//   move <piece> <file> <rank> <search value> <value after the capture term>
//   slot <0|1|2> <piece> <file> <rank> <score>
//   chosen <piece> <file> <rank>
#pragma once

#include <cstdio>

#include "engine/candidate_slots.h"
#include "engine/root_search.h"

namespace kestrin::analyse {

// One root move, in list order. Anything said about the move in words goes at
// the end of its line.
void PrintMoveLine(std::FILE* out, const RootMoveScore& scored);
void PrintSlotLines(std::FILE* out, const CandidateSlots& slots);
void PrintChosenLine(std::FILE* out, const Move& chosen);

}  // namespace kestrin::analyse
