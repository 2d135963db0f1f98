/*
 * Settles a name to one horse record, builds the page and the race list in local copies, and hands
 * both to the shared context at the end. The name goes through a loop of lookup and picker until a
 * record is found or the user cancels. An empty name replaces the screen and leaves the race list
 * alone; a cancelled choice also clears the list.
 */
#include "core/past_performances.h"

#include "core/past_performance_page.h"
#include "horses.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

constexpr uint8_t kKeyWidth = 24;

}  // namespace

PastPerformances::PastPerformances(const PastPerformanceContext& context) : context_(context) {}

void PastPerformances::ShowHorse(const LookUpRequest& request) {
    RacingDatabase& db = context_.database;
    CurrentHorse& current = context_.currentHorse;

    TextScreen page = context_.screen;
    page.Empty();
    page.Clear();
    // A handed-over name wins over the typed one, and taking it uses it up.
    std::string s = current.TakeHandedOverName().value_or(request.name);
    if (s.empty()) {
        page.WriteLine("");
        context_.screen = page;
        return;
    }

    RaceList races = context_.races;
    Record32 horse;
    std::string key;
    int32_t found = 0;
    for (;;) {
        races.ClearRaces();
        key = PadToWidth(kKeyWidth, s);
        found = db.horses.FindHorse(key, horse);
        if (found > 0) break;
        // A result of zero or less is the nearest place, negated. Widening before the minus sign
        // keeps even the lowest 32-bit value from overflowing.
        const std::optional<std::string> picked = context_.picker.ChooseHorse(-int64_t{found});
        if (!picked) {
            page.WriteLine("");
            context_.screen = page;
            // Nothing left for the arrow keys to walk.
            context_.races.ClearRaces();
            return;
        }
        s = *picked;
    }
    // Slot 0 holds the horse number's four bytes as the horse record stores
    // them, taken as a chart key is.
    races.keys[0] = Be32At<horse_record::Number::offset>::Get(horse);
    races.records[0] = found;

    page.SetPrintTitle(key);
    page.WriteLine("");
    page.WriteLine("");
    const PastPerformancePage drawn =
        DrawPastPerformances(db, horse, key, request.alternateViewMode, page);
    // Starts at 1, since slot 0 already holds the horse itself.
    for (int i = 1; i < RaceList::kSlots; ++i) {
        races.keys[static_cast<size_t>(i)] = drawn.keys[static_cast<size_t>(i)];
        races.records[static_cast<size_t>(i)] = drawn.records[static_cast<size_t>(i)];
    }
    races.count = drawn.count;
    races.index = 0;
    races.horseName = s;
    races.horseHistoryMode = true;

    // Everything read; the page and the state change together.
    context_.screen = page;
    context_.races = races;
    current.name = s;
    current.horseNumber = HorseNumberField(horse);
    current.trainerNumber = drawn.trainerNumber;
    current.jockeyNumber = drawn.jockeyNumber;
    context_.history.RestartWalk();
    context_.history.Record(s);
}

}  // namespace racelens::workstation
