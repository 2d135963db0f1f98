// The console tool's block from race entries built in memory: the columns
// of a race row, the order of the races and the par.
#include "horse_block.h"

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <numeric>

#include <gtest/gtest.h>

#include "byte_order.h"
#include "charts.h"
#include "formatters.h"
#include "horses.h"
#include "utilities.h"

namespace racelens::quickie {
namespace {

const uint16_t kDay = DateToDay(3, 14, 2020);

// One race entry as the chart files give it.
struct EntryFields {
    uint16_t day = kDay;
    uint16_t raceKey = MakeRaceKey(2, 5, 2);
    uint16_t previousDay = kNoDay;  // day of the horse's previous race; kNoDay for none
    uint16_t yards = 1320;
    uint8_t margin = 255;
    std::array<uint8_t, 3> raceFigures{120, 120, 120};
    uint8_t starterFigure = 120;  // byte 31
    uint8_t surface = 0;          // header byte 6
};

RaceEntry EntryOf(const EntryFields& f) {
    RaceEntry entry;
    chart_header::Key::Put(entry.header, HeaderKeyOf(MakeChartKey(f.day, f.raceKey)));
    chart_header::Distance::Put(entry.header, f.yards);
    chart_header::Starters::Put(entry.header, 1);
    chart_header::Figures::Put(entry.header, f.raceFigures);
    chart_header::SurfaceByte::Put(entry.header, f.surface);
    chart_starter::Key::Put(entry.starter, MakeChartKey(f.day, f.raceKey));
    chart_starter::PreviousKey::Put(
        entry.starter, f.previousDay == kNoDay ? kNoRace : MakeChartKey(f.previousDay, 0));
    chart_starter::Margin::Put(entry.starter, f.margin);
    chart_starter::Figures::Put(entry.starter, {120, 120, 120, f.starterFigure});
    return entry;
}

// The race row of a block that holds this one race, shown on its own day.
std::string RowOf(const EntryFields& f) {
    Record32 horse{};
    horse_record::PackedName::Fill(horse, ' ');
    horse_record::LastRace::Put(horse, MakeChartKey(f.day, f.raceKey));
    horse_record::YearAndSex::Put(horse, 0x80 | 34);
    // Trainer and jockey numbers are 0: no person file is read.
    Trainers trainers;
    Jockeys jockeys;
    const std::vector<std::string> lines =
        BlockLines(std::string(20, ' '), horse, {EntryOf(f)}, f.day, trainers, jockeys);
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
            // Race numbers past 15 spill into the track field on purpose.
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

TEST(QuickieRows, AFigureWithoutAValueLeavesTheGraphEmpty) {
    struct Case {
        const char* what;
        uint8_t raceFigure;  // header byte 29; bytes 30 and 31 give a par of 0
        uint8_t starterFigure;
        std::string graph;  // columns 38-60
    };
    const Case cases[] = {
        {"a turf figure on the par line", 120, 120, "\xB3       -20           \xB3"},
        {"a starter byte of 241", 120, 241, "\xB3        |            \xB3"},
        {"a starter byte of 255", 120, 255, "\xB3        |            \xB3"},
        {"a race byte of 241", 241, 120, "\xB3        |            \xB3"},
    };
    for (const Case& c : cases) {
        EntryFields f;
        f.raceFigures = {c.raceFigure, 120, 120};
        f.starterFigure = c.starterFigure;
        f.surface = 1;  // turf, whose mark would stand before the digits
        EXPECT_EQ(RowOf(f).substr(37, 23), c.graph) << c.what;
    }
}

TEST(QuickieRows, TracksAndRacesAsTheConsoleToolReadsTheKey) {
    struct Case {
        const char* what;
        uint16_t track;  // the track number of the data library
        uint16_t race;
        const char* shown;  // columns 13-17
    };
    const Case cases[] = {
        {"Aqueduct", 2, 5, " 5Aqu"},
        {"index 3 has a code of its own", 3, 5, " 5HPx"},
        {"index 20 has a code of its own", 20, 12, "12Fai"},
        {"track 66 shows as race + 16 at track 2", 66, 5, "21Aqu"},
        {"track 127 shows as race + 16 at track 63", 127, 15, "31Sun"},
    };
    for (const Case& c : cases) {
        EntryFields f;
        f.raceKey = MakeRaceKey(c.track, c.race, 1);
        EXPECT_EQ(RowOf(f).substr(12, 5), c.shown) << c.what;
    }
}

TEST(QuickieRaces, OrderedNewestFirstByTheirChartKeysInEveryStartingOrder) {
    // Keys apart in each of their four bytes, high bits set in some, so that
    // a signed or a partial comparison shows.
    const ChartKey keys[] = {
        MakeChartKey(0x0100, 0x0020), MakeChartKey(0x00FF, 0xFFE0), MakeChartKey(0x8000, 0x0020),
        MakeChartKey(0x7FFF, 0x8000), MakeChartKey(0x8000, 0x0040), MakeChartKey(0x0100, 0x8020),
        MakeChartKey(0x0100, 0x0120),
    };
    std::vector<ChartKey> newestFirst(std::begin(keys), std::end(keys));
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    std::vector<size_t> order(std::size(keys));
    std::iota(order.begin(), order.end(), 0);
    do {
        std::vector<RaceEntry> races;
        for (const size_t k : order) {
            RaceEntry entry;
            chart_header::Key::Put(entry.header, keys[k]);
            // Which race this starter ran in.
            chart_starter::HorseNumber::Put(entry.starter, static_cast<uint32_t>(k));
            races.push_back(entry);
        }
        OrderRaces(races);
        for (size_t i = 0; i < races.size(); ++i) {
            ASSERT_EQ(chart_header::Key::Get(races[i].header), newestFirst[i]) << i;
            ASSERT_EQ(keys[chart_starter::HorseNumber::Get(races[i].starter)], newestFirst[i])
                << "starter apart from its race";
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

// Races with these figure bytes (header bytes 29-31) and distances.
std::vector<RaceEntry> RacesOf(const std::vector<std::pair<std::array<uint8_t, 3>, uint16_t>>& r) {
    std::vector<RaceEntry> races;
    for (const auto& [figures, yards] : r) {
        EntryFields f;
        f.raceFigures = figures;
        f.yards = yards;
        races.push_back(EntryOf(f));
    }
    return races;
}

TEST(QuickieRaces, ParIsTheMeanOfTheFirstThreeRacesHalvesToEven) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::array<uint8_t, 3>, uint16_t>> races;
        int value;
        uint16_t usualDistance;
    };
    const uint8_t none = 241;
    const Case cases[] = {
        {"3.5 goes up to 4", {{{123, 124, none}, 1320}}, 4, 1320},
        {"2.5 goes down to 2", {{{122, 123, none}, 1320}}, 2, 1320},
        {"-2.5 goes up to -2", {{{118, 117, none}, 1320}}, -2, 1320},
        {"-3.5 goes down to -4", {{{117, 116, none}, 1320}}, -4, 1320},
        {"5/3 goes to the nearest, 2", {{{121, 122, 122}, 1320}}, 2, 1320},
        {"-5/3 goes to the nearest, -2", {{{119, 118, 118}, 1320}}, -2, 1320},
        {"bytes above 240 have no figure", {{{none, 255, 240}, 1320}}, 120, 1320},
        {"no figure at all gives 0",
         {{{none, none, none}, 1760}, {{none, none, none}, 1760}},
         0,
         1760},
        {"races after the third count for neither",
         {{{120, 120, 120}, 1760},
          {{120, 120, 120}, 1760},
          {{120, 120, 120}, 1320},
          {{0, 0, 0}, 1320},
          {{0, 0, 0}, 1320}},
         0,
         1760},
        {"as many sprints as routes: a sprinter",
         {{{120, 120, 120}, 1759}, {{120, 120, 120}, 1760}},
         0,
         1320},
        {"no races", {}, 0, 1320},
    };
    for (const Case& c : cases) {
        const Par par = ParOfRaces(RacesOf(c.races));
        EXPECT_EQ(par.value, c.value) << c.what;
        EXPECT_EQ(par.column, Figure(c.value)) << c.what;
        EXPECT_EQ(par.usualDistance, c.usualDistance) << c.what;
    }
}

TEST(QuickieRaces, ParAsTheFloatingPointMeanRoundsIt) {
    // Round to nearest, ties to even, is the floating-point unit's own rule;
    // a mean of at most nine small integers is exact enough for it.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    uint32_t seed = 2020;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::pair<std::array<uint8_t, 3>, uint16_t>> r(1 + next() % 5);
        long sum = 0;
        int count = 0;
        for (size_t i = 0; i < r.size(); ++i) {
            for (uint8_t& b : r[i].first) {
                // Mostly near the middle, so that ties come often.
                b = static_cast<uint8_t>(next() % 4 == 0 ? next() % 256 : 114 + next() % 12);
                if (i < 3 && b <= 240) {
                    sum += b - 120;
                    ++count;
                }
            }
            r[i].second = next() % 2 ? 1320 : 1870;
        }
        const int expected = count == 0 ? 0 : static_cast<int>(std::nearbyint(double(sum) / count));
        const Par par = ParOfRaces(RacesOf(r));
        ASSERT_EQ(par.value, expected) << sum << " / " << count;
        ASSERT_EQ(par.column, Figure(expected));
    }
}

}  // namespace
}  // namespace racelens::quickie
