// Benchmark of a person's whole record as the combination browser reads
// it: one walk of the chart file for the trainer and for the jockey with
// the most starts, cold (the chart files dropped from the system's cache
// and opened afresh, as at the first opening after start-up) and warm, with
// the memory the process holds at its peak. The busiest persons come from a
// walk of our own through the chart file's blocks, whose counts the
// browser's walk must agree with. Prints each figure and PASS or MISS for
// its target. Exits 2 on bad arguments, 1 when the database cannot be read
// or the counts disagree.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "charts.h"
#include "clock.h"
#include "core/combo_filters.h"
#include "core/combo_lines.h"
#include "core/person_record.h"
#include "core/racing_database.h"
#include "io_error.h"
#include "option_number.h"
#include "report.h"
#include "timing.h"

namespace racelens::bench {
namespace {

using workstation::PersonKind;
using workstation::RacingDatabase;

constexpr double kWalkTarget = 0.3;
constexpr double kMemoryTargetMb = 50;

const char kUsage[] =
    "usage: record_bench --db FOLDER/ [options]\n"
    "Times the whole record of the trainer and of the jockey with the most\n"
    "starts in the racing database in FOLDER, cold and warm, and prints PASS\n"
    "or MISS for each target.\n"
    "\n"
    "  --db FOLDER/          the racing database (required)\n"
    "  --repetitions N       warm runs; the best counts (5)\n";

struct Options {
    std::string folder;
    int repetitions = 5;
    bool help = false;
};

Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            o.help = true;
            continue;
        }
        if (i + 1 >= argc) throw std::invalid_argument(option + " wants a value");
        const std::string value = argv[++i];
        if (option == "--db") {
            o.folder = value;
        } else if (option == "--repetitions") {
            o.repetitions = static_cast<int>(std::max<size_t>(1, OptionNumber(option, value)));
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"");
        }
    }
    if (o.help) return o;
    if (o.folder.empty()) throw std::invalid_argument("--db FOLDER/ is required");
    if (o.folder.back() != '/') o.folder += '/';
    return o;
}

// The system's cached pages of a file dropped, so that the next reads come
// from the disk; false when the system would not.
bool DropFromCache(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    const bool dropped = ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

// Kilobytes of a line of /proc/self/status ("VmHWM", "VmRSS"); 0 without it.
size_t StatusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::stoul(line.substr(field.size() + 1));
    return 0;
}

// The peak resident size starts again from the size now.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Busiest {
    uint16_t person = 0;
    size_t starts = 0;
};

// Starts of every trainer and jockey, from the chart file's blocks in file
// order: a header, its starters, its trailer, the next header.
std::pair<Busiest, Busiest> BusiestPersons(const Charts& charts) {
    std::vector<size_t> trainers(size_t{1} << 15);
    std::vector<size_t> jockeys(size_t{1} << 14);
    const int64_t records = charts.chartRecords();
    std::vector<uint8_t> block(258 * 32);
    for (int64_t h = 1; h < records;) {
        const size_t got = charts.ReadChartRecordsPassing(h, 258, block.data());
        if (got == 0) break;
        const size_t starters = block[28];
        if (starters + 1 > got) break;
        for (size_t p = 1; p <= starters; ++p) {
            const uint8_t* s = block.data() + p * 32;
            ++trainers[(s[12] | s[13] << 8) & 0x7FFF];
            ++jockeys[(s[14] | s[15] << 8) & 0x3FFF];
        }
        h += static_cast<int64_t>(starters) + 2;
    }
    auto most = [](const std::vector<size_t>& counts) {
        Busiest b;
        for (size_t n = 1; n < counts.size(); ++n)
            if (counts[n] > b.starts) b = {static_cast<uint16_t>(n), counts[n]};
        return b;
    };
    return {most(trainers), most(jockeys)};
}

