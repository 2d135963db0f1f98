#include "lookup_pool.h"

namespace racelens::quickie {

LookupPool::LookupPool(const Horses& horses, Charts& charts, uint16_t firstChartDay,
                       unsigned threads)
    : horses_(horses),
      charts_(charts),
      firstChartDay_(firstChartDay),
      slots_(std::make_unique<Slot[]>(kCapacity)) {
    threads_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i)
        threads_.emplace_back([this] { Work(); });
}

LookupPool::~LookupPool() {
    stopping_.store(true, std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_release);
    wake_.notify_all();
    threads_.clear();  // joins
}

void LookupPool::Add(const std::string& line) {
    Slot& slot = SlotOf(added_);
    slot.line = line;
    slot.failure = nullptr;
    slot.state.store(kAdded, std::memory_order_relaxed);
    ++added_;
}

void LookupPool::Start() {
    if (started_.load(std::memory_order_relaxed) == added_) return;
    // The slots written before are the threads' once they see the count.
    started_.store(added_, std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_release);
    wake_.notify_all();
}

void LookupPool::Work() {
    for (;;) {
        const uint32_t wake = wake_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) return;
        uint64_t n = claimed_.load(std::memory_order_relaxed);
        if (n < started_.load(std::memory_order_acquire)) {
            if (claimed_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel)) Find(n);
            continue;
        }
        wake_.wait(wake, std::memory_order_acquire);
    }
}

void LookupPool::Find(uint64_t n) {
    Slot& slot = SlotOf(n);
    try {
        FindHorseRaces(slot.line, horses_, charts_, firstChartDay_, slot.found);
    } catch (...) {
        slot.failure = std::current_exception();
    }
    slot.state.store(kDone, std::memory_order_release);
    slot.state.notify_one();
}

const FoundHorse& LookupPool::Take() {
    if (holding_) ++taken_;
    holding_ = false;
    const uint64_t n = taken_;
    Slot& slot = SlotOf(n);
    Start();
    // Not begun by any thread: found here rather than waited for.
    uint64_t next = n;
    if (claimed_.compare_exchange_strong(next, n + 1, std::memory_order_acq_rel)) Find(n);
    for (uint32_t state; (state = slot.state.load(std::memory_order_acquire)) != kDone;)
        slot.state.wait(state, std::memory_order_acquire);
    holding_ = true;
    if (slot.failure) std::rethrow_exception(slot.failure);
    return slot.found;
}

}  // namespace racelens::quickie
