/*
 * Plans a racing calendar from a range of days and a wanted number of races. Tracks are drawn
 * first and grouped into circuits, then cards are dealt month by month from the days on which each
 * track may race, and last the races are spread over the cards. The order matters: circuits depend
 * on season lengths, card slots on weekdays and seasons, and race counts on the final number of
 * cards. Cards and circuits refer to tracks by index, so the track list must not be reordered once
 * drawn.
 */
#include "schedule.h"

#include <algorithm>

#include "utilities.h"

namespace racelens::sample {

namespace {

// Tracks 102 to 107 are unassigned, 108 and above run a few jumping meets a
// year; the sample draws from the flat tracks 1 to 101.
constexpr uint16_t kLastMainTrack = 63;
constexpr uint16_t kLastFlatTrack = 101;

// Counts months from the start of the season, wrapping past December. A season of 4 months from
// November gives 2 for January, which is in, and 4 for March, which is out.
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
            // A partial shuffle: entries before i are already taken, so no track is drawn twice. n
            // must not exceed the size of the group.
            const size_t pick = random.Index(from.size() - i) + i;
            std::swap(from[i], from[pick]);
            chosen.push_back(from[i]);
        }
    };
    take(main, fromMain);
    // Counts again from what the main group gave, so that small tracks fill the gap when it runs
    // out: for 101 tracks fromSmall is 25, but the 63 main ones leave 38 to draw.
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
    // A main track that takes neither branch keeps the defaults of TrackPlan and so counts as
    // racing all year when circuits are formed.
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
    // Both ends count, so lastDay must not lie before firstDay; days is a divisor below.
    const uint32_t days = uint32_t{lastDay} - firstDay + 1;
    // Ten races a card, rounded to the nearest: 1234 races want 123 cards.
    const uint32_t wantedCards = std::max<uint32_t>(1, (races + 5) / 10);
    // Enough tracks that each races a few days a week in season.
    const uint32_t tracksWanted =
        std::clamp<uint32_t>((wantedCards * 7 + days * 3 - 1) / (days * 3), 20, kLastFlatTrack);
    for (uint16_t number : DrawTracks(random, tracksWanted))
        schedule.tracks.push_back(PlanTrack(random, number));

    // At least one artificial main track and one inner turf course.
    TrackPlan& inner = schedule.tracks[random.Index(schedule.tracks.size())];
    inner.turf = inner.innerTurf = true;
    schedule.tracks[random.Index(schedule.tracks.size())].synthetic = true;

    // Circuits of about four tracks sharing their horses, each with a track
    // that races all year, so that no circuit's horses stand idle for months.
    std::vector<uint16_t> yearRound, seasonal;
    for (size_t i = 0; i < schedule.tracks.size(); ++i)
        (schedule.tracks[i].months == 12 ? yearRound : seasonal)
            .push_back(static_cast<uint16_t>(i));
    // No more circuits than year-round tracks: 20 tracks suggest 5 circuits, but with 3 year-round
    // tracks there are 3. The inner max keeps the upper bound of the clamp at 1 or more when there
    // are none.
    schedule.circuits = static_cast<uint16_t>(std::clamp<size_t>(
        (schedule.tracks.size() + 2) / 4, 1, std::max<size_t>(1, yearRound.size())));
    for (auto* group : {&yearRound, &seasonal}) {
        for (size_t i = group->size(); i > 1; --i)
            std::swap((*group)[i - 1], (*group)[random.Index(i)]);
    }
    // Year-round tracks go first, so that dealing the circuits in turn gives each one of them
    // before any seasonal track is placed.
    std::vector<uint16_t> order = yearRound;
    order.insert(order.end(), seasonal.begin(), seasonal.end());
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

    // Every month gets its share of the cards, so that the horses meet an
    // even demand; within a month the tracks' slots are drawn by weight.
    const size_t trackCount = schedule.tracks.size();
    // One track on one day. A pair enters the list once and leaves it when drawn, so a track gets
    // at most one card a day.
    struct Slot {
        uint16_t day;
        uint16_t track;
    };
    std::vector<Slot> month;
    uint64_t cardsSoFar = 0;
    for (uint32_t d = 0; d < days;) {
        month.clear();
        uint32_t end = d;
        while (end < days && monthOfDay[end] == monthOfDay[d])
            ++end;
        for (uint32_t e = d; e < end; ++e) {
            const uint16_t day = static_cast<uint16_t>(firstDay + e);
            for (size_t t = 0; t < trackCount; ++t) {
                const TrackPlan& track = schedule.tracks[t];
                if ((track.weekdays >> (day % 7) & 1) && InSeason(track, monthOfDay[e]))
                    month.push_back({day, static_cast<uint16_t>(t)});
            }
        }
        // The cards due by the end of this month, not in it, so rounding does not add up and a
        // month short of slots passes its shortfall on. With 100 cards in 365 days, 8 are due
        // after 31 days and 16 after 59; at the last day the sum gives wantedCards exactly.
        const uint64_t due = (uint64_t{wantedCards} * end + days / 2) / days;
        uint64_t weight = 0;
        for (const Slot& slot : month)
            weight += schedule.tracks[slot.track].weight;
        for (uint64_t n = due > cardsSoFar ? due - cardsSoFar : 0; n > 0 && !month.empty(); --n) {
            uint64_t pick = random.Below(weight);
            size_t i = 0;
            // Walks the slots until pick falls inside one: with weights 4, 6 and 2, a pick of 7
            // passes the first and lands in the second with 3 left.
            while (pick >= schedule.tracks[month[i].track].weight)
                pick -= schedule.tracks[month[i++].track].weight;
            // weight must stay the sum over the slots still listed, or the walk could run past the
            // end.
            weight -= schedule.tracks[month[i].track].weight;
            schedule.cards.push_back({month[i].day, month[i].track, 0});
            month[i] = month.back();
            month.pop_back();
            ++cardsSoFar;
        }
        d = end;
    }
    auto onLastDay = [&](const Card& card) { return card.day == lastDay; };
    // The extra card ignores weekday and season and may bring the count to one above wantedCards.
    // It also means cards is not empty when races is divided by cardCount.
    if (std::none_of(schedule.cards.begin(), schedule.cards.end(), onLastDay)) {
        size_t best = 0;
        for (size_t t = 1; t < trackCount; ++t)
            if (schedule.tracks[t].weight > schedule.tracks[best].weight) best = t;
        schedule.cards.push_back({lastDay, static_cast<uint16_t>(best), 0});
    }
    std::sort(schedule.cards.begin(), schedule.cards.end(), [&](const Card& a, const Card& b) {
        if (a.day != b.day) return a.day < b.day;
        return schedule.tracks[a.track].number < schedule.tracks[b.track].number;
    });

    // Races per card: 8 to 12, then evened out to the wanted total.
    const uint32_t cardCount = static_cast<uint32_t>(schedule.cards.size());
    // With few races the floor drops below 8 so that the total can be met: 5 races on 2 cards give
    // a floor of 2.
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
    // A pass moves a card by at most one race, and low and high are at most 11 apart, so 16 passes
    // reach any total between low and high times cardCount. Outside that range the cards stop at
    // the bound.
    for (int pass = 0; pass < 16 && total != races; ++pass) {
        // A fresh order each pass, since the last one may stop midway and would otherwise favour
        // the same cards.
        for (size_t i = cardCount; i > 1; --i)
            std::swap(permutation[i - 1], permutation[random.Index(i)]);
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
