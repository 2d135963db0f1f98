#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "byte_order.h"
#include "writer.h"

namespace racelens::dbwriter {

namespace {

// The map search reaches records 1 to 1048575; a found result stands for
// records up to 4194303.
constexpr size_t kMapRecordLimit = 0x100000;
constexpr uint64_t kHeaderLimit = 0x400000;

void WriteHeader(uint8_t* r, ChartKey key, const RaceDescription& race) {
    WriteBE32(r, key);
    WriteLE16(r + 4, race.distance);
    r[6] = race.surface;
    r[7] = race.conditionOffset;
    WriteLE16(r + 26, race.finalTime);
    r[28] = static_cast<uint8_t>(race.starters.size());
    std::copy(race.raceFigures.begin(), race.raceFigures.end(), r + 29);
}

void WriteStarter(uint8_t* r, ChartKey key, uint8_t place, ChartKey previous,
                  const StarterDescription& starter) {
    WriteBE32(r, key | place);
    WriteBE32(r + 4, previous);
    WriteLE32(r + 8, starter.horse);
    WriteLE16(r + 12, starter.trainer);
    WriteLE16(r + 14, starter.jockey);
    r[26] = starter.shownPosition.value_or(place);
    r[27] = starter.margin;
    std::copy(starter.figures.begin(), starter.figures.end(), r + 28);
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
    for (size_t i = 1; i < byKey.size(); ++i) {
        if (byKey[i].key == byKey[i - 1].key)
            throw std::invalid_argument("two races with the same chart key");
    }
    if (runSize[0] + runSize[1] >= kMapRecordLimit)
        throw std::invalid_argument("a map run reaches record 1048576");

    // Race blocks in key order: header, starters, trailer.
    std::vector<int32_t> headers(db.races.size());
    uint64_t records = 1;
    for (const Race& race : byKey) {
        if (records >= kHeaderLimit)
            throw std::invalid_argument("a header record number reaches 4194304");
        headers[race.index] = static_cast<int32_t>(records);
        records += db.races[race.index].starters.size() + 2;
    }

    const DerivedLinks links = DeriveLinks(db);
    std::vector<uint8_t> index(32 * static_cast<size_t>(records));
    WriteLE32(&index[0], static_cast<uint32_t>(db.races.size()));
    WriteLE32(&index[4], static_cast<uint32_t>(records));
    std::vector<uint8_t> map(8 * (db.races.size() + 1));
    WriteLE32(&map[0], static_cast<uint32_t>(runSize[0]));
    WriteLE32(&map[4], static_cast<uint32_t>(runSize[1]));
    size_t mapNext[2] = {1, 1 + runSize[0]};
    for (const Race& race : byKey) {
        const RaceDescription& given = db.races[race.index];
        const size_t header = static_cast<size_t>(headers[race.index]);
        WriteHeader(&index[32 * header], race.key, given);
        for (size_t s = 0; s < given.starters.size(); ++s) {
            WriteStarter(&index[32 * (header + s + 1)], race.key, static_cast<uint8_t>(s + 1),
                         links.previous[race.index][s], given.starters[s]);
        }
        uint8_t* trailer = &index[32 * (header + given.starters.size() + 1)];
        std::copy(given.classBlock.begin(), given.classBlock.end(), trailer + 8);

        uint8_t* entry = &map[8 * mapNext[given.secondRun ? 1 : 0]++];
        WriteBE32(entry, race.key);
        WriteLE32(entry + 4, static_cast<uint32_t>(header));
    }

    std::filesystem::create_directories(folder);
    WriteFile(folder + "CHART.IDX", index);
    WriteFile(folder + "CHART.MAP", map);
    return headers;
}

}  // namespace racelens::dbwriter
