// The launcher's two windows, both without controls: the splash that
// stands while the main window is made, and the main window, captioned with
// the launcher's own path, that lives until the launcher ends.
#pragma once

#include <QWidget>

namespace racelens::launcher {

class TLauncherSplash : public QWidget {
  public:
    TLauncherSplash();
    // Shows the window at its place and paints it at once.
    void ShowNow();
};

class TLauncherForm : public QWidget {
  public:
    explicit TLauncherForm(const QString& caption);
    // Centred on the screen.
    void ShowCentred();
};

}  // namespace racelens::launcher
