#include "naive_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "byte_order.h"
#include "io_error.h"
#include "utilities.h"

namespace racelens::bench {

namespace {

constexpr int32_t kHorseFirstProbe = 0x40000;
constexpr int32_t kMapFirstProbe = 0x80000;
constexpr int64_t kRecordLimit = 0x400000;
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
    Close();
    OpenFile(chartMap_, folder + "CHART.MAP", 8);
    OpenFile(chartIndex_, folder + "CHART.IDX", 32);
    OpenFile(horseIndex_, folder + "HORSE.IDX", 32);
    OpenFile(horseMap_, folder + "HORSE.MAP", 4);
    OpenFile(jockeyIndex_, folder + "jockey.IDX", 32);
    OpenFile(jockeyMap_, folder + "jockey.MAP", 2);
    OpenFile(trainerIndex_, folder + "trainer.IDX", 32);
    OpenFile(trainerMap_, folder + "trainer.MAP", 2);
    uint8_t header[32];
    Read(chartMap_, 0, header);
    chartN1_ = ReadLE32Signed(header);
    chartN2_ = ReadLE32Signed(header + 4);
    Read(horseIndex_, 0, header);
    horseN1_ = ReadLE32Signed(header);
    horseN2_ = ReadLE32Signed(header + 4);
}

void NaiveReader::Close() {
    for (File* file : {&chartMap_, &chartIndex_, &horseIndex_, &horseMap_, &jockeyIndex_,
                       &jockeyMap_, &trainerIndex_, &trainerMap_}) {
        if (file->fd >= 0) ::close(file->fd);
        file->fd = -1;
    }
}

int32_t NaiveReader::FindHorse(const std::string& name, Record32& out) const {
    const std::string wanted = UpperText(name);
    int32_t result = 0;
    for (int pass = 0; pass < 2; ++pass) {
        bool found = pass == 1;
        const int64_t lo = pass == 0 ? 1 : int64_t{horseN1_} + 1;
        const int64_t hi = pass == 0 ? int64_t{horseN1_} : int64_t{horseN1_} + horseN2_;
        int32_t probe = kHorseFirstProbe;
        int32_t step = kHorseFirstProbe;
        do {
            if (probe >= lo && probe <= hi) {
                Read(horseIndex_, probe, out.data());
            } else {
                std::memset(out.data(), probe < lo ? 0x00 : 0xFF, 16);
            }
            std::string key(reinterpret_cast<const char*>(out.data()), 16);
            UnpackName(key, 255, 24);
            if (wanted.size() < key.size()) key.resize(wanted.size());
            step /= 2;
            const int order = key.compare(wanted);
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

int32_t NaiveReader::FindRace(ChartKey key, uint16_t mode, Record32& out) const {
    if (DayOfKey(key) == 0xFFFF) return kRaceNotFound;
    int64_t offset = 0;
    unsigned width = 0;
    if (mode == 0) {
        offset = key & 0x1F;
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
            uint8_t entry[8];
            int order = 0;
            if (probe < lo) {
                order = -1;
            } else if (probe > hi) {
                order = 1;
            } else {
                Read(chartMap_, probe, entry);
                const uint32_t mapKey = ReadBE32(entry) & mask;
                order = mapKey < wanted ? -1 : mapKey > wanted ? 1 : 0;
            }
            step /= 2;
            if (order < 0) probe += step;
            if (order > 0) probe -= step;
            result = -probe;
            if (order == 0) {
                result = int64_t{ReadLE32Signed(entry + 4)} + offset;
                Read(chartIndex_, result, out.data());
                found = true;
                break;
            }
        } while (step > 0);
        if (found) break;
    }
    if (result == 0 || result >= kRecordLimit) return kRaceNotFound;
    return static_cast<int32_t>(result);
}

std::vector<HorseRace> NaiveReader::FollowHorseRaces(ChartKey lastRace, uint16_t firstDay,
                                                     size_t limit) const {
    std::vector<HorseRace> races;
    ChartKey link = lastRace;
    while (races.size() < limit && DayOfKey(link) != 0xFFFF && DayOfKey(link) >= firstDay) {
        HorseRace race;
        race.link = link;
        race.starterRecord = FindRace(link, 0, race.starter);
        if (race.starterRecord < 1) break;
        race.header = race.starterRecord - static_cast<int32_t>(link & 0x1F);
        Read(chartIndex_, race.header, race.headerRecord.data());
        Read(chartIndex_, int64_t{race.header} + race.headerRecord[28] + 1, race.trailer.data());
        link = PreviousRaceKey(race.starter);
        races.push_back(race);
    }
    return races;
}

std::string NaiveReader::NameOfNumber(const File& index, const File& map, uint16_t mask,
                                      uint16_t number) const {
    const uint16_t n = number & mask;
    if (n == 0) return std::string(kPersonNameChars, '\x7F');
    uint8_t value[2];
    Read(map, n, value);
    const uint16_t record = ReadLE16(value);
    if (record == 0) return std::string(kPersonNameChars, '\x7F');
    uint8_t entry[32];
    Read(index, record, entry);
    std::string first(reinterpret_cast<const char*>(entry), 15);
    std::string second(reinterpret_cast<const char*>(entry + 15), 15);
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
    uint8_t entry[8];
    Read(chartMap_, 0, entry);
    const int64_t last = int64_t{ReadLE32Signed(entry)} + ReadLE32Signed(entry + 4);
    RaceDates dates;
    for (int64_t n = last; n >= 1; --n) {
        Read(chartMap_, n, entry);
        dates.Add(entry);
    }
    return dates;
}

}  // namespace racelens::bench
