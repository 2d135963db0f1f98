/*
 * Turns the described races into the chart index and the chart map. A first pass checks the races,
 * sorts them by key and gives each block its header record number; a second pass fills both files
 * in memory from those numbers and the derived links. The folder is created only after that, so a
 * description that is refused leaves nothing on disk. The returned header numbers follow the order
 * of db.races, not key order.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "charts.h"
#include "database_files.h"
#include "writer.h"

namespace racelens::dbwriter {

namespace {

// The map search reaches records 1 to 1048575; a found result stands for
// records up to 4194303.
constexpr size_t kMapRecordLimit = 0x100000;

void WriteHeader(Record32& r, ChartKey key, const RaceDescription& race) {
    chart_header::Key::Put(r, key);
    chart_header::Distance::Put(r, race.distance);
    chart_header::SurfaceByte::Put(r, race.surface);
    chart_header::ConditionOffsetByte::Put(r, race.conditionOffset);
    chart_header::FinalTime::Put(r, race.finalTime);
    chart_header::Starters::Put(r, static_cast<uint8_t>(race.starters.size()));
    chart_header::Figures::Put(r, race.raceFigures);
}

// The race key has position 0, so or-ing in the place gives the starter its own key: third place
// adds 3. A shownPosition changes only the position byte, never the key that links refer to.
void WriteStarter(Record32& r, ChartKey key, uint8_t place, ChartKey previous,
                  const StarterDescription& starter) {
    chart_starter::Key::Put(r, key | place);
    chart_starter::PreviousKey::Put(r, previous);
    chart_starter::HorseWord::Put(r, starter.horse);
    chart_starter::TrainerWord::Put(r, starter.trainer);
    chart_starter::JockeyWord::Put(r, starter.jockey);
    chart_starter::PositionByte::Put(r, starter.shownPosition.value_or(place));
    chart_starter::Margin::Put(r, starter.margin);
    chart_starter::Figures::Put(r, starter.figures);
}

}  // namespace

std::vector<int32_t> WriteChartFiles(const std::string& folder, const DatabaseDescription& db) {
    struct Race {
        ChartKey key;
        size_t index;
    };
    std::vector<Race> byKey;
    byKey.reserve(db.races.size());
    size_t runSize[2] = {0, 0};
    for (size_t r = 0; r < db.races.size(); ++r) {
        const RaceDescription& race = db.races[r];
        if (race.starters.size() > 31)
            throw std::invalid_argument("a race holds at most 31 starters");
        byKey.push_back({race.key(), r});
        ++runSize[race.secondRun ? 1 : 0];
    }
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const Race& a, const Race& b) { return a.key < b.key; });
    // After the sort equal keys are neighbours, so one comparison each finds them, even when the
    // two races belong to different runs.
    for (size_t i = 1; i < byKey.size(); ++i) {
        if (byKey[i].key == byKey[i - 1].key)
            throw std::invalid_argument("two races with the same chart key");
    }
    // The second run's records follow the first's, so the last record number is the sum of both
    // sizes and the limit applies to that sum.
    if (runSize[0] + runSize[1] >= kMapRecordLimit)
        throw std::invalid_argument("a map run reaches record 1048576");

    // Race blocks in key order: header, starters, trailer.
    std::vector<int32_t> headers(db.races.size());
    // Record 0 is the file header, so the first block starts at 1.
    uint64_t records = 1;
    for (const Race& race : byKey) {
        // Only the header's number is limited; the starters and trailer of the last block may lie
        // beyond it.
        if (records >= static_cast<uint64_t>(kChartRecordLimit))
            throw std::invalid_argument("a header record number reaches 4194304");
        headers[race.index] = static_cast<int32_t>(records);
        // The 2 are header and trailer: a race of 3 starters at record 1 has starters at 2 to 4,
        // its trailer at 5, and the next header at 6.
        records += db.races[race.index].starters.size() + 2;
    }

    const DerivedLinks links = DeriveLinks(db);
    std::vector<Record32> index(static_cast<size_t>(records));
    chart_file_header::RaceCount::Put(index[0], static_cast<uint32_t>(db.races.size()));
    chart_file_header::RecordCount::Put(index[0], static_cast<uint32_t>(records));
    std::vector<MapRecord> map(db.races.size() + 1);
    chart_map_header::FirstRunCount::Put(map[0], static_cast<int32_t>(runSize[0]));
    chart_map_header::SecondRunCount::Put(map[0], static_cast<int32_t>(runSize[1]));
    // Next free map record of each run: with 3 races in the first run and 2 in the second, they
    // start at 1 and 4. Since races arrive in key order, each run comes out sorted.
    size_t mapNext[2] = {1, 1 + runSize[0]};
    for (const Race& race : byKey) {
        const RaceDescription& given = db.races[race.index];
        const size_t header = static_cast<size_t>(headers[race.index]);
        WriteHeader(index[header], race.key, given);
        for (size_t s = 0; s < given.starters.size(); ++s) {
            WriteStarter(index[header + s + 1], race.key, static_cast<uint8_t>(s + 1),
                         links.previous[race.index][s], given.starters[s]);
        }
        chart_trailer::ClassBlock::Put(index[header + given.starters.size() + 1], given.classBlock);

        MapRecord& entry = map[mapNext[given.secondRun ? 1 : 0]++];
        chart_map_entry::Key::Put(entry, race.key);
        chart_map_entry::HeaderRecord::Put(entry, static_cast<int32_t>(header));
    }

    std::filesystem::create_directories(folder);
    WriteRecords(folder + kChartIndexFile, index);
    WriteRecords(folder + kChartMapFile, map);
    return headers;
}

}  // namespace racelens::dbwriter
