// The golden file: for every corpus position and depth 1 to 3, the value of
// every root move and the three slots, as the engine's root search gives them.
// Any later change to the engine that alters a score shows up against it.
//
//   position <file name>
//   depth <d>
//   move <piece> <file> <rank> <search value> <value after the capture term>
//   slot <0|1|2> <piece> <file> <rank> <score>
#pragma once

#include <cstdio>
#include <string>

#include "rules/position.h"

namespace kestrin::corpus {

constexpr int kGoldenDepths = 3;

// Writes the results for one position at depths 1..kGoldenDepths.
void WriteGoldenEntry(std::FILE* out, const std::string& name, const Position& position);

}  // namespace kestrin::corpus
