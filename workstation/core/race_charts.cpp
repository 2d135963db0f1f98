#include "core/race_charts.h"

#include "charts.h"
#include "core/glass.h"
#include "core/race_chart_page.h"
#include "core/race_list.h"
#include "core/racing_database.h"
#include "core/text_screen.h"

namespace racelens::workstation {

RaceCharts::RaceCharts(RacingDatabase& database, RaceList& raceList, TextScreen& screen,
                       Glass& glass)
    : database_(database), raceList_(raceList), screen_(screen), glass_(glass) {}

bool RaceCharts::ShowRaceChart() {
    return ShowSlot(raceList_.index);
}

bool RaceCharts::ShowChosenRace(ChartKey key, int32_t record) {
    return Show(key, record);
}

bool RaceCharts::ShowSlot(int slot) {
    if (slot == 0) {
        // Show horse puts the horse number and horse record there, which
        // would read as a made-up date and chart record.
        if (!raceList_.currentChartDrawn) return false;
    } else if (slot < 1 || slot > raceList_.count || slot >= RaceList::kSlots) {
        return false;
    }
    return Show(raceList_.keys[static_cast<size_t>(slot)],
                raceList_.records[static_cast<size_t>(slot)]);
}

bool RaceCharts::Show(ChartKey key, int32_t record) {
    const DatabaseDates& dates = database_.dates;
    const uint16_t day = DayOfKey(key);
    if (day == kNoDay || day < dates.firstChartDay || day > dates.today) return false;
    // The header lies the position field before the starter, after record 0.
    if (int64_t{record} - PositionOfKey(key) < 1) return false;

    // Drawn aside, so that a read that fails leaves the screen, GLASS and
    // the race list as they were.
    TextScreen page = screen_;
    DrawRaceChartPage(database_, key, record, page);

    screen_ = std::move(page);
    raceList_.keys[0] = key;
    raceList_.records[0] = record;
    raceList_.currentChartDrawn = true;
    raceList_.horseHistoryMode = false;
    glass_.SetColours(kRaceChartColours);
    glass_.ReplaceWithScreen();
    return true;
}

bool RaceCharts::ShowRaceOfList(int slot) {
    if (slot < 1 || !ShowSlot(slot)) return false;
    raceList_.index = static_cast<int16_t>(slot);
    return true;
}

void RaceCharts::Down() {
    if (raceList_.count <= 0) return;
    const int16_t next = raceList_.index < raceList_.count
                             ? static_cast<int16_t>(raceList_.index + 1)
                             : raceList_.index;
    ShowSlot(next);
    // After the draw: one that fails reading leaves the index where it was.
    raceList_.index = next;
}

void RaceCharts::Up() {
    if (raceList_.index == 1) {
        // The horse whose races these are; the head of the history list is
        // another horse once the history has been walked.
        if (raceList_.horseName.empty()) return;
        raceList_.horseHistoryMode = true;
        glass_.LookUpName(raceList_.horseName);
        return;
    }
    if (raceList_.index <= 1) return;
    const auto previous = static_cast<int16_t>(raceList_.index - 1);
    ShowSlot(previous);
    raceList_.index = previous;
}

ChartKey RaceCharts::WinnerOfCard(int64_t record, uint32_t card) const {
    const Charts& charts = database_.charts;
    // Its header is record - 1, and record 0 is the file's own header.
    if (record < 2 || record >= charts.chartRecords()) return kNoRace;
    Record32 winner;
    charts.ReadChartRecord(record, winner);
    const ChartKey key = KeyOfRecord(winner);
    if (PositionOfKey(key) != 1 || CardOfKey(key) != card) return kNoRace;
    Record32 header;
    charts.ReadChartRecord(record - 1, header);
    if (KeyOfRecord(header) != HeaderKeyOf(key)) return kNoRace;
    return key;
}

void RaceCharts::PreviousRaceOfCard() {
    if (!raceList_.currentChartDrawn) return;
    const Charts& charts = database_.charts;
    const uint32_t card = CardOfKey(raceList_.keys[0]);
    Record32 record;
    charts.ReadChartRecord(raceList_.records[0], record);
    const int64_t header = int64_t{raceList_.records[0]} - PositionOfKey(KeyOfRecord(record));
    // The last starter of the race before; nothing before the first race
    // block of the file.
    const int64_t last = header - 2;
    if (last < 1) return;
    charts.ReadChartRecord(last, record);
    if (CardOfKey(KeyOfRecord(record)) != card) return;
    const int64_t winner = last - PositionOfKey(KeyOfRecord(record)) + 1;
    const ChartKey key = WinnerOfCard(winner, card);
    if (key == kNoRace) return;
    Show(key, static_cast<int32_t>(winner));
}

void RaceCharts::NextRaceOfCard() {
    if (!raceList_.currentChartDrawn) return;
    const Charts& charts = database_.charts;
    const uint32_t card = CardOfKey(raceList_.keys[0]);
    Record32 record;
    charts.ReadChartRecord(raceList_.records[0], record);
    const int64_t header = int64_t{raceList_.records[0]} - PositionOfKey(KeyOfRecord(record));
    if (header < 1) return;
    charts.ReadChartRecord(header, record);
    // Past this race's trailer and the next race's header.
    const int64_t winner = header + HeaderStarterCount(record) + 3;
    const ChartKey key = WinnerOfCard(winner, card);
    if (key == kNoRace) return;
    Show(key, static_cast<int32_t>(winner));
}

}  // namespace racelens::workstation
