// Wall-clock timing on the steady clock and the process's resident size.
#pragma once

#include <cstddef>
#include <functional>

namespace racelens::bench {

// The shortest of repetitions runs of work, in seconds. The first run also
// warms every cache, so with two or more the best is a warm figure.
double BestSeconds(int repetitions, const std::function<void()>& work);

// Resident size of this process now, in bytes (0 where it cannot be read).
size_t ResidentBytes();

// Keeps a value alive, so that the compiler does not drop timed work whose
// result is otherwise unused.
void Consume(long value);

}  // namespace racelens::bench
