// The name pickers: the horse, trainer and jockey names around a place in
// their index, to choose one from when a name is not found.
#pragma once

#include "views/view_context.h"

namespace racelens::workstation {

class TNoSuchHORSE;
class TNoSuchTRAINER;
class TNoSuchJockey;

class NamePickers {
  public:
    explicit NamePickers(const ViewContext& context);

  private:
    [[maybe_unused]] TNoSuchHORSE* horsePicker_;
    [[maybe_unused]] TNoSuchTRAINER* trainerPicker_;
    [[maybe_unused]] TNoSuchJockey* jockeyPicker_;
};

}  // namespace racelens::workstation
