// The lookups of a list of names, done on other threads while this one
// writes their blocks out. A lookup waits on memory nearly all of its time
// (a record of the files loaded ahead is seldom in the processor's cache),
// so that several at once on several threads finish sooner than one after
// the other. Names go in and their blocks come out in the same order, so
// that the output is what one lookup after the other prints.
//
// The other threads read the horse, chart and name files only once these
// are being loaded ahead (RecordFile::PrepareLoadAhead), when their records
// may be read on several threads at once; the output stays with the thread
// that writes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "charts.h"
#include "console_text.h"
#include "horse_block.h"
#include "horses.h"
#include "person_texts.h"
#include "thread_wake.h"

namespace racelens::quickie {

class LookupPool {
  public:
    // Names handed over and not yet taken back, at most: enough for each
    // thread to have several ahead.
    static constexpr size_t kCapacity = 64;

    LookupPool(const Horses& horses, Charts& charts, uint16_t firstChartDay, PersonTexts& persons,
               ConsoleEncoding encoding, unsigned threads);
    // Stops the threads, each after the lookup it is doing.
    ~LookupPool();
    LookupPool(const LookupPool&) = delete;
    LookupPool& operator=(const LookupPool&) = delete;

    // Names added and not yet taken, the last one taken among them.
    size_t size() const { return static_cast<size_t>(added_ - taken_); }
    bool full() const { return size() == kCapacity; }
    // Adds a line at the end, to be looked up with today's day number; the
    // threads see it from the next Start.
    void Add(const std::string& line, uint16_t today);
    // Hands the lines added over to the threads.
    void Start();
    // The block of the first line not yet taken, in the console's encoding,
    // once drawn (here, when no thread has begun it); empty when the lookup
    // prints nothing. It stays valid until the next Take. The lookup's
    // failure is thrown here, as the lookup itself would have thrown it.
    std::string_view Take();

  private:
    enum State : uint32_t { kAdded, kDone };
    struct Slot {
        std::string line;
        uint16_t today = 0;
        std::string block;  // in the console's encoding
        std::exception_ptr failure;
        std::atomic<uint32_t> state{kAdded};
    };
    // What a thread finds and draws a block with, its room reused.
    struct Scratch {
        FoundHorse found;
        std::string block;      // code page 437
        std::string converted;  // in the console's encoding
    };

    void Work();
    // Looks slot number n's line up, draws its block and marks it done.
    void Find(uint64_t n, Scratch& scratch);
    Slot& SlotOf(uint64_t n) { return slots_[n % kCapacity]; }

    const Horses& horses_;
    Charts& charts_;
    uint16_t firstChartDay_;
    PersonTexts& persons_;
    ConsoleEncoding encoding_;
    std::unique_ptr<Slot[]> slots_;
    Scratch scratch_;  // this thread's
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
    ThreadWake sleep_;  // on wake_ and on the slots' states
    std::vector<std::jthread> threads_;
};

}  // namespace racelens::quickie
