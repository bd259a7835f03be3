/*
 * Parses a script into lines and plays them into a MainWindow, each when a clock started with the
 * replay reaches its timestamp. Start starts that clock and arms a single-shot timer; a timeout
 * takes the next line, arms the timer for its successor and then carries the line out. Lines for
 * the game go to the window's shell, the rest to the active message box or the open dialog. A line
 * that fails stops the timer and moves the position past the end, so nothing further plays.
 */
#include "replay_driver.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <fstream>

#include "command_ids.h"
#include "main_window.h"
#include "qt_dialog.h"
#include "script_numbers.h"

namespace coilrun {

namespace {

// Named and numbered keys meet in one code: "left" and "37" both give 37. A lone digit is read as
// a code, so "5" is 5 and not the digit key, whose code is 53. The result is -1 when the word is
// neither.
int VirtualKeyOfWord(const std::string& word) {
    if (word == "left")
        return 37;
    if (word == "up")
        return 38;
    if (word == "right")
        return 39;
    if (word == "down")
        return 40;
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z')
        return word[0];
    const auto code = ParseNumber(word, 0, 255);
    return code ? static_cast<int>(*code) : -1;
}

// Valid values start at 0, so -1 can stand for both a missing word and one that is no number
// within range.
int Number(const ScriptLine& line, std::size_t word, std::int64_t high) {
    if (word >= line.words.size()) {
        return -1;
    }
    const auto value = ParseNumber(line.words[word], 0, high);
    return value ? static_cast<int>(*value) : -1;
}

}  // namespace

ReplayFile ReadReplayFile(const std::string& path) {
    ReplayFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        file.problem = path + ": cannot be opened";
        return file;
    }
    std::string raw;
    // The count also advances over lines that yield no event, so a reported number matches the
    // line in the file.
    for (int number = 1; std::getline(in, raw); ++number) {
        if (std::optional<ScriptLine> line = ParseScriptLine(std::move(raw), number)) {
            file.lines.push_back(std::move(*line));
        }
    }
    if (file.lines.empty()) {
        file.problem = path + ": holds no events";
    }
    return file;
}

ReplayDriver::ReplayDriver(MainWindow& window, std::vector<ScriptLine> lines)
    : window_(window), lines_(std::move(lines)) {
    // One shot per line, because the gaps between lines differ and ScheduleNext works out each
    // delay afresh.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { RunDue(); });
}

void ReplayDriver::Start() {
    // The clock must run before the first scheduling, which reads its elapsed time.
    clock_.start();
    ScheduleNext();
}

void ReplayDriver::ScheduleNext() {
    if (next_ >= lines_.size()) {
        window_.setWindowTitle(QStringLiteral("Coilrun (replay ended)"));
        return;
    }
    // Delays are measured from the start of the replay, so lateness does not add up: a line due at
    // 500 ms waits 20 ms when the clock shows 480, and none when it shows 520.
    const std::int64_t due = std::max<std::int64_t>(lines_[next_].timestamp, 0);
    timer_.start(static_cast<int>(std::max<std::int64_t>(due - clock_.elapsed(), 0)));
}

void ReplayDriver::RunDue() {
    if (next_ >= lines_.size()) {
        return;
    }
    // The next line is scheduled before this one runs: a line that opens a modal window
    // returns only when it closes, and the lines for that window run from inside it.
    const ScriptLine& line = lines_[next_++];
    ScheduleNext();
    std::string problem;
    if (!Run(line, problem)) {
        // The following line is already scheduled, and the warning runs an event loop in which the
        // timer could fire, so playing is ended before the message opens.
        timer_.stop();
        next_ = lines_.size();
        QMessageBox::warning(&window_, QStringLiteral("Coilrun"),
                             QStringLiteral("The replay stops at line %1: %2")
                                 .arg(line.number)
                                 .arg(QString::fromStdString(problem)));
    }
}

// Needs at least one word in the line. A command not matched here is handed to RunWindowLine,
// which decides whether it is a window line or a failure.
bool ReplayDriver::Run(const ScriptLine& line, std::string& problem) {
    Shell& shell = window_.GameShell();
    const std::string& command = line.words[0];
    if (command == "tick") {
        shell.MainTick();
    } else if (command == "power") {
        shell.PowerTick();
    } else if (command == "dump") {
    } else if (command == "seed") {
        const auto seed =
            line.words.size() == 2 ? ParseNumber(line.words[1], 0, UINT32_MAX) : std::nullopt;
        if (!seed) {
            problem = "seed takes a number";
            return false;
        }
        shell.game.randomState = static_cast<std::uint32_t>(*seed);
    } else if (command == "key") {
        const int key = line.words.size() == 2 ? VirtualKeyOfWord(line.words[1]) : -1;
        if (key < 0) {
            problem = "a key it does not know";
            return false;
        }
        shell.KeyDown(key);
    } else if (command == "cmd") {
        const int id = Number(line, 1, 65535);
        // The third word may be left out, which gives code 0; one that is present but no valid
        // number gives -1 and fails the line.
        const int code = line.words.size() == 3 ? Number(line, 2, 65535) : 0;
        if (id < 0 || code < 0) {
            problem = "cmd takes numbers";
            return false;
        }
        // A greyed item swallows the command, yet the line still counts as carried out.
        if (!shell.menu.IsGreyed(id)) {
            shell.Command(id, code);
        }
    } else if (command == "menu" && line.words.size() == 2) {
        shell.MenuSelect(line.words[1] == "close");
    } else if (command == "click") {
        const int x = Number(line, 1, 65535);
        const int y = Number(line, 2, 65535);
        if (x < 0 || y < 0) {
            problem = "click takes X Y";
            return false;
        }
        shell.Click(x, y);
    } else if (command == "minimize") {
        shell.Minimized();
    } else {
        return RunWindowLine(line, problem);
    }
    return true;
}

// Message box answers are settled before the dialog is looked up, because a box can be open with
// no dialog behind it.
bool ReplayDriver::RunWindowLine(const ScriptLine& line, std::string& problem) {
    const std::string& command = line.words[0];
    if (command == "answer") {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const std::string& word = line.words.size() == 2 ? line.words[1] : std::string();
        const QMessageBox::StandardButton which = word == "yes"      ? QMessageBox::Yes
                                                  : word == "no"     ? QMessageBox::No
                                                  : word == "cancel" ? QMessageBox::Cancel
                                                                     : QMessageBox::Ok;
        QAbstractButton* button = box != nullptr ? box->button(which) : nullptr;
        // Null covers two cases: no message box is the active modal window, or the box lacks that
        // button.
        if (button == nullptr) {
            problem = "no message box with that button is open";
            return false;
        }
        button->click();
        return true;
    }
    QtDialog* dialog = window_.OpenDialog();
    if (dialog == nullptr) {
        problem = "'" + line.content + "' while no dialog is open";
        return false;
    }
    const int id = Number(line, 1, 65535);
    // Stays false for a command that no branch below knows, so such a line fails with the same
    // message as a refused action.
    bool done = false;
    if (command == "press") {
        done = dialog->Press(id);
    } else if (command == "escape") {
        dialog->Escape();
        done = true;
    } else if (command == "text") {
        done = dialog->Type(id, line.TextAfter(2));
    } else if (command == "select") {
        done = dialog->Select(id, line.TextAfter(2));
    } else if (command == "dblclick") {
        done = dialog->DoubleClick(id);
    }
    if (!done) {
        problem = "'" + line.content + "' cannot act on the open dialog";
    }
    return done;
}

}  // namespace coilrun
