// Benchmark of the data library on a sample database at the format's limits,
// against two baselines on the same data and the same questions: a naive
// reader (one seek and read per record, nothing kept) and SQLite. Prints
// every figure with its ratio to both baselines, the agreement of the three
// readers' answers, and PASS or MISS for each target. Exits 1 when the
// answers disagree where they should agree, 2 on bad arguments.
#include <malloc.h>

#include <charconv>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "bench_race_dates.h"
#include "byte_order.h"
#include "charts.h"
#include "child_run.h"
#include "database_files.h"
#include "export_timing.h"
#include "horses.h"
#include "naive_reader.h"
#include "option_number.h"
#include "persons.h"
#include "quickie_timing.h"
#include "report.h"
#include "sqlite_baseline.h"
#include "timing.h"
#include "utilities.h"
#include "workload.h"

namespace racelens::bench {
namespace {

namespace fs = std::filesystem;

// Passed when the answers are kept for comparison; the timed walks leave the argument out and run
// with the function's default.
constexpr size_t kWalkRaces = 30;
constexpr double kMegabyte = 1024.0 * 1024.0;
// Applies to the benchmark's own resident size and to Quickie's peak alike; a size equal to it
// already misses.
constexpr double kMemoryCeiling = 200 * kMegabyte;
// What a program may grow by beyond the files it holds blocks of: its own
// buffers and, here, the answers kept for the comparison.
constexpr double kMemoryAllowance = 1 * kMegabyte;
// Quickie: a list of names, and a person's first hundred.
constexpr double kQuickieNamesPerSecond = 90000;
// The share of the baseline's time that Quickie may take: against 100 ms for the baseline, 40 ms
// passes and 50 ms misses.
constexpr double kQuickieBaselineRatio = 0.45;
// A workload with fewer Quickie names than this is used whole. The time and the peak below must
// both be met for the one target.
constexpr size_t kTypedNames = 100;
constexpr double kTypedSeconds = 0.016;
constexpr double kTypedPeak = 12 * kMegabyte;

const char kUsage[] =
    "usage: bench --db FOLDER/ [options]\n"
    "Times the data library on the racing database in FOLDER against a naive\n"
    "reader and SQLite, checks that the three give the same answers, and prints\n"
    "PASS or MISS for each target.\n"
    "\n"
    "  --db FOLDER/          the racing database (required)\n"
    "  --sqlite FILE         SQLite copy of it, loaded when missing or out of date\n"
    "                        (default: FOLDER without its separator, plus .sqlite)\n"
    "  --quickie PROGRAM     the Quickie program to time end to end (default: none)\n"
    "  --quickie-baseline PROGRAM\n"
    "                        an older Quickie, timed in turn with it and compared byte\n"
    "                        for byte on --compared-names names (default: none)\n"
    "  --export PROGRAM      racelens-export, to time on the whole database (default: none)\n"
    "  --names N             searches of each kind: full names, prefixes, misses (20000)\n"
    "  --walks N             horses whose races are followed (1000)\n"
    "  --persons N           jockey numbers, and as many trainer numbers (20000)\n"
    "  --quickie-names N     names typed into Quickie (10000)\n"
    "  --compared-names N    names whose Quickie output is compared (100000)\n"
    "  --repetitions N       runs of each measurement; the best counts (5)\n"
    "  --seed N              seed of the workload (1)\n";

// An empty program name means that its part of the benchmark is not run. The folder ends in a
// slash once ParseOptions has returned without --help, and code that joins file names to it
// depends on that.
struct Options {
    std::string folder;
    std::string sqliteFile;
    std::string quickie;
    std::string quickieBaseline;
    std::string exporter;
    WorkloadSizes sizes;
    int repetitions = 5;
    bool help = false;
};

// Reads the options from left to right, each but --help taking the next word as its value whatever
// it looks like; a repeated option keeps its last value. Errors are thrown as
// std::invalid_argument, which main turns into the usage text and status 2.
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
        } else if (option == "--sqlite") {
            o.sqliteFile = value;
        } else if (option == "--quickie") {
            o.quickie = value;
        } else if (option == "--quickie-baseline") {
            o.quickieBaseline = value;
        } else if (option == "--compared-names") {
            o.sizes.comparedNames = OptionNumber(option, value);
        } else if (option == "--export") {
            o.exporter = value;
        } else if (option == "--names") {
            o.sizes.names = OptionNumber(option, value);
        } else if (option == "--walks") {
            o.sizes.walks = OptionNumber(option, value);
        } else if (option == "--persons") {
            o.sizes.persons = OptionNumber(option, value);
        } else if (option == "--quickie-names") {
            o.sizes.quickieNames = OptionNumber(option, value);
        } else if (option == "--repetitions") {
            // At least one run, so that there is a measurement to take the best of; 0 becomes 1.
            o.repetitions = static_cast<int>(std::max<size_t>(1, OptionNumber(option, value)));
        } else if (option == "--seed") {
            o.sizes.seed = OptionNumber(option, value);
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"");
        }
    }
    // Returns before the folder is checked, so that --help works without --db. The defaults below
    // are then not filled in.
    if (o.help) return o;
    if (o.folder.empty()) throw std::invalid_argument("--db FOLDER/ is required");
    // The slash comes first, since the default below cuts off the last character: /data/races
    // becomes /data/races/ and gives /data/races.sqlite.
    if (o.folder.back() != '/') o.folder += '/';
    if (o.sqliteFile.empty()) o.sqliteFile = o.folder.substr(0, o.folder.size() - 1) + ".sqlite";
    return o;
}

