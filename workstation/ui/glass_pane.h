// The text pane GLASS and the two ways the text screen is handed to it: its
// rows 1 to 24 appended after what the pane holds, or put in place of it.
// The rows' code page 437 bytes become Unicode only here.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QString>

#include "core/glass.h"
#include "core/text_screen.h"

class QPlainTextEdit;

namespace racelens::workstation {

QColor QColorOf(const Rgb& rgb);
void SetPaneColours(QPlainTextEdit& pane, const PaneColours& colours);

// One row as the pane shows it; control characters show as spaces.
QString PaneText(const std::string& cp437);

// How many of its newest lines the pane keeps at least, and how many older
// lines it lets pile up above them before it lets them go in one step: a
// day's lookups stay, and the program's size stays bounded however long it
// runs.
inline constexpr int kPaneLinesKept = 100000;
inline constexpr int kPaneLinesTrimmed = 10000;

// Adds the lines after the pane's lines and scrolls them into view; the
// oldest lines go once more than kept + trimmed are held.
void AppendLines(QPlainTextEdit& pane, const std::vector<std::string>& lines);
// Lets the oldest lines go, down to the newest kept, once more than kept +
// trimmed are held.
void KeepNewestLines(QPlainTextEdit& pane, int kept = kPaneLinesKept,
                     int trimmed = kPaneLinesTrimmed);
void AppendScreen(QPlainTextEdit& pane, const TextScreen& screen);
void ReplaceWithScreen(QPlainTextEdit& pane, const TextScreen& screen);

}  // namespace racelens::workstation
