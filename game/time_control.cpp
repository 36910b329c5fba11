#include "game/time_control.h"

namespace kestrin {

namespace {

std::string WholeSeconds(std::chrono::milliseconds time) {
    return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(time).count());
}

}  // namespace

std::string PgnTimeControl(const TimeControl& control) {
    std::string text = WholeSeconds(control.base);
    if (control.increment > std::chrono::milliseconds::zero()) {
        text += '+';
        text += WholeSeconds(control.increment);
    }
    return text;
}

}  // namespace kestrin
