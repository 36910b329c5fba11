#include "engine/thread_priority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

namespace kestrin {

void LowerCurrentThreadToIdle() {
    sched_param idle{};
    idle.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle) == 0) return;
    // On Linux a nice value set for a thread id applies to that thread alone.
    constexpr int kHighestNice = 19;
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kHighestNice);
}

}  // namespace kestrin
