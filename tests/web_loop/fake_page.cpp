/*
 * Provides the page functions that the loop calls, backed by plain memory. A test fills the events
 * and the replay in Page(), runs the loop, and reads back the problems, repaints and exit code.
 * Dialogs live in a separate stack, and the item and list calls go to the one opened last. Both
 * are static and outlive a test, so Reset has to clear them between tests.
 */
#include "fake_page.h"

#include <map>
#include <stdexcept>

namespace coilrun {

namespace {

struct OpenDialog {
    std::map<int, std::string> texts;
    std::map<int, std::vector<std::string>> lists;
    // Holds the chosen entry's text, not its position, by list id.
    std::map<int, std::string> selection;
};

std::vector<OpenDialog>& Dialogs() {
    static std::vector<OpenDialog> dialogs;
    return dialogs;
}

// The reference holds until the next dialog opens or closes, as either may move or remove the
// element.
OpenDialog& Top() {
    if (Dialogs().empty()) {
        throw std::logic_error("a dialog call with no dialog open");
    }
    return Dialogs().back();
}

}  // namespace

namespace fake_page {

State& Page() {
    static State state;
    return state;
}

void Reset() {
    Page() = State{};
    Dialogs().clear();
}

}  // namespace fake_page

namespace page {

using fake_page::Page;

std::optional<Event> NextEvent() {
    if (Page().events.empty()) {
        return std::nullopt;
    }
    const Event event = Page().events.front();
    Page().events.pop_front();
    return event;
}

double Now() {
    return Page().now;
}

// With an event queued the clock stands still and the loop can fetch it at once. Otherwise the
// whole wait passes in one step. With waits of 160 ms from 0, 3750 of them reach the limit of
// 600000 exactly and the next one throws, which ends a loop that would otherwise run forever.
void Wait(double ms) {
    if (!Page().events.empty()) {
        return;
    }
    Page().now += ms;
    if (Page().now > Page().giveUpAtMs) {
        throw std::runtime_error("the loop waits for an event that never comes");
    }
}

// Moves the clock even when events are queued, and leaves the check of the limit to the next Wait.
void Sleep(double ms) {
    Page().now += ms;
}

std::vector<StoredRecord> StoredRecords() {
    return {};
}

std::string PersistRecord(const std::string&, std::span<const std::uint8_t>) {
    return {};
}

std::optional<StoredRecord> ImportedFile() {
    return std::nullopt;
}

std::string FedLine() {
    return {};
}

void FedLineDone(const std::string&) {}
void SetLayout(const std::string&) {}

void BeginRepaint() {
    ++Page().repaints;
}

void DrawTile(int, int, int) {}
void DrawStatusBar(const std::string&) {}
void DrawGrid() {}
void BuildMenu(const std::string&) {}
void SetControls(const std::string&) {}
void PlaySound(const std::int16_t*, int, int) {}

bool ShowHelp(const std::string&) {
    return true;
}

void ReportProblem(const std::string& text) {
    Page().problems.push_back(text);
}

// Noted among the problems, so a test sees the text there; the bytes are dropped.
void ScoresReplaced(const std::string& text, std::span<const std::uint8_t>) {
    Page().problems.push_back(text);
}

void Quit(int exitCode) {
    Page().quitCode = exitCode;
}

void Download(const std::string&, const std::string&) {}
void ShareReplay(const std::string&) {}

// The replay is not used up: each call gives the same one until the test changes it.
std::optional<std::string> PendingReplay() {
    return Page().replay;
}

std::optional<std::string> ResumedSession() {
    return std::nullopt;
}

void KeepSession(const std::string&) {}

void ReplayState(bool) {}

void ShowTheatre(const std::string&) {}

bool Practice() {
    return false;
}

void OpenDialog(const std::string&) {
    Dialogs().emplace_back();
}

void CloseDialog() {
    Dialogs().pop_back();
}

void SetItemText(int id, const std::string& text) {
    Top().texts[id] = text;
}

std::string ItemText(int id) {
    // An id without a text yet gets an empty one.
    return Top().texts[id];
}

void SetFocus(int) {}

void ClearList(int id) {
    Top().lists[id].clear();
    // The choice goes with the entries, or SelectedListEntry would still return one that the list
    // no longer holds.
    Top().selection.erase(id);
}

void AddListEntry(int id, const std::string& entry) {
    Top().lists[id].push_back(entry);
}

std::optional<std::string> SelectedListEntry(int id) {
    const auto found = Top().selection.find(id);
    if (found == Top().selection.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool HasListEntry(int id, const std::string& entry) {
    for (const std::string& listed : Top().lists[id]) {
        if (listed == entry) {
            return true;
        }
    }
    return false;
}

void SelectListEntry(int id, const std::string& entry) {
    Top().selection[id] = entry;
}

void OpenMessageBox(const std::string&, int, const std::vector<int>&) {}
void CloseMessageBox() {}

}  // namespace page

}  // namespace coilrun