// A FindHorse answer: the result, and the record when one was found.
struct HorseAnswer {
    int32_t result = 0;
    Record32 record{};
};

// One set for each of the three readers. The entries stand in the order of the workload's lists,
// and the comparisons pair them by index, so each reader must add one entry for each question,
// found or not.
struct Answers {
    std::vector<HorseAnswer> full, prefix, miss;
    std::vector<std::vector<HorseRace>> walks;
    std::vector<std::string> jockeys, trainers;
    RaceDates dates;
};

// The names are appended to the folder as it stands, so it must end in a slash. A file that cannot
// be sized throws and ends the run with status 1.
uint64_t FileBytes(const std::string& folder, const std::vector<const char*>& names) {
    uint64_t total = 0;
    for (const char* name : names)
        total += fs::file_size(folder + name);
    return total;
}

std::string Megabytes(double bytes) {
    return Figure(bytes / kMegabyte) + " MB";
}

// Two walks agree only when they have the same races in the same order, with equal links, record
// numbers and record contents. Comparing the lengths first keeps the loop within both lists.
bool SameRaces(const std::vector<HorseRace>& a, const std::vector<HorseRace>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].link != b[i].link || a[i].starterRecord != b[i].starterRecord ||
            a[i].header != b[i].header || a[i].headerRecord != b[i].headerRecord ||
            a[i].starter != b[i].starter || a[i].trailer != b[i].trailer) {
            return false;
        }
    }
    return true;
}

// Whether a horse record's name begins with the searched name.
bool BeginsWith(const Record32& record, const std::string& searched) {
    // The name is unpacked in a copy of the record's first 16 bytes, so the record itself stays as
    // read. A searched name longer than the unpacked one cannot match; the length test settles
    // that before the characters are compared.
    std::string name(reinterpret_cast<const char*>(record.data()), 16);
    UnpackName(name, 255, 24);
    const std::string wanted = UpperText(searched);
    return wanted.size() <= name.size() && name.compare(0, wanted.size(), wanted) == 0;
}

// Holds the naive reader to the same result for each name, a miss's included, and SQLite to less.
// If both find a horse but at different records, say 812 and 815, the pair counts as another match
// when both names begin with the searched one, and as a mismatch otherwise. The three answer lists
// must be as long as names.
Agreement CompareHorses(const std::string& check, const std::vector<std::string>& names,
                        const std::vector<HorseAnswer>& ours, const std::vector<HorseAnswer>& naive,
                        const std::vector<HorseAnswer>& sqlite) {
    // The counts start as engaged zeros, which the increments below need: dereferencing an empty
    // optional would be undefined. The empty last field marks a comparison that this check does
    // not make.
    Agreement a{check, names.size(), size_t{0}, size_t{0}, 0, std::nullopt};
    for (size_t i = 0; i < names.size(); ++i) {
        const bool found = ours[i].result > 0;
        // The record is compared only when one was found; on a miss the result alone has to agree.
        if (naive[i].result != ours[i].result || (found && naive[i].record != ours[i].record))
            ++*a.naiveMismatches;
        // SQLite gives no nearest place for a miss: found or not is compared.
        const bool sqliteFound = sqlite[i].result > 0;
        if (found != sqliteFound) {
            ++*a.sqliteMismatches;
        } else if (found && sqlite[i].result != ours[i].result) {
            if (BeginsWith(ours[i].record, names[i]) && BeginsWith(sqlite[i].record, names[i])) {
                ++a.sqliteOtherMatch;
            } else {
                ++*a.sqliteMismatches;
            }
        } else if (found && sqlite[i].record != ours[i].record) {
            // The same record number with different bytes: the copy does not hold what the data
            // library read.
            ++*a.sqliteMismatches;
        }
    }
    return a;
}

