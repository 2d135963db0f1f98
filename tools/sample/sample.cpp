#include "sample.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <queue>
#include <stdexcept>
#include <string>

#include "charts.h"
#include "horses.h"
#include "names.h"
#include "race_details.h"
#include "schedule.h"
#include "utilities.h"

namespace racelens::sample {

namespace {

using dbwriter::DatabaseDescription;
using dbwriter::HorseDescription;
using dbwriter::PersonDescription;
using dbwriter::RaceDescription;
using dbwriter::StarterDescription;

constexpr int kMinDaysBetweenRaces = 10;
constexpr uint16_t kWarmUpDays = 60;  // horses first seen then were racing before

struct Horse {
    std::string name;
    uint32_t number = 0;  // given when the horse first races
    int ability = 0;      // figure points of its usual race
    int8_t trip = 0;      // -1 a sprinter, +1 a router
    int8_t ground = 0;    // -1 dirt only, +1 a turf horse
    int8_t style = 0;     // -1 closes, +1 goes to the front
    bool filly = false;
    bool maiden = true;
    bool retired = false;
    uint16_t foalYear = 0;
    uint16_t career = 0;  // starts before it retires
    uint16_t starts = 0;
    uint16_t firstDay = kNoDay;
    uint16_t lastDay = kNoDay;
    uint16_t home = 0;  // circuit
    uint16_t trainer = 0;
    uint16_t jockey = 0;  // its regular rider
    uint16_t rider = 0;   // who rode it last
};

struct Person {
    uint16_t circuit = 0;
    uint16_t firstSeen = kNoDay;
    bool newcomer = false;
};

// Persons of one kind with the weighted tables their circuits draw from. The
// newcomers, the highest numbers, start out in the last weeks.
struct Staff {
    struct Group {
        std::vector<uint16_t> numbers;
        WeightedTable table;
    };
    std::vector<Person> people;  // number - 1
    uint16_t opening = 0;        // the newcomers' first day
    // By circuit, and the last one of all circuits together.
    std::vector<Group> regulars;
    std::vector<Group> newcomers;

    void Build(Random& random, uint32_t count, uint16_t circuits, uint32_t steepness,
               uint16_t firstNewDay) {
        opening = firstNewDay;
        people.resize(count);
        const uint32_t newCount = count >= 10 ? std::max<uint32_t>(1, count / 50) : 0;
        regulars.assign(circuits + 1u, {});
        newcomers.assign(circuits + 1u, {});
        std::vector<std::vector<uint32_t>> weights[2];
        weights[0].resize(circuits + 1u);
        weights[1].resize(circuits + 1u);
        for (uint32_t i = 0; i < count; ++i) {
            Person& person = people[i];
            person.circuit = static_cast<uint16_t>(random.Below(circuits));
            person.newcomer = i >= count - newCount;
            std::vector<Group>& groups = person.newcomer ? newcomers : regulars;
            auto& w = weights[person.newcomer ? 1 : 0];
            // A few busy barns and riders, many small ones.
            const uint32_t rank = static_cast<uint32_t>(groups[person.circuit].numbers.size());
            const uint32_t weight = 1 + 100000 / (rank * steepness + 10);
            for (uint16_t g : {person.circuit, circuits}) {
                groups[g].numbers.push_back(static_cast<uint16_t>(i + 1));
                w[g].push_back(weight);
            }
        }
        for (size_t g = 0; g <= circuits; ++g) {
            regulars[g].table = WeightedTable(weights[0][g]);
            newcomers[g].table = WeightedTable(weights[1][g]);
        }
    }
    uint16_t Draw(Random& random, uint16_t circuit, uint16_t day) const {
        const size_t all = regulars.size() - 1;
        if (day >= opening && random.Chance(1, 4)) {
            const Group& fresh = newcomers[newcomers[circuit].table.empty() ? all : circuit];
            if (!fresh.table.empty()) return fresh.numbers[fresh.table.Draw(random)];
        }
        const Group& group = regulars[regulars[circuit].table.empty() ? all : circuit];
        if (group.table.empty()) return newcomers[all].numbers[newcomers[all].table.Draw(random)];
        return group.numbers[group.table.Draw(random)];
    }
    void Seen(uint16_t number, uint16_t day) {
        Person& p = people[number - 1];
        if (p.firstSeen == kNoDay) p.firstSeen = day;
    }
};

// The horses of one circuit between races, maidens and winners alike.
struct Pool {
    std::deque<uint32_t> ready;  // in the order they came due
    // Due day << 32 | horse index: a total order, the same on every platform.
    std::priority_queue<uint64_t, std::vector<uint64_t>, std::greater<uint64_t>> waiting;
    std::vector<uint32_t> retired;
};

int AgeFactor(int age) {
    static constexpr int kByAge[11] = {-12, -12, -8, -2, 2, 2, 0, -3, -6, -10, -14};
    return kByAge[std::clamp(age, 0, 10)];
}

uint8_t FigureByte(int value) {
    return static_cast<uint8_t>(std::clamp(value, -120, 120) + 120);
}

int Round(double v) {
    return v >= 0 ? static_cast<int>(v + 0.5) : -static_cast<int>(-v + 0.5);
}

class Generator {
  public:
    explicit Generator(const SampleOptions& options) : options_(options), random_(options.seed) {}

