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

// The platform under the toolkit-free shell: the Qt main window, the headless script runner,
// the browser's page. The shell calls these and nothing else of the front end; the front end
// calls the shell only through its entry points (Shell::Command, KeyDown, MainTick, ...).
//
// Every call arrives on the game's one thread, from inside one of those entry points, and
// none may call back into the shell before it returns, except where it says so. "At once"
// means the effect is visible before the call returns; "later" means after the current
// entry point has returned to the front end's message loop. The three modal calls
// (ShowMessage, RunDialog, and PlayCue for the cues that hold the game) block the entry
// point that made them, and meanwhile the front end keeps delivering ticks, so they re-enter
// the shell by design: docs/front-ends.md says how a front end without nested event loops
// keeps that contract.
class Window {
  public:
    virtual ~Window() = default;

    // The whole-window repaint starts, at once: the frame and the status bar picture are
    // drawn and the board area is black. Called only from Shell::Paint, which then draws the
    // cells, the status values and the player over it.
    virtual void BeginRepaint() = 0;
    // One 12 x 12 cell (CellRect in screen_layout.h), at once. Any byte value may arrive,
    // and any column and row of the board; the ring's cells lie under the frame and are not
    // drawn. Must not touch the game.
    virtual void DrawTile(int column, int row, TileCode code) = 0;
    // The life icons and the three value boxes, at once, from these values only.
    virtual void DrawStatusBar(const StatusBarValues& values) = 0;
    // The editor's grid lines over the board, at once.
    virtual void DrawGrid() = 0;
    // Asks for a whole-window repaint later; several requests before it happens make one
    // repaint. The front end then calls Shell::Paint from its message loop, after any posted
    // commands (in the order they were posted).
    virtual void RequestRepaint() = 0;

    // Plays one sound cue (the shell has checked soundOff). Step returns at once; Death,
    // Hit and Pickup return when the cue has played, holding up the game meanwhile, but
    // without running the message loop: no tick arrives while a cue plays.
    virtual void PlayCue(Cue cue) = 0;
    // A modal message box captioned "Coilrun" with the text and the buttons and icon of
    // `style` (the kMb* flags). Blocks until it is answered and returns the button pressed
    // (kId*); meanwhile ticks, power ticks, posted commands and repaints keep running, as
    // the front end's message loop would run them, and may re-enter the shell. Input meant
    // for the main window (keys, clicks, menus) does not reach the shell while it is open.
    virtual int ShowMessage(const std::string& text, int style) = 0;
    // Runs the dialog modally: shows it laid out by FindDialogTemplate(TemplateName()),
    // calls InitDialog, then the procedure's Command for each of the player's actions, and
    // returns once the procedure has called EndDialog and its Command has returned.
    // Meanwhile the message loop runs as for ShowMessage. The front end hands the procedure
    // a DialogHost over the dialog's controls, and stands behind DialogDriver for replays.
    virtual void RunDialog(DialogProcedure& procedure) = 0;
    // Shows a file problem to the player without holding up the game: returns at once, and
    // the text stays readable until the player dismisses it. Plain text, never markup.
    virtual void ReportFileError(const std::string& text) = 0;

    // Queues the menu command; the front end hands it to Shell::PostedCommand later, after
    // the current entry point and every modal window it opened have returned.
    virtual void PostCommand(int commandId) = 0;
    // Stops the main clock and starts it again, so the next main tick comes `periodMs` from
    // now. A front end whose ticks come from a script (the headless mode, a replay) only
    // notes it.
    virtual void RearmMainClock(int periodMs) = 0;
    // Shows help page `command` (for Context, help context `data`, 2..6) beside the game,
    // without holding it up. Returns false, having shown nothing, when it cannot.
    virtual bool ShowHelp(HelpCommand command, int data) = 0;
    // Ends the program with this exit code later, once the current entry point has
    // returned; the headless mode stops reading its script here.
    virtual void Quit(int exitCode) = 0;

    // The menu's checks and greys (Shell::menu), the Pause button's caption
    // (Shell::pauseCaption) or the cursor (Shell::cursor) may have changed: the front end
    // reads them again. At once or later, but before the next input reaches the shell.
    virtual void ControlsChanged() = 0;
};

}  // namespace coilrun
