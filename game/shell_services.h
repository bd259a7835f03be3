#pragma once

#include <cstdint>
#include <string>

#include "tile_code.h"

namespace coilrun {

enum class Cue { Step, Death, Hit, Pickup };

// Message box styles and answers, with the values the game has always used for them.
constexpr int kMbOk = 0x00;
constexpr int kMbYesNoCancel = 0x03;
constexpr int kMbYesNo = 0x04;
constexpr int kMbIconQuestion = 0x20;
constexpr int kMbIconExclamation = 0x30;
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Everything the rules ask of the program around them. The rules call nothing else that
// draws, sounds, opens a window or reaches the message loop, so any front end (the window,
// the headless script runner, a test's recorder) can stand behind this one interface.
// Every call is made on the one thread of the game, inside the entry point that makes it.
class ShellServices {
  public:
    virtual ~ShellServices() = default;

    // Shows the picture of `code` in the 12 x 12 cell (column, row) at once. Called by PutTile
    // after it has stored the code, so the board already holds it. Must not touch the game.
    virtual void DrawTile(int column, int row, TileCode code) = 0;

    // Whether DrawTile shows anything. A front end whose DrawTile would do nothing for a
    // while (the headless mode with its draw trace off) clears it, and PutTile then only
    // stores the code: the snakes alone change some thirty cells a tick. True at first.
    bool DrawsTiles() const { return drawsTiles_; }
    void SetDrawsTiles(bool on) { drawsTiles_ = on; }

    // Shows the life icons, score, world number (ShownWorldNumber) and snakesLeft as they are
    // now. Reads the game record; changes nothing.
    virtual void DrawStatusBar() = 0;

    // Asks for the whole window to be drawn again from the board before the next main tick.
    // The repaint itself happens later, once the current entry point has returned, and it
    // ends by putting the player's tile back on the board (RedrawPlayer).
    virtual void RepaintMainWindow() = 0;

    // Plays one sound cue. The rules have already checked soundOff. Step returns at once;
    // Death, Hit and Pickup return when the cue has played, holding up the game meanwhile.
    virtual void PlayCue(Cue cue) = 0;

    // Offers a final score to the high-score table, which the shell keeps. A score above
    // the table's lowest takes its place there, the modal new-high-score dialog asks for a
    // name and a quote, and the table is stored, a failure to store it being told to the
    // player; any other score changes nothing. Returns when all that is done. Ticks keep
    // arriving while the dialog is open. Must not touch the game record.
    virtual void InsertHighScore(std::int16_t score) = 0;

    // The modal high-score list; returns when the player closes it. The table may have been
    // cleared meanwhile.
    virtual void ShowHighScores() = 0;

    // A modal message box with caption "Coilrun", the given text and style (kMb* flags);
    // returns the button pressed (kId*). Ticks keep arriving while it is open.
    virtual int ShowMessage(const std::string& text, int style) = 0;

    // Stops the main clock and starts it again with the new period, so the next main tick
    // comes one new period from now.
    virtual void RearmMainClock(int periodMs) = 0;

    // Queues a menu command to the main window; it runs after the current entry point (and
    // every modal window it opened) has returned.
    virtual void PostCommand(int commandId) = 0;

  private:
    bool drawsTiles_ = true;
};

}  // namespace coilrun