    Sample Run();

  private:
    void Setup();
    // Unraced horses left over against an even intake from the end of the
    // warm-up to the last day; below 0 when they run short.
    double Surplus(uint16_t day) const;
    // Unraced horses that may start racing on day.
    uint32_t Unraced(uint16_t day) const;
    uint32_t Debut(uint16_t circuit, bool maiden, uint16_t day);
    void StartDay(uint16_t day);
    // Horses for a field beyond what the circuit has ready.
    void Gather(uint16_t circuit, bool maiden, size_t need, uint16_t day,
                std::vector<uint32_t>& into);
    // The field of the next race at a circuit's track; maiden tells whether
    // it is a race for maidens.
    std::vector<uint32_t> Field(uint16_t circuit, size_t wanted, uint16_t day, bool& maiden);
    void RunCard(const Card& card);
    void RunRace(const Card& card, const TrackPlan& track, const Going& going, uint16_t number,
                 uint16_t year);
    void AfterRace(uint32_t h, uint16_t day, bool won);
    void Finish(Sample& sample);
    std::vector<uint32_t> ListFor(const std::vector<uint16_t>& personOfHorse, uint32_t persons,
                                  uint16_t& fromDay) const;
    bool Rested(uint32_t h, uint16_t day) const {
        return horses_[h].lastDay == kNoDay || horses_[h].lastDay + kMinDaysBetweenRaces <= day;
    }

