// A run of the built program driven from outside, for checks of the program
// as shipped (the Windows build under Wine, the installed program), where no
// test can reach into the process: the lines of RACELENS_TYPE_LINES are typed
// into the name entry field, each ended by Enter, once the main window is
// shown; then the text pane is written to the file RACELENS_PAGE_TEXT (UTF-8,
// one line a row) and the program ends. Without those variables nothing
// happens.
#pragma once

namespace racelens::workstation {

class CommandTable;
class TMainForm;

// Arms the run on the main window, before its showing steps have run, when
// the environment asks for one.
void StartScriptedRun(TMainForm& form, CommandTable& commands);

}  // namespace racelens::workstation
