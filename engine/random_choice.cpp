#include "engine/random_choice.h"

namespace kestrin {

RandomChoice::RandomChoice(TickSource tickSource)
    : ticks(tickSource != nullptr ? tickSource : MillisecondTicks) {}

int RandomChoice::RandomBelow(int n) {
    if (state == 0) state = ticks();
    // 1024 divides 2^32, so the wrap-around of the product does not disturb the
    // remainder.
    state = (29u * state + 217u) % 1024u;
    return static_cast<int>(state * static_cast<uint32_t>(n) / 1024u);
}

}  // namespace kestrin