    SampleOptions options_;
    Random random_;
    Schedule schedule_;
    WeightedTable circuitTable_;  // circuits by their share of the cards
    uint16_t firstDay_ = 0;
    uint32_t racesWanted_ = 0;
    int64_t recordsLeft_ = kChartRecords;
    uint32_t meanCareer_ = 1;
    // Unraced horses when the warm-up ended; they come in evenly until the
    // last day.
    uint32_t reserveAfterWarmUp_ = 0;
    bool warmedUp_ = false;
    // The last horses are held back for the last weeks, to be first seen in
    // the second run of the horse index.
    uint32_t lateHorses_ = 0;
    uint16_t opening_ = 0;
    uint32_t inTraining_ = 0;      // raced and not retired
    uint32_t trainingTarget_ = 0;  // what the cards need at the usual spacing
    std::vector<Horse> horses_;
    uint32_t reserve_ = 0;  // horses_[reserve_..] have not raced yet
    uint32_t nextNumber_ = 1;
    std::vector<Pool> pools_;
    Staff trainers_;
    Staff jockeys_;
    std::vector<RaceDescription> races_;
    std::vector<uint32_t> scratch_;
    uint64_t starters_ = 0;
};

Sample Generator::Run() {
    Setup();
    uint16_t started = 0;
    for (const Card& card : schedule_.cards) {
        if (card.day != started) {
            StartDay(card.day);
            started = card.day;
        }
        RunCard(card);
    }
    Sample sample;
    Finish(sample);
    return sample;
}

void Generator::Setup() {
    const SampleOptions& o = options_;
    if (o.horses < 1 || o.horses > kMaxHorses)
        throw std::invalid_argument("horses must be 1 to " + std::to_string(kMaxHorses));
    if (o.races < 1 || o.races > kMaxRaces)
        throw std::invalid_argument("races must be 1 to " + std::to_string(kMaxRaces));
    if (o.trainers < 1 || o.trainers > kMaxTrainers)
        throw std::invalid_argument("trainers must be 1 to " + std::to_string(kMaxTrainers));
    if (o.jockeys < 1 || o.jockeys > kMaxJockeys)
        throw std::invalid_argument("jockeys must be 1 to " + std::to_string(kMaxJockeys));

    // A race takes about 10.8 chart records (header, trailer and a field of
    // 5 to 12); races beyond the chart file's last record cannot be found.
    constexpr uint32_t kRacesFitting = static_cast<uint32_t>(uint64_t{kChartRecords} * 98 / 1082);
    racesWanted_ = std::min(o.races, kRacesFitting);

    const uint32_t cards = std::max<uint32_t>(1, racesWanted_ / 10);
    const uint32_t span = std::clamp<uint32_t>(cards / 30, 730, 1461);
    if (o.lastDay < span + 1) throw std::invalid_argument("last day too early for the sample");
    firstDay_ = static_cast<uint16_t>(o.lastDay - span + 1);
    if (DayToDate(firstDay_).year < 1990)
        throw std::invalid_argument("the sample starts before 1990");
    opening_ = static_cast<uint16_t>(o.lastDay - kSecondRunFirstSeenDays + 1);

    Random scheduleRandom = random_.Fork();
    schedule_ = PlanSchedule(scheduleRandom, racesWanted_, firstDay_, o.lastDay);
    pools_.resize(schedule_.circuits);
    std::vector<uint32_t> circuitWeights(schedule_.circuits);
    for (const TrackPlan& track : schedule_.tracks)
        circuitWeights[track.circuit] += track.weight;
    circuitTable_ = WeightedTable(circuitWeights);

    Random staffRandom = random_.Fork();
    trainers_.Build(staffRandom, o.trainers, schedule_.circuits, 3, opening_);
    jockeys_.Build(staffRandom, o.jockeys, schedule_.circuits, 8, opening_);

    // A first guess of the starts a horse makes; retirements then follow
    // the horses in training and the unraced horses left.
    const uint64_t starts = uint64_t{racesWanted_} * 88 / 10;
    meanCareer_ = static_cast<uint32_t>(std::clamp<uint64_t>(starts * 12 / 10 / o.horses, 2, 40));
    trainingTarget_ = static_cast<uint32_t>(starts * 50 / span);
    lateHorses_ = o.horses >= 50 ? std::max<uint32_t>(1, o.horses / 200) : 0;

    Random horseRandom = random_.Fork();
    HorseNamer namer;
    horses_.resize(o.horses);
    for (Horse& horse : horses_) {
        horse.name = namer.Next(horseRandom);
        horse.ability = std::clamp(Round(horseRandom.Bell(40, 26)), -40, 125);
        horse.trip = static_cast<int8_t>(horseRandom.Weighted({45, 20, 35}) - 1);
        horse.ground = static_cast<int8_t>(horseRandom.Weighted({30, 50, 20}) - 1);
        horse.style = static_cast<int8_t>(horseRandom.Weighted({35, 35, 30}) - 1);
        horse.filly = horseRandom.Chance(45, 100);
    }
}

double Generator::Surplus(uint16_t day) const {
    if (!warmedUp_) return 0;
    const uint16_t last = options_.lastDay;
    const double toGo =
        double(last - std::min(day, last)) / double(last - (firstDay_ + kWarmUpDays) + 1);
    return double(horses_.size() - reserve_) - double(reserveAfterWarmUp_) * toGo;
}

uint32_t Generator::Unraced(uint16_t day) const {
    const uint32_t open =
        static_cast<uint32_t>(horses_.size()) - (day < opening_ ? lateHorses_ : 0);
    return open > reserve_ ? open - reserve_ : 0;
}

uint32_t Generator::Debut(uint16_t circuit, bool maiden, uint16_t day) {
    const uint32_t h = reserve_++;
    Horse& horse = horses_[h];
    horse.number = nextNumber_++;
    horse.home = circuit;
    horse.maiden = maiden;
    horse.firstDay = day;
    ++inTraining_;
    const CalendarDate date = DayToDate(day);
    int age;
    if (maiden)
        age = static_cast<int>(random_.Weighted({date.month >= 5 ? 40u : 0u, 45, 12, 3})) + 2;
    else
        age = static_cast<int>(random_.Weighted({20, 30, 24, 14, 8, 4})) + 3;
    horse.foalYear = static_cast<uint16_t>(std::max(kFoalingYearBase, date.year - age));
    // Horses already racing when the calendar opens show only the rest of
    // their careers.
    const int mean = static_cast<int>(meanCareer_);
    horse.career = static_cast<uint16_t>(
        day < firstDay_ + kWarmUpDays ? random_.Between(1, 2 * mean)
                                      : random_.Between(mean * 3 / 10 + 1, mean * 17 / 10 + 1));
    horse.trainer = trainers_.Draw(random_, circuit, day);
    horse.jockey = jockeys_.Draw(random_, circuit, day);
    horse.rider = horse.jockey;
    return h;
}

void Generator::StartDay(uint16_t day) {
    if (!warmedUp_ && day >= firstDay_ + kWarmUpDays) {
        warmedUp_ = true;
        reserveAfterWarmUp_ = static_cast<uint32_t>(horses_.size()) - reserve_;
    }
    for (Pool& pool : pools_) {
        // A horse may be entered a couple of days before it is due.
        while (!pool.waiting.empty() && (pool.waiting.top() >> 32) <= uint64_t{day} + 2) {
            pool.ready.push_back(static_cast<uint32_t>(pool.waiting.top() & 0xFFFFFFFF));
            pool.waiting.pop();
        }
    }
    // The day's new horses, half of them maidens, keep the intake even.
    for (double surplus = Surplus(day); surplus >= 1 && Unraced(day) > 0; surplus -= 1) {
        const uint16_t circuit = static_cast<uint16_t>(circuitTable_.Draw(random_));
        pools_[circuit].ready.push_back(Debut(circuit, random_.Chance(50, 100), day));
    }
}

void Generator::Gather(uint16_t circuit, bool maiden, size_t need, uint16_t day,
                       std::vector<uint32_t>& into) {
    const size_t target = into.size() + need;
    auto fits = [&](uint32_t h) { return horses_[h].maiden == maiden; };
    auto debut = [&] {
        while (into.size() < target && Unraced(day) > 0)
            into.push_back(Debut(circuit, maiden, day));
    };
    // Horses due within days come a little early, from this circuit first.
    auto dueSoon = [&](Pool& from, uint32_t within, bool any) {
        std::vector<uint64_t> back;  // raced too lately, or of the other kind
        while (into.size() < target && !from.waiting.empty() &&
               (from.waiting.top() >> 32) <= uint64_t{day} + within) {
            const uint64_t entry = from.waiting.top();
            from.waiting.pop();
            const uint32_t h = static_cast<uint32_t>(entry & 0xFFFFFFFF);
            if (Rested(h, day) && (any || fits(h))) {
                horses_[h].home = circuit;
                into.push_back(h);
            } else {
                back.push_back(entry);
            }
        }
        for (uint64_t entry : back)
            from.waiting.push(entry);
    };
    // A field still short of horses in the warm-up takes new ones at once.
    if (inTraining_ < trainingTarget_) debut();
    Pool& pool = pools_[circuit];
    dueSoon(pool, 10, false);
    for (uint16_t k = 1; k < schedule_.circuits && into.size() < target; ++k) {
        Pool& other = pools_[(circuit + k) % schedule_.circuits];
        for (size_t i = 0; i < other.ready.size() && i < 64 && into.size() < target;) {
            const uint32_t h = other.ready[i];
            if (!fits(h)) {
                ++i;
                continue;
            }
            horses_[h].home = circuit;
            into.push_back(h);
            other.ready.erase(other.ready.begin() + static_cast<std::ptrdiff_t>(i));
        }
        dueSoon(other, 10, false);
    }
    debut();
    // Then any rested horse of the circuit, and retired ones back in training.
    dueSoon(pool, 400, false);
    while (into.size() < target && !pool.retired.empty()) {
        const uint32_t h = pool.retired.back();
        if (!Rested(h, day)) break;
        pool.retired.pop_back();
        Horse& horse = horses_[h];
        horse.retired = false;
        horse.career = static_cast<uint16_t>(horse.starts + random_.Between(2, 8));
        ++inTraining_;
        if (fits(h) || !maiden)
            into.push_back(h);
        else
            pool.ready.push_back(h);
    }
    // An open race short of winners takes maidens.
    if (!maiden) {
        for (size_t i = 0; i < pool.ready.size() && into.size() < target;) {
            if (horses_[pool.ready[i]].maiden) {
                into.push_back(pool.ready[i]);
                pool.ready.erase(pool.ready.begin() + static_cast<std::ptrdiff_t>(i));
            } else {
                ++i;
            }
        }
        dueSoon(pool, 400, true);
    }
}

std::vector<uint32_t> Generator::Field(uint16_t circuit, size_t wanted, uint16_t day,
                                       bool& maiden) {
    Pool& pool = pools_[circuit];
    std::vector<uint32_t> extra;  // horses from beyond the ready queue
    if (pool.ready.empty()) {
        // Nothing ready: in the warm-up a new horse, otherwise the horse due next.
        maiden = random_.Chance(warmedUp_ ? 60 : 40, 100);
        Gather(circuit, maiden, 1, day, extra);
        if (extra.empty()) {
            maiden = !maiden;
            Gather(circuit, maiden, 1, day, extra);
        }
        if (extra.empty()) return {};
        pool.ready.push_front(extra.back());
        extra.pop_back();
    }
    // The longest waiting horse says what race it is; the field comes from
    // the horses of its kind near the front of the queue, those nearest its
    // class first.
    const uint32_t anchor = pool.ready.front();
    maiden = horses_[anchor].maiden;
    std::vector<uint32_t>& candidates = scratch_;  // queue places
    candidates.clear();
    const size_t enough = 3 * wanted + 6;
    for (size_t i = 1; i < pool.ready.size() && i < 8 * enough && candidates.size() < enough; ++i)
        if (horses_[pool.ready[i]].maiden == maiden) candidates.push_back(static_cast<uint32_t>(i));
    if (candidates.size() + 1 < wanted)
        Gather(circuit, maiden, wanted - 1 - candidates.size(), day, extra);

    // Score: the class gap with a little chance, then the candidate's
    // number, in one value so that the order is total.
    const int ability = horses_[anchor].ability;
    std::vector<uint64_t> scored;
    scored.reserve(candidates.size() + extra.size());
    const size_t count = candidates.size() + extra.size();
    for (size_t c = 0; c < count; ++c) {
        const uint32_t h =
            c < candidates.size() ? pool.ready[candidates[c]] : extra[c - candidates.size()];
        const int gap = std::abs(horses_[h].ability - ability);
        scored.push_back(uint64_t(gap + random_.Between(0, 14)) << 32 | c);
    }
    const size_t take = std::min(wanted - 1, scored.size());
    std::partial_sort(scored.begin(), scored.begin() + static_cast<std::ptrdiff_t>(take),
                      scored.end());
    std::vector<bool> chosen(count);
    for (size_t i = 0; i < take; ++i)
        chosen[scored[i] & 0xFFFFFFFF] = true;

    std::vector<uint32_t> field = {anchor};
    std::vector<uint32_t> places = {0};
    for (size_t c = 0; c < count; ++c) {
        if (c < candidates.size()) {
            if (chosen[c]) {
                field.push_back(pool.ready[candidates[c]]);
                places.push_back(candidates[c]);
            }
        } else if (chosen[c]) {
            field.push_back(extra[c - candidates.size()]);
        } else {
            pool.ready.push_back(extra[c - candidates.size()]);
        }
    }
    for (size_t i = places.size(); i > 0; --i)
        pool.ready.erase(pool.ready.begin() + static_cast<std::ptrdiff_t>(places[i - 1]));
    if (field.size() < 2) {
        pool.ready.push_back(anchor);  // no field of its kind: let the others go first
        return {};
    }

    // Now and then a horse ships in from the next circuit.
    if (schedule_.circuits > 1 && field.size() >= 4 && random_.Chance(1, 20)) {
        Pool& other = pools_[(circuit + 1) % schedule_.circuits];
        for (size_t i = 0; i < other.ready.size() && i < 16; ++i) {
            const uint32_t visitor = other.ready[i];
            if (horses_[visitor].maiden != maiden) continue;
            other.ready.erase(other.ready.begin() + static_cast<std::ptrdiff_t>(i));
            pool.ready.push_front(field.back());
            field.back() = visitor;
            break;
        }
    }
    return field;
}

void Generator::RunCard(const Card& card) {
    const TrackPlan& track = schedule_.tracks[card.track];
    const CalendarDate date = DayToDate(card.day);
    const Going going = DrawGoing(random_, track, date.month);
    for (uint16_t race = 1; race <= card.races; ++race)
        RunRace(card, track, going, race, date.year);
}

void Generator::RunRace(const Card& card, const TrackPlan& track, const Going& going,
                        uint16_t number, uint16_t year) {
    const uint16_t circuit = track.circuit;
    const uint16_t day = card.day;
    // Field sizes as the entries give them, 12 being the common limit.
    size_t wanted = static_cast<size_t>(random_.Weighted({6, 10, 14, 16, 15, 13, 11, 15})) + 5;
    // Keep room in the chart file for the races still to come.
    if (recordsLeft_ < 4) return;
    const int64_t racesLeft =
        static_cast<int64_t>(racesWanted_) - static_cast<int64_t>(races_.size()) - 1;
    const int64_t room = recordsLeft_ - std::max<int64_t>(0, racesLeft) * 7;
    if (room < static_cast<int64_t>(wanted) + 2)
        wanted = room >= 4 ? static_cast<size_t>(room - 2) : 2;

    bool maiden = false;
    std::vector<uint32_t> field = Field(circuit, wanted, day, maiden);
    if (field.empty()) return;

    RaceDescription race;
    race.day = day;
    race.track = track.number;
    race.race = number;
    const RaceShape shape = DrawShape(random_, track, going);
    race.distance = shape.distance;
    race.surface = shape.surface;
    race.conditionOffset = ConditionOffset(random_, shape);
    race.secondRun = day + kSecondRunRaceDays > options_.lastDay;

    int total = 0, best = -1000;
    for (uint32_t h : field) {
        total += horses_[h].ability;
        best = std::max(best, horses_[h].ability);
    }
    const int mean = total / static_cast<int>(field.size());
    // The class fits the field, its best horses weighing a little more; the
    // big tracks card the better races.
    const int quality = mean + (best - mean) / 3 + track.level / 2;
    const RaceClass raceClass = DrawClass(random_, maiden, quality);
    race.classBlock = raceClass.block;
    const int par = std::clamp(mean - 4 + Round(random_.Bell(0, 4)), -110, 120);
    race.raceFigures = {FigureByte(par), FigureByte(par + Round(random_.Bell(0, 5))),
                        FigureByte(par + Round(random_.Bell(0, 5)))};

    // Each horse's run on the day decides the order.
    struct Run {
        uint32_t horse;
        int performance;
        bool eased;
    };
    std::vector<Run> runs;
    for (uint32_t h : field) {
        const Horse& horse = horses_[h];
        int p = horse.ability + AgeFactor(year - horse.foalYear);
        if (horse.trip < 0 && shape.route()) p -= 6;
        if (horse.trip > 0 && !shape.route()) p -= 5;
        if (shape.turf())
            p += horse.ground > 0 ? 5 : (horse.ground < 0 ? -7 : 0);
        else if (horse.ground > 0)
            p -= 3;
        if (horse.lastDay != kNoDay && day - horse.lastDay > 90) p -= 4;
        p += Round(random_.Bell(0, 9));
        runs.push_back({h, p, random_.Chance(1, 250)});
    }
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        if (a.eased != b.eased) return b.eased;
        if (a.performance != b.performance) return a.performance > b.performance;
        return horses_[a.horse].number < horses_[b.horse].number;
    });
    race.finalTime = FinalTime(random_, shape, runs[0].performance);

