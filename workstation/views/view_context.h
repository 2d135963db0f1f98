// What every view is handed when it is built: the racing database, the
// folders, the text screen, GLASS, the messages, the window its own windows
// stand over, and the command table it binds its commands in. All of it
// outlives the views. State that only some views share is handed to those
// alone (views.cpp).
#pragma once

#include "core/commands.h"
#include "core/folders.h"
#include "core/glass.h"
#include "core/messages.h"
#include "core/racing_database.h"
#include "core/text_screen.h"

class QWidget;

namespace racelens::workstation {

struct ViewContext {
    RacingDatabase& database;
    const Folders& folders;
    TextScreen& screen;
    Glass& glass;
    Messages& messages;
    QWidget* owner;
    CommandTable& commands;
};

}  // namespace racelens::workstation
