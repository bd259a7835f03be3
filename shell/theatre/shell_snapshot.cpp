/*
 * Copies a shell's state into a compact value and writes it back through ShellSetUp. Open windows
 * and posted commands are not part of it, so callers deal with those themselves.
 */
#include "theatre/shell_snapshot.h"

#include <set>

#include "shell_set_up.h"

namespace coilrun {

namespace {

// Narrows each id to 16 bits to save room, so ids must fit that range.
std::vector<std::int16_t> Ids(const std::set<int>& ids) {
    return {ids.begin(), ids.end()};
}

std::size_t HeapBytes(const std::string& text) {
    // Short texts live inside the string itself.
    return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
}

}  // namespace

std::size_t ShellSnapshot::Bytes() const {
    return sizeof(*this) + (checked.capacity() + greyed.capacity()) * sizeof(std::int16_t) +
           HeapBytes(enteredTexts.name) + HeapBytes(enteredTexts.quote);
}

ShellSnapshot TakeSnapshot(const Shell& shell) {
    ShellSnapshot snapshot;
    snapshot.record = shell.GameView().record;
    snapshot.randomState = shell.GameView().randomState;
    snapshot.highScores = shell.HighScores().table;
    snapshot.checked = Ids(shell.Menu().Checked());
    snapshot.greyed = Ids(shell.Menu().Greyed());
    // The caption is kept as one bit: any text but "Pause" comes back as "Resume".
    snapshot.resumeCaption = shell.PauseCaption() != "Pause";
    snapshot.cursor = shell.Cursor();
    snapshot.enteredTexts = shell.EnteredTexts();
    snapshot.mainClockMs = static_cast<std::int16_t>(shell.MainClockMs());
    return snapshot;
}

// Mirrors TakeSnapshot field by field; state added to one has to be added to the other, or a seek
// leaves the old value in the shell.
void RestoreSnapshot(const ShellSnapshot& snapshot, Shell& shell) {
    ShellSetUp setUp(shell);
    setUp.ChangeRecord([&](GameRecord& record) { record = snapshot.record; });
    setUp.Seed(snapshot.randomState);
    setUp.SetHighScores(snapshot.highScores);
    setUp.SetMenu(std::set<int>(snapshot.checked.begin(), snapshot.checked.end()),
                  std::set<int>(snapshot.greyed.begin(), snapshot.greyed.end()));
    setUp.SetControls(snapshot.resumeCaption ? "Resume" : "Pause", snapshot.cursor);
    setUp.SetEnteredTexts(snapshot.enteredTexts);
    setUp.SetMainClockMs(snapshot.mainClockMs);
}

}  // namespace coilrun
