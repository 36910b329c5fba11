// "chess.cfg" may hold anything: the music flag is read from its bytes 4..7
// when all four are there, and writing the flag back changes those four bytes
// alone (a shorter file grows to eight bytes, zeros before the flag). A file
// that is not there is never created.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/fuzz/fuzz_workdir.h"
#include "ui/music/music_setting_file.h"

using namespace kestrin;

namespace {

constexpr const char* kSettingName = "chess.cfg";
constexpr const char* kAbsentName = "absent.cfg";
constexpr std::size_t kFlagEnd = 8;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_music_flag: %s\n", what);
    std::abort();
}

int32_t LittleEndianAt(const uint8_t* bytes) {
    return static_cast<int32_t>(uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 |
                                uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24);
}

std::vector<uint8_t> ReadAll(const char* name) {
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(name, "rb");
    if (file == nullptr) return bytes;
    for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
    return bytes;
}

// The file as the toggle must leave it: the old bytes, padded with zeros to
// the end of the flag, with the new flag in bytes 4..7.
std::vector<uint8_t> Rewritten(const uint8_t* data, std::size_t size, int32_t flag) {
    std::vector<uint8_t> bytes(data, data + size);
    if (bytes.size() < kFlagEnd) bytes.resize(kFlagEnd, 0);
    const auto value = static_cast<uint32_t>(flag);
    for (int i = 0; i < 4; ++i)
        bytes[kMusicFlagOffset + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::EnterPrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WriteFile(kSettingName, data, size);
    int32_t flag = 1;  // on, as at every start
    const int read = ReadMusicFlag(kSettingName, flag);
    if (size >= kFlagEnd) {
        if (read != 1 || flag != LittleEndianAt(data + kMusicFlagOffset))
            Fail("the flag was not read from bytes 4..7");
    } else if (read != 0 || flag != 1) {
        Fail("a file too short for the flag changed it");
    }

    // The toggle of the music command, written in place.
    const int32_t toggled = flag != 0 ? 0 : 1;
    if (WriteMusicFlag(kSettingName, toggled) != 1) Fail("the flag could not be written back");
    if (ReadAll(kSettingName) != Rewritten(data, size, toggled))
        Fail("writing the flag touched more than bytes 4..7");
    int32_t back = 7;
    if (ReadMusicFlag(kSettingName, back) != 1 || back != toggled)
        Fail("the flag written is not the flag read back");

    if (WriteMusicFlag(kAbsentName, toggled) != 0 || std::fopen(kAbsentName, "rb") != nullptr)
        Fail("writing the flag created a file");
    return 0;
}
