#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrin::artwork {

// One note of a melody, timed in eighth notes from the start of the piece.
struct ScoreNote {
    int key;  // MIDI key, or -1 for a rest
    int start;
    int length;

    bool operator==(const ScoreNote&) const = default;
};

// Reads a melody written in Chinese numbered notation (jianpu): the degrees 1..7 of the
// scale (0 is a rest), ' after a degree for each octave up and , for each octave down,
// ":n" for a length of n eighths (one eighth without it), "-" to hold the note before it
// one beat (two eighths) longer, and "|" between bars. Every bar
// must last `eighthsPerBar`; on a fault `error` says where, and the result is empty.
std::vector<ScoreNote> ReadNumberedNotation(std::string_view text, int tonicKey, int eighthsPerBar,
                                            std::string& error);

}  // namespace kestrin::artwork
