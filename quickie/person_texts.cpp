/*
 * Gives the block's text for a trainer's or jockey's number from a table with one entry per
 * number. An entry's state goes from 0 to kWriting to kSizeBase plus the size, and its characters
 * are read only in that last state. A thread that finds no finished text draws it from the name
 * and returns its own copy, without waiting for another thread.
 */
#include "person_texts.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

namespace racelens::quickie {

namespace {

// The block's form of a person's name.
PersonText BlockText(const std::string& name) {
    PersonText text;
    text.size = static_cast<uint8_t>(std::min(name.size(), PersonText::kWidth));
    for (size_t i = 0; i < text.size; ++i) {
        const char c = name[i];
        text.characters[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

}  // namespace

// A mask of 0x7fff gives 32768 entries, for numbers 0 to 32767.
PersonTexts::Table::Table(const PersonFiles& persons)
    : size(size_t{persons.files().numberMask} + 1),
      kept(static_cast<Kept*>(std::calloc(size, sizeof(Kept)))) {
    if (!kept) throw std::bad_alloc();
}

PersonTexts::PersonTexts(const Trainers& trainers, const Jockeys& jockeys)
    : trainers_(trainers), jockeys_(jockeys), trainerTexts_(trainers), jockeyTexts_(jockeys) {}

template <typename NameOf>
PersonText PersonTexts::TextOf(Table& table, uint16_t number, NameOf nameOf) {
    if (number >= table.size) return BlockText(nameOf(number));
    Kept& kept = table.kept[number];
    std::atomic_ref<uint8_t> keptState(kept.state);
    const uint8_t state = keptState.load(std::memory_order_acquire);
    if (state >= kSizeBase) {
        PersonText text;
        text.characters = kept.characters;
        text.size = static_cast<uint8_t>(state - kSizeBase);
        return text;
    }
    // Read before the entry is claimed: if reading throws, the entry stays at 0 and is not stuck
    // at kWriting.
    const PersonText text = BlockText(nameOf(number));
    uint8_t empty = 0;
    if (keptState.compare_exchange_strong(empty, kWriting, std::memory_order_acquire)) {
        kept.characters = text.characters;
        // Stored after the characters; the release pairs with the acquire load above, so that a
        // thread that sees the size sees them too. A size of 10 is stored as 12.
        keptState.store(static_cast<uint8_t>(kSizeBase + text.size), std::memory_order_release);
    }
    return text;
}

PersonText PersonTexts::Trainer(uint16_t number) {
    return TextOf(trainerTexts_, number,
                  [this](uint16_t n) { return trainers_.TrainerNameOfNumber(n); });
}

PersonText PersonTexts::Jockey(uint16_t number) {
    return TextOf(jockeyTexts_, number,
                  [this](uint16_t n) { return jockeys_.JockeyNameOfNumber(n); });
}

}  // namespace racelens::quickie
