#pragma once

#include <string>

#include "dialog_templates.h"
#include "shell.h"

namespace coilrun {

// What the page needs to build its menu bar, its dialogs and its controls, as JSON.

// The menu MU_COILRUN: [{"kind": "popup"|"item"|"separator"|"submenu"|"end", "text", "id"}].
std::string MenuJson();
// A dialog template with its controls in template order; sizes in dialog units.
std::string DialogJson(const DialogTemplate& layout);
// The screen's layout: {"statusBar", "pauseButton", "board", "leftBorder", ..., rects as
// [x, y, width, height]; "lifeIconX", "lifeIconY", "valueBoxes" (score, world, snakes),
// "cellSize"}.
std::string LayoutJson();
// {"checked": [...], "greyed": [...], "pause": caption, "cursor": "play"|"paint"}.
std::string ControlsJson(const Shell& shell);

}  // namespace coilrun
