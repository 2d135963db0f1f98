// Trainer and jockey names as the console tool's block shows them: lower
// case, the first 24 characters. Each number's text is read once and kept
// for the run, so that a long list of names reads each person once.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "persons.h"

namespace racelens::quickie {

class PersonTexts {
  public:
    static constexpr size_t kWidth = 24;

    PersonTexts(Trainers& trainers, Jockeys& jockeys) : trainers_(trainers), jockeys_(jockeys) {}

    std::string_view Trainer(uint16_t number);
    std::string_view Jockey(uint16_t number);

  private:
    struct Text {
        bool known;
        uint8_t size;  // kWidth, unless the name was shorter
        char bytes[kWidth];
    };
    struct Free {
        void operator()(Text* texts) const { std::free(texts); }
    };
    using Table = std::unique_ptr<Text[], Free>;

    // The table's text of number; nameOf reads the 48-character name once.
    template <typename NameOf>
    std::string_view TextOf(Table& table, uint16_t number, NameOf nameOf);

    Trainers& trainers_;
    Jockeys& jockeys_;
    // One slot a possible number, made at the first use; pages of it that no
    // number reaches are never touched.
    Table trainerTexts_;
    Table jockeyTexts_;
};

}  // namespace racelens::quickie
