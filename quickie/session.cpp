#include "session.h"

#include <algorithm>
#include <system_error>

#include "charts.h"
#include "horse_block.h"
#include "line_reader.h"
#include "utilities.h"

namespace racelens::quickie {

namespace {

// The first 255 characters of a line are kept.
constexpr size_t kLineKept = 255;
// A list of names, not a person typing: the files are loaded ahead after
// its hundredth name, or at once when more names than that are at hand
// (25 bytes a name at most).
constexpr size_t kNamesBeforeLoading = 100;
constexpr std::streamsize kListAtHand = 25 * 100;
// Threads that look the names of a list up besides this one, and that
// load the files ahead.
constexpr unsigned kLookupThreads = 5;
constexpr unsigned kLoaders = 4;

}  // namespace

void Session::Run(const std::string& prefix, std::istream& in, bool fromTerminal) {
    Open(prefix);
    LineReader lines(*in.rdbuf(), kLineKept);
    std::string line;
    for (size_t names = 0;; ++names) {
        out_.Line("");
        out_.Line("");
        out_.Write("        Horse:  ");
        // The prompt shows before the program waits for a line; while lines
        // are already at hand (input from a file) it goes out with the rest.
        if (namesAhead_ == 0 && !endAhead_ && !lines.AtHand()) out_.Flush();
        bool handedOver = false;
        if (!NextName(lines, line, handedOver)) break;
        if (!fromTerminal && !pool_ &&
            (names >= kNamesBeforeLoading || in.rdbuf()->in_avail() > kListAtHand))
            LoadAhead();
        if (pool_) {
            if (!handedOver) pool_->Add(line, today_());
            HandOverNamesAtHand(lines);
            out_.WriteConverted(pool_->Take());
        } else {
            const uint16_t today = today_();
            FindHorseRaces(line, horses_, charts_, firstChartDay_, found_);
            Print(found_, today);
        }
        out_.Line("");
    }
    Close();
    out_.Line("");
    out_.Line("");
    out_.Flush();
}

bool Session::NextName(LineReader& lines, std::string& line, bool& handedOver) {
    if (namesAhead_ > 0) {
        --namesAhead_;
        handedOver = true;
        return true;
    }
    return !endAhead_ && lines.Next(line) && !line.empty();
}

void Session::HandOverNamesAtHand(LineReader& lines) {
    // Topped up once half the pool is taken, so that the threads are woken
    // for many names at once.
    if (pool_->size() > LookupPool::kCapacity / 2) return;
    std::string line;
    while (!endAhead_ && !pool_->full() && lines.NextAtHand(line)) {
        if (line.empty()) {
            endAhead_ = true;
        } else {
            pool_->Add(line, today_());
            ++namesAhead_;
        }
    }
    pool_->Start();
}

void Session::Open(const std::string& prefix) {
    charts_.OpenChartFiles(prefix);
    const ChartDateRange range = ReadChartDateRange(charts_);
    firstChartDay_ = range.first;
    const uint16_t dataDay = range.last;
    out_.Line("");
    out_.Line("");
    out_.Line("    " + LongDateText(dataDay));
    out_.Line("");
    out_.Line("");
    horses_.OpenHorseFiles(prefix);
    jockeys_.OpenJockeyFiles(prefix, false);
    trainers_.OpenTrainerFiles(prefix, false);
}

void Session::LoadAhead() {
    horses_.PrepareLoadAhead();
    trainers_.PrepareLoadAhead();
    jockeys_.PrepareLoadAhead();
    charts_.PrepareLoadAhead();
    pool_ = std::make_unique<LookupPool>(horses_, charts_, firstChartDay_, persons_,
                                         out_.encoding(), kLookupThreads);
    // Each loader takes the files' next chunk in turn, the horse index's and
    // the names' first: most of a chunk's time goes to the system clearing
    // its memory, which several threads do at once.
    try {
        for (unsigned i = 0; i < kLoaders; ++i) {
            loaders_.emplace_back([this](std::stop_token stop) {
                // A block it cannot read is left to the lookup that needs it.
                try {
                    horses_.LoadAhead(stop);
                    trainers_.LoadAhead(stop);
                    jockeys_.LoadAhead(stop);
                    charts_.LoadAhead(stop);
                } catch (const std::exception&) {
                }
            });
        }
    } catch (const std::system_error&) {
        // No room for another thread: the records not loaded are read from
        // the files as they are needed.
    }
}

void Session::Close() {
    pool_.reset();
    loaders_.clear();
    trainers_.CloseTrainerFiles();
    jockeys_.CloseJockeyFiles();
    horses_.CloseHorseFiles();
    charts_.CloseChartFiles();
}

void Session::Print(const FoundHorse& found, uint16_t today) {
    if (!found.shown) return;
    // The block goes out whole, in one write.
    block_.clear();
    AppendFoundBlock(block_, found, today, persons_);
    out_.Write(block_);
}

}  // namespace racelens::quickie
