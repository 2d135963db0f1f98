/*
 * Generates sample databases and checks them from three sides: the description in memory against
 * its summary and the sizes asked, the written files read back through the reader classes, and the
 * command line that fills in the options. The fixture's tests share one sample and one folder,
 * made before the first of them and read through const accessors, so their order does not matter;
 * the other tests build their own options. Expected values are counted afresh from the
 * description, in maps keyed by horse, person or card, and then compared with what the summary or
 * a reader reports.
 */
#include "sample.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include "byte_order.h"
#include "charts.h"
#include "command_line.h"
#include "formatters.h"
#include "horses.h"
#include "packing.h"
#include "persons.h"
#include "temp_folder.h"
#include "utilities.h"
#include "writer.h"

namespace racelens::sample {
namespace {

using dbwriter::DatabaseDescription;

// The names are appended straight to a folder path, which must therefore end in a separator. Their
// mixed case has to match the written files, since some file systems tell the cases apart.
const char* const kFiles[] = {"CHART.MAP",   "CHART.IDX",   "HORSE.IDX", "HORSE.MAP",
                              "jockey.IDX",  "jockey.MAP",  "Jock.IDX",  "Jock.MAP",
                              "trainer.IDX", "trainer.MAP", "Barn.IDX",  "Barn.MAP"};

// Reads in binary mode so that no line end is translated on Windows. A file that cannot be opened
// gives an empty string, not an error, so a caller has to check for emptiness itself.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The last day is fixed rather than taken from the clock, so a run today and a run next year build
// the same sample. The sizes are low enough that no horse list is cut, which the person test
// relies on.
SampleOptions Small(uint64_t seed = 7) {
    SampleOptions o;
    o.seed = seed;
    o.horses = 900;
    o.races = 800;
    o.trainers = 60;
    o.jockeys = 30;
    o.lastDay = DateToDay(3, 14, 2025);
    return o;
}

// One small sample, generated and written once for the tests that read it.
class SampleDatabase : public ::testing::Test {
  protected:
    // Runs once, before the first test of the fixture. The folder comes first because the writer
    // needs its path, and the sample must exist before it can be written.
    static void SetUpTestSuite() {
        folder_ = new testing::TempFolder;
        sample_ = new Sample(GenerateSample(Small()));
        dbwriter::WriteDatabase(folder_->path(), sample_->db);
    }
    // Runs once, after the last test of the fixture; the readers are locals of their tests and are
    // gone by then.
    static void TearDownTestSuite() {
        delete sample_;
        delete folder_;
    }
    static const DatabaseDescription& db() { return sample_->db; }
    static const SampleSummary& summary() { return sample_->summary; }
    static const std::string& path() { return folder_->path(); }

