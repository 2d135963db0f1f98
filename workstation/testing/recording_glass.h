// Test support: a Glass that keeps what it was handed instead of showing it.
// Each hand-over keeps the 24 rows the pane would show at that moment.
#pragma once

#include <string>
#include <vector>

#include "core/glass.h"
#include "core/text_screen.h"

namespace racelens::workstation::testing {

class RecordingGlass : public Glass {
  public:
    explicit RecordingGlass(const TextScreen& screen) : screen_(screen) {}

    struct HandOver {
        bool replaced = false;  // false: appended
        PaneColours colours;    // the pane's colours when it was handed the page
        std::vector<std::string> rows;
    };

    std::vector<HandOver> handOvers;
    std::vector<PaneColours> colourChanges;
    std::vector<std::string> lookUps;
    PaneColours colours = kPastPerformanceColours;

    void SetColours(const PaneColours& c) override {
        colours = c;
        colourChanges.push_back(c);
    }
    void AppendScreen() override { handOvers.push_back({false, colours, ShownRows()}); }
    void ReplaceWithScreen() override { handOvers.push_back({true, colours, ShownRows()}); }
    void LookUpName(const std::string& name) override { lookUps.push_back(name); }

  private:
    std::vector<std::string> ShownRows() const {
        std::vector<std::string> rows;
        for (int r = 1; r <= TextScreen::kShownRows; ++r)
            rows.push_back(screen_.Row(r));
        return rows;
    }

    const TextScreen& screen_;
};

}  // namespace racelens::workstation::testing
