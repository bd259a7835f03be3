#include "dialogs/high_score_dialogs.h"

#include <string>

#include "latin1.h"
#include "shell_services.h"
#include "window.h"

namespace coilrun {

void EditScoreDialog::InitDialog(DialogHost& host) {
    host.SetItemText(kScoreText, std::to_string(score_));
    host.SetFocus(kNameField);
}

void EditScoreDialog::Command(DialogHost& host, int id, int /*notification*/) {
    if (id != kIdOk) {
        return;
    }
    // The table keeps 8-bit Latin-1: one byte per character, so the limits hold in bytes too.
    entered_.name = Utf8ToLatin1(host.ItemText(kNameField, kNameLimit));
    entered_.quote = Utf8ToLatin1(host.ItemText(kQuoteField, kQuoteLimit));
    host.EndDialog(0);
}

void HighScoresDialog::InitDialog(DialogHost& host) {
    const int entries = static_cast<int>(kHighScoreEntries);
    for (int e = 0; e < entries; ++e) {
        const int k = entries - 1 - e;
        const HighScoreEntry& entry = store_.table.entries[static_cast<std::size_t>(e)];
        host.SetItemText(kFirstScoreRow + k, std::to_string(entry.score));
        host.SetItemText(kFirstNameRow + k, Latin1ToUtf8(entry.NameText()));
        host.SetItemText(kFirstQuoteRow + k, Latin1ToUtf8(entry.QuoteText()));
    }
    // Enter presses the button that has the focus. On Clear Scores, the first tab stop, the
    // Enter that closes the list at a game over would ask to clear, and a second one clear.
    host.SetFocus(kIdOk);
}

void HighScoresDialog::Command(DialogHost& host, int id, int /*notification*/) {
    if (id == kIdOk) {
        host.EndDialog(0);
    } else if (id == kClearScoresButton) {
        const int answer = host.ShowMessage("Are you sure you want to clear all high scores!",
                                            kMbYesNo | kMbIconExclamation);
        if (answer == kIdYes) {
            if (const FileResult cleared = ClearHighScores(store_)) {
                window_.ReportFileError(cleared->Describe());
            }
            InitDialog(host);
        }
    }
}

}  // namespace coilrun
