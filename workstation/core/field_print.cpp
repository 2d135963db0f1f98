/*
 * Prints one race's field as a single document by drawing each starter's page into a text screen
 * and laying that screen on the print device. PrintField works out the header record, reads the
 * number of starters from it and only then opens the document, so an unusable record number, an
 * unreadable header or a race without starters ends the job before printing begins. Once the
 * document is open, a failed read, a failed page or a refusal from the caller goes through one
 * exit that aborts it.
 */
#include "core/field_print.h"

#include "charts.h"
#include "core/number_lookups.h"
#include "core/past_performance_page.h"
#include "core/print_layout.h"
#include "core/racing_database.h"
#include "core/screen_print.h"
#include "core/text_screen.h"
#include "horses.h"
#include "io_error.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr uint8_t kKeyWidth = 24;
// Of the name in a page's title, as many as the race chart shows.
constexpr size_t kTitleNameChars = 20;

std::string Trimmed(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string NotPrinted(const std::string& race, const std::string& why) {
    return "The field of " + race + " was not printed: " + why;
}

std::string UnreadFile(const std::string& race, const IoError& error) {
    return RunningFailureText(error, NotPrinted(race, "a file it needs cannot be read."));
}

// What the device could not do, with its reason where it gave one.
std::string DeviceFailed(const std::string& race, const PrintDevice& device,
                         const std::string& what) {
    const std::string reason = device.FailureReason();
    std::string text = NotPrinted(race, device.Name() + " " + what);
    if (!reason.empty()) text += ": " + reason;
    // A reason may bring its own full stop; one is added only where the text lacks it.
    return text.ends_with('.') ? text : text + ".";
}

}  // namespace

std::string FieldRaceText(ChartKey key) {
    // The date and dash take 8 characters, which leaves 5 for the race: "16Mar20-" and " 2Aqu"
    // make 13.
    return (ShortDateText(DayOfKey(key)) + "-" + RaceKeyText(RaceKeyOfKey(key))).substr(0, 13);
}

void DrawStarterPage(RacingDatabase& database, ChartKey raceKey, int64_t header, int place,
                     TextScreen& page) {
    Record32 starter;
    // Starters follow their header in place order: with the header at record 100, place 3 is
    // record 103.
    database.charts.ReadChartRecord(header + place, starter);
    const uint32_t number = StarterHorseNumber(starter);
    const std::string race = FieldRaceText(raceKey);

    page.Empty();
    page.Clear();
    // Two blank lines above the page, as show horse leaves them.
    page.WriteLine("");
    page.WriteLine("");
    Record32 horse;
    if (!ReadHorseOfNumber(database.horses, number, horse)) {
        page.SetPrintTitle(race + " horse number " + std::to_string(number));
        page.WriteLine("  Starter " + std::to_string(place) + " of " + race + ": horse number " +
                       std::to_string(number) + " is not in the horse files.");
        return;
    }
    // The padded name goes whole to the page, while the title takes its first 20 characters,
    // trimmed again because the cut can end in blanks.
    const std::string key = PadToWidth(kKeyWidth, HorseName(horse));
    // 34 characters at most, which the title's font fits across a page.
    page.SetPrintTitle(race + " " + Trimmed(key.substr(0, kTitleNameChars)));
    DrawPastPerformances(database, horse, key, 0, page);
}

FieldPrintOutcome PrintField(RacingDatabase& database, const FieldRace& race, PrintDevice& device,
                             const FieldProgress& carryOn) {
    FieldPrintOutcome outcome;
    const std::string raceText = FieldRaceText(race.key);
    // The key's position says how far the record lies behind its header: record 105 at position 5
    // gives 100. Widening first keeps the subtraction in 64 bits.
    const int64_t header = int64_t{race.record} - PositionOfKey(race.key);
    int starters = 0;
    if (header < 1) {
        outcome.end = FieldPrintEnd::kFailed;
        outcome.message = NotPrinted(raceText, "its records are not in the chart file.");
        return outcome;
    }
    try {
        Record32 record;
        database.charts.ReadChartRecord(header, record);
        starters = HeaderStarterCount(record);
    } catch (const IoError& e) {
        outcome.end = FieldPrintEnd::kFailed;
        outcome.message = UnreadFile(raceText, e);
        return outcome;
    }
    if (starters == 0) {
        outcome.end = FieldPrintEnd::kFailed;
        outcome.message = NotPrinted(raceText, "the race has no starters.");
        return outcome;
    }

    // No Abort here: without a started document there is nothing to give up.
    if (!device.BeginDocument()) {
        outcome.end = FieldPrintEnd::kFailed;
        outcome.message = DeviceFailed(raceText, device, "could not start the document");
        return outcome;
    }
    // outcome is captured by reference and returned as a copy, so pages still holds the count of
    // the pages laid before the end.
    auto giveUp = [&](FieldPrintEnd end, const std::string& message) {
        device.Abort();
        outcome.end = end;
        outcome.message = message;
        return outcome;
    };
    int page = 0;
    for (int place = 1; place <= starters; ++place) {
        TextScreen screen;
        try {
            DrawStarterPage(database, race.key, header, place, screen);
        } catch (const IoError& e) {
            return giveUp(FieldPrintEnd::kFailed, UnreadFile(raceText, e));
        }
        // LayScreenPages counts page on; outcome.pages follows only after success, so a failure on
        // page 5 reports 4.
        if (const auto failed = LayScreenPages(screen, device, ScreenLinesPerPage(), page))
            return giveUp(FieldPrintEnd::kFailed, DeviceFailed(raceText, device, *failed));
        outcome.pages = page;
        // An empty carryOn lets the job run through. The question also comes after the last page,
        // where a false still cancels, as EndDocument has not been called.
        if (carryOn && !carryOn(place, starters))
            return giveUp(FieldPrintEnd::kCancelled,
                          "Printing the field of " + raceText + " was cancelled after page " +
                              std::to_string(page) + " of " + std::to_string(starters) +
                              ": nothing of it was printed.");
    }
    if (!device.EndDocument()) {
        outcome.end = FieldPrintEnd::kFailed;
        outcome.message = DeviceFailed(raceText, device, "could not take the document");
        return outcome;
    }
    outcome.message = "The field of " + raceText + " went to " + device.Name() + ": " +
                      std::to_string(page) + (page == 1 ? " page." : " pages.");
    return outcome;
}

}  // namespace racelens::workstation
