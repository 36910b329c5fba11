#include "engine/auto_reset_event.h"

namespace kestrin {

void AutoResetEvent::Set() {
    std::lock_guard<std::mutex> guard(mutex);
    isSet = true;
    signalled.notify_one();
}

void AutoResetEvent::Wait() {
    std::unique_lock<std::mutex> guard(mutex);
    signalled.wait(guard, [this] { return isSet; });
    isSet = false;
}

}  // namespace kestrin
