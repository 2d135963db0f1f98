// Trainer and jockey names as the console tool's block shows them: lower
// case, the first 24 characters. Each number's text is read once and kept
// for the run, so that a long list of names reads each person once.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "persons.h"

namespace racelens::quickie {

class PersonTexts {
  public:
    static constexpr size_t kWidth = 24;

    PersonTexts(Trainers& trainers, Jockeys& jockeys) : trainers_(trainers), jockeys_(jockeys) {}

    std::string_view Trainer(uint16_t number);
    std::string_view Jockey(uint16_t number);

  private:
    // The texts read so far, densely in the order they were first asked
    // for, and for each number below 32768 (trainer numbers have 15 bits,
    // jockey numbers 14) its place there plus one, 0 before.
    struct Table {
        std::vector<uint16_t> places;
        std::vector<std::array<char, kWidth>> texts;
        std::vector<uint8_t> sizes;  // kWidth, unless the name was shorter
        // A number past them, which no file holds: read each time.
        std::array<char, kWidth> other{};
        uint8_t otherSize = 0;
    };

    // The table's text of number; nameOf reads the 48-character name once.
    template <typename NameOf>
    std::string_view TextOf(Table& table, uint16_t number, NameOf nameOf);

    Trainers& trainers_;
    Jockeys& jockeys_;
    Table trainerTexts_;
    Table jockeyTexts_;
};

}  // namespace racelens::quickie
