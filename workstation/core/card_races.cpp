/*
 * Lists a card by asking the chart map for race numbers 0 to 15 in turn, which gives race order
 * without a sort. For a race that is found, ReadRace reads the trailer and the winner's record and
 * appends to the row that ReadCardRaces began with the number. An IoError from ReadRace costs that
 * race its chart while the others are still listed; one from FindRace arises outside the try and
 * ends the whole call.
 */
#include "core/card_races.h"

#include "charts.h"
#include "core/number_lookups.h"
#include "core/race_chart_page.h"
#include "core/racing_database.h"
#include "formatters.h"
#include "horses.h"
#include "utilities.h"

namespace racelens::workstation {

namespace {

// Four bits of the race key hold the race number.
constexpr uint16_t kRaceNumbers = 16;
constexpr uint16_t kRaceLookup = 5;  // FindRace: the race's header record
constexpr size_t kWinnerChars = 20;

// Blank for a horse number the horse files do not know.
std::string WinnerName(Horses& horses, const Record32& winner) {
    Record32 horse;
    if (!ReadHorseOfNumber(horses, StarterHorseNumber(winner), horse))
        return std::string(kWinnerChars, ' ');
    return HorseName(horse, kWinnerChars);
}

void ReadRace(RacingDatabase& database, ChartKey raceKey, int32_t header,
              const Record32& headerRecord, CardRace& race) {
    // Returns with hasChart still false and failure empty, as no read has failed here.
    if (KeyOfRecord(headerRecord) != raceKey) {
        race.row += "no chart: the map leads to record " + std::to_string(header) +
                    ", which is not this race";
        return;
    }
    const Charts& charts = database.charts;
    const uint8_t starters = HeaderStarterCount(headerRecord);
    Record32 trailer;
    // The trailer follows the starters: header 5 with 40 starters puts it at record 46. The sum is
    // made in 64 bits so that a large header number cannot overflow.
    charts.ReadChartRecord(int64_t{header} + starters + 1, trailer);
    std::string winnerName(kWinnerChars, ' ');
    race.key = raceKey;
    race.record = header;
    // The first starter record is the winner's; without starters the header's key and record set
    // above stand.
    if (starters > 0) {
        Record32 winner;
        charts.ReadChartRecord(int64_t{header} + 1, winner);
        race.key = KeyOfRecord(winner);
        race.record = header + 1;
        winnerName = WinnerName(database.horses, winner);
    }
    const auto classBlock = TrailerClassBlock(trailer);
    race.row += RaceClassText(classBlock.data()) + "  " + DistanceSurfaceText(headerRecord) + "  " +
                RightAlignedNumber(starters, 2) + "  " + winnerName;
    // Set last, once the reads above have succeeded.
    race.hasChart = true;
}

}  // namespace

std::vector<CardRace> ReadCardRaces(RacingDatabase& database, uint16_t day, uint16_t track) {
    std::vector<CardRace> races;
    for (uint16_t number = 0; number < kRaceNumbers; ++number) {
        const ChartKey raceKey = MakeChartKey(day, track, number, 0);
        Record32 headerRecord;
        const int32_t header = database.charts.FindRace(raceKey, kRaceLookup, headerRecord);
        if (header < 1) continue;
        CardRace race;
        race.race = number;
        race.row = RightAlignedNumber(number, 2) + "  ";
        try {
            ReadRace(database, raceKey, header, headerRecord, race);
        } catch (const IoError& e) {
            race.hasChart = false;
            race.failure = e;
            // Written anew, so that nothing of a half-built row remains.
            race.row = RightAlignedNumber(number, 2) + "  no chart: " + RunningFailureInShort(e);
        }
        races.push_back(std::move(race));
    }
    return races;
}

}  // namespace racelens::workstation
