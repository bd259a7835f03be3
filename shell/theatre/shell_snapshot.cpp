#include "theatre/shell_snapshot.h"

namespace coilrun {

namespace {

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
    snapshot.record = shell.game.record;
    snapshot.randomState = shell.game.randomState;
    snapshot.highScores = shell.highScores.table;
    snapshot.checked = Ids(shell.menu.Checked());
    snapshot.greyed = Ids(shell.menu.Greyed());
    snapshot.resumeCaption = shell.pauseCaption != "Pause";
    snapshot.cursor = shell.cursor;
    snapshot.enteredTexts = shell.enteredTexts;
    snapshot.mainClockMs = static_cast<std::int16_t>(shell.mainClockMs);
    return snapshot;
}

void RestoreSnapshot(const ShellSnapshot& snapshot, Shell& shell) {
    shell.game.record = snapshot.record;
    shell.game.randomState = snapshot.randomState;
    shell.highScores.table = snapshot.highScores;
    for (const int id : std::set<int>(shell.menu.Checked())) {
        shell.menu.SetChecked(id, false);
    }
    for (const int id : std::set<int>(shell.menu.Greyed())) {
        shell.menu.SetGreyed(id, false);
    }
    for (const std::int16_t id : snapshot.checked) {
        shell.menu.SetChecked(id, true);
    }
    for (const std::int16_t id : snapshot.greyed) {
        shell.menu.SetGreyed(id, true);
    }
    shell.pauseCaption = snapshot.resumeCaption ? "Resume" : "Pause";
    shell.cursor = snapshot.cursor;
    shell.enteredTexts = snapshot.enteredTexts;
    shell.mainClockMs = snapshot.mainClockMs;
}

}  // namespace coilrun
