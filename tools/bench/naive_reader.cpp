/*
 * Reads fixed-size records from eight database files with one seek and one read per record,
 * keeping nothing but the run counts in memory. Open must come first, because it sets the
 * descriptors and loads the counts that bound the searches. Horse names and race keys are found by
 * halving steps over two consecutive runs, the second searched only if the first has no match. A
 * horse's history repeats the race search, taking the next key from the starter record just read.
 * Person names go from number through a map file to an index record.
 */
#include "naive_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "database_files.h"
#include "horses.h"
#include "io_error.h"
#include "persons.h"
#include "utilities.h"

namespace racelens::bench {

namespace {

// Both first probes must be powers of two, since the step is halved down to zero. From 0x40000 the
// probe can reach 1 to 0x7FFFF, from 0x80000 1 to 0xFFFFF, so record 0, the header, is never
// probed.
constexpr int32_t kHorseFirstProbe = 0x40000;
constexpr int32_t kMapFirstProbe = 0x80000;
constexpr size_t kPersonNameChars = 48;

}  // namespace

NaiveReader::~NaiveReader() {
    Close();
}

void NaiveReader::OpenFile(File& file, const std::string& path, size_t recordSize) {
    file.path = path;
    file.recordSize = recordSize;
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0) throw IoError(path, std::nullopt, std::strerror(errno));
}

// Either fills recordSize bytes at out or throws; a short read counts as the end of the file.
// Although const, it moves the descriptor's file position, so two threads must not share one
// reader.
void NaiveReader::Read(const File& file, int64_t n, uint8_t* out) const {
    const off_t at = static_cast<off_t>(n) * static_cast<off_t>(file.recordSize);
    if (n < 0 || ::lseek(file.fd, at, SEEK_SET) != at)
        throw IoError(file.path, n, std::strerror(errno));
    const ssize_t got = ::read(file.fd, out, file.recordSize);
    if (got < 0) throw IoError(file.path, n, std::strerror(errno));
    if (static_cast<size_t>(got) != file.recordSize)
        throw IoError(file.path, n, "read beyond end of file");
}

void NaiveReader::Open(const std::string& folder) {
    // Releasing the old descriptors first lets the same reader be opened again on another folder.
    // If a later open throws, those already opened stay in their members until Close or the
    // destructor.
    Close();
    OpenFile(chartMap_, folder + kChartMapFile, sizeof(MapRecord));
    OpenFile(chartIndex_, folder + kChartIndexFile, sizeof(Record32));
    OpenFile(horseIndex_, folder + kHorseIndexFile, sizeof(Record32));
    OpenFile(horseMap_, folder + kHorseMapFile, sizeof(HorseMapRecord));
    OpenFile(jockeyIndex_, folder + kJockeyIndexFile, sizeof(Record32));
    OpenFile(jockeyMap_, folder + kJockeyMapFile, sizeof(PersonMapRecord));
    OpenFile(trainerIndex_, folder + kTrainerIndexFile, sizeof(Record32));
    OpenFile(trainerMap_, folder + kTrainerMapFile, sizeof(PersonMapRecord));
    MapRecord mapHeader;
    Read(chartMap_, 0, mapHeader.data());
    chartN1_ = chart_map_header::FirstRunCount::Get(mapHeader);
    chartN2_ = chart_map_header::SecondRunCount::Get(mapHeader);
    Record32 header;
    Read(horseIndex_, 0, header.data());
    horseN1_ = horse_index_header::FirstRunCount::Get(header);
    horseN2_ = horse_index_header::SecondRunCount::Get(header);
}

void NaiveReader::Close() {
    for (File* file : {&chartMap_, &chartIndex_, &horseIndex_, &horseMap_, &jockeyIndex_,
                       &jockeyMap_, &trainerIndex_, &trainerMap_}) {
        if (file->fd >= 0) ::close(file->fd);
        // Marking the slot stops a second Close from closing a number the system has since given
        // to another file.
        file->fd = -1;
    }
}

// Returns the positive record number with the record in out. On a miss it returns the negated last
// probe of the first run, and out holds whatever was tried last.
int32_t NaiveReader::FindHorse(const std::string& name, Record32& out) const {
    const std::string wanted = UpperText(name);
    int32_t result = 0;
    for (int pass = 0; pass < 2; ++pass) {
        // Starting the second pass as found keeps its misses from overwriting the first run's
        // negative result; only a match replaces it.
        bool found = pass == 1;
        // With counts 100 and 5, the passes cover records 1 to 100 and 101 to 105.
        const int64_t lo = pass == 0 ? 1 : int64_t{horseN1_} + 1;
        const int64_t hi = pass == 0 ? int64_t{horseN1_} : int64_t{horseN1_} + horseN2_;
        int32_t probe = kHorseFirstProbe;
        int32_t step = kHorseFirstProbe;
        do {
            const bool inRun = probe >= lo && probe <= hi;
            if (inRun) {
                Read(horseIndex_, probe, out.data());
            } else {
                horse_record::PackedName::Fill(out, probe < lo ? 0x00 : 0xFF);
            }
            std::string key = HorsePackedName(out);
            UnpackName(key, 255, 24);
            // Cutting the key makes this a prefix match. Among several records with the prefix,
            // the first one probed wins, not the lowest: if records 1 to 3 of a three-record run
            // all match, 2 is returned.
            if (wanted.size() < key.size()) key.resize(wanted.size());
            step /= 2;
            int order = key.compare(wanted);
            if (order == 0 && !inRun) order = probe < lo ? -1 : 1;  // a stand-in is no horse
            if (order < 0) probe += step;
            if (order > 0) probe -= step;
            if (!found) result = -probe;
            if (order == 0) {
                result = probe;
                found = true;
                break;
            }
        } while (step > 0);
        if (pass == 0 && found) break;
    }
    return result;
}

