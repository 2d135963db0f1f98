// Test support for one view at a time: a racing database in a temporary
// profile, the program state a view is handed, recording stand-ins for
// GLASS and the messages, and an owner window, all outliving the view.
#pragma once

#include <memory>

#include <QWidget>

#include "core/commands.h"
#include "core/current_horse.h"
#include "core/folders.h"
#include "core/racing_database.h"
#include "core/text_screen.h"
#include "temp_folder.h"
#include "testing/recording_glass.h"
#include "testing/recording_messages.h"
#include "testing/test_database.h"
#include "views/view_context.h"

namespace racelens::workstation::testing {

struct ViewFixture {
    racelens::testing::TempFolder root;
    Folders folders = FoldersOfProfile(root.path() + "profile");
    std::unique_ptr<RacingDatabase> database = std::make_unique<RacingDatabase>();
    CurrentHorse currentHorse;
    TextScreen screen;
    RecordingGlass glass;
    RecordingMessages messages;
    QWidget owner;
    CommandTable commands;

    explicit ViewFixture(const dbwriter::DatabaseDescription& db = SmallDatabase()) {
        WriteProfileDatabase(folders.userProfile, db);
        currentHorse = StartDatabase(*database, folders.data, Day(2020, 3, 20));
        owner.resize(970, 557);
    }
    ~ViewFixture() { database->Close(); }

    ViewContext context() {
        return ViewContext{*database, folders, screen, glass, messages, &owner, commands};
    }
};

}  // namespace racelens::workstation::testing