int Run(const Options& o) {
    Report report;
    size_t wrong = 0;
    Busiest busiest[2];
    {
        RacingDatabase database;
        workstation::StartDatabase(database, o.folder, LocalTodayDayNumber());
        std::cout << "Database in " << o.folder << ": "
                  << database.charts.n1() + database.charts.n2() << " races, "
                  << database.charts.chartRecords() << " chart records\n"
                  << std::flush;
        const auto both = BusiestPersons(database.charts);
        busiest[0] = both.first;
        busiest[1] = both.second;
    }
    const char* labels[] = {"trainer", "jockey"};
    const PersonKind kinds[] = {PersonKind::kTrainer, PersonKind::kJockey};
    for (int k = 0; k < 2; ++k) {
        const Busiest& b = busiest[k];
        std::cout << "The " << labels[k] << " with the most starts: number " << b.person << ", "
                  << b.starts << " starts\n"
                  << std::flush;
        // Cold: the files out of the system's cache, the database opened
        // afresh as at start-up, then the walk of the first opening.
        const bool dropped = DropFromCache(o.folder + "CHART.IDX") &&
                             DropFromCache(o.folder + "CHART.MAP");
        auto database = std::make_unique<RacingDatabase>();
        workstation::StartDatabase(*database, o.folder, LocalTodayDayNumber());
        DropFromCache(o.folder + "CHART.IDX");
        ResetPeak();
        const size_t before = StatusKb("VmRSS");
        workstation::PersonRecord record;
        workstation::ComboSummary summary;
        const auto start = std::chrono::steady_clock::now();
        record = workstation::WalkPersonRecord(database->charts, kinds[k], b.person);
        summary = workstation::SummarizeRecord(record, workstation::ComboFilters(),
                                               workstation::ComboReference());
        const double cold =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const size_t peakKb = StatusKb("VmHWM");
        const double peak = static_cast<double>(peakKb) / 1024.0;
        if (record.starts.size() != b.starts) ++wrong;
        const double warm = BestSeconds(o.repetitions, [&] {
            const workstation::PersonRecord again =
                workstation::WalkPersonRecord(database->charts, kinds[k], b.person);
            Consume(static_cast<long>(again.starts.size()));
        });
        std::cout << "  its record: " << summary.starts << " starts, " << summary.wins
                  << " wins, " << summary.horses << " horses\n";
        const std::string what = std::string("busiest ") + labels[k] + "'s record";
        report.Add(Timing{what + ", cold" + (dropped ? "" : " (cache not dropped)"), "ms",
                          cold * 1e3, std::nullopt, std::nullopt});
        report.Add(Timing{what + ", warm", "ms", warm * 1e3, std::nullopt, std::nullopt});
        report.Add(Timing{what + ": process at its peak", "MB", peak,
                          std::nullopt, std::nullopt});
        report.Add(Timing{what + ": added by the walk", "MB",
                          (static_cast<double>(peakKb) - static_cast<double>(before)) / 1024.0,
                          std::nullopt, std::nullopt});
        report.Add(Target{what + " < 300 ms, cold",
                          cold < kWalkTarget, Figure(cold * 1e3) + " ms"});
        report.Add(Target{what + ": process < 50 MB",
                          peak < kMemoryTargetMb, Figure(peak) + " MB"});
        report.Add(Agreement{"starts of the busiest " + std::string(labels[k]) +
                                 " against a walk of the blocks",
                             1, std::nullopt, std::nullopt, 0,
                             record.starts.size() == b.starts ? 0 : 1});
    }
    report.Print(std::cout);
    return wrong == 0 ? 0 : 1;
}

}  // namespace
}  // namespace racelens::bench

int main(int argc, char** argv) {
    using namespace racelens::bench;
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "record_bench: " << e.what() << "\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        const int status = Run(options);
        return status;
    } catch (const racelens::IoError& e) {
        std::cerr << "record_bench: " << e.what() << "\n";
        return 1;
    }
}
