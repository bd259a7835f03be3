#pragma once

#include <string>

#include "dialogs/dialog_templates.h"
#include "shell.h"
#include "status_bar_picture.h"
#include "theatre/replay_theatre.h"

namespace coilrun {

// What the page needs to build its menu bar, its dialogs and its controls, as JSON.

// The menu MU_COILRUN: [{"kind": "popup"|"item"|"separator"|"submenu"|"end", "text", "id"}].
std::string MenuJson();
// A dialog template with its controls in template order; sizes in dialog units.
std::string DialogJson(const DialogTemplate& layout);
// The screen's layout: {"statusBar", "pauseButton", "board", "leftBorder", ..., rects as
// [x, y, width, height]; "cellSize"; "keys": the keys the game takes, {name: virtual key}}.
std::string LayoutJson();
// The status bar's picture: {"lives": [[x, y, tile], ...], "values": [{"box": rect, "text",
// "colour": "#rrggbb", "room": the widest the text may be}], "largest", "smallest": the
// font's pixel sizes between which a number too wide shrinks}.
std::string StatusBarJson(const StatusBarPicture& picture);
// {"checked": [...], "greyed": [...], "pause": caption, "cursor": "play"|"paint"}.
std::string ControlsJson(const Shell& shell);
// The theatre's strip: {"positionMs", "lengthMs", "at": 0..1, "paused", "atEnd", "speed": "1×"...,
// "marks": [{"at", "kind": "death"|"kill"|"worldCleared"|"gameOver"|"highScore"}]}.
std::string TheatreStripJson(const TheatreStrip& strip, bool atEnd);
// The numbers the page and the program must agree on, written into the page when it is
// built: {"eventTypes": {"Key": 1, ...}, "buttons": {"ok", "cancel", "yes", "no"},
// "notifications": {"clicked", "doubleClick"}, "dialogUnit": pixels,
// "theatreKeys": {"PlayPause", ...}, "theatreSeekUnits", "bestGamesFolder",
// "padArrows": the arrow keys by their bit in a pad's buttons, "padStartBit", "pauseCommand",
// "tileCodes": how many tile codes have a picture, "screen": [width, height], "cursorHotSpots":
// {"play", "paint": [x, y]}}.
std::string PageConstantsJson();

}  // namespace coilrun
