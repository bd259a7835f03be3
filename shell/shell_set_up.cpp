/*
 * Writes into the Shell's private members as its friend, going round the entry points; a caller
 * that wants the change seen must have it drawn.
 */
#include "shell_set_up.h"

namespace coilrun {

void ShellSetUp::Seed(std::uint32_t randomState) {
    shell_.game.randomState = randomState;
}

void ShellSetUp::ChangeRecord(const std::function<void(GameRecord&)>& change) {
    change(shell_.game.record);
}

void ShellSetUp::SetHighScores(const HighScoreTable& table) {
    shell_.highScores.table = table;
}

void ShellSetUp::SetMenu(const std::set<int>& checked, const std::set<int>& greyed) {
    // Walks a copy, since the calls may change the set being walked. With 1 and 2 checked and {2,
    // 3} wanted, this loop clears 1 and keeps 2, and the later one adds 3.
    for (const int id : std::set<int>(shell_.menu.Checked())) {
        shell_.menu.SetChecked(id, checked.contains(id));
    }
    for (const int id : std::set<int>(shell_.menu.Greyed())) {
        shell_.menu.SetGreyed(id, greyed.contains(id));
    }
    for (const int id : checked) {
        shell_.menu.SetChecked(id, true);
    }
    for (const int id : greyed) {
        shell_.menu.SetGreyed(id, true);
    }
}

void ShellSetUp::SetControls(const std::string& pauseCaption, CursorKind cursor) {
    shell_.pauseCaption = pauseCaption;
    shell_.cursor = cursor;
}

void ShellSetUp::SetEnteredTexts(const HighScoreTexts& texts) {
    shell_.enteredTexts = texts;
}

// Only notes the period; unlike RearmMainClock, it leaves the Window's clock alone.
void ShellSetUp::SetMainClockMs(int periodMs) {
    shell_.mainClockMs = periodMs;
}

}  // namespace coilrun
