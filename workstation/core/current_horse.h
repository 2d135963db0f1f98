// The horse the trainer and jockey views start from, and the hand-over by
// which they have the next lookup show it. Past performances fill it; the
// person views read it and set the hand-over.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::workstation {

struct CurrentHorse {
    std::string name;  // at most 31 characters
    uint32_t horseNumber = 0;
    uint16_t trainerNumber = 0;
    uint16_t jockeyNumber = 0;
    // Set: the next lookup shows this horse instead of the typed name.
    bool showNext = false;
};

}  // namespace racelens::workstation
