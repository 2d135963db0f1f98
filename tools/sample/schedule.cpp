#include "schedule.h"

#include <algorithm>

#include "utilities.h"

namespace racelens::sample {

namespace {

// Tracks 102 to 107 are unassigned, 108 and above run a few jumping meets a
// year; the sample draws from the flat tracks 1 to 101.
constexpr uint16_t kLastMainTrack = 63;
constexpr uint16_t kLastFlatTrack = 101;

bool InSeason(const TrackPlan& track, uint16_t month) {
    const int into = (month + 12 - track.firstMonth) % 12;
    return into < track.months;
}

std::vector<uint16_t> DrawTracks(Random& random, uint32_t count) {
    // About a quarter from the smaller tracks numbered 64 and above.
    std::vector<uint16_t> main, small;
    for (uint16_t t = 1; t <= kLastMainTrack; ++t)
        main.push_back(t);
    for (uint16_t t = kLastMainTrack + 1; t <= kLastFlatTrack; ++t)
        small.push_back(t);
    const uint32_t fromSmall = std::min<uint32_t>(static_cast<uint32_t>(small.size()),
                                                  std::max<uint32_t>(1, (count + 2) / 4));
    const uint32_t fromMain =
        std::min<uint32_t>(static_cast<uint32_t>(main.size()), count - std::min(count, fromSmall));
    std::vector<uint16_t> chosen;
    auto take = [&](std::vector<uint16_t>& from, uint32_t n) {
        for (uint32_t i = 0; i < n; ++i) {
            const size_t pick = random.Below(from.size() - i) + i;
            std::swap(from[i], from[pick]);
            chosen.push_back(from[i]);
        }
    };
    take(main, fromMain);
    take(small, std::min<uint32_t>(static_cast<uint32_t>(small.size()),
                                   count - std::min(count, fromMain)));
    std::sort(chosen.begin(), chosen.end());
    return chosen;
}

TrackPlan PlanTrack(Random& random, uint16_t number) {
    TrackPlan track;
    track.number = number;
    const bool small = number > kLastMainTrack;
    const bool major = !small && random.Chance(1, 3);
    if (major) {
        track.level = 12;
        track.weight = 6;
        track.weekdays = 0b0011111;  // Wednesday to Sunday
    } else if (!small) {
        track.level = 0;
        track.weight = 4;
        track.weekdays = random.Chance(1, 2) ? 0b0011110 : 0b0111100;  // Thu-Sun or Fri-Mon
    } else {
        track.level = -14;
        track.weight = 2;
        track.weekdays = random.Chance(1, 2) ? 0b0011000 : 0b0011100;  // Sat-Sun or Fri-Sun
    }
    if (small) {
        track.firstMonth = static_cast<uint8_t>(random.Between(4, 7));
        track.months = static_cast<uint8_t>(random.Between(2, 5));
    } else if (random.Chance(2, 5)) {
        track.firstMonth = static_cast<uint8_t>(random.Between(1, 12));
        track.months = static_cast<uint8_t>(random.Between(4, 8));
    }
    track.turf = random.Chance(small ? 1 : 7, 10);
    track.innerTurf = track.turf && random.Chance(1, 8);
    track.synthetic = random.Chance(1, 10);
    return track;
}

}  // namespace

Schedule PlanSchedule(Random& random, uint32_t races, uint16_t firstDay, uint16_t lastDay) {
    Schedule schedule;
    const uint32_t days = uint32_t{lastDay} - firstDay + 1;
    const uint32_t wantedCards = std::max<uint32_t>(1, (races + 5) / 10);
    // Enough tracks that each races a few days a week in season.
    const uint32_t trackCount =
        std::clamp<uint32_t>((wantedCards * 7 + days * 3 - 1) / (days * 3), 20, kLastFlatTrack);
    for (uint16_t number : DrawTracks(random, trackCount))
        schedule.tracks.push_back(PlanTrack(random, number));

    // Circuits of about four tracks, neighbours by number.
    schedule.circuits =
        static_cast<uint16_t>(std::max<size_t>(1, (schedule.tracks.size() + 2) / 4));
    std::vector<uint16_t> order(schedule.tracks.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<uint16_t>(i);
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[random.Below(i)]);
    for (size_t i = 0; i < order.size(); ++i)
        schedule.tracks[order[i]].circuit = static_cast<uint16_t>(i % schedule.circuits);

    std::vector<uint8_t> monthOfDay(days);
    for (uint32_t d = 0; d < days; ++d)
        monthOfDay[d] = static_cast<uint8_t>(DayToDate(static_cast<uint16_t>(firstDay + d)).month);

    auto candidates = [&](const TrackPlan& track) {
        uint32_t n = 0;
        for (uint32_t d = 0; d < days; ++d)
            if ((track.weekdays >> ((firstDay + d) % 7) & 1) && InSeason(track, monthOfDay[d])) ++n;
        return n;
    };
    std::vector<uint32_t> slots;
    uint64_t allSlots = 0;
    for (const TrackPlan& track : schedule.tracks)
        allSlots += candidates(track);
    if (allSlots < wantedCards) {
        // A dense calendar: every track races every day of the year.
        for (TrackPlan& track : schedule.tracks) {
            track.weekdays = 0x7F;
            track.months = 12;
        }
    }
    for (const TrackPlan& track : schedule.tracks)
        slots.push_back(candidates(track));

    // Keep each slot of a track with probability k * weight, k found by halving.
    auto expected = [&](double k) {
        double sum = 0;
        for (size_t t = 0; t < slots.size(); ++t)
            sum += slots[t] * std::min(1.0, k * schedule.tracks[t].weight);
        return sum;
    };
    double lo = 0, hi = 1;
    for (int i = 0; i < 64; ++i) {
        const double mid = (lo + hi) / 2;
        (expected(mid) < wantedCards ? lo : hi) = mid;
    }
    std::vector<uint64_t> threshold(slots.size());
    for (size_t t = 0; t < slots.size(); ++t) {
        const double p = std::min(1.0, hi * schedule.tracks[t].weight);
        threshold[t] = p >= 1.0 ? (uint64_t{1} << 32) : static_cast<uint64_t>(p * 4294967296.0);
    }
    for (uint32_t d = 0; d < days; ++d) {
        const uint16_t day = static_cast<uint16_t>(firstDay + d);
        const size_t before = schedule.cards.size();
        for (size_t t = 0; t < schedule.tracks.size(); ++t) {
            const TrackPlan& track = schedule.tracks[t];
            if (!(track.weekdays >> (day % 7) & 1) || !InSeason(track, monthOfDay[d])) continue;
            if ((random.Next() >> 32) < threshold[t])
                schedule.cards.push_back({day, static_cast<uint16_t>(t), 0});
        }
        if (day == lastDay && schedule.cards.size() == before) {
            size_t best = 0;
            for (size_t t = 1; t < schedule.tracks.size(); ++t)
                if (schedule.tracks[t].weight > schedule.tracks[best].weight) best = t;
            schedule.cards.push_back({day, static_cast<uint16_t>(best), 0});
        }
    }

    // Races per card: 8 to 12, then evened out to the wanted total.
    const uint32_t cardCount = static_cast<uint32_t>(schedule.cards.size());
    uint32_t low = std::min<uint32_t>(8, std::max<uint32_t>(1, races / cardCount));
    uint32_t high = races > 12 * uint64_t{cardCount} ? 15 : 12;
    uint64_t total = 0;
    for (Card& card : schedule.cards) {
        card.races =
            static_cast<uint8_t>(random.Between(static_cast<int>(low), static_cast<int>(high)));
        total += card.races;
    }
    std::vector<uint32_t> permutation(cardCount);
    for (uint32_t i = 0; i < cardCount; ++i)
        permutation[i] = i;
    for (int pass = 0; pass < 16 && total != races; ++pass) {
        for (size_t i = cardCount; i > 1; --i)
            std::swap(permutation[i - 1], permutation[random.Below(i)]);
        for (uint32_t i : permutation) {
            Card& card = schedule.cards[i];
            if (total < races && card.races < high) {
                ++card.races;
                ++total;
            } else if (total > races && card.races > low) {
                --card.races;
                --total;
            }
            if (total == races) break;
        }
    }
    return schedule;
}

}  // namespace racelens::sample
