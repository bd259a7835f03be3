#pragma once

#include <deque>
#include <string>
#include <vector>

#include "game.h"
#include "shell_services.h"

namespace coilrun {

// A ShellServices that writes every call into `calls`, in the words of the headless trace
// ("draw 3 4 10", "status 4 30 1 9", "cue hit", ...), so rule tests can assert the exact
// order of drawings and cues. Answers to message boxes are taken from the queue; an empty
// queue answers OK.
class RecordingShell : public ShellServices {
  public:
    std::vector<std::string> calls;
    std::deque<int> messageAnswers;
    const GameRecord* record = nullptr;  // for the values that "status" shows

    void DrawTile(int column, int row, TileCode code) override;
    void DrawStatusBar() override;
    void RepaintMainWindow() override;
    void PlayCue(Cue cue) override;
    void InsertHighScore(std::int16_t score) override;
    void ShowHighScores() override;
    int ShowMessage(const std::string& text, int style) override;
    void RearmMainClock(int periodMs) override;
    void PostCommand(int commandId) override;

    // The recorded calls since the last Take(), and forget them.
    std::vector<std::string> Take();
};

// A game wired to its own recorder, for tests.
struct RecordedGame {
    RecordingShell shell;
    Game game{shell};
    RecordedGame() { shell.record = &game.record; }
    GameRecord& record() { return game.record; }
};

}  // namespace coilrun
