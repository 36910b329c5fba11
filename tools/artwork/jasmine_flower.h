#pragma once

#include <string>
#include <vector>

#include "tools/artwork/midi_track.h"

namespace kestrin::artwork {

inline constexpr int kTicksPerQuarter = 480;

// Our arrangement of 茉莉花 (Jasmine Flower), the traditional folk tune: a flute sings the
// melody over a koto's broken chords. The result is the conductor track (tempo and metre)
// and one track for each instrument; empty, with `error` set, when the score is faulty.
std::vector<MidiTrack> ArrangeJasmineFlower(std::string& error);

// How long the arrangement plays, in seconds.
double JasmineFlowerSeconds();

}  // namespace kestrin::artwork
