// The workstation's main window: the name entry field that routes every key,
// the text pane GLASS that shows the text screen, and the captions that
// open the views. What the keys and captions lead to is the command table's;
// this window decides when each command runs, and offers the views GLASS
// (the Glass interface) and nothing else of itself.
#pragma once

#include <functional>
#include <string>

#include <QWidget>

#include "core/commands.h"
#include "core/glass.h"
#include "core/messages.h"
#include "core/text_screen.h"
#include "ui/name_edit.h"

class QPushButton;

namespace racelens::workstation {

class ClickLabel;
class GlassPane;

// What the main window works on; all of it outlives the window.
struct MainFormContext {
    const CommandTable& commands;
    TextScreen& screen;
    // The database's newest chart date as the banner shows it.
    std::string lastChartDayText;
    Messages& messages;
    // Puts the workstation's shortcut on the desktop, at window creation.
    std::function<void()> makeDesktopShortcuts;
};

class TMainForm : public QWidget, public Glass, private NameEditOwner {
  public:
    static constexpr int kClientWidth = 970;
    static constexpr int kClientHeight = 557;

    explicit TMainForm(MainFormContext context, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The help window shown while a mouse button is held on GLASS.
    void UseHelpWindow(QWidget* helpWindow) { helpWindow_ = helpWindow; }

    // Called once the window has closed, every close step having agreed:
    // the database files are closed then.
    std::function<void()> onClosed;

    QLineEdit& nameEdit();
    GlassPane& glass() { return *glass_; }

    // 0 to 3: which alternate figure column the next lookup draws.
    int alternateViewMode() const { return alternateViewMode_; }
    // Set: the window stands at half its centred height; clear: at the top.
    bool orientation() const { return orientation_; }

    // Glass.
    void SetColours(const PaneColours& colours) override;
    void AppendScreen() override;
    void ReplaceWithScreen() override;
    void LookUpName(const std::string& name) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool NameKeyDown(int key) override;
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
    // Runs a command; a database read that fails ends the command, not the
    // program. False when the command failed.
    bool RunCommand(const std::function<void()>& command);
    bool RunCommand(Command command);

    const CommandTable& commands_;
    TextScreen& screen_;
    std::string lastChartDayText_;
    Messages& messages_;
    std::function<void()> makeDesktopShortcuts_;
    QWidget* helpWindow_ = nullptr;

    NameEdit* nameEdit_ = nullptr;
    GlassPane* glass_ = nullptr;
    ClickLabel* orient_ = nullptr;
    ClickLabel* alternateView_ = nullptr;
    ClickLabel* hardCopy_ = nullptr;
    int alternateViewMode_ = 0;
    bool orientation_ = true;
    bool shown_ = false;
    bool closed_ = false;
    int lookups_ = 0;
};

}  // namespace racelens::workstation
