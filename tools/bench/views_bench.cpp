// Benchmark of the race chart view and of the trainer and jockey views on
// a racing database, their windows on the offscreen platform: drawing
// charts (the page alone, and Down with the hand-over to a text pane), the
// combination browser of the trainer and of the jockey with the most horses
// from the key press to the list filled, and each sort order on those lists
// and on a list of 60,000 lines. Prints each figure and PASS or MISS for its
// target. Exits 2 on bad arguments, 1 when the database cannot be read.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>

#include "charts.h"
#include "clock.h"
#include "core/combo_browser.h"
#include "core/combo_lines.h"
#include "core/glass.h"
#include "core/messages.h"
#include "core/person_lookup.h"
#include "core/person_picker.h"
#include "core/race_chart_page.h"
#include "core/race_charts.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "option_number.h"
#include "persons.h"
#include "report.h"
#include "timing.h"
#include "ui/fonts.h"
#include "ui/glass_pane.h"
#include "utilities.h"
#include "views/combo_browser_form.h"
#include "views/person_picker_form.h"

namespace racelens::bench {
namespace {

using workstation::ComboBrowser;
using workstation::ComboLine;
using workstation::ComboOrder;
using workstation::PersonKind;
using workstation::RacingDatabase;
using workstation::TextScreen;

// Targets are in seconds, as are the measured values. The labels in Run and TimeSorts repeat the
// limits as text ("< 1 ms", "< 200 ms", "< 50 ms"), so a changed constant needs its label changed
// too.
constexpr double kChartTarget = 1e-3;
constexpr double kBrowserTarget = 0.2;
// The browser with every horse's races walked for its filters and figures.
constexpr double kFiguresTarget = 1.0;
constexpr double kSortTarget = 0.05;
// The count and its half also stand as plain numbers in Run, in the labels and in the 30000 passed
// to Fill.
constexpr size_t kLongList = 60000;

const char kUsage[] =
    "usage: views_bench --db FOLDER/ [options]\n"
    "Times the race chart view and the trainer and jockey views on the racing\n"
    "database in FOLDER, their windows offscreen, and prints PASS or MISS for\n"
    "each target.\n"
    "\n"
    "  --db FOLDER/          the racing database (required)\n"
    "  --charts N            charts drawn, spread over the chart map (2000)\n"
    "  --repetitions N       runs of each measurement; the best counts (5)\n";

struct Options {
    std::string folder;
    size_t charts = 2000;
    int repetitions = 5;
    bool help = false;
};

// Reads options in pairs of name and value; only --help stands alone. Parsing goes on after
// --help, so a bad option behind it still throws, but the folder is then no longer required. A
// repeated option takes its last value.
Options ParseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            o.help = true;
            continue;
        }
        // Checked before the name is looked at, so an unknown option in last place is reported as
        // wanting a value. The value is taken as it stands, even when it begins with dashes.
        if (i + 1 >= argc) throw std::invalid_argument(option + " wants a value");
        const std::string value = argv[++i];
        if (option == "--db") {
            o.folder = value;
        } else if (option == "--charts") {
            // A count of 0 becomes 1. For repetitions this matters more: the loops below start
            // their minimum at 1e9 and need at least one run to replace it.
            o.charts = std::max<size_t>(1, OptionNumber(option, value));
        } else if (option == "--repetitions") {
            o.repetitions = static_cast<int>(std::max<size_t>(1, OptionNumber(option, value)));
        } else {
            throw std::invalid_argument("unknown option \"" + option + "\"");
        }
    }
    if (o.help) return o;
    if (o.folder.empty()) throw std::invalid_argument("--db FOLDER/ is required");
    // "data/racing" and "data/racing/" end up as the same string.
    if (o.folder.back() != '/') o.folder += '/';
    return o;
}

