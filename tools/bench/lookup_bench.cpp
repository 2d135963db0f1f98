// Benchmark of show horse in the workstation itself, on the offscreen
// platform: random horses of the database looked up one after another, each
// page drawn and appended to GLASS as the lookup does it. Prints the median
// and 99th percentile per lookup, the last thousand lookups against the
// first, the resident size before and after, the step Down to a horse's
// latest chart, and PASS or MISS for each target. Exits 1 when a lookup
// fails, 2 on bad arguments.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>

#include "clock.h"
#include "core/commands.h"
#include "core/folders.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "ui/glass_pane.h"
#include "ui/main_form.h"
#include "utilities.h"
#include "views/views.h"

namespace racelens::workstation {
namespace {

const char kUsage[] =
    "usage: lookup_bench --db FOLDER/ [--lookups N] [--seed N]\n"
    "Looks up N random horses of the racing database in FOLDER in the workstation\n"
    "(offscreen), each page drawn and appended to GLASS, and prints the time per\n"
    "lookup, the first thousand against the last, and the resident size.\n";

constexpr double kMedianTargetMs = 2.0;
constexpr double kSlowdownTolerance = 1.25;  // last thousand against the first
constexpr double kGrowthTargetMb = 100.0;
// What a terminal-like pane can do: a page drawn and shown in a quarter of a
// millisecond, and a pane that keeps its lines without growing.
constexpr double kPaneMedianTargetMs = 0.25;
constexpr double kPaneP99TargetMs = 0.5;
constexpr double kPaneGrowthTargetMb = 15.0;
// Down from a horse's page to its latest race's chart, drawn and painted.
constexpr double kChartStepTargetMs = 0.25;
constexpr size_t kChartSteps = 2000;

// Messages that only count: a benchmark asks nothing.
class CountingMessages : public Messages {
  public:
    int errors = 0;
    std::string last;
    void Message(const std::string&) override {}
    void Error(const std::string& text) override {
        ++errors;
        last = text;
    }
    bool Ask(const std::string&) override { return false; }
};

double ResidentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

double Milliseconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Full names of random horses of the index, without their trailing spaces.
std::vector<std::string> RandomNames(const Horses& horses, size_t count, uint64_t seed) {
    const int64_t records =
        std::min<int64_t>(int64_t{horses.n1()} + horses.n2(), horses.indexRecords() - 1);
    std::vector<std::string> names;
    if (records < 1) return names;
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int64_t> pick(1, records);
    for (size_t i = 0; i < count; ++i) {
        Record32 record;
        horses.ReadHorseRecord(pick(random), record);
        std::string text = HorseName(record);
        text.erase(text.find_last_not_of(' ') + 1);
        names.push_back(text);
    }
    return names;
}

struct Options {
    std::string folder;
    size_t lookups = 10000;
    uint64_t seed = 1;
};

int Run(const Options& options) {
    QTemporaryDir profile;  // the history list's folder: never the user's
    Folders folders = FoldersOfProfile(profile.path().toLocal8Bit().toStdString());
    folders.data = options.folder;
    CreateResourcesFolder(folders);

    auto database = std::make_unique<RacingDatabase>();
    CurrentHorse current = StartDatabase(*database, folders.data, LocalTodayDayNumber());
    TextScreen screen;
    CommandTable commands;
    CountingMessages messages;
    TMainForm form(
        MainFormContext{commands, screen, database->dates.lastChartDayText, messages, {}});
    // GLASS as the views see it: the main window's pane, or nothing while
    // the cold run draws the pages only.
    struct SwitchedGlass : Glass {
        explicit SwitchedGlass(Glass& p) : pane(p) {}
        void SetColours(const PaneColours& colours) override {
            if (on) pane.SetColours(colours);
        }
        void AppendScreen() override {
            if (on) pane.AppendScreen();
        }
        void ReplaceWithScreen() override {
            if (on) pane.ReplaceWithScreen();
        }
        void LookUpName(const std::string& name) override { pane.LookUpName(name); }
        Glass& pane;
        bool on = false;
    } glass(form);
    // The lookups open nothing on the desktop and print nothing.
    struct NoShell : Shell {
        bool OpenDocument(const std::string&) override { return false; }
        bool OpenWebPage(const std::string&) override { return false; }
    } shell;
    Views views(ViewContext{*database, folders, screen, glass, messages, &form, commands},
                ViewServices{shell, [](QPrinter&, QWidget*) { return false; }}, current);
    form.show();
    QCoreApplication::processEvents();

    const std::vector<std::string> names =
        RandomNames(database->horses, options.lookups, options.seed);
    auto lookUp = [&](const std::string& name) {
        try {
            commands.RunLookUp({name, 0});
            return true;
        } catch (const std::exception& e) {
            std::cerr << "lookup of " << name << " failed: " << e.what() << "\n";
            return false;
        }
    };

    // First the same names without the pane: the cold reads, and the
    // database's blocks, which the record files keep while they are open
    // (at most the files' size), in memory before the timed run.
    const double residentStart = ResidentMb();
    std::vector<double> cold;
    cold.reserve(names.size());
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        if (!lookUp(name)) return 1;
        cold.push_back(Milliseconds(start));
    }

