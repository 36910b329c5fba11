#include "ui/artwork/at_once.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrin::artwork {

void RunAtOnce(int count, const std::function<void(int)>& task) {
    std::atomic<int> next{0};
    const auto work = [&next, count, &task] {
        for (int index = next++; index < count; index = next++) task(index);
    };
    const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::max(1, count));
    std::vector<std::thread> helpers;
    try {
        for (int helper = 1; helper < threads; ++helper) helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // Fewer helpers, or none: the tasks are shared among those there are.
    }
    work();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace kestrin::artwork
