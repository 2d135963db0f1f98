#include "thread_wake.h"

namespace racelens::quickie {

void ThreadWake::Wait(const std::atomic<uint32_t>& word, uint32_t old) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return word.load(std::memory_order_acquire) != old; });
}

void ThreadWake::WakeAll(std::atomic<uint32_t>&) {
    // Taken once after the change: no sleeper is between its check and its
    // sleep when the call comes.
    { const std::lock_guard lock(mutex_); }
    changed_.notify_all();
}

}  // namespace racelens::quickie
