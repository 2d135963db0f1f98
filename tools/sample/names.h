// Names for the sample database: horse names in the forms the data service
// carries (possessives, titles with full stops, hyphenated words), and
// person names as "LASTNAME FIRSTNAME". Every name keeps to the packed-name
// alphabet (space ' - . @ A-Z) and each namer never gives a name twice.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

#include "random.h"

namespace racelens::sample {

class HorseNamer {
  public:
    // At most 24 characters.
    std::string Next(Random& random);

  private:
    std::string Compose(Random& random) const;
    std::unordered_set<std::string> used_;
};

class PersonNamer {
  public:
    // At most 48 characters, "LASTNAME FIRSTNAME" with now and then an
    // initial or a suffix.
    std::string Next(Random& random);

  private:
    std::unordered_set<std::string> used_;
};

}  // namespace racelens::sample