    const double residentBefore = ResidentMb();
    std::vector<double> ms;
    ms.reserve(names.size());
    glass.on = true;
    for (const std::string& name : names) {
        const auto start = std::chrono::steady_clock::now();
        if (!lookUp(name)) return 1;
        QCoreApplication::processEvents();
        ms.push_back(Milliseconds(start));
    }
    const double residentAfter = ResidentMb();
    const int lines = form.glass().lineCount();

    // Down from each of the first names' pages: the chart of its latest
    // race replaces the page and is painted.
    std::vector<double> steps;
    for (size_t i = 0; i < std::min(kChartSteps, names.size()); ++i) {
        if (!lookUp(names[i])) return 1;
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        try {
            commands.Run(Command::kDown);
        } catch (const std::exception& e) {
            std::cerr << "Down from " << names[i] << " failed: " << e.what() << "\n";
            return 1;
        }
        QCoreApplication::processEvents();
        steps.push_back(Milliseconds(start));
    }
    if (messages.errors > 0) {
        std::cerr << messages.errors << " errors, the last: " << messages.last << "\n";
        return 1;
    }

    const size_t group = std::min<size_t>(1000, ms.size());
    const std::vector<double> first(ms.begin(), ms.begin() + static_cast<long>(group));
    const std::vector<double> last(ms.end() - static_cast<long>(group), ms.end());
    const double median = Percentile(ms, 0.5);
    const double p99 = Percentile(ms, 0.99);
    const double firstMedian = Percentile(first, 0.5);
    const double lastMedian = Percentile(last, 0.5);
    const double growth = residentAfter - residentBefore;

    std::printf("Show horse in the workstation (offscreen), %zu random horses of %s\n", ms.size(),
                options.folder.c_str());
    std::printf(
        "  drawn and appended to GLASS: median %.3f ms, 99th percentile %.3f ms, "
        "slowest %.3f ms\n",
        median, p99, Percentile(ms, 1.0));
    std::printf(
        "    first %zu: median %.3f ms, 99th %.3f ms; last %zu: median %.3f ms, "
        "99th %.3f ms\n",
        group, firstMedian, Percentile(first, 0.99), group, lastMedian, Percentile(last, 0.99));
    std::printf("  the same names drawn only, cold database: median %.3f ms, 99th %.3f ms\n",
                Percentile(cold, 0.5), Percentile(cold, 0.99));
    std::printf(
        "  resident %.1f MB at the start, %.1f MB with the database's blocks read "
        "(+%.1f MB),\n    %.1f MB after the appended lookups (+%.1f MB); GLASS holds "
        "%d lines (it keeps the newest %zu)\n",
        residentStart, residentBefore, residentBefore - residentStart, residentAfter, growth, lines,
        kPaneLinesKept);
    std::printf(
        "  Down to the latest race's chart, drawn and painted, %zu times: median %.3f ms, "
        "99th percentile %.3f ms\n",
        steps.size(), Percentile(steps, 0.5), Percentile(steps, 0.99));
    std::printf("Targets\n");
    auto target = [](bool met, const char* what) {
        std::printf("  %s  %s\n", met ? "PASS" : "MISS", what);
    };
    target(median <= kMedianTargetMs, "median lookup <= 2 ms");
    target(lastMedian <= firstMedian * kSlowdownTolerance,
           "no slowdown: last thousand's median within 25% of the first's");
    target(growth < kGrowthTargetMb,
           "resident growth of the appended lookups < 100 MB (the database's blocks read before)");
    target(median <= kPaneMedianTargetMs && p99 <= kPaneP99TargetMs,
           "median lookup <= 0.25 ms, 99th percentile <= 0.5 ms");
    target(growth <= kPaneGrowthTargetMb, "resident growth of the appended lookups <= 15 MB");
    target(Percentile(steps, 0.5) <= kChartStepTargetMs, "median chart step <= 0.25 ms");
    return 0;
}

}  // namespace
}  // namespace racelens::workstation

int main(int argc, char** argv) {
    racelens::workstation::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--db" && hasValue) {
            options.folder = argv[++i];
        } else if (arg == "--lookups" && hasValue) {
            options.lookups = std::stoul(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::stoull(argv[++i]);
        } else {
            std::cerr << racelens::workstation::kUsage;
            return arg == "--help" ? 0 : 2;
        }
    }
    if (options.folder.empty()) {
        std::cerr << racelens::workstation::kUsage;
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        return racelens::workstation::Run(options);
    } catch (const std::exception& e) {
        std::cerr << "lookup_bench: " << e.what() << "\n";
        return 1;
    }
}
