#include "session.h"

#include <algorithm>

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
        if (in.rdbuf()->in_avail() <= 0) out_.Flush();
        if (!lines.Next(line) || line.empty()) break;
        if (!fromTerminal && !loader_.joinable() &&
            (names >= kNamesBeforeLoading || in.rdbuf()->in_avail() > kListAtHand))
            LoadAhead();
        LookUp(line);
        out_.Line("");
    }
    Close();
    out_.Line("");
    out_.Line("");
    out_.Flush();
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
    charts_.PrepareLoadAhead();
    loader_ = std::jthread([this](std::stop_token stop) {
        // A block it cannot read is left to the lookup that needs it.
        try {
            horses_.LoadAhead(stop);
            charts_.LoadAhead(stop);
        } catch (const std::exception&) {
        }
    });
}

void Session::Close() {
    if (loader_.joinable()) {
        loader_.request_stop();
        loader_.join();
    }
    trainers_.CloseTrainerFiles();
    jockeys_.CloseJockeyFiles();
    horses_.CloseHorseFiles();
    charts_.CloseChartFiles();
}

void Session::LookUp(const std::string& line) {
    const uint16_t today = today_();
    const std::string name = PadToWidth(24, UpperText(line.substr(0, 31)));
    Record32 horse;
    if (horses_.FindHorse(name, horse) <= 0) return;
    const ChartKey lastRace = LastRaceKey(horse);
    if (DayOfKey(lastRace) < firstChartDay_) return;

    std::vector<RaceEntry> races = CollectRaces(charts_, lastRace, firstChartDay_);
    OrderRaces(races);
    // The block shows the name as typed, its first 20 characters; it goes
    // out whole, in one write.
    block_.clear();
    AppendBlock(block_, std::string_view(name).substr(0, 20), horse, races, today, persons_);
    out_.Write(block_);
}

}  // namespace racelens::quickie
