/*
 * Derives, for each start, the key of the horse's previous start, and for each horse the key of
 * its last one. The races are sorted by key and walked once, with a table of the latest start seen
 * for each horse. Results are stored by the race's position in db.races, whatever order the walk
 * takes.
 */
#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "charts.h"
#include "writer.h"

namespace racelens::dbwriter {

ChartKey RaceDescription::key() const {
    if (race > 15) throw std::invalid_argument("race number above 15");
    return MakeChartKey(day, track, race, 0);
}

DerivedLinks DeriveLinks(const DatabaseDescription& db) {
    struct Race {
        ChartKey key;
        size_t index;
    };
    DerivedLinks links;
    links.previous.resize(db.races.size());
    std::vector<Race> byKey;
    byKey.reserve(db.races.size());
    for (size_t r = 0; r < db.races.size(); ++r) {
        const RaceDescription& race = db.races[r];
        if (race.starters.size() > 31)
            throw std::invalid_argument("a race holds at most 31 starters");
        links.previous[r].assign(race.starters.size(), kNoRace);
        byKey.push_back({race.key(), r});
    }
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const Race& a, const Race& b) { return a.key < b.key; });

    // Walking the starts in key order, each horse's previous start is the
    // last one seen; the derived chain goes on even past an explicit link.
    std::unordered_map<uint32_t, ChartKey> last;
    last.reserve(db.races.size() * 2 + 16);
    for (const Race& race : byKey) {
        const std::vector<StarterDescription>& starters = db.races[race.index].starters;
        for (size_t s = 0; s < starters.size(); ++s) {
            const ChartKey key = race.key | static_cast<ChartKey>(s + 1);
            // A horse seen for the first time enters with kNoRace, which then becomes its previous
            // link; a known horse keeps its entry.
            const auto [seen, first] = last.try_emplace(starters[s].horse, kNoRace);
            links.previous[race.index][s] = starters[s].previousRace.value_or(seen->second);
            // Must come after the link is taken, or the start would link to itself.
            seen->second = key;
        }
    }
    for (const auto& [horse, key] : last)
        links.lastRace.emplace(horse, key);
    return links;
}

}  // namespace racelens::dbwriter
