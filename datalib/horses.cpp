#include "horses.h"

#include <algorithm>

#include "byte_order.h"
#include "database_files.h"
#include "io_error.h"
#include "utilities.h"

namespace racelens {

namespace {

constexpr int32_t kFirstProbe = 0x40000;
constexpr size_t kNameBytes = horse_record::PackedName::width;
constexpr size_t kKeyChars = 24;

// Orders the key of a probe, the first L characters of the 24 that bytes
// 0-15 hold (all 24 when L is more), against the wanted name of L characters
// as byte strings, a proper prefix first. Characters are unpacked only as far
// as the first difference: the search compares on every probe.
int CompareKey(const uint8_t* packed, const std::string& wanted) {
    const size_t n = std::min(wanted.size(), kKeyChars);
    for (size_t i = 0; i < n; ++i) {
        const auto key = static_cast<unsigned char>(PackedNameChar(packed, kNameBytes, i));
        const auto name = static_cast<unsigned char>(wanted[i]);
        if (key != name) return key < name ? -1 : 1;
    }
    return wanted.size() > kKeyChars ? -1 : 0;
}

uint64_t ReadBE64(const uint8_t* p) {
    return (uint64_t{ReadBE32(p)} << 32) | ReadBE32(p + 4);
}

// The wanted name as the bits a packed name stores, five a character: the
// characters of names rise with their codes, so a key orders against the
// wanted name as the name field's first 5 L bits order against these. Only
// for a name of 1 to 24 characters that all have a code; any other is
// compared character by character.
class PackedName {
  public:
    explicit PackedName(const std::string& wanted) {
        if (wanted.empty() || wanted.size() > kKeyChars) return;
        for (size_t i = 0; i < wanted.size(); ++i) {
            const int code = NameCodeOf(wanted[i]);
            if (code < 0) return;
            Put(i, static_cast<uint64_t>(code));
        }
        const size_t bits = 5 * wanted.size();
        highMask_ = bits >= 64 ? ~uint64_t{0} : ~uint64_t{0} << (64 - bits);
        lowMask_ = bits <= 64 ? 0 : ~uint64_t{0} << (128 - bits);
        usable_ = true;
    }
    bool usable() const { return usable_; }
    int Compare(const uint8_t* packed) const {
        const uint64_t high = ReadBE64(packed) & highMask_;
        if (high != high_) return high < high_ ? -1 : 1;
        const uint64_t low = ReadBE64(packed + 8) & lowMask_;
        if (low != low_) return low < low_ ? -1 : 1;
        return 0;
    }

  private:
    // Character i takes bits 5i to 5i + 4, counted from the first byte's top.
    void Put(size_t i, uint64_t code) {
        const size_t bit = 5 * i;
        if (bit + 5 <= 64) {
            high_ |= code << (59 - bit);
        } else if (bit >= 64) {
            low_ |= code << (123 - bit);
        } else {
            const size_t spill = bit + 5 - 64;  // low bits of the code past the first word
            high_ |= code >> spill;
            low_ |= code << (64 - spill);
        }
    }

    bool usable_ = false;
    uint64_t high_ = 0, low_ = 0;
    uint64_t highMask_ = 0, lowMask_ = 0;
};

}  // namespace

void Horses::OpenHorseFiles(const std::string& path) {
    CloseHorseFiles();
    path_ = path;
    index_.Open(path_ + kHorseIndexFile, sizeof(Record32), kHorseIndexRecords);
    try {
        map_.Open(path_ + kHorseMapFile, sizeof(HorseMapRecord), kHorseMapRecords);
        HorseMapRecord mapHeader;
        map_.Read(0, mapHeader.data());
        Record32 header;
        index_.Read(0, header.data());
        n1_ = horse_index_header::FirstRunCount::Get(header);
        n2_ = horse_index_header::SecondRunCount::Get(header);
        // A run cannot hold fewer than no horses; one that ends past the
        // last record the search reaches is a damaged count too.
        if (n1_ < 0 || n2_ < 0)
            throw IoError(index_.path(), 0, "damaged file: a negative run count");
        if (int64_t{n1_} + n2_ >= kHorseIndexRecords)
            throw IoError(index_.path(), 0,
                          "damaged file: the run counts reach past record 524287");
    } catch (...) {
        index_.Close();
        map_.Close();
        throw;
    }
    open_ = true;
}

void Horses::CloseHorseFiles() {
    if (!open_) return;
    open_ = false;
    index_.Close();
    map_.Close();
}

void Horses::PrepareLoadAhead() const {
    index_.PrepareLoadAhead();
}

void Horses::LoadAhead(std::stop_token stop) const {
    index_.LoadAhead(stop);
}

void Horses::ReadHorseRecord(int64_t n, Record32& out) const {
    index_.Read(n, out.data());
}

int32_t Horses::ReadHorseMap(int64_t n) const {
    HorseMapRecord record;
    map_.Read(n, record.data());
    return horse_map::IndexRecord::Get(record);
}

int32_t Horses::FindHorse(const std::string& name, Record32& out) const {
    const std::string wanted = UpperText(name);
    const PackedName packed(wanted);
    int32_t result = 0;
    for (int pass = 0; pass < 2; ++pass) {
        bool found = pass == 1;
        const int64_t lo = pass == 0 ? 1 : int64_t{n1_} + 1;
        const int64_t hi = pass == 0 ? int64_t{n1_} : int64_t{n1_} + n2_;
        int32_t probe = kFirstProbe;
        int32_t step = kFirstProbe;
        do {
            const bool inRun = probe >= lo && probe <= hi;
            if (inRun) {
                ReadHorseRecord(probe, out);
            } else {
                horse_record::PackedName::Fill(out, probe < lo ? 0x00 : 0xFF);
            }
            step /= 2;
            const uint8_t* key = out.data() + horse_record::PackedName::offset;
            int order = packed.usable() ? packed.Compare(key) : CompareKey(key, wanted);
            // A name equal to the stand-in filling of a place outside the run
            // (all spaces, all characters 127) is no horse: the place still
            // counts as below or above every name.
            if (order == 0 && !inRun) order = probe < lo ? -1 : 1;
            if (order < 0) {
                probe += step;
            } else if (order > 0) {
                probe -= step;
            }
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

std::string Horses::HorseOfNumber(uint32_t number, Record32& out) const {
    if (number >= kHorseNumberLimit) return {};
    const int32_t record = ReadHorseMap(number);
    if (record <= 0) return {};
    ReadHorseRecord(record, out);
    return HorsePackedName(out);
}

std::string HorseName(const Record32& horse, size_t count) {
    std::string name(std::min(count, kKeyChars), ' ');
    UnpackNameTo(horse.data() + horse_record::PackedName::offset, kNameBytes, name.size(),
                 name.data());
    return name;
}

}  // namespace racelens
