// The note on a horse without its window: F6 opens the current horse's
// note, and closing the window saves what it holds. A note that cannot be
// saved is told with the file and the reason, and the window stays open
// with its text; asked to close again with the same text, the user may
// let it go unsaved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace racelens::workstation {

struct CurrentHorse;
class HorseNotes;
class Messages;

class HorseNote {
  public:
    HorseNote(HorseNotes& notes, Messages& messages) : notes_(notes), messages_(messages) {}

    // The text to show for horse, or none: no horse shown yet, or a note
    // that cannot be read (told, so that nothing typed is lost to it).
    std::optional<std::string> Open(const CurrentHorse& horse);
    // «Note on ARCTIC WREN»
    const std::string& caption() const { return caption_; }

    // The window asks to close holding text: true when it may.
    bool Close(const std::string& text);

  private:
    HorseNotes& notes_;
    Messages& messages_;
    uint32_t horse_ = 0;
    std::string name_;
    std::string caption_;
    std::string saved_;   // what the database holds for the horse
    std::string failed_;  // the text whose save failed last
    bool hasFailed_ = false;
};

}  // namespace racelens::workstation
