#include "horses.h"

#include <algorithm>
#include <cstring>

#include "byte_order.h"
#include "utilities.h"

namespace racelens {

namespace {

constexpr int32_t kFirstProbe = 0x40000;
constexpr uint32_t kNumberLimit = 0x80000;
constexpr size_t kNameBytes = 16;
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
    path_ = path.substr(0, kMaxFolderPath);
    index_.Open(path_ + "HORSE.IDX", 32);
    try {
        map_.Open(path_ + "HORSE.MAP", 4);
        uint8_t mapHeader[4];
        map_.Read(0, mapHeader);
        Record32 header;
        index_.Read(0, header.data());
        n1_ = ReadLE32Signed(&header[0]);
        n2_ = ReadLE32Signed(&header[4]);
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

void Horses::ReadHorseRecord(int64_t n, Record32& out) const {
    index_.Read(n, out.data());
}

int32_t Horses::ReadHorseMap(int64_t n) const {
    uint8_t value[4];
    map_.Read(n, value);
    return ReadLE32Signed(value);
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
            if (probe >= lo && probe <= hi) {
                ReadHorseRecord(probe, out);
            } else {
                std::memset(out.data(), probe < lo ? 0x00 : 0xFF, kNameBytes);
            }
            step /= 2;
            const int order =
                packed.usable() ? packed.Compare(out.data()) : CompareKey(out.data(), wanted);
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

std::string Horses::HorseOfNumber(uint32_t number) {
    if (number >= kNumberLimit) return {};
    const int32_t record = ReadHorseMap(number);
    if (record <= 0) return {};
    ReadHorseRecord(record, current_);
    return std::string(reinterpret_cast<const char*>(current_.data()), 16);
}

uint32_t HorseNumberField(const Record32& horse) {
    return ReadLE32(&horse[16]);
}

ChartKey LastRaceKey(const Record32& horse) {
    return ReadBE32(&horse[20]);
}

uint16_t HorseTrainerNumber(const Record32& horse) {
    return ReadLE16(&horse[24]) & 0x7FFF;
}

uint16_t HorseJockeyNumber(const Record32& horse) {
    return ReadLE16(&horse[26]) & 0x3FFF;
}

}  // namespace racelens
