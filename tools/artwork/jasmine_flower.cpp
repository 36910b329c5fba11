#include "tools/artwork/jasmine_flower.h"

#include <cstdint>
#include <string_view>

#include "tools/artwork/numbered_notation.h"

namespace kestrin::artwork {
namespace {

// 2/4 time in F (1 = F above middle C). The folk tune's phrases, after two bars of koto.
constexpr std::string_view kMelody = R"(
    0:4 | 0:4 |
    3:2 3 5 | 6 1' 1' 6 | 5:2 5 6 | 5:4 |
    3:2 3 5 | 6 1' 1' 6 | 5:2 5 6 | 5:4 |
    5:2 5:2 | 5:2 3 5 | 6:2 6:2 | 5:4 |
    3:2 2 3 | 5:2 3 2 | 1:2 1 2 | 1:4 |
    3 2 1 3 | 2:3 3 | 5 6 1' 6 | 5:4 |
    2 3 5 2 | 3 2 1 6, | 5,:4 |
    6, 1 2 3 | 1 2 1 6, | 5,:4 | - - |
)";

// The koto's chord root for each bar, as a degree of the scale. The chords are open
// fifths, without thirds, which keeps the pentatonic colour of the tune.
constexpr std::string_view kRoots = R"(
    5 | 5 |
    1 | 6 | 5 | 5 |
    1 | 6 | 5 | 5 |
    5 | 1 | 6 | 5 |
    1 | 5 | 1 | 1 |
    1 | 2 | 6 | 5 |
    2 | 6 | 5 |
    6 | 1 | 5 | 5 |
)";

constexpr int kTonicKey = 65;  // F4
constexpr int kEighthsPerBar = 4;
constexpr std::uint32_t kEighth = kTicksPerQuarter / 2;
constexpr std::uint32_t kBar = kEighth * kEighthsPerBar;
constexpr int kBarCount = 29;
constexpr std::uint32_t kEnd = kBarCount * kBar;
// The sequencer waits for the last faint release tails before it reports the end; cutting
// them shortly after the last note keeps the pause before the piece loops short.
constexpr std::uint32_t kSilence = kEnd + kEighth;

constexpr int kFluteChannel = 0;
constexpr int kKotoChannel = 1;
constexpr int kFluteProgram = 73;  // General MIDI "Flute"
constexpr int kKotoProgram = 107;  // General MIDI "Koto"
constexpr int kVolume = 7, kPan = 10, kReverb = 91, kChorus = 93, kAllSoundOff = 120;

// The tempo slows over the last two bars, so that the end settles before the piece loops.
struct TempoMark {
    int bar;
    double beatsPerMinute;
};
constexpr TempoMark kTempo[] = {{0, 69.0}, {kBarCount - 2, 62.0}, {kBarCount - 1, 54.0}};

// Pentatonic notes from C3 to C5: the koto's opening sweep.
constexpr int kSweep[] = {48, 50, 53, 55, 57, 60, 62, 65, 67, 69, 72};

std::uint32_t TickOf(int eighths) { return static_cast<std::uint32_t>(eighths) * kEighth; }

MidiTrack ConductorTrack() {
    MidiTrack track;
    track.AddTrackName("Jasmine Flower");
    track.AddTimeSignature(0, 2, 4);
    for (const TempoMark& mark : kTempo) {
        track.AddTempo(static_cast<std::uint32_t>(mark.bar) * kBar, mark.beatsPerMinute);
    }
    track.End(kSilence);
    return track;
}

void SetUpChannel(MidiTrack& track, int channel, int program, int volume, int pan) {
    track.AddProgram(0, channel, program);
    track.AddController(0, channel, kVolume, volume);
    track.AddController(0, channel, kPan, pan);
    track.AddController(0, channel, kReverb, 72);
    track.AddController(0, channel, kChorus, 24);
}

MidiTrack FluteTrack(const std::vector<ScoreNote>& melody) {
    MidiTrack track;
    track.AddTrackName("Flute");
    SetUpChannel(track, kFluteChannel, kFluteProgram, 112, 72);
    for (const ScoreNote& note : melody) {
        if (note.key < 0) continue;
        // A breath between notes, so that repeated notes are heard as two.
        const std::uint32_t length = TickOf(note.length) - kEighth / 8;
        const bool onTheBeat = note.start % 2 == 0;
        const int velocity = 92 + (onTheBeat ? 8 : 0) + (note.length < 4 ? 4 : 0);
        track.AddNote(TickOf(note.start), length, kFluteChannel, note.key, velocity);
    }
    track.AddController(kSilence, kFluteChannel, kAllSoundOff, 0);
    track.End(kSilence);
    return track;
}