// Compares answers that have to be equal in all three readers, by the type's own ==. The length of
// ours drives the loop, so the other two lists must be at least as long. A position can count
// against both baselines.
template <typename T>
Agreement CompareEqual(const std::string& check, const std::vector<T>& ours,
                       const std::vector<T>& naive, const std::vector<T>& sqlite) {
    Agreement a{check, ours.size(), size_t{0}, size_t{0}, 0, std::nullopt};
    for (size_t i = 0; i < ours.size(); ++i) {
        if (!(naive[i] == ours[i])) ++*a.naiveMismatches;
        if (!(sqlite[i] == ours[i])) ++*a.sqliteMismatches;
    }
    return a;
}

// The workstation's start-up walk on a reader of its own, opened afresh as
// at start-up: the date range from records 1, N1 and N1 + N2, then the table.
RaceDates StartUpWalk(const std::string& folder) {
    Charts charts;
    charts.OpenChartFiles(folder);
    Consume(ReadChartDateRange(charts).last);
    MapRecord record;
    RaceDates dates;
    // Widened before the addition, so that the sum of the two counts is formed in 64 bits. The
    // direction matters: RaceDates opens an entry whenever the date changes, so another order
    // would number the entries differently and the tables would no longer compare equal.
    for (int64_t n = int64_t{charts.n1()} + charts.n2(); n >= 1; --n) {
        charts.ReadChartMap(n, record);
        dates.Add(record);
    }
    return dates;
}

// The race walks, person names and start-up walk of a baseline, which
// offers them all under the data library's names: answers kept, best time.
struct BaselineTimes {
    // Seconds for one pass over the whole list, not for one question; Run divides by the counts.
    // persons covers the jockeys and the trainers together.
    double walk = 0;
    double persons = 0;
    double dates = 0;
};

// Works on any type with FollowHorseRaces, JockeyNameOfNumber, TrainerNameOfNumber and
// WalkChartMap, so that both baselines go through the same steps. Each part first asks its
// questions untimed and keeps the answers, then times passes that keep nothing. The answers are
// appended, so the lists must come in empty.
template <typename Baseline>
BaselineTimes TimeWalksNamesAndDates(Baseline& baseline, const Workload& w, int reps,
                                     Answers& answers) {
    BaselineTimes times;
    for (ChartKey link : w.walks)
        answers.walks.push_back(baseline.FollowHorseRaces(link, w.firstChartDay, kWalkRaces));
    times.walk = BestSeconds(reps, [&] {
        // The results feed a sum that is handed on; if nothing used them, the compiler would be
        // free to drop work that has no visible effect.
        long sum = 0;
        for (ChartKey link : w.walks)
            sum += static_cast<long>(baseline.FollowHorseRaces(link, w.firstChartDay).size());
        Consume(sum);
    });
    for (uint16_t n : w.jockeyNumbers)
        answers.jockeys.push_back(baseline.JockeyNameOfNumber(n));
    for (uint16_t n : w.trainerNumbers)
        answers.trainers.push_back(baseline.TrainerNameOfNumber(n));
    times.persons = BestSeconds(reps, [&] {
        long sum = 0;
        for (uint16_t n : w.jockeyNumbers)
            sum += baseline.JockeyNameOfNumber(n)[0];
        for (uint16_t n : w.trainerNumbers)
            sum += baseline.TrainerNameOfNumber(n)[0];
        Consume(sum);
    });
    answers.dates = baseline.WalkChartMap();
    // Each pass builds a whole new table, as the data library's start-up walk does, though only
    // its count is used.
    times.dates = BestSeconds(reps, [&] { Consume(baseline.WalkChartMap().count()); });
    return times;
}

