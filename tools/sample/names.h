// Names for the sample database: horse names in the forms the data service
// carries (possessives, titles with full stops, hyphenated words), and
// person names as "LASTNAME FIRSTNAME". Every name keeps to the packed-name
// alphabet (space ' - . @ A-Z) and each namer never gives a name twice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "random.h"

namespace racelens::sample {

// The names given so far, kept as 64-bit hashes of our own: two names with
// the same hash would only cost a retry, and the outcome never depends on a
// standard library's hash.
class UsedNames {
  public:
    bool Insert(const std::string& name);

  private:
    bool Place(uint64_t hash);
    std::vector<uint64_t> slots_;  // open addressing; 0 is an empty slot
    size_t count_ = 0;
};

class HorseNamer {
  public:
    // At most 24 characters.
    std::string Next(Random& random);

  private:
    std::string Compose(Random& random, size_t form) const;
    // Forms of names, weighted; a form whose names keep being taken already
    // loses weight, so that a big index does not spin on a used-up form.
    std::array<uint32_t, 14> weights_ = {240, 160, 80, 40, 60, 60, 40, 30, 50, 20, 30, 60, 80, 50};
    UsedNames used_;
};

class PersonNamer {
  public:
    // At most 48 characters, "LASTNAME FIRSTNAME" with now and then an
    // initial or a suffix.
    std::string Next(Random& random);

  private:
    UsedNames used_;
};

}  // namespace racelens::sample