    const double quartersPerPoint = shape.route() ? 2.3 : 1.7;
    int previousMargin = 0;
    for (size_t place = 0; place < runs.size(); ++place) {
        const Run& run = runs[place];
        Horse& horse = horses_[run.horse];
        StarterDescription starter;
        starter.horse = horse.number;
        starter.trainer = horse.trainer;
        // Most horses keep their rider; a switch is often for good.
        if (horse.home != circuit || random_.Chance(22, 100)) {
            starter.jockey = jockeys_.Draw(random_, circuit, day);
            if (horse.home == circuit && random_.Chance(1, 2)) horse.jockey = starter.jockey;
        } else {
            starter.jockey = horse.jockey;
        }
        horse.rider = starter.jockey;
        trainers_.Seen(starter.trainer, day);
        jockeys_.Seen(starter.jockey, day);

        if (run.eased) {
            starter.margin = 255;
        } else if (place > 0) {
            const double behind = (runs[0].performance - run.performance) * quartersPerPoint;
            int margin = std::max(previousMargin, Round(behind) + random_.Between(0, 1));
            previousMargin = margin;
            starter.margin = static_cast<uint8_t>(std::min(margin, 240));
        }
        const bool noFigure = run.eased || random_.Chance(1, 150);
        if (!noFigure) {
            const int relative = run.performance - par;
            const int early = relative + horse.style * 6 + Round(random_.Bell(0, 7));
            const int middle = relative + horse.style * 3 + Round(random_.Bell(0, 6));
            const int late = relative - horse.style * 5 + Round(random_.Bell(0, 7));
            starter.figures = {FigureByte(early), FigureByte(middle), FigureByte(late),
                               FigureByte(relative)};
        }
        race.starters.push_back(starter);

        // A claim moves the horse to a new barn from its next race on.
        if (raceClass.claiming && random_.Chance(7, 100)) {
            const uint16_t barn = trainers_.Draw(random_, circuit, day);
            if (barn != horse.trainer) {
                horse.trainer = barn;
                horse.home = circuit;
                horse.jockey = jockeys_.Draw(random_, circuit, day);
            }
        } else if (random_.Chance(1, 100)) {
            horse.trainer = trainers_.Draw(random_, horse.home, day);  // moved to another barn
        }
        trainers_.Seen(horse.trainer, day);
        AfterRace(run.horse, day, place == 0 && !run.eased);
    }
    // The winner's own margin byte holds what it won by.
    if (race.starters.size() > 1) race.starters[0].margin = race.starters[1].margin;
    if (race.starters.size() == 1) race.starters[0].margin = 0;

