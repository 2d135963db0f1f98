// Trainer and jockey names as the console tool's block shows them: lower
// case, the first 24 characters. Each number's text is read once and kept
// for the run, so that a long list of names reads each person once; the
// blocks of a list are drawn on several threads at once, which share the
// texts kept (the name files being loaded ahead then).
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "persons.h"

namespace racelens::quickie {

// A person's text: up to kWidth characters.
struct PersonText {
    static constexpr size_t kWidth = 24;
    std::array<char, kWidth> characters{};
    uint8_t size = 0;
    std::string_view view() const { return {characters.data(), size}; }
};

class PersonTexts {
  public:
    static constexpr size_t kWidth = PersonText::kWidth;

    PersonTexts(const Trainers& trainers, const Jockeys& jockeys);

    PersonText Trainer(uint16_t number);
    PersonText Jockey(uint16_t number);

  private:
    // For each number a person can have (trainer numbers have 15 bits,
    // jockey numbers 14): its text, once kept. The first thread to keep a
    // text writes it; another that asks meanwhile reads the name itself.
    // The table starts as zero pages, so that only the pages of the numbers
    // asked for take memory: a person typing names asks for few.
    struct Kept {
        // Read and written as an atomic word: 0 before, kWriting while the
        // text is written, then kSizeBase plus the text's size.
        uint8_t state;
        std::array<char, kWidth> characters;
    };
    static constexpr uint8_t kWriting = 1;
    static constexpr uint8_t kSizeBase = 2;
    struct Free {
        void operator()(Kept* kept) const { std::free(kept); }
    };
    struct Table {
        explicit Table(const PersonFiles& persons);
        size_t size;
        std::unique_ptr<Kept[], Free> kept;
    };

    // The kept text of number; nameOf reads the 48-character name. A number
    // past the table, which no file holds, is read each time.
    template <typename NameOf>
    static PersonText TextOf(Table& table, uint16_t number, NameOf nameOf);

    const Trainers& trainers_;
    const Jockeys& jockeys_;
    Table trainerTexts_;
    Table jockeyTexts_;
};

}  // namespace racelens::quickie
