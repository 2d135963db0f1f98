#include "lookup_pool.h"

#include <system_error>

namespace racelens::quickie {

LookupPool::LookupPool(const Horses& horses, Charts& charts, uint16_t firstChartDay,
                       PersonTexts& persons, ConsoleEncoding encoding, unsigned threads)
    : horses_(horses),
      charts_(charts),
      firstChartDay_(firstChartDay),
      persons_(persons),
      encoding_(encoding),
      slots_(std::make_unique<Slot[]>(kCapacity)) {
    threads_.reserve(threads);
    try {
        for (unsigned i = 0; i < threads; ++i)
            threads_.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
        // No room for another thread: the ones started, and this one, do it.
    }
}

LookupPool::~LookupPool() {
    stopping_.store(true, std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_release);
    sleep_.WakeAll(wake_);
    threads_.clear();  // joins
}

void LookupPool::Add(const std::string& line, uint16_t today) {
    Slot& slot = SlotOf(added_);
    slot.line = line;
    slot.today = today;
    slot.failure = nullptr;
    slot.state.store(kAdded, std::memory_order_relaxed);
    ++added_;
}

void LookupPool::Start() {
    if (started_.load(std::memory_order_relaxed) == added_) return;
    // The slots written before are the threads' once they see the count.
    started_.store(added_, std::memory_order_release);
    wake_.fetch_add(1, std::memory_order_release);
    sleep_.WakeAll(wake_);
}

void LookupPool::Work() {
    Scratch scratch;
    for (;;) {
        const uint32_t wake = wake_.load(std::memory_order_acquire);
        if (stopping_.load(std::memory_order_acquire)) return;
        uint64_t n = claimed_.load(std::memory_order_relaxed);
        if (n < started_.load(std::memory_order_acquire)) {
            if (claimed_.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel))
                Find(n, scratch);
            continue;
        }
        sleep_.Wait(wake_, wake);
    }
}

void LookupPool::Find(uint64_t n, Scratch& scratch) {
    Slot& slot = SlotOf(n);
    slot.block.clear();
    try {
        FoundHorse& found = scratch.found;
        FindHorseRaces(slot.line, horses_, charts_, firstChartDay_, found);
        if (found.shown) {
            scratch.block.clear();
            AppendFoundBlock(scratch.block, found, slot.today, persons_);
            // Converted aside, where the conversion's room for three bytes a
            // character is taken once, and kept in the slot at its size.
            scratch.converted.clear();
            AppendForConsole(scratch.converted, scratch.block, encoding_);
            slot.block = scratch.converted;
        }
    } catch (...) {
        slot.failure = std::current_exception();
    }
    slot.state.store(kDone, std::memory_order_release);
    sleep_.WakeAll(slot.state);
}

std::string_view LookupPool::Take() {
    if (holding_) ++taken_;
    holding_ = false;
    const uint64_t n = taken_;
    Slot& slot = SlotOf(n);
    Start();
    // Until its block is drawn, this thread draws the next not begun (its
    // own first) rather than sleep: woken for each name it would lose more
    // time than the lookup takes.
    for (uint32_t state; (state = slot.state.load(std::memory_order_acquire)) != kDone;) {
        uint64_t next = claimed_.load(std::memory_order_relaxed);
        if (next < started_.load(std::memory_order_acquire)) {
            if (claimed_.compare_exchange_weak(next, next + 1, std::memory_order_acq_rel))
                Find(next, scratch_);
            continue;
        }
        sleep_.Wait(slot.state, state);
    }
    holding_ = true;
    if (slot.failure) std::rethrow_exception(slot.failure);
    return slot.block;
}

}  // namespace racelens::quickie
