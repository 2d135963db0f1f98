// The trainer and jockey views: F11 and F12 lead through a person picker to
// the combination browser, a person's horses one line each.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class NamePickers;
class TNoSuchCOMBO;

class PersonViews {
  public:
    PersonViews(const ViewContext& context, NamePickers& pickers);

  private:
    [[maybe_unused]] NamePickers& pickers_;
    [[maybe_unused]] TNoSuchCOMBO* browser_;
};

}  // namespace racelens::workstation
