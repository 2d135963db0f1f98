/*
 * Opens the database in a folder, counts what it holds and fills the benchmark's question lists
 * from one seeded sequence of draws. The horse pass comes first: it leaves a table of unpacked
 * names and a table of last races by horse number, and the later sections sample from these. The
 * chart map is then walked to count starts, which decides whose races are followed. Every list
 * takes its numbers from the same generator, so adding, removing or moving a draw changes each
 * list drawn after it.
 */
#include "workload.h"

#include <algorithm>
#include <filesystem>

#include "byte_order.h"
#include "charts.h"
#include "horses.h"
#include "persons.h"
#include "utilities.h"

namespace racelens::bench {

namespace {

constexpr size_t kNameChars = 24;
constexpr size_t kLongestPrefix = 12;
constexpr size_t kWalkRaces = 30;
// Index 0 is the space and index 30 is Z; sizeof counts the closing zero too and gives 32.
const char kNameAlphabet[] = " '-.@ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A small generator of its own, so that every platform draws the same workload.
class Draw {
  public:
    explicit Draw(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        // The state moves on by a fixed step and only the copy z is mixed; the unsigned arithmetic
        // wraps modulo 2^64 everywhere alike.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo to hi, both included.
    uint64_t Between(uint64_t lo, uint64_t hi) { return lo + Next() % (hi - lo + 1); }

  private:
    uint64_t state_;
};

std::string Trimmed(std::string name) {
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

// Whether a name of the sorted list begins with text.
bool AnyBeginsWith(const std::vector<std::string>& sorted, const std::string& text) {
    // Names that begin with text sort together, starting at the first name not less than text, so
    // looking at that one name settles it.
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), text);
    return at != sorted.end() && at->compare(0, text.size(), text) == 0;
}

struct StoredHorse {
    std::string name;  // 24 characters
    ChartKey lastRace = kNoRace;
};

// Starts of each horse number, counted over every race block the map leads to.
std::vector<uint32_t> StartsByHorse(const Charts& charts, size_t horseNumbers) {
    std::vector<uint32_t> starts(horseNumbers, 0);
    const int64_t entries = int64_t{charts.n1()} + charts.n2();
    MapRecord entry;
    Record32 header;
    Record32 starter;
    // Record 0 of the map holds the run counts, so entries start at 1 and the second run follows
    // the first.
    for (int64_t m = 1; m <= entries; ++m) {
        charts.ReadChartMap(m, entry);
        const int64_t h = MapEntryHeader(entry);
        charts.ReadChartRecord(h, header);
        // A block with its header at record h keeps its starters at h + 1 onwards, in finishing
        // order.
        for (int64_t p = 1; p <= HeaderStarterCount(header); ++p) {
            charts.ReadChartRecord(h + p, starter);
            const uint32_t horse = StarterHorseNumber(starter);
            // A horse number beyond the table is left uncounted.
            if (horse < starts.size()) ++starts[horse];
        }
    }
    return starts;
}

}  // namespace

Workload BuildWorkload(const std::string& folder, const WorkloadSizes& sizes) {
    Workload w;
    Draw draw(sizes.seed);

    Charts charts;
    charts.OpenChartFiles(folder);
    w.mapEntries = int64_t{charts.n1()} + charts.n2();
    w.chartRecords =
        static_cast<int64_t>(std::filesystem::file_size(folder + "CHART.IDX") / 32) - 1;
    w.firstChartDay = ReadChartDateRange(charts).first;

    Horses horses;
    horses.OpenHorseFiles(folder);
    w.horses = int64_t{horses.n1()} + horses.n2();
    std::vector<StoredHorse> stored(static_cast<size_t>(w.horses));
    // Indexed by horse number; a number without a horse record keeps kNoRace and so is left out of
    // the walks below.
    std::vector<ChartKey> lastRaceOfNumber(kHorseNumberLimit, kNoRace);
    Record32 record;
    for (int64_t r = 1; r <= w.horses; ++r) {
        horses.ReadHorseRecord(r, record);
        StoredHorse& horse = stored[static_cast<size_t>(r - 1)];
        // The 16 packed bytes go in first and are then unpacked in place to 24 characters,
        // trailing spaces included.
        horse.name.assign(reinterpret_cast<const char*>(record.data()), 16);
        UnpackName(horse.name, 255, kNameChars);
        horse.lastRace = LastRaceKey(record);
        const uint32_t number = HorseNumberField(record) & 0xFFFFF;
        if (number < lastRaceOfNumber.size()) lastRaceOfNumber[number] = horse.lastRace;
    }
    // Between(0, size - 1) needs at least one horse: with none, the upper bound would wrap and the
    // modulus become 0. The person counts and lists stay empty in this case too.
    if (stored.empty()) return w;

    auto anyHorse = [&]() -> const StoredHorse& {
        return stored[draw.Between(0, stored.size() - 1)];
    };
    for (size_t i = 0; i < sizes.names; ++i)
        w.fullNames.push_back(anyHorse().name);
    for (size_t i = 0; i < sizes.names; ++i) {
        const std::string name = Trimmed(anyHorse().name);
        // A blank name uses up its turn, so there can be fewer prefixes than sizes.names.
        if (name.empty()) continue;
        w.prefixes.push_back(
            name.substr(0, draw.Between(1, std::min(kLongestPrefix, name.size()))));
    }

    std::vector<std::string> sorted;
    sorted.reserve(stored.size());
    for (const StoredHorse& horse : stored)
        sorted.push_back(horse.name);
    std::sort(sorted.begin(), sorted.end());
    // A leading part of a stored name with a character appended that no
    // name continues it with: the search ends between two stored names.
    for (size_t tries = 0; w.misses.size() < sizes.names && tries < sizes.names * 20; ++tries) {
        const std::string name = Trimmed(anyHorse().name);
        // At most 22 characters are kept, so a miss has 1 to 23 with the appended one.
        std::string miss = name.substr(0, draw.Between(0, std::min(name.size(), kNameChars - 2)));
        // Starts at index 1, because an appended space could just match the padding of a stored
        // name.
        miss += kNameAlphabet[draw.Between(1, sizeof kNameAlphabet - 2)];
        if (!AnyBeginsWith(sorted, miss)) w.misses.push_back(miss);
    }

    const std::vector<uint32_t> starts = StartsByHorse(charts, lastRaceOfNumber.size());
    std::vector<uint32_t> numbers;
    for (uint32_t n = 1; n < starts.size(); ++n)
        if (starts[n] > 0 && lastRaceOfNumber[n] != kNoRace) numbers.push_back(n);
    // Busiest first; equal counts stay in order of horse number, which keeps the result the same
    // on every platform.
    std::stable_sort(numbers.begin(), numbers.end(),
                     [&](uint32_t a, uint32_t b) { return starts[a] > starts[b]; });
    size_t busy = 0;
    while (busy < numbers.size() && starts[numbers[busy]] >= kWalkRaces)
        ++busy;
    // Only the first sizes.walks places are drawn, each from the busy horses not yet placed: with
    // 1500 busy horses and 1000 walks, place 0 draws from 0 to 1499 and place 999 from 999 to
    // 1499. With fewer busy horses nothing is drawn and the busiest are taken in order.
    if (busy > sizes.walks) {
        // More horses of 30 races than walks: a fair draw of them.
        for (size_t i = 0; i < sizes.walks; ++i)
            std::swap(numbers[i], numbers[draw.Between(i, busy - 1)]);
    }
    numbers.resize(std::min(numbers.size(), sizes.walks));
    if (!numbers.empty()) {
        w.mostStarts = w.fewestStarts = starts[numbers.front()];
        // After the draw the numbers are no longer sorted by starts, so both extremes are searched
        // for.
        for (uint32_t n : numbers) {
            w.walks.push_back(lastRaceOfNumber[n]);
            w.mostStarts = std::max<size_t>(w.mostStarts, starts[n]);
            w.fewestStarts = std::min<size_t>(w.fewestStarts, starts[n]);
        }
    }

    // These point into stored, which must not grow or shrink from here on.
    std::vector<const StoredHorse*> raced;
    for (const StoredHorse& horse : stored) {
        const uint16_t day = DayOfKey(horse.lastRace);
        if (day != kNoDay && day >= w.firstChartDay && !Trimmed(horse.name).empty())
            raced.push_back(&horse);
    }
    for (size_t i = 0; i < sizes.quickieNames && !raced.empty(); ++i)
        w.quickieNames.push_back(Trimmed(raced[draw.Between(0, raced.size() - 1)]->name));

    Jockeys jockeys;
    jockeys.OpenJockeyFiles(folder, false);
    w.jockeys = uint32_t{jockeys.n1()} + jockeys.n2();
    Trainers trainers;
    trainers.OpenTrainerFiles(folder, false);
    w.trainers = uint32_t{trainers.n1()} + trainers.n2();
    // Numbers the person maps hold a record for, persons and gaps alike; a
    // number past the end of a map is a read failure, not a question.
    const uint64_t jockeyNumbers = std::filesystem::file_size(folder + "jockey.MAP") / 2;
    const uint64_t trainerNumbers = std::filesystem::file_size(folder + "trainer.MAP") / 2;
    // Map records are two bytes and number 0 is not asked for: a map of 10 bytes has records 0 to
    // 4, so 1 to 4 are drawn. A map with no record past 0 would leave no range to draw from.
    for (size_t i = 0; i < sizes.persons && jockeyNumbers > 1 && trainerNumbers > 1; ++i) {
        w.jockeyNumbers.push_back(
            static_cast<uint16_t>(draw.Between(1, std::min<uint64_t>(jockeyNumbers - 1, 0x3FFF))));
        w.trainerNumbers.push_back(
            static_cast<uint16_t>(draw.Between(1, std::min<uint64_t>(trainerNumbers - 1, 0x7FFF))));
    }
    // Being the last draws, these can change in number without disturbing any other list.
    for (size_t i = 0; i < sizes.comparedNames && !raced.empty(); ++i)
        w.comparedNames.push_back(Trimmed(raced[draw.Between(0, raced.size() - 1)]->name));
    return w;
}

}  // namespace racelens::bench
