// What a view may do with the main window's text pane GLASS, and nothing
// more: set its colours, hand it the text screen, and hand a horse to the
// lookup. The main window implements it; tests record it.
#pragma once

#include <cstdint>
#include <string>

namespace racelens::workstation {

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct PaneColours {
    Rgb background;
    Rgb text;
    friend bool operator==(const PaneColours&, const PaneColours&) = default;
};

// Past performances: aqua on black. Race charts: yellow on dark grey.
inline constexpr PaneColours kPastPerformanceColours{{0, 0, 0}, {0, 255, 255}};
inline constexpr PaneColours kRaceChartColours{{48, 48, 48}, {255, 255, 0}};

class Glass {
  public:
    virtual ~Glass() = default;
    virtual void SetColours(const PaneColours& colours) = 0;
    // Rows 1 to 24 of the text screen after the pane's lines, in view.
    virtual void AppendScreen() = 0;
    // Rows 1 to 24 of the text screen in place of the pane's lines.
    virtual void ReplaceWithScreen() = 0;
    // The name goes into the name entry field and an Enter is posted to it,
    // so that the horse is looked up once the current handler has returned.
    virtual void LookUpName(const std::string& name) = 0;
};

}  // namespace racelens::workstation
