/*
 * Writes the horse index, sorted by name within each of its two runs, and the horse map that leads
 * from a horse number to its index record. Horses are checked and sorted first; then one pass over
 * the runs fills both files in memory, and they are written at the end. A refused horse can
 * therefore leave the folder created but no horse file written.
 */
#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "database_files.h"
#include "horses.h"
#include "packing.h"
#include "writer.h"

namespace racelens::dbwriter {

void WriteHorseFiles(const std::string& folder, const DatabaseDescription& db) {
    std::filesystem::create_directories(folder);
    const DerivedLinks links = DeriveLinks(db);

    // Each run sorted on its own by the unpacked name, each name unpacked
    // once: large fixtures hold half a million horses.
    struct Entry {
        std::array<char, 24> name;
        const HorseDescription* horse;
    };
    std::vector<Entry> runs[2];
    uint32_t highest = 0;
    std::vector<bool> numbers(kHorseNumberLimit);
    for (const HorseDescription& horse : db.horses) {
        // The number is used directly as a map record, and record 0 belongs to no horse.
        if (horse.number == 0 || horse.number >= kHorseNumberLimit)
            throw std::invalid_argument("horse number out of range: " + horse.name);
        if (numbers[horse.number])
            throw std::invalid_argument("horse number used twice: " + horse.name);
        numbers[horse.number] = true;
        highest = std::max(highest, horse.number);
        Entry entry{{}, &horse};
        // Sorting uses the upper-case, padded form, so the order matches the names as they are
        // unpacked, whatever case the description uses.
        const std::string name = NormalName(horse.name, 24);
        std::copy(name.begin(), name.end(), entry.name.begin());
        runs[horse.secondRun ? 1 : 0].push_back(entry);
    }
    for (auto& run : runs) {
        std::stable_sort(run.begin(), run.end(), [](const Entry& a, const Entry& b) {
            return std::memcmp(a.name.data(), b.name.data(), 24) < 0;
        });
    }

    // The derived last races by horse number, read in map order.
    std::vector<ChartKey> lastRace(size_t{highest} + 1, kNoRace);
    for (const auto& [number, key] : links.lastRace)
        if (number <= highest) lastRace[number] = key;

    std::vector<Record32> index(1 + db.horses.size());
    // One record for each number up to the highest: horses 1 and 5 give 6 records, and those of
    // unused numbers stay zero.
    std::vector<HorseMapRecord> map(size_t{highest} + 1);
    horse_index_header::FirstRunCount::Put(index[0], static_cast<int32_t>(runs[0].size()));
    horse_index_header::SecondRunCount::Put(index[0], static_cast<int32_t>(runs[1].size()));
    // Counts on across both runs, so the second run begins right after the last record of the
    // first.
    int32_t record = 1;
    for (const auto& run : runs) {
        for (const Entry& entry : run) {
            const HorseDescription* horse = entry.horse;
            Record32& r = index[static_cast<size_t>(record)];
            // 24 characters of five bits take 120 bits, which fill 15 of the 16 bytes.
            horse_record::PackedName::Put(r, PackedBytes<16>(PackName(horse->name, 24, 16)));
            horse_record::Number::Put(r, horse->number);
            ChartKey last = lastRace[horse->number];
            // An explicit last race wins over the derived one, even when it is kNoRace.
            if (horse->lastRace) last = *horse->lastRace;
            horse_record::LastRace::Put(r, last);
            horse_record::TrainerWord::Put(r, horse->trainer);
            horse_record::JockeyWord::Put(r, horse->jockey);
            horse_record::YearAndSex::Put(r, horse->yearAndSex);
            horse_map::IndexRecord::Put(map[horse->number], record);
            ++record;
        }
    }
    WriteRecords(folder + kHorseIndexFile, index);
    WriteRecords(folder + kHorseMapFile, map);
}

}  // namespace racelens::dbwriter
