#include "replay_driver.h"

#include "main_window.h"

namespace coilrun {

ReplayDriver::ReplayDriver(MainWindow& window, ReplayCursor cursor)
    : window_(window), cursor_(std::move(cursor)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { RunDue(); });
}

void ReplayDriver::Start() {
    clock_.start();
    ScheduleNext();
}

void ReplayDriver::ScheduleNext() {
    const std::optional<std::int64_t> wait = cursor_.WaitFrom(clock_.elapsed());
    if (!wait) {
        window_.setWindowTitle(QStringLiteral("Coilrun (replay ended)"));
        return;
    }
    timer_.start(static_cast<int>(*wait));
}

void ReplayDriver::RunDue() {
    const ScriptStep* step = cursor_.TakeDue(clock_.elapsed());
    if (step == nullptr) {
        ScheduleNext();
        return;
    }
    // The next line is scheduled before this one runs: a line that opens a modal window
    // returns only when it closes, and the lines for that window run from inside it.
    ScheduleNext();
    if (const std::optional<ScriptError> problem = window_.GameSession().Feed(*step)) {
        timer_.stop();
        cursor_.Stop();
        window_.StopReplay("The replay stops at line " + std::to_string(problem->line) + ": " +
                           problem->message);
    }
}

}  // namespace coilrun