// Times a single run. Callers that need fresh state for each run loop themselves and keep the
// minimum, so that their setup stays outside the measured time; where no setup is needed,
// BestSeconds does the looping.
double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Save List is not timed: nothing is told or asked.
class QuietMessages : public workstation::Messages {
  public:
    void Message(const std::string&) override {}
    void Error(const std::string&) override {}
    bool Ask(const std::string&) override { return false; }
};

// GLASS as the main window has it: the text pane and its two hand-overs.
class PaneGlass : public workstation::Glass {
  public:
    // Holds only a reference to the screen, so the screen must outlive this object; Run declares
    // it first for that reason. The pane gets its font, fixed size and visible state here, before
    // any chart is timed.
    explicit PaneGlass(const TextScreen& screen) : screen_(screen) {
        pane_.setFont(workstation::ScreenFont(16, 12));
        pane_.setFrameShape(QFrame::NoFrame);
        pane_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        pane_.resize(972, 411);
        pane_.show();
    }
    void SetColours(const workstation::PaneColours& colours) override {
        workstation::SetPaneColours(pane_, colours);
    }
    void AppendScreen() override { workstation::AppendScreen(pane_, screen_); }
    void ReplaceWithScreen() override { workstation::ReplaceWithScreen(pane_, screen_); }
    void LookUpName(const std::string&) override {}

  private:
    const TextScreen& screen_;
    workstation::GlassPane pane_;
};

// A race as the chart code wants it: the key and record number of one starter, not those of the
// race header.
struct Chart {
    ChartKey winner = kNoRace;
    int32_t record = 0;
};

// Winners' records of races spread evenly over the chart map.
std::vector<Chart> ChartsToDraw(const Charts& charts, size_t wanted) {
    const int64_t entries = int64_t{charts.n1()} + charts.n2();
    std::vector<Chart> chosen;
    for (size_t i = 0; i < wanted && entries > 0; ++i) {
        // The inner maximum keeps the divisor at 1 when a single chart is wanted; i is then 0 and
        // entry 1 is chosen.
        const int64_t n = 1 + static_cast<int64_t>(i) * (entries - 1) /
                                  std::max<int64_t>(1, static_cast<int64_t>(wanted) - 1);
        MapRecord entry;
        charts.ReadChartMap(n, entry);
        Record32 header;
        charts.ReadChartRecord(MapEntryHeader(entry), header);
        // A header without starters has no winner's record behind it. Such races are skipped and
        // not replaced, so fewer charts than wanted may come back.
        if (HeaderStarterCount(header) == 0) continue;
        // The winner's record directly follows the header: a header at record 500 gives record
        // 501. The key is the map's key with its lowest bit set.
        chosen.push_back({MapEntryKey(entry) | 1, MapEntryHeader(entry) + 1});
    }
    return chosen;
}

// The person of the kind with the longest horse list, and its length.
std::pair<uint16_t, size_t> LongestList(const PersonFiles& persons) {
    std::pair<uint16_t, size_t> longest{0, 0};
    // Numbers must fit both the map and the mask: a mask of 1023 allows 1 to 1023, or fewer if the
    // map is shorter. Number 0 is left out. The 64-bit counter can pass 65535, where a 16-bit one
    // would wrap round and never end the loop.
    const int64_t numbers =
        std::min<int64_t>(persons.mapRecords(), int64_t{persons.files().numberMask} + 1);
    for (int64_t n = 1; n < numbers; ++n) {
        const size_t length = HorseList(persons, static_cast<uint16_t>(n)).size();
        if (length > longest.second) longest = {static_cast<uint16_t>(n), length};
    }
    return longest;
}

