/*
 * Blocks and wakes threads on the atomic word itself, without taking the mutex.
 */
#include "thread_wake.h"

namespace racelens::quickie {

void ThreadWake::Wait(const std::atomic<uint32_t>& word, uint32_t old) {
    word.wait(old, std::memory_order_acquire);
}

void ThreadWake::WakeAll(std::atomic<uint32_t>& word) {
    word.notify_all();
}

}  // namespace racelens::quickie
