// What the main window asks of the views. Each view, once built, overrides
// the calls it serves; until then the default does nothing, so its key or
// click does nothing and the lookup draws nothing.
#pragma once

#include <string>

namespace racelens::workstation {

// An empty entry of the horse history list.
inline constexpr char kEmptyHistoryEntry[] = "@@@@@@@@@@@@@@@@@@@@";

class Views {
  public:
    virtual ~Views() = default;

    // Past performances: draws the horse's page into the text screen; the
    // main window then appends the screen to the text pane.
    virtual void ShowHorse(const std::string& /*name*/) {}

    // Race chart view: Down and Up along the race list, Left and Right
    // along the card.
    virtual void RaceListDown() {}
    virtual void RaceListUp() {}
    virtual void PreviousRaceOfCard() {}
    virtual void NextRaceOfCard() {}

    // Horse history list. SaveHistory throws IoError when the file cannot
    // be written; the main window then stays open.
    virtual void LoadHistory() {}
    virtual void SaveHistory() {}
    virtual std::string FirstHistoryEntry() const { return kEmptyHistoryEntry; }
    // firstShowing: the first time since the main window was shown, when the
    // window is shown and closed once before it is shown modally.
    virtual void OpenHistoryWindow(bool /*firstShowing*/) {}
    virtual void WalkBack() {}
    virtual void WalkForward() {}

    // Trainer and jockey views.
    virtual void ShowTrainerView() {}
    virtual void ShowJockeyView() {}

    virtual void ShowChartBrowser() {}

    // Resource lists.
    virtual void OpenWebLink() {}
    virtual void OpenConditionBook() {}

    // Printing the text screen, and choosing the printer for it.
    virtual void PrinterSetup() {}
    virtual void PrintScreen() {}
};

}  // namespace racelens::workstation