// Measures the data library, then the naive reader, then SQLite on one workload, and after them
// the outside programs that were named. The results are gathered in report as timings, agreements,
// targets and notes. Gives 1 only for answers that differ; a missed target leaves the status at 0.
// A failure in a reader or a program leaves by exception.
int Run(const Options& o) {
    const WorkloadSizes& sizes = o.sizes;
    const int reps = o.repetitions;
    std::cout << "Reading the database in " << o.folder << " for the workload...\n" << std::flush;
    // Built once, before any timing, so that the three readers get the same questions in the same
    // order.
    const Workload w = BuildWorkload(o.folder, sizes);
    std::cout << "Database: " << w.horses << " horses, " << w.mapEntries << " chart map entries, "
              << w.chartRecords << " chart records, " << w.trainers << " trainers, " << w.jockeys
              << " jockeys\n";
    std::cout << "Workload: " << w.fullNames.size() << " full names, " << w.prefixes.size()
              << " prefixes, " << w.misses.size() << " misses; " << w.walks.size()
              << " horses to follow (" << w.fewestStarts << " to " << w.mostStarts << " starts); "
              << w.jockeyNumbers.size() << " jockey and " << w.trainerNumbers.size()
              << " trainer numbers; best of " << reps << "\n"
              << std::flush;

    Report report;
    Answers ours, naive, sqlite;
    // Turns the seconds of a whole pass into nanoseconds for one question: 0.002 s over 20000
    // searches gives 100. An empty list gives 0 instead of a division by zero.
    auto perSearch = [](double seconds, size_t count) {
        return count == 0 ? 0.0 : seconds * 1e9 / static_cast<double>(count);
    };

    // Ours, the way the workstation opens the files. What the workload's
    // reading left in the heap goes back first, so that the growth is ours.
    malloc_trim(0);
    // Must be read after the trim and before the files are opened: earlier it would count memory
    // that is about to go back, later it would hide part of the readers' growth.
    const size_t residentBefore = ResidentBytes();
    Horses horses;
    Charts charts;
    Jockeys jockeys;
    Trainers trainers;
    horses.OpenHorseFiles(o.folder);
    charts.OpenChartFiles(o.folder);
    jockeys.OpenJockeyFiles(o.folder, true);
    trainers.OpenTrainerFiles(o.folder, true);
    // Answers the list once untimed to fill out, then gives the best time of a pass over it. The
    // untimed pass comes first, so the timed ones do not include the first reading of the files or
    // the storing of answers.
    auto oursFind = [&](const std::vector<std::string>& list, std::vector<HorseAnswer>& out) {
        out.clear();
        for (const std::string& name : list) {
            HorseAnswer answer;
            answer.result = horses.FindHorse(name, answer.record);
            out.push_back(answer);
        }
        // One record serves all timed searches, so that the passes do not pay for keeping the
        // answers.
        Record32 record;
        return BestSeconds(reps, [&] {
            long sum = 0;
            for (const std::string& name : list)
                sum += horses.FindHorse(name, record);
            Consume(sum);
        });
    };
    const double oursFull = oursFind(w.fullNames, ours.full);
    const double oursPrefix = oursFind(w.prefixes, ours.prefix);
    const double oursMiss = oursFind(w.misses, ours.miss);
    // These walks are kept with the same limit as the baselines' walks, since SameRaces also
    // compares their lengths.
    for (ChartKey link : w.walks)
        ours.walks.push_back(FollowHorseRaces(charts, link, w.firstChartDay, kWalkRaces));
    const double oursWalk = BestSeconds(reps, [&] {
        long sum = 0;
        for (ChartKey link : w.walks)
            sum += static_cast<long>(FollowHorseRaces(charts, link, w.firstChartDay).size());
        Consume(sum);
    });
    for (uint16_t n : w.jockeyNumbers)
        ours.jockeys.push_back(jockeys.JockeyNameOfNumber(n));
    for (uint16_t n : w.trainerNumbers)
        ours.trainers.push_back(trainers.TrainerNameOfNumber(n));
    const double oursPersons = BestSeconds(reps, [&] {
        long sum = 0;
        for (uint16_t n : w.jockeyNumbers)
            sum += jockeys.JockeyNameOfNumber(n)[0];
        for (uint16_t n : w.trainerNumbers)
            sum += trainers.TrainerNameOfNumber(n)[0];
        Consume(sum);
    });
    // Read before the start-up walks, which open chart readers of their own, and before the
    // baselines, so that the growth is that of the four readers above and the answers kept so far.
    const size_t residentAfter = ResidentBytes();
    // The size of the database files is the yardstick for the growth: readers that keep each block
    // once cannot hold more of the files than this.
    const uint64_t readerFiles =
        FileBytes(o.folder, {kDatabaseFiles.begin(), kDatabaseFiles.end()});
    // The first walk is kept for the comparison; the timed ones each open the chart files again,
    // so opening them is part of the figure.
    ours.dates = StartUpWalk(o.folder);
    const double oursDates = BestSeconds(reps, [&] { Consume(StartUpWalk(o.folder).count()); });

    // The average of the walks that were kept: 1000 walks with 12000 races between them give 12.
    // It goes into the report's labels and decides nothing.
    size_t walkedRaces = 0;
    for (const auto& walk : ours.walks)
        walkedRaces += walk.size();
    const double racesPerWalk =
        w.walks.empty() ? 0
                        : static_cast<double>(walkedRaces) / static_cast<double>(w.walks.size());

    // The naive reader.
    std::cout << "Timing the naive reader...\n" << std::flush;
    NaiveReader plain;
    plain.Open(o.folder);
    // The same two steps as oursFind, an untimed pass for the answers and then the timed ones, so
    // that the figures can be set against each other.
    auto naiveFind = [&](const std::vector<std::string>& list, std::vector<HorseAnswer>& out) {
        out.clear();
        for (const std::string& name : list) {
            HorseAnswer answer;
            answer.result = plain.FindHorse(name, answer.record);
            out.push_back(answer);
        }
        Record32 scratch;
        return BestSeconds(reps, [&] {
            long sum = 0;
            for (const std::string& name : list)
                sum += plain.FindHorse(name, scratch);
            Consume(sum);
        });
    };
    const double naiveFull = naiveFind(w.fullNames, naive.full);
    const double naivePrefix = naiveFind(w.prefixes, naive.prefix);
    const double naiveMiss = naiveFind(w.misses, naive.miss);
    const BaselineTimes naiveTimes = TimeWalksNamesAndDates(plain, w, reps, naive);
    // Closed before SQLite is opened, so that the two baselines are not open at the same time.
    plain.Close();

    // SQLite.
    std::cout << "Opening the SQLite copy " << o.sqliteFile << "...\n" << std::flush;
    SqliteBaseline lite;
    // May have to load the copy first. That time is printed by itself and is not part of the
    // timings below.
    lite.Open(o.folder, o.sqliteFile);
    if (lite.loadSeconds() > 0) std::cout << "  loaded in " << Figure(lite.loadSeconds()) << " s\n";
    std::cout << "Timing SQLite...\n" << std::flush;
    auto sqliteFind = [&](const std::vector<std::string>& list, std::vector<HorseAnswer>& out) {
        out.clear();
        for (const std::string& name : list) {
            HorseAnswer answer;
            // A miss leaves the answer at result 0, which CompareHorses reads as not found. A
            // hit's record number has to be above 0 for the same reason.
            if (const auto hit = lite.FindHorse(name)) {
                answer.result = hit->record;
                answer.record = hit->bytes;
            }
            out.push_back(answer);
        }
        // Counts the hits instead of adding up record numbers; as in the other two lambdas, the
        // sum is only there to use the results.
        return BestSeconds(reps, [&] {
            long sum = 0;
            for (const std::string& name : list)
                sum += lite.FindHorse(name) ? 1 : 0;
            Consume(sum);
        });
    };
    const double sqliteFull = sqliteFind(w.fullNames, sqlite.full);
    const double sqlitePrefix = sqliteFind(w.prefixes, sqlite.prefix);
    const double sqliteMiss = sqliteFind(w.misses, sqlite.miss);
    const BaselineTimes sqliteTimes = TimeWalksNamesAndDates(lite, w, reps, sqlite);
    lite.Close();

    // Jockeys and trainers are timed in one pass, so the time is divided by both counts together.
    const size_t personCount = w.jockeyNumbers.size() + w.trainerNumbers.size();
    const size_t walks = w.walks.size();
    report.Add(Timing{"FindHorse, full names", "ns", perSearch(oursFull, w.fullNames.size()),
                      perSearch(naiveFull, w.fullNames.size()),
                      perSearch(sqliteFull, w.fullNames.size())});
    report.Add(Timing{"FindHorse, prefixes", "ns", perSearch(oursPrefix, w.prefixes.size()),
                      perSearch(naivePrefix, w.prefixes.size()),
                      perSearch(sqlitePrefix, w.prefixes.size())});
    report.Add(Timing{"FindHorse, misses", "ns", perSearch(oursMiss, w.misses.size()),
                      perSearch(naiveMiss, w.misses.size()),
                      perSearch(sqliteMiss, w.misses.size())});
    // perSearch gives nanoseconds; the division by 1e3 turns them into the microseconds of this
    // line.
    report.Add(Timing{"walk of a horse's races (" + Figure(racesPerWalk) + " races)", "us",
                      perSearch(oursWalk, walks) / 1e3, perSearch(naiveTimes.walk, walks) / 1e3,
                      perSearch(sqliteTimes.walk, walks) / 1e3});
    report.Add(Timing{"person name of a number", "ns", perSearch(oursPersons, personCount),
                      perSearch(naiveTimes.persons, personCount),
                      perSearch(sqliteTimes.persons, personCount)});
    // The time of the whole walk, from seconds to milliseconds, not divided by the map entries.
    report.Add(Timing{"start-up walk of the chart map", "ms", oursDates * 1e3,
                      naiveTimes.dates * 1e3, sqliteTimes.dates * 1e3});

    // Quickie end to end, on a console of each encoding.
    std::vector<QuickieFigures> quickie;
    // Stays empty when Quickie is not timed, and the target for the first names is then left out.
    std::optional<QuickieFigures> typed;
    std::vector<std::pair<std::string, std::optional<size_t>>> compared;
    // The beginning of a path, not a folder: with /data/races.sqlite it is /data/quickie-, and
    // with a bare file name it lies in the current folder.
    const std::string work = (fs::path(o.sqliteFile).parent_path() / "quickie-").string();
    if (!o.quickie.empty() && !w.quickieNames.empty()) {
        for (const char* encoding : {"utf8", "cp437"}) {
            for (const bool toFile : {false, true}) {
                std::cout << "Timing Quickie on " << w.quickieNames.size() << " names, "
                          << encoding << " console, output " << (toFile ? "to a file" : "to /dev/null")
                          << (o.quickieBaseline.empty() ? "" : ", in turn with the baseline")
                          << "...\n"
                          << std::flush;
                // Each of the four pairs of encoding and output gives one entry, and the
                // agreements and targets further down go through them in this order.
                quickie.push_back(TimeQuickie(o.quickie, o.quickieBaseline, o.folder,
                                              w.quickieNames, encoding, toFile, work, reps));
                // The reference is good only until the next push_back, which may move the vector's
                // elements.
                const QuickieFigures& q = quickie.back();
                report.Add(Timing{"Quickie, " + std::to_string(q.names) + " names, " +
                                      q.encoding + ", " + q.output(),
                                  "ms", q.seconds * 1e3, std::nullopt, std::nullopt});
            }
        }
        // A person's first hundred names: each lookup reads just what it needs.
        const std::vector<std::string> first(
            w.quickieNames.begin(),
            w.quickieNames.begin() + static_cast<std::ptrdiff_t>(
                                         std::min(kTypedNames, w.quickieNames.size())));
        std::cout << "Timing Quickie on the first " << first.size() << " names...\n" << std::flush;
        typed = TimeQuickie(o.quickie, o.quickieBaseline, o.folder, first, "utf8", false, work,
                            reps);
        report.Add(Timing{"Quickie, first " + std::to_string(typed->names) + " names, utf8", "ms",
                          typed->seconds * 1e3, std::nullopt, std::nullopt});
    }
    // Needs both programs, and it has a list of its own, so it runs even when there are no names
    // to time.
    if (!o.quickie.empty() && !o.quickieBaseline.empty() && !w.comparedNames.empty()) {
        for (const char* encoding : {"utf8", "cp437"}) {
            std::cout << "Comparing Quickie's output with the baseline's on "
                      << w.comparedNames.size() << " names, " << encoding << "...\n"
                      << std::flush;
            // An empty optional means that no difference was found; otherwise it holds the place
            // of the first differing byte.
            compared.emplace_back(encoding, FirstDifference(o.quickie, o.quickieBaseline, o.folder,
                                                            w.comparedNames, encoding, work));
        }
    }

    // The export of the whole database into SQLite, once.
    std::optional<ExportFigures> exported;
    if (!o.exporter.empty()) {
        std::cout << "Timing racelens-export on one processor...\n" << std::flush;
        // Lies beside the SQLite copy: /data/races.sqlite gives /data/export.sqlite.
        const std::string output =
            (fs::path(o.sqliteFile).parent_path() / "export.sqlite").string();
        // Run once, not --repetitions times. An export that fails throws out of Run, and the
        // report is then not printed.
        exported = TimeExport(o.exporter, o.folder, output);
        report.Add(Timing{"racelens-export of the database", "ms", exported->seconds * 1e3,
                          std::nullopt, std::nullopt});
    }

    // The agreements compare answers kept earlier, so nothing here adds to a timing.
    report.Add(
        CompareHorses("FindHorse, full names", w.fullNames, ours.full, naive.full, sqlite.full));
    report.Add(
        CompareHorses("FindHorse, prefixes", w.prefixes, ours.prefix, naive.prefix, sqlite.prefix));
    report.Add(CompareHorses("FindHorse, misses", w.misses, ours.miss, naive.miss, sqlite.miss));
    {
        // Written out because the walks are compared by SameRaces and not by ==, which
        // CompareEqual would use.
        Agreement a{"walks of a horse's races", walks, size_t{0}, size_t{0}, 0, std::nullopt};
        for (size_t i = 0; i < walks; ++i) {
            if (!SameRaces(ours.walks[i], naive.walks[i])) ++*a.naiveMismatches;
            if (!SameRaces(ours.walks[i], sqlite.walks[i])) ++*a.sqliteMismatches;
        }
        report.Add(a);
    }
    report.Add(
        CompareEqual("jockey names of numbers", ours.jockeys, naive.jockeys, sqlite.jockeys));
    report.Add(
        CompareEqual("trainer names of numbers", ours.trainers, naive.trainers, sqlite.trainers));
    // Wrapped in lists of one, so that the whole table is a single check: one differing date, flag
    // or count of records walked makes it one mismatch.
    report.Add(CompareEqual("race-date table", std::vector<RaceDates>{ours.dates},
                            std::vector<RaceDates>{naive.dates},
                            std::vector<RaceDates>{sqlite.dates}));
    // Every name typed is a horse with a race on file: one block each.
    for (const QuickieFigures& q : quickie) {
        // The distance between two unsigned counts, with the larger first: 9998 blocks for 10000
        // names give 2, where 9998 - 10000 would wrap to a huge number. Blocks too many and too
        // few both count.
        const size_t wrong = q.blocks > q.names ? q.blocks - q.names : q.names - q.blocks;
        report.Add(Agreement{"Quickie blocks, one a name, " + q.encoding + ", " + q.output(),
                             q.names, std::nullopt, std::nullopt, 0, wrong});
    }
    for (const auto& [encoding, difference] : compared) {
        // Tests whether there is a difference, not its place, so one at byte 0 is reported too.
        if (difference) std::cout << "Quickie's output differs from the baseline's at byte "
                                  << *difference << ", " << encoding << "\n";
        // The names give the number of checks, but the outputs are compared as a whole, so the
        // mismatches are 0 or 1.
        report.Add(Agreement{"Quickie output of " + std::to_string(w.comparedNames.size()) +
                                 " names, the baseline's bytes, " + encoding,
                             w.comparedNames.size(), std::nullopt, std::nullopt, 0,
                             size_t{difference ? 1u : 0u}});
    }

    // Divides each baseline's time by ours, and both ratios must be reached. With 0.2 s for ours,
    // 2.4 s naive and 0.8 s for SQLite they are 12 and 4, a PASS; 0.5 s for SQLite would give 2.5
    // and a MISS. Seconds of whole passes will do, as the three readers answered the same list.
    auto speedTarget = [&](const std::string& what, double o_, double n, double s) {
        const double vsNaive = n / o_;
        const double vsSqlite = s / o_;
        report.Add(Target{what + ": 10x naive, 3x SQLite", vsNaive >= 10 && vsSqlite >= 3,
                          "x" + Figure(vsNaive) + " naive, x" + Figure(vsSqlite) + " SQLite"});
    };
    speedTarget("FindHorse, full names", oursFull, naiveFull, sqliteFull);
    speedTarget("FindHorse, prefixes", oursPrefix, naivePrefix, sqlitePrefix);
    speedTarget("FindHorse, misses", oursMiss, naiveMiss, sqliteMiss);
    speedTarget("walk of a horse's races", oursWalk, naiveTimes.walk, sqliteTimes.walk);
    // Judged on the best of the runs, in seconds: 0.1 is the 100 ms of the label.
    report.Add(Target{"start-up walk of " + std::to_string(w.mapEntries) + " map entries < 100 ms",
                      oursDates < 0.1, Figure(oursDates * 1e3) + " ms"});
    // Quickie's growth is held against these eight index and map files, not against the whole list
    // used for the benchmark's own readers.
    const uint64_t quickieFiles =
        FileBytes(o.folder, {kChartMapFile, kChartIndexFile, kHorseIndexFile, kHorseMapFile,
                             kJockeyIndexFile, kJockeyMapFile, kTrainerIndexFile, kTrainerMapFile});
    for (const QuickieFigures& q : quickie) {
        report.Add(Target{"Quickie >= " + Figure(kQuickieNamesPerSecond) + " names/s, " +
                              q.encoding + ", output " + q.output(),
                          q.namesPerSecond() >= kQuickieNamesPerSecond,
                          Figure(q.namesPerSecond()) + " names/s, median of " +
                              std::to_string(std::max(reps, 5)) + " runs"});
        // Without a time for the baseline there is nothing to set Quickie's time against, so the
        // target is left out.
        if (q.baselineSeconds > 0)
            report.Add(Target{"Quickie <= " + Figure(kQuickieBaselineRatio) +
                                  "x the baseline's time, " + q.encoding + ", output " +
                                  q.output(),
                              q.ratio() <= kQuickieBaselineRatio,
                              "x" + Figure(q.ratio()) + ": " + Figure(q.seconds * 1e3) +
                                  " ms against " + Figure(q.baselineSeconds * 1e3) +
                                  " ms, peak " +
                                  Megabytes(static_cast<double>(q.peakKb) * 1024) +
                                  " against " +
                                  Megabytes(static_cast<double>(q.baselinePeakKb) * 1024)});
        // The peaks come in kilobytes and are turned into bytes, the unit of the limits.
        const double peak = static_cast<double>(q.peakKb) * 1024;
        // The peak of a run without names is taken off, which leaves what the lookups added: a
        // peak of 30 MB against 6 MB for the empty run is a growth of 24 MB, within the limit for
        // files of 25 MB.
        const double growth = peak - static_cast<double>(q.emptyPeakKb) * 1024;
        report.Add(Target{
            "Quickie peak RSS < 200 MB, growth <= files + 1 MB, " + q.encoding,
            peak < kMemoryCeiling && growth <= static_cast<double>(quickieFiles) + kMemoryAllowance,
            Megabytes(peak) + " peak, " + Megabytes(growth) + " growth, files " +
                Megabytes(static_cast<double>(quickieFiles))});
    }
    // Time and peak make one target, so either of them alone can miss it. The baseline's figures
    // are added to the text only when it was timed, and do not affect the result.
    if (typed) {
        const double peak = static_cast<double>(typed->peakKb) * 1024;
        report.Add(Target{"Quickie, first " + std::to_string(typed->names) + " names <= " +
                              Figure(kTypedSeconds * 1e3) + " ms, peak <= " +
                              Megabytes(kTypedPeak),
                          typed->seconds <= kTypedSeconds && peak <= kTypedPeak,
                          Figure(typed->seconds * 1e3) + " ms, peak " + Megabytes(peak) +
                              (typed->baselineSeconds > 0
                                   ? "; baseline " + Figure(typed->baselineSeconds * 1e3) +
                                         " ms, peak " +
                                         Megabytes(static_cast<double>(typed->baselinePeakKb) *
                                                   1024)
                                   : std::string())});
    }
    // Holds a value only when an exporter was named and its run ended with status 0.
    if (exported) {
        report.Add(Target{"racelens-export of the database < 60 s on one processor",
                          exported->seconds < 60,
                          Figure(exported->seconds) + " s, peak " +
                              Megabytes(static_cast<double>(exported->peakKb) * 1024) +
                              ", output " + Megabytes(static_cast<double>(exported->outputBytes))});
    }
    // Converted before the subtraction, so that a resident size that has fallen gives a negative
    // growth; in size_t it would wrap to a huge one.
    const double readerGrowth =
        static_cast<double>(residentAfter) - static_cast<double>(residentBefore);
    // Both conditions must hold: the ceiling is for the whole process, the growth only for what
    // was added since residentBefore.
    report.Add(Target{"bench RSS after the walks < 200 MB, growth <= files + 1 MB",
                      static_cast<double>(residentAfter) < kMemoryCeiling &&
                          readerGrowth <= static_cast<double>(readerFiles) + kMemoryAllowance,
                      Megabytes(static_cast<double>(residentAfter)) + " resident, " +
                          Megabytes(readerGrowth) + " growth, files " +
                          Megabytes(static_cast<double>(readerFiles))});
    report.Note(
        "Walks follow up to 30 races with FindRace mode 0, reading each race's header, "
        "starter and trailer; " +
        Figure(racesPerWalk) + " races per walk on average.");
    // datesSeen goes on past the table while count stops at its 511 entries, so a map with 600
    // dates reads as 600 race dates, 511 kept.
    report.Note(
        "The start-up walk opens a fresh chart reader, reads the date range and walks "
        "all " +
        std::to_string(w.mapEntries) + " map entries (" + std::to_string(ours.dates.datesSeen()) +
        " race dates, " + std::to_string(ours.dates.count()) + " kept).");
    report.Note(
        "SQLite answers a prefix with the first matching name of the run in name order, "
        "the data library with the one its probe path meets: another match is not a "
        "mismatch. A miss has no nearest place in SQLite; only found or not is compared.");
    // The check also guards front(), which needs an entry. The peak shown is that of the first
    // pair, the utf8 console with output to /dev/null.
    if (!quickie.empty())
        report.Note(
            "Quickie runs as a user starts it, names on standard input, output to "
            "/dev/null or a file, its runs in turn with the baseline's, medians; a run "
            "without names peaks at " +
            Megabytes(static_cast<double>(quickie.front().emptyPeakKb) * 1024) + ".");

    // Up to here standard output has had progress lines and any differences in Quickie's output;
    // the figures appear together, after the last program has ended.
    report.Print(std::cout);
    // Only differing answers change the exit status, so a script that wants the targets has to
    // read the PASS and MISS lines.
    if (report.mismatches() > 0) {
        std::cout << "\n" << report.mismatches() << " answers differ where they should agree\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace racelens::bench

// Has two roles: the measuring helper that RunChild starts, and the benchmark itself. Bad
// arguments end with 2, any other failure that is caught with 1.
int main(int argc, char** argv) {
    using namespace racelens::bench;
    // Must come before the options are parsed, as ParseOptions would reject this word, and before
    // anything is printed, as RunChild parses the helper's standard output from its start.
    if (argc > 1 && std::strcmp(argv[1], kMeasureChild) == 0) return MeasureChildMain(argc, argv);
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "bench: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    if (options.help) {
        // Usage that was asked for goes to standard output with status 0; after an error it goes
        // to standard error.
        std::cout << kUsage;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "bench: " << e.what() << "\n";
        return 1;
    }
}
