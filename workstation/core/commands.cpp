/*
 * Keeps one handler per command in an array indexed by the command's value, and runs bound
 * handlers, the lookup and the window's steps on request; an unbound handler or lookup is skipped,
 * not called.
 */
#include "core/commands.h"

namespace racelens::workstation {

// A second binding replaces the first.
void CommandTable::Bind(Command command, Handler handler) {
    handlers_[static_cast<size_t>(command)] = std::move(handler);
}

bool CommandTable::IsBound(Command command) const {
    return static_cast<bool>(handlers_[static_cast<size_t>(command)]);
}

bool CommandTable::Run(Command command) const {
    const Handler& handler = handlers_[static_cast<size_t>(command)];
    return handler ? handler() : false;
}

void CommandTable::RunLookUp(const LookUpRequest& request) const {
    if (lookUp_) lookUp_(request);
}

void CommandTable::RunWindowShown() const {
    for (const auto& step : shown_)
        step();
}

bool CommandTable::RunClose() const {
    for (const auto& step : closing_)
        if (!step()) return false;
    return true;
}

}  // namespace racelens::workstation
