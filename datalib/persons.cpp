#include "persons.h"

#include <algorithm>
#include <utility>

#include "database_files.h"
#include "io_error.h"
#include "utilities.h"

namespace racelens {

const PersonFileSet kJockeyFiles = {kJockeyIndexFile, kJockeyMapFile, kJockeyListMapFile,
                                    kJockeyListFile,  0x3FFF,         0x2000};
const PersonFileSet kTrainerFiles = {kTrainerIndexFile, kTrainerMapFile, kTrainerListMapFile,
                                     kTrainerListFile,  0x7FFF,          0x4000};

namespace {

constexpr size_t kNameChars = 48;
// The search compares at most this many leading characters of a name.
constexpr size_t kSearchChars = 16;
constexpr uint32_t kLastListRecord = 0xFFFF;

}  // namespace

void PersonFiles::Open(const std::string& path, bool withHorseLists) {
    Close();
    path_ = path;
    index_.Open(path_ + files_.indexFile, sizeof(Record32), kPersonFileRecords);
    try {
        map_.Open(path_ + files_.mapFile, sizeof(PersonMapRecord), kPersonFileRecords);
        PersonMapRecord mapHeader;
        map_.Read(0, mapHeader.data());
        Record32 header;
        index_.Read(0, header.data());
        n1_ = person_index_header::FirstRunCount::Get(header);
        n2_ = person_index_header::SecondRunCount::Get(header);
        // The pickers list records 1 to N1 + N2, which must have numbers.
        if (int32_t{n1_} + n2_ >= kPersonFileRecords)
            throw IoError(index_.path(), 0, "damaged file: the run counts reach past record 65535");
    } catch (...) {
        index_.Close();
        map_.Close();
        throw;
    }
    // The names are usable from here on, whether or not the horse lists open.
    open_ = true;
    if (!withHorseLists) return;
    lists_.Open(path_ + files_.listFile, sizeof(HorseListRecord), kPersonFileRecords);
    try {
        listMap_.Open(path_ + files_.listMapFile, sizeof(HorseListRecord), kPersonFileRecords);
    } catch (...) {
        lists_.Close();
        throw;
    }
}

void PersonFiles::Close() {
    if (!open_) return;
    open_ = false;
    index_.Close();
    map_.Close();
    listMap_.Close();
    lists_.Close();
}

void PersonFiles::ReadIndex(uint16_t n, Record32& out) const {
    index_.Read(n, out.data());
}

uint16_t PersonFiles::ReadMap(uint16_t n) const {
    PersonMapRecord record;
    map_.Read(n, record.data());
    return person_map::IndexRecord::Get(record);
}

uint32_t PersonFiles::ReadListMap(uint16_t n) const {
    HorseListRecord record;
    listMap_.Read(n, record.data());
    return horse_list_map::FirstRecord::Get(record);
}

int32_t PersonFiles::ReadList(uint16_t n) const {
    HorseListRecord record;
    lists_.Read(n, record.data());
    return horse_list::Value::Get(record);
}

uint16_t PersonFiles::ReadEntry(uint16_t n, PersonEntry& out) {
    ReadIndex(n, raw_);
    if (n == 0) return 0;  // the header is no person
    UnpackPersonName(raw_, out.name);
    out.number = person_record::Number::Get(raw_);
    return out.number;
}

uint16_t PersonFiles::Find(const std::string& name, PersonEntry& out) {
    if (name.empty()) return 0;
    // A longer name is searched by its first characters, which find the person.
    const std::string wanted = UpperText(name.substr(0, kSearchChars));
    const size_t length = wanted.size();
    const int32_t first = files_.firstProbe;
    for (int pass = 0; pass < 2; ++pass) {
        // Bounds from the 16-bit counts, summed without wrapping around.
        const int32_t lo = pass == 0 ? 1 : int32_t{n1_} + 1;
        const int32_t hi = pass == 0 ? int32_t{n1_} : int32_t{n1_} + n2_;
        int32_t probe = first;
        int32_t step = first;
        do {
            const bool inRun = probe >= lo && probe <= hi;
            if (inRun) {
                ReadEntry(static_cast<uint16_t>(probe), out);
            } else {
                if (out.name.size() < kNameChars) out.name.resize(kNameChars, ' ');
                std::fill_n(out.name.begin(), kSearchChars, probe < lo ? ' ' : '\x7F');
            }
            step /= 2;
            int order = out.name.compare(0, length, wanted);
            // A name equal to the stand-in filling of a place outside the run
            // is no person: the place still counts as below or above every name.
            if (order == 0 && !inRun) order = probe < lo ? -1 : 1;
            if (order < 0) {
                probe += step;
            } else if (order > 0) {
                probe -= step;
            } else {
                return static_cast<uint16_t>(probe);
            }
        } while (step > 0);
    }
    return 0;
}

uint16_t PersonFiles::RecordOfNumber(uint16_t number) const {
    const uint16_t n = number & files_.numberMask;
    return n == 0 ? 0 : ReadMap(n);
}

std::string PersonFiles::NameOfNumber(uint16_t number) const {
    const uint16_t record = RecordOfNumber(number);
    if (record == 0) return std::string(kNameChars, '\x7F');
    Record32 raw;
    ReadIndex(record, raw);
    std::string name;
    UnpackPersonName(raw, name);
    return name;
}

void PersonFiles::PrepareLoadAhead() const {
    index_.PrepareLoadAhead();
    map_.PrepareLoadAhead();
}

void PersonFiles::LoadAhead(std::stop_token stop) const {
    index_.LoadAhead(stop);
    map_.LoadAhead(stop);
}

void UnpackPersonName(const Record32& record, std::string& name) {
    // Unpacked names are at most 32 characters, so the 48 are taken as two
    // halves of 24 characters, each from exactly 15 bytes.
    name.resize(kNameChars);
    const uint8_t* packed = record.data() + person_record::PackedName::offset;
    UnpackNameTo(packed, 15, 24, name.data());
    UnpackNameTo(packed + 15, 15, 24, name.data() + 24);
}

std::string PersonName(const Record32& record) {
    std::string name;
    UnpackPersonName(record, name);
    return name;
}

std::vector<uint32_t> HorseList(const PersonFiles& reader, uint16_t person) {
    const uint32_t first = reader.ReadListMap(person) & 0xFFFF;
    const int32_t count = reader.ReadList(static_cast<uint16_t>(first));
    std::vector<uint32_t> horses;
    if (count <= 0) return horses;
    // The list file has no records past 65535: a list never runs on into
    // record 0 and the lists after it.
    const uint32_t last = std::min(first + static_cast<uint32_t>(count), kLastListRecord);
    horses.reserve(last - first);
    for (uint32_t r = first + 1; r <= last; ++r)
        horses.push_back(static_cast<uint32_t>(reader.ReadList(static_cast<uint16_t>(r))));
    return horses;
}

}  // namespace racelens
