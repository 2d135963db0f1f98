// The lookups of a list of names, found on other threads while this one
// prints their blocks. A lookup waits on memory nearly all of its time (a
// record of the files loaded ahead is seldom in the processor's cache), so
// that several at once on several threads finish sooner than one after the
// other. Names go in and their findings come out in the same order, so
// that the output is what one lookup after the other prints.
//
// Only the horse and chart files are read on the other threads, and only
// once they are being loaded ahead (RecordFile::PrepareLoadAhead), when
// their records may be read on several threads at once; the person files
// and the output stay with the thread that prints.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "charts.h"
#include "horse_block.h"
#include "horses.h"

namespace racelens::quickie {

class LookupPool {
  public:
    // Names handed over and not yet taken back, at most.
    static constexpr size_t kCapacity = 256;

    LookupPool(const Horses& horses, Charts& charts, uint16_t firstChartDay, unsigned threads);
    // Stops the threads, each after the lookup it is doing.
    ~LookupPool();
    LookupPool(const LookupPool&) = delete;
    LookupPool& operator=(const LookupPool&) = delete;

    // Names added and not yet taken, the last one taken among them.
    size_t size() const { return static_cast<size_t>(added_ - taken_); }
    bool full() const { return size() == kCapacity; }
    // Adds a name at the end; the threads see it from the next Start.
    void Add(const std::string& line);
    // Hands the names added over to the threads.
    void Start();
    // The finding of the first name not yet taken, once found (here, when no
    // thread has begun it); it stays valid until the next Take. The lookup's
    // failure is thrown here, as the lookup itself would have thrown it.
    const FoundHorse& Take();

  private:
    enum State : uint32_t { kAdded, kDone };
    struct Slot {
        std::string line;
        FoundHorse found;
        std::exception_ptr failure;
        std::atomic<uint32_t> state{kAdded};
    };

    void Work();
    // Finds slot number n's horse and marks it done.
    void Find(uint64_t n);
    Slot& SlotOf(uint64_t n) { return slots_[n % kCapacity]; }

    const Horses& horses_;
    Charts& charts_;
    uint16_t firstChartDay_;
    std::unique_ptr<Slot[]> slots_;
    // Names are numbered from 0 in the order they are added. Only the
    // printing thread counts the added and the taken ones.
    uint64_t added_ = 0;
    uint64_t taken_ = 0;
    bool holding_ = false;  // the last name taken keeps its slot until the next Take
    // Below started_ the threads may begin a name, below claimed_ one has.
    std::atomic<uint64_t> started_{0};
    std::atomic<uint64_t> claimed_{0};
    // Changes at each Start and at the end, to wake the threads.
    std::atomic<uint32_t> wake_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::jthread> threads_;
};

}  // namespace racelens::quickie