// The root of a chord in the koto's register, C3..B3.
int RootKey(int degreeKey) {
    int key = degreeKey;
    while (key >= 60) key -= 12;
    while (key < 48) key += 12;
    return key;
}

void AddSweep(MidiTrack& track, std::uint32_t start) {
    const std::uint32_t step = kBar / static_cast<std::uint32_t>(std::size(kSweep));
    for (std::size_t i = 0; i < std::size(kSweep); ++i) {
        const std::uint32_t at = start + static_cast<std::uint32_t>(i) * step;
        track.AddNote(at, kBar + kBar / 2 - (at - start), kKotoChannel, kSweep[i],
                      56 + static_cast<int>(i) * 2);
    }
}

// Root, fifth, octave, fifth; the bars where a phrase comes to rest reach up to the ninth.
void AddBrokenChord(MidiTrack& track, std::uint32_t start, int root, bool restingBar) {
    const int pattern[4] = {0, 7, restingBar ? 14 : 12, restingBar ? 12 : 7};
    for (int i = 0; i < 4; ++i) {
        const int velocity = i == 0 ? 74 : 62;
        track.AddNote(start + TickOf(i), 2 * kEighth, kKotoChannel, root + pattern[i], velocity);
    }
}

// The last chord, rolled from the bottom and left to ring to the end.
void AddFinalChord(MidiTrack& track, std::uint32_t start, int root) {
    const int intervals[] = {0, 7, 12, 19, 24};
    for (std::size_t i = 0; i < std::size(intervals); ++i) {
        const std::uint32_t at = start + static_cast<std::uint32_t>(i) * kEighth / 3;
        track.AddNote(at, kEnd - at, kKotoChannel, root + intervals[i], 70);
    }
}

MidiTrack KotoTrack(const std::vector<ScoreNote>& roots, const std::vector<ScoreNote>& melody) {
    MidiTrack track;
    track.AddTrackName("Koto");
    SetUpChannel(track, kKotoChannel, kKotoProgram, 100, 52);
    for (int bar = 0; bar < kBarCount; ++bar) {
        const std::uint32_t start = static_cast<std::uint32_t>(bar) * kBar;
        const int root = RootKey(roots[static_cast<std::size_t>(bar)].key);
        if (bar == 0) {
            AddSweep(track, start);
        } else if (bar == kBarCount - 2) {
            AddFinalChord(track, start, root);
        } else if (bar < kBarCount - 2) {
            // A bar whose melody is one long note is where a phrase rests.
            bool restingBar = false;
            for (const ScoreNote& note : melody) {
                if (note.start == bar * kEighthsPerBar && note.length >= kEighthsPerBar) {
                    restingBar = note.key >= 0;
                }
            }
            AddBrokenChord(track, start, root, restingBar);
        }
    }
    track.AddController(kSilence, kKotoChannel, kAllSoundOff, 0);
    track.End(kSilence);
    return track;
}

}  // namespace

std::vector<MidiTrack> ArrangeJasmineFlower(std::string& error) {
    const std::vector<ScoreNote> melody =
        ReadNumberedNotation(kMelody, kTonicKey, kEighthsPerBar, error);
    if (melody.empty()) return {};
    const std::vector<ScoreNote> roots = ReadNumberedNotation(kRoots, kTonicKey, 1, error);
    if (roots.empty()) return {};
    if (roots.size() != kBarCount ||
        melody.back().start + melody.back().length != kBarCount * kEighthsPerBar) {
        error = "melody and chords must both last " + std::to_string(kBarCount) + " bars";
        return {};
    }
    return {ConductorTrack(), FluteTrack(melody), KotoTrack(roots, melody)};
}

double JasmineFlowerSeconds() {
    double seconds = 0;
    for (std::size_t i = 0; i < std::size(kTempo); ++i) {
        const int endBar = i + 1 < std::size(kTempo) ? kTempo[i + 1].bar : kBarCount;
        const double beats = (endBar - kTempo[i].bar) * 2.0;
        seconds += beats * 60.0 / kTempo[i].beatsPerMinute;
    }
    return seconds + 0.5 * 60.0 / kTempo[std::size(kTempo) - 1].beatsPerMinute;  // the silence
}

}  // namespace kestrin::artwork
