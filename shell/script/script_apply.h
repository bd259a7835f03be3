#pragma once

#include <string>

#include "dialogs/dialog_driver.h"
#include "script/script_event.h"

namespace coilrun {

class Shell;

// Carries out one command of a script or replay, the same way in every front end: events
// reach the shell's entry points, set-up lines change the game directly, and window lines
// act on `open`, the innermost modal window. Returns what is wrong when the command cannot
// act now (a window line with no window open, an event while one is, a control the dialog
// lacks, ...), having done nothing; returns an empty text when it acted.
//
// `dump` and `trace draw` belong to the front end's output and do nothing here. A command
// that opens a modal window returns only once the window has closed.
std::string ApplyScriptEvent(const ScriptEvent& event, Shell& shell, OpenWindow open);

}  // namespace coilrun