    recordsLeft_ -= race.starters.size() + 2;
    starters_ += race.starters.size();
    races_.push_back(std::move(race));
}

void Generator::AfterRace(uint32_t h, uint16_t day, bool won) {
    Horse& horse = horses_[h];
    horse.lastDay = day;
    ++horse.starts;
    if (won) horse.maiden = false;
    uint32_t interval;
    if (random_.Chance(5, 100))
        interval = static_cast<uint32_t>(random_.Between(90, 300));  // a layoff
    else
        interval = 14 + static_cast<uint32_t>(random_.Between(0, 21) + random_.Between(0, 21));
    const uint32_t due = uint32_t{day} + interval;
    const int ageThen =
        DayToDate(static_cast<uint16_t>(std::min<uint32_t>(due, 65534))).year - horse.foalYear;
    // Careers run on while the unraced horses run short, and end sooner
    // while more horses are in training than the cards need.
    double stretch = std::clamp(1.0 - Surplus(day) / (0.02 * double(horses_.size()) + 5), 1.0, 4.0);
    if (stretch == 1.0 && inTraining_ > trainingTarget_)
        stretch = std::max(0.4, double(trainingTarget_) / double(inTraining_));
    Pool& pool = pools_[horse.home];
    if (ageThen > 10) {
        horse.retired = true;
        --inTraining_;
    } else if (horse.starts >= horse.career * stretch) {
        horse.retired = true;
        --inTraining_;
        pool.retired.push_back(h);
    } else {
        pool.waiting.push((uint64_t{due} << 32) | h);
    }
}

