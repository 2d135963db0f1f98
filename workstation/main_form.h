// The workstation's main window: the name entry field that routes every key,
// the text pane GLASS that shows the text screen, and the captions that
// open the views. What the keys and captions lead to is the views' (Views);
// this window decides when each is asked.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "glass_pane.h"
#include "messages.h"
#include "name_edit.h"
#include "program_state.h"
#include "racing_database.h"
#include "text_screen.h"
#include "views.h"

class QPlainTextEdit;
class QPushButton;

namespace racelens::workstation {

class ClickLabel;

// What the main window works on; all of it outlives the window.
struct MainFormContext {
    ProgramState& state;
    TextScreen& screen;
    RacingDatabase& database;
    Messages& messages;
    // Puts the workstation's shortcut on the desktop, at window creation.
    std::function<void()> makeDesktopShortcuts;
};

class TMainForm : public QWidget, private NameEditOwner {
  public:
    static constexpr int kClientWidth = 970;
    static constexpr int kClientHeight = 557;

    explicit TMainForm(MainFormContext context, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The views the keys and captions lead to; none until this is called.
    void UseViews(Views& views) { views_ = &views; }
    // The help window shown while a mouse button is held on GLASS, and the
    // horse history window that the window show places beside this one.
    void UseWindows(QWidget* helpWindow, QWidget* historyWindow);

    // Called once the window has closed and the database files are closed.
    std::function<void()> onClosed;

    QLineEdit& nameEdit();
    QPlainTextEdit& glass() { return *glass_; }

    // Hands a horse to the lookup: the name goes into the name entry field
    // and an Enter key press is posted to it.
    void ShowHorseByName(const std::string& name);

    // The text screen's hand-overs to GLASS.
    void SetGlassColours(const PaneColours& colours);
    void AppendScreenToGlass();
    void ReplaceGlassWithScreen();

    // The click actions of the hidden buttons, which F11 and F12 invoke.
    void TrainerButtonClick();
    void JockeyButtonClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool NameKeyDown(int virtualKey) override;
    bool NameCharacter(char32_t& character) override;
    void NameFocusIn(Qt::FocusReason reason) override;
    void NameFocusOut(Qt::FocusReason reason) override;

    void CreateControls();
    void ShowBanner();
    void WindowShown();
    void LookUp();
    void PlaceOnScreen(bool halfway);
    void HardCopyClick();
    void AlternateViewClick();
    void OrientClick();
    // Runs a view; a database read that fails ends the view, not the program.
    void RunView(const std::function<void()>& view);

    ProgramState& state_;
    TextScreen& screen_;
    RacingDatabase& database_;
    Messages& messages_;
    std::function<void()> makeDesktopShortcuts_;
    Views defaultViews_;
    Views* views_ = &defaultViews_;
    QWidget* helpWindow_ = nullptr;
    QWidget* historyWindow_ = nullptr;

    NameEdit* nameEdit_ = nullptr;
    QPlainTextEdit* glass_ = nullptr;
    ClickLabel* orient_ = nullptr;
    ClickLabel* alternateView_ = nullptr;
    ClickLabel* hardCopy_ = nullptr;
    bool shown_ = false;
    bool closed_ = false;
    int lookups_ = 0;
};

}  // namespace racelens::workstation
