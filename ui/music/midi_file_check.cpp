#include "ui/music/midi_file_check.h"

#include <cstddef>
#include <cstring>

namespace kestrin {
namespace {

constexpr std::size_t kChunkHeaderSize = 8;  // four-letter type, 32-bit big-endian length
constexpr std::size_t kMinHeaderLength = 6;  // format, track count, division

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) << 24 |
           static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

unsigned ReadBigEndian16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<unsigned>(bytes[at]) << 8 | bytes[at + 1];
}

bool HasType(std::span<const std::uint8_t> bytes, std::size_t at, const char* type) {
    return std::memcmp(bytes.data() + at, type, 4) == 0;
}

// The size of the chunk at `at`, header included, or 0 when it does not fit in the file.
std::size_t ChunkSizeAt(std::span<const std::uint8_t> bytes, std::size_t at) {
    if (bytes.size() - at < kChunkHeaderSize) return 0;
    const std::size_t length = ReadBigEndian32(bytes, at + 4);
    if (length > bytes.size() - at - kChunkHeaderSize) return 0;
    return kChunkHeaderSize + length;
}

}  // namespace

int IsPlayableMidiFile(std::span<const std::uint8_t> bytes) {
    const std::size_t headerSize = ChunkSizeAt(bytes, 0);
    if (headerSize < kChunkHeaderSize + kMinHeaderLength || !HasType(bytes, 0, "MThd")) return 0;
    const unsigned format = ReadBigEndian16(bytes, 8);
    const unsigned trackCount = ReadBigEndian16(bytes, 10);
    const unsigned division = ReadBigEndian16(bytes, 12);
    // Format 2 holds independent patterns, and a division with the top bit set counts
    // SMPTE frames; neither is something to loop as background music.
    if (format > 1 || trackCount == 0 || division == 0 || (division & 0x8000) != 0) return 0;

    unsigned tracksFound = 0;
    std::size_t at = headerSize;
    while (tracksFound < trackCount) {
        const std::size_t chunkSize = ChunkSizeAt(bytes, at);
        if (chunkSize == 0) return 0;
        // Chunks of other types are allowed by the format and are skipped by readers.
        if (HasType(bytes, at, "MTrk")) ++tracksFound;
        at += chunkSize;
    }
    return 1;
}

}  // namespace kestrin
