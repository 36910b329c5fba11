// Independent pieces of drawing done at once on the processors there are:
// the wood's bands of rows, the fourteen pieces at a new size. Both lie on
// the way to the first picture of an enlarged window.
#pragma once

#include <functional>

namespace kestrin::artwork {

// Calls task(0) .. task(count - 1), each once, on this thread and as many
// others as there are processors (and at most `count`), and returns when
// all are done. Without threads to be had, this thread does them all.
// The tasks must not touch one another's data.
void RunAtOnce(int count, const std::function<void(int)>& task);

}  // namespace kestrin::artwork
