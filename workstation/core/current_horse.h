// The horse the trainer and jockey views start from, and the hand-over by
// which they have the next lookup show a horse of their choosing. Past
// performances fill it and take the hand-over; the person views read it and
// hand a name over; the history view asks whether one waits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace racelens::workstation {

struct CurrentHorse {
    CurrentHorse() = default;
    CurrentHorse(std::string horseName, uint32_t horse, uint16_t trainer, uint16_t jockey)
        : name(std::move(horseName)),
          horseNumber(horse),
          trainerNumber(trainer),
          jockeyNumber(jockey) {}

    std::string name;  // at most 31 characters
    uint32_t horseNumber = 0;
    uint16_t trainerNumber = 0;
    uint16_t jockeyNumber = 0;

    // Hands horseName over for the next lookup, which shows it instead of
    // the typed name (the show-current-horse flag).
    void HandOverForNextLookup(std::string horseName) {
        name = std::move(horseName);
        handedOver_ = true;
    }
    // Drops a hand-over that was not taken.
    void DropHandOver() { handedOver_ = false; }
    // Whether a name waits for the next lookup.
    bool NameHandedOver() const { return handedOver_; }
    // The next lookup: the handed-over name, once, or nothing.
    std::optional<std::string> TakeHandedOverName() {
        if (!handedOver_) return std::nullopt;
        handedOver_ = false;
        return name;
    }

  private:
    bool handedOver_ = false;
};

}  // namespace racelens::workstation
