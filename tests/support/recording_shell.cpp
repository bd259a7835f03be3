/*
 * Turns each request the rules make of the shell into one line of text, appended to calls in the
 * order of the requests. ShowMessage also has to give a result, which it takes from the answers a
 * test queued beforehand.
 */
#include "recording_shell.h"

#include <utility>

namespace coilrun {

void RecordingShell::DrawTile(int column, int row, TileCode code) {
    calls.push_back("draw " + std::to_string(column) + " " + std::to_string(row) + " " +
                    std::to_string(static_cast<int>(code)));
}

void RecordingShell::DrawStatusBar() {
    // Without a record there are no values to show, so the line is the bare word. With one, they
    // are read now and later changes do not alter the line.
    if (record == nullptr) {
        calls.emplace_back("status");
        return;
    }
    calls.push_back(
        "status " + std::to_string(record->lives) + " " + std::to_string(record->score) + " " +
        std::to_string(ShownWorldNumber(*record)) + " " + std::to_string(record->snakesLeft));
}

void RecordingShell::RepaintMainWindow() {
    calls.emplace_back("invalidate");
}

void RecordingShell::PlayCue(Cue cue) {
    // Indexed by the value of the cue, so the order must follow the Cue enum.
    static const char* const kNames[] = {"step", "death", "hit", "pickup"};
    calls.push_back(std::string("cue ") + kNames[static_cast<int>(cue)]);
}

void RecordingShell::InsertHighScore(std::int16_t score) {
    calls.push_back("insert " + std::to_string(score));
}

void RecordingShell::ShowHighScores() {
    calls.emplace_back("dialog DL_HIGHSCORES");
}

int RecordingShell::ShowMessage(const std::string& text, int style) {
    calls.push_back("message " + std::to_string(style) + " " + text);
    if (messageAnswers.empty()) {
        return kIdOk;
    }
    const int answer = messageAnswers.front();
    messageAnswers.pop_front();
    return answer;
}

void RecordingShell::RearmMainClock(int periodMs) {
    calls.push_back("timer main " + std::to_string(periodMs));
}

void RecordingShell::PostCommand(int commandId) {
    calls.push_back("post " + std::to_string(commandId));
}

std::vector<std::string> RecordingShell::Take() {
    // Moves the lines out and leaves an empty list behind.
    return std::exchange(calls, {});
}

}  // namespace coilrun
