#pragma once

#include <cstdint>
#include <span>

namespace kestrin {

// Whether the bytes have the shape of a Standard MIDI File that the sequencer can play:
// an "MThd" header chunk of at least 6 bytes with format 0 or 1, at least one track and a
// tempo-based division, followed by as many "MTrk" chunks as the header announces, every
// chunk lying wholly inside the file. The events inside the tracks are not examined.
// Returns 1 for yes, 0 for no.
int IsPlayableMidiFile(std::span<const std::uint8_t> bytes);

}  // namespace kestrin
