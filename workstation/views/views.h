// Every view of the workstation, built once after the main window exists.
// The state views share (the current horse, the race list, the history
// list) is made here before any view and handed to the views that use it.
// A view is added in views.cpp alone: one line among the others there.
#pragma once

#include <memory>

#include "core/current_horse.h"
#include "views/view_context.h"
#include "views/view_services.h"

namespace racelens::workstation {

class Views {
  public:
    // startHorse: the current horse as the database start-up found it.
    Views(const ViewContext& context, const ViewServices& services, CurrentHorse startHorse);
    ~Views();
    Views(const Views&) = delete;
    Views& operator=(const Views&) = delete;

  private:
    struct Built;
    std::unique_ptr<Built> built_;
};

}  // namespace racelens::workstation
