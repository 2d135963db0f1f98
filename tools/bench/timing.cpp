/*
 * Measures work on the steady clock, which changes of the system time do not move, reads resident
 * pages from the kernel's /proc/self/statm, and adds results to one volatile variable shared by
 * all callers.
 */
#include "timing.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <limits>

namespace racelens::bench {

namespace {

volatile long sink = 0;

}  // namespace

double BestSeconds(int repetitions, const std::function<void()>& work) {
    double best = std::numeric_limits<double>::infinity();
    // Zero or negative repetitions still give one run, so infinity is never returned.
    for (int i = 0; i < std::max(repetitions, 1); ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double>(stop - start).count());
    }
    return best;
}

size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0;
    size_t resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

void Consume(long value) {
    sink = sink + value;
}

}  // namespace racelens::bench
