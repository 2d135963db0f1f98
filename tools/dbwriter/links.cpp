#include <algorithm>
#include <stdexcept>

#include "utilities.h"
#include "writer.h"

namespace racelens::dbwriter {

ChartKey RaceSpec::key() const {
    if (race > 15) throw std::invalid_argument("race number above 15");
    return MakeChartKey(day, static_cast<uint16_t>(KeyFieldOfTrack(track) | (race << 5)));
}

DerivedLinks DeriveLinks(const DatabaseSpec& db) {
    struct Start {
        ChartKey key;  // with the finishing place
        size_t race;
        size_t starter;
    };
    std::map<uint32_t, std::vector<Start>> starts;
    DerivedLinks links;
    links.previous.resize(db.races.size());
    for (size_t r = 0; r < db.races.size(); ++r) {
        const RaceSpec& race = db.races[r];
        if (race.starters.size() > 31)
            throw std::invalid_argument("a race holds at most 31 starters");
        links.previous[r].assign(race.starters.size(), kNoRace);
        for (size_t s = 0; s < race.starters.size(); ++s) {
            const ChartKey key = race.key() | static_cast<ChartKey>(s + 1);
            starts[race.starters[s].horse].push_back({key, r, s});
        }
    }
    for (auto& [horse, list] : starts) {
        std::sort(list.begin(), list.end(),
                  [](const Start& a, const Start& b) { return a.key < b.key; });
        for (size_t i = 0; i < list.size(); ++i) {
            const StarterSpec& starter = db.races[list[i].race].starters[list[i].starter];
            ChartKey previous = i > 0 ? list[i - 1].key : kNoRace;
            if (starter.previousRace) previous = *starter.previousRace;
            links.previous[list[i].race][list[i].starter] = previous;
        }
        links.lastRace[horse] = list.back().key;
    }
    return links;
}

}  // namespace racelens::dbwriter
