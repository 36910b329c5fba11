#include "ui/music/soundfont_locator.h"

#include <filesystem>
#include <fstream>

namespace kestrin {

std::string FindSoundFont(std::span<const std::string_view> candidates) {
    for (const std::string_view candidate : candidates) {
        const std::filesystem::path path(candidate);
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) continue;  // follows symlinks
        if (std::ifstream(path, std::ios::binary).is_open()) return std::string(candidate);
    }
    return "";
}

}  // namespace kestrin
