// The worker searches only when nothing else wants the processor.
#pragma once

namespace kestrin {

// Puts the calling thread on the idle scheduling class; where that is refused,
// gives it the highest nice value instead. Nothing is reported either way.
void LowerCurrentThreadToIdle();

}  // namespace kestrin