// Each person's horses are the horses whose record names that person. A
// list file is addressed with 16-bit record numbers, so all lists together
// hold at most 65536 records, a count record for every person included: when
// the horses do not fit, the lists keep only the horses that raced most
// recently, all those whose last race is on or after one cut-off day, the
// latest day that lets them fit. Horses that never raced count as the least
// recent. The trainer and jockey views look at the horses in training, and
// the horse a user comes from has mostly raced lately.
std::vector<uint32_t> Generator::ListFor(const std::vector<uint16_t>& personOfHorse,
                                         uint32_t persons, uint16_t& fromDay) const {
    std::vector<uint32_t> listed;  // horse indexes
    for (uint32_t h = 0; h < horses_.size(); ++h)
        if (personOfHorse[h] != 0) listed.push_back(h);
    // Record 0 stays unused, one count record a person.
    const uint64_t room = kListRecords - 1 - uint64_t{persons};
    fromDay = 0;
    if (listed.size() <= room) return listed;
    auto recency = [&](uint32_t h) -> uint32_t {
        return horses_[h].lastDay == kNoDay ? 0 : horses_[h].lastDay;
    };
    std::vector<uint32_t> days(65536, 0);
    for (uint32_t h : listed)
        ++days[recency(h)];
    uint64_t kept = 0;
    uint32_t day = 65536;
    while (day > 0 && kept + days[day - 1] <= room)
        kept += days[--day];
    // Before the first race day the cut only leaves out horses that never raced.
    fromDay = static_cast<uint16_t>(std::clamp<uint32_t>(day, firstDay_, 65535));
    std::vector<uint32_t> recent;
    for (uint32_t h : listed)
        if (recency(h) >= day) recent.push_back(h);
    return recent;
}

