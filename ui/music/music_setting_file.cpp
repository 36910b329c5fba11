#include "ui/music/music_setting_file.h"

#include <array>
#include <cstdio>
#include <memory>

namespace kestrin {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

using FlagBytes = std::array<unsigned char, 4>;

std::int32_t DecodeLittleEndian(const FlagBytes& bytes) {
    const std::uint32_t value =
        static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
        static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

FlagBytes EncodeLittleEndian(std::int32_t flag) {
    const auto value = static_cast<std::uint32_t>(flag);
    return {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
}

}  // namespace

int ReadMusicFlag(const std::string& fileName, std::int32_t& flag) {
    const FileHandle file(std::fopen(fileName.c_str(), "rb"));
    if (!file || std::fseek(file.get(), kMusicFlagOffset, SEEK_SET) != 0) return 0;
    FlagBytes bytes{};
    // A flag cut short by the end of the file is no flag at all: half of it would be noise.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return 0;
    flag = DecodeLittleEndian(bytes);
    return 1;
}

int WriteMusicFlag(const std::string& fileName, std::int32_t flag) {
    // "r+b" opens an existing file for writing in place and never creates one.
    FileHandle file(std::fopen(fileName.c_str(), "r+b"));
    if (!file || std::fseek(file.get(), kMusicFlagOffset, SEEK_SET) != 0) return 0;
    const FlagBytes bytes = EncodeLittleEndian(flag);
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    const bool closed = std::fclose(file.release()) == 0;
    return written && closed ? 1 : 0;
}

}  // namespace kestrin
