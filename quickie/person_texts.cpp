#include "person_texts.h"

#include <algorithm>
#include <new>

namespace racelens::quickie {

namespace {

constexpr size_t kNumbers = size_t{1} << 16;

}  // namespace

template <typename NameOf>
std::string_view PersonTexts::TextOf(Table& table, uint16_t number, NameOf nameOf) {
    if (!table) {
        // calloc, not new: zeroed memory straight from the system is not
        // written over, so unused slots cost no memory.
        table.reset(static_cast<Text*>(std::calloc(kNumbers, sizeof(Text))));
        if (!table) throw std::bad_alloc();
    }
    Text& text = table[number];
    if (!text.known) {
        const std::string name = nameOf(number);
        text.size = static_cast<uint8_t>(std::min(name.size(), kWidth));
        for (size_t i = 0; i < text.size; ++i) {
            const char c = name[i];
            text.bytes[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        text.known = true;
    }
    return {text.bytes, text.size};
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
