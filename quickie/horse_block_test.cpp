// The console tool's block from race entries built in memory: the columns
// of a race row.
#include "horse_block.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "byte_order.h"
#include "utilities.h"

namespace racelens::quickie {
namespace {

const uint16_t kDay = DateToDay(3, 14, 2020);
const uint16_t kNoDay = 0xFFFF;

// One race entry as the chart files give it.
struct EntryFields {
    uint16_t day = kDay;
    uint16_t raceKey = static_cast<uint16_t>(KeyFieldOfTrack(2) | 5 << 5 | 2);
    uint16_t previousDay = kNoDay;  // day of the horse's previous race; kNoDay for none
    uint16_t yards = 1320;
    uint8_t margin = 255;
    std::array<uint8_t, 3> raceFigures{120, 120, 120};
};

RaceEntry EntryOf(const EntryFields& f) {
    RaceEntry entry;
    WriteBE32(&entry.header[0], MakeChartKey(f.day, f.raceKey & 0xFFE0));
    WriteLE16(&entry.header[4], f.yards);
    entry.header[28] = 1;
    std::copy(f.raceFigures.begin(), f.raceFigures.end(), entry.header.begin() + 29);
    WriteBE16(&entry.starter[0], f.day);
    WriteBE16(&entry.starter[2], f.raceKey);
    WriteBE32(&entry.starter[4],
              f.previousDay == kNoDay ? kNoRace : MakeChartKey(f.previousDay, 0));
    entry.starter[27] = f.margin;
    entry.starter[31] = 120;
    return entry;
}

// The race row of a block that holds this one race, shown on its own day.
std::string RowOf(const EntryFields& f) {
    Record32 horse{};
    std::fill_n(horse.begin(), 20, ' ');
    WriteBE32(&horse[20], MakeChartKey(f.day, f.raceKey));
    horse[31] = 0x80 | 34;
    // Trainer and jockey numbers are 0: no person file is read.
    Trainers trainers;
    Jockeys jockeys;
    const std::vector<std::string> lines =
        BlockLines(horse, {EntryOf(f)}, f.day, trainers, jockeys);
    EXPECT_GE(lines.size(), 4u);
    return lines.size() >= 3 ? lines[2] : std::string();
}

std::string Printed(const char* format, unsigned a, unsigned b = 0) {
    char text[16];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

TEST(QuickieRows, NumbersStandInTheirColumnsAsPrintfPutsThem) {
    // Days since the previous race, columns 1-3: capped at 999, and an
    // unsigned difference when the previous race lies later.
    for (unsigned days = 0; days <= 1100; ++days) {
        EntryFields f;
        f.previousDay = static_cast<uint16_t>(kDay - days);
        const std::string row = RowOf(f);
        ASSERT_EQ(row.size(), 90u) << days;
        ASSERT_EQ(row.substr(0, 3), Printed("%3u", std::min(days, 999u))) << days;
    }
    EntryFields later;
    later.previousDay = kDay + 1;
    EXPECT_EQ(RowOf(later).substr(0, 3), "999");
    EXPECT_EQ(RowOf(EntryFields{}).substr(0, 3), "  -");

    // Race number, columns 13-14, and finishing position, columns 29-32,
    // from the console tool's five-bit fields of the race key.
    for (unsigned race = 0; race < 32; ++race) {
        for (unsigned position = 0; position < 32; ++position) {
            EntryFields f;
            f.raceKey = static_cast<uint16_t>(KeyFieldOfTrack(2) | race << 5 | position);
            const std::string row = RowOf(f);
            ASSERT_EQ(row.size(), 90u) << race << " " << position;
            ASSERT_EQ(row.substr(12, 2), Printed("%2u", race)) << race;
            const std::string place = position >= 1 && position <= 30
                                          ? Printed("%3u", position) + (position == 1 ? "+" : "-")
                                          : "   -";
            ASSERT_EQ(row.substr(28, 4), place) << position;
        }
    }

    // Margin in quarter lengths, columns 33-36.
    for (unsigned margin = 0; margin <= 255; ++margin) {
        EntryFields f;
        f.margin = static_cast<uint8_t>(margin);
        const std::string row = RowOf(f);
        ASSERT_EQ(row.size(), 90u) << margin;
        const std::string shown =
            margin <= 240 ? Printed("%2u.%u", margin / 4, margin % 4) : "  - ";
        ASSERT_EQ(row.substr(32, 4), shown) << margin;
    }
}

}  // namespace
}  // namespace racelens::quickie
