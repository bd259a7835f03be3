#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "shell.h"

namespace coilrun {

// The one way to set the shell's state directly rather than through its entry points: a
// script's set-up lines and a replay's seed, and a position restored from a snapshot. It
// draws, traces and records nothing.
class ShellSetUp {
  public:
    explicit ShellSetUp(Shell& shell) : shell_(shell) {}

    void Seed(std::uint32_t randomState);
    // Changes the game record in place (a `set`, `player`, `put`, `board`, `snake` or
    // `trail` line, or a whole record put back).
    void ChangeRecord(const std::function<void(GameRecord&)>& change);

    // What else a snapshot puts back: the table, the menu's checks and greys, the Pause
    // button's caption, the cursor, the new-score dialog's last texts and the clock's period.
    void SetHighScores(const HighScoreTable& table);
    void SetMenu(const std::set<int>& checked, const std::set<int>& greyed);
    void SetControls(const std::string& pauseCaption, CursorKind cursor);
    void SetEnteredTexts(const HighScoreTexts& texts);
    void SetMainClockMs(int periodMs);

  private:
    Shell& shell_;
};

}  // namespace coilrun