// Opens the window with browser's lines and runs then() once its loop runs;
// gives the seconds from the call to the moment then() starts, the list
// filled and painted.
double OpenBrowser(workstation::TNoSuchCOMBO& window, ComboBrowser& browser,
                   const std::function<void()>& then = {}) {
    // The timer is set before Browse, because Browse holds control in the window's own loop until
    // reject() ends it. The zero timer fires inside that loop. The lambda uses locals by
    // reference, which is sound only while this call is still waiting in Browse.
    const auto start = std::chrono::steady_clock::now();
    double filled = 0;
    QTimer::singleShot(0, &window, [&] {
        // repaint() paints at once, where update() would only queue the painting and leave it out
        // of the figure. The time is taken before then() runs, so the work done there does not
        // count.
        window.comboList().viewport()->repaint();
        filled = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (then) then();
        // Without this the loop would wait for a user who is not there, and the benchmark would
        // hang.
        window.reject();
    });
    window.Browse(browser, workstation::CaptionsOf(PersonKind::kTrainer, "BENCH"));
    return filled;
}

// 60,000 lines of made-up horses: names, persons and tracks drawn from a
// small generator, so that every order has ties and long runs to sort.
std::vector<ComboLine> LongList() {
    // The seed is fixed, so repeated runs of the benchmark sort the same lines and their figures
    // can be compared.
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        // The state wraps modulo 2^32 by unsigned arithmetic, as this kind of generator needs. Its
        // lowest bits repeat after short periods, so the low 8 are dropped before the remainder is
        // taken.
        state = state * 1103515245 + 12345;
        return (state >> 8) % n;
    };
    auto word = [&](size_t length) {
        std::string w;
        for (size_t i = 0; i < length; ++i)
            w += static_cast<char>('A' + next(26));
        return w;
    };
    const char* tracks[] = {"Aqu", "Bel", "Sar", "GPx", "SAx", "CDx", "Kee", "Fno"};
    std::vector<ComboLine> lines(kLongList);
    for (size_t i = 0; i < kLongList; ++i) {
        ComboLine& line = lines[i];
        line.horseNumber = static_cast<uint32_t>(i + 1);
        line.horseName = word(6) + " " + word(8);
        std::string person = word(5) + " " + word(4);
        for (char& c : person)
            c = static_cast<char>(c - 'A' + 'a');
        // Only 2,000 values, 15000 to 16999, for 60,000 lines: about 30 lines share each one,
        // which gives the date order its ties.
        line.lastRace = MakeChartKey(static_cast<uint16_t>(15000 + next(2000)), 0);
        // The replacements keep the line at 60 characters, each putting in as many as it takes
        // out: the horse's 15 from column 4, the person's 10 from 26 and the track's 3 from 54.
        // Person and track are stored nowhere else in the line, so these columns are their only
        // place. Eight tracks give about 7,500 lines each.
        line.text = std::string(60, ' ');
        line.text.replace(4, line.horseName.size(), line.horseName);
        line.text.replace(26, person.size(), person);
        line.text.replace(54, 3, tracks[next(8)]);
    }
    return lines;
}

