#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game_record.h"
#include "high_score_table.h"
#include "high_score_texts.h"
#include "shell.h"

namespace coilrun {

// Everything a session's state is made of at a moment when no modal window is open: the
// game record with its board and snakes, the random state, the high-score table as held in
// memory, the menu's checks and greys, the Pause caption, the cursor, the texts last typed
// into the score dialog and the main clock's period. Restoring it puts a shell exactly where
// it was; the rest of a shell (its window, its records, its recorder) is not state.
struct ShellSnapshot {
    GameRecord record;
    std::uint32_t randomState = 0;
    HighScoreTable highScores;
    std::vector<std::int16_t> checked;
    std::vector<std::int16_t> greyed;
    bool resumeCaption = false;  // the Pause button reads "Resume"
    CursorKind cursor = CursorKind::Play;
    HighScoreTexts enteredTexts;
    std::int16_t mainClockMs = 0;

    // The bytes it takes, its own and those it holds outside itself.
    std::size_t Bytes() const;
};

ShellSnapshot TakeSnapshot(const Shell& shell);
// Draws nothing: the caller repaints and tells its window the controls changed.
void RestoreSnapshot(const ShellSnapshot& snapshot, Shell& shell);

}  // namespace coilrun
