// Benchmark of "Print field" in the workstation, on the offscreen platform:
// the newest race of 14 starters in the database printed to a PDF file as
// the chart browser prints it, progress window and all, several times. A
// database without a field of 14 (the sample's fields stop at 12) is left
// for one written for the run: 14 horses that met in 30 races, three weeks
// apart, so that every page has its seven race lines and a 30-race chain. Each run makes its
// printer anew, as the first print of a run does. Prints the time of each run, the median and the
// slowest, and PASS or MISS for the target. Exits 1 when a job fails, 2 on bad arguments.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include "charts.h"
#include "clock.h"
#include "core/card_races.h"
#include "core/chart_browser_rows.h"
#include "core/folders.h"
#include "core/race_dates.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "views/field_print_view.h"
#include "views/printing_view.h"
#include "writer.h"

namespace racelens::workstation {
namespace {

const char kUsage[] =
    "usage: field_print_bench --db FOLDER/ [--runs N] [--out FILE.pdf]\n"
    "Prints the field of the newest race of 14 starters of the racing database in\n"
    "FOLDER to a PDF file N times, as the chart browser's Print field does, and\n"
    "prints the time of each run. Without such a race in FOLDER, a database of a\n"
    "field of 14 with 30 races each is written for the run. The PDF is left at\n"
    "FILE.pdf when given, otherwise in a temporary folder.\n";

constexpr int kFieldSize = 14;
constexpr double kTargetSeconds = 2.0;

// Keeps the last text of either kind, so that Run can print a failure or the job's closing
// message, and answers no to every question, as nobody is there to reply.
class CountingMessages : public Messages {
  public:
    int errors = 0;
    std::string last;
    void Message(const std::string& text) override { last = text; }
    void Error(const std::string& text) override {
        ++errors;
        last = text;
    }
    bool Ask(const std::string&) override { return false; }
};

// ViewContext needs a Glass, but this benchmark has no pane, so each call is dropped.
struct NoGlass : Glass {
    void SetColours(const PaneColours&) override {}
    void AppendScreen() override {}
    void ReplaceWithScreen() override {}
    void LookUpName(const std::string&) override {}
};

struct Field {
    FieldRace race;
    int starters = 0;
};

// The newest race of kFieldSize starters; none (0 starters) without one.
Field ChooseField(RacingDatabase& database) {
    // The first match ends the search, so the newest race is found only if ReadRaceDates gives the
    // newest date first.
    for (const RaceDate& date : ReadRaceDates(database.charts)) {
        for (uint16_t track : TracksOfDate(date)) {
            for (const CardRace& race : ReadCardRaces(database, date.day, track)) {
                // Without a chart there is no header record to count the starters from.
                if (!race.hasChart) continue;
                Record32 header;
                // The header lies as many records before race.record as the key's position: record
                // 105 at position 3 has its header at 102. The 64-bit type keeps the difference
                // signed.
                database.charts.ReadChartRecord(int64_t{race.record} - PositionOfKey(race.key),
                                                header);
                const int starters = HeaderStarterCount(header);
                if (starters == kFieldSize) return {{race.key, race.record}, starters};
            }
        }
    }
    return {};
}

// 14 horses that met in 30 races, the newest yesterday, three weeks apart,
// on the three surfaces, with two trainers and jockeys each.
dbwriter::DatabaseDescription FieldOfFourteen(uint16_t today) {
    constexpr int kRaces = 30;
    dbwriter::DatabaseDescription db;
    // Two sets of 14, so that horse + 14 below still has a person on file. Number 1 ends in AA, 26
    // in ZA, 27 in AB and 28 in BB.
    for (uint16_t n = 1; n <= 28; ++n) {
        // Names hold letters only.
        const std::string name = {static_cast<char>('A' + (n - 1) % 26),
                                  static_cast<char>('A' + (n - 1) / 26)};
        db.trainers.push_back({"TRAINER " + name, n});
        db.jockeys.push_back({"JOCKEY " + name, n});
    }
    for (uint32_t h = 1; h <= kFieldSize; ++h)
        db.horses.push_back({"FIELD HORSE " + std::string(1, static_cast<char>('A' + h - 1)), h,
                             static_cast<uint16_t>(h), static_cast<uint16_t>(h), 36});
    for (int k = 0; k < kRaces; ++k) {
        dbwriter::RaceDescription race;
        // Race 0 falls on yesterday and race 29 on today - 610, so no two races share a day.
        race.day = static_cast<uint16_t>(today - 1 - 21 * k);
        race.track = static_cast<uint16_t>(2 + k % 5);
        race.race = static_cast<uint16_t>(1 + k % 9);
        race.distance = static_cast<uint16_t>(1320 + 110 * (k % 7));
        // The low two bits run through 0 to 2 and the next two through 0 to 3: k = 5 gives 2 | (1
        // << 2) = 6.
        race.surface = static_cast<uint8_t>((k % 3) | ((k % 4) << 2));
        race.raceFigures = {static_cast<uint8_t>(110 + k % 20), 120, 120};
        race.classBlock = {0x18, 0, 0, 0};
        for (uint32_t place = 1; place <= kFieldSize; ++place) {
            // Shifts the order by one horse a race. Places 1 to 14 leave 14 different remainders,
            // so each horse starts once: in race 0 place 1 is horse 2 and place 14 is horse 1.
            const uint32_t horse = (place + static_cast<uint32_t>(k)) % kFieldSize + 1;
            dbwriter::StarterDescription s;
            s.horse = horse;
            // The eleven newest races have the horse's own number as trainer, the older ones that
            // number + 14; the jockey changes with every race instead.
            s.trainer = static_cast<uint16_t>(horse + (k > 10 ? kFieldSize : 0));
            s.jockey = static_cast<uint16_t>(horse + (k % 2) * kFieldSize);
            s.margin = static_cast<uint8_t>(4 * place);
            // The last figure runs from 103 to 152 and so fits its byte.
            s.figures = {120, 120, 120, static_cast<uint8_t>(100 + 3 * place + k % 11)};
            race.starters.push_back(s);
        }
        db.races.push_back(race);
    }
    return db;
}

struct Options {
    std::string folder;
    int runs = 5;
    std::string out;
};

// Finds or writes a field, prints it options.runs times and reports. Gives 1 when there is no
// field or a print reports an error; a missed target still gives 0.
int Run(const Options& options) {
    // Also holds the written database and the default PDF, so it must outlive the runs.
    QTemporaryDir profile;  // nothing of the user's
    Folders folders = FoldersOfProfile(profile.path().toLocal8Bit().toStdString());
    folders.data = options.folder;
    const uint16_t today = LocalTodayDayNumber();
    auto database = std::make_unique<RacingDatabase>();
    StartDatabase(*database, folders.data, today);
    Field field = ChooseField(*database);
    std::string from = options.folder;
    if (field.starters == 0) {
        // The same object is started again on the new folder, so the first folder's files are
        // closed before that.
        database->Close();
        folders.data = profile.path().toLocal8Bit().toStdString() + "/field-of-14/";
        dbwriter::WriteDatabase(folders.data, FieldOfFourteen(today));
        StartDatabase(*database, folders.data, today);
        field = ChooseField(*database);
        from = "a database written for the run (" + options.folder + " has no field of 14)";
    }
    if (field.starters == 0) {
        std::cerr << "field_print_bench: no field of 14 to print\n";
        return 1;
    }
    TextScreen screen;
    CommandTable commands;
    CountingMessages messages;
    NoGlass glass;
    QWidget owner;
    owner.show();
    const ViewContext context{*database, folders, screen, glass, messages, &owner, commands};

    const std::string pdf = options.out.empty()
                                ? profile.path().toLocal8Bit().toStdString() + "/field.pdf"
                                : options.out;

    std::vector<double> seconds;
    for (int run = 0; run < options.runs; ++run) {
        // The clock takes in the building of both views and the printer's set-up, but not their
        // destruction at the end of the pass.
        const auto start = std::chrono::steady_clock::now();
        // Returns at once with the PDF as the target, so that nobody has to choose a printer; the
        // runs share one path.
        PrintingView printing(context, [&](QPrinter& printer, QWidget*) {
            printer.setOutputFileName(QString::fromLocal8Bit(pdf.c_str()));
            return true;
        });
        printing.SetUpPrinter();
        FieldPrintView fieldPrint(context, printing);
        fieldPrint.PrintField(field.race, &owner);
        seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // A print can report its failure through Messages without throwing, so the count is looked
        // at after each run.
        if (messages.errors > 0) {
            std::cerr << "field_print_bench: " << messages.last << "\n";
            return 1;
        }
    }

    std::printf("Print field in the workstation (offscreen), %s of %s, %d starters, to %s\n",
                FieldRaceText(field.race.key).c_str(), from.c_str(), field.starters, pdf.c_str());
    std::printf("  %s\n", messages.last.c_str());
    std::printf("  runs:");
    for (double s : seconds)
        std::printf(" %.3f", s);
    std::printf(" s\n");
    std::vector<double> sorted = seconds;
    std::sort(sorted.begin(), sorted.end());
    // With an even number of runs this is the upper of the two middle times: the third smallest of
    // four.
    const double median = sorted[sorted.size() / 2];
    const double slowest = sorted.back();
    std::printf("  median %.3f s, slowest %.3f s\n", median, slowest);
    std::printf("Targets\n");
    // The slowest run decides, so a single slow print misses the target whatever the median.
    std::printf("  %s  a field of %d to PDF, every run < %.0f s\n",
                slowest < kTargetSeconds ? "PASS" : "MISS", kFieldSize, kTargetSeconds);
    return 0;
}

}  // namespace
}  // namespace racelens::workstation

int main(int argc, char** argv) {
    racelens::workstation::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that stands last without its value falls through to the usage text and status
        // 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--db" && hasValue) {
            options.folder = argv[++i];
        } else if (arg == "--runs" && hasValue) {
            // Counts below 1 become 1, as Run takes the median and the last element of the times.
            options.runs = std::max(1, std::stoi(argv[++i]));
        } else if (arg == "--out" && hasValue) {
            options.out = argv[++i];
        } else {
            std::cerr << racelens::workstation::kUsage;
            return arg == "--help" ? 0 : 2;
        }
    }
    if (options.folder.empty()) {
        std::cerr << racelens::workstation::kUsage;
        return 2;
    }
    // Qt reads the platform when QApplication is built, so this must come first; a platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    try {
        return racelens::workstation::Run(options);
    } catch (const std::exception& e) {
        std::cerr << "field_print_bench: " << e.what() << "\n";
        return 1;
    }
}
