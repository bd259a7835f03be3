#pragma once

#include <string>

#include "help_pages.h"
#include "shell_services.h"
#include "tile_code.h"

namespace coilrun {

class DialogProcedure;

struct StatusBarValues {
    int lives = 0;
    int score = 0;
    int world = 0;
    int snakes = 0;
};

// The platform under the toolkit-free shell: the Qt main window, or the headless script
// runner. Everything here runs on the game's one thread.
class Window {
  public:
    virtual ~Window() = default;

    // The whole-window repaint starts: the frame and the status bar picture are drawn and
    // the board area is black. The shell then draws the cells, the status values and the
    // player over it.
    virtual void BeginRepaint() = 0;
    // One 12 x 12 cell, at once. Any byte value may arrive; non-game codes get a picture too.
    virtual void DrawTile(int column, int row, TileCode code) = 0;
    // The life icons and the three value boxes.
    virtual void DrawStatusBar(const StatusBarValues& values) = 0;
    // The editor's grid lines over the board.
    virtual void DrawGrid() = 0;
    // Asks for a whole-window repaint once the current entry point has returned; several
    // requests make one repaint. The window then calls Shell::Paint.
    virtual void RequestRepaint() = 0;

    virtual void PlayCue(Cue cue) = 0;
    // Modal; ticks keep arriving inside. Returns the button pressed.
    virtual int ShowMessage(const std::string& text, int style) = 0;
    // Runs the dialog modally until its procedure ends it; ticks keep arriving inside.
    virtual void RunDialog(DialogProcedure& procedure) = 0;
    // Shows a file problem to the player without holding up the game.
    virtual void ReportFileError(const std::string& text) = 0;

    // The command runs after the current entry point has returned.
    virtual void PostCommand(int commandId) = 0;
    virtual void RearmMainClock(int periodMs) = 0;
    // Returns false when help cannot be shown.
    virtual bool ShowHelp(HelpCommand command, int data) = 0;
    // Ends the program with this exit code once the current entry point has returned.
    virtual void Quit(int exitCode) = 0;

    // The menu's checks and greys, the Pause button's caption or the cursor have changed.
    virtual void ControlsChanged() = 0;
};

}  // namespace coilrun
