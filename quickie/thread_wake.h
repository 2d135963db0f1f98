// Sleeping until an atomic word changes, and waking the threads that sleep
// on it. On Linux these are the atomic's own wait and notify (a futex). On
// Windows they go through a mutex and a condition variable: MinGW's C++
// library checks the word before it takes the lock its notify never takes,
// and shares one sleep among many words, so that a wake-up can be lost.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace racelens::quickie {

class ThreadWake {
  public:
    // Returns once word no longer holds old (at once when it does not).
    void Wait(const std::atomic<uint32_t>& word, uint32_t old);
    // Wakes every thread sleeping on word; called after word changed.
    void WakeAll(std::atomic<uint32_t>& word);

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace racelens::quickie
