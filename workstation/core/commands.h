// The command table: what the keys of the name entry field and the captions
// of the main window lead to. Each view binds the commands it serves when it
// is built; a command without a binding does nothing. The main window knows
// the commands, never the views.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace racelens::workstation {

enum class Command {
    kHistoryWindow,  // Enter in an empty field
    kLeft,           // walk back, or the previous race of the card
    kRight,          // walk forward, or the next race of the card
    kUp,             // back along the race list
    kDown,           // on along the race list
    kPrinterSetup,
    kPrint,
    kChartBrowser,
    kFigureGraph,
    kWebLinks,
    kConditionBooks,
    kTrainerView,
    kJockeyView,
    kScreenGuide,  // the keys and marks
    kHorseNote,  // F6: the note on the current horse
    kCount,
};

// What the lookup hands to show horse.
struct LookUpRequest {
    std::string name;           // upper case
    int alternateViewMode = 0;  // 0 to 3, the main window's caption
};

class CommandTable {
  public:
    // True when the key press ends with the command (the field then never
    // sees it as a character).
    using Handler = std::function<bool()>;
    // Draws the page for the lookup into the text screen. Throwing leaves
    // the screen as it was; the main window then hands nothing to GLASS.
    using LookUp = std::function<void(const LookUpRequest&)>;

    void Bind(Command command, Handler handler);
    bool IsBound(Command command) const;
    // Runs the command's handler; false for an unbound command.
    bool Run(Command command) const;

    void BindLookUp(LookUp lookUp) { lookUp_ = std::move(lookUp); }
    void RunLookUp(const LookUpRequest& request) const;

    // Run once when the main window is first shown, in the order added.
    void OnWindowShown(std::function<void()> step) { shown_.push_back(std::move(step)); }
    void RunWindowShown() const;

    // Run when the main window is asked to close, in the order added; a
    // step that gives false keeps the window (and the files) open and ends
    // the close there.
    void OnClose(std::function<bool()> step) { closing_.push_back(std::move(step)); }
    bool RunClose() const;

  private:
    std::array<Handler, static_cast<size_t>(Command::kCount)> handlers_;
    LookUp lookUp_;
    std::vector<std::function<void()>> shown_;
    std::vector<std::function<bool()>> closing_;
};

}  // namespace racelens::workstation