const char* OrderName(ComboOrder order) {
    switch (order) {
        case ComboOrder::kHorse:
            return "Horse";
        case ComboOrder::kHuman:
            return "Human";
        case ComboOrder::kTrack:
            return "Track";
        case ComboOrder::kDate:
            return "Date";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when an order is added without a name.
    return "";
}

// Runs parallel to kRadioItems: the same index must mean the same order in both. TimeSorts walks
// them with a fixed bound of 4.
constexpr ComboOrder kOrders[] = {ComboOrder::kHorse, ComboOrder::kHuman, ComboOrder::kTrack,
                                  ComboOrder::kDate};
// Object names, not captions: findChild looks the buttons up by them, so they must match the names
// set in the window.
const char* kRadioItems[] = {"RadioSortHorse", "RadioSortHuman", "RadioSortTrack", "RadioSortDate"};

// Each order on browser's lines: the core sort from the file order, and a
// click on the window's radio item with the list open; best of reps each.
void TimeSorts(Report& report, const std::string& list, const std::vector<ComboLine>& lines,
               workstation::TNoSuchCOMBO& window, int reps) {
    // Results go to the report order by order, two timings and one target each. Only the click is
    // held to the target; the core sort is given beside it to show how much of the click is
    // sorting and how much is the window.
    for (size_t o = 0; o < 4; ++o) {
        const ComboOrder order = kOrders[o];
        double core = 1e9;
        for (int r = 0; r < reps; ++r) {
            // A new browser for each run, filled from the untouched lines. A second sort of the
            // same browser would start from lines already in order and give a false figure. The
            // copy made for Fill is outside the timed part.
            ComboBrowser browser;
            browser.Fill({lines, static_cast<int>(lines.size() / 2)});
            core = std::min(core, Seconds([&] { browser.Sort(order); }));
        }
        double clicked = 1e9;
        for (int r = 0; r < reps; ++r) {
            ComboBrowser browser;
            browser.Fill({lines, static_cast<int>(lines.size() / 2)});
            // The value returned, the time to open, is dropped here; the figure wanted is set by
            // the callback while the list is open. The button is looked up before the clock starts
            // and must exist, as its pointer is used unchecked.
            OpenBrowser(window, browser, [&] {
                auto* item = window.findChild<QRadioButton*>(kRadioItems[o]);
                clicked = std::min(clicked, Seconds([&] {
                                       item->click();
                                       // The click alone may leave painting queued, so the repaint
                                       // is timed with it.
                                       window.comboList().viewport()->repaint();
                                   }));
            });
        }
        const std::string what = list + ": " + OrderName(order);
        report.Add(Timing{what + ", core sort", "ms", core * 1e3, std::nullopt, std::nullopt});
        report.Add(
            Timing{what + ", click to shown", "ms", clicked * 1e3, std::nullopt, std::nullopt});
        report.Add(Target{"sort by " + std::string(OrderName(order)) + ", " + list + " < 50 ms",
                          clicked < kSortTarget, Figure(clicked * 1e3) + " ms"});
    }
}

// Runs all measurements in turn and prints the report at the end. The result is 0 even when
// targets are missed: a MISS is seen only in the printed text. Failures come out as exceptions,
// which main turns into exit code 1.
int Run(const Options& o) {
    const int reps = o.repetitions;
    Report report;
    // Held by pointer because the person part below replaces it with a freshly opened one.
    // Whatever is built on *database must be finished with by then, as the chart view is.
    auto database = std::make_unique<RacingDatabase>();
    workstation::StartDatabase(*database, o.folder, LocalTodayDayNumber());
    std::cout << "Database in " << o.folder << ": " << database->charts.n1() + database->charts.n2()
              << " races, " << database->trainers.n1() + database->trainers.n2() << " trainers, "
              << database->jockeys.n1() + database->jockeys.n2() << " jockeys\n"
              << std::flush;

    // Charts: the page alone, then Down with the hand-over to the pane.
    const std::vector<Chart> charts = ChartsToDraw(database->charts, o.charts);
    std::cout << "Drawing " << charts.size() << " charts...\n" << std::flush;
    TextScreen page;
    double slowestPage = 0;
    double pages = 0;
    // Each chart counts with its best run; mean and slowest are then taken over the charts. Bests
    // of 200, 300 and 700 us give a mean of 400 and a slowest of 700, so one outlying run does no
    // harm, but one slow chart does show.
    for (const Chart& c : charts) {
        const double best = BestSeconds(
            reps, [&] { workstation::DrawRaceChartPage(*database, c.winner, c.record, page); });
        slowestPage = std::max(slowestPage, best);
        pages += best;
    }
    TextScreen screen;
    PaneGlass glass(screen);
    workstation::RaceList races;
    workstation::RaceCharts view(*database, races, screen, glass);
    double slowestDown = 0;
    double downs = 0;
    for (const Chart& c : charts) {
        // The list is cleared and given this one race in slot 1, with a count of 1, before Down is
        // timed. Filling it is not part of the figure.
        races.ClearRaces();
        races.keys[1] = c.winner;
        races.records[1] = c.record;
        races.count = 1;
        const double best = BestSeconds(reps, [&] { view.Down(); });
        slowestDown = std::max(slowestDown, best);
        downs += best;
    }
    // At least 1, so that an empty selection gives means of 0 and not a division by zero.
    const double count = std::max<double>(1, static_cast<double>(charts.size()));
    report.Add(Timing{"chart page, mean", "us", pages / count * 1e6, std::nullopt, std::nullopt});
    report.Add(Timing{"chart page, slowest", "us", slowestPage * 1e6, std::nullopt, std::nullopt});
    report.Add(Timing{"Down to the chart in GLASS, mean", "us", downs / count * 1e6, std::nullopt,
                      std::nullopt});
    report.Add(Timing{"Down to the chart in GLASS, slowest", "us", slowestDown * 1e6, std::nullopt,
                      std::nullopt});
    report.Add(
        Target{"chart drawn and in GLASS < 1 ms, slowest of " + std::to_string(charts.size()),
               slowestDown < kChartTarget, Figure(slowestDown * 1e6) + " us"});

    // The browser of the trainer and of the jockey with the longest lists.
    QuietMessages messages;
    // One window serves all the lists and sorts below, so the cost of constructing it is in none
    // of the figures.
    workstation::TNoSuchCOMBO window(nullptr, messages, o.folder);
    struct Kind {
        const char* label;
        PersonKind kind;
    };
    for (const Kind& k :
         {Kind{"trainer", PersonKind::kTrainer}, Kind{"jockey", PersonKind::kJockey}}) {
        const bool trainers = k.kind == PersonKind::kTrainer;
        // The cast gives both arms of the conditional the common type PersonFiles, so it yields a
        // reference and copies no files. This search reads through the open files, which is one
        // reason the first run below opens them anew.
        const std::pair<uint16_t, size_t> longest = LongestList(
            trainers ? static_cast<const PersonFiles&>(database->trainers) : database->jockeys);
        // Plain names, not a structured binding: the lambdas below take them.
        const uint16_t person = longest.first;
        const size_t length = longest.second;
        std::cout << "The " << k.label << " with the most horses: number " << person << ", "
                  << length << " horses\n"
                  << std::flush;
        // Made once for each kind, before the clock starts. Both windows are used through their
        // common base from here on.
        std::unique_ptr<workstation::PersonPickerForm> pickerWindow;
        if (trainers) {
            pickerWindow = std::make_unique<workstation::TNoSuchTRAINER>(nullptr);
        } else {
            pickerWindow = std::make_unique<workstation::TNoSuchJockey>(nullptr);
        }
        double first = 0;
        double best = 1e9;
        double bestPicker = 1e9;
        double bestBrowser = 1e9;
        size_t lines = 0;
        std::vector<ComboLine> kept;
        // One run more than asked for: run 0 is the cold one and goes to first alone, runs 1 to
        // reps compete for the best. With 5 repetitions there are 6 runs.
        for (int r = 0; r <= reps; ++r) {
            // The first run on files opened afresh, as after start-up.
            if (r == 0) {
                // This ends the life of the previous database, and with it any reference into its
                // files.
                database = std::make_unique<RacingDatabase>();
                workstation::StartDatabase(*database, o.folder, LocalTodayDayNumber());
            }
            // Taken again in each run, after the possible replacement above. A reference kept from
            // outside the loop would dangle after run 0.
            PersonFiles& persons =
                trainers ? static_cast<PersonFiles&>(database->trainers) : database->jockeys;
            workstation::PersonPicker picker(persons);
            // F11 (F12) to the picker's rows shown.
            const auto start = std::chrono::steady_clock::now();
            double pickerShown = 0;
            // The same pattern as in OpenBrowser: the timer is set first, fires in the loop of
            // Choose, notes the time once the rows are painted, and accept() lets Choose return.
            // The clock is already running, so picker.Open counts as well.
            QTimer::singleShot(0, pickerWindow.get(), [&] {
                pickerWindow->list().viewport()->repaint();
                pickerShown =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                pickerWindow->accept();
            });
            picker.Open(person);
            pickerWindow->Choose(picker);
            // OK in the picker to the browser's list shown.
            ComboBrowser browser;
            const double browserShown =
                Seconds([&] {
                    browser.Fill(workstation::BuildComboTable(*database, k.kind, person, 0));
                }) +
                OpenBrowser(window, browser);
            lines = browser.lines().size();
            // Adds the two waits a user would feel: 12 ms to the picker and 80 ms to the browser
            // count as 92 ms.
            const double total = pickerShown + browserShown;
            if (r == 0) {
                first = total;
                // The browser dies with this run, so its lines are copied for TimeSorts. They are
                // taken as built, before any sort is asked for.
                kept = browser.lines();
            } else {
                // The three minima are independent and may come from different runs. Runs of 10 +
                // 90 and 20 + 70 ms give a best total of 90, though the best parts add up to only
                // 80.
                best = std::min(best, total);
                bestPicker = std::min(bestPicker, pickerShown);
                bestBrowser = std::min(bestBrowser, browserShown);
            }
        }
        const std::string list = std::string(k.label) + " list (" + std::to_string(lines) + ")";
        report.Add(Timing{list + ": key to picker rows", "ms", bestPicker * 1e3, std::nullopt,
                          std::nullopt});
        report.Add(Timing{list + ": picker OK to list", "ms", bestBrowser * 1e3, std::nullopt,
                          std::nullopt});
        report.Add(
            Timing{list + ": key to list, cold", "ms", first * 1e3, std::nullopt, std::nullopt});
        report.Add(
            Target{"browser of the " + std::string(k.label) + " with most horses < 200 ms, cold",
                   first < kBrowserTarget, Figure(first * 1e3) + " ms"});
        report.Add(
            Target{"browser of the " + std::string(k.label) + " with most horses < 200 ms, warm",
                   best < kBrowserTarget, Figure(best * 1e3) + " ms"});
        // The same cold figure is judged a second time against the looser limit: 350 ms misses the
        // 200 ms target above and passes this one.
        report.Add(Target{"with races walked, the " + std::string(k.label) + "'s < 1 s, cold",
                          first < kFiguresTarget, Figure(first * 1e3) + " ms"});
        TimeSorts(report, list, kept, window, reps);
    }

    // A list of 60,000 lines, filled and sorted.
    const std::vector<ComboLine> longList = LongList();
    {
        double filled = 1e9;
        for (int r = 0; r < reps; ++r) {
            ComboBrowser browser;
            // Filling the browser is left out here, unlike in the person lists above; only
            // bringing the lines into the window and painting them is timed.
            browser.Fill({longList, 30000});
            filled = std::min(filled, OpenBrowser(window, browser));
        }
        report.Add(
            Timing{"60000 lines: into the list", "ms", filled * 1e3, std::nullopt, std::nullopt});
    }
    TimeSorts(report, "60000 lines", longList, window, reps);

    report.Note(
        "Key to list leaves out the user's time in the picker: the key to the picker's "
        "rows shown, then its OK to the browser's list filled and painted. Cold: the "
        "first run on files just opened (the system's file cache may hold them).");
    report.Print(std::cout);
    return 0;
}

}  // namespace
}  // namespace racelens::bench

int main(int argc, char** argv) {
    using namespace racelens::bench;
    // Must come before the QApplication, which chooses its platform when constructed. A value
    // already set in the environment is kept, so the windows can be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to exist before any widget and outlive them all; Run creates and destroys its windows
    // within this lifetime. It also removes the arguments Qt itself understands from argv, so
    // ParseOptions sees only the rest.
    QApplication application(argc, argv);
    Options options;
    // Two separate try blocks keep the exit codes apart: bad arguments give 2 with the usage text
    // on the error stream, while a failure inside Run gives 1 with its message alone.
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::invalid_argument& e) {
        std::cerr << "views_bench: " << e.what() << "\n\n" << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        return Run(options);
    } catch (const std::exception& e) {
        std::cerr << "views_bench: " << e.what() << "\n";
        return 1;
    }
}