void Generator::Finish(Sample& sample) {
    DatabaseDescription& db = sample.db;
    SampleSummary& summary = sample.summary;
    const uint16_t lastDay = options_.lastDay;
    auto late = [&](uint16_t first) {
        return first != kNoDay && first + kSecondRunFirstSeenDays > lastDay;
    };

    // Horses that never raced are known from entries of the last days.
    Random restRandom = random_.Fork();
    for (uint32_t h = reserve_; h < horses_.size(); ++h) {
        Horse& horse = horses_[h];
        horse.number = nextNumber_++;
        horse.home = static_cast<uint16_t>(restRandom.Below(schedule_.circuits));
        horse.trainer = trainers_.Draw(restRandom, horse.home, lastDay);
        horse.foalYear = static_cast<uint16_t>(DayToDate(lastDay).year - restRandom.Between(2, 3));
        trainers_.Seen(horse.trainer, lastDay);
    }

    db.horses.reserve(horses_.size());
    std::vector<uint16_t> trainerOf(horses_.size()), jockeyOf(horses_.size());
    for (uint32_t h = 0; h < horses_.size(); ++h) {
        const Horse& horse = horses_[h];
        HorseDescription entry;
        entry.name = horse.name;
        entry.number = horse.number;
        entry.trainer = horse.trainer;
        entry.jockey = horse.lastDay == kNoDay ? 0 : horse.rider;
        entry.yearAndSex = static_cast<uint8_t>(((horse.foalYear - kFoalingYearBase) & 0x7F) |
                                                (horse.filly ? 0x80 : 0));
        entry.secondRun = horse.firstDay == kNoDay || late(horse.firstDay);
        trainerOf[h] = entry.trainer;
        jockeyOf[h] = entry.jockey;
        if (horse.lastDay != kNoDay) ++summary.racedHorses;
        db.horses.push_back(std::move(entry));
    }

    auto persons = [&](const Staff& staff, const std::vector<uint16_t>& personOf, uint16_t& fromDay,
                       Random& random) {
        PersonNamer namer;
        std::vector<PersonDescription> people(staff.people.size());
        for (size_t i = 0; i < people.size(); ++i) {
            people[i].name = namer.Next(random);
            people[i].number = static_cast<uint16_t>(i + 1);
            people[i].secondRun = staff.people[i].newcomer || late(staff.people[i].firstSeen);
            people[i].horses.emplace();
        }
        for (uint32_t h : ListFor(personOf, static_cast<uint32_t>(people.size()), fromDay))
            people[personOf[h] - 1].horses->push_back(horses_[h].number);
        for (PersonDescription& entry : people)
            std::sort(entry.horses->begin(), entry.horses->end());
        return people;
    };
    Random nameRandom = random_.Fork();
    db.trainers = persons(trainers_, trainerOf, summary.trainerListsFrom, nameRandom);
    db.jockeys = persons(jockeys_, jockeyOf, summary.jockeyListsFrom, nameRandom);

    summary.firstDay = firstDay_;
    summary.lastDay = lastDay;
    summary.tracks = static_cast<uint32_t>(schedule_.tracks.size());
    summary.cards = static_cast<uint32_t>(schedule_.cards.size());
    summary.races = static_cast<uint32_t>(races_.size());
    summary.starters = starters_;
    summary.racesAsked = options_.races;
    summary.racesFitting = racesWanted_;
    db.races = std::move(races_);
}

}  // namespace

Sample GenerateSample(const SampleOptions& options) {
    return Generator(options).Run();
}

}  // namespace racelens::sample
