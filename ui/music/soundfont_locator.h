#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrin {

// Where Debian's General MIDI soundfont packages put their files, best choice first:
// the system's chosen default, then the packages' own names.
inline constexpr std::string_view kStandardSoundFonts[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
};

// The first of the candidates that is a regular file we may read, or "" when none is.
std::string FindSoundFont(std::span<const std::string_view> candidates = kStandardSoundFonts);

}  // namespace kestrin
