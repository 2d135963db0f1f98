/*
 * Turns a key code into a command by searching a small fixed table in order; whether the command
 * then runs is left to the caller.
 */
#include "ui/key_table.h"

#include <utility>

#include <Qt>

namespace racelens::workstation {

std::optional<Command> CommandOfKey(int key) {
    // The first match wins, so a key belongs here once, while a command may have several keys.
    static constexpr std::pair<Qt::Key, Command> kTable[] = {
        {Qt::Key_Return, Command::kHistoryWindow},
        {Qt::Key_Enter, Command::kHistoryWindow},  // the keypad's
        {Qt::Key_Left, Command::kLeft},
        {Qt::Key_Up, Command::kUp},
        {Qt::Key_Right, Command::kRight},
        {Qt::Key_Down, Command::kDown},
        {Qt::Key_F1, Command::kPrinterSetup},
        {Qt::Key_F2, Command::kPrint},
        {Qt::Key_F3, Command::kFigureGraph},
        {Qt::Key_F4, Command::kScreenGuide},
        {Qt::Key_F5, Command::kChartBrowser},
        {Qt::Key_F6, Command::kHorseNote},
        {Qt::Key_F9, Command::kWebLinks},
        {Qt::Key_F10, Command::kConditionBooks},
        {Qt::Key_F11, Command::kTrainerView},
        {Qt::Key_F12, Command::kJockeyView},
    };
    for (const auto& [tableKey, command] : kTable)
        if (tableKey == key) return command;
    // No command, so the caller can let the key through as ordinary input.
    return std::nullopt;
}

}  // namespace racelens::workstation
