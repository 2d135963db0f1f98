#include "person_texts.h"

#include <algorithm>
#include <string>

namespace racelens::quickie {

namespace {

constexpr size_t kKeptNumbers = size_t{1} << 15;

// The block's form of a person's name.
void BlockText(const std::string& name, std::array<char, PersonTexts::kWidth>& text,
               uint8_t& size) {
    size = static_cast<uint8_t>(std::min(name.size(), PersonTexts::kWidth));
    for (size_t i = 0; i < size; ++i) {
        const char c = name[i];
        text[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
}

}  // namespace

template <typename NameOf>
std::string_view PersonTexts::TextOf(Table& table, uint16_t number, NameOf nameOf) {
    if (number >= kKeptNumbers) {
        BlockText(nameOf(number), table.other, table.otherSize);
        return {table.other.data(), table.otherSize};
    }
    if (table.places.empty()) table.places.assign(kKeptNumbers, 0);
    uint16_t& place = table.places[number];
    if (place == 0) {
        std::array<char, kWidth> text{};
        uint8_t size = 0;
        BlockText(nameOf(number), text, size);
        table.texts.push_back(text);
        table.sizes.push_back(size);
        place = static_cast<uint16_t>(table.texts.size());
    }
    return {table.texts[place - 1u].data(), table.sizes[place - 1u]};
}

std::string_view PersonTexts::Trainer(uint16_t number) {
    return TextOf(trainerTexts_, number,
                  [this](uint16_t n) { return trainers_.TrainerNameOfNumber(n); });
}

std::string_view PersonTexts::Jockey(uint16_t number) {
    return TextOf(jockeyTexts_, number,
                  [this](uint16_t n) { return jockeys_.JockeyNameOfNumber(n); });
}

}  // namespace racelens::quickie