// Mode 0 finds a starter and the other modes a race header, ignoring that many low key bits. If
// several entries agree in the remaining bits, the first one probed is taken.
int32_t NaiveReader::FindRace(ChartKey key, uint16_t mode, Record32& out) const {
    if (DayOfKey(key) == kNoDay) return kRaceNotFound;
    int64_t offset = 0;
    unsigned width = 0;
    if (mode == 0) {
        // Mode 0 masks the same five bits as mode 5, then adds the position to the header's
        // number: header 200 and position 3 give record 203.
        offset = PositionOfKey(key);
        width = 5;
    } else if (mode == 5 || mode == 10 || mode == 16) {
        width = mode;
    } else {
        return kRaceNotFound;
    }
    const uint32_t mask = ~((uint32_t{1} << width) - 1);
    const uint32_t wanted = key & mask;
    int64_t result = kRaceNotFound;
    for (int pass = 0; pass < 2; ++pass) {
        bool found = pass == 1;
        // For an empty run both bounds stay 0, so probes count as too high and nothing is read.
        int64_t lo = 0;
        int64_t hi = 0;
        if (pass == 0 && chartN1_ > 0) {
            lo = 1;
            hi = chartN1_;
        } else if (pass == 1 && chartN2_ > 0) {
            lo = int64_t{chartN1_} + 1;
            hi = int64_t{chartN1_} + chartN2_;
        }
        int32_t probe = kMapFirstProbe;
        int32_t step = kMapFirstProbe;
        do {
            MapRecord entry;
            int order = 0;
            if (probe < lo) {
                order = -1;
            } else if (probe > hi) {
                order = 1;
            } else {
                Read(chartMap_, probe, entry.data());
                const uint32_t mapKey = MapEntryKey(entry) & mask;
                order = mapKey < wanted ? -1 : mapKey > wanted ? 1 : 0;
            }
            step /= 2;
            if (order < 0) probe += step;
            if (order > 0) probe -= step;
            result = -probe;
            if (order == 0) {
                result = int64_t{MapEntryHeader(entry)} + offset;
                Read(chartIndex_, result, out.data());
                found = true;
                break;
            }
        } while (step > 0);
        if (found) break;
    }
    // Negative miss results pass through here, so callers must test for values below 1.
    if (result == 0 || result >= kChartRecordLimit) return kRaceNotFound;
    return static_cast<int32_t>(result);
}

std::vector<HorseRace> NaiveReader::FollowHorseRaces(ChartKey lastRace, uint16_t firstDay,
                                                     size_t limit) const {
    std::vector<HorseRace> races;
    ChartKey link = lastRace;
    while (races.size() < limit && DayOfKey(link) != kNoDay && DayOfKey(link) >= firstDay) {
        HorseRace race;
        race.link = link;
        race.starterRecord = FindRace(link, 0, race.starter);
        // This must precede the subtraction below, as a miss is not a record number. The races
        // gathered so far are still returned.
        if (race.starterRecord < 1) break;
        race.header = race.starterRecord - PositionOfKey(link);
        Read(chartIndex_, race.header, race.headerRecord.data());
        // The trailer follows the last starter: header 200 with 8 starters puts it at 209.
        Read(chartIndex_, int64_t{race.header} + HeaderStarterCount(race.headerRecord) + 1,
             race.trailer.data());
        link = PreviousRaceKey(race.starter);
        races.push_back(race);
    }
    return races;
}

std::string NaiveReader::NameOfNumber(const File& index, const File& map, uint16_t mask,
                                      uint16_t number) const {
    // Bits above the mask are dropped before the lookup; with 0x3FFF, 0xC005 becomes 5. Number 0,
    // or a map entry of 0, yields a filler name of 0x7F characters, which sorts after ASCII
    // letters.
    const uint16_t n = number & mask;
    if (n == 0) return std::string(kPersonNameChars, '\x7F');
    PersonMapRecord value;
    Read(map, n, value.data());
    const uint16_t record = person_map::IndexRecord::Get(value);
    if (record == 0) return std::string(kPersonNameChars, '\x7F');
    Record32 entry;
    Read(index, record, entry.data());
    const auto packed = person_record::PackedName::Get(entry);
    // The two parts of the name are packed separately, so they must be split at byte 15 before
    // unpacking.
    std::string first(packed.begin(), packed.begin() + 15);
    std::string second(packed.begin() + 15, packed.end());
    UnpackName(first, 255, 24);
    UnpackName(second, 255, 24);
    return first + second;
}

std::string NaiveReader::JockeyNameOfNumber(uint16_t number) const {
    return NameOfNumber(jockeyIndex_, jockeyMap_, 0x3FFF, number);
}

std::string NaiveReader::TrainerNameOfNumber(uint16_t number) const {
    return NameOfNumber(trainerIndex_, trainerMap_, 0x7FFF, number);
}

RaceDates NaiveReader::WalkChartMap() const {
    MapRecord entry;
    Read(chartMap_, 0, entry.data());
    const int64_t last = int64_t{chart_map_header::FirstRunCount::Get(entry)} +
                         chart_map_header::SecondRunCount::Get(entry);
    RaceDates dates;
    // Runs backwards through both runs, second run first, and skips header record 0. With no
    // entries the dates stay as constructed.
    for (int64_t n = last; n >= 1; --n) {
        Read(chartMap_, n, entry.data());
        dates.Add(entry);
    }
    return dates;
}

}  // namespace racelens::bench
