// Test support: a Glass that keeps what it was asked instead of showing it.
// Given the text screen, each hand-over keeps the 24 rows the pane would
// show at that moment.
#pragma once

#include <string>
#include <vector>

#include "core/glass.h"
#include "core/text_screen.h"

namespace racelens::workstation::testing {

class RecordingGlass : public Glass {
  public:
    RecordingGlass() = default;
    explicit RecordingGlass(const TextScreen& screen) : screen_(&screen) {}

    struct HandOver {
        bool replaced = false;  // false: appended
        PaneColours colours;    // the pane's colours when it was handed the page
        std::vector<std::string> rows;
    };

    // Every call in order: its name, and for a lookup ":" and the name.
    std::vector<std::string> calls;
    std::vector<HandOver> handOvers;
    std::vector<PaneColours> colourChanges;
    std::vector<std::string> lookUps;
    PaneColours colours = kPastPerformanceColours;

    void SetColours(const PaneColours& c) override {
        calls.push_back("SetColours");
        colours = c;
        colourChanges.push_back(c);
    }
    void AppendScreen() override {
        calls.push_back("AppendScreen");
        handOvers.push_back({false, colours, ShownRows()});
    }
    void ReplaceWithScreen() override {
        calls.push_back("ReplaceWithScreen");
        handOvers.push_back({true, colours, ShownRows()});
    }
    void LookUpName(const std::string& name) override {
        calls.push_back("LookUpName:" + name);
        lookUps.push_back(name);
    }

  private:
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        if (screen_ == nullptr) return rows;
        for (int r = 1; r <= TextScreen::kShownRows; ++r)
            rows.push_back(screen_->Row(r));
        return rows;
    }

    const TextScreen* screen_ = nullptr;
};

}  // namespace racelens::workstation::testing
