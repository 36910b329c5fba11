#include "engine/tick_source.h"

#include <chrono>

namespace kestrin {

uint32_t MillisecondTicks() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart);
    return static_cast<uint32_t>(milliseconds.count());
}

}  // namespace kestrin
