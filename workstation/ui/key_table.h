// The key table of the name entry field: the command each key leads to when
// it goes down. Home and the keys not listed lead to none.
#pragma once

#include <optional>

#include "core/commands.h"

namespace racelens::workstation {

// key is a Qt::Key.
std::optional<Command> CommandOfKey(int key);

}  // namespace racelens::workstation
