// The clock that seeds the computer's random choice. Tests hand the engine a
// clock of their own so that its choices can be foreseen.
#pragma once

#include <cstdint>

namespace kestrin {

// Milliseconds since some start, 32-bit unsigned; it wraps around.
using TickSource = uint32_t (*)();

// The system's monotonic millisecond count (milliseconds since it started).
uint32_t MillisecondTicks();

}  // namespace kestrin
