#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "byte_order.h"
#include "packing.h"
#include "writer.h"

namespace racelens::dbwriter {

void WriteHorseFiles(const std::string& folder, const DatabaseSpec& db) {
    std::filesystem::create_directories(folder);
    const DerivedLinks links = DeriveLinks(db);

    // Each run sorted on its own by the unpacked name.
    std::vector<const HorseSpec*> runs[2];
    uint32_t highest = 0;
    std::set<uint32_t> numbers;
    for (const HorseSpec& horse : db.horses) {
        if (horse.number == 0 || horse.number >= 0x80000)
            throw std::invalid_argument("horse number out of range: " + horse.name);
        if (!numbers.insert(horse.number).second)
            throw std::invalid_argument("horse number used twice: " + horse.name);
        highest = std::max(highest, horse.number);
        runs[horse.secondRun ? 1 : 0].push_back(&horse);
    }
    for (auto& run : runs) {
        std::stable_sort(run.begin(), run.end(), [](const HorseSpec* a, const HorseSpec* b) {
            return NormalName(a->name, 24) < NormalName(b->name, 24);
        });
    }

    std::vector<uint8_t> index(32 * (1 + db.horses.size()));
    std::vector<uint8_t> map(4 * (size_t{highest} + 1));
    WriteLE32(&index[0], static_cast<uint32_t>(runs[0].size()));
    WriteLE32(&index[4], static_cast<uint32_t>(runs[1].size()));
    uint32_t record = 1;
    for (const auto& run : runs) {
        for (const HorseSpec* horse : run) {
            uint8_t* r = &index[32 * size_t{record}];
            const std::string packed = PackName(horse->name, 24, 16);
            std::copy(packed.begin(), packed.end(), r);
            WriteLE32(r + 16, horse->number);
            ChartKey last = kNoRace;
            if (auto found = links.lastRace.find(horse->number); found != links.lastRace.end())
                last = found->second;
            if (horse->lastRace) last = *horse->lastRace;
            WriteBE32(r + 20, last);
            WriteLE16(r + 24, horse->trainer);
            WriteLE16(r + 26, horse->jockey);
            r[31] = horse->yearAndSex;
            WriteLE32(&map[4 * size_t{horse->number}], record);
            ++record;
        }
    }
    WriteFile(folder + "HORSE.IDX", index);
    WriteFile(folder + "HORSE.MAP", map);
}

}  // namespace racelens::dbwriter
