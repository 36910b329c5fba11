// Reads the evaluation weights from "chess.dat": 76 bytes, the 19 weights as
// signed 32-bit little-endian integers in the order of EngineParams, with no
// header. The file is only ever read.
#pragma once

#include "engine/engine_params.h"

namespace kestrin {

constexpr const char* kParamsFileName = "chess.dat";
constexpr int kParamsFileBytes = 4 * kParamCount;

// Reads the named file over `params`: a short file replaces only the bytes it
// holds, bytes past 76 are ignored. Returns 1 when the file was read and every
// weight is valid; otherwise puts all 19 weights back to their defaults and
// returns 0.
int LoadParamsFrom(const char* fileName, EngineParams& params);

// The same for "chess.dat" in the current folder.
int LoadParams(EngineParams& params);

}  // namespace kestrin
