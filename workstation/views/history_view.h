// The horse history list: the last 30 horses shown, kept across runs, walked
// with Left and Right and chosen from their window.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class THorseHistoryForm;

class HistoryView {
  public:
    explicit HistoryView(const ViewContext& context);

  private:
    [[maybe_unused]] THorseHistoryForm* window_;
};

}  // namespace racelens::workstation
