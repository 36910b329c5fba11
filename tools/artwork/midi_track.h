#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrin::artwork {

// One track of a Standard MIDI File, built from events placed at absolute times (ticks)
// in any order; `Encode` sorts them and writes the delta times.
class MidiTrack {
  public:
    void AddTrackName(const std::string& name);
    void AddTempo(std::uint32_t tick, double beatsPerMinute);
    void AddTimeSignature(std::uint32_t tick, int beatsPerBar, int beatUnit);
    void AddProgram(std::uint32_t tick, int channel, int program);
    void AddController(std::uint32_t tick, int channel, int controller, int value);
    void AddNote(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
    // The end-of-track event; nothing may come after it.
    void End(std::uint32_t tick);

    // The "MTrk" chunk, header included.
    std::vector<std::uint8_t> Encode() const;

  private:
    struct Event {
        std::uint32_t tick;
        int order;  // at one tick: set-up first, then note-offs, then note-ons, then the end
        std::vector<std::uint8_t> bytes;
    };
    void Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes);

    std::vector<Event> events_;
};

// Writes a format 1 file: the tracks play together, the first carrying tempo and metre.
bool WriteMidiFile(const std::string& fileName, int ticksPerQuarter,
                   const std::vector<MidiTrack>& tracks);

}  // namespace kestrin::artwork
