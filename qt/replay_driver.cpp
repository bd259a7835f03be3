#include "replay_driver.h"

#include <algorithm>
#include <sstream>

#include "main_window.h"
#include "script_apply.h"

namespace coilrun {

ReplayFile ReadReplayFile(const std::string& path) {
    ReplayFile file;
    const ScriptFile read = ReadScriptFile(path);
    if (!read.problem.empty()) {
        file.problem = read.problem;
        return file;
    }
    // Anything else is refused before a line of it is quoted: it may not be text at all.
    const std::string_view text = read.text;
    const std::string_view afterHeader = text.substr(std::min(text.size(), kReplayHeader.size()));
    if (!text.starts_with(kReplayHeader) ||
        !(afterHeader.starts_with('\n') || afterHeader.starts_with("\r\n"))) {
        file.problem = path + ": not a Coilrun replay (its first line is not \"" +
                       std::string(kReplayHeader) + "\")";
        return file;
    }
    std::istringstream in(read.text);
    ScriptReader reader(in);
    try {
        while (std::optional<ScriptStep> step = reader.Next()) {
            file.lines.push_back(std::move(*step));
        }
    } catch (const ScriptError& error) {
        file.lines.clear();
        file.problem = path + ": line " + std::to_string(error.line) + ": " + error.message;
        return file;
    }
    if (file.lines.empty()) {
        file.problem = path + ": holds no events";
    }
    return file;
}

ReplayDriver::ReplayDriver(MainWindow& window, std::vector<ScriptStep> steps)
    : window_(window), steps_(std::move(steps)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { RunDue(); });
}

void ReplayDriver::Start() {
    clock_.start();
    ScheduleNext();
}

void ReplayDriver::ScheduleNext() {
    if (next_ >= steps_.size()) {
        window_.setWindowTitle(QStringLiteral("Coilrun (replay ended)"));
        return;
    }
    const std::int64_t due = std::max<std::int64_t>(steps_[next_].timestamp, 0);
    timer_.start(static_cast<int>(std::max<std::int64_t>(due - clock_.elapsed(), 0)));
}

void ReplayDriver::RunDue() {
    if (next_ >= steps_.size()) {
        return;
    }
    // The next line is scheduled before this one runs: a line that opens a modal window
    // returns only when it closes, and the lines for that window run from inside it.
    const ScriptStep& step = steps_[next_++];
    ScheduleNext();
    const std::string problem =
        window_.OpenModals() > kMaxOpenWindows
            ? "more than " + std::to_string(kMaxOpenWindows) +
                  " windows are open, one inside another: too deep"
            : ApplyScriptEvent(step.event, window_.GameShell(), window_.InnermostModal());
    if (!problem.empty()) {
        timer_.stop();
        next_ = steps_.size();
        window_.StopReplay("The replay stops at line " + std::to_string(step.number) + ": " +
                           problem);
    }
}

}  // namespace coilrun
