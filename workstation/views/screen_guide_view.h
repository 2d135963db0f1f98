// F4: the window of the main window's keys and the screens' marks, shown
// modally over the main window until Escape. It is a window of its own: the
// help window that a mouse button held on the pane shows stays as it is.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class TScreenGuideForm;

class ScreenGuideView {
  public:
    explicit ScreenGuideView(const ViewContext& context);

    TScreenGuideForm& window() { return *window_; }
    void Show();

  private:
    TScreenGuideForm* window_;
};

}  // namespace racelens::workstation
