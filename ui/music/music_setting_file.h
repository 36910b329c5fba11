#pragma once

#include <cstdint>
#include <string>

namespace kestrin {

// The music setting file ("chess.cfg") holds the music flag as a signed 32-bit
// little-endian int in its bytes 4..7: 0 is off, anything else on. Its other bytes
// belong to nobody and are never touched. The file is never created by us: without it
// the choice simply is not kept.
inline constexpr long kMusicFlagOffset = 4;

// Reads the flag into `flag`. Returns 1 when the file has all four bytes of it; otherwise
// 0, and `flag` is left as it was (a missing or short file keeps the caller's default).
int ReadMusicFlag(const std::string& fileName, std::int32_t& flag);

// Writes the flag into the existing file at its offset, in place. A file shorter than
// that grows to 8 bytes with zeros before the flag. Returns 1 when the flag was written,
// 0 when the file does not exist or cannot be written; nothing is created.
int WriteMusicFlag(const std::string& fileName, std::int32_t flag);

}  // namespace kestrin