    // Static because googletest makes a new fixture object for each test, while the sample and its
    // files have to outlive them all.
    static testing::TempFolder* folder_;
    static Sample* sample_;
};
testing::TempFolder* SampleDatabase::folder_ = nullptr;
Sample* SampleDatabase::sample_ = nullptr;

TEST(SampleTest, TheSameSeedWritesTheSameFilesAndAnotherSeedOthers) {
    testing::TempFolder first, second, other;
    dbwriter::WriteDatabase(first.path(), GenerateSample(Small(7)).db);
    dbwriter::WriteDatabase(second.path(), GenerateSample(Small(7)).db);
    dbwriter::WriteDatabase(other.path(), GenerateSample(Small(8)).db);
    // Collected over the whole list: another seed has to change at least one file, not each of
    // them.
    bool differs = false;
    for (const char* file : kFiles) {
        const std::string bytes = Contents(first.path() + file);
        // Two missing files would both read as empty and compare equal, so emptiness is ruled out
        // first.
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_EQ(bytes, Contents(second.path() + file)) << file;
        differs = differs || bytes != Contents(other.path() + file);
    }
    EXPECT_TRUE(differs);
}

// The demo database that run.sh writes, with what the README promises of
// it: about 3,000 horses racing every few weeks, a few years of cards at a
// few dozen tracks, the last day as asked, and a later delivery in the
// second runs. (That a seed gives the same files on every platform is the
// Windows builds' comparison with the files written here.)
TEST(SampleTest, TheDefaultSampleKeepsItsPromises) {
    SampleOptions o;
    o.lastDay = DateToDay(6, 30, 2025);
    const Sample s = GenerateSample(o);
    const DatabaseDescription& db = s.db;
    const SampleSummary& summary = s.summary;
    EXPECT_EQ(db.horses.size(), o.horses);
    EXPECT_EQ(db.trainers.size(), o.trainers);
    EXPECT_EQ(db.jockeys.size(), o.jockeys);
    EXPECT_EQ(summary.races, db.races.size());
    EXPECT_LE(db.races.size(), o.races);
    // The generator may fall a little short of the races asked: of 3000, at least 2970 must be
    // there.
    EXPECT_GE(db.races.size(), o.races * 99 / 100);

    std::set<uint16_t> tracks;
    // Keyed by day and track, so races of one track on one day form a single card.
    std::map<std::pair<uint16_t, uint16_t>, std::vector<uint16_t>> cards;  // race numbers
    std::map<uint32_t, std::vector<uint16_t>> daysOf;
    uint64_t starters = 0;
    // Start values at the far ends of the range, so that the first race replaces both.
    uint16_t first = 0xFFFF, last = 0;
    for (const dbwriter::RaceDescription& race : db.races) {
        tracks.insert(race.track);
        cards[{race.day, race.track}].push_back(race.race);
        first = std::min(first, race.day);
        last = std::max(last, race.day);
        for (const dbwriter::StarterDescription& starter : race.starters)
            daysOf[starter.horse].push_back(race.day);
        starters += race.starters.size();
    }
    EXPECT_EQ(last, o.lastDay);
    EXPECT_EQ(summary.firstDay, first);
    EXPECT_EQ(summary.lastDay, last);
    EXPECT_GE(last - first, 365);
    EXPECT_LE(last - first, 5 * 365);
    EXPECT_LE(tracks.size(), summary.tracks);  // the tracks planned; a season may bring no card
    EXPECT_GE(tracks.size(), 12u);
    EXPECT_LE(tracks.size(), 72u);
    EXPECT_EQ(summary.cards, cards.size());
    for (auto& [card, races] : cards) {
        // A card's races are numbered from 1 on, one after the other.
        std::sort(races.begin(), races.end());
        EXPECT_TRUE(races.size() >= 8 && races.size() <= 12) << card.first << " " << card.second;
        // After the sort, index i must hold i + 1, which catches a gap, a repeat or a wrong start:
        // 1, 2, 2 fails at i = 2.
        for (size_t i = 0; i < races.size(); ++i)
            EXPECT_EQ(races[i], i + 1) << card.first << " " << card.second;
    }
    EXPECT_EQ(summary.starters, starters);
    // A horse enters daysOf with its first start, so the map's size is the number of raced horses.
    EXPECT_EQ(summary.racedHorses, daysOf.size());
    EXPECT_GE(daysOf.size(), db.horses.size() * 95 / 100);

    // Every few weeks: most rests between two starts of a horse last from
    // one to twelve weeks, half of them two to eight.
    std::vector<int> rests;
    // Days are sorted here, so the rests do not depend on the order of the races. Starts on days
    // 10, 31 and 59 give rests of 21 and 28; a horse with a single start gives none.
    for (auto& [horse, days] : daysOf) {
        std::sort(days.begin(), days.end());
        for (size_t i = 1; i < days.size(); ++i)
            rests.push_back(days[i] - days[i - 1]);
    }
    // The median below is read by index, which needs at least one rest.
    ASSERT_FALSE(rests.empty());
    const auto few =
        std::count_if(rests.begin(), rests.end(), [](int d) { return d >= 7 && d <= 84; });
    EXPECT_GT(static_cast<size_t>(few), rests.size() * 3 / 4);
    // Puts the median in its place without sorting the rest. With an even count it is the upper of
    // the two middle values: index 2 of 4.
    std::nth_element(rests.begin(), rests.begin() + rests.size() / 2, rests.end());
    EXPECT_GE(rests[rests.size() / 2], 14);
    EXPECT_LE(rests[rests.size() / 2], 56);

    // Generic, because horses, races, trainers and jockeys are different types that share the
    // secondRun member.
    auto inSecondRun = [](const auto& records) {
        return std::count_if(records.begin(), records.end(),
                             [](const auto& r) { return r.secondRun; });
    };
    EXPECT_GT(inSecondRun(db.horses), 0);
    EXPECT_GT(inSecondRun(db.races), 0);
    EXPECT_GT(inSecondRun(db.trainers), 0);
    EXPECT_GT(inSecondRun(db.jockeys), 0);
    // A later delivery is a small addition: fewer than 300 of the 3000 horses.
    EXPECT_LT(inSecondRun(db.horses), static_cast<long>(db.horses.size() / 10));
}

TEST_F(SampleDatabase, EveryHorseIsFoundByItsFullName) {
    Horses horses;
    horses.OpenHorseFiles(path());
    EXPECT_GT(horses.n2(), 0);
    ASSERT_EQ(static_cast<size_t>(horses.n1() + horses.n2()), db().horses.size());
    Record32 found;
    for (const dbwriter::HorseDescription& horse : db().horses) {
        // The name is padded to the full 24 characters before the search. A result of 0 or less
        // stops the test, since the checks below would otherwise read a record left from an
        // earlier horse.
        const int32_t record = horses.FindHorse(PadToWidth(24, horse.name), found);
        ASSERT_GT(record, 0) << horse.name;
        EXPECT_EQ(HorseNumberField(found), horse.number) << horse.name;
        EXPECT_EQ(HorseTrainerNumber(found), horse.trainer) << horse.name;
        EXPECT_EQ(horse_record::YearAndSex::Get(found), horse.yearAndSex) << horse.name;
    }
}

TEST_F(SampleDatabase, EveryRaceIsFoundByItsKey) {
    Charts charts;
    charts.OpenChartFiles(path());
    EXPECT_GT(charts.n2(), 0);
    ASSERT_EQ(static_cast<size_t>(charts.n1() + charts.n2()), db().races.size());
    for (const dbwriter::RaceDescription& race : db().races) {
        Record32 header{};
        ASSERT_GT(charts.FindRace(race.key(), 5, header), 0) << race.key();
        // Finding some record is not enough: it has to carry the key asked for, and the distance
        // and field size of that very race.
        EXPECT_EQ(KeyOfRecord(header), race.key());
        EXPECT_EQ(HeaderDistance(header), race.distance);
        EXPECT_EQ(HeaderStarterCount(header), race.starters.size());
    }
}

TEST_F(SampleDatabase, EachHorsesLinksLeadThroughAllItsRaces) {
    // Starts per horse, counted from the races themselves, as the length each chain of links must
    // have.
    std::map<uint32_t, size_t> starts;
    for (const dbwriter::RaceDescription& race : db().races)
        for (const dbwriter::StarterDescription& starter : race.starters)
            ++starts[starter.horse];
    Horses horses;
    horses.OpenHorseFiles(path());
    Charts charts;
    charts.OpenChartFiles(path());
    Record32 found;
    for (const dbwriter::HorseDescription& horse : db().horses) {
        ASSERT_GT(horses.FindHorse(PadToWidth(24, horse.name), found), 0);
        // The walk begins at the latest race named in the horse's index record and goes on from
        // race to race through the links.
        const std::vector<HorseRace> races =
            FollowHorseRaces(charts, LastRaceKey(found), 0, 100000);
        // For a horse that never raced, operator[] gives 0, so its chain must be empty.
        ASSERT_EQ(races.size(), starts[horse.number]) << horse.name;
        // Above or equal to whatever day can follow, then lowered with each race. Days must fall
        // strictly: 300, 279, 279 fails at the third race.
        uint16_t later = 0xFFFF;
        for (const HorseRace& race : races) {
            EXPECT_EQ(StarterHorseNumber(race.starter), horse.number) << horse.name;
            EXPECT_LT(DayOfKey(race.link), later) << horse.name;  // at most one race a day
            later = DayOfKey(race.link);
        }
        // The earliest race must end the chain with kNoRace. The check for emptiness is needed
        // because back() on an empty vector is undefined.
        if (!races.empty()) {
            EXPECT_EQ(PreviousRaceKey(races.back().starter), kNoRace);
        }
    }
}

TEST_F(SampleDatabase, PersonsHaveTheirNamesAndHorseLists) {
    Trainers trainers;
    trainers.OpenTrainerFiles(path(), true);
    Jockeys jockeys;
    jockeys.OpenJockeyFiles(path(), true);
    EXPECT_GT(trainers.n2(), 0);
    EXPECT_GT(jockeys.n2(), 0);
    // Nothing is cut at this size: a list holds every horse naming the person.
    EXPECT_EQ(summary().trainerListsFrom, 0);
    EXPECT_EQ(summary().jockeyListsFrom, 0);
    std::map<uint16_t, std::set<uint32_t>> barns, mounts;
    for (const dbwriter::HorseDescription& horse : db().horses) {
        barns[horse.trainer].insert(horse.number);
        // Jockey number 0 means that the horse names no jockey, so it belongs in no list.
        if (horse.jockey != 0) mounts[horse.jockey].insert(horse.number);
    }
    // Serves trainers and jockeys alike through PersonFiles. The expected map is not const because
    // operator[] adds an empty set for a person without horses, whose list must then be empty too.
    auto check = [](PersonFiles& reader, const std::vector<dbwriter::PersonDescription>& people,
                    std::map<uint16_t, std::set<uint32_t>>& expected) {
        for (const dbwriter::PersonDescription& person : people) {
            // The reader gives the name in its stored form, so the description's name is
            // normalized to the same width of 48 before comparing.
            EXPECT_EQ(reader.NameOfNumber(person.number), dbwriter::NormalName(person.name, 48));
            const std::vector<uint32_t> list = HorseList(reader, person.number);
            // Compared as sets, because the order of the horses in a list is not part of this
            // check.
            EXPECT_EQ(std::set<uint32_t>(list.begin(), list.end()), expected[person.number])
                << person.name;
        }
    };
    check(trainers, db().trainers, barns);
    check(jockeys, db().jockeys, mounts);
}

TEST_F(SampleDatabase, RacesLookReal) {
    const std::set<uint16_t> distances = [] {
        std::set<uint16_t> all(kSprintDistances.begin(), kSprintDistances.end());
        all.insert(kRouteDistances.begin(), kRouteDistances.end());
        return all;
    }();
    std::set<uint8_t> surfaces, classes;
    std::set<uint16_t> tracks;
    // Holds the whole yearAndSex byte; the year is masked out where the age is worked out.
    std::map<uint32_t, uint8_t> yearOf;
    for (const dbwriter::HorseDescription& horse : db().horses)
        yearOf[horse.number] = horse.yearAndSex;
    size_t starters = 0, inRange = 0, fullFields = 0;
    for (const dbwriter::RaceDescription& race : db().races) {
        EXPECT_GE(race.day, summary().firstDay);
        EXPECT_LE(race.day, summary().lastDay);
        // The last race day counts as one of the three: with a last day of 1000, days 998 to 1000
        // are in the second run, while 997 + 3 is not above 1000.
        EXPECT_EQ(race.secondRun, race.day + kSecondRunRaceDays > summary().lastDay);
        EXPECT_TRUE(race.race >= 1 && race.race <= 15);
        EXPECT_TRUE(distances.count(race.distance)) << race.distance;
        EXPECT_TRUE(race.starters.size() >= 2 && race.starters.size() <= 12);
        fullFields += race.starters.size() >= 5;
        // Final times are in hundredths of a second and a furlong is 220 yards: 7200 over 1320
        // yards is 72 seconds for 6 furlongs, or 12.0 each.
        const double secondsPerFurlong = race.finalTime / 100.0 / (race.distance / 220.0);
        EXPECT_TRUE(secondsPerFurlong >= 11.3 && secondsPerFurlong <= 13.3) << race.finalTime;
        surfaces.insert(race.surface & 3);
        // The flag is a separate bit, entered as 4 because the low two bits can only give 0 to 3.
        if (race.surface & 0x20) surfaces.insert(4);
        tracks.insert(race.track);
        // RaceClassText is given a plain array of four bytes, hence the copy.
        uint8_t block[4];
        std::copy(race.classBlock.begin(), race.classBlock.end(), block);
        classes.insert(static_cast<uint8_t>(RaceClassText(block)[0]));
        const uint16_t year = DayToDate(race.day).year;
        int margin = 0;
        for (size_t place = 0; place < race.starters.size(); ++place) {
            const dbwriter::StarterDescription& s = race.starters[place];
            // The low seven bits count years from 1980, and age goes by calendar year: in 2025 a
            // value of 42 gives 2025 - 1980 - 42 = 3.
            const int age = year - 1980 - (yearOf[s.horse] & 0x7F);
            EXPECT_TRUE(age >= 2 && age <= 10) << age;
            // The winner is left out because its margin repeats the runner-up's, as checked below.
            // Values above 240 are not compared and leave the running margin as it was: 4, 10,
            // 250, 12 passes.
            if (place > 0 && s.margin <= 240) {
                EXPECT_GE(s.margin, margin);  // lengths behind the winner add up
                margin = s.margin;
            }
            ++starters;
            // A starter without this figure has already been counted, so it weighs against the
            // nine tenths required below.
            if (s.figures[3] == 255) continue;
            const int figure = Figure(FigureValue(race.raceFigures[0]) + FigureValue(s.figures[3]));
            inRange += figure >= 10 && figure <= 50;
        }
        if (race.starters.size() > 1) {
            EXPECT_EQ(race.starters[0].margin, race.starters[1].margin);
        }
    }
    EXPECT_GT(fullFields, db().races.size() * 95 / 100);
    EXPECT_GT(inRange, starters * 9 / 10);
    // Exact sets: each surface and class has to turn up even in this small sample, and no other
    // value may.
    EXPECT_EQ(surfaces, (std::set<uint8_t>{0, 1, 2, 3, 4}));  // 4: starred
    EXPECT_EQ(classes, (std::set<uint8_t>{'M', 'C', 'A', 'S', 'H'}));
    EXPECT_TRUE(*tracks.begin() >= 1 && *tracks.rbegin() <= 101);
    EXPECT_GE(*tracks.rbegin(), 64);
}

TEST_F(SampleDatabase, NamesAreUniqueAndPackable) {
    std::set<std::string> horseNames;
    for (const dbwriter::HorseDescription& horse : db().horses) {
        EXPECT_LE(horse.name.size(), 24u);
        EXPECT_NO_THROW(dbwriter::PackName(horse.name, 24, 16)) << horse.name;
        // Horses are looked up by name alone, so a repeated name would make one of them
        // unreachable. insert() reports a repeat by returning false in second.
        EXPECT_TRUE(horseNames.insert(horse.name).second) << horse.name;
    }
    for (const auto* people : {&db().trainers, &db().jockeys}) {
        // A new set for each group, so a trainer and a jockey may share a name.
        std::set<std::string> names;
        for (const dbwriter::PersonDescription& person : *people) {
            EXPECT_NE(person.name.find(' '), std::string::npos) << person.name;
            EXPECT_TRUE(names.insert(person.name).second) << person.name;
        }
    }
}

TEST_F(SampleDatabase, ClaimsAndSwitchesChangeTrainersAndJockeys) {
    std::map<uint32_t, std::pair<uint16_t, uint16_t>> last;  // races come in day order
    size_t trainerChanges = 0, jockeyChanges = 0;
    for (const dbwriter::RaceDescription& race : db().races) {
        for (const dbwriter::StarterDescription& s : race.starters) {
            // A horse's first start has nothing to compare with. After that each start is held
            // against the one before: trainers 5, 5, 9, 5 count as two changes.
            if (auto found = last.find(s.horse); found != last.end()) {
                trainerChanges += found->second.first != s.trainer;
                jockeyChanges += found->second.second != s.jockey;
            }
            last[s.horse] = {s.trainer, s.jockey};
        }
    }
    EXPECT_GT(trainerChanges, 0u);
    // Jockeys have to change more often than trainers do.
    EXPECT_GT(jockeyChanges, trainerChanges);
}

// Many trainers leave little room in the list file: the lists then hold the
// horses raced since one cut-off day, and the file keeps to its records.
TEST(SampleTest, CrowdedListsKeepTheMostRecentHorses) {
    SampleOptions o = Small();
    o.horses = 40000;
    // With a list for each trainer and all horses in them, the file would need 1 + 32767 + 40000 =
    // 72768 records, more than the 65536 it can have, so a cut-off is forced.
    o.trainers = kMaxTrainers;
    const Sample s = GenerateSample(o);
    // A cut-off of 0 would mean that every horse is listed, and the expected lists below would be
    // the wrong ones.
    ASSERT_GT(s.summary.trainerListsFrom, 0);
    std::map<uint32_t, uint16_t> lastDay;
    for (const dbwriter::RaceDescription& race : s.db.races)
        for (const dbwriter::StarterDescription& starter : race.starters)
            lastDay[starter.horse] = std::max(lastDay[starter.horse], race.day);
    std::map<uint16_t, std::set<uint32_t>> expected;
    // Each list takes one record more than it has horses, and one further record is counted ahead
    // of them all.
    size_t records = 1;
    for (const dbwriter::HorseDescription& horse : s.db.horses) {
        // count() comes first so that a horse without a race is left out and operator[] does not
        // add it to the map.
        if (lastDay.count(horse.number) && lastDay[horse.number] >= s.summary.trainerListsFrom)
            expected[horse.trainer].insert(horse.number);
    }
    for (const dbwriter::PersonDescription& trainer : s.db.trainers) {
        // The list is optional, and reading it when it is absent would be undefined.
        ASSERT_TRUE(trainer.horses.has_value());
        EXPECT_EQ(std::set<uint32_t>(trainer.horses->begin(), trainer.horses->end()),
                  expected[trainer.number]);
        records += 1 + trainer.horses->size();
    }
    EXPECT_LE(records, kListRecords);
    testing::TempFolder folder;
    EXPECT_NO_THROW(dbwriter::WritePersonFiles(folder.path(), s.db));
}

TEST(SampleTest, SizesBeyondTheFormatAreRefused) {
    // The unary plus turns each lambda into a plain function pointer; without it they would have
    // different types and could not share one list.
    for (auto change :
         {+[](SampleOptions& o) { o.horses = kMaxHorses + 1; },
          +[](SampleOptions& o) { o.trainers = kMaxTrainers + 1; },
          +[](SampleOptions& o) { o.jockeys = 0; }, +[](SampleOptions& o) { o.races = 0; },
          +[](SampleOptions& o) { o.lastDay = DateToDay(1, 1, 1991); }}) {
        // Fresh options for each change, so that a single value is out of range and must be the
        // cause of the refusal.
        SampleOptions o = Small();
        change(o);
        EXPECT_THROW(GenerateSample(o), std::invalid_argument);
    }
}

TEST(CommandLineTest, ReadsTheOptions) {
    // Mixes both spellings, "--seed=42" and a value as its own argument, and takes a leap day as
    // the date. The second parameter is the last day used when none is given.
    const CommandLine line =
        ParseCommandLine({"--out", "data", "--seed=42", "--horses", "100", "--races", "200",
                          "--trainers", "5", "--jockeys", "6", "--last-day", "2024-02-29"},
                         1000);
    // A folder without a closing separator gets one, since file names are appended directly; one
    // ending in a backslash is kept as it is.
    EXPECT_EQ(line.folder, "data/");
    EXPECT_EQ(line.options.seed, 42u);
    EXPECT_EQ(line.options.horses, 100u);
    EXPECT_EQ(line.options.races, 200u);
    EXPECT_EQ(line.options.trainers, 5u);
    EXPECT_EQ(line.options.jockeys, 6u);
    EXPECT_EQ(line.options.lastDay, DateToDay(2, 29, 2024));

    const CommandLine defaults = ParseCommandLine({"--out", "x\\"}, 1000);
    EXPECT_EQ(defaults.folder, "x\\");
    EXPECT_EQ(defaults.options.lastDay, 1000);
    EXPECT_EQ(defaults.options.horses, SampleOptions{}.horses);
    // Help and version are accepted without --out, which is otherwise required.
    EXPECT_TRUE(ParseCommandLine({"--help"}, 1000).help);
    EXPECT_TRUE(ParseCommandLine({"--version"}, 1000).version);
    EXPECT_FALSE(ParseCommandLine({"--out", "x/"}, 1000).version);
}

TEST(CommandLineTest, RefusesBadOptions) {
    // Apart from the first two rows, each has a valid --out, so the refusal must come from the
    // option after it. 524288 and 16384 are one above the largest horse and jockey counts, and
    // 2023 has no 29 February.
    const std::vector<std::vector<std::string>> bad = {
        {},                                     // no --out
        {"--out"},                              // no value
        {"--out", "x/", "--horses", "0"},       // below the range
        {"--out", "x/", "--horses", "524288"},  // beyond the horse numbers
        {"--out", "x/", "--jockeys", "16384"},  // beyond the jockey numbers
        {"--out", "x/", "--trainers", "12a"},   // not a number
        {"--out", "x/", "--seed", "-1"},        // not a whole number
        {"--out", "x/", "--last-day", "2023-02-29"},
        {"--out", "x/", "--last-day", "2024-13-01"},
        {"--out", "x/", "--last-day", "24-01-01"},
        {"--out", "x/", "--last-day", "1985-06-01"},  // too early for foaling years
        {"--out", "x/", "--colour", "red"},
    };
    for (const auto& args : bad) {
        // The arguments joined into one line, to show in a failure message which row was accepted.
        std::string joined;
        for (const std::string& a : args)
            joined += a + " ";
        EXPECT_THROW(ParseCommandLine(args, 1000), std::invalid_argument) << joined;
    }
}

}  // namespace
}  // namespace racelens::sample
