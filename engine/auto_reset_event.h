// A signal that one waiting thread consumes: Set wakes a single Wait (or lets
// the next Wait through at once) and the event is unsignalled again after it.
#pragma once

#include <condition_variable>
#include <mutex>

namespace kestrin {

class AutoResetEvent {
  public:
    AutoResetEvent() = default;
    AutoResetEvent(const AutoResetEvent&) = delete;
    AutoResetEvent& operator=(const AutoResetEvent&) = delete;

    void Set();
    // Blocks without a time limit until the event is signalled, then resets it.
    void Wait();

  private:
    std::mutex mutex;
    std::condition_variable signalled;
    bool isSet = false;
};

}  // namespace kestrin
