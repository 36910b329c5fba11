// "Chess.set" may hold anything: what is kept is valid, and anything invalid
// is replaced at once by the defaults, on disk too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/player_settings.h"
#include "tests/fuzz/fuzz_workdir.h"

using namespace kestrin;

namespace {

std::size_t ReadBack(uint8_t* bytes, std::size_t capacity) {
    std::FILE* file = std::fopen(kSettingsFileName, "rb");
    if (file == nullptr) return 0;
    const std::size_t read = std::fread(bytes, 1, capacity, file);
    std::fclose(file);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::EnterPrivateFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::WriteFile(kSettingsFileName, data, size);
    PlayerSettings settings = DefaultPlayerSettings();
    const int loaded = LoadPlayerSettings(settings);
    if (!IsValidSettings(settings)) std::abort();

    uint8_t onDisk[64];
    const std::size_t length = ReadBack(onDisk, sizeof onDisk);
    if (loaded == 0) {
        // Replaced by the defaults, written whole.
        const auto defaults = EncodeSettings(DefaultPlayerSettings());
        if (!(settings == DefaultPlayerSettings())) std::abort();
        if (length != kSettingsBytes || std::memcmp(onDisk, defaults.data(), length) != 0)
            std::abort();
    } else {
        // A valid file is kept exactly as it was.
        const std::size_t kept = size < sizeof onDisk ? size : sizeof onDisk;
        if (length != kept || std::memcmp(onDisk, data, kept) != 0) std::abort();
    }
    return 0;
}
