#include "tools/artwork/midi_track.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace kestrin::artwork {
namespace {

enum EventOrder { kSetUp = 0, kNoteOff = 1, kNoteOn = 2, kEndOfTrack = 3 };

std::uint8_t Byte(int value) { return static_cast<std::uint8_t>(value & 0xFF); }

void AppendVariableLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(static_cast<std::uint8_t>(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) out.push_back(Byte(value >> shift));
}

std::vector<std::uint8_t> MetaEvent(int type, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> bytes = {0xFF, Byte(type)};
    AppendVariableLength(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

}  // namespace

void MidiTrack::Add(std::uint32_t tick, int order, std::vector<std::uint8_t> bytes) {
    events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::AddTrackName(const std::string& name) {
    Add(0, kSetUp, MetaEvent(0x03, std::vector<std::uint8_t>(name.begin(), name.end())));
}

void MidiTrack::AddTempo(std::uint32_t tick, double beatsPerMinute) {
    const auto microsPerQuarter = static_cast<std::uint32_t>(std::lround(60e6 / beatsPerMinute));
    std::vector<std::uint8_t> data;
    AppendBigEndian(data, microsPerQuarter, 3);
    Add(tick, kSetUp, MetaEvent(0x51, data));
}

void MidiTrack::AddTimeSignature(std::uint32_t tick, int beatsPerBar, int beatUnit) {
    const int unitPower = static_cast<int>(std::log2(beatUnit));
    Add(tick, kSetUp, MetaEvent(0x58, {Byte(beatsPerBar), Byte(unitPower), 24, 8}));
}

void MidiTrack::AddProgram(std::uint32_t tick, int channel, int program) {
    Add(tick, kSetUp, {Byte(0xC0 | channel), Byte(program)});
}

void MidiTrack::AddController(std::uint32_t tick, int channel, int controller, int value) {
    Add(tick, kSetUp, {Byte(0xB0 | channel), Byte(controller), Byte(value)});
}

void MidiTrack::AddNote(std::uint32_t tick, std::uint32_t length, int channel, int key,
                        int velocity) {
    Add(tick, kNoteOn, {Byte(0x90 | channel), Byte(key), Byte(velocity)});
    Add(tick + length, kNoteOff, {Byte(0x80 | channel), Byte(key), 0});
}

void MidiTrack::End(std::uint32_t tick) { Add(tick, kEndOfTrack, MetaEvent(0x2F, {})); }

std::vector<std::uint8_t> MidiTrack::Encode() const {
    std::vector<Event> sorted = events_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event& event : sorted) {
        AppendVariableLength(body, event.tick - now);
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    std::vector<std::uint8_t> chunk = {'M', 'T', 'r', 'k'};
    AppendBigEndian(chunk, static_cast<std::uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

bool WriteMidiFile(const std::string& fileName, int ticksPerQuarter,
                   const std::vector<MidiTrack>& tracks) {
    std::vector<std::uint8_t> bytes = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    AppendBigEndian(bytes, static_cast<std::uint32_t>(tracks.size()), 2);
    AppendBigEndian(bytes, static_cast<std::uint32_t>(ticksPerQuarter), 2);
    for (const MidiTrack& track : tracks) {
        const std::vector<std::uint8_t> chunk = track.Encode();
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace kestrin::artwork
